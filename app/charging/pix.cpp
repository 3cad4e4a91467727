#include "pix.h"

#include "digitos.h"
#include "dinheiro.h"

#include <QRegularExpression>

namespace navelo::cobranca {

namespace {

constexpr int limiteNome = 25;
constexpr int limiteCidade = 15;
constexpr int limiteTxid = 25;
constexpr int limiteChave = 77;
// "br.gov.bcb.pix" with its id and length.
constexpr int tamanhoGui = 4 + 14;

QString campo(const char *id, const QString &valor)
{
    return QLatin1StringView(id) + QString::number(valor.size()).rightJustified(2, u'0') + valor;
}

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

} // namespace

QString textoPix(const QString &texto, int limite)
{
    const QString decomposto = texto.normalized(QString::NormalizationForm_KD);
    QString limpo;
    limpo.reserve(decomposto.size());
    for (QChar c : decomposto) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (c.unicode() >= 0x20 && c.unicode() <= 0x7E) {
            limpo += c;
            continue;
        }
        if (c.isSpace()) {
            limpo += u' ';
            continue;
        }
        const QChar troca = pontuacaoAscii(c);
        if (!troca.isNull())
            limpo += troca;
    }
    return limpo.simplified().left(limite).trimmed();
}

QString crc16Pix(const QByteArray &dados)
{
    quint16 crc = 0xFFFF;
    for (char byte : dados) {
        crc ^= quint16(quint8(byte)) << 8;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return QString::number(crc, 16).toUpper().rightJustified(4, u'0');
}

QString normalizarChavePix(const QString &chave, const QString &tipoChave, QString &erro)
{
    const QString k = chave.trimmed();
    const QString tipo = tipoChave.trimmed().toUpper();
    if (k.isEmpty()) {
        erro = QStringLiteral("Chave PIX não informada.");
        return {};
    }
    if (tipo == u"A") {
        static const QRegularExpression uuid(QStringLiteral(
            "^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
        if (!uuid.match(k).hasMatch()) {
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
        d.remove(u'.').remove(u'/').remove(u'-');
        if (!permitidos.match(k).hasMatch() || !cnpjValido(d)) {
            erro = QStringLiteral("Chave PIX CNPJ inválida: informe os 14 dígitos de um CNPJ "
                                  "válido.");
            return {};
        }
        return d;
    }
    if (tipo == u"E") {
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
    erro = QStringLiteral("Tipo de chave PIX \"%1\" inválido: use A (aleatória), C (celular), "
                          "P (CNPJ) ou E (e-mail).")
               .arg(tipoChave);
    return {};
}

ResultadoPix PixEstatico::gerar() const
{
    ResultadoPix r;
    const QString chaveNormal = normalizarChavePix(chave, tipoChave, r.erro);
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
    QString cepCampo = cep.trimmed();
    cepCampo.remove(u'-').remove(u'.');
    if (!cepCampo.isEmpty() && (cepCampo.size() != 8 || !soDigitos(cepCampo))) {
        r.erro = QStringLiteral("CEP do recebedor \"%1\" inválido: informe 8 números.").arg(cep);
        return r;
    }
    if (valorCentavos < 0) {
        r.erro = QStringLiteral("Valor do PIX não pode ser negativo.");
        return r;
    }
    // Field 54 holds at most 13 characters.
    if (valorCentavos > 999999999999LL) {
        r.erro = QStringLiteral("Valor do PIX acima do máximo, 9999999999.99.");
        return r;
    }
    QString txidCampo = txid.trimmed();
    static const QRegularExpression txidValido(QStringLiteral("^[A-Za-z0-9]{1,25}$"));
    if (txidCampo.isEmpty()) {
        txidCampo = QStringLiteral("***");
    } else if (!txidValido.match(txidCampo).hasMatch()) {
        r.erro = QStringLiteral("Identificador da transação inválido: use até %1 letras ou "
                                "números, sem espaços, acentos ou caracteres especiais.")
                     .arg(limiteTxid);
        return r;
    }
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
    if (!infoCampo.isEmpty())
        conta += campo("02", infoCampo);

    QString p;
    p.reserve(200);
    p += campo("00", QStringLiteral("01"));
    p += campo("26", conta);
    p += campo("52", QStringLiteral("0000"));
    p += campo("53", QStringLiteral("986"));
    if (valorCentavos > 0)
        p += campo("54", formatarCentavos(valorCentavos));
    p += campo("58", QStringLiteral("BR"));
    p += campo("59", nomeCampo);
    p += campo("60", cidadeCampo);
    if (!cepCampo.isEmpty())
        p += campo("61", cepCampo);
    p += campo("62", campo("05", txidCampo));
    p += QStringLiteral("6304");
    p += crc16Pix(p.toLatin1());
    r.payload = p;
    return r;
}

} // namespace navelo::cobranca
