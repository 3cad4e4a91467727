/*
 * Drives the chart-of-accounts screen TForm23 through its widgets against a database created fresh
 * for this run, and checks both the screen and the stored rows. initTestCase builds and connects
 * the database, opens the screen module, and installs a message responder. The responder records
 * each message text and answers true to every question. Most tests seed classconta and conta with
 * raw SQL, refresh the matching dataset, open a new TForm23 and pick a group by clicking. They
 * then work through buttons found by caption or through the screen's methods, and check the panel
 * index, the dataset state and the rows read back with scalar queries. Rows persist from one test
 * to the next and Qt runs the slots in declaration order, so later tests either empty the tables
 * or rely on which (grupo, subgrupo) pairs earlier ones used.
 */
#include "chartofaccounts.h"
#include "consulta.h"
#include "databasecreator.h"
#include "datamodule.h"
#include "dbedit.h"
#include "mensagens.h"
#include "telasdeteste.h"
#include "telasfinanceiro.h"
#include "testdb.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <memory>

using namespace navelo;
using namespace navelo::testing;

namespace {

// Connection name shared by connect, abrirModuloDeTelas and fecharModuloDeTelas, so all three act
// on the same connection.
const QString kConn = QStringLiteral("tst_chartofaccounts");

// Returns the first visible button whose caption matches exactly, or nullptr. The isVisible test
// makes a caption used on more than one panel, such as "Registra", resolve to the button on the
// panel now shown.
QAbstractButton *botao(QWidget *tela, const QString &texto)
{
    for (auto *b : tela->findChildren<QAbstractButton *>())
        if (b->text() == texto && b->isVisible())
            return b;
    return nullptr;
}

} // namespace

class TestChartOfAccounts : public QObject
{
    Q_OBJECT

    QString m_db;
    // Opened in initTestCase and closed in cleanupTestCase. After inserting rows with raw SQL,
    // tests refresh its datasets so the screen sees those rows.
    TDM *m_dm = nullptr;
    // Text of every message the responder received, in order; init empties it before each test.
    QStringList m_mensagens;

    // Each test gets its own shown screen, so the isVisible checks and visible-button lookups
    // work; the unique_ptr destroys the screen when the test returns.
    std::unique_ptr<TForm23> abrir()
    {
        auto tela = std::make_unique<TForm23>(m_dm);
        tela->show();
        return tela;
    }
    // On failure, QVERIFY2 records the SQL text and returns from this helper only, not from the
    // calling test.
    void exec(const QString &sql) { QVERIFY2(TestServer::exec(sql, m_db), qPrintable(sql)); }
    // Takes stored values, which are the option index plus one. For example, semente(2, 3, {1})
    // stores classification 2.3.1 with description "C1", which proximaConta later reads back as
    // the label "2.3.1 - C1".
    void semente(int grupo, int subgrupo, const QList<int> &numeros)
    {
        for (int n : numeros)
            exec(QStringLiteral("insert into classconta (grupo, subgrupo, classifica, descricao) "
                                "values (%1, %2, %3, 'C%3')")
                     .arg(grupo)
                     .arg(subgrupo)
                     .arg(n));
        // The rows were written behind the dataset's back; without a refresh the screen would list
        // the old contents.
        m_dm->tblclassconta->refresh();
    }
    // Group option (0..3) and, for Ativo and Passivo, a sub-group option, by click.
    void escolher(TForm23 &tela, int grupo, int subgrupo = -1)
    {
        // Button ids 0..3 are option indexes; the screen stores the option index plus one as
        // grupo, so option 2 becomes group 3.
        tela.checkGrupo()->button(grupo)->click();
        if (subgrupo >= 0) {
            // Option 0 uses the Ativo box and every other option uses the Passivo box, so callers
            // pass a sub-group only with options 0 and 1.
            QWidget *caixa = grupo == 0 ? tela.checkAtivo() : tela.checkPassivo();
            // The sub-group is picked by its position in findChildren order, and it is also stored
            // plus one: escolher(tela, 1, 2) selects stored pair 2.3.
            caixa->findChildren<QAbstractButton *>().at(subgrupo)->click();
        }
    }
    // Appends to what the field already holds; edicaoPorDuploClique selects all first so the typed
    // text replaces it.
    void digitar(QLineEdit *campo, const QString &texto)
    {
        campo->setFocus();
        QTest::keyClicks(campo, texto);
    }
    // Scans the listed classifications for the row holding this number, returning -1 when none
    // does.
    int linhaDoNumero(const TForm23 &tela, int numero)
    {
        for (int r = 0; r < tela.classificacoes()->rowCount(); ++r)
            if (tela.classificacoes()->valorEm(r, QStringLiteral("classifica")).toInt() == numero)
                return r;
        return -1;
    }
    QVariant scalar(const QString &sql) { return TestServer::scalar(m_db, sql); }

private slots:
    // The order matters: the database must exist before connect, and the module opens on that
    // connection before the screens are registered.
    void initTestCase()
    {
        NAVELO_REQUIRE_DB();
        m_db = TestServer::uniqueName(QStringLiteral("navplano"));
        const auto outcome = DatabaseCreator(binDir()).criar(TestServer::settings(m_db));
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        TestServer::connect(m_db, kConn);
        QString falha;
        m_dm = abrirModuloDeTelas(kConn, this, &falha);
        QVERIFY2(m_dm, qPrintable(falha));
        registrarTelasFinanceiro();
        // Answering true accepts any question the screen asks, such as the delete confirmation in
        // proximaClassificacao.
        Mensagens::setResponder([this](Mensagens::Tipo, const QString &texto) {
            m_mensagens << texto;
            return true;
        });
    }

    void cleanupTestCase() { fecharModuloDeTelas(m_dm, kConn, m_db); }

    void init() { m_mensagens.clear(); }

    // Next numbers: the highest + 1; gaps stay, the highest is taken again.
    void proximaClassificacao_data()
    {
        // The four rows use four different (grupo, subgrupo) pairs, so rows seeded by one case
        // never count in another. Tracing the cases: {1,2,5} gives 5+1 = 6; deleting 6 from
        // {1,2,5,6} leaves a maximum of 5, so 6 is given again; deleting 2 from {1,2,3} leaves 3,
        // so 4 follows and the gap stays.
        QTest::addColumn<int>("grupo"); // option
        QTest::addColumn<int>("subgrupo");
        QTest::addColumn<QList<int>>("existentes");
        QTest::addColumn<int>("excluir");
        QTest::addColumn<int>("proximo");
        QTest::newRow("a primeira é 1") << 0 << 0 << QList<int>{} << 0 << 1;
        QTest::newRow("depois de 1, 2 e 5 vem 6") << 0 << 1 << QList<int>{1, 2, 5} << 0 << 6;
        QTest::newRow("excluída a 6, vem 6 de novo") << 1 << 0 << QList<int>{1, 2, 5, 6} << 6 << 6;
        QTest::newRow("a lacuna fica") << 1 << 1 << QList<int>{1, 2, 3} << 2 << 4;
    }
    void proximaClassificacao()
    {
        QFETCH(int, grupo);
        QFETCH(int, subgrupo);
        QFETCH(QList<int>, existentes);
        QFETCH(int, excluir);
        QFETCH(int, proximo);
        // Options are 0-based and stored values are 1-based, hence the plus one.
        semente(grupo + 1, subgrupo + 1, existentes);
        auto tela = abrir();
        escolher(*tela, grupo, subgrupo);
        // The list holds only the seeded rows, which shows it is filtered by the chosen pair.
        QCOMPARE(tela->classificacoes()->rowCount(), existentes.size());
        // Zero means the case deletes nothing.
        if (excluir) {
            tela->editarClassificacao(linhaDoNumero(*tela, excluir));
            QCOMPARE(tela->painel(), 1);
            botao(tela.get(), QStringLiteral("Exclui"))->click();
            // The confirmation text is recorded, and the responder's true answer lets the deletion
            // go ahead.
            QVERIFY(m_mensagens.last().startsWith(
                QStringLiteral("Deseja realmente excluir esta classificação.")));
            QCOMPARE(tela->painel(), 0);
        }
        botao(tela.get(), QStringLiteral("Registra Nova Classificação"))->click();
        QCOMPARE(tela->painel(), 1);
        // The number field is filled before any typing, so it shows what the screen computed.
        QCOMPARE(tela->numeroClassificacao()->text(), QString::number(proximo));
        digitar(tela->descricaoClassificacao(), QStringLiteral("Nova"));
        botao(tela.get(), QStringLiteral("Registra"))->click();
        QCOMPARE(tela->painel(), 0);
        QCOMPARE(scalar(QStringLiteral("select count(*) from classconta where grupo = %1 and "
                                       "subgrupo = %2 and classifica = %3 and descricao = 'Nova'")
                            .arg(grupo + 1)
                            .arg(subgrupo + 1)
                            .arg(proximo))
                     .toInt(),
                 1);
        // The list shows it, in order of number.
        const int n = tela->classificacoes()->rowCount();
        // The new row must come last, because it has the highest number and the list is ordered by
        // number.
        QCOMPARE(tela->classificacoes()->valorEm(n - 1, QStringLiteral("classifica")).toInt(),
                 proximo);
    }

    void proximaConta()
    {
        // Stored pair 2.3, matching escolher(*tela, 1, 2) below.
        semente(2, 3, {1});
        const int id = scalar(QStringLiteral("select max(id) from classconta")).toInt();
        Q_UNUSED(id);
        // Accounts 1, 2 and 5 under 2.3.1, so the next account number is 5+1 = 6.
        for (int n : {1, 2, 5})
            exec(QStringLiteral("insert into conta (grupo, subgrupo, classifica, sequencia, "
                                "descricao) values (2, 3, 1, %1, 'A%1')")
                     .arg(n));
        // Only tblconta is refreshed here; semente already refreshed tblclassconta.
        m_dm->tblconta->refresh();
        auto tela = abrir();
        escolher(*tela, 1, 2);
        QCOMPARE(tela->contas()->rowCount(), 3);
        botao(tela.get(), QStringLiteral("Registra Nova Conta"))->click();
        QCOMPARE(tela->painel(), 2);
        QCOMPARE(tela->numeroConta()->text(), QStringLiteral("6"));
        // The label joins group, sub-group and classification with dots, then adds the
        // classification description.
        QCOMPARE(tela->rotuloNaConta()->text(), QStringLiteral("2.3.1 - C1"));
        // Cancels the pending insert so the dataset is back in browse mode for the next test.
        tela->cancelarConta();
    }

    // Receitas and Despesas store sub-group 0 whatever sub-group was chosen
    // before, and show no sub-group choice.
    void receitasSemSubgrupo()
    {
        // Receitas and Despesas store sub-group 0 whatever sub-group was chosen before, and show
        // no sub-group choice. Passivo is picked first so a non-zero sub-group is set before
        // switching. No earlier test stores under group 3 with sub-group 0, so the new
        // classification gets number 1.
        auto tela = abrir();
        escolher(*tela, 1, 0); // Passivo Circulante
        QVERIFY(tela->checkPassivo()->isVisible());
        escolher(*tela, 2); // Receitas
        QVERIFY(!tela->checkAtivo()->isVisible());
        QVERIFY(!tela->checkPassivo()->isVisible());
        QCOMPARE(tela->subgrupo(), 0);
        tela->novaClassificacao();
        digitar(tela->descricaoClassificacao(), QStringLiteral("Mensalidades"));
        tela->registrarClassificacao();
        QCOMPARE(scalar(QStringLiteral("select concat(grupo, '.', subgrupo, '.', classifica) "
                                       "from classconta where descricao = 'Mensalidades'"))
                     .toString(),
                 QStringLiteral("3.0.1"));
    }

    // With no classification listed, a new account is filed under number 0.
    void contaSemClassificacao()
    {
        // With no classification listed, a new account is filed under classification 0. Nothing
        // earlier stores under group 4, so the list is empty and the account becomes 4.0.0.1.
        auto tela = abrir();
        escolher(*tela, 3); // Despesas e Custos, no classification yet
        QCOMPARE(tela->classificacoes()->rowCount(), 0);
        tela->novaConta();
        QCOMPARE(tela->numeroConta()->text(), QStringLiteral("1"));
        digitar(tela->descricaoConta(), QStringLiteral("Avulsa"));
        tela->registrarConta();
        QCOMPARE(tela->painel(), 0);
        QCOMPARE(scalar(QStringLiteral("select concat(grupo, '.', subgrupo, '.', classifica, '.', "
                                       "sequencia) from conta where descricao = 'Avulsa'"))
                     .toString(),
                 QStringLiteral("4.0.0.1"));
    }

    void contaSemDescricaoNaoGrava()
    {
        auto tela = abrir();
        escolher(*tela, 2);
        tela->novaConta();
        const int antes = scalar(QStringLiteral("select count(*) from conta")).toInt();
        // The description is left empty, so the save must be refused without writing a row.
        botao(tela.get(), QStringLiteral("Registra"))->click();
        QCOMPARE(tela->painel(), 2); // the panel stays, the row pending
        QCOMPARE(m_dm->tblconta->state(), Dataset::State::Insert);
        QCOMPARE(scalar(QStringLiteral("select count(*) from conta")).toInt(), antes);
        // The refusal is silent: no message is raised.
        QVERIFY(m_mensagens.isEmpty());
        // "Cancela e Sai" is what discards the pending insert and returns the dataset to browse
        // mode.
        botao(tela.get(), QStringLiteral("Cancela e Sai"))->click();
        QCOMPARE(m_dm->tblconta->state(), Dataset::State::Browse);
        QCOMPARE(tela->painel(), 0);
    }

    // Deleting classification 2 of Receitas takes its accounts (3.0.2) only.
    void excluirClassificacaoLevaSoSuasContas()
    {
        // Deleting classification 2 of Receitas removes only its own accounts (3.0.2). Both tables
        // are emptied so rows from earlier tests cannot change the counts. Classifications 4.0.2
        // and 1.1.2 share number 2 with the target, so they show that the deletion also matches
        // group and sub-group.
        exec(QStringLiteral("delete from classconta"));
        exec(QStringLiteral("delete from conta"));
        semente(3, 0, {1, 2});
        semente(4, 0, {2});
        semente(1, 1, {2});
        exec(QStringLiteral("insert into conta (grupo, subgrupo, classifica, sequencia, descricao) "
                            "values (3,0,2,1,'R1'), (3,0,2,2,'R2'), (3,0,1,1,'R3'), "
                            "(4,0,2,1,'D1'), (1,1,2,1,'A1')"));
        m_dm->tblconta->refresh();
        auto tela = abrir();
        escolher(*tela, 2);
        const int linha = linhaDoNumero(*tela, 2);
        // Selecting the row first fills the account list, which must show R1 and R2.
        tela->selecionarClassificacao(linha);
        QCOMPARE(tela->contas()->rowCount(), 2);
        tela->editarClassificacao(linha);
        // No answer is given here; the responder accepts the confirmation.
        tela->excluirClassificacao();
        // R1 and R2 are gone; R3 (3.0.1), D1 and A1 survive, sorted here by description.
        QCOMPARE(scalar(QStringLiteral("select group_concat(descricao order by descricao) from "
                                       "conta"))
                     .toString(),
                 QStringLiteral("A1,D1,R3"));
        QCOMPARE(scalar(QStringLiteral("select count(*) from classconta where grupo = 3 and "
                                       "classifica = 2"))
                     .toInt(),
                 0);
        // Only 3.0.1 remains under Receitas.
        QCOMPARE(tela->classificacoes()->rowCount(), 1);
    }

    void edicaoPorDuploClique()
    {
        // Emptied so the single-row query below returns exactly the edited classification.
        exec(QStringLiteral("delete from classconta"));
        semente(4, 0, {1});
        auto tela = abrir();
        escolher(*tela, 3);
        tela->editarClassificacao(0);
        QCOMPARE(tela->numeroClassificacao()->text(), QStringLiteral("1"));
        // selectAll before typing makes the new text replace "C1" instead of being appended to it.
        tela->descricaoClassificacao()->selectAll();
        digitar(tela->descricaoClassificacao(), QStringLiteral("Energia"));
        tela->registrarClassificacao();
        QCOMPARE(scalar(QStringLiteral("select concat(grupo, '.', subgrupo, '.', classifica, ' ', "
                                       "descricao) from classconta"))
                     .toString(),
                 QStringLiteral("4.0.1 Energia"));
        // A row stored by another station since the dataset was read.
        exec(QStringLiteral("insert into classconta (grupo, subgrupo, classifica, descricao) "
                            "values (4, 0, 2, 'De outra estação')"));
        // Picking the group again relists classifications, so row number 2 is found, but editing
        // it must report it missing and keep panel 0.
        escolher(*tela, 3);
        tela->editarClassificacao(linhaDoNumero(*tela, 2));
        // Exactly one message, so nothing else was said along the way.
        QCOMPARE(m_mensagens, QStringList{QStringLiteral("Registro não encontrado!")});
        QCOMPARE(tela->painel(), 0);
    }

    // "X" only closes the panel; "Cancela e Sai" drops the row as well.
    void xECancelaESai()
    {
        // "X" only closes the panel, while "Cancela e Sai" also drops the pending row.
        auto tela = abrir();
        escolher(*tela, 2);
        tela->novaClassificacao();
        digitar(tela->descricaoClassificacao(), QStringLiteral("Pendente"));
        // The group options stay disabled while a panel is open, so the pending row cannot move to
        // another group.
        QVERIFY(!tela->checkGrupo()->button(3)->isEnabled()); // the group stays put meanwhile
        botao(tela.get(), QStringLiteral("X"))->click();
        QCOMPARE(tela->painel(), 0);
        QVERIFY(tela->checkGrupo()->button(3)->isEnabled());
        // After "X" the row is still pending in insert mode.
        QCOMPARE(m_dm->tblclassconta->state(), Dataset::State::Insert);
        // Reopens the panel on the row still pending, so that "Cancela e Sai" can drop it.
        tela->novaClassificacao();
        botao(tela.get(), QStringLiteral("Cancela e Sai"))->click();
        QCOMPARE(m_dm->tblclassconta->state(), Dataset::State::Browse);
        QCOMPARE(scalar(QStringLiteral("select count(*) from classconta where descricao = "
                                       "'Pendente'"))
                     .toInt(),
                 0);
    }

    // No group chosen: nothing to file a classification under.
    void semGrupoNaoRegistra()
    {
        // With no group chosen there is nothing to file a classification under. A fresh screen
        // starts this way, so the request must be refused with one message that names the group.
        auto tela = abrir();
        tela->novaClassificacao();
        QCOMPARE(tela->painel(), 0);
        QCOMPARE(m_mensagens.size(), 1);
        QVERIFY(m_mensagens.first().contains(QStringLiteral("grupo")));
    }

    // The window is "Plano de Contas"; the bar over the screen says what it is for.
    void titulos()
    {
        // The window is titled "Plano de Contas", and the bar over the screen says what the screen
        // is for.
        auto tela = abrir();
        QCOMPARE(tela->windowTitle(), QStringLiteral("Plano de Contas"));
        QStringList textos;
        // Collects every label's text; on failure the joined list shows what was actually there.
        for (const QLabel *l : tela->findChildren<QLabel *>())
            textos << l->text();
        QVERIFY2(textos.contains(QStringLiteral("Cadastramento de Plano de Contas")),
                 qPrintable(textos.join(u'|')));
    }

    void aparencia()
    {
        // Saves screenshots only when the variable names a folder; otherwise the test is skipped.
        const QString pasta = qEnvironmentVariable("NAVELO_CAPTURAS");
        if (pasta.isEmpty())
            QSKIP("NAVELO_CAPTURAS not set");
        // Both tables are emptied so the captures show only the rows seeded below.
        exec(QStringLiteral("delete from classconta"));
        exec(QStringLiteral("delete from conta"));
        semente(3, 0, {1, 2});
        exec(QStringLiteral("insert into conta (grupo, subgrupo, classifica, sequencia, descricao) "
                            "values (3,0,1,1,'Mensalidades de sócios'), (3,0,1,2,'Taxas de "
                            "serviços')"));
        m_dm->tblconta->refresh();
        auto tela = abrir();
        escolher(*tela, 2);
        // Three captures: the Receitas list, the account panel, and Ativo with its sub-group
        // choices.
        QVERIFY(tela->grab().save(pasta + QStringLiteral("/TForm23.png")));
        tela->novaConta();
        QVERIFY(tela->grab().save(pasta + QStringLiteral("/TForm23-conta.png")));
        tela->cancelarConta();
        escolher(*tela, 0, 1);
        QVERIFY(tela->grab().save(pasta + QStringLiteral("/TForm23-ativo.png")));
    }
};

// QTEST_MAIN builds a full application, which the widgets need.
QTEST_MAIN(TestChartOfAccounts)
#include "tst_chartofaccounts.moc"
