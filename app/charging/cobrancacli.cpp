/*
 * Turns command-line arguments plus one JSON object read through the supplied reader into a call
 * on the boleto, PIX, slip-rendering or CNAB routines, and answers with one compact JSON object.
 * executarComando picks the command from the first argument. Each command checks its own flags
 * before it asks the reader for input, so a bad flag never consumes standard input; retorno never
 * reads it at all. The field readers fill an output argument, put a message in `erro` and return
 * false at the first problem, which the command passes to recusar. Bad input ends with status
 * saidaEntradaInvalida; a file that cannot be written ends with saidaFalha.
 */
#include "cobrancacli.h"

#include "boleto.h"
#include "cnab.h"
#include "desenho.h"
#include "fichaboleto.h"
#include "jsonestrito.h"
#include "listabancos.h"
#include "money.h"
#include "pix.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace navelo::cobranca {

namespace {

// Every malformed command line gets this text as its "erro" message, with status
// saidaEntradaInvalida.
const char *uso = "Uso: navelo-cobranca pix [--qr ARQUIVO.png] | navelo-cobranca boleto\n"
                  "     | navelo-cobranca boletos --pdf SAIDA.pdf\n"
                  "     | navelo-cobranca remessa --cnab 240|400 --numero N --pasta PASTA\n"
                  "     | navelo-cobranca retorno ARQUIVO\n"
                  "Lê um objeto JSON da entrada padrão (salvo retorno) e escreve o resultado em "
                  "JSON.";

// Compact JSON plus the trailing line break, the shape ResultadoComando promises; status 0 unless
// one is given.
ResultadoComando responder(const QJsonObject &obj, int status = 0)
{
    return {status, QJsonDocument(obj).toJson(QJsonDocument::Compact) + '\n'};
}

// The single key "erro" carries the message; the status defaults to invalid input, and callers
// pass saidaFalha only when writing a file fails.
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
    // Stops at the first unknown key met in the object's key order and names it, so only one
    // unknown key is reported even when there are several.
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
    // Static, so the pattern is compiled once. A slash-separated date fails here before the parser
    // sees it.
    static const QRegularExpression forma(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    // The shape check alone still lets through an impossible date such as month 13; fromString
    // then returns an invalid QDate, and every caller tests isValid.
    return forma.match(s).hasMatch() ? QDate::fromString(s, Qt::ISODate) : QDate();
}

// A JSON field that must be text; an absent field reads as empty.
bool texto(const QJsonObject &obj, const QString &nome, QString &saida, QString &erro)
{
    // JSON null is treated like an absent key. Any other non-string value, including a number, is
    // refused, so a value such as 12.5 must be sent as "12.5".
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

// Absent or null yields `padrao`. Only whole JSON numbers within ±1e9 are accepted: 3 and 3.0 give
// 3, while 2.5, "3", true and values beyond the range are refused.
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
    // Exact, since `d` is integral and well inside the int range by the check above.
    saida = int(d);
    return true;
}

// Two passes over the same bytes: the strict validator first, whose reason is shown to the user,
// then Qt's parser to get the document.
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
    // Still needed after the strict check, both to build the document and to refuse a top-level
    // array or scalar, which is not an object.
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
    // The only option is --qr with a non-empty value; a repeated --qr keeps the last path, and any
    // other word gives the usage text before input is read.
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
    // The chain stops at the first field that is not text, leaving that field's message in `erro`.
    if (!texto(in, QStringLiteral("chave"), pix.chave, erro) ||
        !texto(in, QStringLiteral("tipochave"), pix.tipoChave, erro) ||
        !texto(in, QStringLiteral("nome"), pix.nome, erro) ||
        !texto(in, QStringLiteral("cidade"), pix.cidade, erro) ||
        !texto(in, QStringLiteral("cep"), pix.cep, erro) ||
        !texto(in, QStringLiteral("valor"), valor, erro) ||
        !texto(in, QStringLiteral("txid"), pix.txid, erro) ||
        !texto(in, QStringLiteral("info"), pix.info, erro))
        return recusar(erro);
    // A blank or absent amount skips parsing and leaves valorCentavos as PixEstatico sets it.
    if (!valor.trimmed().isEmpty() &&
        !navelo::money::parsePlainAmount(valor, pix.valorCentavos, erro))
        return recusar(erro);
    const ResultadoPix r = pix.gerar();
    if (!r.ok())
        return recusar(r.erro);
    // The PNG is written only after the payload has been generated; the reply carries the payload
    // and does not mention the file.
    if (!arquivoQr.isEmpty()) {
        const QImage qr = imagemQrCode(r.payload.toUtf8(), 8, &erro);
        // A QR code that cannot be drawn or saved is a failure of the run, not of the input, hence
        // saidaFalha.
        if (qr.isNull())
            return recusar(erro, saidaFalha);
        if (!qr.save(arquivoQr, "PNG"))
            return recusar(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivoQr),
                           saidaFalha);
    }
    return responder(QJsonObject{{QStringLiteral("payload"), r.payload}});
}

// The bank object of the boleto, boletos and remessa commands. `extra` names the one key a
// command reads beyond the bank's columns ("codtransmissao" for the remittance, "localpagto"
// for the printed slips), read into `valorExtra`.
bool lerBanco(const QJsonObject &jb, BancoConfig &b, QString &erro, const char *extra = nullptr,
              QString *valorExtra = nullptr)
{
    // A copy, so the command's extra key can be removed before the known-key check while its value
    // is still read from `jb`. Without `extra`, a "localpagto" or "codtransmissao" key counts as
    // unknown and is refused.
    QJsonObject colunas = jb;
    if (extra) {
        // `valorExtra` is dereferenced here, so it must be given whenever `extra` is.
        if (!texto(jb, QString::fromLatin1(extra), *valorExtra, erro))
            return false;
        colunas.remove(QString::fromLatin1(extra));
    }
    if (!soCamposConhecidos(colunas,
                            {"numero", "agencia", "digagencia", "conta", "digconta", "codcedente",
                             "convenio", "carteira", "modalidade", "operacao", "vinculo"},
                            erro))
        return false;
    // Every column is text except "vinculo", an integer that defaults to 0 when absent.
    return texto(jb, QStringLiteral("numero"), b.numero, erro) &&
           texto(jb, QStringLiteral("agencia"), b.agencia, erro) &&
           texto(jb, QStringLiteral("digagencia"), b.digagencia, erro) &&
           texto(jb, QStringLiteral("conta"), b.conta, erro) &&
           texto(jb, QStringLiteral("digconta"), b.digconta, erro) &&
           texto(jb, QStringLiteral("codcedente"), b.codcedente, erro) &&
           texto(jb, QStringLiteral("convenio"), b.convenio, erro) &&
           texto(jb, QStringLiteral("carteira"), b.carteira, erro) &&
           texto(jb, QStringLiteral("modalidade"), b.modalidade, erro) &&
           texto(jb, QStringLiteral("operacao"), b.operacao, erro) &&
           inteiro(jb, QStringLiteral("vinculo"), 0, b.vinculo, erro);
}

// The title fields shared by the boleto and remessa commands; `prefixo` names the title in
// messages ("Título 2: ").
bool lerTitulo(const QJsonObject &jt, Titulo &t, const QString &prefixo, QString &erro)
{
    // Does not check for unknown keys; each caller does that first with its own wider list.
    QString vencimento, valor, emissao;
    if (!texto(jt, QStringLiteral("nossonumero"), t.nossoNumero, erro) ||
        !texto(jt, QStringLiteral("numerodocumento"), t.numeroDocumento, erro) ||
        !texto(jt, QStringLiteral("vencimento"), vencimento, erro) ||
        !texto(jt, QStringLiteral("valor"), valor, erro) ||
        !texto(jt, QStringLiteral("emissao"), emissao, erro) ||
        !inteiro(jt, QStringLiteral("parcela"), 1, t.parcela, erro)) {
        // The message of the reader that failed gets the title prefix, as in "Título 2: Campo ...
        // deve ser texto".
        erro.prepend(prefixo);
        return false;
    }
    // "parcela" defaults to 1; 0 and negative numbers are refused.
    if (t.parcela < 1) {
        erro = prefixo + QStringLiteral("Campo \"parcela\" deve ser 1 ou mais.");
        return false;
    }
    // Required: an absent or blank due date reaches dataIso as an empty string, which is invalid.
    // The message shows the value as sent, before trimming.
    t.vencimento = dataIso(vencimento.trimmed());
    if (!t.vencimento.isValid()) {
        erro =
            prefixo + QStringLiteral("Vencimento \"%1\" inválido: use AAAA-MM-DD.").arg(vencimento);
        return false;
    }
    // Optional: when blank, t.emissao stays as Titulo leaves it; comandoBoletos later fills it
    // with the processing date.
    if (!emissao.trimmed().isEmpty()) {
        t.emissao = dataIso(emissao.trimmed());
        if (!t.emissao.isValid()) {
            erro =
                prefixo + QStringLiteral("Emissão \"%1\" inválida: use AAAA-MM-DD.").arg(emissao);
            return false;
        }
    }
    // An absent amount is refused here rather than read as zero.
    if (valor.trimmed().isEmpty()) {
        erro = prefixo + QStringLiteral("Valor do título não informado.");
        return false;
    }
    if (!navelo::money::parsePlainAmount(valor, t.valorCentavos, erro)) {
        erro.prepend(prefixo);
        return false;
    }
    return true;
}

ResultadoComando comandoBoleto(const QStringList &args, const LeitorEntrada &ler)
{
    // boleto takes no options at all.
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
    const QJsonObject jt = vt.toObject();
    BancoConfig b;
    Titulo t;
    // The bank is read and the title's keys are checked before any title value is parsed.
    if (!lerBanco(vb.toObject(), b, erro) ||
        !soCamposConhecidos(
            jt, {"nossonumero", "numerodocumento", "vencimento", "valor", "emissao", "parcela"},
            erro))
        return recusar(erro);
    // With an unsupported collection type, calcularBoleto is run on an empty title only to obtain
    // its own message, so that error is reported ahead of any problem in the title.
    if (!tipoCobrancaSuportado(b.vinculo))
        return recusar(calcularBoleto(b, t).erro);
    if (!lerTitulo(jt, t, QString(), erro))
        return recusar(erro);

    // Only the calculated numbers are returned; nothing is written to disk.
    const ResultadoBoleto r = calcularBoleto(b, t);
    if (!r.ok())
        return recusar(r.erro);
    return responder(QJsonObject{{QStringLiteral("codigo_barras"), r.codigoBarras},
                                 {QStringLiteral("linha_digitavel"), r.linhaDigitavel},
                                 {QStringLiteral("nosso_numero"), r.nossoNumero},
                                 {QStringLiteral("agencia_codigo"), r.agenciaCodigo},
                                 {QStringLiteral("campo_livre"), r.campoLivre}});
}

// A person object of the boletos command, with its document under `documento`.
bool lerPessoa(const QJsonObject &jp, std::initializer_list<const char *> nomes,
               const char *documento, Pessoa &p, QString &erro)
{
    // `nomes` decides which keys are allowed. `documento` names the key that fills p.documento,
    // "cnpj" for the beneficiary and "cpfcnpj" for the payer.
    if (!soCamposConhecidos(jp, nomes, erro))
        return false;
    const std::pair<const char *, QString *> campos[] = {
        {"nome", &p.nome},         {documento, &p.documento}, {"fantasia", &p.fantasia},
        {"endereco", &p.endereco}, {"numero", &p.numero},     {"complemento", &p.complemento},
        {"bairro", &p.bairro},     {"cidade", &p.cidade},     {"uf", &p.uf},
        {"cep", &p.cep},           {"telefone", &p.telefone}, {"email", &p.email}};
    // A key read here but missing from `nomes` cannot survive the check above, so it reads as
    // empty: the beneficiary never has an email, and the payer has no fantasia or telefone.
    for (const auto &[nome, destino] : campos) {
        if (!texto(jp, QString::fromUtf8(nome), *destino, erro))
            return false;
    }
    return true;
}

// The bank's name as the list of banks registers it, printed where there is no logo.
QString nomeDoBanco(const QString &numero)
{
    // Linear search for the first entry that starts with the number followed by a space; the name
    // is what follows the entry's first six characters, trimmed. Without a match the name is
    // empty.
    for (const QString &entrada : entradasListaBancos()) {
        if (entrada.startsWith(numero + u' '))
            return entrada.mid(6).trimmed();
    }
    return {};
}

// Slips without a window: the same document "Gerar PDF" writes, for one batch of titles.
ResultadoComando comandoBoletos(const QStringList &args, const LeitorEntrada &ler)
{
    // Exactly two arguments: "--pdf" and a path that is not blank.
    if (args.size() != 2 || args[0] != u"--pdf" || args[1].trimmed().isEmpty())
        return recusar(QString::fromUtf8(uso));
    const QString saida = args[1];
    QJsonObject in;
    QString erro;
    if (!lerEntrada(ler, in, erro))
        return recusar(erro);
    if (!soCamposConhecidos(in, {"layout", "banco", "beneficiario", "titulos"}, erro))
        return recusar(erro);
    const QJsonValue vb = in.value(QStringLiteral("banco"));
    const QJsonValue vbe = in.value(QStringLiteral("beneficiario"));
    const QJsonValue vts = in.value(QStringLiteral("titulos"));
    if (!vb.isObject() || !vbe.isObject() || !vts.isArray())
        return recusar(QStringLiteral("A entrada precisa dos objetos \"banco\" e "
                                      "\"beneficiario\" e da lista \"titulos\"."));
    LoteFichas lote;
    QString layout;
    if (!texto(in, QStringLiteral("layout"), layout, erro))
        return recusar(erro);
    // An empty layout keeps LoteFichas' default. A name is turned into the enum by its position in
    // nomesLayoutBoleto, so that list must stay in the enum's order.
    if (!layout.isEmpty()) {
        const qsizetype i = nomesLayoutBoleto().indexOf(layout);
        if (i < 0)
            return recusar(QStringLiteral("Layout \"%1\" desconhecido: use um de %2.")
                               .arg(layout, nomesLayoutBoleto().join(QStringLiteral(", "))));
        lote.layout = LayoutBoleto(i);
    }
    // The bank object may also carry "localpagto", the payment place printed on the slips.
    if (!lerBanco(vb.toObject(), lote.banco.config, erro, "localpagto", &lote.banco.localPagamento))
        return recusar(erro);
    // Same device as in the boleto command: the unsupported-type message comes from calcularBoleto
    // on an empty title, before any title is read.
    if (!tipoCobrancaSuportado(lote.banco.config.vinculo))
        return recusar(calcularBoleto(lote.banco.config, Titulo()).erro);
    lote.banco.nome = nomeDoBanco(lote.banco.config.numero);
    // The logo is looked up beside the executable under Logos/Colorido, named after the bank
    // number; when the file is absent the logo stays null and the bank's name is printed instead.
    const QString logo =
        QDir(QCoreApplication::applicationDirPath())
            .filePath(QStringLiteral("Logos/Colorido/%1.png").arg(lote.banco.config.numero));
    if (QFileInfo::exists(logo))
        lote.banco.logo = QImage(logo);
    if (!lerPessoa(vbe.toObject(),
                   {"nome", "cnpj", "fantasia", "endereco", "numero", "complemento", "bairro",
                    "cidade", "uf", "cep", "telefone"},
                   "cnpj", lote.beneficiario, erro))
        return recusar(QStringLiteral("Beneficiário: ") + erro);

    const QJsonArray lista = vts.toArray();
    // An empty list is refused, since it would give a PDF with no slips.
    if (lista.isEmpty())
        return recusar(QStringLiteral("A lista \"titulos\" está vazia."));
    for (qsizetype i = 0; i < lista.size(); ++i) {
        // Titles are numbered from 1 in every message about them.
        const QString prefixo = QStringLiteral("Título %1: ").arg(i + 1);
        if (!lista[i].isObject())
            return recusar(prefixo + QStringLiteral("deve ser um objeto."));
        const QJsonObject jt = lista[i].toObject();
        if (!soCamposConhecidos(jt,
                                {"nossonumero", "numerodocumento", "vencimento", "valor", "emissao",
                                 "parcela", "especie", "aceite", "mensagem", "instrucao1",
                                 "instrucao2", "pagador", "pix"},
                                erro))
            return recusar(prefixo + erro);
        TituloFicha t;
        if (!lerTitulo(jt, t.titulo, prefixo, erro))
            return recusar(erro);
        QString especie, aceite;
        if (!texto(jt, QStringLiteral("especie"), especie, erro) ||
            !texto(jt, QStringLiteral("aceite"), aceite, erro) ||
            !texto(jt, QStringLiteral("mensagem"), t.mensagem, erro) ||
            !texto(jt, QStringLiteral("instrucao1"), t.instrucao1, erro) ||
            !texto(jt, QStringLiteral("instrucao2"), t.instrucao2, erro))
            return recusar(prefixo + erro);
        // A blank "especie" keeps TituloFicha's default.
        if (!especie.trimmed().isEmpty())
            t.especieDoc = especie.trimmed();
        // Only an empty value, "S" or "N" is accepted, case-sensitive; empty means no acceptance.
        if (!aceite.isEmpty() && aceite != u"S" && aceite != u"N")
            return recusar(prefixo + QStringLiteral("Campo \"aceite\" deve ser \"S\" ou \"N\"."));
        t.aceite = aceite == u"S";
        // The processing date is always today, and it is also the issue date when the title gave
        // none.
        t.processamento = QDate::currentDate();
        if (!t.titulo.emissao.isValid())
            t.titulo.emissao = t.processamento;
        const QJsonValue vp = jt.value(QStringLiteral("pagador"));
        if (!vp.isObject())
            return recusar(prefixo + QStringLiteral("falta o objeto \"pagador\"."));
        if (!lerPessoa(vp.toObject(),
                       {"nome", "cpfcnpj", "endereco", "numero", "complemento", "bairro", "cidade",
                        "uf", "cep", "email"},
                       "cpfcnpj", t.pagador, erro))
            return recusar(prefixo + QStringLiteral("pagador: ") + erro);
        // The invoice detail is built only for the detailed-invoice layout, from the title's
        // amount.
        if (lote.layout == LayoutBoleto::lFaturaDetal)
            t.detalhe = detalheFatura(t.titulo.valorCentavos);
        const QJsonValue vpix = jt.value(QStringLiteral("pix"));
        // The key may be absent, but an explicit null is refused, since null is neither undefined
        // nor an object.
        if (!vpix.isUndefined()) {
            if (!vpix.isObject())
                return recusar(prefixo + QStringLiteral("Campo \"pix\" deve ser um objeto."));
            const QJsonObject jpix = vpix.toObject();
            PixEstatico pix;
            if (!soCamposConhecidos(jpix, {"chave", "tipochave"}, erro) ||
                !texto(jpix, QStringLiteral("chave"), pix.chave, erro) ||
                !texto(jpix, QStringLiteral("tipochave"), pix.tipoChave, erro))
                return recusar(prefixo + QStringLiteral("pix: ") + erro);
            // As on the slip screen: the union receives, the title's value and nosso número.
            pix.nome = lote.beneficiario.nome;
            pix.cidade = lote.beneficiario.cidade;
            pix.cep = lote.beneficiario.cep;
            pix.valorCentavos = t.titulo.valorCentavos;
            pix.txid = t.titulo.nossoNumero;
            // A PIX that cannot be generated rejects the whole batch, naming the title.
            const ResultadoPix r = pix.gerar();
            if (!r.ok())
                return recusar(prefixo + r.erro);
            t.pix = r.payload;
        }
        lote.titulos << t;
    }

    // The PDF is written only after every title has been read and every slip built, so an input
    // error never leaves a partial file.
    const ResultadoFichas r = montarFichas(lote);
    if (!r.ok())
        return recusar(r.erro);
    if (!relatorio::gravarPdf(r.documento, saida, &erro))
        return recusar(erro, saidaFalha);
    QJsonArray titulos;
    // One entry per calculated title, in the order montarFichas returns them.
    for (const ResultadoBoleto &n : r.numeros)
        titulos.append(QJsonObject{{QStringLiteral("codigo_barras"), n.codigoBarras},
                                   {QStringLiteral("linha_digitavel"), n.linhaDigitavel},
                                   {QStringLiteral("nosso_numero"), n.nossoNumero}});
    return responder(QJsonObject{{QStringLiteral("paginas"), int(r.documento.paginas.size())},
                                 {QStringLiteral("titulos"), titulos}});
}

ResultadoComando comandoRemessa(const QStringList &args, const LeitorEntrada &ler)
{
    ConfiguracaoRemessa config;
    QString pasta;
    bool temCnab = false, temNumero = false;
    // Arguments are taken as flag–value pairs; a flag at the end has an empty value and is
    // refused. A flag given twice keeps its last value.
    for (qsizetype i = 0; i < args.size(); i += 2) {
        const QString valor = i + 1 < args.size() ? args[i + 1] : QString();
        bool ok = false;
        if (args[i] == u"--cnab" && (valor == u"240" || valor == u"400")) {
            config.layout = valor.toInt();
            temCnab = true;
        } else if (args[i] == u"--numero" && (config.numero = valor.toInt(&ok), ok) &&
                   config.numero > 0) {
            temNumero = true;
        } else if (args[i] == u"--pasta" && !valor.isEmpty()) {
            pasta = valor;
        } else {
            return recusar(QString::fromUtf8(uso));
        }
    }
    // --cnab, --numero and --pasta are all required; order does not matter.
    if (!temCnab || !temNumero || pasta.isEmpty())
        return recusar(QString::fromUtf8(uso));

    QJsonObject in;
    QString erro;
    if (!lerEntrada(ler, in, erro))
        return recusar(erro);
    if (!soCamposConhecidos(in, {"banco", "beneficiario", "titulos", "remessa"}, erro))
        return recusar(erro);
    const QJsonValue vb = in.value(QStringLiteral("banco"));
    const QJsonValue vbe = in.value(QStringLiteral("beneficiario"));
    const QJsonValue vts = in.value(QStringLiteral("titulos"));
    const QJsonValue vr = in.value(QStringLiteral("remessa"));
    if (!vb.isObject() || !vbe.isObject() || !vts.isArray())
        return recusar(QStringLiteral("A entrada precisa dos objetos \"banco\" e "
                                      "\"beneficiario\" e da lista \"titulos\"."));
    BancoConfig b;
    // The bank object may also carry "codtransmissao", read into the remittance settings.
    if (!lerBanco(vb.toObject(), b, erro, "codtransmissao", &config.codigoTransmissao))
        return recusar(erro);
    Beneficiario beneficiario;
    const QJsonObject jbe = vbe.toObject();
    // In the remittance the beneficiary has only a name and a document.
    if (!soCamposConhecidos(jbe, {"nome", "documento"}, erro) ||
        !texto(jbe, QStringLiteral("nome"), beneficiario.nome, erro) ||
        !texto(jbe, QStringLiteral("documento"), beneficiario.documento, erro))
        return recusar(erro);
    // Absent "remessa" keeps every ConfiguracaoRemessa default; present, it must be an object.
    if (!vr.isUndefined()) {
        if (!vr.isObject())
            return recusar(QStringLiteral("Campo \"remessa\" deve ser um objeto."));
        const QJsonObject jr = vr.toObject();
        // Read before the known-key check, though it is tested only after the other fields have
        // been read.
        const QJsonValue acentos = jr.value(QStringLiteral("remover_acentos"));
        if (!soCamposConhecidos(
                jr, {"versao_arquivo", "versao_lote", "prefixo", "densidade", "remover_acentos"},
                erro) ||
            !inteiro(jr, QStringLiteral("versao_arquivo"), 0, config.versaoArquivo, erro) ||
            !inteiro(jr, QStringLiteral("versao_lote"), 0, config.versaoLote, erro) ||
            !texto(jr, QStringLiteral("prefixo"), config.prefixo, erro) ||
            !texto(jr, QStringLiteral("densidade"), config.densidade, erro))
            return recusar(erro);
        if (!acentos.isUndefined() && !acentos.isBool())
            return recusar(QStringLiteral("Campo \"remover_acentos\" deve ser true ou false."));
        // An absent flag reads as false here, overriding the default once the "remessa" object is
        // present.
        config.removerAcentos = acentos.toBool();
    }
    QList<TituloRemessa> titulos;
    const QJsonArray lista = vts.toArray();
    for (qsizetype i = 0; i < lista.size(); ++i) {
        const QString prefixo = QStringLiteral("Título %1: ").arg(i + 1);
        if (!lista[i].isObject())
            return recusar(prefixo + QStringLiteral("deve ser um objeto."));
        const QJsonObject jt = lista[i].toObject();
        TituloRemessa t;
        QString juros, dataJuros, abatimento, multa, dataMulta;
        if (!soCamposConhecidos(jt,
                                {"nossonumero", "numerodocumento", "vencimento", "valor", "emissao",
                                 "parcela", "aceite", "juros_dia", "data_juros", "abatimento",
                                 "multa", "data_multa", "pagador"},
                                erro))
            return recusar(prefixo + erro);
        if (!lerTitulo(jt, t.titulo, prefixo, erro))
            return recusar(erro);
        // Unlike the slips, where it is "S" or "N", acceptance here is a JSON boolean; absent
        // means false.
        const QJsonValue aceite = jt.value(QStringLiteral("aceite"));
        if (!aceite.isUndefined() && !aceite.isBool())
            return recusar(prefixo + QStringLiteral("Campo \"aceite\" deve ser true ou false."));
        t.aceite = aceite.toBool();
        if (!texto(jt, QStringLiteral("juros_dia"), juros, erro) ||
            !texto(jt, QStringLiteral("data_juros"), dataJuros, erro) ||
            !texto(jt, QStringLiteral("abatimento"), abatimento, erro) ||
            !texto(jt, QStringLiteral("multa"), multa, erro) ||
            !texto(jt, QStringLiteral("data_multa"), dataMulta, erro))
            return recusar(prefixo + erro);
        // Optional amounts such as the rebate are parsed only when not blank; otherwise they keep
        // TituloRemessa's defaults.
        if (!abatimento.trimmed().isEmpty() &&
            !navelo::money::parsePlainAmount(abatimento, t.abatimento, erro))
            return recusar(prefixo + erro);
        // The fine is a percentage with at most two decimals, read as hundredths.
        Centavos centesimos;
        // "2.00" is read as 200 hundredths; anything above 10000, that is above 100.00 percent, is
        // refused.
        if (!multa.trimmed().isEmpty()) {
            if (!navelo::money::parsePlainAmount(multa, centesimos, erro) ||
                centesimos > Centavos(10000))
                return recusar(prefixo + QStringLiteral("Multa \"%1\" inválida: informe o "
                                                        "percentual, como 2.00.")
                                             .arg(multa));
            // Fits an int, as the value is at most 10000.
            t.multaCentesimos = int(centesimos.value());
        }
        if (!dataMulta.trimmed().isEmpty()) {
            t.dataMulta = dataIso(dataMulta.trimmed());
            if (!t.dataMulta.isValid())
                return recusar(prefixo + QStringLiteral("Data da multa \"%1\" inválida: use "
                                                        "AAAA-MM-DD.")
                                             .arg(dataMulta));
        }
        if (!juros.trimmed().isEmpty() && !navelo::money::parsePlainAmount(juros, t.jurosDia, erro))
            return recusar(prefixo + erro);
        if (!dataJuros.trimmed().isEmpty()) {
            t.dataJuros = dataIso(dataJuros.trimmed());
            if (!t.dataJuros.isValid())
                return recusar(prefixo + QStringLiteral("Data de juros \"%1\" inválida: use "
                                                        "AAAA-MM-DD.")
                                             .arg(dataJuros));
        }
        const QJsonValue vp = jt.value(QStringLiteral("pagador"));
        if (!vp.isObject())
            return recusar(prefixo + QStringLiteral("falta o objeto \"pagador\"."));
        const QJsonObject jp = vp.toObject();
        // Filled in place inside `t`, before `t` is appended.
        Pagador &p = t.pagador;
        if (!soCamposConhecidos(
                jp, {"nome", "documento", "endereco", "bairro", "cep", "cidade", "uf"}, erro) ||
            !texto(jp, QStringLiteral("nome"), p.nome, erro) ||
            !texto(jp, QStringLiteral("documento"), p.documento, erro) ||
            !texto(jp, QStringLiteral("endereco"), p.endereco, erro) ||
            !texto(jp, QStringLiteral("bairro"), p.bairro, erro) ||
            !texto(jp, QStringLiteral("cep"), p.cep, erro) ||
            !texto(jp, QStringLiteral("cidade"), p.cidade, erro) ||
            !texto(jp, QStringLiteral("uf"), p.uf, erro))
            return recusar(prefixo + erro);
        titulos.append(t);
    }
    // Every title is parsed before the file is generated, so one bad title rejects the whole
    // remittance.
    const Remessa r = gerarRemessa(b, beneficiario, titulos, config);
    if (!r.ok())
        return recusar(r.erro);
    QString caminho;
    // gravarRemessa picks the file's path inside the folder and reports it; a write failure ends
    // with saidaFalha.
    if (!gravarRemessa(r, pasta, caminho, erro))
        return recusar(erro, saidaFalha);
    return responder(QJsonObject{{QStringLiteral("arquivo"), caminho},
                                 {QStringLiteral("registros"), r.registros}});
}

// An invalid date becomes an empty string, so every date key in the reply is always a string.
QString dataOuVazio(const QDate &d)
{
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

// Takes exactly one file path, refused when it starts with "--"; standard input is never read.
ResultadoComando comandoRetorno(const QStringList &args)
{
    if (args.size() != 1 || args[0].isEmpty() || args[0].startsWith(u"--"))
        return recusar(QString::fromUtf8(uso));
    const Retorno r = lerArquivoRetorno(args[0]);
    if (!r.ok())
        return recusar(r.erro);
    // Amounts are returned as plain decimal text rather than JSON numbers.
    auto valor = [](Centavos c) {
        return navelo::money::formatAmount(c, navelo::money::Style::Plain);
    };
    QJsonArray titulos;
    for (const TituloRetorno &t : r.titulos) {
        titulos.append(QJsonObject{
            {QStringLiteral("nosso_numero"), t.nossoNumero},
            {QStringLiteral("numero_documento"), t.numeroDocumento},
            {QStringLiteral("ocorrencia"), t.ocorrencia},
            {QStringLiteral("ocorrencia_texto"), t.ocorrenciaTexto},
            {QStringLiteral("data_ocorrencia"), dataOuVazio(t.dataOcorrencia)},
            {QStringLiteral("vencimento"), dataOuVazio(t.vencimento)},
            {QStringLiteral("valor_documento"), valor(t.valorDocumento)},
            {QStringLiteral("valor_pago"), valor(t.valorPago)},
            {QStringLiteral("juros_multa"), valor(t.jurosMulta)},
            {QStringLiteral("desconto"), valor(t.desconto)},
            {QStringLiteral("abatimento"), valor(t.abatimento)},
            {QStringLiteral("tarifa"), valor(t.tarifa)},
            {QStringLiteral("data_credito"), dataOuVazio(t.dataCredito)},
        });
    }
    // The layout number is sent as text, for example "240".
    return responder(QJsonObject{{QStringLiteral("banco"), r.banco},
                                 {QStringLiteral("layout"), QString::number(r.layout)},
                                 {QStringLiteral("titulos"), titulos}});
}

} // namespace

// `args` is taken by value so takeFirst can drop the command name; the command gets only the words
// after it. No command, or an unknown one, gives the usage text.
ResultadoComando executarComando(QStringList args, const LeitorEntrada &ler)
{
    if (args.isEmpty())
        return recusar(QString::fromUtf8(uso));
    const QString comando = args.takeFirst();
    if (comando == u"pix")
        return comandoPix(args, ler);
    if (comando == u"boleto")
        return comandoBoleto(args, ler);
    if (comando == u"boletos")
        return comandoBoletos(args, ler);
    if (comando == u"remessa")
        return comandoRemessa(args, ler);
    if (comando == u"retorno")
        return comandoRetorno(args);
    return recusar(QString::fromUtf8(uso));
}

} // namespace navelo::cobranca
