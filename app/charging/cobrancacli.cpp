#include "cobrancacli.h"

#include "boleto.h"
#include "desenho.h"
#include "money.h"
#include "jsonestrito.h"
#include "pix.h"

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace navelo::cobranca {

namespace {

const char *uso = "Uso: navelo-cobranca pix [--qr ARQUIVO.png] | navelo-cobranca boleto\n"
                  "Lê um objeto JSON da entrada padrão e escreve o resultado em JSON.";

ResultadoComando responder(const QJsonObject &obj, int status = 0)
{
    return {status, QJsonDocument(obj).toJson(QJsonDocument::Compact) + '\n'};
}

ResultadoComando recusar(const QString &mensagem, int status = saidaEntradaInvalida)
{
    return responder(QJsonObject{{QStringLiteral("erro"), mensagem}}, status);
}

// Every key of the object must be one the command reads: a misspelt key
// would otherwise be dropped in silence ("valr" would give a PIX without
// amount).
bool soCamposConhecidos(const QJsonObject &obj, std::initializer_list<const char *> nomes,
                        QString &erro)
{
    for (auto it = obj.constBegin(); it != obj.constEnd(); ++it) {
        const QString chave = it.key();
        const bool conhecido = std::any_of(nomes.begin(), nomes.end(), [&chave](const char *n) {
            return chave == QLatin1String(n);
        });
        if (!conhecido) {
            erro = QStringLiteral("Campo desconhecido \"%1\".").arg(chave);
            return false;
        }
    }
    return true;
}

// "AAAA-MM-DD" exactly: the date parser alone takes other separators too.
QDate dataIso(const QString &s)
{
    static const QRegularExpression forma(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    return forma.match(s).hasMatch() ? QDate::fromString(s, Qt::ISODate) : QDate();
}

// A JSON field that must be text; an absent field reads as empty.
bool texto(const QJsonObject &obj, const QString &nome, QString &saida, QString &erro)
{
    const QJsonValue v = obj.value(nome);
    if (v.isUndefined() || v.isNull()) {
        saida.clear();
        return true;
    }
    if (!v.isString()) {
        erro = QStringLiteral("Campo \"%1\" deve ser texto (entre aspas).").arg(nome);
        return false;
    }
    saida = v.toString();
    return true;
}

bool inteiro(const QJsonObject &obj, const QString &nome, int padrao, int &saida, QString &erro)
{
    const QJsonValue v = obj.value(nome);
    if (v.isUndefined() || v.isNull()) {
        saida = padrao;
        return true;
    }
    // Range first: converting a double outside the integer's range is undefined.
    const double d = v.toDouble();
    if (!v.isDouble() || !std::isfinite(d) || d < -1e9 || d > 1e9 || d != std::trunc(d)) {
        erro = QStringLiteral("Campo \"%1\" deve ser um número inteiro.").arg(nome);
        return false;
    }
    saida = int(d);
    return true;
}

bool lerEntrada(const LeitorEntrada &ler, QJsonObject &obj, QString &erro)
{
    QByteArray texto;
    if (!ler(texto)) {
        erro = QStringLiteral("Não foi possível ler a entrada padrão.");
        return false;
    }
    QString motivo;
    if (!validarJsonEstrito(texto, motivo)) {
        erro = QStringLiteral("Entrada não é um objeto JSON válido: %1.").arg(motivo);
        return false;
    }
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(texto, &parse);
    if (parse.error != QJsonParseError::NoError || !doc.isObject()) {
        erro = QStringLiteral("Entrada não é um objeto JSON válido.");
        return false;
    }
    obj = doc.object();
    return true;
}

ResultadoComando comandoPix(const QStringList &args, const LeitorEntrada &ler)
{
    QString arquivoQr;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == u"--qr" && i + 1 < args.size() && !args[i + 1].isEmpty())
            arquivoQr = args[++i];
        else
            return recusar(QString::fromUtf8(uso));
    }
    QJsonObject in;
    QString erro;
    if (!lerEntrada(ler, in, erro))
        return recusar(erro);
    if (!soCamposConhecidos(
            in, {"chave", "tipochave", "nome", "cidade", "cep", "valor", "txid", "info"}, erro))
        return recusar(erro);
    PixEstatico pix;
    QString valor;
    if (!texto(in, QStringLiteral("chave"), pix.chave, erro) ||
        !texto(in, QStringLiteral("tipochave"), pix.tipoChave, erro) ||
        !texto(in, QStringLiteral("nome"), pix.nome, erro) ||
        !texto(in, QStringLiteral("cidade"), pix.cidade, erro) ||
        !texto(in, QStringLiteral("cep"), pix.cep, erro) ||
        !texto(in, QStringLiteral("valor"), valor, erro) ||
        !texto(in, QStringLiteral("txid"), pix.txid, erro) ||
        !texto(in, QStringLiteral("info"), pix.info, erro))
        return recusar(erro);
    if (!valor.trimmed().isEmpty() && !navelo::money::parsePlainAmount(valor, pix.valorCentavos, erro))
        return recusar(erro);
    const ResultadoPix r = pix.gerar();
    if (!r.ok())
        return recusar(r.erro);
    if (!arquivoQr.isEmpty()) {
        const QImage qr = imagemQrCode(r.payload.toUtf8(), 8, &erro);
        if (qr.isNull())
            return recusar(erro, saidaFalha);
        if (!qr.save(arquivoQr, "PNG"))
            return recusar(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivoQr),
                           saidaFalha);
    }
    return responder(QJsonObject{{QStringLiteral("payload"), r.payload}});
}

ResultadoComando comandoBoleto(const QStringList &args, const LeitorEntrada &ler)
{
    if (!args.isEmpty())
        return recusar(QString::fromUtf8(uso));
    QJsonObject in;
    QString erro;
    if (!lerEntrada(ler, in, erro))
        return recusar(erro);
    if (!soCamposConhecidos(in, {"banco", "titulo"}, erro))
        return recusar(erro);
    const QJsonValue vb = in.value(QStringLiteral("banco"));
    const QJsonValue vt = in.value(QStringLiteral("titulo"));
    if (!vb.isObject() || !vt.isObject())
        return recusar(QStringLiteral("A entrada precisa dos objetos \"banco\" e \"titulo\"."));
    const QJsonObject jb = vb.toObject();
    const QJsonObject jt = vt.toObject();
    if (!soCamposConhecidos(jb,
                            {"numero", "agencia", "digagencia", "conta", "digconta", "codcedente",
                             "convenio", "carteira", "modalidade", "operacao", "vinculo"},
                            erro) ||
        !soCamposConhecidos(
            jt, {"nossonumero", "numerodocumento", "vencimento", "valor", "emissao", "parcela"},
            erro))
        return recusar(erro);

    BancoConfig b;
    Titulo t;
    QString vencimento, valor, emissao;
    if (!texto(jb, QStringLiteral("numero"), b.numero, erro) ||
        !texto(jb, QStringLiteral("agencia"), b.agencia, erro) ||
        !texto(jb, QStringLiteral("digagencia"), b.digagencia, erro) ||
        !texto(jb, QStringLiteral("conta"), b.conta, erro) ||
        !texto(jb, QStringLiteral("digconta"), b.digconta, erro) ||
        !texto(jb, QStringLiteral("codcedente"), b.codcedente, erro) ||
        !texto(jb, QStringLiteral("convenio"), b.convenio, erro) ||
        !texto(jb, QStringLiteral("carteira"), b.carteira, erro) ||
        !texto(jb, QStringLiteral("modalidade"), b.modalidade, erro) ||
        !texto(jb, QStringLiteral("operacao"), b.operacao, erro) ||
        !inteiro(jb, QStringLiteral("vinculo"), 0, b.vinculo, erro) ||
        !texto(jt, QStringLiteral("nossonumero"), t.nossoNumero, erro) ||
        !texto(jt, QStringLiteral("numerodocumento"), t.numeroDocumento, erro) ||
        !texto(jt, QStringLiteral("vencimento"), vencimento, erro) ||
        !texto(jt, QStringLiteral("valor"), valor, erro) ||
        !texto(jt, QStringLiteral("emissao"), emissao, erro) ||
        !inteiro(jt, QStringLiteral("parcela"), 1, t.parcela, erro))
        return recusar(erro);
    if (t.parcela < 1)
        return recusar(QStringLiteral("Campo \"parcela\" deve ser 1 ou mais."));
    if (!tipoCobrancaSuportado(b.vinculo))
        return recusar(calcularBoleto(b, t).erro);

    t.vencimento = dataIso(vencimento.trimmed());
    if (!t.vencimento.isValid())
        return recusar(
            QStringLiteral("Vencimento \"%1\" inválido: use AAAA-MM-DD.").arg(vencimento));
    if (!emissao.trimmed().isEmpty()) {
        t.emissao = dataIso(emissao.trimmed());
        if (!t.emissao.isValid())
            return recusar(QStringLiteral("Emissão \"%1\" inválida: use AAAA-MM-DD.").arg(emissao));
    }
    if (valor.trimmed().isEmpty())
        return recusar(QStringLiteral("Valor do título não informado."));
    if (!navelo::money::parsePlainAmount(valor, t.valorCentavos, erro))
        return recusar(erro);

    const ResultadoBoleto r = calcularBoleto(b, t);
    if (!r.ok())
        return recusar(r.erro);
    return responder(QJsonObject{{QStringLiteral("codigo_barras"), r.codigoBarras},
                                 {QStringLiteral("linha_digitavel"), r.linhaDigitavel},
                                 {QStringLiteral("nosso_numero"), r.nossoNumero},
                                 {QStringLiteral("agencia_codigo"), r.agenciaCodigo},
                                 {QStringLiteral("campo_livre"), r.campoLivre}});
}

} // namespace

ResultadoComando executarComando(QStringList args, const LeitorEntrada &ler)
{
    if (args.isEmpty())
        return recusar(QString::fromUtf8(uso));
    const QString comando = args.takeFirst();
    if (comando == u"pix")
        return comandoPix(args, ler);
    if (comando == u"boleto")
        return comandoBoleto(args, ler);
    return recusar(QString::fromUtf8(uso));
}

} // namespace navelo::cobranca
