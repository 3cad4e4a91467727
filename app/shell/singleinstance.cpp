/*
 * Keeps one running instance per user name through a named local socket. A start first calls
 * outraEmExecucao: if a server answers, it sends "mostrar" and reports another instance. Otherwise
 * escutar creates the server, which emits mostrar whenever a connection sends that text.
 * outraEmExecucao must run before escutar, or the instance would connect to its own server.
 */
#include "singleinstance.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace navelo {

QString nomeInstanciaPadrao()
{
    // USER is tried first, then USERNAME; with neither set, the name is the bare prefix.
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    return QStringLiteral("navelo-gestao-sindicato-pesca-") + user;
}

SingleInstance::SingleInstance(const QString &name, QObject *parent) : QObject(parent), m_name(name)
{
}

bool SingleInstance::outraEmExecucao()
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    // No connection within 500 ms counts as no other instance running.
    if (!socket.waitForConnected(500))
        return false;
    socket.write("mostrar\n");
    socket.waitForBytesWritten(500);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::escutar()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        // A socket left by a program that crashed: nobody answered on it.
        QLocalServer::removeServer(m_name);
        if (!m_server->listen(m_name))
            return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *s = m_server->nextPendingConnection()) {
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                if (s->readAll().startsWith("mostrar"))
                    emit mostrar();
                s->disconnectFromServer();
            });
            // Each accepted socket deletes itself once disconnected, whatever it sent.
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        }
    });
    return true;
}

} // namespace navelo
