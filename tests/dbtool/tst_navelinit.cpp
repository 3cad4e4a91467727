/*
 * Tests for the database creation tool against a real server: DatabaseCreator run directly, the
 * NavelinitWindow screen, and the navelinit program run with --create. Each test takes a fresh
 * database name from newName, which records it so cleanupTestCase can drop it after all tests have
 * run. DatabaseCreator reports progress through onWait, and an empty text there means the wait
 * window was closed. The tests check the result against schema_manifest.tsv and the seeded
 * reference rows, and check failure outcomes for bad ports, passwords, missing scripts and
 * passwords that cannot be read. PinturasDeEspera watches the whole application for paints inside
 * wait windows, which shows the wait window really reached the screen.
 */
#include "databasecreator.h"
#include "inifile.h"
#include "navelinitwindow.h"
#include "protectedsecret.h"
#include "testdb.h"
#include "waitwindow.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

using namespace navelo;
using navelo::testing::TestServer;

namespace {

// Counts the paint events of the widgets inside wait windows.
class PinturasDeEspera : public QObject
{
public:
    // Number of Paint events seen so far on widgets whose top-level window is a WaitWindow.
    int pinturas = 0;
    // The filter is installed on the application, so it sees events for every object, not only its
    // parent's.
    explicit PinturasDeEspera(QObject *parent) : QObject(parent) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *w = qobject_cast<QWidget *>(watched);
        // A child widget counts through its top-level window, so labels painted inside the wait
        // window are included.
        if (event->type() == QEvent::Paint && w && qobject_cast<WaitWindow *>(w->window()))
            ++pinturas;
        // Returning false lets every event go on to its target unchanged.
        return false;
    }
};

// The same manifest the schema declaration test reads, located through the test data folder.
QString manifest()
{
    return navelo::testing::testDataDir() + QStringLiteral("/schema_manifest.tsv");
}

} // namespace

class TestNavelinit : public QObject
{
    Q_OBJECT

    QStringList m_databases;
    // Holds the ini files the window tests write; each test uses its own file name.
    QTemporaryDir m_dir;

    QString newName()
    {
        // Each name is recorded before it is used, so cleanupTestCase can drop it even if the test
        // fails halfway.
        m_databases << TestServer::uniqueName(QStringLiteral("navinit"));
        return m_databases.last();
    }

private slots:
    // Runs before every test, so each one requires the test server.
    void init() { NAVELO_REQUIRE_DB(); }

    void cleanupTestCase()
    {
        // Drops every recorded name, including names whose database was never created.
        for (const QString &db : m_databases)
            TestServer::dropDatabase(db);
    }

    void freshServerGetsTheWholeSchemaAndASecondRunChangesNothing()
    {
        const QString db = newName();
        DatabaseCreator creator(navelo::testing::binDir());
        QStringList waits;
        // Keeps every wait text in order, so the test can check both the opening message and the
        // final empty text that closes the window.
        creator.onWait = [&waits](const QString &t) { waits << t; };
        auto outcome = creator.criar(TestServer::settings(db));
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        // databaseCreated is true only when the run had to create the database itself.
        QVERIFY(outcome.databaseCreated);
        QVERIFY(waits.contains(QStringLiteral("Aguarde, criando base de dados...")));
        QCOMPARE(waits.last(), QString()); // wait window closed

        const QStringList diff = navelo::testing::schemaDifferences(db, manifest());
        QVERIFY2(diff.isEmpty(), qPrintable(diff.join(u'\n')));
        // The empty database name runs the query without selecting a database; information_schema
        // is filtered by the new name.
        QCOMPARE(TestServer::scalar(QString(),
                                    QStringLiteral("select count(*) from information_schema.TABLES "
                                                   "where TABLE_SCHEMA = ?"),
                                    {db})
                     .toInt(),
                 40);
        // The query returns 1 only when all tables share one collation and that collation is a
        // latin1 one.
        QCOMPARE(
            TestServer::scalar(QString(),
                               QStringLiteral("select count(distinct TABLE_COLLATION) = 1 and "
                                              "max(TABLE_COLLATION) like 'latin1%' from "
                                              "information_schema.TABLES where TABLE_SCHEMA = ?"),
                               {db})
                .toInt(),
            1);

        // Reference tables in their order, ids from 1.
        QCOMPARE(TestServer::column(db, QStringLiteral("select id from uf order by id")).size(),
                 27);
        // The states load in a fixed order, so id 14 must be Pará. Its "á" also checks that the
        // latin1 text arrived correctly.
        QCOMPARE(TestServer::scalar(db, QStringLiteral("select concat(uf, '/', descricao) from uf "
                                                       "where id = 14"))
                     .toString(),
                 QStringLiteral("PA/Pará"));
        QCOMPARE(TestServer::scalar(db, QStringLiteral("select max(id) from uf")).toInt(), 27);
        QCOMPARE(
            TestServer::column(db, QStringLiteral("select ensino from ensino order by id")),
            (QVariantList{"Analfabeto", "Ensino Fundamental completo",
                          "Ensino Fundamental incompleto", "Ensino Médio completo",
                          "Ensino Médio incompleto", "Superior completo", "Superior incompleto",
                          "Pós-graduação", "Mestrado", "Doutorado", "Pós-doutorado"}));
        QCOMPARE(TestServer::column(
                     db, QStringLiteral("select grauparente from grauparente order by id")),
                 (QVariantList{"Bisneto(a)", "Companheiro(a)", "Cônjuge", "Enteado(a)", "Filho(a)",
                               "Mãe", "Neto(a)", "Pai", "Sogro(a)"}));
        QCOMPARE(
            TestServer::column(db,
                               QStringLiteral("select estadocivil from estadocivil order by id")),
            (QVariantList{"Solteiro(a)", "Casado(a)", "Separado(a)", "Divorciado(a)", "Viúvo(a)"}));
        // The charge types use their own vinculo numbers, which have gaps, instead of ids counted
        // from 1.
        QCOMPARE(TestServer::column(
                     db, QStringLiteral("select vinculo from tipocobranca order by vinculo")),
                 (QVariantList{1, 2, 3, 5, 6, 8, 9, 10, 13, 20, 36, 37}));

        // A snapshot taken before a second run must equal one taken after it, so running the
        // creator again changes nothing.
        const QString before = TestServer::snapshot(db);
        outcome = creator.criar(TestServer::settings(db));
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        // The database already exists now, so the second run reports that it did not create it.
        QVERIFY(!outcome.databaseCreated);
        QCOMPARE(TestServer::snapshot(db), before);
    }

    void existingDatabaseIsCompleted()
    {
        const QString db = newName();
        // The database and a partial uf table exist before the creator runs, to check that an
        // existing database is completed rather than recreated.
        QVERIFY(TestServer::exec(QStringLiteral("CREATE DATABASE `%1`").arg(db)));
        QVERIFY(TestServer::exec(
            QStringLiteral("CREATE TABLE uf (id int(11) NOT NULL, uf varchar(2) NOT NULL, "
                           "descricao varchar(30)) DEFAULT CHARSET=latin1"),
            db));
        // Row id 1 takes the key the creator's first state would use.
        QVERIFY(TestServer::exec(QStringLiteral("INSERT INTO uf VALUES (1,'XX','Próprio')"), db));

        DatabaseCreator creator(navelo::testing::binDir());
        const auto outcome = creator.criar(TestServer::settings(db));
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        // The database was there already, so databaseCreated stays false even though tables were
        // added.
        QVERIFY(!outcome.databaseCreated);
        const QStringList diff = navelo::testing::schemaDifferences(db, manifest());
        QVERIFY2(diff.isEmpty(), qPrintable(diff.join(u'\n')));
        // The row that was there stays; the states' insert found its key taken.
        QCOMPARE(TestServer::column(db, QStringLiteral("select uf from uf")), QVariantList{"XX"});
        // Tables the creator made itself receive their full seed rows.
        QCOMPARE(TestServer::scalar(db, QStringLiteral("select count(*) from estadocivil")).toInt(),
                 5);
    }

    void nameIsAnIdentifierNotSql()
    {
        // The name holds a backtick, a semicolon and SQL text. The test passes only if all of it
        // is used as one database name.
        const QString db = newName() + QStringLiteral("`; drop database mysql; -- '");
        // The full odd name is recorded as well as the base name newName added, so cleanup drops
        // the database that was really made.
        m_databases << db;
        DatabaseCreator creator(navelo::testing::binDir());
        const auto outcome = creator.criar(TestServer::settings(db));
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        QVERIFY(TestServer::databaseExists(db));
        // The server's own mysql database must still exist afterwards.
        QVERIFY(TestServer::databaseExists(QStringLiteral("mysql")));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("case_");
        QTest::addColumn<QString>("expected");
        // Each row names a case handled in failures() and a piece of text the error must contain.
        // Here the port has a letter o in place of a zero, and the error must quote the port.
        QTest::newRow("port not a number") << "porta"
                                           << "'33o6'";
        QTest::newRow("account refused") << "senha"
                                         << "Access denied";
        // Nothing listens on the chosen port, so the error only has to mention connecting.
        QTest::newRow("nothing listening") << "ninguem"
                                           << "connect";
        // Only the first two scripts are copied, so the third is missing when the creator gets to
        // it.
        QTest::newRow("missing script file") << "script"
                                             << "criar3_autoincrement.sql";
    }

    void failures()
    {
        QFETCH(QString, case_);
        QFETCH(QString, expected);
        const QString db = newName();
        ConnectionSettings s = TestServer::settings(db);
        QTemporaryDir scripts;
        QString scriptDir = navelo::testing::binDir();
        // Used only by the "ninguem" case to get a free port from the system.
        QTcpServer closed;
        if (case_ == u"porta") {
            s.porta = QStringLiteral("33o6");
        } else if (case_ == u"senha") {
            s.password += QStringLiteral("-errada");
        } else if (case_ == u"ninguem") {
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            s.porta = QString::number(closed.serverPort());
            // Between close and the creator's attempt the port could in principle be taken again;
            // the test relies on it staying free.
            closed.close(); // the port is now free and nobody answers on it
        } else {
            for (const char *name : {"criar1_banco_de_dados.sql", "criar2_indexes.sql"})
                QVERIFY(QFile::copy(scriptDir + u'/' + QLatin1String(name),
                                    scripts.filePath(QLatin1String(name))));
            // The creator reads scripts from the temporary folder that lacks the third script.
            scriptDir = scripts.path();
        }

        DatabaseCreator creator(scriptDir);
        // "never" marks that onWait was not called at all, as opposed to called with the closing
        // empty text.
        QString lastWait = QStringLiteral("never");
        creator.onWait = [&lastWait](const QString &t) { lastWait = t; };
        const auto outcome = creator.criar(s);
        QVERIFY(!outcome.ok);
        // A quick refusal must not be reported as a timeout.
        QVERIFY(!outcome.timedOut);
        QVERIFY2(outcome.error.contains(expected, Qt::CaseInsensitive), qPrintable(outcome.error));
        // The wait window is either never opened or closed again; a failure must not leave it
        // open.
        QVERIFY(lastWait.isEmpty() || lastWait == u"never");

        if (case_ == u"script") {
            // What the earlier scripts made stays; nothing after them ran.
            QVERIFY(TestServer::databaseExists(db));
            // The first script made the database and its tables, but the uf rows come later and
            // never ran, so uf is empty.
            QCOMPARE(TestServer::scalar(db, QStringLiteral("select count(*) from uf")).toInt(), 0);
        } else {
            // Failing before any script ran must leave no database behind.
            QVERIFY(!TestServer::databaseExists(db));
        }
    }

    void windowWritesSettingsAndCreates()
    {
        const QString iniPath = m_dir.filePath(QStringLiteral("Redu.ini"));
        // Constructing the window already writes the default database name into a new ini file, as
        // the check below expects.
        NavelinitWindow window(iniPath, navelo::testing::binDir());
        QStringList messages;
        // Messages are collected here instead of shown, so the click below returns without waiting
        // for a dialog.
        window.showMessage = [&messages](const QString &m) { messages << m; };
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Criar base de dados e tabelas"));
        QCOMPARE(window.bancoEdit()->text(), QStringLiteral("bancoinicial"));
        QCOMPARE(window.hostEdit()->text(), QStringLiteral("localhost"));
        QCOMPARE(window.portaEdit()->text(), QStringLiteral("3306"));
        QCOMPARE(window.usuarioEdit()->text(), QStringLiteral("root"));
        QCOMPARE(IniFile(iniPath).readString(kSecaoBase, QStringLiteral("database")),
                 QStringLiteral("bancoinicial"));

        const ConnectionSettings s = TestServer::settings(newName());
        window.hostEdit()->setText(s.server);
        window.portaEdit()->setText(s.porta);
        window.bancoEdit()->setText(s.database);
        window.usuarioEdit()->setText(s.userId);
        window.senhaEdit()->setText(s.password);
        // Installed before the click, so paints of the wait window during creation are counted.
        PinturasDeEspera espera(this);
        QTest::mouseClick(window.criarButton(), Qt::LeftButton);

        // Exactly one message, the success text; any error message would make the list differ.
        QCOMPARE(messages, QStringList{QStringLiteral("Banco de dados e tabelas criadas!")});
        QVERIFY(espera.pinturas > 0); // the wait window was on the screen
        // The window keeps no wait window once the work is done.
        QVERIFY(window.waitWindow() == nullptr);
        QVERIFY(TestServer::databaseExists(s.database));
        const IniFile ini(iniPath);
        QCOMPARE(ini.readString(kSecaoBase, QStringLiteral("DataBase")), s.database);
        const QString stored = ini.readString(kSecaoBase, QStringLiteral("Password"));
        // The password is stored protected and not as typed, yet readConnectionSettings gets the
        // typed password back from it.
        QVERIFY(protectedsecret::isProtected(stored));
        QCOMPARE(readConnectionSettings(ini).password, s.password);
    }

    void waitWindowIsPaintedBeforeTheWorkAndHasNoButtons()
    {
        NavelinitWindow window(m_dir.filePath(QStringLiteral("Espera.ini")),
                               navelo::testing::binDir());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        WaitWindow wait(&window);
        const Qt::WindowFlags flags = wait.windowFlags();
        // The wait window has no frame, stays on top, and has none of the window buttons or the
        // system menu, so the user cannot close it during the work.
        QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
        for (Qt::WindowType botao : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                     Qt::WindowCloseButtonHint, Qt::WindowSystemMenuHint})
            QVERIFY(!flags.testFlag(botao));
        QCOMPARE(wait.windowTitle(), QStringLiteral("Criar base de dados e tabelas"));

        // When setMessage returns the work starts and no event is handled until
        // it ends: the window must already be on the screen, text painted.
        PinturasDeEspera espera(this);
        wait.setMessage(QStringLiteral("Aguarde, criando base de dados..."));
        QVERIFY(wait.isVisible());
        QVERIFY(wait.windowHandle()->isExposed());
        // A nonzero count right after setMessage shows the window was painted before the call
        // returned, without the test running the event loop.
        QVERIFY(espera.pinturas > 0);
        bool mostrada = false;
        // The text may be in any label of the window; one match is enough.
        for (QLabel *l : wait.findChildren<QLabel *>())
            mostrada = mostrada || l->text() == u"Aguarde, criando base de dados...";
        QVERIFY(mostrada);
    }

    void messagesBelongToTheWindow()
    {
        NavelinitWindow window(m_dir.filePath(QStringLiteral("Mensagem.ini")),
                               navelo::testing::binDir());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        bool achada = false;
        bool ativa = false;
        // showMessage does not return until its box is closed. The timer fires inside that box's
        // event loop, checks the box and clicks its first button so the call below can return.
        QTimer::singleShot(100, this, [&] {
            auto *vista = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            achada = vista != nullptr;
            // The box must also be the active window, so it is in front of the main window and
            // takes the keyboard.
            ativa = achada && QApplication::activeWindow() == vista;
            if (vista) {
                QCOMPARE(vista->parentWidget(), &window);
                QCOMPARE(vista->windowTitle(), QStringLiteral("Criar base de dados e tabelas"));
                QVERIFY(vista->windowModality() != Qt::NonModal);
                vista->buttons().constFirst()->click();
            }
        });
        // Calls the window's own showMessage here, not a replacement, so a real box is shown.
        window.showMessage(QStringLiteral("Problema para abrir MYSQL!"));
        QVERIFY(achada);
        QVERIFY(ativa);
    }

    void unattendedMode()
    {
        const QString iniPath = m_dir.filePath(QStringLiteral("Unattended.ini"));
        const ConnectionSettings s = TestServer::settings(newName());
        {
            IniFile ini(iniPath);
            ini.writeString(kSecaoBase, QStringLiteral("DataBase"), s.database);
            ini.writeString(kSecaoBase, QStringLiteral("Server"), s.server);
            ini.writeString(kSecaoBase, QStringLiteral("Porta"), s.porta);
            ini.writeString(kSecaoBase, QStringLiteral("UserID"), s.userId);
            // The password is written in plain form; the run must replace it with its protected
            // form.
            ini.writeString(kSecaoBase, QStringLiteral("Password"), s.password);
        }
        QProcess p;
        p.start(navelo::testing::binDir() + QStringLiteral("/navelinit"),
                {QStringLiteral("--create"), QStringLiteral("--ini"), iniPath});
        // Creating the whole schema can take a while, hence two minutes.
        QVERIFY(p.waitForFinished(120000));
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(out.contains(QStringLiteral("Aguarde, criando base de dados...")));
        // The success message must be the last thing printed.
        QVERIFY(out.trimmed().endsWith(QStringLiteral("Banco de dados e tabelas criadas!")));
        QVERIFY(TestServer::databaseExists(s.database));
        // The plain password left in the file is now protected.
        QVERIFY(protectedsecret::isProtected(
            IniFile(iniPath).readString(kSecaoBase, QStringLiteral("Password"))));

        // A port that is not a number must fail before any creation, with the bad value quoted on
        // stderr and no success text on stdout.
        IniFile(iniPath).writeString(kSecaoBase, QStringLiteral("Porta"), QStringLiteral("x"));
        p.start(navelo::testing::binDir() + QStringLiteral("/navelinit"),
                {QStringLiteral("--create"), QStringLiteral("--ini"), iniPath});
        QVERIFY(p.waitForFinished(60000));
        QVERIFY(p.exitCode() != 0);
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("'x'")));
        QVERIFY(!QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("criadas")));
    }

    // A stored password made with another machine key is neither used as an
    // empty password nor overwritten: both modes say it must be typed again.
    void unreadableStoredPasswordIsKept()
    {
        const QString iniPath = m_dir.filePath(QStringLiteral("Ilegivel.ini"));
        const ConnectionSettings s = TestServer::settings(newName());
        QString protegida;
        {
            QTemporaryDir outra;
            // The key location is switched only long enough to protect the password, then set
            // back, so the program under test uses a different key.
            const QByteArray chave = qgetenv("NAVELO_MACHINE_KEY");
            qputenv("NAVELO_MACHINE_KEY", outra.filePath(QStringLiteral("k")).toLocal8Bit());
            protegida = protectedsecret::protect(s.password);
            qputenv("NAVELO_MACHINE_KEY", chave);
        }
        {
            IniFile ini(iniPath);
            ini.writeString(kSecaoBase, QStringLiteral("DataBase"), s.database);
            ini.writeString(kSecaoBase, QStringLiteral("Server"), s.server);
            ini.writeString(kSecaoBase, QStringLiteral("Porta"), s.porta);
            ini.writeString(kSecaoBase, QStringLiteral("UserID"), s.userId);
            ini.writeString(kSecaoBase, QStringLiteral("Password"), protegida);
        }
        QFile arquivo(iniPath);
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        const QByteArray antes = arquivo.readAll();
        arquivo.close();
        // Compares the file bytes with those saved before the runs. Any rewrite, even of the same
        // values, would change them.
        const auto inalterado = [&] {
            QFile f(iniPath);
            return f.open(QIODevice::ReadOnly) && f.readAll() == antes;
        };

        QProcess p;
        p.start(navelo::testing::binDir() + QStringLiteral("/navelinit"),
                {QStringLiteral("--create"), QStringLiteral("--ini"), iniPath});
        QVERIFY(p.waitForFinished(60000));
        // Exit code 1 for the unreadable password.
        QCOMPARE(p.exitCode(), 1);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(err.contains(QStringLiteral("não pode ser lida nesta máquina")), qPrintable(err));
        // No "Access denied" shows that the program did not try to log in with an empty password
        // in its place.
        QVERIFY(!err.contains(QStringLiteral("Access denied")));
        QVERIFY(inalterado());
        QVERIFY(!TestServer::databaseExists(s.database));

        NavelinitWindow window(iniPath, navelo::testing::binDir());
        QStringList messages;
        window.showMessage = [&messages](const QString &m) { messages << m; };
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The window reports the problem once, as soon as it is shown.
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages.first().contains(QStringLiteral("Informe a senha novamente")));
        // The unreadable password is not put into the field.
        QCOMPARE(window.senhaEdit()->text(), QString());
        // Creating with the field empty gives the same message again and leaves the file and the
        // server as they were.
        QTest::mouseClick(window.criarButton(), Qt::LeftButton);
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages.last(), messages.first());
        QVERIFY(inalterado());
        QVERIFY(!TestServer::databaseExists(s.database));
    }
};

QTEST_MAIN(TestNavelinit)
#include "tst_navelinit.moc"
