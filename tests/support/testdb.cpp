#include "testdb.h"

#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace navelo::testing {

bool TestServer::available()
{
    return !qEnvironmentVariableIsEmpty("NAVELO_TEST_DB_PORT");
}

ConnectionSettings TestServer::settings(const QString &database)
{
    ConnectionSettings s;
    s.server = qEnvironmentVariable("NAVELO_TEST_DB_HOST", QStringLiteral("127.0.0.1"));
    s.porta = qEnvironmentVariable("NAVELO_TEST_DB_PORT");
    s.userId = qEnvironmentVariable("NAVELO_TEST_DB_USER", QStringLiteral("navelo"));
    s.password = qEnvironmentVariable("NAVELO_TEST_DB_PASSWORD");
    s.database = database;
    return s;
}

QSqlDatabase TestServer::connect(const QString &database, const QString &name)
{
    QString error;
    if (!openMySql(name, settings(database), database, 10000, &error))
        qWarning("test connection failed: %s", qPrintable(error));
    return QSqlDatabase::database(name, false);
}

QSqlDatabase TestServer::admin()
{
    const QString name = QStringLiteral("navelo_test_admin");
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            return db;
    }
    return connect(QString(), name);
}

QString TestServer::uniqueName(const QString &prefix)
{
    return prefix + u'_' +
           QString::number(QRandomGenerator::global()->bounded(100000000u), 36);
}

bool TestServer::exec(const QString &sql, const QString &database)
{
    QSqlQuery q(admin());
    if (!database.isEmpty() && !q.exec(QStringLiteral("USE `%1`").arg(database)))
        return false;
    const bool ok = q.exec(sql);
    if (!ok)
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    return ok;
}

void TestServer::dropDatabase(const QString &name)
{
    QSqlQuery q(admin());
    q.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name));
}

bool TestServer::databaseExists(const QString &name)
{
    return !column(QString(),
                   QStringLiteral("select SCHEMA_NAME from information_schema.SCHEMATA "
                                  "where SCHEMA_NAME = ?"),
                   {name})
                .isEmpty();
}

QVariantList TestServer::column(const QString &database, const QString &sql,
                                const QVariantList &binds)
{
    QSqlQuery q(admin());
    if (!database.isEmpty())
        q.exec(QStringLiteral("USE `%1`").arg(database));
    q.prepare(sql);
    for (const QVariant &b : binds)
        q.addBindValue(b);
    QVariantList out;
    if (!q.exec()) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return out;
    }
    while (q.next())
        out.append(q.value(0));
    return out;
}

QVariant TestServer::scalar(const QString &database, const QString &sql, const QVariantList &binds)
{
    const QVariantList values = column(database, sql, binds);
    return values.isEmpty() ? QVariant() : values.first();
}

QString binDir()
{
    return qEnvironmentVariable("NAVELO_BIN_DIR");
}

QString testDataDir()
{
    return qEnvironmentVariable("NAVELO_TEST_DATA");
}

} // namespace navelo::testing
