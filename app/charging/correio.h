#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace navelo::correio {

// The union's mail server and sender, as the parameters screen keeps them.
struct ConfiguracaoMail
{
    QString remetente = {};     // sender's address
    QString nomeRemetente = {}; // sender's name
    QString servidor = {};      // host name or address
    int porta = 587;
    bool tlsImplicito = false; // TLS from the first byte (port 465); otherwise STARTTLS, required
    QString usuario = {};      // empty: the server takes mail without a login
    QString senha = {};        // plain, only ever in memory
    // Certificates trusted instead of the system's (a union's own mail server); empty: the
    // system's. Verification itself is never turned off.
    QString arquivoCa = {};
};

struct Anexo
{
    QString nome = {}; // file name the payer sees
    QByteArray conteudo = {};
    QByteArray tipo = "application/pdf";
};

struct Mensagem
{
    QString para = {};
    QString assunto = {};
    QString corpo = {}; // lines end in "\r\n" or "\n"
    QList<Anexo> anexos = {};
};

// What is wrong with the settings, in Portuguese, naming the fields of the parameters
// screen; empty when mail can be sent with them.
QString validarConfiguracao(const ConfiguracaoMail &config);

// True for a plain address (local@domain) that can stand in a header and in the SMTP
// envelope as it is: no spaces, brackets, quotes or line breaks.
bool enderecoValido(const QString &endereco);

// The message as it travels: UTF-8 MIME, multipart/mixed with the text (quoted-printable)
// and each attachment (base64); subject and sender's name as RFC 2047 encoded words.
QByteArray montarMensagem(const ConfiguracaoMail &config, const Mensagem &mensagem,
                          const QDateTime &quando);

struct ResultadoEnvio
{
    bool enviado = false;
    int tentativas = 0;
    QString motivo = {}; // why it was not sent: the server's reply, or what failed on the way
    // The failure is the server's or the connection's (login refused, certificate not
    // trusted, no connection), so the next message would fail the same way.
    bool geral = false;
};

// Sends messages through the configured server with libcurl: up to kTentativas attempts a
// message, again only after a dropped connection or a temporary (4xx) reply. The
// password goes only to the server; no reply or message kept here carries it.
class EnviadorSmtp
{
public:
    static constexpr int kTentativas = 3;

    explicit EnviadorSmtp(ConfiguracaoMail config);
    ~EnviadorSmtp();
    EnviadorSmtp(const EnviadorSmtp &) = delete;
    EnviadorSmtp &operator=(const EnviadorSmtp &) = delete;

    ResultadoEnvio enviar(const Mensagem &mensagem);

    // Called now and then while a message is on its way (to keep windows painted).
    void setAoEsperar(std::function<void()> aoEsperar);
    // Wait before the second attempt; doubled before the third.
    void setPausa(int milissegundos);

private:
    struct Dados;
    std::unique_ptr<Dados> d;
};

// The outcome of sending a batch of slips, for the message at its end.
struct ResumoEnvio
{
    struct Falha
    {
        QString pagador = {};
        QString endereco = {};
        QString motivo = {};
    };
    int enviados = 0;
    int semEmail = 0;
    int naoTentados = 0; // left when the sending stopped
    bool cancelado = false;
    QList<Falha> falhas = {};
};

QString textoDoResumo(const ResumoEnvio &resumo);

// The mail settings from the first `parametros` row, with the password taken out of its
// protected form; nothing and a Portuguese message in *erro when mail cannot be sent.
std::optional<ConfiguracaoMail> carregarMail(QString *erro);

} // namespace navelo::correio
