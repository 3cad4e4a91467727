/*
 * Builds a static PIX BR Code payload. textoPix reduces free text to printable ASCII within a
 * length limit, and normalizarChavePix checks a key and rewrites it according to its type letter.
 * PixEstatico::gerar checks every input, returning the first problem in ResultadoPix::erro with no
 * payload. It then joins id-length-value fields made by campo and appends the CRC that crc16 and
 * hexCrc compute over all text up to and including "6304". crc16Pix gives the same checksum for
 * bytes from elsewhere.
 */
#include "pix.h"

#include "digitos.h"

#include <QRegularExpression>

#include <array>

namespace navelo::cobranca {

namespace {

// Limits are in characters after textoPix: the name and city are cut silently, a longer txid is
// refused, and an e-mail key is checked against limiteChave.
constexpr int limiteNome = 25;
constexpr int limiteCidade = 15;
constexpr int limiteTxid = 25;
constexpr int limiteChave = 77;
// "br.gov.bcb.pix" with its id and length.
constexpr int tamanhoGui = 4 + 14;

// Every field of the code is id, two-digit length, value; no value is longer than 99.
QString campo(const char *id, const QString &valor)
{
    // The length is two decimal digits, so callers keep values to 99 characters. Example:
    // campo("00", "01") gives "000201".
    const char tamanho[2] = {char('0' + valor.size() / 10), char('0' + valor.size() % 10)};
    return QLatin1StringView(id, 2) + QLatin1StringView(tamanho, 2) + valor;
}

quint16 crc16(QStringView texto)
{
    // The table is built once, at the first call. Each entry shifts its index into the high byte
    // and applies eight shift-and-XOR steps with 0x1021.
    static const std::array<quint16, 256> tabela = [] {
        std::array<quint16, 256> t{};
        for (int i = 0; i < 256; ++i) {
            quint16 c = quint16(i << 8);
            for (int b = 0; b < 8; ++b)
                c = (c & 0x8000) ? quint16((c << 1) ^ 0x1021) : quint16(c << 1);
            t[i] = c;
        }
        return t;
    }();
    // Starting from 0xFFFF, one table step is taken per character using the low byte of its UTF-16
    // unit, so for text in 0x00–0xFF the result equals the CRC over the bytes.
    quint16 crc = 0xFFFF;
    for (QChar c : texto)
        crc = quint16((crc << 8) ^ tabela[((crc >> 8) ^ c.unicode()) & 0xFF]);
    return crc;
}

QString hexCrc(quint16 crc)
{
    // Four upper-case hex digits, most significant first: 0x1D3A gives "1D3A".
    static const char hex[] = "0123456789ABCDEF";
    const char texto[4] = {hex[crc >> 12], hex[(crc >> 8) & 0xF], hex[(crc >> 4) & 0xF],
                           hex[crc & 0xF]};
    return QString::fromLatin1(texto, 4);
}

// Base letters of the Latin-1 range 0xC0-0xFF (* where no letter fits: multiplication and
// division signs); spares the Unicode decomposition for the usual Portuguese texts.
constexpr char semAcentoLatin1[] = "AAAAAAACEEEEIIII"
                                   "DNOOOOO*OUUUUYTs"
                                   "aaaaaaaceeeeiiii"
                                   "dnooooo*ouuuuyty";

// The listed dash, quote, accent and space code points become their ASCII look-alikes. Anything
// else gives a null QChar, which textoPix drops.
QChar pontuacaoAscii(QChar c)
{
    switch (c.unicode()) {
    case 0x2010:
    case 0x2011:
    case 0x2012:
    case 0x2013:
    case 0x2014:
    case 0x2212:
        return u'-';
    case 0x2018:
    case 0x2019:
    case 0x00B4:
    case 0x0060:
        return u'\'';
    case 0x201C:
    case 0x201D:
        return u'"';
    case 0x00A0:
        return u' ';
    default:
        return {};
    }
}

bool hexadecimal(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// 8-4-4-4-12 hexadecimal digits.
bool uuidValido(QStringView k)
{
    // Exactly 36 characters, with hyphens at 8, 13, 18 and 23 and hex digits of either case
    // elsewhere; the key is returned with its case as typed.
    if (k.size() != 36)
        return false;
    for (qsizetype i = 0; i < 36; ++i) {
        const bool hifen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hifen ? k[i] != u'-' : !hexadecimal(k[i]))
            return false;
    }
    return true;
}

bool txidValido(QStringView t)
{
    if (t.isEmpty() || t.size() > limiteTxid)
        return false;
    for (QChar c : t) {
        // Only ASCII letters and digits are allowed; accented letters and spaces are refused.
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
    }
    return true;
}

} // namespace

QString textoPix(const QString &texto, int limite)
{
    // Text that is already printable ASCII only has its whitespace collapsed, is cut to the limit
    // and is trimmed.
    bool soAscii = true;
    for (QChar c : texto)
        soAscii = soAscii && c.unicode() >= 0x20 && c.unicode() <= 0x7E;
    if (soAscii)
        return texto.simplified().left(limite).trimmed();
    bool latin1 = true;
    for (QChar c : texto)
        latin1 = latin1 && (c.unicode() < 0x80 || (c.unicode() >= 0xC0 && c.unicode() <= 0xFF));
    // Latin-1 text skips NFKD because the table below maps 0xC0 to 0xFF directly. Other text is
    // decomposed so that accents become separate non-spacing marks, which the loop drops.
    const QString decomposto = latin1 ? texto : texto.normalized(QString::NormalizationForm_KD);
    QString limpo;
    limpo.reserve(decomposto.size());
    for (QChar c : decomposto) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (c.unicode() >= 0x20 && c.unicode() <= 0x7E) {
            limpo += c;
            continue;
        }
        if (c.unicode() >= 0xC0 && c.unicode() <= 0xFF) {
            // Example: 'ç' is 0xE7, index 39, which is 'c'. 'ã' is 0xE3, index 35, which is 'a',
            // so "São" becomes "Sao". The '*' entries are dropped.
            const char base = semAcentoLatin1[c.unicode() - 0xC0];
            if (base != '*')
                limpo += QLatin1Char(base);
            continue;
        }
        // Any other whitespace becomes one blank, and simplified() collapses runs of them later.
        if (c.isSpace()) {
            limpo += u' ';
            continue;
        }
        const QChar troca = pontuacaoAscii(c);
        if (!troca.isNull())
            limpo += troca;
    }
    // Whitespace is collapsed before cutting, so the limit counts final characters, and trimming
    // after the cut removes a blank left at its end. With limit 15, "Rio de Janeiro RJ" becomes
    // "Rio de Janeiro ", which trims to "Rio de Janeiro".
    return limpo.simplified().left(limite).trimmed();
}

QString crc16Pix(const QByteArray &dados)
{
    // Latin-1 turns each byte into one character of the same value, so the CRC is the one over the
    // raw bytes.
    return hexCrc(crc16(QString::fromLatin1(dados)));
}

QString normalizarChavePix(const QString &chave, const QString &tipoChave, QString &erro)
{
    const QString k = chave.trimmed();
    // The type letter is case-insensitive; the key itself is only trimmed.
    const QString tipo = tipoChave.trimmed().toUpper();
    if (k.isEmpty()) {
        erro = QStringLiteral("Chave PIX não informada.");
        return {};
    }
    if (tipo == u"A") {
        if (!uuidValido(k)) {
            erro = QStringLiteral("Chave PIX aleatória inválida: deve ter o formato "
                                  "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx.");
            return {};
        }
        return k;
    }
    if (tipo == u"C") {
        static const QRegularExpression permitidos(QStringLiteral("^\\+?[0-9 ()./-]+$"));
        QString d;
        for (QChar c : k) {
            if (c.isDigit())
                d += c;
        }
        // Digits are taken whatever the punctuation. Thirteen digits starting with 55 lose the
        // country code, and a '+' with any other count clears them so the check below fails.
        // Example: "+55 (11) 91234-5678" gives "11912345678", returned as "+5511912345678"; "(11)
        // 91234-5678" gives the same result.
        const bool internacional = k.startsWith(u'+');
        if (d.size() == 13 && d.startsWith(QStringLiteral("55")))
            d = d.mid(2);
        else if (internacional)
            d.clear();
        // Area code (two digits without zero) and a mobile number of nine digits starting with 9.
        if (!permitidos.match(k).hasMatch() || d.size() != 11 || d[0] == u'0' || d[1] == u'0' ||
            d[2] != u'9') {
            erro = QStringLiteral("Chave PIX de celular inválida: informe DDD e número com 9 "
                                  "dígitos, como (11) 91234-5678.");
            return {};
        }
        return QStringLiteral("+55") + d;
    }
    if (tipo == u"P") {
        static const QRegularExpression permitidos(QStringLiteral("^[0-9./-]+$"));
        QString d = k;
        // Only '.', '/' and '-' are allowed around the digits. They are removed before cnpjValido
        // decides, and the key is returned as bare digits.
        d.remove(u'.').remove(u'/').remove(u'-');
        if (!permitidos.match(k).hasMatch() || !cnpjValido(d)) {
            erro = QStringLiteral("Chave PIX CNPJ inválida: informe os 14 dígitos de um CNPJ "
                                  "válido.");
            return {};
        }
        return d;
    }
    if (tipo == u"E") {
        // The address is lower-cased before matching, which is why the pattern lists lower-case
        // letters only; the 77-character limit applies to that form.
        const QString e = k.toLower();
        static const QRegularExpression email(
            QStringLiteral("^[a-z0-9.!#$%&'*+/=?^_`{|}~-]+@[a-z0-9](?:[a-z0-9-]*[a-z0-9])?"
                           "(?:\\.[a-z0-9](?:[a-z0-9-]*[a-z0-9])?)+$"));
        if (e.size() > limiteChave || !email.match(e).hasMatch()) {
            erro = QStringLiteral("Chave PIX de e-mail inválida.");
            return {};
        }
        return e;
    }
    // The message echoes the type as typed, not its upper-cased form.
    erro = QStringLiteral("Tipo de chave PIX \"%1\" inválido: use A (aleatória), C (celular), "
                          "P (CNPJ) ou E (e-mail).")
               .arg(tipoChave);
    return {};
}

ResultadoPix PixEstatico::gerar() const
{
    ResultadoPix r;
    const QString chaveNormal = normalizarChavePix(chave, tipoChave, r.erro);
    // Every accepted key is non-empty, so an empty result means erro is already filled.
    if (chaveNormal.isEmpty())
        return r;

    const QString nomeCampo = textoPix(nome, limiteNome);
    if (nomeCampo.isEmpty()) {
        r.erro = QStringLiteral("Nome do recebedor do PIX não informado.");
        return r;
    }
    const QString cidadeCampo = textoPix(cidade, limiteCidade);
    if (cidadeCampo.isEmpty()) {
        r.erro = QStringLiteral("Cidade do recebedor do PIX não informada.");
        return r;
    }
    // The CEP is optional; once its '-' and '.' are removed it must be exactly 8 digits.
    QString cepCampo = cep.trimmed();
    cepCampo.remove(u'-').remove(u'.');
    if (!cepCampo.isEmpty() && (cepCampo.size() != 8 || !soDigitos(cepCampo))) {
        r.erro = QStringLiteral("CEP do recebedor \"%1\" inválido: informe 8 números.").arg(cep);
        return r;
    }
    if (valorCentavos < Centavos(0)) {
        r.erro = QStringLiteral("Valor do PIX não pode ser negativo.");
        return r;
    }
    // Field 54 holds at most 13 characters.
    if (valorCentavos > Centavos(999999999999LL)) {
        r.erro = QStringLiteral("Valor do PIX acima do máximo, 9999999999.99.");
        return r;
    }
    QString txidCampo = txid.trimmed();
    // "***" is the published way of saying "no identifier".
    if (txidCampo.isEmpty() || txidCampo == u"***") {
        txidCampo = QStringLiteral("***");
    } else if (!txidValido(txidCampo)) {
        r.erro = QStringLiteral("Identificador da transação inválido: use até %1 letras ou "
                                "números, sem espaços, acentos ou caracteres especiais.")
                     .arg(limiteTxid);
        return r;
    }
    // The text is cut only at 99 characters, so information that does not fit beside the key is
    // reported below rather than shortened.
    const QString infoCampo = textoPix(info, 99);
    // Field 26 holds at most 99 characters: GUI, key and information share them.
    const int espacoInfo = 99 - tamanhoGui - 4 - int(chaveNormal.size()) - 4;
    if (infoCampo.size() > espacoInfo) {
        r.erro = QStringLiteral("Informação adicional longa demais: com esta chave cabem %1 "
                                "caracteres.")
                     .arg(qMax(espacoInfo, 0));
        return r;
    }

    QString conta = campo("00", QStringLiteral("br.gov.bcb.pix")) + campo("01", chaveNormal);
    // The information subfield is left out entirely when it is empty.
    if (!infoCampo.isEmpty())
        conta += campo("02", infoCampo);

    QString p;
    p.reserve(200);
    p += campo("00", QStringLiteral("01"));
    p += campo("26", conta);
    p += campo("52", QStringLiteral("0000"));
    p += campo("53", QStringLiteral("986"));
    // Field 54 is left out for a zero value, so the payer types the amount.
    if (valorCentavos > Centavos(0))
        p += campo("54", money::formatAmount(valorCentavos, money::Style::Plain));
    p += campo("58", QStringLiteral("BR"));
    p += campo("59", nomeCampo);
    p += campo("60", cidadeCampo);
    if (!cepCampo.isEmpty())
        p += campo("61", cepCampo);
    // Field 62 wraps subfield 05, holding the txid or "***".
    p += campo("62", campo("05", txidCampo));
    // The CRC field's own id and length, "6304", are part of the checksummed text; the four hex
    // digits then complete the payload.
    p += QStringLiteral("6304");
    p += hexCrc(crc16(p));
    r.payload = p;
    return r;
}

} // namespace navelo::cobranca
