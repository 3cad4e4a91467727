/*
 * Builds an email as multipart/mixed MIME, with a quoted-printable UTF-8 text part followed by
 * base64 attachments, and sends it over SMTP through libcurl. EnviadorSmtp::enviar checks the
 * settings and the recipient, assembles the message once, then runs one Pedido per attempt. Each
 * attempt gets a fresh Envio holding the read offset, the server's last reply line taken from the
 * debug callback, and the wait callback invoked from the progress callback. The reply code decides
 * whether to try again and whether the failure concerns every message or only this recipient; the
 * libcurl code decides when there is no reply.
 */
#include "correio.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>
#include <QUuid>

#include <curl/curl.h>

#include <cstring>
#include <mutex>

namespace navelo::correio {

namespace {

// The line limit for base64 and quoted-printable bodies.
constexpr int kLinhaCodificada = 76;

// libcurl's global setup runs once per process, however many senders are built and from whichever
// thread.
void iniciarCurl()
{
    static std::once_flag feito;
    std::call_once(feito, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Space through tilde only: a tab or any control character counts as not plain.
bool soAsciiVisivel(const QString &s)
{
    for (const QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// A header text as RFC 2047 encoded words: each word a run of whole UTF-8 characters
// short enough to keep the word within 75 characters.
QByteArray palavrasCodificadas(const QString &texto)
{
    // Each step takes one whole character, a surrogate pair counting as one, so no UTF-8 sequence
    // is split across two encoded words.
    QList<QByteArray> palavras;
    QByteArray atual;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        qsizetype fim = i + 1;
        if (texto[i].isHighSurrogate() && fim < texto.size())
            ++fim;
        const QByteArray caractere = texto.mid(i, fim - i).toUtf8();
        i = fim - 1;
        // 45 UTF-8 bytes give 60 base64 characters; with the 10 of "=?UTF-8?B?" and the 2 of "?="
        // each word is at most 72 characters. Empty text gives no words and an empty result.
        if (atual.size() + caractere.size() > 45) {
            palavras << atual;
            atual.clear();
        }
        atual += caractere;
    }
    if (!atual.isEmpty())
        palavras << atual;
    QList<QByteArray> codificadas;
    for (const QByteArray &p : palavras)
        codificadas << "=?UTF-8?B?" + p.toBase64() + "?=";
    // CR LF plus a space folds the header, putting each further word on a continuation line.
    return codificadas.join("\r\n ");
}

// An unstructured header value: plain when it is printable ASCII, encoded otherwise. Line
// breaks never reach a header.
QByteArray textoDeCabecalho(QString texto)
{
    // Replacing CR and LF with spaces keeps the value from starting a new header line.
    texto.replace(u'\r', u' ').replace(u'\n', u' ');
    // Plain text containing "=?" is encoded too, since a reader could otherwise take it for an
    // encoded word.
    if (soAsciiVisivel(texto) && !texto.contains(QLatin1String("=?")))
        return texto.toLatin1();
    return palavrasCodificadas(texto);
}

// "Name <address>", the name encoded unless it is letters, digits and spaces only.
QByteArray enderecoComNome(const QString &nome, const QString &endereco)
{
    // Whitespace is collapsed first; an empty name gives the bare address without angle brackets.
    const QString limpo = nome.simplified();
    if (limpo.isEmpty())
        return endereco.toLatin1();
    // Any other character, a dot or comma included, sends the name through encoded words.
    static const QRegularExpression simples(QStringLiteral("^[A-Za-z0-9 ]+$"));
    const QByteArray frase =
        simples.match(limpo).hasMatch() ? limpo.toLatin1() : palavrasCodificadas(limpo);
    return frase + " <" + endereco.toLatin1() + '>';
}

// Every 76-character slice, the last one included, ends in CR LF; empty input gives empty output.
QByteArray quebrarEm76(const QByteArray &base64)
{
    QByteArray saida;
    saida.reserve(base64.size() + base64.size() / kLinhaCodificada * 2 + 2);
    for (qsizetype i = 0; i < base64.size(); i += kLinhaCodificada)
        saida += base64.mid(i, kLinhaCodificada) + "\r\n";
    return saida;
}

// Quoted-printable (RFC 2045) of UTF-8 text whose lines end in CR LF or LF.
QByteArray quotedPrintable(const QString &texto)
{
    // CR LF becomes LF before splitting, so both endings give the same lines; a lone CR stays in
    // the line and is encoded as a byte.
    QString normal = texto;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QList<QByteArray> linhas = normal.toUtf8().split('\n');
    QByteArray saida;
    for (qsizetype n = 0; n < linhas.size(); ++n) {
        const QByteArray &linha = linhas[n];
        int coluna = 0;
        for (qsizetype i = 0; i < linha.size(); ++i) {
            const auto c = static_cast<unsigned char>(linha[i]);
            const bool ultimo = i == linha.size() - 1;
            QByteArray parte;
            // "=" itself is always encoded. Space and tab are kept literally except at the end of
            // a line, where they are encoded so that trailing whitespace lost in transit cannot
            // change the text.
            if ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !ultimo))
                parte = QByteArray(1, char(c));
            else
                parte = '=' + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
            // A soft break is placed so that at most 75 characters plus the "=" fill a line, 76 in
            // all; an encoded byte is never split across it.
            if (coluna + parte.size() > kLinhaCodificada - 1) {
                saida += "=\r\n";
                coluna = 0;
            }
            saida += parte;
            coluna += int(parte.size());
        }
        if (n + 1 < linhas.size())
            saida += "\r\n";
    }
    // The part always ends in CR LF, so the next boundary starts on its own line; empty text gives
    // just CR LF.
    return saida + "\r\n";
}

// A file name parameter: quoted when plain ASCII, RFC 2231 otherwise.
QByteArray parametroNome(const char *parametro, const QString &nome)
{
    // Names made only of these characters are sent quoted; anything else uses the extended
    // "name*=UTF-8''" form with percent-encoded UTF-8.
    static const QRegularExpression simples(QStringLiteral("^[A-Za-z0-9 ._()-]+$"));
    if (simples.match(nome).hasMatch())
        return QByteArray(parametro) + "=\"" + nome.toLatin1() + '"';
    return QByteArray(parametro) + "*=UTF-8''" + nome.toUtf8().toPercentEncoding();
}

QByteArray dataRfc5322(const QDateTime &quando)
{
    // The C locale keeps the day and month names in English whatever the system locale.
    const QLocale c = QLocale::c();
    // An offset of -180 minutes gives absoluto 180, hours 3 and minutes 0, printed as " -0300".
    const int deslocamento = quando.offsetFromUtc() / 60;
    const int absoluto = qAbs(deslocamento);
    return c.toString(quando, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss")).toLatin1() +
           (deslocamento < 0 ? " -" : " +") +
           QByteArray::number(absoluto / 60).rightJustified(2, '0') +
           QByteArray::number(absoluto % 60).rightJustified(2, '0');
}

// What a curl failure without a server reply means, for the person reading the report.
QString descricaoFalha(CURLcode codigo)
{
    // Used only when the server gave no reply code of 400 or more; codes without a sentence of
    // their own fall back to libcurl's text.
    switch (codigo) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("servidor de e-mail não encontrado");
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("não foi possível conectar ao servidor de e-mail");
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("o servidor de e-mail não respondeu a tempo");
    case CURLE_PEER_FAILED_VERIFICATION:
        return QStringLiteral("o certificado do servidor de e-mail não é confiável");
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("falha ao estabelecer a conexão segura (TLS)");
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("o servidor de e-mail não oferece conexão segura (STARTTLS)");
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("usuário ou senha recusados pelo servidor de e-mail");
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("o arquivo de certificados confiáveis não pôde ser lido");
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_PARTIAL_FILE:
        return QStringLiteral("a conexão com o servidor de e-mail foi interrompida");
    default:
        return QString::fromUtf8(curl_easy_strerror(codigo));
    }
}

// Failures worth a new attempt when the server gave no reply code of its own.
bool quedaDeConexao(CURLcode codigo)
{
    // Host-not-found, certificate, STARTTLS and login failures are left out, so they end the
    // attempts at once.
    switch (codigo) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_PARTIAL_FILE:
        return true;
    default:
        return false;
    }
}

// State for one attempt, shared with the three callbacks. The message is pointed to, not owned,
// and must outlive the transfer; `lido` is how much of it has been handed to libcurl.
struct Envio
{
    const QByteArray *dados = nullptr;
    qsizetype lido = 0;
    QByteArray ultimaResposta = {}; // the server's last reply line
    const std::function<void()> *aoEsperar = nullptr;
};

size_t lerMensagem(char *destino, size_t tamanho, size_t quantidade, void *usuario)
{
    auto *e = static_cast<Envio *>(usuario);
    // Copies at most what libcurl's buffer holds; returning 0 once everything has been sent tells
    // libcurl the upload is complete.
    const qsizetype resta = e->dados->size() - e->lido;
    const qsizetype n = qMin<qsizetype>(resta, qsizetype(tamanho * quantidade));
    memcpy(destino, e->dados->constData() + e->lido, size_t(n));
    e->lido += n;
    return size_t(n);
}

// Only the server's replies are kept: what goes out carries the login.
int acompanhar(CURL *, curl_infotype tipo, char *dados, size_t tamanho, void *usuario)
{
    // Only incoming header data, which for SMTP is the server's replies, is looked at; returning 0
    // is what libcurl requires.
    if (tipo != CURLINFO_HEADER_IN)
        return 0;
    auto *e = static_cast<Envio *>(usuario);
    // A chunk may hold several lines; only the last non-empty one is kept.
    for (const QByteArray &linha : QByteArray(dados, qsizetype(tamanho)).split('\n')) {
        const QByteArray limpa = linha.trimmed();
        if (!limpa.isEmpty())
            e->ultimaResposta = limpa;
    }
    return 0;
}

// Called repeatedly during the transfer, so the wait callback keeps running while libcurl blocks;
// returning 0 lets the transfer continue. The pointer must be set, as enviar always does.
int andamento(void *usuario, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto *e = static_cast<Envio *>(usuario);
    if (*e->aoEsperar)
        (*e->aoEsperar)();
    return 0;
}

// "550 5.1.1 ..." gives 550; an empty or non-numeric line gives 0, read as no reply.
int codigoDaResposta(const QByteArray &linha)
{
    bool ok = false;
    const int codigo = linha.left(3).toInt(&ok);
    return ok ? codigo : 0;
}

// One SMTP session of libcurl for one message: the server by the settings, TLS required and
// the certificate verified, the sender and the one recipient in the envelope.
class Pedido
{
public:
    // Built once per message and reused for every attempt; the recipient comes already trimmed
    // from enviar.
    Pedido(const ConfiguracaoMail &c, const QString &para, const QByteArray &texto)
        : m_tlsImplicito(c.tlsImplicito), m_de('<' + c.remetente.trimmed().toLatin1() + '>'),
          m_para('<' + para.toLatin1() + '>'), m_usuario(c.usuario.toUtf8()),
          m_senha(c.senha.toUtf8()), m_ca(QFile::encodeName(c.arquivoCa)), m_tamanho(texto.size())
    {
        QUrl url;
        // smtps means TLS from the first byte; otherwise plain smtp, with STARTTLS made compulsory
        // in executar.
        url.setScheme(c.tlsImplicito ? QStringLiteral("smtps") : QStringLiteral("smtp"));
        url.setHost(c.servidor.trimmed());
        url.setPort(c.porta);
        m_url = url.toEncoded();
    }

    // A fresh libcurl handle per attempt, freed before returning. `erro` must hold CURL_ERROR_SIZE
    // bytes.
    CURLcode executar(Envio &envio, char *erro) const
    {
        CURL *curl = curl_easy_init();
        curl_slist *destinatarios = curl_slist_append(nullptr, m_para.constData());
        curl_easy_setopt(curl, CURLOPT_URL, m_url.constData());
        // No protocol other than SMTP can be used, whatever the URL says.
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
        if (!m_tlsImplicito)
            curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        // A custom certificate file is used only when one is configured; otherwise libcurl's
        // default store applies.
        if (!m_ca.isEmpty())
            curl_easy_setopt(curl, CURLOPT_CAINFO, m_ca.constData());
        // Login is attempted only when a user name is set.
        if (!m_usuario.isEmpty()) {
            curl_easy_setopt(curl, CURLOPT_USERNAME, m_usuario.constData());
            curl_easy_setopt(curl, CURLOPT_PASSWORD, m_senha.constData());
        }
        curl_easy_setopt(curl, CURLOPT_MAIL_FROM, m_de.constData());
        curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, destinatarios);
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, lerMensagem);
        curl_easy_setopt(curl, CURLOPT_READDATA, &envio);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(m_tamanho));
        // 30 seconds to connect and 300 for the whole session.
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 300L);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, erro);
        // Verbose mode is what makes libcurl call the debug callback that captures the replies.
        curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, acompanhar);
        curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &envio);
        // Progress must be switched on for the transfer-info callback to be called.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, andamento);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &envio);
        const CURLcode resultado = curl_easy_perform(curl);
        curl_slist_free_all(destinatarios);
        curl_easy_cleanup(curl);
        return resultado;
    }

private:
    bool m_tlsImplicito;
    QByteArray m_url;
    QByteArray m_de;
    QByteArray m_para;
    QByteArray m_usuario;
    QByteArray m_senha;
    QByteArray m_ca;
    qsizetype m_tamanho;
};

} // namespace

// Returns an empty string when the settings can be used, otherwise the first problem found; a
// missing host and a missing sender are reported together.
QString validarConfiguracao(const ConfiguracaoMail &config)
{
    QStringList faltam;
    if (config.servidor.trimmed().isEmpty())
        faltam << QStringLiteral("Host");
    if (config.remetente.trimmed().isEmpty())
        faltam << QStringLiteral("E-mail do administrador");
    if (!faltam.isEmpty())
        return QStringLiteral("Para enviar e-mails, preencha em Parâmetros do Sistema (DADOS "
                              "ENVIO E-MAIL): %1.")
            .arg(faltam.join(QStringLiteral(", ")));
    if (!enderecoValido(config.remetente.trimmed()))
        return QStringLiteral("O e-mail do administrador em Parâmetros do Sistema não é um "
                              "endereço válido: \"%1\".")
            .arg(config.remetente);
    QUrl url;
    // The host must parse strictly and also use only letters, digits, dots, hyphens, colons and
    // brackets, the last two allowing an IPv6 literal.
    url.setHost(config.servidor.trimmed(), QUrl::StrictMode);
    static const QRegularExpression hostSimples(QStringLiteral("^[A-Za-z0-9.:\\[\\]-]+$"));
    if (!url.isValid() || url.host().isEmpty() ||
        !hostSimples.match(config.servidor.trimmed()).hasMatch())
        return QStringLiteral("O Host de e-mail em Parâmetros do Sistema não é válido: \"%1\".")
            .arg(config.servidor);
    if (config.porta <= 0 || config.porta > 65535)
        return QStringLiteral("A Porta de e-mail em Parâmetros do Sistema não é válida: %1.")
            .arg(config.porta);
    return {};
}

bool enderecoValido(const QString &endereco)
{
    // A dot-atom local part and domain labels of letters, digits and inner hyphens; quoted local
    // parts and non-ASCII domains are refused, as is anything over 254 characters.
    static const QRegularExpression formato(
        QStringLiteral("^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?"
                       "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)*$"));
    return endereco.size() <= 254 && formato.match(endereco).hasMatch();
}

QByteArray montarMensagem(const ConfiguracaoMail &config, const Mensagem &mensagem,
                          const QDateTime &quando)
{
    // One random identifier serves both the boundary and the Message-ID.
    const QByteArray id = QUuid::createUuid().toByteArray(QUuid::Id128);
    const QByteArray fronteira = "=_navelo_" + id;
    const QString remetente = config.remetente.trimmed();
    // The domain is whatever follows the first "@" of the sender.
    const QByteArray dominio = remetente.mid(remetente.indexOf(u'@') + 1).toLatin1();

    QByteArray m;
    m += "Date: " + dataRfc5322(quando) + "\r\n";
    m += "From: " + enderecoComNome(config.nomeRemetente, remetente) + "\r\n";
    // The recipient goes in unencoded, as Latin-1 of the trimmed text.
    m += "To: " + mensagem.para.trimmed().toLatin1() + "\r\n";
    m += "Subject: " + textoDeCabecalho(mensagem.assunto) + "\r\n";
    m += "Message-ID: <" + id + '@' + dominio + ">\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: multipart/mixed; boundary=\"" + fronteira + "\"\r\n";
    m += "\r\n";
    m += "--" + fronteira + "\r\n";
    m += "Content-Type: text/plain; charset=UTF-8\r\n";
    m += "Content-Transfer-Encoding: quoted-printable\r\n\r\n";
    // The text part comes first, then one base64 part per attachment, in list order.
    m += quotedPrintable(mensagem.corpo);
    for (const Anexo &a : mensagem.anexos) {
        m += "--" + fronteira + "\r\n";
        m += "Content-Type: " + a.tipo + "; " + parametroNome("name", a.nome) + "\r\n";
        m += "Content-Disposition: attachment; " + parametroNome("filename", a.nome) + "\r\n";
        m += "Content-Transfer-Encoding: base64\r\n\r\n";
        m += quebrarEm76(a.conteudo.toBase64());
    }
    m += "--" + fronteira + "--\r\n";
    return m;
}

struct EnviadorSmtp::Dados
{
    ConfiguracaoMail config;
    std::function<void()> aoEsperar;
    // Base of the wait between attempts, in milliseconds.
    int pausa = 2000;
};

EnviadorSmtp::EnviadorSmtp(ConfiguracaoMail config) : d(std::make_unique<Dados>())
{
    // Every sender makes sure libcurl is set up before it is used.
    iniciarCurl();
    d->config = std::move(config);
}

EnviadorSmtp::~EnviadorSmtp() = default;

void EnviadorSmtp::setAoEsperar(std::function<void()> aoEsperar)
{
    d->aoEsperar = std::move(aoEsperar);
}

void EnviadorSmtp::setPausa(int milissegundos)
{
    d->pausa = milissegundos;
}

ResultadoEnvio EnviadorSmtp::enviar(const Mensagem &mensagem)
{
    ResultadoEnvio r;
    const ConfiguracaoMail &c = d->config;
    // A settings problem is general and stops before any attempt.
    if (const QString erro = validarConfiguracao(c); !erro.isEmpty()) {
        r.motivo = erro;
        r.geral = true;
        return r;
    }
    const QString para = mensagem.para.trimmed();
    if (!enderecoValido(para)) {
        r.motivo = QStringLiteral("endereço de e-mail inválido: \"%1\"").arg(mensagem.para);
        return r;
    }
    // Built once, so every attempt sends the same Date and Message-ID.
    const QByteArray texto = montarMensagem(c, mensagem, QDateTime::currentDateTime());

    const Pedido pedido(c, para, texto);
    for (r.tentativas = 1; r.tentativas <= kTentativas; ++r.tentativas) {
        if (r.tentativas > 1) {
            // A short wait, in slices, so that windows stay painted.
            const int espera = d->pausa << (r.tentativas - 2);
            // Waits in slices of at most 50 ms, calling the wait callback before each one.
            for (int passado = 0; passado < espera; passado += 50) {
                if (d->aoEsperar)
                    d->aoEsperar();
                QThread::msleep(ulong(qMin(50, espera - passado)));
            }
        }
        // A new Envio per attempt restarts the read offset at 0 and clears the last reply.
        Envio envio{.dados = &texto, .aoEsperar = &d->aoEsperar};
        char erro[CURL_ERROR_SIZE] = {};
        const CURLcode resultado = pedido.executar(envio, erro);

        if (resultado == CURLE_OK) {
            r.enviado = true;
            r.geral = false;
            r.motivo.clear();
            return r;
        }
        const int resposta = codigoDaResposta(envio.ultimaResposta);
        bool tentarDeNovo;
        // A 4xx reply is temporary and worth another try; a 5xx reply is final.
        if (resposta >= 400) {
            r.motivo = QString::fromUtf8(envio.ultimaResposta);
            tentarDeNovo = resposta < 500;
            // A refused login or a refused sender concerns every message; a refused
            // recipient only this one.
            r.geral = resposta < 550 || resposta > 559;
        } else {
            // No usable reply code: the message comes from the libcurl code plus its error text,
            // and the failure counts as general.
            const QString detalhe = QString::fromUtf8(erro).trimmed();
            r.motivo = descricaoFalha(resultado) +
                       (detalhe.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(detalhe));
            tentarDeNovo = quedaDeConexao(resultado);
            r.geral = true;
        }
        if (!tentarDeNovo)
            return r;
    }
    // The loop ends one past the last attempt, so the count is set back to the number actually
    // made.
    r.tentativas = kTentativas;
    return r;
}

QString textoDoResumo(const ResumoEnvio &resumo)
{
    // The sent count always appears; the other lines only when they apply.
    QStringList linhas;
    linhas << QStringLiteral("E-mails enviados: %1.").arg(resumo.enviados);
    if (resumo.semEmail > 0)
        linhas << QStringLiteral("Boletos sem e-mail do pagador (não enviados): %1.")
                      .arg(resumo.semEmail);
    if (!resumo.falhas.isEmpty()) {
        linhas << QStringLiteral("Não foi possível enviar:");
        for (const ResumoEnvio::Falha &f : resumo.falhas)
            linhas << QStringLiteral("%1 <%2>: %3").arg(f.pagador, f.endereco, f.motivo);
    }
    // A cancelled run reports its unsent slips even when there are none; an interrupted one only
    // when some remain.
    if (resumo.cancelado)
        linhas
            << QStringLiteral("Envio cancelado; boletos não enviados: %1.").arg(resumo.naoTentados);
    else if (resumo.naoTentados > 0)
        linhas << QStringLiteral("Envio interrompido; boletos não enviados: %1.")
                      .arg(resumo.naoTentados);
    return linhas.join(u'\n');
}

} // namespace navelo::correio
