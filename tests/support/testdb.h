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

    // What a database test does when the server is not there: go on when it
    // answers; skip when no server was named for the run (a developer
    // running one test by hand); fail when one should be there: CI is set,
    // or NAVELO_TEST_DB_* names a server that does not answer. `why` says
    // which.
    enum class Presence
    {
        Answers,
        NotNamed,
        Missing
    };
    static Presence presence(QString *why);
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

// Goes on when the test server answers; skips the current test when no
// server was named for the run; fails it in CI or when the named server does
// not answer (TestServer::presence).
#define NAVELO_REQUIRE_DB()                                                                        \
    do {                                                                                           \
        QString navelo_why_;                                                                       \
        switch (navelo::testing::TestServer::presence(&navelo_why_)) {                             \
        case navelo::testing::TestServer::Presence::Answers:                                       \
            break;                                                                                 \
        case navelo::testing::TestServer::Presence::NotNamed:                                      \
            QSKIP(qPrintable(navelo_why_));                                                        \
        case navelo::testing::TestServer::Presence::Missing:                                       \
            QFAIL(qPrintable(navelo_why_));                                                        \
        }                                                                                          \
    } while (false)

// Folder of the built programs and of Navelinit's scripts.
QString binDir();
// Source folder of the running test (fixtures live there).
QString testDataDir();

} // namespace navelo::testing
