/*
 * Builds and reads the fixed-width lines of CNAB remittance and return files. Registro owns a
 * blank-filled byte line of a given width and writes fields into it at 1-based positions; the
 * first number too long for its field records a message in the caller's error string, and later
 * ones leave that message alone. LinhaRetorno views a line it does not own, parses numbers,
 * amounts and dates out of it, and returns false with a line-numbered message on the first bad
 * field. textoRemessa gives the one-byte-per-character text that Registro copies, and lerData
 * holds the date logic shared by the three date readers.
 */
#include "cnabregistro.h"

#include <cstring>

namespace navelo::cobranca::detalhe {

QString soNumeros(const QString &texto)
{
    QString s;
    s.reserve(texto.size());
    for (QChar c : texto) {
        if (c >= u'0' && c <= u'9')
            s.append(c);
    }
    return s;
}

QString nossoComDigito(const QString &numero)
{
    // Splits off the last character, so "12345" becomes "1234-5"; with fewer than two characters
    // there is nothing to separate and the text is returned as is.
    return numero.size() < 2 ? numero : numero.chopped(1) + u'-' + numero.right(1);
}

QByteArray textoRemessa(const QString &texto, bool semAcentos)
{
    // Fast path: when every character is printable ASCII, the Latin-1 conversion is exact and only
    // upper-casing is needed.
    bool ascii = true;
    for (QChar c : texto)
        ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x7F;
    if (ascii)
        return texto.toLatin1().toUpper();
    const QString maiusculo = texto.toUpper();
    QByteArray saida;
    saida.reserve(maiusculo.size());
    // With semAcentos, NFD splits "É" into "E" plus a combining accent, which the loop then skips
    // as a non-spacing mark.
    const QString fonte =
        semAcentos ? maiusculo.normalized(QString::NormalizationForm_D) : maiusculo;
    for (QChar c : fonte) {
        const char16_t u = c.unicode();
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        // Control characters, DEL and the C1 range become blanks, as does anything above 0xFF, or
        // above 0x7F with semAcentos, so each character yields exactly one byte.
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0))
            saida.append(' ');
        else if (u < 0x80)
            saida.append(char(u));
        else if (u <= 0xFF && !semAcentos)
            saida.append(char(u)); // Latin-1 letters keep their Windows-1252 byte
        else
            saida.append(' ');
    }
    return saida;
}

Registro::Registro(int tamanho, bool semAcentos, QString &erro)
    : m_linha(tamanho, ' '), m_semAcentos(semAcentos), m_erro(erro)
{
}

void Registro::texto(int pos, int tam, const QString &valor)
{
    // Cutting after conversion is exact because each character became one byte; the memset pads
    // the rest, so a short value leaves no older bytes behind.
    const QByteArray b = textoRemessa(valor, m_semAcentos).left(tam);
    char *p = m_linha.data() + pos - 1;
    std::memcpy(p, b.constData(), size_t(b.size()));
    std::memset(p + b.size(), ' ', size_t(tam - b.size()));
}

void Registro::numero(int pos, int tam, const QString &digitos, const QString &campo)
{
    // Leading zeros beyond the width are dropped first: "000123" fits in 4 positions as "0123",
    // and only significant digits count towards overflow.
    qsizetype inicio = 0;
    while (digitos.size() - inicio > tam && digitos[inicio] == u'0')
        ++inicio;
    const qsizetype n = digitos.size() - inicio;
    if (n > tam) {
        // Only the first overflow is reported, and the field keeps whatever it held before.
        if (m_erro.isEmpty())
            m_erro = QStringLiteral("%1 \"%2\" não cabe nas %3 posições do arquivo.")
                         .arg(campo, digitos)
                         .arg(tam);
        return;
    }
    char *p = m_linha.data() + pos - 1;
    for (qsizetype i = 0; i < tam - n; ++i)
        p[i] = '0';
    for (qsizetype i = 0; i < n; ++i)
        p[tam - n + i] = char(digitos[inicio + i].unicode());
}

void Registro::numero(int pos, int tam, qint64 valor, const QString &campo)
{
    char *p = m_linha.data() + pos - 1;
    // Negative values are written as zeros. The loop fills from the right, and any remainder left
    // in v means digits were lost: 12345 in 4 positions writes "2345" and records the error.
    qint64 v = valor < 0 ? 0 : valor;
    for (int i = tam - 1; i >= 0; --i) {
        p[i] = char('0' + v % 10);
        v /= 10;
    }
    if (v != 0 && m_erro.isEmpty())
        m_erro = QStringLiteral("%1 \"%2\" não cabe nas %3 posições do arquivo.")
                     .arg(campo)
                     .arg(valor)
                     .arg(tam);
}

void Registro::valor(int pos, int tam, Centavos v, const QString &campo)
{
    numero(pos, tam, v.value(), campo);
}

void Registro::data8(int pos, const QDate &d)
{
    if (!d.isValid()) {
        fixo(pos, "00000000");
        return;
    }
    numero(pos, 2, d.day(), QString());
    numero(pos + 2, 2, d.month(), QString());
    numero(pos + 4, 4, d.year(), QString());
}

void Registro::data6(int pos, const QDate &d)
{
    if (!d.isValid()) {
        fixo(pos, "000000");
        return;
    }
    numero(pos, 2, d.day(), QString());
    numero(pos + 2, 2, d.month(), QString());
    // Only the last two digits of the year are kept, so 2024 is written as "24".
    numero(pos + 4, 2, d.year() % 100, QString());
}

void Registro::fixo(int pos, const char *literal)
{
    // Copies the literal without its terminator; the caller must keep it inside the line.
    const qsizetype n = qstrlen(literal);
    std::memcpy(m_linha.data() + pos - 1, literal, size_t(n));
}

LinhaRetorno::LinhaRetorno(QByteArrayView linha, int numero, QString &erro)
    : m_linha(linha), m_numero(numero), m_erro(erro)
{
}

QString LinhaRetorno::texto(int pos, int tam) const
{
    return QString::fromLatin1(m_linha.constData() + pos - 1, tam).trimmed();
}

bool LinhaRetorno::falha(const QString &mensagem) const
{
    // Keeps the first message only, and returns false so callers can write `return falha(...)`.
    if (m_erro.isEmpty())
        m_erro = QStringLiteral("Linha %1: %2").arg(m_numero).arg(mensagem);
    return false;
}

bool LinhaRetorno::numero(int pos, int tam, qint64 &saida, const QString &campo) const
{
    qint64 v = 0;
    bool vazio = true;
    for (int i = 0; i < tam; ++i) {
        const char c = m_linha[pos - 1 + i];
        // Leading blanks are skipped, so "  123" reads as 123 and an all-blank field as 0; a blank
        // after a digit fails as non-numeric.
        if (c == ' ' && vazio)
            continue;
        if (c < '0' || c > '9')
            return falha(QStringLiteral("%1 (posições %2 a %3) não é numérico.")
                             .arg(campo)
                             .arg(pos)
                             .arg(pos + tam - 1));
        vazio = false;
        v = v * 10 + (c - '0');
    }
    saida = v;
    return true;
}

bool LinhaRetorno::valor(int pos, int tam, Centavos &saida, const QString &campo) const
{
    qint64 v = 0;
    if (!numero(pos, tam, v, campo))
        return false;
    saida = Centavos(v);
    return true;
}

namespace {

bool lerData(const LinhaRetorno &l, QByteArrayView linha, int pos, int tam, QDate &saida,
             const QString &campo, bool anoPrimeiro = false)
{
    const char *t = linha.constData() + pos - 1;
    int zeros = 0, brancos = 0;
    for (int i = 0; i < tam; ++i) {
        zeros += t[i] == '0';
        brancos += t[i] == ' ';
    }
    // An all-zero or all-blank field means no date, so it succeeds with a null QDate.
    if (zeros == tam || brancos == tam) {
        saida = QDate();
        return true;
    }
    qint64 n = 0;
    // Checks that every character is a digit before dois reads them raw.
    if (!l.numero(pos, tam, n, campo))
        return false;
    auto dois = [t](int i) { return (t[i] - '0') * 10 + (t[i + 1] - '0'); };
    // For 8 positions the year is digits 4 to 7. For 6, years below 70 go to 2000 and the rest to
    // 1900: "311269" gives 1969-12-31, and "010124" gives 2024-01-01.
    int ano = tam == 8 ? dois(4) * 100 + dois(6) : dois(4);
    if (tam == 6)
        ano += ano < 70 ? 2000 : 1900;
    // With anoPrimeiro the field is read as AAAAMMDD, and ano above goes unused.
    saida = anoPrimeiro ? QDate(dois(0) * 100 + dois(2), dois(4), dois(6))
                        : QDate(ano, dois(2), dois(0));
    // QDate rejects impossible days such as 31/02, so such a field fails with its raw text quoted.
    if (!saida.isValid())
        return l.falha(QStringLiteral("%1 \"%2\" não é uma data válida.")
                           .arg(campo, QString::fromLatin1(t, tam)));
    return true;
}

} // namespace

bool LinhaRetorno::data8(int pos, QDate &saida, const QString &campo) const
{
    return lerData(*this, m_linha, pos, 8, saida, campo);
}

bool LinhaRetorno::dataAAAAMMDD(int pos, QDate &saida, const QString &campo) const
{
    return lerData(*this, m_linha, pos, 8, saida, campo, true);
}

bool LinhaRetorno::data6(int pos, QDate &saida, const QString &campo) const
{
    return lerData(*this, m_linha, pos, 6, saida, campo);
}

} // namespace navelo::cobranca::detalhe
