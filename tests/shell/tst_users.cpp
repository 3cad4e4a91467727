/*
 * Qt Test suite that drives the user-accounts screen TForm25 through its navigator, grid and
 * fields against a database created once per run. initTestCase builds the database, opens the TDM
 * data module, hashes two passwords and installs a message responder that records every text and
 * answers true. Before each test, init reseeds `usuario` with an administrator and an operator,
 * refreshes the dataset and opens a fresh screen; cleanup deletes the screen and cancels any
 * pending edit. Each test checks both the dataset state and the rows read straight from the
 * server.
 */
#include "databasecreator.h"
#include "datamodule.h"
#include "dbchoice.h"
#include "dbedit.h"
#include "dbgrid.h"
#include "mensagens.h"
#include "passwordhash.h"
#include "testdb.h"
#include "usersscreen.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QtTest>

using namespace navelo;
using navelo::testing::TestServer;

namespace {

// Connection name shared by TestServer::connect, TDM and removeDatabase, so the removal at the end
// closes the same connection the data module used.
const QString kConn = QStringLiteral("tst_users");

} // namespace

class TestUsers : public QObject
{
    Q_OBJECT

    QString m_db; // the scripted database; `usuario` holds two accounts at every test's start
    // Created once in initTestCase with this as parent and deleted in cleanupTestCase.
    TDM *m_dm = nullptr;
    // Rebuilt in every init and deleted in cleanup, so no test sees another's widget state.
    TForm25 *m_tela = nullptr;
    // Message texts in the order shown, cleared in init, so tests can compare the exact sequence.
    QStringList m_mensagens;
    // Computed once, so every init reinserts identical hashes and tests can compare the stored
    // value with an exact match.
    QString m_senhaAdmin, m_senhaMaria; // their stored hashes

    Dataset *usuarios() const { return m_dm->tblusuarios; }

    // Clicks the real button, so the screen's own handlers run as they would for a user.
    void press(DBNavigator::Button b) { m_tela->navegador()->button(b)->click(); }

    void digitar(QWidget *campo, const QString &texto)
    {
        // Focus first, then select all, so keyClicks replaces a line edit's text instead of
        // appending to it.
        campo->setFocus();
        if (auto *linha = qobject_cast<QLineEdit *>(campo))
            linha->selectAll();
        QTest::keyClicks(campo, texto);
    }

    void escolherMaria()
    {
        // Maria's row is her position among logins sorted by login, e.g. {"Administrador",
        // "maria"} gives 1; indexOf yields -1 if she is absent, which makes the index invalid.
        const int linha = int(TestServer::column(m_db, QStringLiteral("select login from usuario "
                                                                      "order by login"))
                                  .indexOf(QStringLiteral("maria")));
        const QModelIndex celula = m_tela->grade()->model()->index(linha, 0);
        // Clicking the cell's centre in the viewport moves the dataset cursor through the grid, as
        // a user would.
        QTest::mouseClick(m_tela->grade()->viewport(), Qt::LeftButton, {},
                          m_tela->grade()->visualRect(celula).center());
        // Fails early if the click did not land on Maria's record.
        QCOMPARE(usuarios()->value(QStringLiteral("login")).toString(), QStringLiteral("maria"));
    }

    QVariant daConta(const QString &coluna, const QString &login) const
    {
        // Reads the server directly, bypassing the dataset, so tests see what was really written;
        // the column name is spliced into the SQL text, so only fixed names are passed.
        return TestServer::scalar(
            m_db, QStringLiteral("select %1 from usuario where login = ?").arg(coluna), {login});
    }

    int contas() const
    {
        return TestServer::scalar(m_db, QStringLiteral("select count(*) from usuario")).toInt();
    }

private slots:
    void initTestCase()
    {
        NAVELO_REQUIRE_DB();
        m_db = TestServer::uniqueName(QStringLiteral("navusers"));
        const auto criado =
            DatabaseCreator(navelo::testing::binDir()).criar(TestServer::settings(m_db));
        // Stops the whole run with the creator's error text if the database could not be built.
        QVERIFY2(criado.ok, qPrintable(criado.error));
        TestServer::connect(m_db, kConn);
        m_dm = new TDM(kConn, this);
        const auto falhas = m_dm->openAll();
        // Reports the first failure's error if any table failed to open.
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.value(0).error));
        m_senhaAdmin = passwordhash::gerarHash(QStringLiteral("adm"));
        m_senhaMaria = passwordhash::gerarHash(QStringLiteral("rede"));
        // Returning true answers every confirmation, such as "Delete a record?", with yes.
        Mensagens::setResponder([this](Mensagens::Tipo, const QString &texto) {
            m_mensagens << texto;
            return true;
        });
    }

    void init()
    {
        NAVELO_REQUIRE_DB();
        m_mensagens.clear();
        // Emptying the table first lets init insert the same two accounts whatever the previous
        // test wrote.
        QVERIFY(TestServer::exec(QStringLiteral("DELETE FROM usuario"), m_db));
        // The admin connection is not tied to the test database, hence the explicit USE before the
        // insert.
        QSqlQuery q(TestServer::admin());
        q.exec(QStringLiteral("USE `%1`").arg(m_db));
        q.prepare(QStringLiteral("INSERT INTO usuario (nome, login, senha, tipo) "
                                 "VALUES ('Administrador', 'Administrador', ?, 'A'), "
                                 "('Maria Souza', 'maria', ?, 'O')"));
        q.addBindValue(m_senhaAdmin);
        q.addBindValue(m_senhaMaria);
        QVERIFY(q.exec());
        // The dataset must reread the reseeded rows; first() leaves the cursor on Administrador,
        // which ultimoAdministradorFica relies on.
        QVERIFY(usuarios()->refresh());
        QVERIFY(usuarios()->first());
        m_tela = new TForm25(m_dm);
        m_tela->show();
        // Waiting for activation makes sure focus and key clicks reach the fields.
        QVERIFY(QTest::qWaitForWindowActive(m_tela));
    }

    void cleanup()
    {
        delete m_tela;
        m_tela = nullptr;
        // Cancel discards an insert or edit a test left open, e.g. the Insert state of
        // novaContaSemSenhaNaoEGravada; m_dm is null if initTestCase stopped before creating it.
        if (m_dm)
            usuarios()->cancel();
    }

    void cleanupTestCase()
    {
        // The responder captures this, so it is cleared before the object goes away.
        Mensagens::setResponder({});
        delete m_dm;
        // Removed only after the data module is deleted.
        QSqlDatabase::removeDatabase(kConn);
        // An empty name means no database was created, so there is nothing to drop.
        if (!m_db.isEmpty())
            TestServer::dropDatabase(m_db);
    }

    // The grid shows only name, login and type, never the password; the type column is 35 pixels
    // wide and there are 2 rows, one per seeded account.
    void gradeMostraNomeLoginETipo()
    {
        const DBGrid *grade = m_tela->grade();
        QCOMPARE(grade->model()->columnCount(), 3);
        QStringList titulos;
        for (int c = 0; c < 3; ++c)
            titulos << grade->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titulos, (QStringList{"Nome", "Login", "Tipo"}));
        QCOMPARE(grade->horizontalHeader()->sectionSize(2), 35);
        QCOMPARE(grade->model()->rowCount(), 2);
    }

    // The password field stays empty while browsing, after selecting Maria and in edit mode; it is
    // masked and holds at most 10 characters.
    void senhaGuardadaNuncaAparece()
    {
        QVERIFY(m_tela->campoSenha()->text().isEmpty());
        escolherMaria();
        QVERIFY(m_tela->campoSenha()->text().isEmpty());
        QCOMPARE(m_tela->campoNome()->text(), QStringLiteral("Maria Souza"));
        QVERIFY(m_tela->grupoTipo()->option(QStringLiteral("O"))->isChecked());
        press(DBNavigator::Editar);
        QVERIFY(m_tela->campoSenha()->text().isEmpty());
        QCOMPARE(m_tela->campoSenha()->echoMode(), QLineEdit::Password);
        QCOMPARE(m_tela->campoSenha()->maxLength(), 10);
    }

    // A new record starts as "A" both on the radio group and in the dataset, and clicking "O"
    // writes through to the field.
    void novoComecaComoAdministrador()
    {
        press(DBNavigator::Novo);
        QCOMPARE(usuarios()->state(), Dataset::State::Insert);
        QVERIFY(m_tela->grupoTipo()->option(QStringLiteral("A"))->isChecked());
        QCOMPARE(usuarios()->value(QStringLiteral("tipo")).toString(), QStringLiteral("A"));
        m_tela->grupoTipo()->option(QStringLiteral("O"))->click();
        QCOMPARE(usuarios()->value(QStringLiteral("tipo")).toString(), QStringLiteral("O"));
    }

    // After saving, the field is cleared and the server holds a hash of at most 50 characters that
    // verifies "anzol", with the default type "A".
    void novaContaGuardaOHashDaSenha()
    {
        press(DBNavigator::Novo);
        digitar(m_tela->campoNome(), QStringLiteral("Joao Lima"));
        digitar(m_tela->campoLogin(), QStringLiteral("joao"));
        digitar(m_tela->campoSenha(), QStringLiteral("anzol"));
        press(DBNavigator::Gravar);
        QCOMPARE(usuarios()->state(), Dataset::State::Browse);
        QVERIFY(m_tela->campoSenha()->text().isEmpty());
        const QString guardada =
            daConta(QStringLiteral("senha"), QStringLiteral("joao")).toString();
        QVERIFY(passwordhash::ehHash(guardada));
        QVERIFY(guardada.size() <= 50);
        QVERIFY(passwordhash::conferir(QStringLiteral("anzol"), guardada));
        QCOMPARE(daConta(QStringLiteral("tipo"), QStringLiteral("joao")).toString(),
                 QStringLiteral("A"));
        QVERIFY(m_mensagens.isEmpty());
    }

    // Saving without a password keeps the record in Insert, shows one message and writes no row;
    // Cancelar brings the grid back to 2 rows.
    void novaContaSemSenhaNaoEGravada()
    {
        press(DBNavigator::Novo);
        digitar(m_tela->campoNome(), QStringLiteral("Sem Senha"));
        digitar(m_tela->campoLogin(), QStringLiteral("semsenha"));
        press(DBNavigator::Gravar);
        QCOMPARE(usuarios()->state(), Dataset::State::Insert);
        QCOMPARE(m_mensagens.size(), 1);
        QCOMPARE(m_mensagens[0], QStringLiteral("O registro não foi gravado: preencha \"Senha\"."));
        QCOMPARE(contas(), 2);
        press(DBNavigator::Cancelar);
        QCOMPARE(m_tela->grade()->model()->rowCount(), 2);
    }

    // Editing only the name leaves the password empty, and the stored hash must still equal the
    // seeded one.
    void senhaVaziaMantemAGuardada()
    {
        escolherMaria();
        digitar(m_tela->campoNome(), QStringLiteral("Maria S. Lima"));
        press(DBNavigator::Gravar);
        QCOMPARE(usuarios()->state(), Dataset::State::Browse);
        QCOMPARE(daConta(QStringLiteral("nome"), QStringLiteral("maria")).toString(),
                 QStringLiteral("Maria S. Lima"));
        QCOMPARE(daConta(QStringLiteral("senha"), QStringLiteral("maria")).toString(),
                 m_senhaMaria);
    }

    void senhaDigitadaSubstituiAGuardada_data()
    {
        QTest::addColumn<bool>("saiDoCampo"); // the focus leaves "Senha" before "Gravar"
        QTest::newRow("gravando com o cursor na senha") << false;
        QTest::newRow("passando para outro campo") << true;
    }

    void senhaDigitadaSubstituiAGuardada()
    {
        QFETCH(bool, saiDoCampo);
        escolherMaria();
        digitar(m_tela->campoSenha(), QStringLiteral("tarrafa"));
        // Typing puts the dataset in Edit and shows one mask character per typed one: "tarrafa"
        // has 7.
        QCOMPARE(m_tela->campoSenha()->displayText(), QStringLiteral("*******"));
        QCOMPARE(usuarios()->state(), Dataset::State::Edit);
        if (saiDoCampo)
            QTest::keyClick(m_tela->campoSenha(), Qt::Key_Return);
        press(DBNavigator::Gravar);
        QCOMPARE(usuarios()->state(), Dataset::State::Browse);
        const QString guardada =
            daConta(QStringLiteral("senha"), QStringLiteral("maria")).toString();
        QVERIFY(guardada != m_senhaMaria);
        QVERIFY(passwordhash::conferir(QStringLiteral("tarrafa"), guardada));
        QVERIFY(m_tela->campoSenha()->text().isEmpty());
    }

    // Nobody could reach the settings without an administrator: the last one
    // is neither deleted nor made an operator, and is told why; with a second
    // administrator (made from another station) both go through.
    void ultimoAdministradorFica()
    {
        const QString naoExclui = QStringLiteral(
            "Este é o único administrador: cadastre outro administrador antes de excluí-lo.");
        const QString naoRebaixa = QStringLiteral("Este é o único administrador: cadastre "
                                                  "outro administrador antes de torná-lo "
                                                  "operador.");
        QCOMPARE(usuarios()->value(QStringLiteral("login")).toString(),
                 QStringLiteral("Administrador"));
        // The confirmation is asked before the last-administrator check, so both texts appear in
        // that order.
        const QString pergunta = QStringLiteral("Delete a record?");
        press(DBNavigator::Excluir);
        QCOMPARE(m_mensagens, (QStringList{pergunta, naoExclui}));
        QCOMPARE(contas(), 2);

        m_mensagens.clear();
        // Clicking "O" puts the record into Edit, which stays open after the refused save.
        m_tela->grupoTipo()->option(QStringLiteral("O"))->click();
        press(DBNavigator::Gravar);
        QCOMPARE(m_mensagens, QStringList{naoRebaixa});
        QCOMPARE(usuarios()->state(), Dataset::State::Edit);
        QCOMPARE(daConta(QStringLiteral("tipo"), QStringLiteral("Administrador")).toString(),
                 QStringLiteral("A"));
        // Cancelar restores "A" before the outside change below.
        press(DBNavigator::Cancelar);

        // Maria made an administrator elsewhere: this screen has not read it yet.
        QVERIFY(TestServer::exec(
            QStringLiteral("update usuario set tipo = 'A' where login = 'maria'"), m_db));
        m_mensagens.clear();
        m_tela->grupoTipo()->option(QStringLiteral("O"))->click();
        press(DBNavigator::Gravar);
        QVERIFY2(m_mensagens.isEmpty(), qPrintable(m_mensagens.join(u'|')));
        QCOMPARE(daConta(QStringLiteral("tipo"), QStringLiteral("Administrador")).toString(),
                 QStringLiteral("O"));
        // Now that Maria is an administrator, deletion goes through with only the confirmation
        // shown.
        press(DBNavigator::Excluir);
        QCOMPARE(m_mensagens, QStringList{pergunta});
        QCOMPARE(contas(), 1);
    }

    // Closing with an insert pending cancels it, so the dataset returns to Browse with 2 records
    // and no row is written.
    void fechaNaoDeixaContaPelaMetade()
    {
        press(DBNavigator::Novo);
        digitar(m_tela->campoNome(), QStringLiteral("Incompleta"));
        m_tela->botaoFecha()->click();
        QVERIFY(!m_tela->isVisible());
        QCOMPARE(usuarios()->state(), Dataset::State::Browse);
        QCOMPARE(usuarios()->recordCount(), 2);
        QCOMPARE(contas(), 2);
    }
};

QTEST_MAIN(TestUsers)
#include "tst_users.moc"
