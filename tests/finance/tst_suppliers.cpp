/*
 * Exercises the supplier register screen and the supplier search against a fresh database seeded
 * with four suppliers. The search tests cover filtering on name and tax numbers, column titles and
 * date display. The register tests cover handing a chosen supplier back through "Mostra", filling
 * the registration date, the CEP format, refusing a nameless record and the focus order.
 * initTestCase opens one data module that every test shares, and each test builds its own screen
 * on that module.
 */
#include "componentes.h"
#include "databasecreator.h"
#include "datamodule.h"
#include "dbedit.h"
#include "dbnavigator.h"
#include "mensagens.h"
#include "sessao.h"
#include "supplierscreen.h"
#include "suppliersearch.h"
#include "telas.h"
#include "telasdeteste.h"
#include "telasfinanceiro.h"
#include "testdb.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <memory>

using namespace navelo;
using namespace navelo::testing;

namespace {

// Connection name for this test's link; the same name opens and closes the screens' data module.
const QString kConn = QStringLiteral("tst_suppliers");

} // namespace

class TestSuppliers : public QObject
{
    Q_OBJECT

    QString m_db;
    // Opened once in initTestCase and shared by every test; each test builds its own screens on
    // it.
    TDM *m_dm = nullptr;

    // Reads the nome column row by row, in the order the search model lists them.
    QStringList nomesListados(const TForm31 &busca)
    {
        QStringList nomes;
        for (int r = 0; r < busca.modelo()->rowCount(); ++r)
            nomes << busca.modelo()->valorEm(r, QStringLiteral("nome")).toString();
        return nomes;
    }

private slots:
    void initTestCase()
    {
        NAVELO_REQUIRE_DB();
        m_db = TestServer::uniqueName(QStringLiteral("navforn"));
        const auto outcome = DatabaseCreator(binDir()).criar(TestServer::settings(m_db));
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        // Mixed-case names and tax numbers that overlap in "12.3" and "12.300", with some dates
        // and phones left null, give the filter rows below their cases.
        QVERIFY(TestServer::exec(
            QStringLiteral(
                "insert into fornecedor (nome, cnpjcpf, ie, datacadastro, telefone) values "
                "('PAPELARIA CENTRAL LTDA', '12.345.678/0001-90', '112.300', '2024-01-10', "
                "'(71)3333-0000'), "
                "('Gelo Bom Ltda', '98.765.432/0001-10', '12.300', '2023-05-02', NULL), "
                "('Antonio Redes', '012.312.345-67', NULL, NULL, NULL), "
                "('Zeca Combustíveis', '55.123.000/0001-00', '99.888', NULL, NULL)"),
            m_db));
        TestServer::connect(m_db, kConn);
        QString falha;
        m_dm = abrirModuloDeTelas(kConn, this, &falha);
        QVERIFY2(m_dm, qPrintable(falha));
        registrarTelasFinanceiro();
        // Answers every message with true and keeps nothing, so no box blocks a test.
        Mensagens::setResponder([](Mensagens::Tipo, const QString &) { return true; });
    }

    void cleanupTestCase() { fecharModuloDeTelas(m_dm, kConn, m_db); }

    void busca_data()
    {
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QStringList>("nomes");
        // An empty filter lists all four, ordered by name without regard to case.
        QTest::newRow("vazio: todos por nome")
            << QString()
            << QStringList{"Antonio Redes", "Gelo Bom Ltda", "PAPELARIA CENTRAL LTDA",
                           "Zeca Combustíveis"};
        // "12.3" is in a CPF, in a state registration and in both numbers of
        // a third: the text as typed, punctuation and all, each listed once.
        QTest::newRow("12.3 por CNPJ/CPF ou IE")
            << QStringLiteral("12.3")
            << QStringList{"Antonio Redes", "Gelo Bom Ltda", "PAPELARIA CENTRAL LTDA"};
        // Matches the IE "12.300" and, as a substring, "112.300".
        QTest::newRow("12.300 nas IEs")
            << QStringLiteral("12.300") << QStringList{"Gelo Bom Ltda", "PAPELARIA CENTRAL LTDA"};
        // Lower-case text finds upper- and mixed-case names alike.
        QTest::newRow("ltda acha LTDA")
            << QStringLiteral("ltda") << QStringList{"Gelo Bom Ltda", "PAPELARIA CENTRAL LTDA"};
        // The stored numbers keep their dots, slash and dash, so the bare digits match none.
        QTest::newRow("dígitos sem pontuação não") << QStringLiteral("12345678") << QStringList{};
        // Quotes are matched as plain characters, and no supplier has this text.
        QTest::newRow("aspas são texto") << QStringLiteral("a' or '1'='1") << QStringList{};
    }
    void busca()
    {
        QFETCH(QString, filtro);
        QFETCH(QStringList, nomes);
        TForm31 busca(m_dm);
        busca.show();
        QTest::keyClicks(busca.filtro(), filtro);
        // The list is compared straight after typing, so filtering happens as each key arrives.
        QCOMPARE(nomesListados(busca), nomes);
    }

    void colunasDaBusca()
    {
        TForm31 busca(m_dm);
        busca.show();
        QStringList titulos;
        for (int c = 0; c < busca.modelo()->columnCount(); ++c)
            titulos << busca.modelo()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titulos, (QStringList{"Registro", "Fornecedor", "CNPJ/CPF", "IE", "Dt Cadastro",
                                       "Telefone", "E-mail"}));
        QTest::keyClicks(busca.filtro(), QStringLiteral("papelaria"));
        // Column 4, "Dt Cadastro", shows the stored 2024-01-10 as day/month/year.
        QCOMPARE(busca.modelo()->data(busca.modelo()->index(0, 4)).toString(),
                 QStringLiteral("10/01/2024"));
        // The window is "Consulta Fornecedor", the bar over the list "CONSULTA FORNECEDOR".
        QCOMPARE(busca.windowTitle(), QStringLiteral("Consulta Fornecedor"));
        QStringList textos;
        for (const QLabel *l : busca.findChildren<QLabel *>())
            textos << l->text();
        QVERIFY(textos.contains(QStringLiteral("CONSULTA FORNECEDOR")));
        // At its opening size every column starts inside the list, "E-mail" included.
        auto *grade = busca.findChild<QTableView *>();
        // Column positions are only meaningful once the window is laid out and shown, hence the
        // wait before measuring.
        QVERIFY(QTest::qWaitForWindowExposed(&busca));
        // Column 6 is "E-mail"; its left edge must lie more than 40 pixels inside the viewport,
        // and the position is printed on failure.
        QVERIFY2(grade->columnViewportPosition(6) < grade->viewport()->width() - 40,
                 qPrintable(QString::number(grade->columnViewportPosition(6))));
    }

    // "Mostra" opens the search; a double click there hands the supplier over.
    void mostraEEscolhe()
    {
        const int gelo =
            TestServer::scalar(m_db, QStringLiteral("select id from fornecedor where nome like "
                                                    "'Gelo%'"))
                .toInt();
        TForm30 tela(m_dm);
        tela.show();
        // Zeroed first so the comparison after Mostra shows that the choice set it.
        sessao().id_fornece = 0;
        quandoAbrir("Form31", [](QDialog *d) {
            auto *busca = static_cast<TForm31 *>(d);
            QTest::keyClicks(busca->filtro(), QStringLiteral("gelo"));
            QCOMPARE(busca->modelo()->rowCount(), 1);
            // Cell of row 0 in column 1, "Fornecedor"; the click selects it and the double click
            // makes the choice.
            const QRect celula = busca->grade()->visualRect(busca->modelo()->index(0, 1));
            QTest::mouseClick(busca->grade()->viewport(), Qt::LeftButton, {}, celula.center());
            QTest::mouseDClick(busca->grade()->viewport(), Qt::LeftButton, {}, celula.center());
        });
        tela.botaoMostra()->click();
        // The choice reaches the session, the supplier table's current record and the screen's
        // name field.
        QCOMPARE(sessao().id_fornece, gelo);
        QCOMPARE(m_dm->tblfornecedor->currentId(), gelo);
        QCOMPARE(tela.formulario()->controle<QLineEdit>(QStringLiteral("nome"))->text(),
                 QStringLiteral("Gelo Bom Ltda"));

        // Closed without choosing: nothing moves.
        quandoAbrir("Form31", [](QDialog *) {});
        // The empty handler lets the search close without a choice, so the id stays the one chosen
        // before.
        tela.botaoMostra()->click();
        QCOMPARE(sessao().id_fornece, gelo);
    }

    // The registration date is filled only when the field is entered and left empty.
    void dataDeCadastro()
    {
        TForm30 tela(m_dm);
        tela.show();
        // Focus events reach widgets only in the active window, and the date fill depends on
        // entering and leaving its field.
        QVERIFY(QTest::qWaitForWindowActive(&tela));
        auto *nome = tela.formulario()->controle<QLineEdit>(QStringLiteral("nome"));
        auto *data = tela.formulario()->controle<QLineEdit>(QStringLiteral("datacadastro"));
        auto *telefone = tela.formulario()->controle<QLineEdit>(QStringLiteral("telefone"));

        tela.barra()->button(DBNavigator::Novo)->click();
        nome->setFocus();
        QTest::keyClicks(nome, QStringLiteral("Nunca Entrou"));
        // Going from name straight to phone never enters the date field, so the stored date stays
        // null.
        telefone->setFocus(); // the date field is skipped
        tela.barra()->button(DBNavigator::Gravar)->click();
        QVERIFY(TestServer::scalar(m_db, QStringLiteral("select datacadastro from fornecedor "
                                                        "where nome = 'Nunca Entrou'"))
                    .isNull());

        tela.barra()->button(DBNavigator::Novo)->click();
        nome->setFocus();
        QTest::keyClicks(nome, QStringLiteral("Passou Pela Data"));
        // The CEP is typed as digits and kept as the other CEPs are, "88790-000".
        auto *cep = tela.formulario()->controle<QLineEdit>(QStringLiteral("cep"));
        cep->setFocus();
        // Cursor to the start so the eight digits fill the field from its first position.
        cep->home(false);
        QTest::keyClicks(cep, QStringLiteral("88790000"));
        data->setFocus();
        QTest::keyClick(data, Qt::Key_Return); // Enter moves on, as Tab does
        // Focus has left the date field, the departure that fills in today.
        QVERIFY(!data->hasFocus());
        tela.barra()->button(DBNavigator::Gravar)->click();
        QCOMPARE(TestServer::scalar(m_db, QStringLiteral("select datacadastro from fornecedor "
                                                         "where nome = 'Passou Pela Data'"))
                     .toDate(),
                 QDate::currentDate());
        QCOMPARE(TestServer::scalar(m_db, QStringLiteral("select cep from fornecedor "
                                                         "where nome = 'Passou Pela Data'"))
                     .toString(),
                 QStringLiteral("88790-000"));

        // A supplier without a name is not stored and stays in editing.
        tela.barra()->button(DBNavigator::Novo)->click();
        tela.barra()->button(DBNavigator::Gravar)->click();
        // The dataset is still in Insert; Cancelar then drops the unsaved row.
        QCOMPARE(m_dm->tblfornecedor->state(), Dataset::State::Insert);
        tela.barra()->button(DBNavigator::Cancelar)->click();

        // The tax numbers sit in their box and follow the e-mail, then the notes.
        auto *caixa = qobject_cast<QGroupBox *>(
            tela.controle(QStringLiteral("cnpjcpf"))->parentWidget()->parentWidget());
        QVERIFY(caixa);
        QCOMPARE(caixa->title(), QStringLiteral("DOCUMENTAÇÃO"));
        QWidget *w = tela.controle(QStringLiteral("email"));
        // Walks the focus chain onward from email, one step per expected control.
        for (const char *c : {"cnpjcpf", "ie", "observacoes"}) {
            w = w->nextInFocusChain();
            QCOMPARE(w, tela.controle(QString::fromLatin1(c)));
        }

        const QString pasta = qEnvironmentVariable("NAVELO_CAPTURAS");
        // Taken only with the variable set; unlike capturar in the flow test, a failed save fails
        // the test.
        if (!pasta.isEmpty())
            QVERIFY(tela.grab().save(pasta + QStringLiteral("/TForm30.png")));
    }

    void aparenciaDaBusca()
    {
        const QString pasta = qEnvironmentVariable("NAVELO_CAPTURAS");
        // Pictures only, so without a folder the test is skipped rather than passed.
        if (pasta.isEmpty())
            QSKIP("NAVELO_CAPTURAS not set");
        TForm31 busca(m_dm);
        busca.show();
        QVERIFY(busca.grab().save(pasta + QStringLiteral("/TForm31.png")));
    }
};

QTEST_MAIN(TestSuppliers)
#include "tst_suppliers.moc"
