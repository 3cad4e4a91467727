/*
 * Starts servidorsmtp.py under python3 with a certificate, key, login and mailbox folder in a
 * temporary directory, and learns its port from the first line the script prints. Each start stops
 * any previous server and uses a fresh mailbox folder numbered by m_rodada. recebidas reads that
 * folder back as the JSON files written there, and anexo opens an attachment file named in such a
 * message. parar ends the process and also runs from the destructor.
 */
#include "servidorsmtp.h"

#include "certificado.h"
#include "testdb.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace navelo::testing {

ServidorSmtp::ServidorSmtp() = default;

ServidorSmtp::~ServidorSmtp()
{
    parar();
}

QString ServidorSmtp::certificado() const
{
    return m_pasta.filePath(QStringLiteral("servidor.pem"));
}

QString ServidorSmtp::outroCertificado() const
{
    return m_pasta.filePath(QStringLiteral("outro.pem"));
}

bool ServidorSmtp::gerarCertificado(const QString &nome, QString *erro) const
{
    return testing::gerarCertificado(m_pasta.filePath(nome), erro);
}

bool ServidorSmtp::iniciar(const Opcoes &opcoes, QString *erro)
{
    parar();
    if (!m_pasta.isValid()) {
        *erro = QStringLiteral("pasta temporária indisponível");
        return false;
    }
    // Both certificates are made once per temporary folder, when servidor.pem is absent. If the
    // first fails, the second is not attempted.
    if (!QFile::exists(certificado()) && !(gerarCertificado(QStringLiteral("servidor"), erro) &&
                                           gerarCertificado(QStringLiteral("outro"), erro)))
        return false;
    // The first start uses caixa1 and a restart uses caixa2, so messages from an earlier run are
    // never read back.
    const QString caixa = m_pasta.filePath(QStringLiteral("caixa%1").arg(++m_rodada));
    QDir().mkpath(caixa);
    // Only standard output is read, for the port; the script's error output goes straight to the
    // test's own.
    m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_processo.start(QStringLiteral("/usr/bin/python3"),
                     {QDir(testDataDir()).filePath(QStringLiteral("servidorsmtp.py")),
                      QStringLiteral("--modo"),
                      opcoes.tlsImplicito ? QStringLiteral("tls") : QStringLiteral("starttls"),
                      QStringLiteral("--certificado"), certificado(), QStringLiteral("--chave"),
                      m_pasta.filePath(QStringLiteral("servidor.key")), QStringLiteral("--usuario"),
                      QString::fromUtf8(kUsuario), QStringLiteral("--senha"),
                      QString::fromUtf8(kSenha), QStringLiteral("--pasta"), caixa,
                      QStringLiteral("--derrubar"), QString::number(opcoes.derrubar),
                      QStringLiteral("--adiar"), QString::number(opcoes.adiar)});
    if (!m_processo.waitForStarted(30000)) {
        *erro = m_processo.errorString();
        return false;
    }
    // Waits until a whole line has arrived, at most 30 s per wait, since the port may come in
    // pieces.
    while (!m_processo.canReadLine())
        if (!m_processo.waitForReadyRead(30000)) {
            *erro = QStringLiteral("o servidor de e-mail de teste não informou a porta");
            parar();
            return false;
        }
    m_porta = m_processo.readLine().trimmed().toInt();
    return m_porta > 0;
}

void ServidorSmtp::parar()
{
    if (m_processo.state() == QProcess::NotRunning)
        return;
    // The server's standard input is closed first; the server then gets 10 s to exit before it is
    // killed.
    m_processo.closeWriteChannel();
    if (!m_processo.waitForFinished(10000)) {
        m_processo.kill();
        m_processo.waitForFinished();
    }
}

QList<QJsonObject> ServidorSmtp::recebidas() const
{
    QList<QJsonObject> lista;
    // Before any start m_rodada is 0, and since no folder caixa0 is ever made, the list is empty.
    const QDir caixa(m_pasta.filePath(QStringLiteral("caixa%1").arg(m_rodada)));
    for (const QString &nome :
         caixa.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile f(caixa.filePath(nome));
        if (f.open(QIODevice::ReadOnly))
            lista << QJsonDocument::fromJson(f.readAll()).object();
    }
    return lista;
}

QByteArray ServidorSmtp::anexo(const QJsonObject &mensagem, int indice)
{
    QFile f(mensagem.value(QStringLiteral("anexos"))
                .toArray()
                .at(indice)
                .toObject()
                .value(QStringLiteral("arquivo"))
                .toString());
    // An index out of range makes the path empty, so the open fails and an empty array comes back.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace navelo::testing
