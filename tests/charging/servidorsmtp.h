#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace navelo::testing {

// The test mail server (servidorsmtp.py) on a free loopback port with a certificate made
// for the run, taking one login. What it received is read back as a mail reader sees it.
class ServidorSmtp
{
public:
    static constexpr auto kUsuario = "boletos@colonia.test";
    static constexpr auto kSenha = "sênha de teste";

    struct Opcoes
    {
        bool tlsImplicito = false; // otherwise STARTTLS, required
        int derrubar = 0;          // first messages whose connection drops after their data
        int adiar = 0;             // then messages refused for now (451)
    };

    ServidorSmtp();
    ~ServidorSmtp();

    // Starts (or restarts) the server; false with the reason in *erro.
    bool iniciar(const Opcoes &opcoes, QString *erro);
    void parar();
    int porta() const { return m_porta; }
    // The file that makes a client trust this server.
    QString certificado() const;
    // A certificate of another issuer: a client trusting only it must refuse the server.
    QString outroCertificado() const;

    // Each message received, in order: envelope_de, envelope_para, de, para, assunto,
    // charset, texto, anexos [{nome, tipo, arquivo}].
    QList<QJsonObject> recebidas() const;
    static QByteArray anexo(const QJsonObject &mensagem, int indice);

private:
    bool gerarCertificado(const QString &nome, QString *erro) const;

    QTemporaryDir m_pasta;
    QProcess m_processo;
    int m_porta = 0;
    int m_rodada = 0;
};

} // namespace navelo::testing
