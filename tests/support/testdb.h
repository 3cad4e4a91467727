#pragma once

#include "connectionsettings.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace navelo::testing {

// The throwaway MariaDB server that scripts/test.sh starts. Each test works in
// databases of its own, named with a prefix and a random suffix, and drops them.
class TestServer
{
public:
    static bool available();
    static ConnectionSettings settings(const QString &database = QString());

    // A connection to the server (no default database) for set-up and checks.
    static QSqlDatabase admin();
    static QSqlDatabase connect(const QString &database, const QString &name);

    static QString uniqueName(const QString &prefix);
    static bool exec(const QString &sql, const QString &database = QString());
    static void dropDatabase(const QString &name);
    static bool databaseExists(const QString &name);
    // Creates `to` with the tables and rows of `from` (a quick fresh copy of a
    // database the scripts built once).
    static void copyDatabase(const QString &from, const QString &to);
    // Everything a run could change, to compare two runs: each table's
    // definition (without its auto-increment counter) and a checksum of its rows.
    static QString snapshot(const QString &database);

    // First column of every row of a query on the given database.
    static QVariantList column(const QString &database, const QString &sql,
                               const QVariantList &binds = {});
    static QVariant scalar(const QString &database, const QString &sql,
                           const QVariantList &binds = {});
};

// Compares a database's columns with a manifest file (table, column, type,
// nullable, default, extra; tab-separated, '#' starts a comment). Returns one
// line per difference; empty when the database matches.
QStringList schemaDifferences(const QString &database, const QString &manifestPath);

// Skips the current test when no server was started for the run.
#define NAVELO_REQUIRE_DB()                                                                        \
    do {                                                                                           \
        if (!navelo::testing::TestServer::available())                                             \
            QSKIP("NAVELO_TEST_DB_PORT not set: run the tests through scripts/test.sh");           \
    } while (false)

// Folder of the built programs and of Navelinit's scripts.
QString binDir();
// Source folder of the running test (fixtures live there).
QString testDataDir();

} // namespace navelo::testing
