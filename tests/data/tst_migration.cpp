/*
 * Tests the schema migration two ways: through the TForm4 window run in-process, and through
 * `navelo --migrate` run as a child process with no display. Each case copies a template database
 * that DatabaseCreator builds once. The case then "ages" the copy by dropping what the update list
 * adds, writes an ini pointing at it, runs the migration and checks the schema against the
 * manifest, the date written back to the ini, the progress bar and the messages captured by the
 * responder set in initTestCase. Every database created is recorded in m_bases and dropped in
 * cleanupTestCase.
 */
#include "connectionsettings.h"
#include "databasecreator.h"
#include "inifile.h"
#include "mensagens.h"
#include "migrationlist.h"
#include "migrationwindow.h"
#include "protectedsecret.h"
#include "testdb.h"

#include <QLabel>
#include <QMap>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

using namespace navelo;
using navelo::testing::TestServer;

namespace {

QString manifest()
{
    // The manifest is the schema that navelo::testing::schemaDifferences compares a migrated
    // database against; an empty difference list means the schema is current.
    return navelo::testing::testDataDir() + QStringLiteral("/../dbtool/schema_manifest.tsv");
}

// What the list adds, read from the list itself: table -> columns, and the
// tables it creates.
struct Acrescimos
{
    // Keyed by table name; each value holds the added column names in the order their entries
    // appear in the list.
    QMap<QString, QStringList> colunas;
    // Tables the list creates with CREATE TABLE; envelhecer drops them whole instead of rebuilding
    // them.
    QStringList tabelas;
};

Acrescimos acrescimosDaLista()
{
    // Both patterns are anchored with ^, so only statements that begin with ALTER TABLE ... ADD or
    // CREATE TABLE are recorded; every other statement in the list is ignored.
    static const QRegularExpression coluna(QStringLiteral("^ALTER TABLE `(\\w+)` ADD `(\\w+)`"));
    static const QRegularExpression tabela(QStringLiteral("^CREATE TABLE `(\\w+)`"));
    Acrescimos a;
    for (const QString &entrada : listaAtualizacao()) {
        // The first ten characters of each entry are skipped and the SQL is matched from there; an
        // entry shorter than that gives an empty string, which matches neither pattern.
        const QString sql = entrada.mid(10);
        // The column pattern is tried first, so a statement matching both would count only as a
        // column.
        if (const auto m = coluna.match(sql); m.hasMatch())
            a.colunas[m.captured(1)] << m.captured(2);
        else if (const auto m = tabela.match(sql); m.hasMatch())
            a.tabelas << m.captured(1);
    }
    return a;
}

// Turns a complete database into an older one: drops the given tables and
// rebuilds the given tables without the given columns. Rebuilt, not altered:
// after DROP COLUMN, MariaDB refuses later ADDs with "Row size too large".
void envelhecer(const QString &db, const QStringList &tabelas,
                const QMap<QString, QStringList> &colunas, bool senhaCurta = false)
{
    // A failed QVERIFY inside this void helper records the failure and returns from the helper
    // only; the calling test goes on to its own checks.
    for (const QString &t : tabelas)
        QVERIFY(TestServer::exec(QStringLiteral("DROP TABLE `%1`").arg(t), db));
    QSqlQuery q(TestServer::admin());
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it) {
        // A table already dropped above has no CREATE statement to rebuild from, so its columns
        // are skipped.
        if (tabelas.contains(it.key()))
            continue;
        // The admin connection reads any schema; column 1 of the SHOW CREATE TABLE row holds the
        // DDL text.
        QVERIFY(q.exec(QStringLiteral("SHOW CREATE TABLE `%1`.`%2`").arg(db, it.key())));
        QVERIFY(q.next());
        QStringList linhas = q.value(1).toString().split(u'\n');
        // Column definitions in the server's DDL start with two spaces and the quoted name; the
        // trailing space keeps a column named `titular` from also removing `titularidade`.
        linhas.removeIf([&](const QString &l) {
            for (const QString &c : it.value()) {
                if (l.startsWith(QStringLiteral("  `%1` ").arg(c)))
                    return true;
            }
            return false;
        });
        QString ddl = linhas.join(u'\n');
        // Narrowing mailsenha means the later schema check also needs the migration to give the
        // column back its full length.
        if (senhaCurta)
            ddl.replace(QStringLiteral("`mailsenha` varchar(255)"),
                        QStringLiteral("`mailsenha` varchar(15)"));
        // The table is dropped and recreated, so whatever rows it held from the template copy are
        // not kept.
        QVERIFY(TestServer::exec(QStringLiteral("DROP TABLE `%1`").arg(it.key()), db));
        // On failure the rebuilt DDL is printed, which shows which line removal broke the
        // statement.
        QVERIFY2(TestServer::exec(ddl, db), qPrintable(ddl));
    }
}

bool temColuna(const QString &db, const QString &tabela, const QString &coluna)
{
    // Looks the column up in information_schema with bound parameters; the result is true only
    // when exactly one row matches.
    return TestServer::scalar(QString(),
                              QStringLiteral("select count(*) from information_schema.COLUMNS "
                                             "where TABLE_SCHEMA = ? and TABLE_NAME = ? and "
                                             "COLUMN_NAME = ?"),
                              {db, tabela, coluna})
               .toInt() == 1;
}

bool temTabela(const QString &db, const QString &tabela)
{
    // Same lookup as temColuna at table level: true only for exactly one matching row in
    // information_schema.TABLES.
    return TestServer::scalar(QString(),
                              QStringLiteral("select count(*) from information_schema.TABLES "
                                             "where TABLE_SCHEMA = ? and TABLE_NAME = ?"),
                              {db, tabela})
               .toInt() == 1;
}

} // namespace

// Test cases share the template name, the list of databases to drop, the captured message texts
// and one temporary directory that holds every ini file written.
class TestMigration : public QObject
{
    Q_OBJECT

    QStringList m_bases;
    // Empty until the first call of novaBaseCompleta; after that it names the template every case
    // copies.
    QString m_modelo;
    // Filled by the responder installed in initTestCase and cleared in init, so each case sees
    // only its own messages.
    QStringList m_mensagens;
    // The ini files live here; the directory and its files go away with the test object.
    QTemporaryDir m_pasta;

    // A copy of the database the creation scripts build (made once: running
    // the scripts for every case would cost seconds each).
    QString novaBaseCompleta()
    {
        // If creation fails, only a warning is printed; the copy still goes ahead and the case
        // then fails on its own checks.
        if (m_modelo.isEmpty()) {
            m_modelo = TestServer::uniqueName(QStringLiteral("navmigmodelo"));
            // The template is added to m_bases too, so cleanupTestCase drops it with the copies.
            m_bases << m_modelo;
            const auto r =
                DatabaseCreator(navelo::testing::binDir()).criar(TestServer::settings(m_modelo));
            if (!r.ok)
                qWarning("%s", qPrintable(r.error));
        }
        // Every call returns a new, uniquely named copy, so no case sees another case's changes.
        const QString db = TestServer::uniqueName(QStringLiteral("navmig"));
        m_bases << db;
        TestServer::copyDatabase(m_modelo, db);
        return db;
    }

    // A Redu.ini pointing at `db`; `data` is written to Atualizado/Data unless null.
    QString ini(const QString &db, const QString &data, const ConnectionSettings &alterado = {})
    {
        // The counter is static, so files are numbered across all cases (Redu1.ini, Redu2.ini,
        // ...) and never overwrite each other.
        static int n = 0;
        const QString path = m_pasta.filePath(QStringLiteral("Redu%1.ini").arg(++n));
        ConnectionSettings s = TestServer::settings(db);
        // Only non-empty fields of `alterado` override the test server's settings; a
        // default-constructed value leaves them all as they are.
        if (!alterado.porta.isEmpty())
            s.porta = alterado.porta;
        if (!alterado.password.isEmpty())
            s.password = alterado.password;
        IniFile f(path);
        f.writeString(kSecaoBase, QStringLiteral("Database"), s.database);
        f.writeString(kSecaoBase, QStringLiteral("Server"), s.server);
        f.writeString(kSecaoBase, QStringLiteral("Porta"), s.porta);
        f.writeString(kSecaoBase, QStringLiteral("UserID"), s.userId);
        // The password is stored through protectedsecret::protect, in the same form the program
        // reads it.
        f.writeString(kSecaoBase, QStringLiteral("Password"), protectedsecret::protect(s.password));
        // A null `data` writes no Atualizado section at all, while an empty but non-null string
        // would write an empty Data value.
        if (!data.isNull())
            f.writeString(kSecaoAtualizado, QStringLiteral("Data"), data);
        return path;
    }

    static QString data(const QString &path)
    {
        // A fresh IniFile is opened on each read, so the value reflects whatever the migration
        // wrote to the file.
        return IniFile(path).readString(kSecaoAtualizado, QStringLiteral("Data"));
    }

    struct Execucao
    {
        // Stays -1 when the process timed out or did not exit normally, so a crash never compares
        // equal to an exit code.
        int codigo = -1;
        QString saida;
        QString erros;
    };

    // `navelo --migrate` as a script runs it: no display at all.
    static Execucao migrar(const QStringList &argumentos)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With the platform and display variables removed, the binary has to finish its work
        // without opening any window.
        for (const char *v : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QString::fromLatin1(v));
        p.setProcessEnvironment(env);
        p.start(navelo::testing::binDir() + QStringLiteral("/navelo"),
                QStringList{QStringLiteral("--migrate")} + argumentos);
        Execucao e;
        // Waits up to 180000 ms (three minutes). On timeout the process is killed and reaped, and
        // the result keeps codigo -1 with a message in erros.
        if (!p.waitForFinished(180000)) {
            p.kill();
            p.waitForFinished();
            e.erros = QStringLiteral("navelo --migrate did not end");
            return e;
        }
        e.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        e.saida = QString::fromUtf8(p.readAllStandardOutput());
        e.erros = QString::fromUtf8(p.readAllStandardError());
        return e;
    }

    static int linhas(const QString &db, const QString &tabela)
    {
        // Plain row count, used to check how many reference rows the migration added.
        return TestServer::scalar(db, QStringLiteral("select count(*) from `%1`").arg(tabela))
            .toInt();
    }

private slots:
    void initTestCase()
    {
        // Every message text is recorded and true is returned for it; the cases then assert the
        // list is empty or matches exactly.
        Mensagens::setResponder([this](Mensagens::Tipo, const QString &texto) {
            m_mensagens << texto;
            return true;
        });
    }

    void init()
    {
        NAVELO_REQUIRE_DB();
        // Cleared before each case so leftovers from an earlier case never reach a later
        // comparison.
        m_mensagens.clear();
    }

    void cleanupTestCase()
    {
        // The responder is reset before the databases are dropped; every name in m_bases, the
        // template included, is removed.
        Mensagens::setResponder({});
        for (const QString &db : m_bases)
            TestServer::dropDatabase(db);
    }

    void olderDatabaseReachesTheCurrentSchema()
    {
        const QString db = novaBaseCompleta();
        const Acrescimos a = acrescimosDaLista();
        // Everything the list adds is removed, and mailsenha is narrowed, so all entries have work
        // to do.
        envelhecer(db, a.tabelas, a.colunas, true);
        QVERIFY(!temTabela(db, QStringLiteral("patrimonio")));
        QVERIFY(!temColuna(db, QStringLiteral("socio"), QStringLiteral("cooperativa")));

        // The variable is set only around construction and unset before exec, yet lblSuporte must
        // still show the address: the window reads it when it is built.
        qputenv("NAVELO_EMAIL_SUPORTE", "suporte@exemplo.com.br");
        // With no Atualizado section, the window reports 01/01/1900 as the base date and runs the
        // list from its start.
        const QString path = ini(db, QString()); // no Atualizado section at all
        TForm4 janela(nullptr, path);
        qunsetenv("NAVELO_EMAIL_SUPORTE");
        janela.exec();

        QVERIFY(m_mensagens.isEmpty());
        QCOMPARE(janela.findChild<QLabel *>(QStringLiteral("lblData"))->text(),
                 QStringLiteral("Data base: 01/01/1900"));
        QVERIFY(janela.findChild<QLabel *>(QStringLiteral("lblSuporte"))
                    ->text()
                    .contains(QStringLiteral("suporte@exemplo.com.br")));
        const QStringList diff = navelo::testing::schemaDifferences(db, manifest());
        QVERIFY2(diff.isEmpty(), qPrintable(diff.join(u'\n')));
        // After a successful run the ini holds 21/05/2023, the date of the newest entries.
        QCOMPARE(data(path), QStringLiteral("21/05/2023"));
        const auto *barra = janela.findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
        // The bar's maximum is the list size minus one, and a finished run leaves the bar at that
        // maximum.
        QCOMPARE(barra->maximum(), listaAtualizacao().size() - 1);
        QCOMPARE(barra->value(), barra->maximum());
        // The tables the list creates take new rows with their own keys.
        QVERIFY(
            TestServer::exec(QStringLiteral("INSERT INTO patrimonio (item) VALUES ('Barco')"), db));
        // The recreated patrimonio gives its first row id 1, so the table the list creates carries
        // its own generated key.
        QCOMPARE(TestServer::scalar(db, QStringLiteral("select id from patrimonio")).toInt(), 1);
    }

    void completeDatabasePassesUnchanged()
    {
        const QString db = novaBaseCompleta();
        // A snapshot taken before the run must equal one taken after, so a complete database is
        // left exactly as it was.
        const QString antes = TestServer::snapshot(db);
        const QString path = ini(db, QStringLiteral("01/01/1900"));
        TForm4 janela(nullptr, path);
        janela.exec();

        QVERIFY(m_mensagens.isEmpty());
        // 60 is the number of tries the migration holds when setTentativas is not called.
        QCOMPARE(janela.migracao().tentativas(), 60);
        QCOMPARE(TestServer::snapshot(db), antes);
        QCOMPARE(data(path), QStringLiteral("21/05/2023"));
        // Each command considered is either applied or refused; together they cover the list size
        // minus one, the same count as the bar's maximum.
        QCOMPARE(janela.migracao().comandosAplicados() + janela.migracao().comandosRecusados(),
                 listaAtualizacao().size() - 1);
    }

    // Entries of the remembered date and later run, earlier ones do not. The
    // database misses one column of 22/04, one of 24/04 and the table of 21/05.
    void rememberedDateChoosesTheEntries_data()
    {
        // Worked counts: from 22/04/2023 on, 47 entries run and restore all three additions; from
        // 24/04 on, 43 run and titular stays missing; from 21/05 only 6 run, restoring just
        // patrimonio; after the newest date nothing runs.
        QTest::addColumn<QString>("lembrada");
        QTest::addColumn<int>("executadas");
        QTest::addColumn<bool>("titular");    // embarcasocio.titular, 22/04/2023
        QTest::addColumn<bool>("ufrgp");      // socio.ufrgp, 24/04/2023
        QTest::addColumn<bool>("patrimonio"); // 21/05/2023
        QTest::newRow("22/04/2023") << "22/04/2023" << 47 << true << true << true;
        QTest::newRow("24/04/2023") << "24/04/2023" << 43 << false << true << true;
        QTest::newRow("21/05/2023") << "21/05/2023" << 6 << false << false << true;
        // Even here the ini ends at 21/05/2023 (checked below), so a remembered date later than
        // the list is set back to the newest entry.
        QTest::newRow("after the newest entry") << "01/06/2023" << 0 << false << false << false;
    }

    void rememberedDateChoosesTheEntries()
    {
        QFETCH(QString, lembrada);
        QFETCH(int, executadas);
        QFETCH(bool, titular);
        QFETCH(bool, ufrgp);
        QFETCH(bool, patrimonio);
        const QString db = novaBaseCompleta();
        // Only the three additions under test are removed, so each row's booleans show exactly
        // which date's entries ran.
        envelhecer(db, {QStringLiteral("patrimonio")},
                   {{QStringLiteral("embarcasocio"), {QStringLiteral("titular")}},
                    {QStringLiteral("socio"), {QStringLiteral("ufrgp")}}});

        const QString path = ini(db, lembrada);
        TForm4 janela(nullptr, path);
        janela.exec();

        QVERIFY(m_mensagens.isEmpty());
        QCOMPARE(janela.migracao().comandosAplicados() + janela.migracao().comandosRecusados(),
                 executadas);
        QCOMPARE(temColuna(db, QStringLiteral("embarcasocio"), QStringLiteral("titular")), titular);
        QCOMPARE(temColuna(db, QStringLiteral("socio"), QStringLiteral("ufrgp")), ufrgp);
        QCOMPARE(temTabela(db, QStringLiteral("patrimonio")), patrimonio);
        QCOMPARE(data(path), QStringLiteral("21/05/2023"));
        const auto *barra = janela.findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
        QCOMPARE(barra->value(), barra->maximum());
    }

    // An old database with empty reference tables reaches the current schema
    // and gets its reference rows, without any window; a table the office has
    // filled is left alone.
    void unattendedMigrationBringsAnOldDatabaseUp()
    {
        const QString db = novaBaseCompleta();
        const Acrescimos a = acrescimosDaLista();
        // Unlike the window case, mailsenha keeps its full length here.
        envelhecer(db, a.tabelas, a.colunas);
        // The four reference tables are emptied, except that ensino then gets one row of the
        // office's own; after the run that table must still hold just that one row.
        for (const char *t : {"uf", "ensino", "grauparente", "estadocivil"})
            QVERIFY(TestServer::exec(QStringLiteral("DELETE FROM `%1`").arg(QLatin1String(t)), db));
        QVERIFY(TestServer::exec(
            QStringLiteral("INSERT INTO ensino (ensino) VALUES ('Alfabetização de adultos')"), db));
        const QString path = ini(db, QString());

        // Passed as two arguments here and as a single `--ini=` argument in the second run, so
        // both forms are exercised.
        const Execucao e = migrar({QStringLiteral("--ini"), path});
        QVERIFY2(e.codigo == 0, qPrintable(e.erros));
        QVERIFY(e.erros.isEmpty());
        // Standard output is compared exactly: the base date read from the ini, then the date
        // remembered after the run.
        QCOMPARE(e.saida, QStringLiteral("Data base: 01/01/1900\nData lembrada: 21/05/2023\n"));
        QCOMPARE(data(path), QStringLiteral("21/05/2023"));
        const QStringList diff = navelo::testing::schemaDifferences(db, manifest());
        QVERIFY2(diff.isEmpty(), qPrintable(diff.join(u'\n')));
        // Expected counts after refilling: 27 rows in uf, 9 in grauparente and 5 in estadocivil,
        // while ensino keeps its single row.
        QCOMPARE(linhas(db, QStringLiteral("uf")), 27);
        QCOMPARE(linhas(db, QStringLiteral("grauparente")), 9);
        QCOMPARE(linhas(db, QStringLiteral("estadocivil")), 5);
        QCOMPARE(linhas(db, QStringLiteral("ensino")), 1);

        // Run again, nothing left to do: still a success, nothing added.
        const Execucao de_novo = migrar({QStringLiteral("--ini=") + path});
        QVERIFY2(de_novo.codigo == 0, qPrintable(de_novo.erros));
        QCOMPARE(de_novo.saida,
                 QStringLiteral("Data base: 21/05/2023\nData lembrada: 21/05/2023\n"));
        QCOMPARE(linhas(db, QStringLiteral("uf")), 27);
    }

    void unattendedMigrationFailsLoudly_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("codigo");
        // Exit code 1 is expected for runtime failures and 2 for an unknown option; each text in
        // trechos must appear somewhere in standard error.
        QTest::addColumn<QStringList>("trechos");
        QTest::newRow("server unreachable")
            << "fechado" << 1 << QStringList{"Esgotado o tempo para conexão a base de dados!"};
        QTest::newRow("no database name")
            << "sem nome" << 1 << QStringList{"não pode ser aberta ou não definida"};
        QTest::newRow("a needed statement refused")
            << "recusa" << 1
            << QStringList{"patrimonio.id", "Comando recusado: CREATE TABLE `patrimonio`",
                           "already exists"};
        QTest::newRow("unknown option") << "opcao" << 2 << QStringList{"--janela", "Uso"};
    }

    void unattendedMigrationFailsLoudly()
    {
        QFETCH(QString, caso);
        QFETCH(int, codigo);
        QFETCH(QStringList, trechos);
        const QString db = novaBaseCompleta();
        ConnectionSettings alterado;
        if (caso == u"fechado") {
            // Listening takes a free local port; the server is destroyed at the end of this block,
            // so the port refuses connections during the run.
            QTcpServer livre; // a port where nothing listens once it is closed
            QVERIFY(livre.listen(QHostAddress::LocalHost));
            alterado.porta = QString::number(livre.serverPort());
        } else if (caso == u"recusa") {
            // A table of that name that is not the list's: its CREATE fails
            // and the columns the program reads are not there.
            QVERIFY(TestServer::exec(QStringLiteral("DROP TABLE patrimonio"), db));
            QVERIFY(TestServer::exec(QStringLiteral("CREATE TABLE patrimonio (bem int)"), db));
        }
        const QString path = ini(db, QStringLiteral("01/01/1900"), alterado);
        // The Database key is overwritten with an empty value after ini has written the real name.
        if (caso == u"sem nome")
            IniFile(path).writeString(kSecaoBase, QStringLiteral("Database"), QString());
        QStringList argumentos{QStringLiteral("--ini"), path};
        if (caso == u"opcao")
            argumentos << QStringLiteral("--janela");

        const Execucao e = migrar(argumentos);
        QCOMPARE(e.codigo, codigo);
        for (const QString &t : trechos)
            QVERIFY2(e.erros.contains(t), qPrintable(e.erros));
        // On every failure the "Data lembrada" line is missing from standard output.
        QVERIFY(!e.saida.contains(QStringLiteral("Data lembrada")));
        // For every case but "recusa", the remembered date must still be the 01/01/1900 written
        // before the run.
        if (caso != u"recusa")
            QCOMPARE(data(path), QStringLiteral("01/01/1900"));
    }

    // Each failure shows its message (or none), applies nothing and leaves Data as it was.
    void failuresApplyNothing_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("lembrada");
        QTest::addColumn<QString>("mensagem");
        const QString semBase = QStringLiteral(
            "Base de dados  não pode ser aberta ou não definida.\nVerifique as configurações.");
        const QString tempo = QStringLiteral("Esgotado o tempo para conexão a base de dados!");
        QTest::newRow("no database name") << "sem nome"
                                          << "01/01/1900" << semBase;
        QTest::newRow("blank database name") << "em branco"
                                             << "01/01/1900" << semBase;
        // The port text holds a letter o in place of a digit; it is rejected with its own message,
        // naming the text as it was written.
        QTest::newRow("port not a number")
            << "porta"
            << "01/01/1900"
            << "'33o6' não é um número de porta válido.\nVerifique as configurações.";
        QTest::newRow("server never answers") << "mudo"
                                              << "01/01/1900" << tempo;
        // A refused account yields the same timeout message as a server that never answers.
        QTest::newRow("account refused") << "senha"
                                         << "01/01/1900" << tempo;
        // An impossible date or one not in dd/mm/yyyy form gives no message at all, and Data is
        // left as it was.
        QTest::newRow("remembered date not a date") << ""
                                                    << "31/02/2023" << QString();
        QTest::newRow("remembered date not dd/mm/yyyy") << ""
                                                        << "2023-04-24" << QString();
    }

    void failuresApplyNothing()
    {
        QFETCH(QString, caso);
        QFETCH(QString, lembrada);
        QFETCH(QString, mensagem);
        const QString db = novaBaseCompleta();
        // Only patrimonio is removed, so any statement that ran would leave the table present, and
        // the check below would catch it.
        envelhecer(db, {QStringLiteral("patrimonio")}, {});

        ConnectionSettings alterado;
        // Declared outside the branches so it keeps listening for the whole of exec; in the other
        // cases it never listens.
        QTcpServer mudo; // accepts connections and never greets
        if (caso == u"porta") {
            alterado.porta = QStringLiteral("33o6");
        } else if (caso == u"senha") {
            alterado.password = TestServer::settings().password + QStringLiteral("-errada");
        } else if (caso == u"mudo") {
            QVERIFY(mudo.listen(QHostAddress::LocalHost));
            alterado.porta = QString::number(mudo.serverPort());
        }
        const QString path = ini(db, lembrada, alterado);
        if (caso == u"sem nome")
            IniFile(path).writeString(kSecaoBase, QStringLiteral("Database"), QString());
        else if (caso == u"em branco")
            IniFile(path).writeString(kSecaoBase, QStringLiteral("Database"),
                                      QStringLiteral("   "));

        // Three tries keep the failing connection cases short, and in the "mudo" case they set the
        // number of connections expected.
        constexpr int kTentativas = 3;
        TForm4 janela(nullptr, path);
        janela.setTentativas(kTentativas);
        janela.exec();

        // An empty expected message means no message at all may have been shown.
        QCOMPARE(m_mensagens, mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        QCOMPARE(data(path), lembrada);
        QVERIFY(!temTabela(db, QStringLiteral("patrimonio")));
        if (caso == u"mudo") {
            int tentativas = 0;
            // waitForNewConnection(0) polls without blocking; each connection the program opened
            // is counted once, and the total must equal the tries set.
            while (mudo.hasPendingConnections() || mudo.waitForNewConnection(0))
                tentativas += mudo.nextPendingConnection() ? 1 : 0;
            QCOMPARE(tentativas, kTentativas);
        }
    }
};

// QTEST_MAIN creates the application object that the windows need.
QTEST_MAIN(TestMigration)
#include "tst_migration.moc"
