#include "testdb.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTcpServer>
#include <QtTest>

namespace {

// A database test as every test program writes one.
class NeedsTheDatabase : public QObject
{
    Q_OBJECT

private slots:
    void usesTheDatabase()
    {
        NAVELO_REQUIRE_DB();
        QVERIFY(navelo::testing::TestServer::admin().isOpen());
    }
};

} // namespace

// A database test skips only when no server was named for a run by hand; in
// CI, or with a server named that does not answer, it fails.
class TestRequireDb : public QObject
{
    Q_OBJECT

private slots:
    void outcome_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QString>("said");
        QTest::newRow("run by hand without a server") << "none" << true << "SKIP";
        QTest::newRow("CI without a server") << "ci" << false << "CI is set";
        QTest::newRow("server named but not there") << "closed" << false << "does not answer";
    }

    void outcome()
    {
        QFETCH(QString, situation);
        QFETCH(bool, passes);
        QFETCH(QString, said);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *v : {"CI", "NAVELO_TEST_DB_HOST", "NAVELO_TEST_DB_PORT"})
            env.remove(QString::fromLatin1(v));
        if (situation == u"ci") {
            env.insert(QStringLiteral("CI"), QStringLiteral("true"));
        } else if (situation == u"closed") {
            QTcpServer probe; // a port where nothing listens once it is closed
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            env.insert(QStringLiteral("NAVELO_TEST_DB_HOST"), QStringLiteral("127.0.0.1"));
            env.insert(QStringLiteral("NAVELO_TEST_DB_PORT"), QString::number(probe.serverPort()));
        }
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child")});
        QVERIFY(p.waitForFinished(60000));
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        QCOMPARE(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, passes);
        QVERIFY2(out.contains(said), qPrintable(out));
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], "--child") == 0) {
        NeedsTheDatabase child;
        return QTest::qExec(&child, 1, argv);
    }
    TestRequireDb test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_requiredb.moc"
