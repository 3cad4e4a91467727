/*
 * Qt Test suite that drives the member registration screen TForm10 and the member search TForm20
 * against a newly created test database. initTestCase builds that database with two known member
 * types and three members, opens the data module, and installs a message responder that records
 * every message text and answers with m_resposta. Before each test, init cancels any pending edit,
 * places the member dataset on João and opens a new screen; cleanup deletes the screen and cancels
 * again, so every test starts in browse mode on the same record. Helpers type keys, pick list
 * entries, leave a field and press Gravar as a user would. Tests then compare the dataset state,
 * the recorded messages and values read back from the database.
 */
#include "consulta.h"
#include "databasecreator.h"
#include "datamodule.h"
#include "dbchoice.h"
#include "dbedit.h"
#include "dbgrid.h"
#include "dbimage.h"
#include "dblookup.h"
#include "dbnavigator.h"
#include "formkit.h"
#include "memberscreen.h"
#include "membersearch.h"
#include "mensagens.h"
#include "sessao.h"
#include "telas.h"
#include "telasdeteste.h"
#include "telassocios.h"
#include "testdb.h"

#include <QBuffer>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace navelo;
using navelo::testing::TestServer;
using namespace navelo::testing;

namespace {

// Connection name used by the test's own inserts, by the data module opened in initTestCase and by
// its closing in cleanupTestCase.
const QString kConn = QStringLiteral("tst_memberscreen");

// Encodes a small solid-colour 6x8 image as PNG bytes, giving the photo field a non-null image
// that can be saved and then deleted.
QByteArray umaFoto()
{
    QImage image(6, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class TestMemberScreen : public QObject
{
    Q_OBJECT

    QString m_db;
    TDM *m_dm = nullptr;
    TForm10 *m_tela = nullptr;
    // Text of every message shown through Mensagens, in order. It is cleared in init so each test
    // compares only its own warnings.
    QStringList m_mensagens;
    // Answer the responder gives to questions. It is reset to true in init so that a test
    // answering "no" does not carry that answer into the next test.
    bool m_resposta = true;
    // Ids of the three members inserted in initTestCase, as assigned by the database.
    int m_joao = 0, m_maria = 0, m_jose = 0;
    // Ids of the 'Pescador' type (monthly fee 30) and the 'Isento' type (NULL fee), used by the
    // fee tests.
    int m_tipoTrinta = 0, m_tipoSemValor = 0;

    Dataset *socio() const { return m_dm->tblsocio; }
    // Finds the control bound to a column, looking in the "Dados" panel first and otherwise in
    // "Outras", so a test need not know which tab holds the field.
    template <class T> T *campo(const char *coluna) const
    {
        const QString c = QString::fromLatin1(coluna);
        return m_tela->dados()->tem(c) ? m_tela->dados()->controle<T>(c)
                                       : m_tela->outras()->controle<T>(c);
    }

    // Inserts a member straight through SQL with fixed registration, date, civil status,
    // education, literacy 'S' and the 'Pescador' type. An empty cpf is bound as NULL. Any SQL
    // error aborts the whole run with qFatal, because later tests rely on these rows. Returns the
    // generated id.
    int socioNovo(const QString &nome, const QString &apelido, const QString &cpf)
    {
        QSqlQuery q(QSqlDatabase::database(kConn));
        q.prepare(QStringLiteral("INSERT INTO socio (inscricao, datacadastro, nome, apelido, cpf, "
                                 "estadocivil, grauinstrucao, alfabetizado, tipo) VALUES "
                                 "('1', '2024-01-02', ?, ?, ?, 1, 1, 'S', ?)"));
        q.addBindValue(nome);
        q.addBindValue(apelido);
        q.addBindValue(cpf.isEmpty() ? QVariant() : cpf);
        q.addBindValue(m_tipoTrinta);
        if (!q.exec())
            qFatal("%s", qPrintable(q.lastError().text()));
        return q.lastInsertId().toInt();
    }

    // Types text into a widget as real key events. A line edit has its old text selected first, so
    // typing replaces it; with an empty string this only focuses and selects. ASCII characters go
    // through QTest::keyClick, and other characters are sent as press/release pairs that carry
    // only the text.
    void digitar(QWidget *w, const QString &teclas)
    {
        w->setFocus();
        if (auto *linha = qobject_cast<QLineEdit *>(w))
            linha->selectAll();
        // Accented letters arrive as text, the way a keyboard layout gives them.
        QWidget *alvo = w->focusProxy() ? w->focusProxy() : w;
        for (const QChar c : teclas) {
            if (c.unicode() < 128) {
                QTest::keyClick(alvo, c.toLatin1());
            } else {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(alvo, &press);
                QApplication::sendEvent(alvo, &release);
            }
        }
    }
    // Leaves the current field by moving focus to "nome". The tests rely on this to run the
    // screen's handling of the field that lost focus. If "nome" already has focus, nothing
    // happens.
    void sair() { m_tela->dados()->controle(QStringLiteral("nome"))->setFocus(); }
    void gravar() { m_tela->barra()->button(DBNavigator::Gravar)->click(); }

    // Selects a lookup entry by its shown text. QComboBox emits activated only on user
    // interaction, not on setCurrentIndex, so the signal is emitted by hand to run whatever the
    // screen does on a user's choice. A missing text fails the check and returns from this helper
    // only.
    void escolher(const char *coluna, const QString &texto)
    {
        auto *lista = campo<DBLookupCombo>(coluna);
        lista->comboBox()->setFocus();
        const int i = lista->comboBox()->findText(texto);
        QVERIFY2(i >= 0, qPrintable(texto));
        lista->comboBox()->setCurrentIndex(i);
        emit lista->comboBox()->activated(i);
    }

private slots:
    void initTestCase()
    {
        // Runs before anything touches the database; every later step assumes the server is
        // available.
        NAVELO_REQUIRE_DB();
        m_db = TestServer::uniqueName(QStringLiteral("navsoc"));
        const auto outcome =
            DatabaseCreator(navelo::testing::binDir()).criar(TestServer::settings(m_db));
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        // Existing member types are removed, so the only types left are the two whose fees the
        // tests expect.
        QVERIFY(TestServer::exec(QStringLiteral("DELETE FROM tiposocio"), m_db));
        QVERIFY(TestServer::exec(QStringLiteral("INSERT INTO tiposocio (tiposocio, mensalidade) "
                                                "VALUES ('Pescador', 30), ('Isento', NULL)"),
                                 m_db));
        // The type ids are read back by name because the database assigns them.
        m_tipoTrinta = TestServer::scalar(m_db, QStringLiteral("select id from tiposocio where "
                                                               "tiposocio = 'Pescador'"))
                           .toInt();
        m_tipoSemValor = TestServer::scalar(m_db, QStringLiteral("select id from tiposocio where "
                                                                 "tiposocio = 'Isento'"))
                             .toInt();
        TestServer::connect(m_db, kConn);
        // João and Maria get formatted CPFs. Maria's is later entered as a duplicate in
        // cpfAvisaUmaVez. José gets none, so his CPF is stored as NULL, and the search finds him
        // by the nickname "Zé".
        m_joao = socioNovo(QStringLiteral("João da Silva"), QStringLiteral("Joca"),
                           QStringLiteral("529.982.247-25"));
        m_maria = socioNovo(QStringLiteral("Maria Conceição"), QStringLiteral("Mariazinha"),
                            QStringLiteral("111.444.777-35"));
        m_jose = socioNovo(QStringLiteral("José Mariano"), QStringLiteral("Zé"), QString());
        QString falha;
        m_dm = abrirModuloDeTelas(kConn, this, &falha);
        QVERIFY2(m_dm, qPrintable(falha));
        // Every message goes through this responder: its text is recorded and m_resposta is
        // returned, so no dialog waits for a person during the run.
        Mensagens::setResponder([this](Mensagens::Tipo, const QString &texto) {
            m_mensagens << texto;
            return m_resposta;
        });
    }

    void init()
    {
        QVERIFY(m_dm);
        // Discards any edit left over before moving, so locate starts from browse mode.
        socio()->cancel();
        QVERIFY(socio()->locate(m_joao));
        // Keeps the session's current member in step with the dataset, as the screen expects when
        // it opens.
        sessao().id_socio = m_joao;
        m_tela = new TForm10(m_dm);
        m_tela->show();
        // Waiting for exposure gives the widgets real geometry and focus, which the key, mouse and
        // width checks depend on.
        QVERIFY(QTest::qWaitForWindowExposed(m_tela));
        m_mensagens.clear();
        m_resposta = true;
    }

    void cleanup()
    {
        // The screen is deleted before cancel, so the cancel discards whatever unsaved edit a
        // failed test left, with no screen attached.
        delete m_tela;
        m_tela = nullptr;
        socio()->cancel();
    }

    void cleanupTestCase()
    {
        // Closes the data module, the connection and the test database created in initTestCase.
        fecharModuloDeTelas(m_dm, kConn, m_db);
        m_dm = nullptr;
    }

    void abreNoSocioEComAsAbasCertas()
    {
        QCOMPARE(m_tela->windowTitle(), QStringLiteral("Cadastramento de Sócios"));
        QCOMPARE(sessao().id_socio, m_joao);
        QStringList abas;
        for (int i = 0; i < m_tela->abas()->count(); ++i)
            abas << m_tela->abas()->tabText(i);
        QCOMPARE(abas, (QStringList{"Dados", "Outras", "Grupo Familiar", "Embarcações", "Rendas",
                                    "Ativ. Econômicas", "Histórico Solicitações",
                                    "Informações financeiras"}));
        QCOMPARE(m_tela->abasTopo()->tabText(1), QStringLiteral("Sócios cadastrados"));
        QCOMPARE(campo<QLineEdit>("nome")->text(), QStringLiteral("João da Silva"));
        // A click on the bar moves and hands the member on.
        m_tela->barra()->button(DBNavigator::Proximo)->click();
        // Proximo moves the dataset, and the session id must follow it to the new record.
        QCOMPARE(sessao().id_socio, socio()->currentId());
        QVERIFY(sessao().id_socio != m_joao);
    }

    // A new member with everything required but the literacy box never
    // touched stays in editing, and "Gravar" names the box; ticking and
    // unticking the box once makes it savable with "N".
    void alfabetizadoIntocadoImpedeAGravacao()
    {
        m_tela->barra()->button(DBNavigator::Novo)->click();
        QCOMPARE(socio()->state(), Dataset::State::Insert);
        digitar(campo<QLineEdit>("inscricao"), QStringLiteral("77"));
        digitar(campo<QLineEdit>("nome"), QStringLiteral("Antônia Gonçalves"));
        escolher("estadocivil",
                 m_dm->tblestadocivil->displayTextAt(0, QStringLiteral("estadocivil")));
        escolher("grauinstrucao", m_dm->tblensino->displayTextAt(0, QStringLiteral("ensino")));
        escolher("tipo", QStringLiteral("Pescador"));
        // Fills the registration date, which is empty on a new record. dataDoCadastroSoQuandoVazia
        // checks that it leaves a date that is already set.
        m_tela->dataDoCadastro();
        gravar();
        QCOMPARE(socio()->state(), Dataset::State::Insert);
        QCOMPARE(m_mensagens,
                 QStringList{QStringLiteral(
                     "O registro não foi gravado: preencha \"Completamente Alfabetizado\".")});
        m_mensagens.clear();
        auto *caixa = campo<QCheckBox>("alfabetizado");
        caixa->click();
        caixa->click();
        gravar();
        QCOMPARE(socio()->state(), Dataset::State::Browse);
        QCOMPARE(TestServer::scalar(m_db, QStringLiteral("select alfabetizado from socio where "
                                                         "nome = 'Antônia Gonçalves'"))
                     .toString(),
                 QStringLiteral("N"));
        // Removes Antônia, so the search tests still see only the three seeded members.
        QVERIFY(socio()->remove());
    }

    // "Gravar" on a new member with one required value missing names the
    // field by its caption on the screen, lists included.
    void obrigatorioPeloRotulo_data()
    {
        // Each row names a required column to clear and the on-screen caption that the message
        // must use. For example, column "inscricao" must be reported as "Inscrição".
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("rotulo");
        QTest::newRow("texto") << "inscricao" << QStringLiteral("Inscrição");
        QTest::newRow("estado civil") << "estadocivil" << QStringLiteral("Estado Civil");
        QTest::newRow("instrução") << "grauinstrucao" << QStringLiteral("Grau Instrução");
        QTest::newRow("tipo") << "tipo" << QStringLiteral("Tipo de sócio");
    }

    void obrigatorioPeloRotulo()
    {
        QFETCH(QString, coluna);
        QFETCH(QString, rotulo);
        m_tela->barra()->button(DBNavigator::Novo)->click();
        digitar(campo<QLineEdit>("inscricao"), QStringLiteral("78"));
        digitar(campo<QLineEdit>("nome"), QStringLiteral("Raimunda Sá"));
        escolher("estadocivil",
                 m_dm->tblestadocivil->displayTextAt(0, QStringLiteral("estadocivil")));
        escolher("grauinstrucao", m_dm->tblensino->displayTextAt(0, QStringLiteral("ensino")));
        escolher("tipo", QStringLiteral("Pescador"));
        m_tela->dataDoCadastro();
        campo<QCheckBox>("alfabetizado")->click();
        // The value is cleared in the dataset after everything else has been filled, so exactly
        // one required value is missing when saving.
        socio()->setValue(coluna, QVariant());
        gravar();
        QCOMPARE(socio()->state(), Dataset::State::Insert);
        QCOMPARE(m_mensagens,
                 QStringList{
                     QStringLiteral("O registro não foi gravado: preencha \"%1\".").arg(rotulo)});
        // Drops the rejected insert so cleanup finds no half-filled record.
        socio()->cancel();
    }

    // Traces of what is expected after typing 50,00 and leaving the field. With the 30 type, the
    // type's fee replaces the typed value and gives 30. With no type, the typed 50 stays. With a
    // type whose fee is NULL, the result is 0.
    void mensalidadeSegueOTipo_data()
    {
        QTest::addColumn<QVariant>("tipo");
        QTest::addColumn<double>("esperada");
        QTest::newRow("tipo de 30,00 vence o digitado") << QVariant(m_tipoTrinta) << 30.0;
        QTest::newRow("sem tipo fica o digitado") << QVariant() << 50.0;
        QTest::newRow("tipo sem valor dá zero") << QVariant(m_tipoSemValor) << 0.0;
    }

    void mensalidadeSegueOTipo()
    {
        QFETCH(QVariant, tipo);
        QFETCH(double, esperada);
        // Setting the type straight on João's record puts the dataset in edit mode; cleanup's
        // cancel undoes it.
        socio()->setValue(QStringLiteral("tipo"), tipo);
        digitar(campo<QLineEdit>("mensalidade"), QStringLiteral("50,00"));
        sair();
        QCOMPARE(socio()->value(QStringLiteral("mensalidade")).toDouble(), esperada);
    }

    void tipoCriadoPeloBotaoServeNaHora()
    {
        // The callback creates type "Aposentado" with fee 12,50 in the Form16 dialog, checks that
        // the save left the type table in browse mode, and closes the dialog. The add button
        // beside the "tipo" list then leads to it.
        quandoAbrir("Form16", [this](QDialog *d) {
            auto *tela = static_cast<kit::TelaCadastro *>(d);
            tela->barra()->button(DBNavigator::Novo)->click();
            digitar(tela->formulario()->controle(QStringLiteral("tiposocio")),
                    QStringLiteral("Aposentado"));
            digitar(tela->formulario()->controle(QStringLiteral("mensalidade")),
                    QStringLiteral("12,50"));
            tela->barra()->button(DBNavigator::Gravar)->click();
            QCOMPARE(tela->formulario()->controle<QLineEdit>(QStringLiteral("tiposocio"))->text(),
                     QStringLiteral("Aposentado"));
            QCOMPARE(m_dm->tbltiposocio->state(), Dataset::State::Browse);
            d->close();
        });
        campo<DBLookupCombo>("tipo")->addButton()->click();
        // The new type must be selectable at once, and choosing it copies its fee, 12.5, into the
        // member's monthly fee.
        escolher("tipo", QStringLiteral("Aposentado"));
        QCOMPARE(socio()->value(QStringLiteral("mensalidade")).toDouble(), 12.5);
        socio()->cancel();
    }

    void dataDoCadastroSoQuandoVazia()
    {
        // João already has a date from his insert, so calling dataDoCadastro must neither change
        // it nor put the dataset into edit mode.
        const QDate antes = socio()->value(QStringLiteral("datacadastro")).toDate();
        m_tela->dataDoCadastro();
        QCOMPARE(socio()->value(QStringLiteral("datacadastro")).toDate(), antes);
        QCOMPARE(socio()->state(), Dataset::State::Browse);
        digitar(campo<QLineEdit>("datacadastro"), QString());
        campo<QLineEdit>("datacadastro")->clear();
        // The date is cleared in both the widget and the dataset. Leaving the emptied field must
        // then fill in today's date.
        socio()->setValue(QStringLiteral("datacadastro"), QVariant());
        campo<QLineEdit>("datacadastro")->setFocus();
        sair();
        QCOMPARE(socio()->value(QStringLiteral("datacadastro")).toDate(), QDate::currentDate());
        socio()->cancel();
    }

    void tipoDeEntidadeVoltaMarcado_data()
    {
        QTest::addColumn<QString>("legenda");
        QTest::addColumn<QString>("codigo");
        // Each radio legend maps to the one-letter code stored in tipofiliado.
        QTest::newRow("Associação") << QStringLiteral("Associação") << QStringLiteral("A");
        QTest::newRow("Colônia") << QStringLiteral("Colônia") << QStringLiteral("C");
        QTest::newRow("Sindicato") << QStringLiteral("Sindicato") << QStringLiteral("S");
        QTest::newRow("Outras") << QStringLiteral("Outras") << QStringLiteral("O");
    }

    void tipoDeEntidadeVoltaMarcado()
    {
        QFETCH(QString, legenda);
        QFETCH(QString, codigo);
        auto *grupo = campo<DBRadioGroup>("tipofiliado");
        for (QRadioButton *b : grupo->findChildren<QRadioButton *>())
            if (b->text() == legenda)
                b->click();
        // Saving writes the chosen code to the database, where it is read back by João's id.
        gravar();
        QCOMPARE(TestServer::scalar(
                     m_db, QStringLiteral("select tipofiliado from socio where id = ?"), {m_joao})
                     .toString(),
                 codigo);
        // A new screen loads the value from the dataset. The pointer to the group is fetched again
        // because the old one was destroyed with the old screen.
        delete m_tela;
        m_tela = new TForm10(m_dm);
        m_tela->show();
        QVERIFY(grupo = campo<DBRadioGroup>("tipofiliado"));
        QVERIFY(grupo->option(codigo)->isChecked());
    }

    void embarcacaoDeMariscadorPintada()
    {
        QVERIFY(TestServer::exec(
            QStringLiteral("INSERT INTO embarcasocio (socio, tipo, titular) VALUES (%1, "
                           "'Mariscador sem embarcação', 'João'), (%1, 'Meeiro', 'Pedro')")
                .arg(m_joao),
            m_db));
        // min(id) takes the lowest vessel id, which is the 'Mariscador sem embarcação' row when
        // the table held no rows before this insert. The activity row links to it with the same
        // condition.
        const int vessel =
            TestServer::scalar(m_db, QStringLiteral("select min(id) from embarcasocio")).toInt();
        QVERIFY(TestServer::exec(QStringLiteral("INSERT INTO ativembarca (socio, embarcacao, "
                                                "condicao) VALUES (%1, %2, 'Mariscador sem "
                                                "embarcação')")
                                     .arg(m_joao)
                                     .arg(vessel),
                                 m_db));
        // The datasets are refreshed because the rows were inserted outside them, through
        // TestServer.
        m_dm->tblembarcasocio->refresh();
        m_dm->tblativembarca->refresh();
        for (const char *ds : {"tblembarcasocio", "tblativembarca"}) {
            DBGrid *grade = m_tela->grade(QString::fromLatin1(ds));
            QVERIFY(grade);
            QAbstractItemModel *m = grade->model();
            QStringList cores;
            for (int r = 0; r < m->rowCount(); ++r)
                cores << m->index(r, 0).data(Qt::BackgroundRole).value<QColor>().name();
            // In both grids, at least one row's first cell must be painted #a05de8. The colours
            // found are printed if the check fails.
            QVERIFY2(cores.contains(QStringLiteral("#a05de8")), qPrintable(cores.join(u',')));
        }
        QVERIFY(TestServer::exec(QStringLiteral("DELETE FROM embarcasocio"), m_db));
        QVERIFY(TestServer::exec(QStringLiteral("DELETE FROM ativembarca"), m_db));
        m_dm->tblembarcasocio->refresh();
        m_dm->tblativembarca->refresh();
    }

    void excluirFotoECancelarTrazDeVolta()
    {
        // Setting the photo puts João in edit mode, and gravar stores it, so there is a saved
        // image to delete.
        QVERIFY(socio()->setValue(QStringLiteral("foto"), umaFoto()));
        gravar();
        auto *caixa = m_tela->findChild<kit::CaixaFoto *>();
        QVERIFY(caixa && !caixa->imagem()->image().isNull());
        // The first confirmation is answered "no", so the image must stay; the second is answered
        // "yes" and clears it.
        m_resposta = false;
        caixa->botaoExcluir()->click();
        QCOMPARE(m_mensagens.value(0), QStringLiteral("Deseja realmente excluir a imagem do "
                                                      "João da Silva ?"));
        QVERIFY(!caixa->imagem()->image().isNull());
        m_resposta = true;
        caixa->botaoExcluir()->click();
        QVERIFY(caixa->imagem()->image().isNull());
        // The deletion was never saved, so Cancel must bring the stored image back.
        m_tela->barra()->button(DBNavigator::Cancelar)->click();
        QVERIFY(!caixa->imagem()->image().isNull());
    }

    void cpfAvisaUmaVez_data()
    {
        QTest::addColumn<QString>("cpf");
        QTest::addColumn<QString>("aviso");
        // Three cases: wrong check digits, Maria's CPF already in use, and a valid CPF that no one
        // has. For the duplicate, %1 becomes Maria's id.
        QTest::newRow("dígitos errados")
            << QStringLiteral("52998224726") << QStringLiteral("CPF inválido");
        QTest::newRow("de outro sócio")
            << QStringLiteral("11144477735")
            << QStringLiteral("CPF já cadastrado para o sócio %1 - Maria Conceição");
        QTest::newRow("válido e livre") << QStringLiteral("39053344705") << QString();
    }

    void cpfAvisaUmaVez()
    {
        QFETCH(QString, cpf);
        QFETCH(QString, aviso);
        auto *edit = campo<QLineEdit>("cpf");
        // Only digits are typed; the stored value is compared elsewhere in its dotted form.
        digitar(edit, cpf);
        sair();
        // Leaving the field a second time without any change must not repeat the warning: exactly
        // one message, or none for the free CPF.
        edit->setFocus();
        sair();
        const QStringList esperado =
            aviso.isEmpty() ? QStringList()
                            : QStringList{aviso.contains(u'%') ? aviso.arg(m_maria) : aviso};
        QCOMPARE(m_mensagens, esperado);
        gravar(); // saved as typed all the same
        QCOMPARE(socio()->state(), Dataset::State::Browse);
        // Puts João's original CPF back and saves it, so later rows and tests see his seeded
        // value.
        socio()->setValue(QStringLiteral("cpf"), QStringLiteral("529.982.247-25"));
        QVERIFY(socio()->post());
    }

    // An empty masked field reached with Tab or a click anywhere in it takes
    // the digits from its first blank.
    void campoComMascaraRecebeDigitos_data()
    {
        QTest::addColumn<bool>("clique");
        QTest::newRow("Tab") << false;
        QTest::newRow("clique no fim") << true;
    }

    void campoComMascaraRecebeDigitos()
    {
        QFETCH(bool, clique);
        // The CPF is emptied so the mask is blank when the field is reached.
        socio()->setValue(QStringLiteral("cpf"), QVariant());
        auto *cpf = campo<QLineEdit>("cpf");
        // Real mouse clicks and Tab only move focus in the active window, so the test waits for
        // activation.
        m_tela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_tela));
        if (clique) {
            // The click lands 4 px from the right edge, past the first blank, to show that typing
            // still starts at the first blank.
            QTest::mouseClick(cpf, Qt::LeftButton, {}, QPoint(cpf->width() - 4, cpf->height() / 2));
        } else {
            // Tab from "pastasocio" is expected to land on the CPF field, which the QTRY_COMPARE
            // below confirms.
            campo<QLineEdit>("pastasocio")->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QTRY_COMPARE(QApplication::focusWidget(), cpf);
        QTest::qWait(10);
        // Eleven digits typed into the mask must come out as 529.982.247-25. The cancel afterwards
        // restores João's stored CPF.
        QTest::keyClicks(cpf, QStringLiteral("52998224725"));
        QCOMPARE(socio()->value(QStringLiteral("cpf")).toString(),
                 QStringLiteral("529.982.247-25"));
        socio()->cancel();
    }

    // The lists of the reference tables filled at installation show their
    // longest entry whole ("Ensino Fundamental incompleto", "Rio Grande do
    // Norte").
    void listasMostramOTextoInteiro_data()
    {
        QTest::addColumn<QString>("coluna");
        for (const char *c :
             {"uf", "ufrg", "ufrgp", "estadocivil", "grauinstrucao", "nacionalidade"})
            QTest::newRow(c) << QString::fromLatin1(c);
    }

    void listasMostramOTextoInteiro()
    {
        QFETCH(QString, coluna);
        QComboBox *lista = m_tela->dados()->controle<DBLookupCombo>(coluna)->comboBox();
        QVERIFY(lista->count() > 0);
        // A hidden combo with the same font, style and items, sized to its contents, gives through
        // sizeHint the width the longest item needs. The real list must be at least that wide.
        // maior is kept only for the failure message.
        QComboBox medida;
        medida.setFont(lista->font());
        medida.setStyle(lista->style());
        medida.setSizeAdjustPolicy(QComboBox::AdjustToContents);
        QString maior;
        for (int i = 0; i < lista->count(); ++i) {
            medida.addItem(lista->itemText(i));
            if (lista->itemText(i).size() > maior.size())
                maior = lista->itemText(i);
        }
        QVERIFY2(lista->width() >= medida.sizeHint().width(),
                 qPrintable(QStringLiteral("%1: %2 px para \"%3\", que pede %4 px")
                                .arg(coluna)
                                .arg(lista->width())
                                .arg(maior)
                                .arg(medida.sizeHint().width())));
    }

    // The list of members shows a long name whole at the screen's size.
    void gradeDeSociosMostraONomeInteiro()
    {
        // Index 1 of the top tabs is "Sócios cadastrados", where the members grid lives.
        m_tela->abasTopo()->setCurrentIndex(1);
        DBGrid *grade = m_tela->gradeSocios();
        QTRY_VERIFY(grade->isVisible());
        const QString longo = QStringLiteral("Maria das Graças Tapajós de Albuquerque Nascimento");
        // Column 1 holds the name. It must fit the long name plus an 8 px margin, and all columns
        // together must fit in the viewport with no horizontal scrolling.
        QVERIFY2(grade->columnWidth(1) >= grade->fontMetrics().horizontalAdvance(longo) + 8,
                 qPrintable(QString::number(grade->columnWidth(1))));
        int total = 0;
        for (int i = 0; i < grade->model()->columnCount(); ++i)
            total += grade->columnWidth(i);
        QVERIFY(total <= grade->viewport()->width());
    }

    void gradeDeSociosEDuploClique()
    {
        m_tela->abasTopo()->setCurrentIndex(1);
        DBGrid *grade = m_tela->gradeSocios();
        QTRY_VERIFY(grade->isVisible());
        // rowOf gives Maria's row in the grid, and the click targets the centre of her name cell.
        const int linha = socio()->rowOf(m_maria);
        const QPoint ponto = grade->visualRect(grade->model()->index(linha, 1)).center();
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, ponto);
        QCOMPARE(socio()->currentId(), m_maria);
        // The double click must make Maria current and return to the first top tab and the first
        // inner tab.
        QCOMPARE(m_tela->abasTopo()->currentIndex(), 0);
        QCOMPARE(m_tela->abas()->currentIndex(), 0);
    }

    // A row being inserted is shown as an extra row, not over the current one.
    void gradeMostraNovoAParte()
    {
        DBGrid *grade = m_tela->gradeSocios();
        const int antes = grade->model()->rowCount();
        // recNo is used as the grid row of the current record, whose name must stay unchanged
        // while the new row is shown.
        const int linha = socio()->recNo();
        const QString nome = grade->model()->index(linha, 1).data().toString();
        m_tela->barra()->button(DBNavigator::Novo)->click();
        digitar(campo<QLineEdit>("nome"), QStringLiteral("Novo Sócio"));
        QCOMPARE(grade->model()->rowCount(), antes + 1);
        QCOMPARE(grade->model()->index(linha, 1).data().toString(), nome);
        // The inserted row appears at index antes, after the existing rows. Cancel must remove it
        // again.
        QCOMPARE(grade->model()->index(antes, 1).data().toString(), QStringLiteral("Novo Sócio"));
        m_tela->barra()->button(DBNavigator::Cancelar)->click();
        QCOMPARE(grade->model()->rowCount(), antes);
    }

    void botoesAindaSemTelaFicamDesabilitados()
    {
        for (const char *c : {"TForm17", "TForm21", "TForm39", "TForm45"}) {
            QPushButton *b = m_tela->botaoTela(QString::fromLatin1(c));
            QVERIFY2(b, c);
            // Each button must be enabled exactly when Telas::existe reports that its screen
            // exists.
            QCOMPARE(b->isEnabled(), Telas::existe(QString::fromLatin1(c)));
        }
    }

    // Closing the search without choosing keeps the member of id_socio.
    void mostraSemEscolherMantemOSocio()
    {
        // The empty callback closes the search without a choice, so João must stay current.
        quandoAbrir("Form20", [](QDialog *) {});
        m_tela->mostra();
        QCOMPARE(socio()->currentId(), m_joao);
        quandoAbrir("Form20", [this](QDialog *d) {
            auto *busca = static_cast<TForm20 *>(d);
            // "zé" matches only José's nickname. Choosing row 0 must move both the dataset and the
            // session to him.
            busca->filtro()->setText(QStringLiteral("zé"));
            QCOMPARE(busca->modelo()->rowCount(), 1);
            busca->escolher(0);
        });
        m_tela->mostra();
        QCOMPARE(socio()->currentId(), m_jose);
        QCOMPARE(sessao().id_socio, m_jose);
    }

    // With NAVELO_CAPTURAS=folder, leaves a picture of every tab and of the
    // search there, to be looked at.
    void capturas()
    {
        const QString pasta = qEnvironmentVariable("NAVELO_CAPTURAS");
        // The test is skipped unless the variable names a folder.
        if (pasta.isEmpty())
            QSKIP("NAVELO_CAPTURAS não definido");
        for (int i = 0; i < m_tela->abas()->count(); ++i) {
            m_tela->abas()->setCurrentIndex(i);
            // The short waits let each tab paint before it is grabbed. Files are numbered with two
            // digits, such as TForm10-03.png.
            QTest::qWait(50);
            QVERIFY(m_tela->grab().save(
                QStringLiteral("%1/TForm10-%2.png").arg(pasta).arg(i, 2, 10, QLatin1Char('0'))));
        }
        m_tela->abasTopo()->setCurrentIndex(1);
        QTest::qWait(50);
        QVERIFY(m_tela->grab().save(pasta + QStringLiteral("/TForm10-socios.png")));
        TForm20 busca;
        busca.show();
        busca.filtro()->setText(QStringLiteral("mari"));
        QTest::qWait(50);
        QVERIFY(busca.grab().save(pasta + QStringLiteral("/TForm20.png")));
    }

    void buscaFiltra_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("nomes");
        // Expected names come in name order. Matching ignores surrounding blanks, case and
        // accents, covers both name and nickname, and lists a member once even when both fields
        // match.
        QTest::newRow("minúsculas com brancos")
            << QStringLiteral("  mari  ") << QStringList{"José Mariano", "Maria Conceição"};
        // Maria's name and nickname both match: she is listed once.
        QTest::newRow("nome e apelido, uma vez")
            << QStringLiteral("MARIA") << QStringList{"José Mariano", "Maria Conceição"};
        QTest::newRow("apelido") << QStringLiteral("joca") << QStringList{"João da Silva"};
        QTest::newRow("sem acento") << QStringLiteral("joao") << QStringList{"João da Silva"};
        QTest::newRow("acento e caixa trocados")
            << QStringLiteral("CONCEICÃO") << QStringList{"Maria Conceição"};
        // The fields are not run together: the end of a name and the start
        // of the nickname do not make a match.
        QTest::newRow("entre campos") << QStringLiteral("silvajoca") << QStringList{};
        // The CPF is matched as stored, in its dotted form, so "982.247" finds João, while the
        // same digits without dots find no one.
        QTest::newRow("CPF com ponto") << QStringLiteral("982.247") << QStringList{"João da Silva"};
        QTest::newRow("CPF sem ponto") << QStringLiteral("982247") << QStringList{};
        // An empty filter lists every member in the database, the three seeded ones.
        QTest::newRow("vazio lista todos")
            << QString() << QStringList{"João da Silva", "José Mariano", "Maria Conceição"};
    }

    void buscaFiltra()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, nomes);
        TForm20 busca;
        busca.show();
        // Each filter runs on a new search window; the shown names are collected from the model's
        // "nome" column, row by row.
        busca.filtro()->setText(texto);
        QStringList achados;
        for (int r = 0; r < busca.modelo()->rowCount(); ++r)
            achados << busca.modelo()->valorEm(r, QStringLiteral("nome")).toString();
        QCOMPARE(achados, nomes);
        // Column 3 of the results must be headed "CPF".
        QCOMPARE(busca.modelo()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("CPF"));
    }
};

// QTEST_MAIN creates the application and runs the private slots in order. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMemberScreen)
#include "tst_memberscreen.moc"
