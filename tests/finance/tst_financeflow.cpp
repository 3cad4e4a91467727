// A month of the treasurer's work through the screens as the office uses
// them: a small chart of accounts, a supplier, the month's entries, and
// finding them again in the query by payer and period. With NAVELO_CAPTURAS
// set, each screen is saved as a picture on the way.
#include "chartofaccounts.h"
#include "componentes.h"
#include "databasecreator.h"
#include "datamodule.h"
#include "dbchoice.h"
#include "dbedit.h"
#include "dblookup.h"
#include "dbnavigator.h"
#include "entryquery.h"
#include "entryscreen.h"
#include "formkit.h"
#include "mensagens.h"
#include "supplierscreen.h"
#include "telas.h"
#include "telasdeteste.h"
#include "telasfinanceiro.h"
#include "testdb.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

using namespace navelo;
using namespace navelo::testing;

namespace {

// Connection name for this test's database link; the same name opens the screens' data module and
// later closes it.
const QString kConn = QStringLiteral("tst_financeflow");

// Writes a PNG of the widget into the folder named by NAVELO_CAPTURAS; with the variable unset or
// empty nothing is saved, so the flow runs the same either way.
void capturar(QWidget *tela, const QString &nome)
{
    const QString pasta = qEnvironmentVariable("NAVELO_CAPTURAS");
    if (!pasta.isEmpty())
        tela->grab().save(pasta + u'/' + nome + QStringLiteral(".png"));
}

// Returns the first visible button whose text matches exactly; hidden buttons with the same text
// are passed over. No match aborts the whole run through qFatal rather than failing one test.
QAbstractButton *botao(QWidget *tela, const QString &texto)
{
    for (auto *b : tela->findChildren<QAbstractButton *>())
        if (b->text() == texto && b->isVisible())
            return b;
    qFatal("no visible button '%s'", qPrintable(texto));
}

// Tabbed into (which selects what the field holds) and typed key by key,
// accented letters too (QTest::keyClicks takes ASCII only).
void digitar(QWidget *campo, const QString &texto)
{
    campo->setFocus(Qt::TabFocusReason);
    // Selecting first makes the typed text replace what the field holds instead of being inserted
    // at the cursor.
    if (auto *linha = qobject_cast<QLineEdit *>(campo))
        linha->selectAll();
    // Each ASCII character goes through keyClick; any other, such as the "Ç" of a name, is sent as
    // a press and release with Key_unknown carrying the character as its text.
    for (const QChar c : texto) {
        if (c.unicode() < 128) {
            QTest::keyClick(campo, char(c.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Press, campo, Qt::Key_unknown, QString(c), {});
            QTest::sendKeyEvent(QTest::Release, campo, Qt::Key_unknown, QString(c), {});
        }
    }
}

// Selects the item with exactly this text and emits activated by hand, because setCurrentIndex
// alone does not emit it. A missing text fails the current test, and the QVERIFY2 returns from
// this helper only.
void escolherNaLista(QComboBox *lista, const QString &texto)
{
    const int i = lista->findText(texto);
    QVERIFY2(i >= 0, qPrintable(texto));
    lista->setCurrentIndex(i);
    emit lista->activated(i);
}

// One entry as keyed on the entry screen: tipo, especie and tipoPagador name radio options, data
// is eight digits day-month-year as typed into the date field, valor uses a decimal comma.
struct Lancamento
{
    const char *tipo, *data, *classificacao, *conta, *especie, *tipoPagador, *pagador, *valor;
};

} // namespace

class TestFinanceFlow : public QObject
{
    Q_OBJECT

    QString m_db;
    // Screens' data module, opened in initTestCase and released in cleanupTestCase together with
    // the connection and database.
    TDM *m_dm = nullptr;
    // Every text the responder was asked to show; lancamentosDoMes requires it to be empty at the
    // end, so any message raised along the flow fails that test.
    QStringList m_mensagens;

    QVariant scalar(const QString &sql) { return TestServer::scalar(m_db, sql); }

private slots:
    void initTestCase()
    {
        NAVELO_REQUIRE_DB();
        // A fresh database per run, created from scratch and seeded with two members who are later
        // picked as payers.
        m_db = TestServer::uniqueName(QStringLiteral("navuso"));
        const auto outcome = DatabaseCreator(binDir()).criar(TestServer::settings(m_db));
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        QVERIFY(TestServer::exec(
            QStringLiteral("insert into socio (inscricao, datacadastro, nome, estadocivil, "
                           "grauinstrucao, alfabetizado, tipo) values ('1', '2020-01-01', "
                           "'MARIA DAS GRAÇAS', 1, 1, 'S', 1), ('2', '2020-01-01', 'JOSÉ "
                           "AMARAL', 1, 1, 'S', 1)"),
            m_db));
        TestServer::connect(m_db, kConn);
        QString falha;
        m_dm = abrirModuloDeTelas(kConn, this, &falha);
        QVERIFY2(m_dm, qPrintable(falha));
        registrarTelasFinanceiro();
        // Answers every message with true so no box blocks the run, keeping each text for the
        // final check.
        Mensagens::setResponder([this](Mensagens::Tipo, const QString &texto) {
            m_mensagens << texto;
            return true;
        });
    }

    void cleanupTestCase() { fecharModuloDeTelas(m_dm, kConn, m_db); }

    void planoDeContas()
    {
        // The handler runs when the screen opens inside Telas::abrir, so it is registered first;
        // the checks after abrir see what the screen stored.
        quandoAbrir("Form23", [](QDialog *d) {
            auto *tela = static_cast<TForm23 *>(d);
            struct Ramo
            {
                int grupo;
                const char *classificacao;
                QStringList contas;
            };
            const Ramo ramos[] = {
                {2, "Receitas Sociais", {"Mensalidades", "Serviços prestados"}},
                {3, "Administrativas", {"Energia elétrica", "Gelo e combustível"}},
            };
            for (const Ramo &r : ramos) {
                // Picks the group by button id; ids 2 and 3 end up stored as groups 3 and 4, as
                // the query below expects.
                tela->checkGrupo()->button(r.grupo)->click();
                botao(tela, QStringLiteral("Registra Nova Classificação"))->click();
                digitar(tela->descricaoClassificacao(), QString::fromUtf8(r.classificacao));
                botao(tela, QStringLiteral("Registra"))->click();
                for (const QString &conta : r.contas) {
                    botao(tela, QStringLiteral("Registra Nova Conta"))->click();
                    digitar(tela->descricaoConta(), conta);
                    // Pictures the screen with the last account of each branch typed but not yet
                    // recorded.
                    if (conta == r.contas.last())
                        capturar(tela, QStringLiteral("uso-1-plano-conta"));
                    botao(tela, QStringLiteral("Registra"))->click();
                }
            }
            capturar(tela, QStringLiteral("uso-2-plano"));
        });
        Telas::abrir(QStringLiteral("TForm23"));
        // Joins every account as group.subgroup.classification.sequence and description in order,
        // so one comparison checks numbering and text: each branch gets classification 1, and its
        // accounts get sequences 1 and 2.
        QCOMPARE(scalar(QStringLiteral("select group_concat(concat(grupo, '.', subgrupo, '.', "
                                       "classifica, '.', sequencia, ' ', descricao) order by "
                                       "grupo, sequencia separator '|') from conta"))
                     .toString(),
                 QStringLiteral("3.0.1.1 Mensalidades|3.0.1.2 Serviços prestados|"
                                "4.0.1.1 Energia elétrica|4.0.1.2 Gelo e combustível"));
    }

    void fornecedor()
    {
        quandoAbrir("Form30", [](QDialog *d) {
            auto *tela = static_cast<TForm30 *>(d);
            tela->barra()->button(DBNavigator::Novo)->click();
            digitar(tela->formulario()->controle(QStringLiteral("nome")),
                    QStringLiteral("GELO BOM LTDA"));
            auto *data = tela->formulario()->controle<QLineEdit>(QStringLiteral("datacadastro"));
            data->setFocus();
            // Return in the empty date field fills in today, which the query checks as
            // datacadastro = curdate(), giving 1.
            QTest::keyClick(data, Qt::Key_Return); // left empty: today
            digitar(tela->controle(QStringLiteral("cnpjcpf")),
                    QStringLiteral("12.345.678/0001-90"));
            digitar(tela->formulario()->controle(QStringLiteral("telefone")),
                    QStringLiteral("(71)3333-0000"));
            tela->barra()->button(DBNavigator::Gravar)->click();
            capturar(tela, QStringLiteral("uso-3-fornecedor"));
        });
        Telas::abrir(QStringLiteral("TForm30"));
        QCOMPARE(scalar(QStringLiteral("select concat(nome, ' ', cnpjcpf, ' ', datacadastro = "
                                       "curdate()) from fornecedor"))
                     .toString(),
                 QStringLiteral("GELO BOM LTDA 12.345.678/0001-90 1"));
    }

    void lancamentosDoMes()
    {
        // Static so the capture-less lambda can reach it. Four entries fall in March and one in
        // April, which lets the query show that the period bounds apply.
        static const Lancamento mes[] = {
            {"P", "05032024", "Receitas Sociais", "Mensalidades", "E", "S", "MARIA DAS GRAÇAS",
             "30,00"},
            {"P", "12032024", "Receitas Sociais", "Serviços prestados", "D", "S", "JOSÉ AMARAL",
             "45,50"},
            {"R", "15032024", "Administrativas", "Gelo e combustível", "D", "F", "GELO BOM LTDA",
             "120,00"},
            {"R", "28032024", "Administrativas", "Energia elétrica", "O", "O", "COELBA", "89,90"},
            {"R", "02042024", "Administrativas", "Gelo e combustível", "E", "F", "GELO BOM LTDA",
             "60,00"},
        };
        quandoAbrir("Form46", [](QDialog *d) {
            auto *tela = static_cast<TForm46 *>(d);
            for (const Lancamento &l : mes) {
                tela->barra()->button(DBNavigator::Novo)->click();
                tela->controle<DBRadioGroup>(QStringLiteral("tipo"))
                    ->option(QString::fromLatin1(l.tipo))
                    ->click();
                digitar(tela->controle(QStringLiteral("datalanca")), QString::fromLatin1(l.data));
                escolherNaLista(
                    tela->controle<DBLookupCombo>(QStringLiteral("classconta"))->comboBox(),
                    QString::fromUtf8(l.classificacao));
                escolherNaLista(tela->controle<DBLookupCombo>(QStringLiteral("conta"))->comboBox(),
                                QString::fromUtf8(l.conta));
                tela->controle<DBRadioGroup>(QStringLiteral("especie"))
                    ->option(QString::fromLatin1(l.especie))
                    ->click();
                tela->controle<DBRadioGroup>(QStringLiteral("tipopagador"))
                    ->option(QString::fromLatin1(l.tipoPagador))
                    ->click();
                // When the payer control is a list, the name is picked from it; otherwise it is
                // typed into the free payer field.
                if (auto *lista = qobject_cast<QComboBox *>(tela->controlePagador()))
                    escolherNaLista(lista, QString::fromUtf8(l.pagador));
                else
                    digitar(tela->pagadorLivre(), QString::fromUtf8(l.pagador));
                digitar(tela->controle(QStringLiteral("valor")), QString::fromLatin1(l.valor));
                // Compares pointers, so only the third entry matches; it gets a discount of 10,00
                // and is stored as 120 - 10 = 110.
                if (l.data == mes[2].data) {
                    digitar(tela->controle(QStringLiteral("desconto")), QStringLiteral("10,00"));
                    capturar(tela, QStringLiteral("uso-4-lancamento"));
                }
                tela->barra()->button(DBNavigator::Gravar)->click();
            }
            tela->barra()->button(DBNavigator::Cancelar)->click();

            // The supplier's entries of March, found by payer and period.
            quandoAbrir("Form47", [](QDialog *d) {
                auto *q = static_cast<TForm47 *>(d);
                digitar(q->data(0), QStringLiteral("01032024"));
                digitar(q->data(1), QStringLiteral("31032024"));
                // Between 01/03 and 31/03 only the 15/03 entry matches "gelo"; the 02/04 entry for
                // the same supplier lies outside the period.
                digitar(q->filtro(), QStringLiteral("gelo"));
                QCOMPARE(q->modelo()->rowCount(), 1);
                q->filtro()->clear();
                // A single space as filter keeps all four March entries listed.
                digitar(q->filtro(), QStringLiteral(" "));
                QCOMPARE(q->modelo()->rowCount(), 4);
                QCOMPARE(q->textoTotal(1, 1), QStringLiteral("R$ 0,00"));
                // The two P entries add up to 30,00 + 45,50 = 75,50.
                QCOMPARE(q->textoTotal(0, 2), QStringLiteral("R$ 75,50"));
                // The two March R entries give 120,00 - 10,00 + 89,90 = 199,90, so this total is
                // net of discount.
                QCOMPARE(q->textoTotal(2, 2), QStringLiteral("R$ 199,90"));
                capturar(q, QStringLiteral("uso-5-consulta"));
                q->filtro()->clear();
                digitar(q->filtro(), QStringLiteral("gelo"));
                // Chooses the first row, the 15/03 entry, handing its supplier and values back to
                // the entry screen.
                q->escolher(0);
            });
            tela->botaoMostra()->click();
            QCOMPARE(tela->listaFornecedores()->currentText(), QStringLiteral("GELO BOM LTDA"));
            // The 120,00 of that entry less its 10,00 discount.
            QCOMPARE(tela->valorFinal()->text(), QStringLiteral("R$ 110,00"));
            capturar(tela, QStringLiteral("uso-6-escolhido"));
            tela->barra()->button(DBNavigator::Cancelar)->click();
        });
        Telas::abrir(QStringLiteral("TForm46"));
        // All five entries are stored, the April one included.
        QCOMPARE(scalar(QStringLiteral("select count(*) from lancamento")).toInt(), 5);
        // Tipo R with group 4, the group of the second branch, and valor less desconto equal to
        // 110.
        QCOMPARE(scalar(QStringLiteral("select concat(tipo, grupo, ' ', pagador, ' ', valor - "
                                       "desconto) from lancamento where datalanca = "
                                       "'2024-03-15'"))
                     .toString(),
                 QStringLiteral("R4 GELO BOM LTDA 110"));
        QVERIFY2(m_mensagens.isEmpty(), qPrintable(m_mensagens.join(u'|')));
    }
};

QTEST_MAIN(TestFinanceFlow)
#include "tst_financeflow.moc"
