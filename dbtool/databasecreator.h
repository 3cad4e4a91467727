#pragma once

#include "connectionsettings.h"

#include <QString>
#include <functional>

namespace navelo {

class IniFile;

inline const QString kNavelinitConnection = QStringLiteral("navelinit");

// What Navelinit's "Criar" does once the settings are known: find or create
// the database and run the four creation scripts that lie in scriptDir.
// The window and the unattended mode differ only in how they show progress.
class DatabaseCreator
{
public:
    struct Outcome
    {
        bool ok = false;
        bool timedOut = false; // the 60-second connection limit ran out
        bool databaseCreated = false;
        QString error;
    };

    explicit DatabaseCreator(QString scriptDir);

    // Called with each wait message; called with an empty text when the wait
    // window must close.
    std::function<void(const QString &)> onWait;
    // Called after each script statement, while the wait window is up.
    std::function<void()> onStep;

    Outcome criar(const ConnectionSettings &settings);

    int connectionLimitMs = 60000;

    static const QString kMensagemSucesso;
    static const QString kMensagemTempo;

private:
    bool conectar(const ConnectionSettings &settings, const QString &database, Outcome *outcome);
    void wait(const QString &text);

    QString m_scriptDir;
};

// Writes the five settings of the form to section "BASE DE DADOS", the
// password in protected form.
bool gravarConfiguracaoNavelinit(IniFile &ini, const ConnectionSettings &s, QString *error);

// Navelinit's defaults for empty keys, written back to the file; returns the
// settings to show on the form.
ConnectionSettings lerConfiguracaoNavelinit(IniFile &ini);

// Quotes a name as a MySQL identifier, so that no name can change the statement.
QString quoteIdentifier(const QString &name);

} // namespace navelo
