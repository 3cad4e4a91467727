/*
 * Opens each simple register screen by class name through Telas and checks its window title,
 * caption label, grid headers, button count and whether the grid can be edited. It also saves rows
 * through the screens and checks the effects: a new row shows up in the lookup lists, a number is
 * stored in upper case, a radio choice is stored as a code, and the camera button follows another
 * screen. initTestCase creates a new database, connects it and builds the module, and every
 * message is answered true. naTela runs each check inside the modal loop of Telas::abrir and
 * closes the screen with its own close button.
 */
#include "databasecreator.h"
#include "datamodule.h"
#include "dbgrid.h"
#include "dblookup.h"
#include "dbnavigator.h"
#include "formkit.h"
#include "mensagens.h"
#include "telas.h"
#include "telasdeteste.h"
#include "telassocios.h"
#include "testdb.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

using namespace navelo;
using navelo::testing::TestServer;
using namespace navelo::testing;

namespace {

// One name is used by TestServer::connect, by the data module and by removeDatabase at teardown,
// so all three reach the same connection.
const QString kConn = QStringLiteral("tst_lookupscreens");

} // namespace

class TestLookupScreens : public QObject
{
    Q_OBJECT

    QString m_db;
    // Null until initTestCase builds it; cleanupTestCase passes it to fecharModuloDeTelas.
    TDM *m_dm = nullptr;

    // Opens a registered screen modally and runs `action` on it while shown.
    void naTela(const QString &classe, const std::function<void(kit::TelaCadastro *)> &action)
    {
        // Fails the test if Telas::abrir returns without ever starting the modal loop, because
        // then the queued check never ran.
        bool visto = false;
        // Telas::abrir blocks in the dialog's own loop, so the check is queued first and the zero
        // delay fires once that loop runs. The by-reference captures depend on naTela staying on
        // the stack until abrir returns.
        QTimer::singleShot(0, [&] {
            auto *tela = qobject_cast<kit::TelaCadastro *>(Telas::aberta(classe));
            QVERIFY(tela);
            visto = true;
            action(tela);
            // Closing through the screen's own button makes abrir return Rejected, which the
            // comparison below expects.
            tela->botaoFecha()->click();
        });
        QCOMPARE(Telas::abrir(classe), int(QDialog::Rejected));
        QVERIFY(visto);
        QVERIFY(!Telas::aberta(classe)); // released when closed
    }

private slots:
    void initTestCase()
    {
        NAVELO_REQUIRE_DB();
        m_db = TestServer::uniqueName(QStringLiteral("navref"));
        const auto outcome =
            DatabaseCreator(navelo::testing::binDir()).criar(TestServer::settings(m_db));
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        TestServer::connect(m_db, kConn);
        QString falha;
        m_dm = abrirModuloDeTelas(kConn, this, &falha);
        QVERIFY2(m_dm, qPrintable(falha));
        // Every confirmation or warning is answered true at once, so saving a row never waits for
        // a click.
        Mensagens::setResponder([](Mensagens::Tipo, const QString &) { return true; });
    }

    void cleanupTestCase()
    {
        fecharModuloDeTelas(m_dm, kConn, m_db);
        m_dm = nullptr;
    }

    // titulo is the window title and faixa is a label somewhere on the screen, and the two can
    // differ. For TForm15 the title is "Cadastramento Locais de Trabalho" and the label is
    // "Cadastramento de Locais de Trabalho". botoes is 8 for TForm7 and TForm9 and 5 for every
    // other screen.
    void legendasECabecalhos_data()
    {
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("faixa");
        QTest::addColumn<QStringList>("colunas");
        QTest::addColumn<int>("botoes");
        QTest::newRow("TForm7") << "TForm7"
                                << "Cadastramento de Médicos"
                                << "Cadastramento de Médicos"
                                << QStringList{"Registro", "Nome", "CRM"} << 8;
        QTest::newRow("TForm9") << "TForm9"
                                << "Cadastramento de Advogados"
                                << "Cadastramento de Advogados"
                                << QStringList{"Registro", "advogado", "oab"} << 8;
        QTest::newRow("TForm11") << "TForm11"
                                 << "Cadastramento de Localidades"
                                 << "Cadastramento de Localidades"
                                 << QStringList{"Registro", "Localidade"} << 5;
        QTest::newRow("TForm12") << "TForm12"
                                 << "Cadastramento de Nacionalidades"
                                 << "Cadastramento de Nacionalidades"
                                 << QStringList{"Registro", "Nacionalidade"} << 5;
        QTest::newRow("TForm13") << "TForm13"
                                 << "Cadastramento de Cidades"
                                 << "Cadastramento de Cidades" << QStringList{"Registro", "Cidade"}
                                 << 5;
        QTest::newRow("TForm14") << "TForm14"
                                 << "Cadastramento de Profissões"
                                 << "Cadastramento de Profissões"
                                 << QStringList{"Registro", "Profissão"} << 5;
        QTest::newRow("TForm15") << "TForm15"
                                 << "Cadastramento Locais de Trabalho"
                                 << "Cadastramento de Locais de Trabalho"
                                 << QStringList{"Registro", "Local de Trabalho"} << 5;
        QTest::newRow("TForm16") << "TForm16"
                                 << "Cadastramento de Tipos de Sócio"
                                 << "Cadastramento de Tipo de Sócio"
                                 << QStringList{"Registro", "Tipo de sócio", "Mensalidade"} << 5;
        QTest::newRow("TForm18") << "TForm18"
                                 << "Tipo de embarcação"
                                 << "Cadastramento de Embarcação"
                                 << QStringList{"Registro", "Tipo de embarcação"} << 5;
        QTest::newRow("TForm19") << "TForm19"
                                 << "Tabela de Serviços"
                                 << "Cadastramento da Tabela de Serviços"
                                 << QStringList{"Registro", "Serviço", "Valor"} << 5;
        QTest::newRow("TForm32") << "TForm32"
                                 << "Atividades Econômicas"
                                 << "Cadastramento de Atividades Econômicas"
                                 << QStringList{"Registro", "Atividade", "Ligada a Pesca"} << 5;
        QTest::newRow("TForm49") << "TForm49"
                                 << "Cadastramento de Patrimônio"
                                 << "Cadastramento do Patrimônio"
                                 << QStringList{"Registro", "Item", "Número", "Dt Aquisição",
                                                "Dt Remoção"}
                                 << 5;
    }

    void legendasECabecalhos()
    {
        QFETCH(QString, classe);
        QFETCH(QString, titulo);
        QFETCH(QString, faixa);
        QFETCH(QStringList, colunas);
        QFETCH(int, botoes);
        naTela(classe, [&](kit::TelaCadastro *tela) {
            QCOMPARE(tela->windowTitle(), titulo);
            QStringList textos;
            // Any label counts, so the caption only has to appear somewhere on the screen. On
            // failure, the message lists every label text joined by '|'.
            for (QLabel *l : tela->findChildren<QLabel *>())
                textos << l->text();
            QVERIFY2(textos.contains(faixa), qPrintable(textos.join(u'|')));
            QStringList cabecalhos;
            // Headers are read from the grid's model in column order, so the count, the order and
            // the spelling must all match the data row.
            for (int c = 0; c < tela->grade()->model()->columnCount(); ++c)
                cabecalhos << tela->grade()->model()->headerData(c, Qt::Horizontal).toString();
            QCOMPARE(cabecalhos, colunas);
            // findChildren searches all descendants, so every push button inside the bar is
            // counted, including nested ones.
            QCOMPARE(int(tela->barra()->findChildren<QPushButton *>().size()), botoes);
            // With NAVELO_CAPTURAS set, each screen is saved as <classe>.png in that folder. When
            // it is unset, nothing is written.
            const QString pasta = qEnvironmentVariable("NAVELO_CAPTURAS");
            if (!pasta.isEmpty())
                QVERIFY(tela->grab().save(pasta + u'/' + classe + QStringLiteral(".png")));
            // Only TForm15 and TForm16 may be edited in the grid. Every other screen must report
            // NoEditTriggers.
            const bool editavel = classe == u"TForm15" || classe == u"TForm16";
            QCOMPARE(tela->grade()->editTriggers() != QAbstractItemView::NoEditTriggers, editavel);
        });
    }

    // A row added on a register screen is offered at once by the lists over
    // that table, which share one model and follow the table.
    void linhaNovaAparecaNasListas()
    {
        // Both combos are built over the same lookup table and field. Equal model pointers show
        // that they share one model.
        DBLookupCombo lista(m_dm->tblsocio, QStringLiteral("localidade"), m_dm->tbllocalidade,
                            QStringLiteral("localidade"));
        DBLookupCombo outra(m_dm->tblsocio, QStringLiteral("localidade"), m_dm->tbllocalidade,
                            QStringLiteral("localidade"));
        QCOMPARE(lista.comboBox()->model(), outra.comboBox()->model());
        // The row is created the way a user would: Novo, then typing into the field, then Gravar.
        naTela(QStringLiteral("TForm11"), [](kit::TelaCadastro *tela) {
            tela->barra()->button(DBNavigator::Novo)->click();
            auto *edit = tela->formulario()->controle<QLineEdit>(QStringLiteral("localidade"));
            edit->setFocus();
            QTest::keyClicks(edit, QStringLiteral("Ilha Grande"));
            tela->barra()->button(DBNavigator::Gravar)->click();
        });
        // The combo was built before the screen saved the row, so finding the text shows that the
        // shared model followed the table.
        QVERIFY(lista.comboBox()->findText(QStringLiteral("Ilha Grande")) >= 0);
        // The new item is offered but not selected; -1 means the member's combo still has no
        // current item.
        QCOMPARE(lista.comboBox()->currentIndex(), -1);
    }

    void numeroDoPatrimonioEmMaiusculas()
    {
        naTela(QStringLiteral("TForm49"), [this](kit::TelaCadastro *tela) {
            tela->barra()->button(DBNavigator::Novo)->click();
            auto *item = tela->formulario()->controle<QLineEdit>(QStringLiteral("item"));
            item->setFocus();
            QTest::keyClicks(item, QStringLiteral("Barco"));
            auto *numero = tela->formulario()->controle<QLineEdit>(QStringLiteral("numero"));
            numero->setFocus();
            // Lower case is typed, and the field turns it to upper case as the keys arrive, both
            // on screen and in the stored value.
            QTest::keyClicks(numero, QStringLiteral("ab-12c"));
            QCOMPARE(numero->text(), QStringLiteral("AB-12C"));
            tela->barra()->button(DBNavigator::Gravar)->click();
            // The query has no where clause, so it relies on patrimonio holding only the row saved
            // here.
            QCOMPARE(TestServer::scalar(m_db, QStringLiteral("select numero from patrimonio"))
                         .toString(),
                     QStringLiteral("AB-12C"));
        });
    }

    void atividadeLigadaAPesca()
    {
        naTela(QStringLiteral("TForm32"), [this](kit::TelaCadastro *tela) {
            tela->barra()->button(DBNavigator::Novo)->click();
            auto *edit = tela->formulario()->controle<QLineEdit>(QStringLiteral("atividade"));
            edit->setFocus();
            QTest::keyClicks(edit, QStringLiteral("Coleta de ostras"));
            // The option is found by its caption. Choosing "Não, OUTRA" must store the code N in
            // atividades.tipo.
            for (QRadioButton *b : tela->findChildren<QRadioButton *>())
                if (b->text() == u"Não, OUTRA")
                    b->click();
            tela->barra()->button(DBNavigator::Gravar)->click();
            QCOMPARE(TestServer::scalar(m_db, QStringLiteral("select tipo from atividades where "
                                                             "atividade = 'Coleta de ostras'"))
                         .toString(),
                     QStringLiteral("N"));
        });
    }

    void fotoDoMedicoPedeConfirmacao()
    {
        naTela(QStringLiteral("TForm7"), [](kit::TelaCadastro *tela) {
            auto *foto = tela->findChild<kit::CaixaFoto *>();
            QVERIFY(foto);
            // The camera button is enabled only when TForm117 is registered, and comparing with
            // Telas::existe makes the test hold in both setups.
            QCOMPARE(foto->botaoCamera()->isEnabled(), Telas::existe(QStringLiteral("TForm117")));
        });
    }
};

// QTEST_MAIN creates the QApplication that the widgets and screens need.
QTEST_MAIN(TestLookupScreens)
#include "tst_lookupscreens.moc"
