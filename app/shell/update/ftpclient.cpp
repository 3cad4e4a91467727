#include "ftpclient.h"

#include "updatesettings.h"

#include <QFile>
#include <QUrl>

#include <curl/curl.h>

#include <mutex>

namespace navelo {

// Per-session state. It is replaced by conectar, read by preparar for every request and read by
// textoErro when building messages.
struct ClienteFtp::Dados
{
    // Null while disconnected; tamanho and baixar refuse to run without it.
    CURL *curl = nullptr;
    QUrl base;
    QByteArray url;
    QByteArray usuario;
    QByteArray senha;
    // The seconds curl may spend below kVelocidadeMinima bytes per second, and the total seconds a
    // request may take. conectar replaces both with the server's values.
    long semProgresso = kSemProgressoPadrao;
    long tempoMaximo = kTempoMaximoPadrao;
    // curl fills this through CURLOPT_ERRORBUFFER. When its first byte is zero, curl left no
    // detail, and textoErro falls back to curl_easy_strerror.
    char erro[CURL_ERROR_SIZE] = {};
};

namespace {

// curl_global_init must not run concurrently with other curl calls. It therefore runs once per
// process behind std::call_once, whichever ClienteFtp is built first.
void iniciarBiblioteca()
{
    static std::once_flag feito;
    std::call_once(feito, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Valid only during one curl_easy_perform in baixar. curl reaches it through CURLOPT_WRITEDATA and
// CURLOPT_XFERINFODATA.
struct Destino
{
    QFile *arquivo = nullptr;
    const ClienteFtp::Progresso *progresso = nullptr;
    qint64 limite = 0;
    qint64 recebidos = 0;
    bool passouDoLimite = false;
    // The last count passed to progresso. It starts at -1 so the first report goes through even
    // when it is 0 bytes.
    curl_off_t ultimo = -1;
};

// Returning anything other than the byte count makes curl abort with CURLE_WRITE_ERROR. That is
// how both the size limit and a failed disk write stop the transfer.
size_t gravar(char *dados, size_t tamanho, size_t quantidade, void *usuario)
{
    auto *destino = static_cast<Destino *>(usuario);
    const qint64 bytes = static_cast<qint64>(tamanho * quantidade);
    // The announced size may lie: what arrives is counted too.
    destino->recebidos += bytes;
    // Example: with limite 1000 and chunks of 600 and 500, the second chunk makes recebidos 1100.
    // None of it is written, and passouDoLimite lets baixar report the limit rather than a write
    // error.
    if (destino->recebidos > destino->limite) {
        destino->passouDoLimite = true;
        return 0;
    }
    // A short write also returns 0, which stops the transfer.
    return destino->arquivo->write(dados, bytes) == bytes ? tamanho * quantidade : 0;
}

// What curl reports besides the file itself (the size lines of a request
// without content) is not wanted.
size_t descartar(char *, size_t tamanho, size_t quantidade, void *)
{
    // Claiming every byte as consumed keeps curl from treating the discarded data as a write
    // error.
    return tamanho * quantidade;
}

// curl also calls this when nothing new has arrived. progresso is therefore called only when the
// count changed and the std::function is not empty. Returning 0 lets the transfer go on.
int andamento(void *usuario, curl_off_t, curl_off_t baixados, curl_off_t, curl_off_t)
{
    auto *destino = static_cast<Destino *>(usuario);
    if (baixados != destino->ultimo && *destino->progresso) {
        destino->ultimo = baixados;
        (*destino->progresso)(baixados);
    }
    return 0;
}

} // namespace

ClienteFtp::ClienteFtp() : d(std::make_unique<Dados>())
{
    iniciarBiblioteca();
}

ClienteFtp::~ClienteFtp()
{
    desconectar();
}

// Can be called repeatedly, because the handle is nulled after cleanup.
void ClienteFtp::desconectar()
{
    if (d->curl)
        curl_easy_cleanup(d->curl);
    d->curl = nullptr;
    m_conectado = false;
}

bool ClienteFtp::conectar(const ServidorAtualizacao &servidor, QString *erro)
{
    // Any earlier session is closed first, and every failure path below leaves the client without
    // a handle.
    desconectar();
    // A settings error already recorded on the server entry is passed on unchanged.
    if (!servidor.erro.isEmpty()) {
        *erro = servidor.erro;
        return false;
    }
    if (servidor.host.isEmpty()) {
        *erro = QStringLiteral("o servidor de atualização não foi configurado (chave \"%1\" da "
                               "seção \"Atualizado\" do Redu.ini)")
                    .arg(kChaveServidorFtp);
        return false;
    }
    // The base URL holds only scheme, host and port. Credentials go in as curl options, so they
    // never appear in d->url or in messages built from it.
    d->base = QUrl();
    d->base.setScheme(QStringLiteral("ftp"));
    d->base.setHost(servidor.host);
    d->base.setPort(servidor.porta);
    if (!d->base.isValid() || d->base.host().isEmpty()) {
        *erro = QStringLiteral("o nome do servidor de atualização \"%1\" não é válido")
                    .arg(servidor.host);
        return false;
    }
    d->usuario = servidor.usuario.toUtf8();
    d->senha = servidor.senha.toUtf8();
    d->semProgresso = servidor.segundosSemProgresso;
    d->tempoMaximo = servidor.tempoMaximo;

    d->curl = curl_easy_init();
    if (!d->curl) {
        *erro = QStringLiteral("a biblioteca de FTP não pôde ser iniciada");
        return false;
    }
    // Logging in and asking for nothing: curl connects, sends USER/PASS and
    // keeps the connection for the transfers that follow.
    preparar(QString(), true);
    const CURLcode codigo = curl_easy_perform(d->curl);
    if (codigo != CURLE_OK) {
        *erro = textoErro(codigo);
        // The handle is dropped after a failed login so that tamanho and baixar see no connection.
        desconectar();
        return false;
    }
    m_conectado = true;
    return true;
}

// Builds the URL for remoto under the base URL and resets every option baixar may change, because
// the easy handle keeps options between performs. Example: remoto "navelo/Navelo.zip" becomes
// /navelo/Navelo.zip on the base, and an empty remoto becomes "/" as used by conectar.
void ClienteFtp::preparar(const QString &remoto, bool semConteudo)
{
    QUrl url = d->base;
    url.setPath(QLatin1Char('/') + remoto);
    d->url = url.toEncoded();
    // Cleared so that a detail from an earlier request is never shown with this one.
    d->erro[0] = '\0';

    CURL *c = d->curl;
    curl_easy_setopt(c, CURLOPT_URL, d->url.constData());
    curl_easy_setopt(c, CURLOPT_USERNAME, d->usuario.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, d->senha.constData());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, d->erro);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Only the server named in Redu.ini, never through a proxy of the environment.
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(c, CURLOPT_TCP_KEEPALIVE, 0L);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, 60L);
    curl_easy_setopt(c, CURLOPT_ACCEPTTIMEOUT_MS, 60000L);
    // A stalled or crawling server must not hold the start for ever.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, long(kVelocidadeMinima));
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, d->semProgresso);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, d->tempoMaximo);
    // 0 means no size limit to curl; baixar sets its own limit after calling preparar.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(0));
    curl_easy_setopt(c, CURLOPT_FTPPORT, static_cast<char *>(nullptr)); // passive
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);                      // TYPE I
    curl_easy_setopt(c, CURLOPT_NOBODY, semConteudo ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_RESUME_FROM_LARGE, curl_off_t(0));
    // Data and header lines are thrown away, and progress stays off, unless baixar installs its
    // own callbacks.
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, descartar);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, descartar);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 1L);
}

// Asks for the size without transferring any data. It returns -1 both when the request fails and
// when the server gave no size, which curl reports as -1.
qint64 ClienteFtp::tamanho(const QString &remoto, QString *erro)
{
    if (!d->curl) {
        *erro = QStringLiteral("sem conexão com o servidor de atualização");
        return -1;
    }
    preparar(remoto, true);
    const CURLcode codigo = curl_easy_perform(d->curl);
    curl_off_t bytes = -1;
    if (codigo == CURLE_OK)
        curl_easy_getinfo(d->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &bytes);
    if (codigo != CURLE_OK || bytes < 0) {
        *erro = codigo != CURLE_OK
                    ? textoErro(codigo)
                    : QStringLiteral("o servidor não informou o tamanho de \"%1\"").arg(remoto);
        return -1;
    }
    return bytes;
}

// The local file is truncated before the request starts. On every failure after that, it is
// removed.
bool ClienteFtp::baixar(const QString &remoto, const QString &local, qint64 limite,
                        const Progresso &progresso, QString *erro)
{
    if (!d->curl) {
        *erro = QStringLiteral("sem conexão com o servidor de atualização");
        return false;
    }
    QFile arquivo(local);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *erro =
            QStringLiteral("não foi possível gravar \"%1\": %2").arg(local, arquivo.errorString());
        return false;
    }
    // limite is checked twice. curl checks it against the announced size and fails with
    // CURLE_FILESIZE_EXCEEDED. gravar checks it against the bytes actually received.
    Destino destino{&arquivo, &progresso, limite};
    preparar(remoto, false);
    curl_easy_setopt(d->curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limite));
    curl_easy_setopt(d->curl, CURLOPT_WRITEFUNCTION, gravar);
    curl_easy_setopt(d->curl, CURLOPT_WRITEDATA, &destino);
    curl_easy_setopt(d->curl, CURLOPT_XFERINFOFUNCTION, andamento);
    curl_easy_setopt(d->curl, CURLOPT_XFERINFODATA, &destino);
    curl_easy_setopt(d->curl, CURLOPT_NOPROGRESS, 0L);
    CURLcode codigo = curl_easy_perform(d->curl);
    // Flushed before the size comparison below, so arquivo.size() counts everything written.
    const bool gravado = arquivo.flush();

    // A server that drops the connection once the whole file has gone through
    // has still delivered it.
    if (codigo == CURLE_RECV_ERROR || codigo == CURLE_GOT_NOTHING) {
        // Example: with 5000 bytes announced and 5000 on disk, a receive error counts as success.
        // With 4999 on disk it stays an error.
        curl_off_t esperado = -1;
        curl_easy_getinfo(d->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &esperado);
        if (esperado > 0 && arquivo.size() == esperado)
            codigo = CURLE_OK;
    }
    arquivo.close();
    // Checked first, because crossing the limit in gravar also makes curl report a write error,
    // which would otherwise be shown instead.
    if (destino.passouDoLimite || codigo == CURLE_FILESIZE_EXCEEDED) {
        *erro = QStringLiteral("\"%1\" passa do limite de %2 bytes").arg(remoto).arg(limite);
        QFile::remove(local);
        return false;
    }
    // gravado catches a flush that failed after curl had accepted every chunk.
    if (codigo != CURLE_OK || !gravado) {
        *erro = codigo != CURLE_OK ? textoErro(codigo)
                                   : QStringLiteral("não foi possível gravar \"%1\": %2")
                                         .arg(local, arquivo.errorString());
        QFile::remove(local);
        return false;
    }
    return true;
}

// Gives Portuguese text for the common codes, then appends curl's own detail. That detail is the
// error buffer from the last request when curl filled it, or else the generic text for the code.
QString ClienteFtp::textoErro(int codigo) const
{
    QString texto;
    switch (codigo) {
    case CURLE_COULDNT_RESOLVE_HOST:
        texto = QStringLiteral("servidor \"%1\" não encontrado").arg(d->base.host());
        break;
    case CURLE_COULDNT_CONNECT:
        texto = QStringLiteral("não foi possível conectar a %1, porta %2")
                    .arg(d->base.host())
                    .arg(d->base.port());
        break;
    case CURLE_LOGIN_DENIED:
        texto = QStringLiteral("usuário ou senha recusados pelo servidor");
        break;
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_REMOTE_ACCESS_DENIED:
        // The path is read back from the last request's URL without its leading slash, so the
        // message names the remote file as it was requested.
        texto = QStringLiteral("arquivo \"%1\" não encontrado no servidor")
                    .arg(QUrl(QString::fromLatin1(d->url)).path().mid(1));
        break;
    case CURLE_OPERATION_TIMEDOUT:
        texto = QStringLiteral("o servidor não respondeu a tempo");
        break;
    case CURLE_PARTIAL_FILE:
        texto = QStringLiteral("a transferência foi interrompida antes do fim");
        break;
    case CURLE_WRITE_ERROR:
        texto = QStringLiteral("não foi possível gravar o arquivo recebido");
        break;
    default:
        texto = QStringLiteral("falha na comunicação com o servidor");
        break;
    }
    const QString detalhe = d->erro[0] ? QString::fromLocal8Bit(d->erro)
                                       : QString::fromLatin1(curl_easy_strerror(CURLcode(codigo)));
    return QStringLiteral("%1 (%2)").arg(texto, detalhe);
}

} // namespace navelo
