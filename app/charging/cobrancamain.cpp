// navelo-cobranca: the charging engine from the command line, for integrations and scripts.
// Reads one JSON object on standard input and prints one JSON object on standard output.

#include "boleto.h"
#include "desenho.h"
#include "money.h"
#include "pix.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <cstdio>

using namespace navelo::cobranca;

namespace {

constexpr int saidaEntradaInvalida = 2;
constexpr int saidaFalha = 1;

const char *uso = "Uso: navelo-cobranca pix [--qr ARQUIVO.png] | navelo-cobranca boleto\n"
                  "Lê um objeto JSON da entrada padrão e escreve o resultado em JSON.";

void escrever(const QJsonObject &obj)
{
    const QByteArray json = QJsonDocument(obj).toJson(QJsonDocument::Compact) + '\n';
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    std::fflush(stdout);
}

int recusar(const QString &mensagem, int status = saidaEntradaInvalida)
{
    escrever(QJsonObject{{QStringLiteral("erro"), mensagem}});
    return status;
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
    const double d = v.toDouble(-1e300);
    if (!v.isDouble() || d != double(qint64(d)) || d < -1e9 || d > 1e9) {
        erro = QStringLiteral("Campo \"%1\" deve ser um número inteiro.").arg(nome);
        return false;
    }
    saida = int(d);
    return true;
}

bool lerEntrada(QJsonObject &obj, QString &erro)
{
    QFile entrada;
    if (!entrada.open(stdin, QIODevice::ReadOnly)) {
        erro = QStringLiteral("Não foi possível ler a entrada padrão.");
        return false;
    }
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(entrada.readAll(), &parse);
    if (parse.error != QJsonParseError::NoError || !doc.isObject()) {
        erro = QStringLiteral("Entrada não é um objeto JSON válido.");
        return false;
    }
    obj = doc.object();
    return true;
}

int comandoPix(const QStringList &args)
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
    if (!lerEntrada(in, erro))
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
    if (!valor.trimmed().isEmpty() &&
        !navelo::money::parsePlainAmount(valor, pix.valorCentavos, erro))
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
    escrever(QJsonObject{{QStringLiteral("payload"), r.payload}});
    return 0;
}

int comandoBoleto(const QStringList &args)
{
    if (!args.isEmpty())
        return recusar(QString::fromUtf8(uso));
    QJsonObject in;
    QString erro;
    if (!lerEntrada(in, erro))
        return recusar(erro);
    const QJsonValue vb = in.value(QStringLiteral("banco"));
    const QJsonValue vt = in.value(QStringLiteral("titulo"));
    if (!vb.isObject() || !vt.isObject())
        return recusar(QStringLiteral("A entrada precisa dos objetos \"banco\" e \"titulo\"."));
    const QJsonObject jb = vb.toObject();
    const QJsonObject jt = vt.toObject();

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
    if (!tipoCobrancaSuportado(b.vinculo))
        return recusar(calcularBoleto(b, t).erro);

    auto data = [](const QString &s) {
        return s.size() == 10 ? QDate::fromString(s, Qt::ISODate) : QDate();
    };
    t.vencimento = data(vencimento.trimmed());
    if (!t.vencimento.isValid())
        return recusar(
            QStringLiteral("Vencimento \"%1\" inválido: use AAAA-MM-DD.").arg(vencimento));
    if (!emissao.trimmed().isEmpty()) {
        t.emissao = data(emissao.trimmed());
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
    escrever(QJsonObject{{QStringLiteral("codigo_barras"), r.codigoBarras},
                         {QStringLiteral("linha_digitavel"), r.linhaDigitavel},
                         {QStringLiteral("nosso_numero"), r.nossoNumero},
                         {QStringLiteral("agencia_codigo"), r.agenciaCodigo},
                         {QStringLiteral("campo_livre"), r.campoLivre}});
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return recusar(QString::fromUtf8(uso));
    const QString comando = args.takeFirst();
    if (comando == u"pix")
        return comandoPix(args);
    if (comando == u"boleto")
        return comandoBoleto(args);
    return recusar(QString::fromUtf8(uso));
}
