/*
 * Talks to the bank's charging REST API through libcurl. It builds the JSON body that registers a
 * slip, sends it or pages through settled slips with an OAuth client-credentials token, and parses
 * each answer into RetornoWeb records. ClienteApiBB keeps the credentials and the current token in
 * its Estado and reuses that token across calls; registrar checks every title before sending any,
 * and consultarLiquidados follows proximoIndice from page to page. Each request passes through
 * Estado::chamar, which fetches the token on demand and renews it once on HTTP 401, and then
 * through enviarHttp. The relatorio functions render the returned lists as CRLF lines passed
 * through encodeWindows1252, and gravarRelatorio writes them out.
 */
#include "apibb.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>

#include <cmath>
#include <mutex>

#include "inifile.h"

namespace navelo::cobranca {

namespace {

// The charging API base addresses; urlApiBB picks one by the homologacao flag unless
// NAVELO_API_BB_URL names a usable https address.
const QString kProducaoApi = QStringLiteral("https://api.bb.com.br/cobrancas/v2");
const QString kHomologacaoApi = QStringLiteral("https://api.sandbox.bb.com.br/cobrancas/v2");
const QString kProducaoToken = QStringLiteral("https://oauth.bb.com.br/oauth/token");
const QString kHomologacaoToken = QStringLiteral("https://oauth.sandbox.bb.com.br/oauth/token");
// Scope requested for the token when the credentials leave scope blank or whitespace only.
const QString kEscopoPadrao = QStringLiteral("cobrancas.boletos-info cobrancas.boletos-requisicao");
const QString kBanco = QStringLiteral("Banco do Brasil");
// Applies to a whole transfer, connection included; the timeout message in motivoCurl quotes the
// same 30 seconds.
constexpr long kTempoLimiteMs = 30000;
// Cap on one answer body, 16 MiB; receber refuses data past it and the transfer fails.
constexpr qsizetype kMaiorResposta = 16 * 1024 * 1024;
constexpr int kMaisPaginas = 1000; // a list that never ends is a fault of the server

// Keeps only the digit characters, so "123.456-7" gives "1234567" and a string without digits
// gives an empty one.
QString digitos(const QString &s)
{
    QString d;
    for (const QChar c : s)
        if (c.isDigit())
            d += c;
    return d;
}

// An address from the environment when it names an https one, else the bank's.
QString endereco(const char *variavel, const QString &padrao)
{
    const QString v = qEnvironmentVariable(variavel).trimmed();
    const QUrl url(v);
    if (!v.isEmpty() && url.isValid() && url.scheme() == u"https" && !url.host().isEmpty())
        return v.endsWith(u'/') ? v.chopped(1) : v;
    return padrao;
}

// The bank's date format uses dots, day first.
QString dataBB(const QDate &d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// Tries the bank's dotted format first, then reads the first 10 characters as an ISO date, which
// takes the date part of a timestamp; if neither parses, the returned date is invalid, which
// dataRel prints as empty.
QDate lerData(const QJsonValue &v)
{
    const QString s = v.toString().trimmed();
    QDate d = QDate::fromString(s, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        d = QDate::fromString(s.left(10), Qt::ISODate);
    return d;
}

// A JSON value as text: numbers without exponent or trailing ".0".
QString texto(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble()) {
        const double x = v.toDouble();
        if (std::floor(x) == x && std::fabs(x) < 1e15)
            return QString::number(qint64(x));
        return QString::number(x, 'f', 2);
    }
    if (v.isBool())
        return v.toBool() ? QStringLiteral("S") : QStringLiteral("N");
    return {};
}

// A JSON number is taken as reais and converted by Centavos::fromReais; a string goes through
// money::parseAmount with the plain syntax. Any other JSON type gives no value.
std::optional<Centavos> lerValor(const QJsonValue &v)
{
    if (v.isDouble())
        return Centavos::fromReais(v.toDouble());
    if (v.isString())
        return money::parseAmount(v.toString().trimmed(), money::Syntax::Plain);
    return std::nullopt;
}

// Replaces CRLF first so that it becomes one space rather than two; each lone CR or LF then
// becomes a space. Report lines and single-line messages rely on this.
QString umaLinha(const QString &s)
{
    QString r = s;
    r.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    r.replace(u'\r', u' ');
    r.replace(u'\n', u' ');
    return r;
}

// Converts cents to reais for the JSON body, 1050 giving 10.5.
double reais(Centavos c)
{
    return double(c.value()) / 100.0;
}

// The bank's errors: "erros" (codigo, versao, mensagem, ocorrencia) of the charging API,
// "errors" (code, message) of its gateway, or a single message ("error_description",
// "message", "error"). The first one is the answer's code and message.
void lerErros(const QJsonObject &o, RetornoWeb &r)
{
    for (const char *chave : {"erros", "errors"}) {
        for (const QJsonValue &e : o.value(QLatin1String(chave)).toArray()) {
            const QJsonObject x = e.toObject();
            auto um = [&x](const char *a, const char *b) {
                const QJsonValue v = x.value(QLatin1String(a));
                return umaLinha(texto(v.isUndefined() ? x.value(QLatin1String(b)) : v));
            };
            RejeicaoWeb j;
            j.campo = um("campo", "field");
            j.codigo = um("codigo", "code");
            j.versao = um("versao", "version");
            j.mensagem = um("mensagem", "message");
            j.ocorrencia = um("ocorrencia", "occurrence");
            j.valor = um("valor", "value");
            r.rejeicoes << j;
        }
    }
    if (!r.rejeicoes.isEmpty()) {
        r.codRetorno = r.rejeicoes.first().codigo;
        r.msgRetorno = r.rejeicoes.first().mensagem;
        return;
    }
    for (const char *chave : {"error_description", "message", "mensagem", "error"}) {
        const QString m = umaLinha(texto(o.value(QLatin1String(chave))));
        if (!m.isEmpty()) {
            r.msgRetorno = m;
            break;
        }
    }
    for (const char *chave : {"statusCode", "codigo", "code"}) {
        const QString c = texto(o.value(QLatin1String(chave)));
        if (!c.isEmpty()) {
            r.codRetorno = c;
            break;
        }
    }
}

// The body that does not parse as a JSON object leaves *objeto empty, so lerErros finds nothing.
// For a status outside 2xx with no message, the first 300 characters of the one-line body become
// the message so the report still says something.
RetornoWeb retornoBase(int http, const QByteArray &corpo, QJsonObject *objeto)
{
    RetornoWeb r;
    r.httpResult = http;
    r.json = umaLinha(QString::fromUtf8(corpo).trimmed());
    const QJsonDocument doc = QJsonDocument::fromJson(corpo);
    *objeto = doc.object();
    lerErros(*objeto, r);
    if ((http < 200 || http >= 300) && r.msgRetorno.isEmpty())
        r.msgRetorno = r.json.left(300);
    return r;
}

// Maps a document kind abbreviation, compared trimmed and upper-cased, to the numeric title type
// sent in codigoTipoTitulo. Both "FAT" and "FT" give 18, and an unknown or empty kind gives 99.
int tipoTitulo(const QString &especie)
{
    static const QList<std::pair<const char *, int>> tipos = {
        {"CH", 1},   {"DM", 2},  {"DMI", 3}, {"DS", 4},   {"DSI", 5},  {"DR", 6},
        {"LC", 7},   {"NCC", 8}, {"NCE", 9}, {"NCI", 10}, {"NCR", 11}, {"NP", 12},
        {"NPR", 13}, {"TM", 14}, {"TS", 15}, {"NS", 16},  {"RC", 17},  {"FAT", 18},
        {"FT", 18},  {"ND", 19}, {"AP", 20}, {"ME", 21},  {"PC", 22}};
    const QString e = especie.trimmed().toUpper();
    for (const auto &[sigla, codigo] : tipos)
        if (e == QLatin1String(sigla))
            return codigo;
    return 99; // "outros"
}

// ---- HTTP over libcurl.

struct PedidoHttp
{
    bool post = false;
    QByteArray url;
    QList<QByteArray> cabecalhos;
    QByteArray corpo;
    QByteArray usuario; // Basic authentication when not empty
    QByteArray senha;
};

// status is the HTTP code and stays 0 when erro is set.
struct RespostaHttp
{
    long status = 0;
    QByteArray corpo;
    QString erro; // the connection failed: nothing was answered
};

// libcurl write callback. Returning fewer bytes than offered makes libcurl abort the transfer with
// CURLE_WRITE_ERROR, which motivoCurl reports as an answer too large.
size_t receber(char *dados, size_t tamanho, size_t quantos, void *destino)
{
    auto *corpo = static_cast<QByteArray *>(destino);
    const size_t n = tamanho * quantos;
    if (corpo->size() + qsizetype(n) > kMaiorResposta)
        return 0; // aborts the transfer
    corpo->append(dados, qsizetype(n));
    return n;
}

// Prefers libcurl's detail buffer and falls back to curl_easy_strerror when that buffer is empty;
// the common failures get their own sentence with the detail in parentheses, and any other code
// gives the detail followed by a period.
QString motivoCurl(CURLcode codigo, const char *detalhe)
{
    const QString d = QString::fromLocal8Bit(detalhe).trimmed();
    const QString extra = d.isEmpty() ? QString::fromLatin1(curl_easy_strerror(codigo)) : d;
    switch (codigo) {
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("o banco não respondeu em 30 segundos.");
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("endereço do banco não encontrado (%1).").arg(extra);
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("conexão recusada (%1).").arg(extra);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("o certificado do servidor não é confiável (%1).").arg(extra);
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("falha na conexão segura (%1).").arg(extra);
    case CURLE_WRITE_ERROR:
        return QStringLiteral("resposta grande demais.");
    default:
        return extra + u'.';
    }
}

// Each call uses its own easy handle, so no connection state is shared between requests. The
// library's global setup runs once per process under call_once. Only https is allowed, peer and
// host are verified, redirects are not followed, and NOSIGNAL keeps the timeout from relying on
// signals.
RespostaHttp enviarHttp(const PedidoHttp &p)
{
    static std::once_flag iniciado;
    std::call_once(iniciado, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    RespostaHttp r;
    CURL *c = curl_easy_init();
    if (!c) {
        r.erro = QStringLiteral("não foi possível iniciar a conexão.");
        return r;
    }
    char detalhe[CURL_ERROR_SIZE] = {};
    curl_slist *cabecalhos = nullptr;
    for (const QByteArray &h : p.cabecalhos)
        cabecalhos = curl_slist_append(cabecalhos, h.constData());
    curl_easy_setopt(c, CURLOPT_URL, p.url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // Tests trust their own throwaway authority this way; the peer is still verified.
    const QByteArray ca = qgetenv("NAVELO_CA_ARQUIVO");
    if (!ca.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, kTempoLimiteMs);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabecalhos);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, detalhe);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, receber);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &r.corpo);
    // POSTFIELDS is given the size explicitly, so the body is not read up to a NUL; p must outlive
    // curl_easy_perform, which it does because this call waits for the transfer.
    if (p.post) {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, long(p.corpo.size()));
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, p.corpo.constData());
    }
    // Basic authentication is used only for the token request, where usuario carries the client
    // id.
    if (!p.usuario.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        curl_easy_setopt(c, CURLOPT_USERNAME, p.usuario.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, p.senha.constData());
    }
    const CURLcode codigo = curl_easy_perform(c);
    // The status is read only after a completed transfer; any HTTP code, including 4xx and 5xx,
    // counts as completed here and leaves erro empty.
    if (codigo == CURLE_OK)
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
    else
        r.erro = motivoCurl(codigo, detalhe);
    curl_easy_cleanup(c);
    curl_slist_free_all(cabecalhos);
    return r;
}

// ---- Report lines.

class Linhas
{
public:
    void add(const QString &linha) { m_linhas << umaLinha(linha); }
    void add(const char *chave, const QString &valor)
    {
        m_linhas << QString::fromUtf8(chave) + umaLinha(valor);
    }
    // Lines are joined with CRLF and the last one also ends with CRLF; no lines give an empty
    // array instead of a lone line break.
    QByteArray bytes() const
    {
        if (m_linhas.isEmpty())
            return {};
        return encodeWindows1252(m_linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }

private:
    QStringList m_linhas;
};

QString dataRel(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// An absent amount prints as an empty value instead of zero.
QString valorRel(const std::optional<Centavos> &v)
{
    return v ? money::formatAmount(*v, money::Style::Plain) : QString();
}

// The five keys every report record opens with; relatorioConsulta writes them once, from the first
// record.
void cabecalhoRetorno(Linhas &l, const RetornoWeb &r)
{
    l.add("Cod_Retorno=", r.codRetorno);
    l.add("Msg_Retorno=", r.msgRetorno);
    l.add("Ori_Retorno=", r.oriRetorno);
    l.add("HTTP_Result=", QString::number(r.httpResult));
    l.add("JSON=", r.json);
}

// Builds the refusal sentence shown to the user, naming the HTTP status and the bank's message or
// a fixed "no message" text.
QString recusa(const QString &oque, const RetornoWeb &r)
{
    return QStringLiteral("O %1 recusou %2 (HTTP %3): %4")
        .arg(kBanco, oque)
        .arg(r.httpResult)
        .arg(r.msgRetorno.isEmpty() ? QStringLiteral("sem mensagem do banco") : r.msgRetorno);
}

} // namespace

// NAVELO_API_BB_URL, when it holds a valid https address, overrides both environments.
QString urlApiBB(bool homologacao)
{
    return endereco("NAVELO_API_BB_URL", homologacao ? kHomologacaoApi : kProducaoApi);
}

QString urlTokenBB(bool homologacao)
{
    return endereco("NAVELO_API_BB_TOKEN_URL", homologacao ? kHomologacaoToken : kProducaoToken);
}

// Returns the compact JSON body for one title, or an empty array with *erro set at the first check
// that fails. The checks run in order: a 7-digit agreement, a numeric portfolio variation, the
// slip numbers from calcularBoleto, a document number of at most 15 characters, 11 or 14 payer
// digits, and a due date. Optional parts such as rebate, discount, interest, fine and Pix are
// added only when they apply.
QByteArray corpoRegistroBB(const ConvenioBB &convenio, const TituloFicha &t, QString *erro)
{
    auto falha = [erro](const QString &m) {
        *erro = QStringLiteral("Banco do Brasil (API): ") + m;
        return QByteArray();
    };
    const BancoConfig &b = convenio.banco;
    const QString numeroConvenio = b.convenio.trimmed();
    if (numeroConvenio.size() != 7 || digitos(numeroConvenio) != numeroConvenio)
        return falha(QStringLiteral("o registro on-line pede um convênio de 7 dígitos."));
    const QString variacao = b.modalidade.trimmed();
    if (variacao.isEmpty() || digitos(variacao) != variacao)
        return falha(QStringLiteral("informe a variação da carteira (Modalidade) em números."));
    const ResultadoBoleto numeros = calcularBoleto(b, t.titulo);
    if (!numeros.ok())
        return falha(numeros.erro);
    if (t.titulo.numeroDocumento.trimmed().size() > 15)
        return falha(QStringLiteral("o número do documento \"%1\" passa de 15 caracteres.")
                         .arg(t.titulo.numeroDocumento.trimmed()));
    const QString documento = digitos(t.pagador.documento);
    if (documento.size() != 11 && documento.size() != 14)
        return falha(QStringLiteral("o CPF/CNPJ do pagador \"%1\" não tem 11 nem 14 dígitos.")
                         .arg(t.pagador.documento));
    if (!t.titulo.vencimento.isValid())
        return falha(QStringLiteral("título sem data de vencimento."));

    // Without an issue date the body carries today's date.
    const QDate emissao = t.titulo.emissao.isValid() ? t.titulo.emissao : QDate::currentDate();
    QJsonObject o;
    o.insert(QStringLiteral("numeroConvenio"), numeroConvenio.toLongLong());
    o.insert(QStringLiteral("numeroCarteira"), b.carteira.trimmed().toInt());
    o.insert(QStringLiteral("numeroVariacaoCarteira"), variacao.toInt());
    o.insert(QStringLiteral("codigoModalidade"), convenio.codigoModalidade);
    o.insert(QStringLiteral("dataEmissao"), dataBB(emissao));
    o.insert(QStringLiteral("dataVencimento"), dataBB(t.titulo.vencimento));
    o.insert(QStringLiteral("valorOriginal"), reais(t.titulo.valorCentavos));
    if (t.abatimento > Centavos(0))
        o.insert(QStringLiteral("valorAbatimento"), reais(t.abatimento));
    o.insert(QStringLiteral("codigoAceite"), t.aceite ? QStringLiteral("A") : QStringLiteral("N"));
    o.insert(QStringLiteral("codigoTipoTitulo"), tipoTitulo(t.especieDoc));
    o.insert(QStringLiteral("descricaoTipoTitulo"), t.especieDoc.trimmed());
    o.insert(QStringLiteral("indicadorPermissaoRecebimentoParcial"), QStringLiteral("N"));
    o.insert(QStringLiteral("numeroTituloBeneficiario"), t.titulo.numeroDocumento.trimmed());
    // The bank's title number: "000", the agreement and the 10-digit complement.
    o.insert(QStringLiteral("numeroTituloCliente"), QString(u"000" + numeros.nossoNumero));
    const QString mensagem = umaLinha(t.mensagem).simplified();
    if (!mensagem.isEmpty())
        o.insert(QStringLiteral("mensagemBloquetoOcorrencia"), mensagem);
    if (t.desconto > Centavos(0))
        o.insert(QStringLiteral("desconto"),
                 QJsonObject{{QStringLiteral("tipo"), 1},
                             {QStringLiteral("dataExpiracao"), dataBB(t.titulo.vencimento)},
                             {QStringLiteral("valor"), reais(t.desconto)}});
    if (t.moraJuros > Centavos(0)) {
        // The slip states interest per month; the bank takes an amount per day of delay.
        const qint64 dia = qMax<qint64>(1, (t.moraJuros.value() + 15) / 30);
        o.insert(QStringLiteral("jurosMora"),
                 QJsonObject{{QStringLiteral("tipo"), 1},
                             {QStringLiteral("valor"), reais(Centavos(dia))}});
    }
    if (t.percentualMulta > 0) {
        const QDate depois = t.titulo.vencimento.addDays(1);
        // The fine starts on the interest date when that falls after the due date, otherwise on
        // the day after the due date.
        const QDate data = t.dataMoraJuros > t.titulo.vencimento ? t.dataMoraJuros : depois;
        o.insert(QStringLiteral("multa"),
                 QJsonObject{{QStringLiteral("tipo"), 2},
                             {QStringLiteral("data"), dataBB(data)},
                             {QStringLiteral("porcentagem"), t.percentualMulta}});
    }
    const Pessoa &p = t.pagador;
    // The registration type is 1 for an 11-digit document and 2 for a 14-digit one, which are the
    // only two lengths the checks above let through.
    QJsonObject pagador{{QStringLiteral("tipoInscricao"), documento.size() == 11 ? 1 : 2},
                        {QStringLiteral("numeroInscricao"), documento.toLongLong()},
                        {QStringLiteral("nome"), p.nome.trimmed()}};
    QString rua = p.endereco.trimmed();
    // Street, number and complement are joined with ", " and empty parts skipped, so "Rua A", "10"
    // and "" give "Rua A, 10".
    for (const QString &parte : {p.numero.trimmed(), p.complemento.trimmed()})
        if (!parte.isEmpty())
            rua += (rua.isEmpty() ? QString() : QStringLiteral(", ")) + parte;
    const QList<std::pair<const char *, QString>> opcionais = {{"endereco", rua},
                                                               {"bairro", p.bairro.trimmed()},
                                                               {"cidade", p.cidade.trimmed()},
                                                               {"uf", p.uf.trimmed().toUpper()},
                                                               {"telefone", digitos(p.telefone)},
                                                               {"email", p.email.trimmed()}};
    // Empty optional fields are left out of the payer object rather than sent as empty strings.
    for (const auto &[chave, valor] : opcionais)
        if (!valor.isEmpty())
            pagador.insert(QLatin1String(chave), valor);
    // The postal code is sent as a number, so it is omitted when it has no digits.
    if (!digitos(p.cep).isEmpty())
        pagador.insert(QStringLiteral("cep"), digitos(p.cep).toLongLong());
    o.insert(QStringLiteral("pagador"), pagador);
    if (!convenio.indicadorPix.isEmpty())
        o.insert(QStringLiteral("indicadorPix"), convenio.indicadorPix);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Reads the registration answer: on a non-2xx status only the base fields and rejections are
// filled. The titulo part is filled only when a numeric bar code came back, which is the condition
// relatorioRegistro uses to print the TITULO_RETORNO section.
RetornoWeb lerRetornoRegistroBB(int http, const QByteArray &corpo)
{
    QJsonObject o;
    RetornoWeb r = retornoBase(http, corpo, &o);
    if (http < 200 || http >= 300)
        return r;
    r.idBoleto.codigoBarras = texto(o.value(QStringLiteral("codigoBarraNumerico")));
    r.idBoleto.linhaDigitavel = texto(o.value(QStringLiteral("linhaDigitavel")));
    r.idBoleto.nossoNumero = texto(o.value(QStringLiteral("numero")));
    r.idBoleto.url =
        texto(o.value(QStringLiteral("qrCode")).toObject().value(QStringLiteral("url")));
    if (!r.idBoleto.codigoBarras.isEmpty()) {
        r.titulo.codigoBarras = r.idBoleto.codigoBarras;
        r.titulo.linhaDigitavel = r.idBoleto.linhaDigitavel;
        r.titulo.nossoNumero = r.idBoleto.nossoNumero;
        r.titulo.tipoCarteira = texto(o.value(QStringLiteral("numeroCarteira")));
    }
    return r;
}

// Turns one page of the settled-slip query into one RetornoWeb per slip, each a copy of the page's
// base with boleto set. An error status or any rejection gives a single record without boleto,
// which consultarLiquidados treats as a refusal; a successful page with no slips gives an empty
// list.
QList<RetornoWeb> lerPaginaConsultaBB(int http, const QByteArray &corpo)
{
    QJsonObject o;
    RetornoWeb base = retornoBase(http, corpo, &o);
    if (http < 200 || http >= 300 || !base.rejeicoes.isEmpty())
        return {base};
    // The continuation flag and next index are copied into every record, and consultarLiquidados
    // reads them from the first.
    base.indicadorContinuidade = texto(o.value(QStringLiteral("indicadorContinuidade"))) == u"S";
    base.proximoIndice = texto(o.value(QStringLiteral("proximoIndice")));
    QList<RetornoWeb> lista;
    for (const QJsonValue &v : o.value(QStringLiteral("boletos")).toArray()) {
        const QJsonObject x = v.toObject();
        auto campo = [&x](const char *c) { return x.value(QLatin1String(c)); };
        BoletoConsultado b;
        b.numeroBoletoBB = texto(campo("numeroBoletoBB"));
        b.dataRegistro = lerData(campo("dataRegistro"));
        b.dataVencimento = lerData(campo("dataVencimento"));
        b.valorOriginal = lerValor(campo("valorOriginal"));
        b.carteiraConvenio = texto(campo("carteiraConvenio"));
        b.variacaoCarteiraConvenio = texto(campo("variacaoCarteiraConvenio"));
        b.codigoEstadoTituloCobranca = texto(campo("codigoEstadoTituloCobranca"));
        b.estadoTituloCobranca = umaLinha(texto(campo("estadoTituloCobranca")));
        b.contrato = texto(campo("contrato"));
        b.dataMovimento = lerData(campo("dataMovimento"));
        b.dataCredito = lerData(campo("dataCredito"));
        b.valorAtual = lerValor(campo("valorAtual"));
        b.valorPago = lerValor(campo("valorPago"));
        RetornoWeb r = base;
        r.boleto = b;
        lista << r;
    }
    return lista;
}

// ---- The client.

struct ClienteApiBB::Estado
{
    CredenciaisBB credenciais;
    QByteArray token;

    // Every text handed back passes here: a secret echoed by a server never leaves.
    QString ocultar(QString s) const
    {
        const QString token8 = QString::fromLatin1(token);
        // The secret, the application key and the current token are replaced wherever they occur;
        // values shorter than 4 characters are left alone.
        for (const QString &segredo : {credenciais.clientSecret, credenciais.keyUser, token8})
            if (segredo.size() >= 4)
                s.replace(segredo, QStringLiteral("****"));
        return s;
    }
    void ocultar(RetornoWeb &r) const
    {
        // Covers every text field of the record that the parsers above fill from server output,
        // together with each rejection's fields.
        for (QString *s : {&r.codRetorno, &r.msgRetorno, &r.json, &r.idBoleto.url})
            *s = ocultar(*s);
        for (RejeicaoWeb &j : r.rejeicoes)
            for (QString *s :
                 {&j.campo, &j.codigo, &j.versao, &j.mensagem, &j.ocorrencia, &j.valor})
                *s = ocultar(*s);
    }

    // The message names only the host of the address, so the query string carrying the application
    // key is not shown, and it still goes through ocultar.
    QString falhaConexao(const QByteArray &url, const QString &motivo) const
    {
        return ocultar(QStringLiteral("Não foi possível comunicar com o %1 (%2): %3")
                           .arg(kBanco, QUrl(QString::fromUtf8(url)).host(), motivo));
    }

    // Requests a client-credentials token with Basic authentication. The token is cleared first,
    // so any failure leaves it empty and the next chamar asks again. Success needs status 200 and
    // a non-empty access_token; otherwise the bank's error fields are read from the same JSON into
    // the refusal text.
    bool obterToken(QString *erro)
    {
        token.clear();
        PedidoHttp p;
        p.post = true;
        p.url = urlTokenBB(credenciais.homologacao).toUtf8();
        p.cabecalhos = {"Content-Type: application/x-www-form-urlencoded",
                        "Accept: application/json"};
        const QString escopo =
            credenciais.scope.trimmed().isEmpty() ? kEscopoPadrao : credenciais.scope.trimmed();
        p.corpo = "grant_type=client_credentials&scope=" + QUrl::toPercentEncoding(escopo);
        p.usuario = credenciais.clientId.trimmed().toUtf8();
        p.senha = credenciais.clientSecret.trimmed().toUtf8();
        RespostaHttp r = enviarHttp(p);
        // The password copy in the request is zeroed once the request is done.
        p.senha.fill('\0');
        if (!r.erro.isEmpty()) {
            *erro = falhaConexao(p.url, r.erro);
            return false;
        }
        const QJsonObject o = QJsonDocument::fromJson(r.corpo).object();
        token = o.value(QStringLiteral("access_token")).toString().toLatin1();
        r.corpo.fill('\0'); // the token's answer is never kept
        if (r.status == 200 && !token.isEmpty())
            return true;
        token.clear();
        RetornoWeb motivo;
        motivo.httpResult = int(r.status);
        lerErros(o, motivo);
        *erro = ocultar(recusa(QStringLiteral("a autenticação"), motivo));
        return false;
    }

    // Builds the query with each name and value percent-encoded and always appends the application
    // key last, so the "?" and every "&" are followed by a parameter.
    QByteArray url(const QString &caminho, const QList<std::pair<QString, QString>> &parametros)
    {
        QByteArray u = urlApiBB(credenciais.homologacao).toUtf8() + caminho.toUtf8() + '?';
        for (const auto &[nome, valor] : parametros)
            u += QUrl::toPercentEncoding(nome) + '=' + QUrl::toPercentEncoding(valor) + '&';
        // The application key goes as "gw-dev-app-key" to the homologation gateway and as
        // "gw-app-key" to production.
        return u + (credenciais.homologacao ? "gw-dev-app-key=" : "gw-app-key=") +
               QUrl::toPercentEncoding(credenciais.keyUser.trimmed());
    }

    // One call with the token; a token the API no longer takes is renewed once.
    RespostaHttp chamar(bool post, const QByteArray &endereco, const QByteArray &corpo,
                        QString *erro)
    {
        // At most two attempts: a 401 on the first clears the token so the next pass fetches a new
        // one; a 401 on the second is returned as is. A failed token request returns an empty
        // answer with *erro set, and a connection failure returns with *erro set; callers check
        // *erro before reading the status.
        for (int vez = 0; vez < 2; ++vez) {
            if (token.isEmpty() && !obterToken(erro))
                return {};
            PedidoHttp p;
            p.post = post;
            p.url = endereco;
            p.corpo = corpo;
            p.cabecalhos = {"Content-Type: application/json", "Accept: application/json",
                            "Authorization: Bearer " + token};
            RespostaHttp r = enviarHttp(p);
            // The header holding the bearer token is zeroed after use.
            p.cabecalhos.last().fill('\0');
            if (!r.erro.isEmpty()) {
                *erro = falhaConexao(endereco, r.erro);
                return r;
            }
            if (r.status != 401 || vez == 1)
                return r;
            token.clear();
        }
        return {};
    }
};

// The client copies the credentials; no request is made until registrar or consultarLiquidados
// runs.
ClienteApiBB::ClienteApiBB(const CredenciaisBB &credenciais) : d(std::make_unique<Estado>())
{
    d->credenciais = credenciais;
}

ClienteApiBB::~ClienteApiBB()
{
    // The token is zeroed before the state is released.
    d->token.fill('\0');
}

// Sends titles one by one in input order, each answer parsed, masked and appended to retornos. A
// connection or token failure stops the batch with erro set and no record for that title; other
// HTTP errors are recorded and the batch goes on.
ResultadoWeb ClienteApiBB::registrar(const ConvenioBB &convenio, const QList<TituloFicha> &titulos)
{
    ResultadoWeb resultado;
    // Every title is checked before the first goes: a batch is not left half sent by a fault
    // the office can mend.
    QList<QByteArray> corpos;
    for (const TituloFicha &t : titulos) {
        QString erro;
        const QByteArray corpo = corpoRegistroBB(convenio, t, &erro);
        if (corpo.isEmpty()) {
            resultado.erro = QStringLiteral("Título %1: %2").arg(t.titulo.nossoNumero, erro);
            return resultado;
        }
        corpos << corpo;
    }
    const QByteArray endereco = d->url(QStringLiteral("/boletos"), {});
    for (const QByteArray &corpo : corpos) {
        // The same endpoint is reused for every title, since the token travels in a header and not
        // in the address.
        const RespostaHttp r = d->chamar(true, endereco, corpo, &resultado.erro);
        if (!resultado.erro.isEmpty())
            return resultado;
        RetornoWeb retorno = lerRetornoRegistroBB(int(r.status), r.corpo);
        d->ocultar(retorno);
        resultado.retornos << retorno;
        // Without access no title would pass: the batch stops at the first refusal.
        if (r.status == 401 || r.status == 403) {
            resultado.erro = recusa(QStringLiteral("o acesso"), retorno);
            return resultado;
        }
    }
    return resultado;
}

// Pages through settled slips whose movement date falls between de and ate, at most kMaisPaginas
// pages. Branch and account are sent as numbers without leading zeros, "0123-4" becoming "1234".
// It stops on a refusal, an empty page, a false continuation flag, or an index that does not grow.
ResultadoWeb ClienteApiBB::consultarLiquidados(const ConvenioBB &convenio, const QDate &de,
                                               const QDate &ate)
{
    ResultadoWeb resultado;
    const BancoConfig &b = convenio.banco;
    const QString agencia = QString::number(digitos(b.agencia).toLongLong());
    const QString conta = QString::number(digitos(b.conta).toLongLong());
    if (digitos(b.agencia).isEmpty() || digitos(b.conta).isEmpty()) {
        resultado.erro = QStringLiteral("Banco do Brasil (API): informe a agência e a conta do "
                                        "beneficiário.");
        return resultado;
    }
    QString indice;
    for (int pagina = 0; pagina < kMaisPaginas; ++pagina) {
        QList<std::pair<QString, QString>> parametros = {
            {QStringLiteral("indicadorSituacao"), QStringLiteral("B")},
            {QStringLiteral("agenciaBeneficiario"), agencia},
            {QStringLiteral("contaBeneficiario"), conta},
            {QStringLiteral("codigoEstadoTituloCobranca"), QStringLiteral("6")}, // settled
            {QStringLiteral("dataInicioMovimento"), dataBB(de)},
            {QStringLiteral("dataFimMovimento"), dataBB(ate)}};
        if (!indice.isEmpty())
            parametros.append({QStringLiteral("indice"), indice});
        const RespostaHttp r =
            d->chamar(false, d->url(QStringLiteral("/boletos"), parametros), {}, &resultado.erro);
        if (!resultado.erro.isEmpty())
            return resultado;
        QList<RetornoWeb> lidos = lerPaginaConsultaBB(int(r.status), r.corpo);
        for (RetornoWeb &x : lidos) {
            d->ocultar(x);
            resultado.retornos << x;
        }
        // A single record without boleto is what lerPaginaConsultaBB returns for an error status
        // or rejections; it is already in retornos when the refusal is reported.
        if (lidos.size() == 1 && !lidos.first().boleto) {
            resultado.erro = recusa(QStringLiteral("a consulta"), lidos.first());
            return resultado;
        }
        if (lidos.isEmpty() || !lidos.first().indicadorContinuidade)
            return resultado;
        const QString proximo = lidos.first().proximoIndice;
        // An index that does not move on would ask for the same page for ever.
        if (proximo.isEmpty() || proximo.toLongLong() <= indice.toLongLong())
            return resultado;
        indice = proximo;
    }
    return resultado;
}

// Writes one block per record: the common header, numbered rejection sections, and the fixed
// sections in their order. TITULO_RETORNO is added only for records with a bar code, and the
// continue skips it otherwise.
QByteArray relatorioRegistro(const QList<RetornoWeb> &retornos)
{
    Linhas l;
    for (const RetornoWeb &r : retornos) {
        cabecalhoRetorno(l, r);
        // Rejection sections are numbered from 0 in the order lerErros found them.
        for (int j = 0; j < r.rejeicoes.size(); ++j) {
            const RejeicaoWeb &x = r.rejeicoes[j];
            l.add(QStringLiteral("[Rejeicao%1]").arg(j));
            l.add("Campo=", x.campo);
            l.add("Codigo=", x.codigo);
            l.add("Versao=", x.versao);
            l.add("Mensagem=", x.mensagem);
            l.add("Ocorrencia=", x.ocorrencia);
            l.add("Valor=", x.valor);
        }
        const auto &h = r.header;
        l.add(QStringLiteral("HEADER"));
        l.add("Versao=", h.versao);
        l.add("Autenticacao=", h.autenticacao);
        l.add("Usuario_Servico=", h.usuarioServico);
        l.add("Usuario=", h.usuario);
        l.add("Operacao=", h.operacao);
        l.add("Indice=", h.indice);
        l.add("Sistema_Origem=", h.sistemaOrigem);
        l.add("Agencia=", h.agencia);
        l.add("ID_Origem=", h.idOrigem);
        l.add("Data_Hora=", h.dataHora.isValid()
                                ? h.dataHora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))
                                : QString());
        l.add("ID_Processo=", h.idProcesso);
        l.add(QStringLiteral("DADOS"));
        l.add("Excessao=", r.excessao);
        l.add(QStringLiteral("CONTROLE_NEGOCIAL"));
        l.add("Origem_Retorno=", r.controleNegocial.origemRetorno);
        l.add("NSU=", r.controleNegocial.nsu);
        l.add("Cod_Retorno=", r.controleNegocial.codRetorno);
        l.add("Msg_Retorno=", r.controleNegocial.msgRetorno);
        l.add(QStringLiteral("COMPROVANTE"));
        l.add("Data=", dataRel(r.comprovante.data));
        l.add("Hora=", r.comprovante.hora);
        l.add(QStringLiteral("ID_BOLETO"));
        l.add("Codigo_Barras=", r.idBoleto.codigoBarras);
        l.add("Linha_Digitavel=", r.idBoleto.linhaDigitavel);
        l.add("Nosso_Numero=", r.idBoleto.nossoNumero);
        l.add("URL=", r.idBoleto.url);
        l.add(QStringLiteral("CONSULTA_BOLETO"));
        l.add("Numero_Documento=", r.consultaBoleto.numeroDocumento);
        l.add("Data_Vencimento=", dataRel(r.consultaBoleto.dataVencimento));
        l.add("Valor=", valorRel(r.consultaBoleto.valor));
        const TituloRetornoWeb &t = r.titulo;
        if (t.codigoBarras.isEmpty())
            continue;
        l.add(QStringLiteral("TITULO_RETORNO"));
        l.add("vencimento_titulo=", dataRel(t.vencimento));
        l.add("tipo_carteira_titulo=", t.tipoCarteira);
        l.add("nosso_numero=", t.nossoNumero);
        l.add("seu_numero=", t.seuNumero);
        l.add("especie=", t.especie);
        l.add("codigo_barras=", t.codigoBarras);
        l.add("numero_linha_digitavel=", t.linhaDigitavel);
        l.add("local_pagamento=", t.localPagamento.join(u' '));
        l.add("data_processamento=", dataRel(t.dataProcessamento));
        l.add("data_emissao=", dataRel(t.dataEmissao));
        l.add("uso_banco=", t.usoBanco);
        l.add("valor_titulo=", valorRel(t.valorTitulo));
        l.add("valor_desconto=", valorRel(t.valorDesconto));
        l.add("valor_outra_deducao=", valorRel(t.valorOutraDeducao));
        l.add("valor_juro_multa=", valorRel(t.valorJuroMulta));
        l.add("valor_outro_acrescimo=", valorRel(t.valorOutroAcrescimo));
        l.add("valor_total_cobrado=", valorRel(t.valorTotalCobrado));
        l.add("texto_informacao_cliente_beneficiario=", t.informativo.join(u' '));
    }
    return l.bytes();
}

// Only the first record's header and continuation data are written, since every record of a page
// carries the same ones. Each slip gets an index padded to three digits, 0 giving "000" and 12
// giving "012", and a record without boleto is skipped.
QByteArray relatorioConsulta(const QList<RetornoWeb> &retornos)
{
    Linhas l;
    if (retornos.isEmpty())
        return {};
    const RetornoWeb &primeiro = retornos.first();
    cabecalhoRetorno(l, primeiro);
    l.add("indicadorContinuidade=",
          primeiro.indicadorContinuidade ? QStringLiteral("-1") : QStringLiteral("0"));
    l.add("proximoIndice=", primeiro.proximoIndice);
    l.add(QStringLiteral(" "));
    l.add(QStringLiteral(" "));
    int i = 0;
    for (const RetornoWeb &r : retornos) {
        if (!r.boleto)
            continue;
        const BoletoConsultado &b = *r.boleto;
        l.add(QStringLiteral("[Boletos Index = %1]").arg(i++, 3, 10, QLatin1Char('0')));
        l.add("numeroBoletoBB = ", b.numeroBoletoBB);
        l.add("dataRegistro = ", dataRel(b.dataRegistro));
        l.add("dataVencimento = ", dataRel(b.dataVencimento));
        l.add("valorOriginal = ", valorRel(b.valorOriginal));
        l.add("carteiraConvenio = ", b.carteiraConvenio);
        l.add("variacaoCarteiraConvenio = ", b.variacaoCarteiraConvenio);
        l.add("codigoEstadoTituloCobranca = ", b.codigoEstadoTituloCobranca);
        l.add("estadoTituloCobranca = ", b.estadoTituloCobranca);
        l.add("contrato = ", b.contrato);
        l.add("dataMovimento = ", dataRel(b.dataMovimento));
        l.add("dataCredito = ", dataRel(b.dataCredito));
        l.add("valorAtual = ", valorRel(b.valorAtual));
        l.add("valorPago = ", valorRel(b.valorPago));
        l.add(QStringLiteral("  ---  "));
    }
    return l.bytes();
}

// The name is the moment down to milliseconds with dots, so names sort in time order and two
// reports in the same second still differ.
QString nomeRelatorioConsulta(const QDateTime &momento)
{
    return momento.toString(QStringLiteral("yyyy.MM.dd.hh.mm.ss.zzz")) +
           QStringLiteral("-RetornoConsulta.txt");
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed open,
// short write or commit leaves any earlier file as it was and fills *erro with Qt's reason.
bool gravarRelatorio(const QString &arquivo, const QByteArray &conteudo, QString *erro)
{
    QSaveFile f(arquivo);
    if (f.open(QIODevice::WriteOnly) && f.write(conteudo) == conteudo.size() && f.commit())
        return true;
    *erro = QStringLiteral("Não foi possível gravar %1: %2").arg(arquivo, f.errorString());
    return false;
}

} // namespace navelo::cobranca
