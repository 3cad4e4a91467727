/*
 * Checks a byte buffer with a single-pass recursive-descent scanner that accepts one strict JSON
 * object and keeps the first failure with its byte offset. Validador moves one cursor, m_p, from
 * m_inicio to m_fim. documento() requires a leading '{' and then calls valor(), which looks at the
 * first byte and hands off to objeto, lista, texto, literal or numero; each advances the cursor
 * past what it accepted. No value tree is built, and only object keys are decoded, to catch
 * repeats. validarJsonEstrito makes one Validador per call and copies its message out on failure.
 */
#include "jsonestrito.h"

#include <QSet>

#include <cmath>

namespace navelo::cobranca {

namespace {

// Only containers count toward the depth, and the outermost object is level 1 (documento calls
// valor(0), which calls objeto(1)), so sixteen levels of objects and lists pass and the
// seventeenth fails.
constexpr int kProfundidadeMaxima = 16;

class Validador
{
public:
    // Only pointers into texto's data are kept, so texto must stay alive and unchanged while the
    // Validador is used.
    explicit Validador(const QByteArray &texto)
        : m_inicio(reinterpret_cast<const unsigned char *>(texto.constData())), m_p(m_inicio),
          m_fim(m_inicio + texto.size())
    {
    }

    bool documento()
    {
        espacos();
        // Anything other than an object at the top, such as an array, string or number, is refused
        // here, before valor would accept it.
        if (m_p == m_fim || *m_p != '{')
            return falha(QStringLiteral("a entrada deve ser um objeto"));
        if (!valor(0))
            return false;
        espacos();
        // Trailing whitespace passes, but any other byte after the closing brace fails.
        if (m_p != m_fim)
            return falha(QStringLiteral("texto depois do fim do objeto"));
        return true;
    }

    QString erro() const { return m_erro; }

private:
    bool falha(const QString &motivo)
    {
        // Only the first message is kept, so the deepest failure is the one reported as callers
        // unwind. The position is the cursor's byte offset: for {"a":1 x} it is 7, where the x
        // stands.
        if (m_erro.isEmpty())
            m_erro = QStringLiteral("%1 (posição %2)").arg(motivo).arg(m_p - m_inicio);
        // Always false, so every check can be written as return falha(...).
        return false;
    }

    void espacos()
    {
        // Only the four JSON whitespace bytes are skipped; a form feed or a no-break space reaches
        // the value parsers and fails there.
        while (m_p != m_fim && (*m_p == ' ' || *m_p == '\t' || *m_p == '\n' || *m_p == '\r'))
            ++m_p;
    }

    bool valor(int profundidade)
    {
        espacos();
        if (m_p == m_fim)
            return falha(QStringLiteral("a entrada termina no meio"));
        // A stray '}', ']', ',', '+' or '.' also falls to numero, which reports it as an invalid
        // value.
        switch (*m_p) {
        case '{':
            return objeto(profundidade + 1);
        case '[':
            return lista(profundidade + 1);
        case '"':
            // String values are checked but not decoded.
            return texto(nullptr);
        case 't':
            return literal("true");
        case 'f':
            return literal("false");
        case 'n':
            return literal("null");
        default:
            return numero();
        }
    }

    bool objeto(int profundidade)
    {
        // The depth is checked before the '{' is consumed, so the position reported is that of the
        // bracket.
        if (profundidade > kProfundidadeMaxima)
            return falha(QStringLiteral("objetos e listas aninhados demais"));
        ++m_p;
        espacos();
        // An empty object is accepted only here: after a comma the loop demands a quoted key, so a
        // trailing comma before '}' fails.
        if (m_p != m_fim && *m_p == '}') {
            ++m_p;
            return true;
        }
        QSet<QString> chaves;
        for (;;) {
            espacos();
            if (m_p == m_fim || *m_p != '"')
                return falha(QStringLiteral("esperado o nome de um campo entre aspas"));
            QString chave;
            if (!texto(&chave))
                return false;
            if (chaves.contains(chave))
                return falha(QStringLiteral("campo \"%1\" repetido").arg(chave));
            chaves.insert(chave);
            espacos();
            if (m_p == m_fim || *m_p != ':')
                return falha(QStringLiteral("esperado \":\" depois do nome do campo"));
            ++m_p;
            // A member value gets the object's own depth; valor adds one only when that value is
            // itself a container.
            if (!valor(profundidade))
                return false;
            espacos();
            if (m_p != m_fim && *m_p == ',') {
                ++m_p;
                continue;
            }
            if (m_p != m_fim && *m_p == '}') {
                ++m_p;
                return true;
            }
            return falha(QStringLiteral("esperado \",\" ou \"}\""));
        }
    }

    bool lista(int profundidade)
    {
        if (profundidade > kProfundidadeMaxima)
            return falha(QStringLiteral("objetos e listas aninhados demais"));
        ++m_p;
        espacos();
        // After a comma, valor sees the ']' and numero refuses it, so [1,] fails.
        if (m_p != m_fim && *m_p == ']') {
            ++m_p;
            return true;
        }
        for (;;) {
            if (!valor(profundidade))
                return false;
            espacos();
            if (m_p != m_fim && *m_p == ',') {
                ++m_p;
                continue;
            }
            if (m_p != m_fim && *m_p == ']') {
                ++m_p;
                return true;
            }
            return falha(QStringLiteral("esperado \",\" ou \"]\""));
        }
    }

    bool literal(const char *palavra)
    {
        // The cursor advances while the bytes match, so a failure points at the first wrong byte.
        // "tru" at the end fails here. "trueX" passes here and then fails in the caller, which
        // finds X where a comma or closing bracket is due.
        for (const char *c = palavra; *c; ++c, ++m_p) {
            if (m_p == m_fim || *m_p != static_cast<unsigned char>(*c))
                return falha(QStringLiteral("valor desconhecido"));
        }
        return true;
    }

    bool digitos()
    {
        const unsigned char *antes = m_p;
        while (m_p != m_fim && *m_p >= '0' && *m_p <= '9')
            ++m_p;
        // True only when at least one digit was consumed.
        return m_p != antes;
    }

    bool numero()
    {
        const unsigned char *inicio = m_p;
        // The shape is checked first, then the exact accepted bytes are converted. "1e400" has a
        // valid shape but is refused whether the conversion reports failure or returns infinity.
        if (!numeroNaForma())
            return false;
        // Beyond a double's range no parser agrees on what it means.
        bool ok = false;
        const double valor =
            QByteArray(reinterpret_cast<const char *>(inicio), m_p - inicio).toDouble(&ok);
        if (!ok || !std::isfinite(valor))
            return falha(QStringLiteral("número fora do intervalo"));
        return true;
    }

    bool numeroNaForma()
    {
        if (m_p != m_fim && *m_p == '-')
            ++m_p;
        // A leading zero stands alone. In "012" this accepts just "0", and the caller then fails
        // on the '1'. "-" alone, ".5" and "+1" fail on the else branch.
        if (m_p != m_fim && *m_p == '0')
            ++m_p;
        else if (m_p == m_fim || *m_p < '1' || *m_p > '9' || !digitos())
            return falha(QStringLiteral("valor inválido"));
        // A fraction and an exponent each need at least one digit, so "1." and "1e+" fail.
        if (m_p != m_fim && *m_p == '.') {
            ++m_p;
            if (!digitos())
                return falha(QStringLiteral("número inválido"));
        }
        if (m_p != m_fim && (*m_p == 'e' || *m_p == 'E')) {
            ++m_p;
            if (m_p != m_fim && (*m_p == '+' || *m_p == '-'))
                ++m_p;
            if (!digitos())
                return falha(QStringLiteral("número inválido"));
        }
        return true;
    }

    // Returns 0 to 0xFFFF, or -1 when the input ends or a character is not hex; on success the
    // cursor is left just past the four digits. Example: "00e9" gives 233.
    int hex4()
    {
        int v = 0;
        for (int i = 0; i < 4; ++i, ++m_p) {
            if (m_p == m_fim)
                return -1;
            const unsigned char c = *m_p;
            int d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                return -1;
            v = v * 16 + d;
        }
        return v;
    }

    // One UTF-8 sequence, strictly: shortest form, no surrogates, at most U+10FFFF.
    bool utf8(char32_t *cp)
    {
        // The caller has already checked that m_p is not at m_fim.
        const unsigned char b = *m_p;
        int extra;
        char32_t v;
        char32_t minimo;
        if (b < 0x80) {
            *cp = b;
            ++m_p;
            return true;
        }
        // Lead bytes C0, C1 and F5 to FF are refused outright. The minimum check below catches the
        // remaining overlong forms and the out-of-range values: E0 80 80 decodes to 0, below
        // 0x800; ED A0 80 decodes to 0xD800, a surrogate; F4 90 80 80 decodes to 0x110000.
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
            v = b & 0x1F;
            minimo = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            v = b & 0x0F;
            minimo = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            v = b & 0x07;
            minimo = 0x10000;
        } else {
            return falha(QStringLiteral("texto que não é UTF-8"));
        }
        ++m_p;
        for (int i = 0; i < extra; ++i, ++m_p) {
            if (m_p == m_fim || (*m_p & 0xC0) != 0x80)
                return falha(QStringLiteral("texto que não é UTF-8"));
            // Each continuation byte adds six bits. Example: C3 A9 gives 0x03, then (0x03 << 6) |
            // 0x29 = 0xE9.
            v = (v << 6) | (*m_p & 0x3F);
        }
        if (v < minimo || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
            return falha(QStringLiteral("texto que não é UTF-8"));
        *cp = v;
        return true;
    }

    // A string; its decoded text goes to *saida when asked for.
    bool texto(QString *saida)
    {
        // The cursor is on the opening quote when this is called.
        ++m_p;
        for (;;) {
            if (m_p == m_fim)
                return falha(QStringLiteral("texto sem aspas de fechamento"));
            const unsigned char c = *m_p;
            char32_t cp = 0;
            if (c == '"') {
                ++m_p;
                return true;
            }
            // Raw bytes below 0x20, tab and newline included, must be escaped; 0x7F is let
            // through.
            if (c < 0x20)
                return falha(QStringLiteral("caractere de controle dentro de um texto"));
            if (c == '\\') {
                ++m_p;
                if (m_p == m_fim)
                    return falha(QStringLiteral("texto sem aspas de fechamento"));
                switch (*m_p) {
                case '"':
                case '\\':
                case '/':
                    cp = *m_p;
                    break;
                case 'b':
                    cp = '\b';
                    break;
                case 'f':
                    cp = '\f';
                    break;
                case 'n':
                    cp = '\n';
                    break;
                case 'r':
                    cp = '\r';
                    break;
                case 't':
                    cp = '\t';
                    break;
                // hex4 has already left the cursor past the digits, so this case appends and
                // continues instead of reaching the ++m_p after the switch.
                case 'u': {
                    ++m_p;
                    const int alto = hex4();
                    if (alto < 0)
                        return falha(QStringLiteral("\\u sem quatro dígitos hexadecimais"));
                    cp = char32_t(alto);
                    // A low surrogate with no high one before it is refused.
                    if (alto >= 0xDC00 && alto <= 0xDFFF)
                        return falha(QStringLiteral("\\u de um par incompleto"));
                    if (alto >= 0xD800 && alto <= 0xDBFF) {
                        if (m_fim - m_p < 2 || m_p[0] != '\\' || m_p[1] != 'u')
                            return falha(QStringLiteral("\\u de um par incompleto"));
                        m_p += 2;
                        const int baixo = hex4();
                        // hex4's -1 is below 0xDC00, so missing or bad digits in the second half
                        // get the same message.
                        if (baixo < 0xDC00 || baixo > 0xDFFF)
                            return falha(QStringLiteral("\\u de um par incompleto"));
                        cp = 0x10000 + ((char32_t(alto) - 0xD800) << 10) +
                             (char32_t(baixo) - 0xDC00);
                    }
                    if (saida)
                        saida->append(QString::fromUcs4(&cp, 1));
                    continue;
                }
                default:
                    return falha(QStringLiteral("sequência de escape desconhecida"));
                }
                ++m_p;
            } else if (!utf8(&cp)) {
                return false;
            }
            if (saida)
                saida->append(QString::fromUcs4(&cp, 1));
        }
    }

    const unsigned char *m_inicio;
    const unsigned char *m_p;
    const unsigned char *m_fim;
    QString m_erro;
};

} // namespace

// erro is written only on failure and is left as it was on success.
bool validarJsonEstrito(const QByteArray &texto, QString &erro)
{
    Validador v(texto);
    if (v.documento())
        return true;
    erro = v.erro();
    return false;
}

} // namespace navelo::cobranca
