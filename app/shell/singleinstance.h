#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace navelo {

// One Navelo per desktop session: the first one listens on a local socket;
// a second start finds it, asks it to come to the front and ends.
class SingleInstance : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SingleInstance)

public:
    explicit SingleInstance(const QString &name, QObject *parent = nullptr);

    // True when another instance answered (it was asked to show itself).
    bool outraEmExecucao();
    // Starts listening; `mostrar` is emitted when a later start knocks.
    bool escutar();

signals:
    void mostrar();

private:
    QString m_name;
    QLocalServer *m_server = nullptr;
};

QString nomeInstanciaPadrao();

} // namespace navelo
