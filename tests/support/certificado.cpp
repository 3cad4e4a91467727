/*
 * Creates a throwaway self-signed loopback certificate by running openssl once and waiting for it
 * to finish, and hands back openssl's output through erro when that fails.
 */
#include "certificado.h"

#include <QProcess>
#include <QString>

namespace navelo::testing {

bool gerarCertificado(const QString &base, QString *erro)
{
    QProcess openssl;
    // Merges stderr into stdout, so readAll returns the whole diagnostic.
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                   QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost"),
                   QStringLiteral("-keyout"), base + QStringLiteral(".key"), QStringLiteral("-out"),
                   base + QStringLiteral(".pem")});
    // A timeout, a failed start or a non-zero exit all count as failure; erro must not be null.
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
        *erro = QStringLiteral("openssl: ") + QString::fromLocal8Bit(openssl.readAll());
        return false;
    }
    return true;
}

} // namespace navelo::testing
