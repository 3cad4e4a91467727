#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace navelo::testing {

// The bank's charging API on loopback for the tests (servidorbb.py beside this file), over
// HTTPS with a certificate made for the run. `iniciar` points the client at it through the
// environment: the two addresses and the authority the client trusts.
class ServidorBB
{
public:
    static const QString kClientId;
    static const QString kClientSecret;
    static const QString kKeyUser;
    static const QString kToken;

    ServidorBB();
    ~ServidorBB();
    ServidorBB(const ServidorBB &) = delete;
    ServidorBB &operator=(const ServidorBB &) = delete;

    // False with `erro` when the certificate or the server could not be made.
    bool iniciar(QString *erro);
    // A second self-signed certificate, which the server does not use.
    QString certificadoEstranho(QString *erro);
    QString certificado() const;
    // What the server received, in order: {"metodo", "caminho", "parametros", "corpo"}.
    QList<QJsonObject> pedidos() const;
    void esquecerPedidos();

private:
    bool gerarCertificado(const QString &nome, QString *erro);

    QTemporaryDir m_pasta;
    QProcess m_processo;
};

} // namespace navelo::testing
