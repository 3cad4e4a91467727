/*
 * Helpers for tests against a throwaway database server whose host, port and credentials come from
 * NAVELO_TEST_DB_* variables. Most work goes through one shared admin connection, opened on first
 * use and reused while it stays open. column and scalar run parameterised queries on it, while
 * exec, dropDatabase, copyDatabase and snapshot build statements around backtick-quoted names.
 * presence probes the server once per process and caches its verdict. schemaDifferences compares
 * information_schema.COLUMNS with a tab-separated manifest.
 */
#include "testdb.h"

#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace navelo::testing {

bool TestServer::available()
{
    // Only the port variable counts; a host alone does not.
    return !qEnvironmentVariableIsEmpty("NAVELO_TEST_DB_PORT");
}

TestServer::Presence TestServer::presence(QString *why)
{
    // Asked once per run: every test of a program would otherwise wait for
    // the same absent server.
    static Presence known = Presence::Answers;
    static QString reason;
    static bool asked = false;
    if (!asked) {
        asked = true;
        // Either variable being set means a server was named for this run.
        const bool named = !qEnvironmentVariableIsEmpty("NAVELO_TEST_DB_PORT") ||
                           !qEnvironmentVariableIsEmpty("NAVELO_TEST_DB_HOST");
        if (!named) {
            reason = QStringLiteral("NAVELO_TEST_DB_PORT not set: run the tests through "
                                    "scripts/test.sh");
            // With neither set, the run is skipped, unless CI is set, in which case it fails.
            known = qEnvironmentVariableIsEmpty("CI") ? Presence::NotNamed : Presence::Missing;
            if (known == Presence::Missing)
                reason = QStringLiteral("CI is set but no test database is: ") + reason;
        } else if (qEnvironmentVariableIsEmpty("NAVELO_TEST_DB_PORT")) {
            reason = QStringLiteral("NAVELO_TEST_DB_HOST is set without NAVELO_TEST_DB_PORT");
            known = Presence::Missing;
        } else {
            QString error;
            const QString name = QStringLiteral("navelo_test_presence");
            // A probe connection with a 10-second timeout; when it opens, known keeps its starting
            // value, Answers.
            if (!openMySql(name, settings(), QString(), 10000, &error)) {
                const ConnectionSettings s = settings();
                reason = QStringLiteral("the test database server %1:%2 does not answer: %3")
                             .arg(s.server, s.porta, error);
                known = Presence::Missing;
            }
            // The probe name is removed whether or not it opened, so no registered connection is
            // left behind.
            QSqlDatabase::removeDatabase(name);
        }
    }
    if (why)
        *why = reason;
    return known;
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
    // A failure only logs a warning; false stops QSqlDatabase::database from trying to open the
    // connection again, so a closed handle may be returned.
    if (!openMySql(name, settings(database), database, 10000, &error))
        qWarning("test connection failed: %s", qPrintable(error));
    return QSqlDatabase::database(name, false);
}

QSqlDatabase TestServer::admin()
{
    const QString name = QStringLiteral("navelo_test_admin");
    // Reuses the shared connection while it is open; a closed or absent one is opened afresh under
    // the same name.
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            return db;
    }
    return connect(QString(), name);
}

QString TestServer::uniqueName(const QString &prefix)
{
    // A random number below 100000000 written in base 36, at most six characters: for example, 35
    // gives navjanelas_z.
    return prefix + u'_' + QString::number(QRandomGenerator::global()->bounded(100000000u), 36);
}

bool TestServer::exec(const QString &sql, const QString &database)
{
    QSqlQuery q(admin());
    // USE changes the default database of the shared admin connection, and that change persists
    // for later queries on it.
    if (!database.isEmpty() && !q.exec(QStringLiteral("USE `%1`").arg(database)))
        return false;
    const bool ok = q.exec(sql);
    if (!ok)
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    return ok;
}

void TestServer::dropDatabase(const QString &name)
{
    QString quoted = name;
    // Backticks in the name are doubled, so it stays a single quoted identifier.
    quoted.replace(u'`', QStringLiteral("``"));
    QSqlQuery q(admin());
    q.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(quoted));
}

void TestServer::copyDatabase(const QString &from, const QString &to)
{
    exec(QStringLiteral("CREATE DATABASE `%1`").arg(to));
    const QVariantList tables = column(
        QString(),
        QStringLiteral("select TABLE_NAME from information_schema.TABLES where TABLE_SCHEMA = ?"),
        {from});
    for (const QVariant &t : tables) {
        // LIKE copies the table's definition and indexes, and INSERT … SELECT then copies its
        // rows; %3 stands for the same table name in both places.
        exec(QStringLiteral("CREATE TABLE `%1`.`%3` LIKE `%2`.`%3`").arg(to, from, t.toString()));
        exec(QStringLiteral("INSERT INTO `%1`.`%3` SELECT * FROM `%2`.`%3`")
                 .arg(to, from, t.toString()));
    }
}

QString TestServer::snapshot(const QString &database)
{
    QStringList parts;
    // Ordered by name, so equal databases give equal snapshot strings.
    const QVariantList tables = column(
        QString(),
        QStringLiteral("select TABLE_NAME from information_schema.TABLES where TABLE_SCHEMA = ? "
                       "order by TABLE_NAME"),
        {database});
    QSqlQuery q(admin());
    for (const QVariant &t : tables) {
        q.exec(QStringLiteral("SHOW CREATE TABLE `%1`.`%2`").arg(database, t.toString()));
        q.next();
        // Column 1 of SHOW CREATE TABLE holds the DDL, and column 1 of CHECKSUM TABLE holds the
        // checksum.
        QString ddl = q.value(1).toString();
        // Drops the auto-increment counter, so a counter that has moved on does not make otherwise
        // equal snapshots differ.
        ddl.remove(QRegularExpression(QStringLiteral(" AUTO_INCREMENT=\\d+")));
        q.exec(QStringLiteral("CHECKSUM TABLE `%1`.`%2`").arg(database, t.toString()));
        q.next();
        parts << ddl << q.value(1).toString();
    }
    return parts.join(u'\n');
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
    // Binds are positional and follow the order of the ? placeholders.
    q.prepare(sql);
    for (const QVariant &b : binds)
        q.addBindValue(b);
    QVariantList out;
    // A failed query logs a warning and returns an empty list, which looks the same as no rows.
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
    // No rows, or a failed query, give an invalid QVariant.
    return values.isEmpty() ? QVariant() : values.first();
}

QStringList schemaDifferences(const QString &database, const QString &manifestPath)
{
    QStringList differences;
    QFile f(manifestPath);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {QStringLiteral("manifest not readable: ") + manifestPath};
    QMap<QString, QString> expected;
    while (!f.atEnd()) {
        // chopped(1) drops the newline that ends each line read.
        const QString line = QString::fromUtf8(f.readLine()).chopped(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList cells = line.split(u'\t');
        if (cells.size() < 2) {
            differences << QStringLiteral("bad manifest line: ") + line;
            continue;
        }
        QStringList padded = cells;
        // Pads to six cells, so missing trailing fields compare as empty and cells past the sixth
        // are ignored: "pessoa\tid\tint(11)" gives the key pessoa.id with the value "int(11)|||".
        while (padded.size() < 6)
            padded << QString();
        expected.insert(padded[0] + u'.' + padded[1], padded.mid(2, 4).join(u'|'));
    }

    QSqlQuery q(TestServer::admin());
    q.prepare(QStringLiteral(
        "select TABLE_NAME, COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, COLUMN_DEFAULT, EXTRA "
        "from information_schema.COLUMNS where TABLE_SCHEMA = ?"));
    q.addBindValue(database);
    q.exec();
    QMap<QString, QString> actual;
    while (q.next()) {
        // A NULL default becomes an empty string, so it matches an empty manifest cell.
        actual.insert(q.value(0).toString() + u'.' + q.value(1).toString(),
                      QStringList{q.value(2).toString(), q.value(3).toString(),
                                  q.value(4).isNull() ? QString() : q.value(4).toString(),
                                  q.value(5).toString()}
                          .join(u'|'));
    }
    // Each expected column must exist with the same four fields, and the next loop reports actual
    // columns absent from the manifest; QMap keeps the report sorted by table.column.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (!actual.contains(it.key()))
            differences << QStringLiteral("missing column %1").arg(it.key());
        else if (actual.value(it.key()) != it.value())
            differences << QStringLiteral("%1: expected %2, found %3")
                               .arg(it.key(), it.value(), actual.value(it.key()));
    }
    for (auto it = actual.cbegin(); it != actual.cend(); ++it) {
        if (!expected.contains(it.key()))
            differences << QStringLiteral("unexpected column %1").arg(it.key());
    }
    return differences;
}

QString binDir()
{
    // Empty when the variable is unset.
    return qEnvironmentVariable("NAVELO_BIN_DIR");
}

QString testDataDir()
{
    return qEnvironmentVariable("NAVELO_TEST_DATA");
}

} // namespace navelo::testing
