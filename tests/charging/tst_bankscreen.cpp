/*
 * Drives the bank and agreement registration screen TForm22 through its real widgets against a
 * test database, checking what its bank list, grid, navigator and agreement notice show and what
 * reaches the banco table. initTestCase opens the charging data module on its own connection and
 * routes user messages into m_mensagens, which init empties before every test. Each test clears or
 * seeds banco through TestServer and refreshes the dataset so the screen sees the change. naTela
 * is the only way a test reaches the screen: it schedules the checks to run once the modal screen
 * is up, then closes it with "Fecha".
 */
#include "bankscreen.h"
#include "databasecreator.h"
#include "datamodule.h"
#include "dbchoice.h"
#include "dbgrid.h"
#include "dblookup.h"
#include "listabancos.h"
#include "mensagens.h"
#include "telas.h"
#include "telascobranca.h"
#include "telasdeteste.h"
#include "testdb.h"
#include "uniaodecobranca.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace navelo;
using namespace navelo::testing;

namespace {

// Connection name given both to abrirUniaoDeCobranca and to fecharModuloDeTelas, so the module
// closed at the end is the one opened at the start.
const QString kConn = QStringLiteral("tst_bankscreen");

} // namespace

class TestBankScreen : public QObject
{
    Q_OBJECT

    QString m_db;
    // Set by initTestCase and reset to null by cleanupTestCase; every test reads tblbanco and
    // tbltipocobranca through it.
    TDM *m_dm = nullptr;
    // Messages the module would show the user, collected here so tests can compare them; init
    // clears it so each test sees only its own.
    QStringList m_mensagens;

    // Opens the bank screen modally, active, and runs `acao` on it before "Fecha".
    void naTela(const std::function<void(TForm22 *)> &acao)
    {
        // If Telas::abrir returns before the timer fires, the screen was not run modally and visto
        // stays false, failing the test instead of passing without running acao.
        bool visto = false;
        // A zero-delay timer fires from inside the event loop that Telas::abrir runs for the modal
        // screen, so the lambda finds the screen open; capturing by reference holds because abrir
        // has not returned yet.
        QTimer::singleShot(0, [&] {
            auto *tela = qobject_cast<TForm22 *>(Telas::aberta(QStringLiteral("TForm22")));
            QVERIFY(tela);
            visto = true;
            // Activating and waiting for the window makes key clicks and focus changes in acao
            // land on this screen rather than on no window.
            tela->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(tela));
            acao(tela);
            // "Fecha" ends the modal loop, which lets Telas::abrir return and the checks below
            // run.
            tela->botaoFecha()->click();
        });
        Telas::abrir(QStringLiteral("TForm22"));
        QVERIFY(visto);
        // After closing, the screen must no longer be registered as open, or the next naTela would
        // find a stale one.
        QVERIFY(!Telas::aberta(QStringLiteral("TForm22")));
    }

    // Deletes on the server directly; the refresh is needed so tblbanco drops rows it had already
    // loaded and the screen opens on the empty table.
    void limparBancos()
    {
        QVERIFY(TestServer::exec(QStringLiteral("delete from banco"), m_db));
        QVERIFY(m_dm->tblbanco->refresh());
    }

    // The required options of a new bank, clicked as the office does.
    static void marcarObrigatorios(TForm22 *tela)
    {
        // Fills the four radio groups that obrigatorios shows "Gravar" refuses to store without,
        // so a test that only cares about the name can still store a bank.
        tela->controle<DBRadioGroup>(QStringLiteral("bemite"))
            ->option(QStringLiteral("C"))
            ->click();
        tela->controle<DBRadioGroup>(QStringLiteral("bdistribui"))
            ->option(QStringLiteral("C"))
            ->click();
        tela->controle<DBRadioGroup>(QStringLiteral("tipocarteira"))
            ->option(QStringLiteral("R"))
            ->click();
        tela->controle<DBRadioGroup>(QStringLiteral("caractitulo"))
            ->option(QStringLiteral("4"))
            ->click();
    }

    // Focus first, as a user tabbing into the field would; moving focus elsewhere afterwards is
    // what leaves the field.
    static void digitar(QWidget *w, const QString &texto)
    {
        w->setFocus();
        QTest::keyClicks(w, texto);
    }

private slots:
    void initTestCase()
    {
        NAVELO_REQUIRE_DB();
        QString falha;
        // On failure it returns null and falha carries the reason, which QVERIFY2 prints; m_db
        // receives the database name that TestServer calls later use.
        m_dm = abrirUniaoDeCobranca(QStringLiteral("navbanco"), {}, kConn, this, &m_mensagens,
                                    &m_db, &falha);
        QVERIFY2(m_dm, qPrintable(falha));
    }

    void cleanupTestCase()
    {
        fecharModuloDeTelas(m_dm, kConn, m_db);
        m_dm = nullptr;
    }

    // Runs before every test function and every data row.
    void init() { m_mensagens.clear(); }

    // 127 entries in the order of their codes, each "code -  NAME" in upper case, every name
    // fitting `banco.banco` once stored with its leading blank.
    void listaDeBancos()
    {
        const QStringList &lista = cobranca::entradasListaBancos();
        // Expected codes in order, separated by single blanks, so the first three characters of
        // each entry joined the same way must match exactly.
        const QString codigos = QStringLiteral(
            "001 003 004 021 024 025 027 029 031 033 034 036 037 038 039 040 041 044 045 047 062 "
            "063 065 066 069 070 072 073 074 075 076 096 116 151 175 184 204 208 212 213 214 215 "
            "217 218 222 224 225 229 230 233 237 241 243 246 248 249 250 252 254 263 265 266 300 "
            "318 320 341 356 366 370 376 389 394 399 409 412 422 453 456 464 477 479 487 488 492 "
            "494 495 505 600 604 610 611 612 613 623 626 630 633 634 637 638 641 643 652 653 654 "
            "655 707 719 721 734 735 738 739 740 741 743 744 745 746 747 748 749 751 752 753 756 "
            "757");
        QStringList vistos;
        // Three digits, a hyphen between one blank and two blanks, then a name that neither starts
        // nor ends with a blank or a lower-case letter.
        const QRegularExpression forma(QStringLiteral("^\\d{3} -  [^ a-z].*[^ a-z]$"));
        for (const QString &entrada : lista) {
            QVERIFY2(forma.match(entrada).hasMatch(), qPrintable(entrada));
            QCOMPARE(entrada, entrada.toUpper());
            // mid(6) starts at the second blank after the hyphen, so the length measured includes
            // the leading blank that is stored; "001 -  BANCO DO BRASIL S.A." is measured as "
            // BANCO DO BRASIL S.A.".
            QVERIFY2(entrada.mid(6).size() <= 50, qPrintable(entrada));
            vistos << entrada.left(3);
        }
        QCOMPARE(vistos.join(u' '), codigos);
        // Spot checks of the exact wording of a few widely used banks, beyond the shape checked
        // above.
        for (const char *exemplo : {"001 -  BANCO DO BRASIL S.A.", "033 -  BANCO SANTANDER S.A.",
                                    "237 -  BANCO BRADESCO S.A.", "341 -  BANCO ITAU S.A.",
                                    "748 -  BANCO COOPERATIVO SICREDI S.A.",
                                    "756 -  BANCO COOPERATIVO DO BRASIL S.A. - BANCOOB"})
            QVERIFY2(lista.contains(QString::fromUtf8(exemplo)), exemplo);
    }

    void semBancos()
    {
        limparBancos();
        naTela([this](TForm22 *tela) {
            // The window and the bar over the screen read differently.
            QCOMPARE(tela->windowTitle(), QStringLiteral("Cadastramento Bancos e Convênios"));
            QStringList textos;
            for (const QLabel *l : tela->findChildren<QLabel *>())
                textos << l->text();
            QVERIFY(textos.contains(QStringLiteral("Cadastramento de Bancos e Convênios")));
            // With no bank current the list shows nothing, not the " - " a new bank shows.
            QCOMPARE(tela->listaBancos()->currentText(), QString());
            QCOMPARE(tela->grade()->model()->rowCount(), 0);
            QStringList cabecalhos;
            for (int c = 0; c < tela->grade()->model()->columnCount(); ++c)
                cabecalhos << tela->grade()->model()->headerData(c, Qt::Horizontal).toString();
            // Two columns share the caption "D"; index 5 is the one after "Agência".
            QCOMPARE(cabecalhos, (QStringList{"Número", "Banco", "Conta", "D", "Agência", "D"}));
            // The name is the wide column, not the branch digit at the end.
            QVERIFY(tela->grade()->columnWidth(5) < tela->grade()->columnWidth(1));
            // Passing through the list of an empty register starts no bank.
            tela->listaBancos()->setFocus();
            // Leaving the list for another field is where the list would write into the record;
            // the dataset staying in Browse shows nothing was started.
            tela->controle(QStringLiteral("agencia"))->setFocus();
            QCOMPARE(m_dm->tblbanco->state(), Dataset::State::Browse);
            // A new bank left untouched is dropped when the screen closes.
            tela->barra()->button(DBNavigator::Novo)->click();
            // A new bank shows its empty code and empty name joined by " - ".
            QCOMPARE(tela->listaBancos()->currentText(), QStringLiteral(" - "));
        });
        // Closing the screen dropped the untouched insert, so no row reached the table.
        QCOMPARE(m_dm->tblbanco->state(), Dataset::State::Browse);
        QCOMPARE(TestServer::scalar(m_db, QStringLiteral("select count(*) from banco")).toInt(), 0);
    }

    // Chosen from the list or typed, the text is split the same way: the code from its first
    // three characters, the name from the seventh on; reopening shows code + " - " + name.
    void codigoENomeDaLista_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("escolhido");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("banco");
        QTest::newRow("chosen") << "033 -  BANCO SANTANDER S.A." << true << "033"
                                << " BANCO SANTANDER S.A.";
        QTest::newRow("chosen, longest name")
            << "096 -  BANCO BM&F DE SERV. DE LIQUIDACAO E CUSTODIA S.A." << true << "096"
            << " BANCO BM&F DE SERV. DE LIQUIDACAO E CUSTODIA S.A.";
        QTest::newRow("typed entry")
            << "756 -  BANCO COOPERATIVO DO BRASIL S.A. - BANCOOB" << false << "756"
            << " BANCO COOPERATIVO DO BRASIL S.A. - BANCOOB";
        QTest::newRow("typed, not an entry") << "999 -  COOPERATIVA DA VILA" << false << "999"
                                             << " COOPERATIVA DA VILA";
        // With one blank after the hyphen the seventh character is already the name, so "104 -
        // CAIXA" stores "CAIXA" with no leading blank, while the two-blank entries keep one.
        QTest::newRow("typed with one blank") << "104 - CAIXA" << false << "104"
                                              << "CAIXA";
    }
    // Starts a new bank, sets the name by one of two paths, fills the agency and required options,
    // stores, and then reopens the screen to see how the stored columns come back.
    void codigoENomeDaLista()
    {
        QFETCH(QString, texto);
        QFETCH(bool, escolhido);
        QFETCH(QString, numero);
        QFETCH(QString, banco);
        limparBancos();
        naTela([&](TForm22 *tela) {
            tela->barra()->button(DBNavigator::Novo)->click();
            QCOMPARE(tela->listaBancos()->currentText(), QStringLiteral(" - "));
            QComboBox *lista = tela->listaBancos();
            if (escolhido) {
                // findText matches the whole entry exactly, so a chosen row must be a real list
                // entry.
                const int i = lista->findText(texto);
                QVERIFY(i >= 0);
                lista->setCurrentIndex(i);
                // setCurrentIndex alone does not emit activated, which Qt only emits on user
                // choice, so the signal is raised by hand as a click would.
                emit lista->activated(i);
            } else {
                lista->setFocus();
                // Selecting all first makes the typed text replace the " - " a new bank shows
                // instead of being added to it.
                lista->lineEdit()->selectAll();
                QTest::keyClicks(lista->lineEdit(), texto);
            }
            // Typing the agency takes focus from the list, so a typed entry is applied before
            // "Gravar".
            digitar(tela->controle(QStringLiteral("agencia")), QStringLiteral("1234"));
            marcarObrigatorios(tela);
            tela->barra()->button(DBNavigator::Gravar)->click();
            // An empty last error means the dataset stored the row.
            QCOMPARE(m_dm->tblbanco->lastError(), QString());
        });
        // Joining the three columns with '|' lets one comparison check them all; the table was
        // emptied first, so exactly one row is expected.
        const QVariantList linha =
            TestServer::column(m_db, QStringLiteral("select concat(numero, '|', banco, '|', "
                                                    "agencia) from banco"));
        QCOMPARE(linha, QVariantList{numero + u'|' + banco + QStringLiteral("|1234")});
        naTela([&](TForm22 *tela) {
            // Reopening rebuilds the text from the stored columns: "033" + " - " + " BANCO
            // SANTANDER S.A." gives back the list entry, while "104" + " - " + "CAIXA" gives "104
            // - CAIXA".
            QCOMPARE(tela->listaBancos()->currentText(), numero + QStringLiteral(" - ") + banco);
        });
        // No message was shown on any path, so each of these texts was accepted.
        QVERIFY(m_mensagens.isEmpty());
    }

    // A bank without a name or without one of its required options is not stored; "Gravar"
    // names what is missing by its caption and the bank stays in editing.
    void obrigatorios_data()
    {
        QTest::addColumn<QString>("falta");
        QTest::addColumn<QString>("legenda");
        QTest::newRow("name") << "banco"
                              << "Nº Banco";
        QTest::newRow("issuer") << "bemite"
                                << "Resp. Emissão";
        QTest::newRow("delivery") << "bdistribui"
                                  << "Resp. Distribuição";
        QTest::newRow("wallet type") << "tipocarteira"
                                     << "Tipo carteira";
        QTest::newRow("title characteristic") << "caractitulo"
                                              << "Característica do título";
    }
    void obrigatorios()
    {
        QFETCH(QString, falta);
        QFETCH(QString, legenda);
        limparBancos();
        naTela([&](TForm22 *tela) {
            tela->barra()->button(DBNavigator::Novo)->click();
            // For the name row no entry is chosen, so the name stays empty and nulling it below
            // changes nothing.
            if (falta != u"banco") {
                const int i =
                    tela->listaBancos()->findText(QStringLiteral("001 -  BANCO DO BRASIL S.A."));
                // activated is emitted without setCurrentIndex; the screen takes the bank from the
                // signal's index.
                emit tela->listaBancos()->activated(i);
            }
            marcarObrigatorios(tela);
            // Nulling one column after all the others are filled leaves exactly that one missing,
            // so the message names only its caption.
            m_dm->tblbanco->setValue(falta, QVariant());
            tela->barra()->button(DBNavigator::Gravar)->click();
            // Still in Insert after "Gravar" means the store was refused and the record kept for
            // editing.
            QCOMPARE(m_dm->tblbanco->state(), Dataset::State::Insert);
            // Cancelling drops the refused bank so closing the screen stores nothing.
            tela->barra()->button(DBNavigator::Cancelar)->click();
        });
        QCOMPARE(TestServer::scalar(m_db, QStringLiteral("select count(*) from banco")).toInt(), 0);
        // Exactly one message per refusal, with the caption of the missing column quoted.
        QCOMPARE(m_mensagens,
                 QStringList{
                     QStringLiteral("O registro não foi gravado: preencha \"%1\".").arg(legenda)});
    }

    // Banks come in order of name. The list shows the current bank however it became current, so
    // leaving the list never writes one bank's name into another; after a navigator button and a
    // double click the bank is in editing.
    void listaAcompanhaOBanco()
    {
        limparBancos();
        // Names are stored with their leading blank, as the list writes them.
        QVERIFY(TestServer::exec(
            QStringLiteral("insert into banco (numero, banco, tipocarteira, bdistribui, bemite, "
                           "caractitulo) values ('001', ' BANCO DO BRASIL S.A.', 'S', 'C', 'C', "
                           "'4'), ('237', ' BANCO BRADESCO S.A.', 'S', 'C', 'C', '4')"),
            m_db));
        QVERIFY(m_dm->tblbanco->refresh());
        naTela([this](TForm22 *tela) {
            // In name order " BANCO BRADESCO S.A." comes before " BANCO DO BRASIL S.A.", so
            // Bradesco is the first row and the one current when the screen opens.
            QCOMPARE(tela->listaBancos()->currentText(),
                     QStringLiteral("237 -  BANCO BRADESCO S.A."));
            DBGrid *grade = tela->grade();
            // Row 1, column 1 is the name cell of the second bank in name order, Banco do Brasil.
            const QRect celula = grade->visualRect(grade->model()->index(1, 1));
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
            QCOMPARE(tela->listaBancos()->currentText(),
                     QStringLiteral("001 -  BANCO DO BRASIL S.A."));
            tela->listaBancos()->setFocus();
            // Passing through the list after the grid changed the current bank must not write
            // Bradesco's name over Banco do Brasil.
            tela->controle(QStringLiteral("agencia"))->setFocus();
            QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
            QCOMPARE(m_dm->tblbanco->state(), Dataset::State::Edit);
            tela->barra()->button(DBNavigator::Cancelar)->click();
            // "Cancelar" after the double click leaves the bank in Edit with the list unchanged.
            QCOMPARE(m_dm->tblbanco->state(), Dataset::State::Edit);
            QCOMPARE(tela->listaBancos()->currentText(),
                     QStringLiteral("001 -  BANCO DO BRASIL S.A."));
        });
        // Closing the screen ended the editing.
        QCOMPARE(m_dm->tblbanco->state(), Dataset::State::Browse);
        // Ordering by id gives insertion order; "001" joined to " BANCO DO BRASIL S.A." reads "001
        // BANCO DO BRASIL S.A.", so both names are unchanged.
        QCOMPARE(TestServer::column(m_db, QStringLiteral("select concat(numero, banco) from banco "
                                                         "order by id")),
                 (QVariantList{"001 BANCO DO BRASIL S.A.", "237 BANCO BRADESCO S.A."}));
    }

    // Under the agreement: the columns the chosen layout needs, and those still empty.
    void avisoDoConvenio_data()
    {
        QTest::addColumn<int>("vinculo");
        QTest::addColumn<QStringList>("preencher");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("bradesco, all empty")
            << 5 << QStringList{}
            << "preencha: Agência, Conta e Carteira. Em branco: Agência, Conta e Carteira.";
        QTest::newRow("bradesco, wallet missing")
            << 5 << QStringList{"agencia", "conta"}
            << "preencha: Agência, Conta e Carteira. Em branco: Carteira.";
        QTest::newRow("sicredi, complete") << 8 << QStringList{"agencia", "operacao", "codcedente"}
                                           << "preencha: Agência, Operação e Código cedente.";
        QTest::newRow("layout not issued") << 12 << QStringList{}
                                           << "O Navelo ainda não emite boletos neste tipo de "
                                              "cobrança (cobHSBC).";
    }
    void avisoDoConvenio()
    {
        QFETCH(int, vinculo);
        QFETCH(QStringList, preencher);
        QFETCH(QString, aviso);
        limparBancos();
        // Adds a charging type with vinculo 12 only when none exists, so reruns against the same
        // database do not duplicate it.
        QVERIFY(TestServer::exec(
            QStringLiteral("insert into tipocobranca (tipocobranca, vinculo) select 'HSBC', 12 "
                           "from dual where not exists (select 1 from tipocobranca where "
                           "vinculo = 12)"),
            m_db));
        // The refresh lets the screen's lookup list offer the row just inserted.
        QVERIFY(m_dm->tbltipocobranca->refresh());
        // The lookup stores the type's id, not its vinculo, so the id is fetched to find the list
        // item.
        const int tipo = TestServer::scalar(m_db,
                                            QStringLiteral("select id from tipocobranca where "
                                                           "vinculo = ?"),
                                            {vinculo})
                             .toInt();
        naTela([&](TForm22 *tela) {
            tela->barra()->button(DBNavigator::Novo)->click();
            QCOMPARE(tela->avisoConvenio()->text(), QString());
            auto *lista = tela->controle<DBLookupCombo>(QStringLiteral("tipocobranca"));
            // Items carry the type id in Qt::UserRole, which is what findData searches.
            const int i = lista->comboBox()->findData(tipo, Qt::UserRole);
            QVERIFY(i >= 0);
            lista->comboBox()->setCurrentIndex(i);
            // Again activated by hand, since setCurrentIndex does not emit it.
            emit lista->comboBox()->activated(i);
            for (const QString &coluna : preencher)
                digitar(tela->controle(coluna), QStringLiteral("12"));
            // Moving focus to "cip" leaves the last typed field so the notice reflects it.
            tela->controle(QStringLiteral("cip"))->setFocus();
            // The notice is HTML; converting to plain text lets the check ignore markup and
            // compare only the ending.
            QTextDocument doc;
            doc.setHtml(tela->avisoConvenio()->text());
            QVERIFY2(doc.toPlainText().endsWith(aviso), qPrintable(doc.toPlainText()));
            // A screenshot is saved only when NAVELO_CAPTURAS names a folder, and only for the row
            // filling two columns, the one whose notice lists a single empty column.
            const QString pasta = qEnvironmentVariable("NAVELO_CAPTURAS");
            if (!pasta.isEmpty() && preencher.size() == 2)
                QVERIFY(tela->grab().save(pasta + QStringLiteral("/TForm22.png")));
            // Cancelling keeps the half-filled bank out of the table.
            tela->barra()->button(DBNavigator::Cancelar)->click();
        });
    }
};

// QTEST_MAIN creates the application object that the screen's widgets need.
QTEST_MAIN(TestBankScreen)
#include "tst_bankscreen.moc"
