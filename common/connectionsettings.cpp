/*
 * Reads the database section of an INI file into connection settings and opens MySQL connections
 * from them. readConnectionSettings and verificarSenhaGuardada rely on protectedsecret for the
 * machine key and the stored password. Opening comes in two steps: prepararMySql configures a
 * named Qt connection without opening it, then abrirMySql opens it and sets read-committed
 * isolation. openMySql chains the two and retries within a time limit.
 */
#include "connectionsettings.h"

#include "inifile.h"
#include "protectedsecret.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace navelo {

ConnectionSettings readConnectionSettings(const IniFile &ini, bool *passwordWasPlain)
{
    ConnectionSettings s;
    s.database = ini.readString(kSecaoBase, QStringLiteral("Database"));
    s.server = ini.readString(kSecaoBase, QStringLiteral("Server"));
    s.porta = ini.readString(kSecaoBase, QStringLiteral("Porta"));
    s.userId = ini.readString(kSecaoBase, QStringLiteral("UserID"));
    const QString stored = ini.readString(kSecaoBase, QStringLiteral("Password"));
    // True only for a non-empty value not in protected form; an empty Password needs no rewriting.
    if (passwordWasPlain)
        *passwordWasPlain = !stored.isEmpty() && !protectedsecret::isProtected(stored);
    // A protected value cannot be opened without a usable machine key, so passwordError comes from
    // verificarChave and password stays empty.
    if (protectedsecret::isProtected(stored) && !protectedsecret::verificarChave(&s.passwordError))
        return s;
    // Both forms go through reveal; when it fails, the message names only the file, not its
    // folder, e.g. "Redu.ini".
    if (!protectedsecret::reveal(stored, &s.password))
        s.passwordError =
            QStringLiteral("A senha do banco de dados guardada em %1 não pode ser lida nesta "
                           "máquina (foi gravada em outra máquina, com outra chave, ou está "
                           "danificada). Informe a senha novamente.")
                .arg(QFileInfo(ini.path()).fileName());
    return s;
}

bool verificarSenhaGuardada(const IniFile &ini, QString *error)
{
    // The key is checked first even when the stored password is plain, so an unusable key is
    // reported either way.
    if (!protectedsecret::verificarChave(error))
        return false;
    const ConnectionSettings s = readConnectionSettings(ini);
    if (s.passwordError.isEmpty())
        return true;
    if (error)
        *error = s.passwordError;
    return false;
}

bool portaParaInteiro(const QString &porta, int *port, QString *error)
{
    bool ok = false;
    // Surrounding spaces are accepted, so " 3306 " gives 3306, while "", "abc" and "70000" fail;
    // the message quotes the text as given.
    const int value = porta.trimmed().toInt(&ok);
    if (!ok || value < 0 || value > 65535) {
        if (error)
            *error = QStringLiteral("'%1' não é um número de porta válido").arg(porta);
        return false;
    }
    *port = value;
    return true;
}

bool prepararMySql(const QString &connectionName, const ConnectionSettings &settings,
                   const QString &databaseName, int timeoutSeconds, QString *error)
{
    int port = 0;
    if (!portaParaInteiro(settings.porta, &port, error))
        return false;
    // An existing connection of that name is fetched without opening it and reconfigured, so
    // repeated calls reuse one name.
    QSqlDatabase db = QSqlDatabase::contains(connectionName)
                          ? QSqlDatabase::database(connectionName, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connectionName);
    if (!db.isValid()) {
        if (error)
            *error = QStringLiteral("Driver MySQL indisponível: %1").arg(db.lastError().text());
        return false;
    }
    // Closed before the new parameters are set, since they only take effect on the next open.
    db.close();
    db.setDatabaseName(databaseName);
    db.setHostName(settings.server);
    db.setPort(port);
    db.setUserName(settings.userId);
    db.setPassword(settings.password);
    db.setConnectOptions(
        QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1").arg(qMax(1, timeoutSeconds)));
    return true;
}

bool abrirMySql(QSqlDatabase &db)
{
    // An open connection is not reopened, but the isolation statement runs on every call and its
    // result is not checked.
    if (!db.isOpen() && !db.open())
        return false;
    QSqlQuery q(db);
    q.exec(QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED"));
    return true;
}

bool openMySql(const QString &connectionName, const ConnectionSettings &settings,
               const QString &databaseName, int limitMs, QString *error, bool *timedOut)
{
    if (timedOut)
        *timedOut = false;
    if (!prepararMySql(connectionName, settings, databaseName, qMin(limitMs / 1000, 20), error))
        return false;
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    QElapsedTimer clock;
    clock.start();
    // Only failures without error text are retried; any reported error ends the loop at once, so
    // the time limit covers only silent failures.
    while (!abrirMySql(db)) {
        const QSqlError e = db.lastError();
        if (e.isValid() && !e.text().trimmed().isEmpty()) {
            if (error)
                *error = e.text();
            return false;
        }
        if (clock.elapsed() > limitMs) {
            if (timedOut)
                *timedOut = true;
            if (error)
                *error = QStringLiteral("Esgotado o tempo para conexão a base de dados!");
            return false;
        }
    }
    return true;
}

} // namespace navelo
