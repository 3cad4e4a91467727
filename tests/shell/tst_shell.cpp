/*
 * Drives the program's start, TForm1::iniciar, against fresh copies of a scripted database.
 * initTestCase builds one model database when a server is reachable. novaInstalacao copies it for
 * each test and writes a Redu.ini in a numbered folder pointing at the copy; every database made
 * is recorded so cleanupTestCase drops it. All message boxes are recorded and answered yes, and
 * responderLogin fills the modal login window from a polling timer, because iniciar does not
 * return while that window is up. Tests that need no server cover log numbering, the splash
 * progress and single instance.
 */
#include "databasecreator.h"
#include "datamodule.h"
#include "errorlog.h"
#include "fileversion.h"
#include "inifile.h"
#include "mainwindow.h"
#include "mensagens.h"
#include "passwordhash.h"
#include "sessao.h"
#include "singleinstance.h"
#include "splashscreen.h"
#include "testdb.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

using namespace navelo;
using navelo::testing::TestServer;

namespace {

// Put into NAVELO_SENHA_ADMIN in initTestCase; used to log in as "Administrador".
const QString kAdminSenha = QStringLiteral("adm123");

// Answers the login window as soon as it is up, with the given account.
void responderLogin(const QString &login, const QString &senha)
{
    // The timer is owned by qApp and polls every 20 ms, because the login window is modal and
    // comes up while iniciar is running.
    auto *timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, login, senha] {
        QWidget *modal = QApplication::activeModalWidget();
        // Any other modal window is left alone; polling goes on until the login window itself is
        // active.
        if (!modal || modal->metaObject()->className() != QByteArray("navelo::TForm6"))
            return;
        // The first two line edits are taken as login and password.
        const QList<QLineEdit *> edits = modal->findChildren<QLineEdit *>();
        if (edits.size() < 2)
            return;
        edits[0]->setText(login);
        edits[1]->setText(senha);
        for (QPushButton *b : modal->findChildren<QPushButton *>())
            if (b->text() == u"Acessa") {
                // Stopped and deleted before the click, so each call answers one login only.
                timer->stop();
                timer->deleteLater();
                b->click();
                return;
            }
    });
    timer->start();
}

} // namespace

class TestShell : public QObject
{
    Q_OBJECT

    QString m_modelo;
    // Every database made, the model included, so cleanupTestCase can drop them all.
    QStringList m_bases;
    QStringList m_mensagens;
    QTemporaryDir m_dir;
    // Numbers the installation folders 1, 2, … inside m_dir.
    int m_pastas = 0;

    // A fresh copy of a scripted database and a program folder whose Redu.ini
    // points at it.
    QString novaInstalacao(QString *db, const QString &porta = QString(),
                           const QString &senha = QString())
    {
        *db = TestServer::uniqueName(QStringLiteral("navshell"));
        m_bases << *db;
        TestServer::copyDatabase(m_modelo, *db);
        const QString pasta = m_dir.filePath(QString::number(++m_pastas));
        QDir().mkpath(pasta);
        const ConnectionSettings s = TestServer::settings(*db);
        IniFile ini(pasta + QStringLiteral("/Redu.ini"));
        ini.writeString(kSecaoBase, QStringLiteral("DataBase"), s.database);
        ini.writeString(kSecaoBase, QStringLiteral("Server"), s.server);
        // `porta` and `senha` override the server's values only for the failure cases.
        ini.writeString(kSecaoBase, QStringLiteral("Porta"), porta.isEmpty() ? s.porta : porta);
        ini.writeString(kSecaoBase, QStringLiteral("UserID"), s.userId);
        ini.writeString(kSecaoBase, QStringLiteral("Password"),
                        senha.isEmpty() ? s.password : senha);
        // "não" keeps the start from reaching an update server unless a test turns it on.
        ini.writeString(kSecaoAtualizado, QStringLiteral("AcessaFTP"), QStringLiteral("não"));
        ini.writeString(kSecaoAtualizado, QStringLiteral("Data"), QStringLiteral("21/05/2023"));
        return pasta;
    }

    QStringList logLinhas(const QString &pasta)
    {
        QFile f(pasta + QStringLiteral("/LogErro.txt"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // Missing file gives an empty list; otherwise the Windows-1252 text is split on CRLF, with
        // blank lines dropped.
        return decodeWindows1252(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

private slots:
    void initTestCase()
    {
        // Set before any start, so every test can log in as Administrador with kAdminSenha.
        qputenv("NAVELO_SENHA_ADMIN", kAdminSenha.toUtf8());
        Mensagens::setResponder([this](Mensagens::Tipo, const QString &texto) {
            m_mensagens << texto;
            return true;
        });
        // Without a server no model is made; tests that need one skip through NAVELO_REQUIRE_DB.
        if (!TestServer::available())
            return;
        m_modelo = TestServer::uniqueName(QStringLiteral("navshellmodelo"));
        m_bases << m_modelo;
        const auto r =
            DatabaseCreator(navelo::testing::binDir()).criar(TestServer::settings(m_modelo));
        QVERIFY2(r.ok, qPrintable(r.error));
    }

    void init() { m_mensagens.clear(); }

    void cleanupTestCase()
    {
        for (const QString &db : m_bases)
            TestServer::dropDatabase(db);
    }

    void startReachesTheMainWindow()
    {
        NAVELO_REQUIRE_DB();
        QString db;
        const QString pasta = novaInstalacao(&db);
        // A stored width of 0 with height 250 produces the logo size checked below: 136x250.
        TestServer::exec(QStringLiteral("UPDATE parametros SET sindicato = 'Colônia Z-3', "
                                        "mailadmin = 'z3@colonia.org', larguralogo = 0, "
                                        "alturalogo = 250"),
                         db);
        TForm1 form(pasta);
        form.sairAoEncerrar = false;
        responderLogin(QStringLiteral("Administrador"), kAdminSenha);
        QVERIFY(form.iniciar());
        QVERIFY2(m_mensagens.isEmpty(), qPrintable(m_mensagens.join(u'|')));
        // Only the main tool bar shows after the start; category bars such as MenuC stay hidden.
        QVERIFY(!form.MenuPrincipal->isHidden());
        QVERIFY(form.MenuC->isHidden());
        QCOMPARE(form.painel(1)->text(), QStringLiteral("Gestão de Sindicato de Pesca"));
        QVERIFY(form.painel(2)->text().startsWith(QStringLiteral("Versão: ")));
        QCOMPARE(form.painel(5)->text(), QStringLiteral("Usuário: Administrador"));
        QCOMPARE(form.painel(6)->text(), QStringLiteral("Colônia Z-3"));
        QCOMPARE(form.cabecalho(QStringLiteral("sindicato"))->text(),
                 QStringLiteral("Colônia Z-3"));
        QCOMPARE(form.cabecalho(QStringLiteral("mailadmin"))->text(),
                 QStringLiteral("z3@colonia.org"));
        QCOMPARE(form.logo()->size(), QSize(136, 250));
        // A name saved later, on the parameters screen, shows at once in both places.
        Dataset *parametros = DM->tblparametros;
        QVERIFY(parametros->edit());
        parametros->setValue(QStringLiteral("sindicato"), QStringLiteral("Colônia Z-3 de Itajaí"));
        QVERIFY(parametros->post());
        QCOMPARE(form.painel(6)->text(), QStringLiteral("Colônia Z-3 de Itajaí"));
        QCOMPARE(form.cabecalho(QStringLiteral("sindicato"))->text(),
                 QStringLiteral("Colônia Z-3 de Itajaí"));
        QCOMPARE(sessao().tipousuario, QStringLiteral("A"));
        QVERIFY(form.botaoConfiguracoes->isEnabled());
        // The reference tables were filled and the first account created.
        QCOMPARE(TestServer::scalar(db, QStringLiteral("select count(*) from usuario")).toInt(), 1);
        QVERIFY(passwordhash::ehHash(
            TestServer::scalar(db, QStringLiteral("select senha from usuario")).toString()));
        // The plain password of Redu.ini was written back protected.
        QVERIFY(IniFile(pasta + QStringLiteral("/Redu.ini"))
                    .readString(kSecaoBase, QStringLiteral("Password"))
                    .startsWith(QStringLiteral("{protegido}")));

        // Categories of the menu bar and the main tool bar show their tool bar.
        form.mostraMenu(form.MenuD);
        QVERIFY(!form.MenuD->isHidden());
        QVERIFY(form.MenuC->isHidden());
        QVERIFY(!form.MenuPrincipal->isHidden());
    }

    void operatorCannotReachSettings()
    {
        NAVELO_REQUIRE_DB();
        QString db;
        const QString pasta = novaInstalacao(&db);
        // An operator account ('O') with a hashed password; after logging in, the settings menu
        // and button are disabled.
        QVERIFY(TestServer::exec(QStringLiteral("INSERT INTO usuario (nome, login, senha, tipo) "
                                                "VALUES ('Operadora', 'ana', '%1', 'O')")
                                     .arg(passwordhash::gerarHash(QStringLiteral("op1"))),
                                 db));
        TForm1 form(pasta);
        form.sairAoEncerrar = false;
        responderLogin(QStringLiteral("ana"), QStringLiteral("op1"));
        QVERIFY(form.iniciar());
        QCOMPARE(sessao().tipousuario, QStringLiteral("O"));
        QVERIFY(!form.menuConfiguracoes->menuAction()->isEnabled());
        QVERIFY(!form.botaoConfiguracoes->isEnabled());
        QCOMPARE(form.painel(5)->text(), QStringLiteral("Usuário: Operadora"));
    }

    void missingTablesAreLogged_data()
    {
        QTest::addColumn<int>("faltando");
        QTest::addColumn<QString>("primeiro");
        QTest::addColumn<QString>("ultimo");
        QTest::newRow("three") << 3 << "1  Tabela :"
                               << "3  Tabela :";
        QTest::newRow("eleven") << 11 << "01  Tabela :"
                                << "11  Tabela :";
    }

    void missingTablesAreLogged()
    {
        NAVELO_REQUIRE_DB();
        QFETCH(int, faltando);
        QFETCH(QString, primeiro);
        QFETCH(QString, ultimo);
        QString db;
        const QString pasta = novaInstalacao(&db);
        // The first `faltando` names are dropped, so the start cannot open those tables.
        const QStringList tabelas = {"categoria", "cidade",     "conta",      "ensino",
                                     "historico", "localidade", "medico",     "nacionalidade",
                                     "profissao", "classconta", "tabservicos"};
        for (int i = 0; i < faltando; ++i)
            QVERIFY(TestServer::exec(QStringLiteral("DROP TABLE `%1`").arg(tabelas[i]), db));
        TForm1 form(pasta);
        form.sairAoEncerrar = false;
        QVERIFY(!form.iniciar());
        QVERIFY(!form.pode);
        const QStringList log = logLinhas(pasta);
        // Log layout: a dated title line, a rule of 85 dashes, then one numbered line per missing
        // table. Numbers are padded to the same width: with 11 tables the first is "01", with 3 it
        // is "1".
        QCOMPARE(log.size(), faltando + 2);
        QVERIFY(log[0].startsWith(QStringLiteral("LOG DE ERRO DE ABERTURA ")));
        QCOMPARE(log[1], QString(85, u'-'));
        QVERIFY2(log[2].startsWith(primeiro), qPrintable(log[2]));
        QVERIFY2(log.last().startsWith(ultimo), qPrintable(log.last()));
        QCOMPARE(log[2], primeiro + QStringLiteral("tblcategoria não pode ser aberta"));
        QCOMPARE(m_mensagens.first(), QStringLiteral("Tabela :tblcategoria não pode ser aberta"));
        // One message per table, then "Problema para abrir…" at index `faltando`, and last the
        // notice that the database will be closed.
        QVERIFY(m_mensagens.at(faltando).startsWith(QStringLiteral("Problema para abrir")));
        QCOMPARE(m_mensagens.last(), QStringLiteral("A Base de dados será fechada!"));
    }

    void logNumbering_data()
    {
        QTest::addColumn<int>("entradas");
        QTest::addColumn<QString>("primeira");
        QTest::addColumn<QString>("ultima");
        // Padding examples: 1 entry gives "1"; 10 give "1" to "10"; 11 give "01" to "11"; 101 give
        // "001" to "101".
        QTest::newRow("one") << 1 << "1  t1"
                             << "1  t1";
        QTest::newRow("ten") << 10 << "1  t1"
                             << "10  t10";
        QTest::newRow("eleven") << 11 << "01  t1"
                                << "11  t11";
        QTest::newRow("hundred and one") << 101 << "001  t1"
                                         << "101  t101";
    }

    void logNumbering()
    {
        QFETCH(int, entradas);
        QFETCH(QString, primeira);
        QFETCH(QString, ultima);
        QStringList list;
        for (int i = 1; i <= entradas; ++i)
            list << QStringLiteral("t%1").arg(i);
        // A fixed moment, 5 March 2024 08:09:10, gives a known title line.
        const QStringList lines = textoLogErro(list, QDateTime(QDate(2024, 3, 5), QTime(8, 9, 10)))
                                      .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines[0], QStringLiteral("LOG DE ERRO DE ABERTURA 05/03/2024 08:09:10"));
        QCOMPARE(lines[2], primeira);
        QCOMPARE(lines.last(), ultima);
        // An empty list produces no text at all.
        QVERIFY(textoLogErro({}, QDateTime::currentDateTime()).isEmpty());
    }

    void connectionFailuresEndTheStart_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("port not a number") << "porta";
        QTest::newRow("refused account") << "senha";
    }

    void connectionFailuresEndTheStart()
    {
        NAVELO_REQUIRE_DB();
        QFETCH(QString, caso);
        QString db;
        // "33o6" is not a number; the other case uses a password the server refuses. Both end the
        // start with the same message and no data module.
        const QString pasta = caso == u"porta"
                                  ? novaInstalacao(&db, QStringLiteral("33o6"))
                                  : novaInstalacao(&db, QString(), QStringLiteral("senha-errada"));
        TForm1 form(pasta);
        form.sairAoEncerrar = false;
        QVERIFY(!form.iniciar());
        QCOMPARE(m_mensagens.last(), QStringLiteral("Base de dados não pode ser aberta!"));
        QVERIFY(form.dm() == nullptr);
    }

    void emptyDatabaseNameEndsWithItsMessage()
    {
        NAVELO_REQUIRE_DB();
        QString db;
        const QString pasta = novaInstalacao(&db);
        TForm1 form(pasta);
        // mudapele reads the settings first; clearing p_database afterwards reaches abrebase's
        // check for an empty name.
        form.mudapele();
        form.p_database.clear();
        QString erro;
        // abrebase still returns true here, but pode is false and the only message asks to check
        // the settings.
        QVERIFY(form.abrebase(&erro));
        QVERIFY(!form.pode);
        QCOMPARE(m_mensagens, QStringList{QStringLiteral(
                                  "Base de dados não definida.\nVerifique as configurações.")});
        // LogErro.txt is created but holds no lines.
        QVERIFY(QFile::exists(pasta + QStringLiteral("/LogErro.txt")));
        QVERIFY(logLinhas(pasta).isEmpty());
    }

    void firstRunQuestionAndDefaults()
    {
        QTemporaryDir pasta;
        // An ini with only an empty Porta is treated as a first run.
        IniFile(pasta.filePath(QStringLiteral("Redu.ini")))
            .writeString(kSecaoBase, QStringLiteral("Porta"), QString());
        TForm1 form(pasta.path());
        // Answers "Não" to the question mudapele asks, then yes is restored for the rest of the
        // run.
        Mensagens::setResponder([this](Mensagens::Tipo, const QString &texto) {
            m_mensagens << texto;
            return false; // "Não"
        });
        form.mudapele();
        Mensagens::setResponder([this](Mensagens::Tipo, const QString &texto) {
            m_mensagens << texto;
            return true;
        });
        QCOMPARE(m_mensagens,
                 QStringList{QStringLiteral("Deseja receber atualizações automaticamente?")});
        const IniFile ini(pasta.filePath(QStringLiteral("Redu.ini")));
        // The answer is stored as "não", and defaults are filled in: Porta 3306, a database name,
        // Backup "Não"; p_porta follows.
        QCOMPARE(ini.readString(kSecaoAtualizado, QStringLiteral("AcessaFTP")),
                 QStringLiteral("não"));
        QCOMPARE(ini.readString(kSecaoBase, QStringLiteral("Porta")), QStringLiteral("3306"));
        QCOMPARE(ini.readString(kSecaoBase, QStringLiteral("Database")),
                 QStringLiteral("rizezodid"));
        QCOMPARE(ini.readString(kSecaoBase, QStringLiteral("Backup")), QStringLiteral("Não"));
        QCOMPARE(form.p_porta, QStringLiteral("3306"));
        // Asked once: the next start reads the answer.
        m_mensagens.clear();
        // A second start reads the stored answer and asks nothing.
        TForm1 again(pasta.path());
        again.mudapele();
        QVERIFY(m_mensagens.isEmpty());
    }

    void memberAndBankChecks()
    {
        NAVELO_REQUIRE_DB();
        QString db;
        const QString pasta = novaInstalacao(&db);
        TForm1 form(pasta);
        form.sairAoEncerrar = false;
        responderLogin(QStringLiteral("Administrador"), kAdminSenha);
        QVERIFY(form.iniciar());

        // With no members, both menu items show a message before any screen opens, as do
        // checaSocio with the given text and checaBanco; the four messages come in that order.
        form.acao(QStringLiteral("MenuR/Aniversários"))->trigger();
        form.acao(QStringLiteral("MenuR/Situação Sócio"))->trigger();
        QVERIFY(!form.checaSocio(QStringLiteral("Nednhuma sócio cadastrado!")));
        QVERIFY(!form.checaBanco());
        QCOMPARE(m_mensagens, (QStringList{QStringLiteral("Nednhuma sócio cadastrado!"),
                                           QStringLiteral("Nenhuma sócio cadastrado!"),
                                           QStringLiteral("Nednhuma sócio cadastrado!"),
                                           QStringLiteral("Nenhum banco cadastrado!")}));
        // Every screen of the menus is built now: the slip screen is there to be used.
        QAction *boleto = form.acao(QStringLiteral("MenuF/Gera Boleto"));
        QVERIFY(boleto && boleto->isEnabled() && boleto->isVisible());
        QVERIFY(form.acao(QStringLiteral("Configurações/Sobre"))->isEnabled());
        QVERIFY(form.acao(QStringLiteral("Configurações/Cadastro de Usuários"))->isEnabled());
        QVERIFY(form.acao(QStringLiteral("MenuP/Usuários"))->isEnabled());

        // Three members in the order Beto, Zilda, Ana; the cursor is then put on the first row.
        for (const char *nome : {"Beto", "Zilda", "Ana"})
            QVERIFY(TestServer::exec(
                QStringLiteral("INSERT INTO socio (inscricao, datacadastro, nome, estadocivil, "
                               "grauinstrucao, alfabetizado, tipo) VALUES ('1', '2024-01-01', "
                               "'%1', 1, 1, 'S', 1)")
                    .arg(QLatin1String(nome)),
                db));
        QVERIFY(form.dm()->tblsocio->refresh());
        QVERIFY(form.dm()->tblsocio->first());
        m_mensagens.clear();
        // The check passes and the situation screen opens on the last member.
        QString aberta, socio;
        // Runs inside the loop of the screen the menu opens: records its object name and its first
        // line edit, then closes it so trigger() returns.
        QTimer::singleShot(0, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            QVERIFY(modal);
            aberta = modal->objectName();
            if (auto *nome = modal->findChild<QLineEdit *>())
                socio = nome->text();
            modal->close();
        });
        form.acao(QStringLiteral("MenuR/Situação Sócio"))->trigger();
        QVERIFY(m_mensagens.isEmpty());
        QCOMPARE(aberta, QStringLiteral("Form52"));
        // The situation screen opens on Zilda, and the members table is left on that row.
        QCOMPARE(socio, QStringLiteral("Zilda"));
        QCOMPARE(form.dm()->tblsocio->value(QStringLiteral("nome")).toString(),
                 QStringLiteral("Zilda"));
    }

    void folderUpdateEndsTheStart()
    {
        NAVELO_REQUIRE_DB();
        QString db;
        const QString pasta = novaInstalacao(&db);
        const QString origem = m_dir.filePath(QStringLiteral("origem"));
        QDir().mkpath(origem);
        // Writes a small file with a version record, which VerificaVersaoArquivo reads back.
        auto programa = [](const QString &arquivo, const char *versao) {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("ELF-de-teste");
            f.write(registroDeVersao(QString::fromLatin1(versao)));
        };
        programa(pasta + QStringLiteral("/navelo"), "1.4.1.0");
        programa(origem + QStringLiteral("/navelo"), "1.4.2.0");
        IniFile(pasta + QStringLiteral("/Redu.ini"))
            .writeString(kSecaoAtualizado, QStringLiteral("Caminho"), origem);
        TForm1 form(pasta);
        form.sairAoEncerrar = false;
        // The newer program replaces the installed one, which is kept as OLD-navelo, and the start
        // ends without opening the database.
        QVERIFY(!form.iniciar());
        QCOMPARE(
            VerificaVersaoArquivo(pasta + QStringLiteral("/navelo"), QStringLiteral("FileVersion")),
            QStringLiteral("1.4.2.0"));
        QVERIFY(QFile::exists(pasta + QStringLiteral("/OLD-navelo")));
        QVERIFY(form.dm() == nullptr); // the database was never opened
    }

    void unreachableUpdateServerLetsTheStartGoOn()
    {
        NAVELO_REQUIRE_DB();
        QString db;
        const QString pasta = novaInstalacao(&db);
        QTcpServer fechado;
        // Listening and then closing yields a local port where nothing answers.
        QVERIFY(fechado.listen(QHostAddress::LocalHost));
        const QString porta = QString::number(fechado.serverPort());
        fechado.close();
        IniFile ini(pasta + QStringLiteral("/Redu.ini"));
        ini.writeString(kSecaoAtualizado, QStringLiteral("AcessaFTP"), QStringLiteral("sim"));
        ini.writeString(kSecaoAtualizado, QStringLiteral("ServidorFTP"),
                        QStringLiteral("127.0.0.1"));
        ini.writeString(kSecaoAtualizado, QStringLiteral("PortaFTP"), porta);
        TForm1 form(pasta);
        form.sairAoEncerrar = false;
        responderLogin(QStringLiteral("Administrador"), kAdminSenha);
        // The update failure does not stop the start: login goes on and exactly one message
        // reports the error.
        QVERIFY(form.iniciar());
        QCOMPARE(m_mensagens.size(), 1);
        QVERIFY2(m_mensagens.first().startsWith(
                     QStringLiteral("Erro ao acessar o servidor de atualização: ")),
                 qPrintable(m_mensagens.first()));
    }

    void splashFillsOnTheFourteenthAdvance()
    {
        TForm8 splash;
        // Thirteen advances leave the bar at 91; the fourteenth sets 100, and a fifteenth keeps it
        // at 100.
        for (int n = 1; n <= 13; ++n)
            splash.avancar(n);
        QCOMPARE(splash.progressBar()->value(), 91);
        splash.avancar(14);
        QCOMPARE(splash.progressBar()->value(), 100);
        splash.avancar(15);
        QCOMPARE(splash.progressBar()->value(), 100);
    }

    void secondStartShowsTheFirst()
    {
        const QString nome =
            QStringLiteral("navelo-teste-%1").arg(QCoreApplication::applicationPid());
        SingleInstance primeira(nome);
        // The first instance finds no other and starts listening.
        QVERIFY(!primeira.outraEmExecucao());
        QVERIFY(primeira.escutar());
        QSignalSpy mostrar(&primeira, &SingleInstance::mostrar);
        SingleInstance segunda(nome);
        // The second finds the first running, and that makes the first emit mostrar within two
        // seconds.
        QVERIFY(segunda.outraEmExecucao());
        QVERIFY(mostrar.wait(2000));
    }
};

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
