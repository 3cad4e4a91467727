/*
 * Creates the configured MySQL database and fills it from four SQL scripts, and reads and writes
 * the connection settings in the ini file. criar connects to information_schema to look the name
 * up, connects to mysql to create it when it is missing, then connects to the database itself and
 * runs the scripts in kScripts order through runScript. Each connection is opened under
 * kNavelinitConnection, which is how the QSqlDatabase::database calls that follow find it.
 * Progress goes out through onWait and onStep; an empty wait text closes the wait display.
 */
#include "databasecreator.h"

#include "deployment.h"
#include "inifile.h"
#include "protectedsecret.h"
#include "scriptrunner.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace navelo {

const QString DatabaseCreator::kMensagemSucesso =
    QStringLiteral("Banco de dados e tabelas criadas!");
const QString DatabaseCreator::kMensagemTempo = QStringLiteral("Problema para abrir MYSQL!");

namespace {

struct Script
{
    const char *file;
    // Handed to runScript unchanged, together with the script's path.
    const char *start;
};

// Run in array order; the first script that fails stops the rest, and its error becomes the
// outcome's.
constexpr Script kScripts[] = {
    {"criar1_banco_de_dados.sql", "CREATE"},
    {"criar2_indexes.sql", "ALTER"},
    {"criar3_autoincrement.sql", "ALTER"},
    {"criar4_povoa_inicial.sql", "INSERT INTO"},
};

} // namespace

// A backtick is doubled inside a quoted MySQL identifier, so the name a`b becomes `a``b`.
QString quoteIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(u'`', QStringLiteral("``"));
    return u'`' + quoted + u'`';
}

DatabaseCreator::DatabaseCreator(QString scriptDir) : m_scriptDir(std::move(scriptDir)) {}

void DatabaseCreator::wait(const QString &text)
{
    // Both callbacks are optional; with no onWait, progress is simply not shown.
    if (onWait)
        onWait(text);
}

bool DatabaseCreator::conectar(const ConnectionSettings &settings, const QString &database,
                               Outcome *outcome)
{
    wait(QStringLiteral("Aguarde, verificando base de dados..."));
    QString error;
    // openMySql writes outcome->timedOut itself, so the caller sees it even when false comes back.
    const bool ok = openMySql(kNavelinitConnection, settings, database, connectionLimitMs, &error,
                              &outcome->timedOut);
    // The wait text is cleared right after the attempt, whether it worked or not.
    wait(QString());
    if (!ok)
        outcome->error = outcome->timedOut ? kMensagemTempo : error;
    return ok;
}

DatabaseCreator::Outcome DatabaseCreator::criar(const ConnectionSettings &settings)
{
    Outcome outcome;
    // The trimmed name serves only for the blank check; the lookup, CREATE DATABASE and the final
    // connection use settings.database as given.
    const QString name = settings.database.trimmed();
    if (name.isEmpty()) {
        outcome.error = QStringLiteral("Informe o nome da base de dados (BD).");
        return outcome;
    }

    {
        // information_schema is used for the lookup because the target may not exist yet.
        if (!conectar(settings, QStringLiteral("information_schema"), &outcome))
            return outcome;
        QSqlDatabase db = QSqlDatabase::database(kNavelinitConnection, false);
        QSqlQuery q(db);
        // The name is bound as a parameter, so it reaches the server as data.
        q.prepare(QStringLiteral("select SCHEMA_NAME from SCHEMATA where SCHEMA_NAME = ?"));
        q.addBindValue(settings.database);
        if (!q.exec()) {
            outcome.error = q.lastError().text();
            return outcome;
        }
        const bool exists = q.next();
        // Releases the result before the same connection name is opened again on another schema.
        q.finish();

        if (!exists) {
            if (!conectar(settings, QStringLiteral("mysql"), &outcome))
                return outcome;
            QSqlQuery create(QSqlDatabase::database(kNavelinitConnection, false));
            // A database name cannot be bound in CREATE DATABASE, so quoteIdentifier quotes it
            // instead.
            if (!create.exec(QStringLiteral("CREATE DATABASE ") +
                             quoteIdentifier(settings.database))) {
                outcome.error = create.lastError().text();
                return outcome;
            }
            // Set only when this run created the database; an existing one leaves it false.
            outcome.databaseCreated = true;
        }
    }

    // The third connection, now to the target itself, is the one the scripts run on.
    if (!conectar(settings, settings.database, &outcome))
        return outcome;
    QSqlDatabase db = QSqlDatabase::database(kNavelinitConnection, false);

    wait(QStringLiteral("Aguarde, criando base de dados..."));
    for (const Script &script : kScripts) {
        const QString path = QDir(m_scriptDir).filePath(QString::fromLatin1(script.file));
        QString error;
        if (!runScript(db, path, QString::fromLatin1(script.start), nullptr, &error, onStep)) {
            // Cleared before returning, so the wait display does not stay up after a failure.
            wait(QString());
            outcome.error = error;
            return outcome;
        }
    }
    wait(QString());
    db.close();
    outcome.ok = true;
    return outcome;
}

// A password that cannot be protected stops everything before any key is written; an empty
// password is written empty, never protected. The chain stops at the first key that fails to
// write, with that call's error.
bool gravarConfiguracaoNavelinit(IniFile &ini, const ConnectionSettings &s, QString *error)
{
    QString protectError;
    const QString password =
        s.password.isEmpty() ? QString() : protectedsecret::protect(s.password, &protectError);
    if (!s.password.isEmpty() && password.isEmpty()) {
        if (error)
            *error = protectError;
        return false;
    }
    return ini.writeString(kSecaoBase, QStringLiteral("DataBase"), s.database, error) &&
           ini.writeString(kSecaoBase, QStringLiteral("Server"), s.server, error) &&
           ini.writeString(kSecaoBase, QStringLiteral("Porta"), s.porta, error) &&
           ini.writeString(kSecaoBase, QStringLiteral("UserID"), s.userId, error) &&
           ini.writeString(kSecaoBase, QStringLiteral("Password"), password, error);
}

ConnectionSettings lerConfiguracaoNavelinit(IniFile &ini)
{
    ConnectionSettings s = readConnectionSettings(ini);
    // Fills only an empty value that has a non-empty default, and writes the default back at once;
    // write errors are ignored here.
    auto fill = [&ini](QString &value, const QString &key, const QString &fallback) {
        if (!value.isEmpty() || fallback.isEmpty())
            return;
        value = fallback;
        ini.writeString(kSecaoBase, key, fallback);
    };
    fill(s.database, QStringLiteral("DataBase"), QStringLiteral("bancoinicial"));
    fill(s.server, QStringLiteral("Server"), QStringLiteral("localhost"));
    fill(s.porta, QStringLiteral("Porta"), QStringLiteral("3306"));
    fill(s.userId, QStringLiteral("UserID"), QStringLiteral("root"));
    // A stored password this machine cannot open stays in the file as it is
    // until the person types it again; it is never replaced by the default.
    if (s.password.isEmpty() && s.passwordError.isEmpty()) {
        // An empty deployed default leaves the password empty and writes nothing.
        const QString deployed = Deployment::defaultDatabasePassword();
        if (!deployed.isEmpty()) {
            s.password = deployed;
            ini.writeString(kSecaoBase, QStringLiteral("Password"),
                            protectedsecret::protect(deployed));
        }
    }
    return s;
}

} // namespace navelo
