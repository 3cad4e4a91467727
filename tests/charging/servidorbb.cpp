/*
 * Runs servidorbb.py under python3 as a child process that serves HTTPS out of a temporary folder.
 * iniciar makes the server certificate and starts the script with it, the credentials and the log
 * path. It then reads the port from the script's first output line and publishes the URLs and the
 * CA file in the environment. The script's request log, pedidos.jsonl in the same folder, is read
 * back by pedidos and deleted by esquecerPedidos.
 */
#include "servidorbb.h"

#include "certificado.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <sys/prctl.h>

#include <csignal>

namespace navelo::testing {

const QString ServidorBB::kClientId = QStringLiteral("eyJpZCI6ImNsaWVudGUtdGVzdGUifQ");
const QString ServidorBB::kClientSecret = QStringLiteral("segredo-do-cliente-9f3b2c");
const QString ServidorBB::kKeyUser = QStringLiteral("chave-da-aplicacao-7d41e0");
const QString ServidorBB::kToken = QStringLiteral("token-de-acesso-5a6c8e1f");

ServidorBB::ServidorBB() = default;

ServidorBB::~ServidorBB()
{
    // Kills a server that is still running and waits for it, so it does not outlive the object.
    if (m_processo.state() != QProcess::NotRunning) {
        m_processo.kill();
        m_processo.waitForFinished();
    }
}

bool ServidorBB::gerarCertificado(const QString &nome, QString *erro)
{
    return testing::gerarCertificado(m_pasta.filePath(nome), erro);
}

bool ServidorBB::iniciar(QString *erro)
{
    // The server's certificate and key are servidor.pem and servidor.key in the temporary folder,
    // as passed to the script below.
    if (!m_pasta.isValid() || !gerarCertificado(QStringLiteral("servidor"), erro))
        return false;
    const QString script =
        QDir(qEnvironmentVariable("NAVELO_TEST_DATA")).filePath(QStringLiteral("servidorbb.py"));
    // The test's death takes the server with it.
    m_processo.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_processo.start(QStringLiteral("/usr/bin/python3"),
                     {script, QStringLiteral("--cert"), certificado(), QStringLiteral("--key"),
                      m_pasta.filePath(QStringLiteral("servidor.key")),
                      QStringLiteral("--client-id"), kClientId, QStringLiteral("--client-secret"),
                      kClientSecret, QStringLiteral("--app-key"), kKeyUser,
                      QStringLiteral("--token"), kToken, QStringLiteral("--registro"),
                      m_pasta.filePath(QStringLiteral("pedidos.jsonl"))});
    // The script must print something within 30 s; waitForReadyRead only reports that some output
    // arrived.
    if (!m_processo.waitForStarted() || !m_processo.waitForReadyRead(30000)) {
        *erro = QStringLiteral("servidorbb.py não iniciou: ") +
                QString::fromLocal8Bit(m_processo.readAllStandardError());
        return false;
    }
    // A first line that is not a positive number, such as an error text, gives 0 here and fails
    // the start.
    const int porta = m_processo.readLine().trimmed().toInt();
    if (porta <= 0) {
        *erro = QStringLiteral("servidorbb.py não informou a porta.");
        return false;
    }
    const QByteArray base = "https://127.0.0.1:" + QByteArray::number(porta);
    qputenv("NAVELO_API_BB_URL", base + "/cobrancas/v2");
    qputenv("NAVELO_API_BB_TOKEN_URL", base + "/oauth/token");
    qputenv("NAVELO_CA_ARQUIVO", QFile::encodeName(certificado()));
    return true;
}

QString ServidorBB::certificadoEstranho(QString *erro)
{
    return gerarCertificado(QStringLiteral("estranho"), erro)
               ? m_pasta.filePath(QStringLiteral("estranho.pem"))
               : QString();
}

QString ServidorBB::certificado() const
{
    return m_pasta.filePath(QStringLiteral("servidor.pem"));
}

QList<QJsonObject> ServidorBB::pedidos() const
{
    QList<QJsonObject> lista;
    QFile f(m_pasta.filePath(QStringLiteral("pedidos.jsonl")));
    if (!f.open(QIODevice::ReadOnly))
        return lista;
    while (!f.atEnd()) {
        const QByteArray linha = f.readLine().trimmed();
        // Blank lines are skipped; a line that is not a JSON object yields an empty object.
        if (!linha.isEmpty())
            lista << QJsonDocument::fromJson(linha).object();
    }
    return lista;
}

void ServidorBB::esquecerPedidos()
{
    // Once the file is removed, pedidos returns an empty list until new requests are logged.
    QFile::remove(m_pasta.filePath(QStringLiteral("pedidos.jsonl")));
}

} // namespace navelo::testing
