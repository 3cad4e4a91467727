/*
 * Drives the data-aware controls against a database made for the run. initTestCase creates it,
 * inserts three members (Ana, Bruno, Carla) with one vessel and one history row for Ana, opens
 * every dataset of a TDM on a named connection, and shows a MemberForm bound to the member table.
 * Mensagens gets a responder that records each message and answers with m_answer, so no dialog
 * blocks and each test can check what would have been shown. init cancels pending edits, puts the
 * member dataset back on Ana and clears the recorded messages and navigator clicks. Tests type and
 * click through QTest as a person would, then check dataset state and values, and read columns
 * back from the server with TestServer::scalar.
 */
#include "databasecreator.h"
#include "datamodule.h"
#include "dbchoice.h"
#include "dbedit.h"
#include "dbgrid.h"
#include "dbimage.h"
#include "dblookup.h"
#include "dbmemo.h"
#include "dbnavigator.h"
#include "entercomotab.h"
#include "mensagens.h"
#include "testdb.h"

#include <QBuffer>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace navelo;
using navelo::testing::TestServer;

namespace {

// Shared by TestServer::connect, the TDM and the datasets built inside tests; removed in
// cleanupTestCase after the TDM is deleted.
const QString kConn = QStringLiteral("tst_controls");
// Expected background of rows whose sexo is "F"; gridShowsTitlesAndColours compares cells with
// exactly this colour.
const QColor kPink(0xF4, 0xC2, 0xE0);

// A member screen in small, built the way the program's screens are: one
// line per control, the controls named after their columns.
class MemberForm : public QWidget
{
public:
    // Each control's object name equals its label, which is also its column name, so
    // control(column) finds it with findChild. The historico memo is bound to tblhistorico, not to
    // the member dataset.
    explicit MemberForm(TDM *dm)
    {
        Dataset *s = dm->tblsocio;
        auto *grid = new QGridLayout(this);
        int row = 0;
        // row is captured by reference and incremented, so controls land one per grid row in the
        // order they are added.
        auto add = [&](const QString &label, QWidget *w) {
            w->setObjectName(label);
            grid->addWidget(new QLabel(label, this), row, 0);
            grid->addWidget(w, row++, 1);
        };
        // Made read-only before it is added, so it is built outside the add call.
        id = new DBEdit(s, QStringLiteral("id"), this);
        id->setReadOnly(true);
        add(QStringLiteral("id"), id);
        add(QStringLiteral("nome"), nome = new DBEdit(s, QStringLiteral("nome"), this));
        add(QStringLiteral("cpf"), new DBEdit(s, QStringLiteral("cpf"), this));
        add(QStringLiteral("localidade"),
            localidade = new DBLookupCombo(s, QStringLiteral("localidade"), dm->tbllocalidade,
                                           QStringLiteral("localidade"), this));
        add(QStringLiteral("datacadastro"),
            new DBDateEdit(s, QStringLiteral("datacadastro"), this));
        add(QStringLiteral("cep"), new DBEdit(s, QStringLiteral("cep"), this));
        add(QStringLiteral("telefone"), new DBEdit(s, QStringLiteral("telefone"), this));
        add(QStringLiteral("sexo"),
            sexo = new DBRadioGroup(s, QStringLiteral("sexo"), QStringLiteral("Sexo"),
                                    {{QStringLiteral("Feminino"), QStringLiteral("F")},
                                     {QStringLiteral("Masculino"), QStringLiteral("M")}},
                                    2, this));
        add(QStringLiteral("alfabetizado"),
            alfabetizado = new DBCheckBox(s, QStringLiteral("alfabetizado"),
                                          QStringLiteral("Completamente Alfabetizado"), this));
        add(QStringLiteral("mensalidade"),
            mensalidade = new DBMoneyEdit(s, QStringLiteral("mensalidade"), this));
        add(QStringLiteral("historico"),
            historico = new DBMemo(dm->tblhistorico, QStringLiteral("historico"), this));
        add(QStringLiteral("foto"), foto = new DBImage(s, QStringLiteral("foto"), this));
        // "sexo" is given no title, so its header shows the column name; the other two columns
        // show the titles given here.
        membros = new DBGrid(s,
                             {{QStringLiteral("id"), QStringLiteral("Registro")},
                              {QStringLiteral("nome"), QStringLiteral("Nome do sócio")},
                              {QStringLiteral("sexo")}},
                             this);
        // Only the "F" code gets a colour; rows with any other code return no background data.
        membros->colourRowsBy(QStringLiteral("sexo"), {{QStringLiteral("F"), kPink}});
        // row now equals the number of controls added, so the grid spans all their rows in the
        // third layout column.
        grid->addWidget(membros, 0, 2, row, 1);
        navegador = new DBNavigator(s, {}, this);
        // Placed on the row after the last control, across all three layout columns.
        grid->addWidget(navegador, row, 0, 1, 3);
        // enterMovesToTheNextControlExceptInTheMemo relies on this: Enter moves focus to the next
        // control, except in the memo.
        instalarEnterComoTab(this);
        resize(1024, 720);
    }

    // Owned by the form through their parent, and kept so tests reach controls directly, without
    // findChild.
    DBEdit *id, *nome;
    DBLookupCombo *localidade;
    DBRadioGroup *sexo;
    DBCheckBox *alfabetizado;
    DBMoneyEdit *mensalidade;
    DBMemo *historico;
    DBImage *foto;
    DBGrid *membros;
    DBNavigator *navegador;
};

// A vessel's tonnage (float) and vessel type (integer) and holder, as a
// screen binds them.
struct VesselForm : QWidget
{
    // arqueacao and embarcacao are the edits under test. titular is a third control to move focus
    // to, so the other two show their text as it looks when unfocused.
    explicit VesselForm(Dataset *vessels)
    {
        auto *grid = new QGridLayout(this);
        grid->addWidget(arqueacao = new DBEdit(vessels, QStringLiteral("arqueacao"), this), 0, 0);
        grid->addWidget(embarcacao = new DBEdit(vessels, QStringLiteral("embarcacao"), this), 1, 0);
        grid->addWidget(titular = new DBEdit(vessels, QStringLiteral("titular"), this), 2, 0);
        instalarEnterComoTab(this);
    }
    DBEdit *arqueacao, *embarcacao, *titular;
};

// Same helper as in the binding test: builds a field definition from a Latin-1 name, kind and
// size.
FieldDef column(const char *name, FieldKind kind, int size = 0)
{
    FieldDef f;
    f.name = QString::fromLatin1(name);
    f.kind = kind;
    f.size = size;
    return f;
}

// Encodes a 4x3 solid image in the given format. pictureBoxReadsAnyFormat compares the stored blob
// with exactly these bytes and expects a 4x3 image back. If a format cannot be written, save fails
// and the array stays empty.
QByteArray imageBytes(const char *format)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

class TestControls : public QObject
{
    Q_OBJECT

    QString m_db;
    // Parented to the test object and also deleted in cleanupTestCase before its connection is
    // removed.
    TDM *m_dm = nullptr;
    MemberForm *m_form = nullptr;
    // Every message handed to the responder, in order, with its type; init clears it.
    QList<std::pair<Mensagens::Tipo, QString>> m_messages;
    // What the responder returns, so confirmations follow it; init resets it to true, so Excluir
    // deletes unless a test says otherwise.
    bool m_answer = true;
    // Buttons passed to the navigator's after-click callback. A Gravar that fails adds nothing, as
    // halfTypedValuesAreRefused and failedGravarIsTold check.
    QList<DBNavigator::Button> m_clicks;
    // Ids of the three members inserted in initTestCase.
    int m_ana = 0, m_bruno = 0, m_carla = 0;

    Dataset *socio() const { return m_dm->tblsocio; }

    // values is spliced into the SQL as written, in the column order of the statement. The result
    // is the largest id in socio after the insert, taken as the new member's id.
    int insertMember(const QString &values)
    {
        TestServer::exec(QStringLiteral("INSERT INTO socio (inscricao, datacadastro, nome, sexo, "
                                        "estadocivil, grauinstrucao, alfabetizado, tipo, "
                                        "localidade, mensalidade) VALUES (%1)")
                             .arg(values),
                         m_db);
        return TestServer::scalar(m_db, QStringLiteral("select max(id) from socio")).toInt();
    }

    // Relies on MemberForm naming each control after its column; returns null when no child has
    // that name.
    QWidget *control(const QString &column) const { return m_form->findChild<QWidget *>(column); }

    // Types into a control as a person does: focus, select what is there, keys.
    void type(QWidget *w, const QString &keys)
    {
        // selectAll makes the keys replace a line edit's text instead of adding to it.
        w->setFocus();
        if (auto *line = qobject_cast<QLineEdit *>(w))
            line->selectAll();
        // Keys go to whatever holds focus after setFocus, which for a composite control can be an
        // inner widget rather than w.
        QTest::keyClicks(QApplication::focusWidget(), keys);
    }

    // Clicks the real button, so its enabled state and the after-click callback both take part;
    // click on a disabled button does nothing.
    void press(DBNavigator::Button b) { m_form->navegador->button(b)->click(); }

    // Walks the Button values from Primeiro to Atualizar, relying on them being contiguous.
    // Captions are returned in that order, which the data rows of navigatorEnablesButtonsByState
    // follow.
    QStringList enabledButtons() const
    {
        QStringList on;
        for (int b = DBNavigator::Primeiro; b <= DBNavigator::Atualizar; ++b) {
            const auto which = static_cast<DBNavigator::Button>(b);
            if (m_form->navegador->button(which)->isEnabled())
                on << DBNavigator::caption(which);
        }
        return on;
    }

private slots:
    void initTestCase()
    {
        NAVELO_REQUIRE_DB();
        // A fresh name for each run, dropped again in cleanupTestCase.
        m_db = TestServer::uniqueName(QStringLiteral("navkit"));
        const auto outcome =
            DatabaseCreator(navelo::testing::binDir()).criar(TestServer::settings(m_db));
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        // The members below reference a localidade by number, so these two rows go in first.
        QVERIFY(TestServer::exec(
            QStringLiteral("INSERT INTO localidade (localidade) VALUES ('Vila Nova'), ('Porto')"),
            m_db));
        // Ana is "F" with alfabetizado "N" and 30; Bruno is "M" with "S" and 1234.56, shown as "R$
        // 1.234,56"; Carla is "F". Grid rows 0, 1 and 2 are expected in that order.
        m_ana = insertMember(QStringLiteral("'1', '2024-01-02', 'Ana', 'F', 1, 1, 'N', 1, 1, 30"));
        m_bruno = insertMember(QStringLiteral("'2', '2024-01-03', 'Bruno', 'M', 1, 1, 'S', 1, 2, "
                                              "1234.56"));
        m_carla =
            insertMember(QStringLiteral("'3', '2024-01-04', 'Carla', 'F', 1, 1, 'S', 1, 1, 10"));
        // Ana's only vessel: embarcacao 1, arqueacao 3.5. The vessel tests expect exactly one row
        // in embarcasocio.
        QVERIFY(
            TestServer::exec(QStringLiteral("INSERT INTO embarcasocio (socio, embarcacao, tipo, "
                                            "arqueacao) VALUES (%1, 1, 'Meeiro', 3.5)")
                                 .arg(m_ana),
                             m_db));
        QVERIFY(
            TestServer::exec(QStringLiteral("INSERT INTO historico (socio, datahist, historico) "
                                            "VALUES (%1, '2024-02-01', 'Pediu a carteira')")
                                 .arg(m_ana),
                             m_db));
        // The datasets are opened only after all rows are inserted, so they load them; openAll
        // returns a list of failures and the first error is shown.
        TestServer::connect(m_db, kConn);
        m_dm = new TDM(kConn, this);
        const auto failures = m_dm->openAll();
        QVERIFY2(failures.isEmpty(), qPrintable(failures.value(0).error));

        // Replaces every dialog: the text is recorded and m_answer returned, so confirmations
        // follow the test's choice without waiting for a person.
        Mensagens::setResponder([this](Mensagens::Tipo tipo, const QString &texto) {
            m_messages.append({tipo, texto});
            return m_answer;
        });
        m_form = new MemberForm(m_dm);
        // Runs only after a click the navigator carried out; m_clicks records which.
        m_form->navegador->setAfterClick([this](DBNavigator::Button b) { m_clicks << b; });
        m_form->show();
        // The window must be active for focus changes and key events to reach the controls.
        QVERIFY(QTest::qWaitForWindowActive(m_form));
    }

    void init()
    {
        QVERIFY(m_form);
        // Both datasets are cancelled because tests leave pending edits in either, such as typing
        // into the memo.
        socio()->cancel();
        m_dm->tblhistorico->cancel();
        QVERIFY(socio()->locate(m_ana));
        // Messages are cleared after this focus move, so anything the move itself reports from the
        // previous test is dropped.
        m_form->nome->setFocus();
        m_messages.clear();
        m_clicks.clear();
        m_answer = true;
    }

    void cleanupTestCase()
    {
        // The responder is removed first, so nothing shown while the form is destroyed reaches
        // m_messages.
        Mensagens::setResponder({});
        delete m_form;
        delete m_dm;
        // Removed only after the TDM that used it is deleted; the database is dropped only if
        // initTestCase got as far as naming it.
        QSqlDatabase::removeDatabase(kConn);
        if (!m_db.isEmpty())
            TestServer::dropDatabase(m_db);
    }

    void typingEditsTheRecordAndGravarSavesIt()
    {
        // The control takes its length limit from the column's size.
        QCOMPARE(m_form->nome->maxLength(), 60);
        type(m_form->nome, QStringLiteral("Ana Maria"));
        // Typing alone puts the dataset into Edit and writes each change to the row, before the
        // control is left.
        QCOMPARE(socio()->state(), Dataset::State::Edit);
        QCOMPARE(socio()->value(QStringLiteral("nome")).toString(), QStringLiteral("Ana Maria"));
        press(DBNavigator::Gravar);
        QCOMPARE(socio()->state(), Dataset::State::Browse);
        // A successful Gravar returns to Browse and reaches the after-click callback once.
        QCOMPARE(m_clicks, QList{DBNavigator::Gravar});
        QCOMPARE(
            TestServer::scalar(m_db, QStringLiteral("select nome from socio where id = ?"), {m_ana})
                .toString(),
            QStringLiteral("Ana Maria"));
    }

    void maskedTextKeepsItsPunctuation_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("stored");
        // Only digits are typed; the mask supplies the punctuation, and the value is stored with
        // it, e.g. "12345678901" becomes "123.456.789-01".
        QTest::newRow("CPF") << "cpf"
                             << "12345678901"
                             << "123.456.789-01";
        QTest::newRow("CEP") << "cep"
                             << "68700000"
                             << "68700-000";
        QTest::newRow("telefone") << "telefone"
                                  << "91987654321"
                                  << "(91)98765-4321";
    }

    void maskedTextKeepsItsPunctuation()
    {
        QFETCH(QString, column);
        QFETCH(QString, keys);
        QFETCH(QString, stored);
        // The column name doubles as the control's object name, so control(column) finds the
        // masked edit.
        type(control(column), keys);
        press(DBNavigator::Gravar);
        QCOMPARE(socio()->state(), Dataset::State::Browse);
        QCOMPARE(TestServer::scalar(
                     m_db, QStringLiteral("select %1 from socio where id = ?").arg(column), {m_ana})
                     .toString(),
                 stored);
    }

    // Eight digits fill a day/month/year mask: "05032024" is 5 March 2024. The value reaches the
    // row while typing; after Return the edit shows "05/03/2024".
    void dateIsTypedDayMonthYear()
    {
        auto *date = control(QStringLiteral("datacadastro"));
        type(date, QStringLiteral("05032024"));
        QCOMPARE(socio()->value(QStringLiteral("datacadastro")).toDate(), QDate(2024, 3, 5));
        QTest::keyClick(date, Qt::Key_Return);
        QCOMPARE(static_cast<QLineEdit *>(date)->text(), QStringLiteral("05/03/2024"));
        QVERIFY(m_messages.isEmpty());
    }

    // A value that cannot be stored is refused when the person leaves the
    // control: a message, the focus stays, the text stays, the row keeps
    // its old value.
    void halfTypedValuesAreRefused_data()
    {
        // The expected text is a prefix of the message. Placeholders appear as "_" where nothing
        // was typed, e.g. "1203" leaves the year as "____", and 31/02/2024 is refused as a day
        // that does not exist.
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::newRow("impossible date") << "datacadastro"
                                         << "31022024"
                                         << "\"31/02/2024\" não é uma data válida.";
        QTest::newRow("half a date") << "datacadastro"
                                     << "1203"
                                     << "\"12/03/____\" não é uma data válida.";
        QTest::newRow("half a CPF") << "cpf"
                                    << "123"
                                    << "O campo está incompleto: \"123.___.___-__\".";
        QTest::newRow("no amount") << "mensalidade"
                                   << "-"
                                   << "\"-\" não é um valor válido.";
    }

    void halfTypedValuesAreRefused()
    {
        QFETCH(QString, column);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        // Every row names a line edit, so the cast holds for all of them.
        auto *edit = static_cast<QLineEdit *>(control(column));
        const QVariant before = socio()->value(column);
        type(edit, keys);
        // Saved before Return so the text can be checked after the refusal.
        const QString typed = edit->displayText();
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages[0].first, Mensagens::Tipo::Informacao);
        QVERIFY2(m_messages[0].second.startsWith(shown), qPrintable(m_messages[0].second));
        QCOMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(edit->displayText(), typed);
        // Focus, text and row value are all unchanged: the control keeps the person on the bad
        // value.
        QCOMPARE(socio()->value(column), before);

        // The navigator does not save over it either.
        press(DBNavigator::Gravar);
        QCOMPARE(m_messages.size(), 2);
        // Typing already put the dataset into Edit; the refused value does not end it.
        QCOMPARE(socio()->state(), Dataset::State::Edit);
        QVERIFY(m_clicks.isEmpty());
    }

    // A letter typed into an amount by mistake ("3O,00" for "30,00") is not
    // thrown away, which would leave 3,00: it stays, and leaving the field or
    // "Gravar" says the text is no amount.
    void letterInAnAmountIsTold()
    {
        auto *money = m_form->mensalidade;
        type(money, QStringLiteral("3O,00"));
        // The letter O is not filtered away, since dropping it would leave "3,00".
        QCOMPARE(money->text(), QStringLiteral("3O,00"));
        QTest::keyClick(money, Qt::Key_Return);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(
            m_messages[0].second.startsWith(QStringLiteral("\"3O,00\" não é um valor válido.")),
            qPrintable(m_messages[0].second));
        QCOMPARE(QApplication::focusWidget(), money);
        QCOMPARE(money->text(), QStringLiteral("3O,00"));
        press(DBNavigator::Gravar);
        QCOMPARE(m_messages.size(), 2);
        QCOMPARE(socio()->state(), Dataset::State::Edit);
        // The refused text keeps the dataset in Edit; this discards it.
        socio()->cancel();
    }

    // A value longer than its box shows its beginning while the person is
    // elsewhere, also after moving from a short value to a long one.
    void longValueShowsItsBeginning()
    {
        // Carla's name is set through the dataset, without typing, and saved, so it is longer than
        // the edit can show.
        const QString longo = QStringLiteral("Maria das Graças Tapajós de Albuquerque Nascimento");
        QVERIFY(socio()->locate(m_carla));
        QVERIFY(socio()->edit());
        socio()->setValue(QStringLiteral("nome"), longo);
        QVERIFY(socio()->post());
        QVERIFY(socio()->locate(m_ana));
        auto *cpf = control(QStringLiteral("cpf"));
        // Focus goes to another control, so nome shows the value as it looks when not focused.
        cpf->setFocus();
        m_form->nome->setFixedWidth(80);
        // Moving to Carla loads the long value into a control fixed at 80 pixels; cursor position
        // 0 means its start is visible.
        QVERIFY(socio()->locate(m_carla));
        QCOMPARE(m_form->nome->text(), longo);
        QCOMPARE(m_form->nome->cursorPosition(), 0);
        // setFixedWidth set both limits, so both are undone for the tests that follow.
        m_form->nome->setMinimumWidth(0);
        m_form->nome->setMaximumWidth(QWIDGETSIZE_MAX);
        QVERIFY(socio()->edit());
        // Restored because gridClickMovesTheDataset expects the name "Carla".
        socio()->setValue(QStringLiteral("nome"), QStringLiteral("Carla"));
        QVERIFY(socio()->post());
    }

    void moneyIsShownAsCurrencyAndTypedPlain()
    {
        QVERIFY(socio()->locate(m_bruno));
        auto *money = m_form->mensalidade;
        // Unfocused, the amount shows as currency with a thousands point and two decimals.
        QCOMPARE(money->text(), QStringLiteral("R$ 1.234,56"));
        money->setFocus();
        // Focused, it shows plain, with a decimal comma and no symbol or thousands point.
        QCOMPARE(money->text(), QStringLiteral("1234,56"));
        type(money, QStringLiteral("50,5"));
        // "50,5" reaches the row as 50.5 before the control is left.
        QCOMPARE(socio()->value(QStringLiteral("mensalidade")).toDouble(), 50.5);
        QTest::keyClick(money, Qt::Key_Return);
        // Return moves focus on, so the text shows as currency again, padded to two decimals.
        QCOMPARE(money->text(), QStringLiteral("R$ 50,50"));
    }

    void enterMovesToTheNextControlExceptInTheMemo()
    {
        auto *cpf = control(QStringLiteral("cpf"));
        // Nothing changed, so Return only moves focus to the next control; the dataset stays in
        // Browse.
        QTest::keyClick(m_form->nome, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), cpf);
        QCOMPARE(m_form->nome->text(), socio()->value(QStringLiteral("nome")).toString());
        QCOMPARE(socio()->state(), Dataset::State::Browse);

        // A lookup list passes the focus on as well.
        m_form->localidade->setFocus();
        // The key goes to the combo inside the lookup, and focus moves to the control added after
        // localidade.
        QTest::keyClick(m_form->localidade->comboBox(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), control(QStringLiteral("datacadastro")));

        m_form->historico->setFocus();
        // Return at the end of the memo inserts a line break and keeps focus, and the typed text
        // reaches the history row at once.
        m_form->historico->moveCursor(QTextCursor::End);
        QTest::keyClick(m_form->historico, Qt::Key_Return);
        QTest::keyClicks(m_form->historico, QStringLiteral("e o recibo"));
        QCOMPARE(QApplication::focusWidget(), m_form->historico);
        QCOMPARE(m_dm->tblhistorico->value(QStringLiteral("historico")).toString(),
                 QStringLiteral("Pediu a carteira\ne o recibo"));
    }

    void navigatorEnablesButtonsByState_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QStringList>("enabled");
        // Captions are listed in the Button order that enabledButtons uses.
        QTest::newRow("first row") << "first" << QStringList{"Próximo", "Último", "Novo",
                                                             "Excluir", "Editar", "Atualizar"};
        QTest::newRow("middle row")
            << "middle" << QStringList{"Primeiro", "Anterior", "Próximo", "Último",
                                       "Novo",     "Excluir",  "Editar",  "Atualizar"};
        QTest::newRow("past the last row")
            << "last"
            << QStringList{"Primeiro", "Anterior", "Novo", "Excluir", "Editar", "Atualizar"};
        // While editing, Gravar and Cancelar turn on and the moves back and Editar turn off; Novo
        // and Excluir stay on.
        QTest::newRow("editing") << "editing"
                                 << QStringList{"Próximo", "Último",   "Novo",     "Excluir",
                                                "Gravar",  "Cancelar", "Atualizar"};
    }

    void navigatorEnablesButtonsByState()
    {
        QFETCH(QString, situation);
        QFETCH(QStringList, enabled);
        // Each row starts from the first record, so "middle" is one Proximo further and "last" is
        // after Ultimo.
        press(DBNavigator::Primeiro);
        if (situation == u"middle")
            press(DBNavigator::Proximo);
        else if (situation == u"last")
            press(DBNavigator::Ultimo);
        else if (situation == u"editing")
            press(DBNavigator::Editar);
        QCOMPARE(enabledButtons(), enabled);
    }

    void navigatorOverNoRows()
    {
        // Ana has no dependants.
        DBNavigator bar(m_dm->tbldependente);
        QCOMPARE(m_dm->tbldependente->recordCount(), 0);
        QStringList on;
        for (int b = DBNavigator::Primeiro; b <= DBNavigator::Atualizar; ++b)
            if (bar.button(static_cast<DBNavigator::Button>(b))->isEnabled())
                on << DBNavigator::caption(static_cast<DBNavigator::Button>(b));
        // With no rows only Novo, Editar and Atualizar are on.
        QCOMPARE(on, (QStringList{"Novo", "Editar", "Atualizar"}));
    }

    void excluirAsksFirst_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("Cancel keeps the row") << false;
        QTest::newRow("OK deletes it") << true;
    }

    void excluirAsksFirst()
    {
        QFETCH(bool, answer);
        // Zeca goes straight into the database, so the dataset sees him only after refresh.
        const int zeca =
            insertMember(QStringLiteral("'9', '2024-05-05', 'Zeca', 'M', 1, 1, 'S', 1, 1, 0"));
        QVERIFY(socio()->refresh());
        QVERIFY(socio()->locate(zeca));
        // The responder's answer decides whether Excluir goes on.
        m_answer = answer;
        press(DBNavigator::Excluir);
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages[0].first, Mensagens::Tipo::OkCancelar);
        // One OkCancelar confirmation, and the click is recorded whichever answer was given.
        QCOMPARE(m_messages[0].second, QStringLiteral("Delete a record?"));
        QCOMPARE(m_clicks, QList{DBNavigator::Excluir});
        QCOMPARE(TestServer::scalar(m_db, QStringLiteral("select count(*) from socio where id = ?"),
                                    {zeca})
                     .toInt(),
                 answer ? 0 : 1);
        // If Zeca is kept, the dataset stays on him; if he is deleted, it moves to another row.
        QCOMPARE(socio()->currentId() == zeca, !answer);
        // Removed directly and refreshed, so the member table is back to the three rows that the
        // grid tests address by index, e.g. Carla at row 2.
        TestServer::exec(QStringLiteral("DELETE FROM socio WHERE id = %1").arg(zeca), m_db);
        socio()->refresh();
    }

    // "Gravar" that fails says why (an empty required column by its name when
    // the screen has no caption for it, a refusal with the database's words),
    // keeps what was typed and the state, and does not run the screen's handler.
    void failedGravarIsTold_data()
    {
        QTest::addColumn<bool>("inserting");
        QTest::newRow("required column empty") << true;
        QTest::newRow("refused by the database") << false;
    }

    void failedGravarIsTold()
    {
        QFETCH(bool, inserting);
        // The inserting path leaves inscricao empty. The other path writes a value longer than the
        // column through the dataset, which the server then refuses.
        if (inserting) {
            press(DBNavigator::Novo);
            type(m_form->nome, QStringLiteral("Sem inscricao"));
        } else {
            press(DBNavigator::Editar);
            // Longer than the column takes; the edits never let this through.
            QVERIFY(socio()->setValue(QStringLiteral("inscricao"), QStringLiteral("123456789")));
        }
        // Saved to show that a failed Gravar leaves the state as it was.
        const auto state = socio()->state();
        press(DBNavigator::Gravar);
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages[0].first, Mensagens::Tipo::Informacao);
        // An empty required column is named in a fixed sentence; a database refusal is only
        // required to mention the column.
        if (inserting)
            QCOMPARE(m_messages[0].second,
                     QStringLiteral("O registro não foi gravado: preencha \"inscricao\"."));
        else
            QVERIFY2(m_messages[0].second.contains(QStringLiteral("inscricao")),
                     qPrintable(m_messages[0].second));
        // The last recorded click is still Novo or Editar: the failed Gravar did not reach the
        // callback.
        QVERIFY(m_clicks.endsWith(inserting ? DBNavigator::Novo : DBNavigator::Editar));
        QCOMPARE(socio()->state(), state);
        QVERIFY(m_form->navegador->button(DBNavigator::Gravar)->isEnabled());
        if (inserting)
            QCOMPARE(m_form->nome->text(), QStringLiteral("Sem inscricao"));
        // Discards the new or edited row and returns to Browse.
        press(DBNavigator::Cancelar);
        QCOMPARE(socio()->state(), Dataset::State::Browse);
    }

    void lookupAddOpensTheScreenAndOffersTheNewRow()
    {
        int opened = 0;
        // Stands in for the add screen: counts the call and inserts "Ilha" straight into the
        // database.
        m_form->localidade->setAddScreen([&] {
            ++opened;
            TestServer::exec(QStringLiteral("INSERT INTO localidade (localidade) VALUES ('Ilha')"),
                             m_db);
        });
        QVERIFY(m_form->localidade->addButton()->isVisibleTo(m_form));
        m_form->localidade->addButton()->click();
        QCOMPARE(opened, 1);
        // After the screen returns, the list includes the new row, while the current choice stays
        // Ana's "Vila Nova".
        QVERIFY(m_form->localidade->comboBox()->findText(QStringLiteral("Ilha")) >= 0);
        QCOMPARE(m_form->localidade->comboBox()->currentText(), QStringLiteral("Vila Nova"));
        // Cleared so the add button does not run this callback in later tests.
        m_form->localidade->setAddScreen({});
    }

    void lookupStoresTheIdAndClearEmptiesIt()
    {
        auto *combo = m_form->localidade->comboBox();
        // Maps the combo index of "Porto" to its id through the lookup dataset, so combo order and
        // dataset row order must match.
        const int porto = m_dm->tbllocalidade->idAt(combo->findText(QStringLiteral("Porto")));
        combo->setFocus();
        // Relies on "Ilha", inserted by the previous test; QtTest runs the slots in declaration
        // order.
        combo->setCurrentIndex(combo->findText(QStringLiteral("Ilha")));
        QTest::keyClick(combo, Qt::Key_Down); // "Porto" follows "Ilha" in the list's order
        QCOMPARE(socio()->state(), Dataset::State::Edit);
        // The row receives the id of the chosen entry, not its text.
        QCOMPARE(socio()->value(QStringLiteral("localidade")).toInt(), porto);
        press(DBNavigator::Gravar);

        // Clearing starts editing, writes null and leaves the combo with no current entry (index
        // -1); Gravar then stores NULL.
        m_form->localidade->clearButton()->click();
        QCOMPARE(socio()->state(), Dataset::State::Edit);
        QVERIFY(socio()->isNull(QStringLiteral("localidade")));
        QCOMPARE(combo->currentIndex(), -1);
        press(DBNavigator::Gravar);
        QVERIFY(TestServer::scalar(
                    m_db, QStringLiteral("select localidade from socio where id = ?"), {m_ana})
                    .isNull());
    }

    void checkBoxStoresSOrN()
    {
        auto *box = m_form->alfabetizado;
        // Ana was inserted with "N", so the box starts unchecked.
        QVERIFY(!box->isChecked()); // Ana: "N"
        // Each click writes "S" or "N" to the row at once.
        box->click();
        QCOMPARE(socio()->value(QStringLiteral("alfabetizado")).toString(), QStringLiteral("S"));
        box->click();
        QCOMPARE(socio()->value(QStringLiteral("alfabetizado")).toString(), QStringLiteral("N"));
        // The toggles are discarded; Bruno's "S" then shows as checked.
        press(DBNavigator::Cancelar);
        QVERIFY(socio()->locate(m_bruno));
        QVERIFY(box->isChecked());
    }

    void radioGroupStoresCodes()
    {
        auto *sexo = m_form->sexo;
        // Ana's "F" checks the Feminino option.
        QVERIFY(sexo->option(QStringLiteral("F"))->isChecked());
        sexo->option(QStringLiteral("M"))->click();
        QCOMPARE(socio()->value(QStringLiteral("sexo")).toString(), QStringLiteral("M"));
        // A code with no option is accepted by the dataset and leaves every option unchecked.
        QVERIFY(socio()->setValue(QStringLiteral("sexo"), QStringLiteral("X")));
        QVERIFY(!sexo->option(QStringLiteral("F"))->isChecked());
        QVERIFY(!sexo->option(QStringLiteral("M"))->isChecked());
    }

    void pictureBoxReadsAnyFormat_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("PNG") << QByteArray("png");
        QTest::newRow("JPEG") << QByteArray("jpg");
        QTest::newRow("BMP") << QByteArray("bmp");
    }

    void pictureBoxReadsAnyFormat()
    {
        QFETCH(QByteArray, format);
        QTemporaryDir dir;
        // The extension matches the format the bytes were written in.
        const QString path = dir.filePath(QStringLiteral("foto.") + QString::fromLatin1(format));
        const QByteArray bytes = imageBytes(format.constData());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        // loadFile puts the file's bytes into foto, which starts editing, and Gravar saves them.
        QVERIFY(m_form->foto->loadFile(path));
        press(DBNavigator::Gravar);
        // The database holds the file's bytes exactly as they were, not re-encoded.
        QCOMPARE(
            TestServer::scalar(m_db, QStringLiteral("select foto from socio where id = ?"), {m_ana})
                .toByteArray(),
            bytes);
        // After re-reading, the control decodes the stored bytes back to a 4x3 image.
        QVERIFY(socio()->refresh());
        QCOMPARE(m_form->foto->image().size(), QSize(4, 3));
    }

    void pictureBoxRefusesOtherFiles()
    {
        QTemporaryDir dir;
        // A .jpg name whose contents are text, not image data.
        QFile file(dir.filePath(QStringLiteral("notas.jpg")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("não é uma imagem");
        file.close();
        const QVariant before = socio()->value(QStringLiteral("foto"));
        // Refused with one message containing the phrase "não é uma imagem".
        QVERIFY(!m_form->foto->loadFile(file.fileName()));
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages[0].second.contains(QStringLiteral("não é uma imagem")));
        // The row keeps its old picture and the dataset never leaves Browse.
        QCOMPARE(socio()->value(QStringLiteral("foto")), before);
        QCOMPARE(socio()->state(), Dataset::State::Browse);
    }

    void gridShowsTitlesAndColours()
    {
        auto *model = m_form->membros->model();
        // Columns given a title show it; "sexo" was given none, so its header is the column name.
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Registro"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome do sócio"));
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("sexo"));
        QCOMPARE(model->index(1, 1).data().toString(), QStringLiteral("Bruno"));
        // Ana (row 0) is "F" and gets the pink background; Bruno (row 1) is "M" and has no
        // background data at all.
        QCOMPARE(model->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), kPink);
        QVERIFY(!model->index(1, 1).data(Qt::BackgroundRole).isValid());
    }

    void gridTitlesComeFromTheColumns()
    {
        // A grid given no columns shows the dataset's own, with the headers its column definitions
        // give.
        DBGrid grid(m_dm->tblmedico);
        QCOMPARE(grid.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
        QCOMPARE(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    }

    void gridEditsCellsWhenEditable()
    {
        DBGrid grid(m_dm->tbllocalidade, {{QStringLiteral("localidade")}});
        // Cells are read-only until setEditable(true).
        QVERIFY(!(grid.model()->flags(grid.model()->index(0, 0)) & Qt::ItemIsEditable));
        grid.setEditable(true);
        grid.show();
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        // The last localidade row; its name becomes "Vila Velha" for the rest of the run.
        const int row = grid.model()->rowCount() - 1;
        const QPoint cell = grid.visualRect(grid.model()->index(row, 0)).center();
        // The first click selects the cell; the double-click opens the line-edit editor, which
        // takes focus.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Vila Velha"));
        QTest::keyClick(editor, Qt::Key_Return); // the view takes the value on its next turn
        // The view hands the edit to the dataset on a later event-loop turn, so this waits. The
        // dataset is moved to the edited row and put into Edit, but not posted.
        QTRY_COMPARE(m_dm->tbllocalidade->state(), Dataset::State::Edit);
        QCOMPARE(m_dm->tbllocalidade->recNo(), row);
        QVERIFY(m_dm->tbllocalidade->post());
        QVERIFY(TestServer::scalar(m_db, QStringLiteral("select count(*) from localidade where "
                                                        "localidade = 'Vila Velha'"))
                    .toInt() == 1);
        // The grid's window took activation; the member form is made active again for the tests
        // that follow.
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form));
    }

    void gridShowsTheWholeMemo()
    {
        // A line break is written into Ana's history row directly, then the dataset re-reads it.
        QVERIFY(TestServer::exec(QStringLiteral("UPDATE historico SET historico = 'linha um\nlinha "
                                                "dois' WHERE socio = %1")
                                     .arg(m_ana),
                                 m_db));
        QVERIFY(m_dm->tblhistorico->refresh());
        DBGrid grid(m_dm->tblhistorico, {{QStringLiteral("historico")}});
        // The grid shows the memo on one line, with the line break turned into a space.
        QCOMPARE(grid.model()->index(0, 0).data().toString(),
                 QStringLiteral("linha um linha dois"));
    }

    void gridClickMovesTheDataset()
    {
        auto *grid = m_form->membros;
        const QRect carla = grid->visualRect(grid->model()->index(2, 1));
        // A click on a cell of row 2 moves the dataset to Carla, and the form's controls follow.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, carla.center());
        QCOMPARE(socio()->currentId(), m_carla);
        QCOMPARE(m_form->nome->text(), QStringLiteral("Carla"));
        QCOMPARE(grid->currentIndex().row(), 2);
        // The move works the other way too: the navigator moving the dataset moves the grid's
        // current row back to 0.
        press(DBNavigator::Primeiro);
        QCOMPARE(grid->currentIndex().row(), 0);
    }

    void gridClickThatCannotSaveShowsTheErrorAndStays()
    {
        auto *grid = m_form->membros;
        // Typing nothing leaves the name selected, and Delete then empties it, so the row is
        // modified with an empty required name.
        type(m_form->nome, QString());
        QTest::keyClick(m_form->nome, Qt::Key_Delete);
        QVERIFY(socio()->isModified());
        const QRect carla = grid->visualRect(grid->model()->index(2, 1));
        // Moving to Carla needs a save, which fails, so the message is shown and the move is
        // undone.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, carla.center());
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages[0].second, QStringLiteral("Field 'nome' must have a value"));
        QCOMPARE(socio()->currentId(), m_ana);
        QCOMPARE(socio()->state(), Dataset::State::Edit);
        // The grid's current row and its selection both stay on Ana.
        QCOMPARE(grid->currentIndex().row(), 0);
        QCOMPARE(grid->selectionModel()->selectedRows().value(0).row(), 0);
    }

    void numberColumnsAreTypedTheBrazilianWay_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");
        // stored -1 marks a row whose column must come back NULL; shown is the text the edit shows
        // after posting and again after re-reading.
        QTest::newRow("decimal comma") << "arqueacao"
                                       << "12,5" << 12.5 << "12,5";
        // A point between thousands is accepted: "1.234,5" is 1234.5.
        QTest::newRow("thousands point") << "arqueacao"
                                         << "1.234,5" << 1234.5 << "1.234,5";
        QTest::newRow("single precision") << "arqueacao"
                                          << "12,3" << 12.3 << "12,3";
        QTest::newRow("whole number") << "embarcacao"
                                      << "7" << 7.0 << "7";
        QTest::newRow("emptied") << "arqueacao"
                                 << "" << -1.0 << "";
    }

    void numberColumnsAreTypedTheBrazilianWay()
    {
        QFETCH(QString, column);
        QFETCH(QString, keys);
        QFETCH(double, stored);
        QFETCH(QString, shown);
        Dataset *vessels = m_dm->tblembarcasocio;
        // Ana's vessel is the only row.
        QCOMPARE(vessels->recordCount(), 1);
        // A new form on the stack for each row, over the same dataset.
        VesselForm form(vessels);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto *edit = column == u"arqueacao" ? form.arqueacao : form.embarcacao;
        type(edit, keys);
        // Typing nothing leaves the old text selected, and Delete clears it.
        if (keys.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        // Return moves focus on, which hands the text to the row; no message may follow.
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.value(0).second));
        QVERIFY(vessels->post());
        QCOMPARE(edit->text(), shown);
        const QVariant inDb = TestServer::scalar(
            m_db, QStringLiteral("select %1 from embarcasocio where socio = ?").arg(column),
            {m_ana});
        if (stored < 0)
            QVERIFY(inDb.isNull());
        else
            QCOMPARE(float(inDb.toDouble()), float(stored));
        // Read again from the database, it shows the same way.
        QVERIFY(vessels->refresh());
        form.titular->setFocus();
        QCOMPARE(edit->text(), shown);
    }

    // Text that is no number of the column's kind never reaches the row as
    // text: leaving the control says why and the text stays to be mended.
    void textThatIsNoNumberIsRefused_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::newRow("point as decimals") << "arqueacao"
                                           << "12.5"
                                           << "\"12.5\" não é um número válido.";
        QTest::newRow("comma without decimals") << "arqueacao"
                                                << "12,"
                                                << "\"12,\" não é um número válido.";
        QTest::newRow("decimals in a whole number") << "embarcacao"
                                                    << "1.5"
                                                    << "\"1.5\" não é um número inteiro válido.";
        QTest::newRow("letter in a number") << "arqueacao"
                                            << "12a"
                                            << "\"12a\" não é um número válido.";
        QTest::newRow("letter in a whole number") << "embarcacao"
                                                  << "1l"
                                                  << "\"1l\" não é um número inteiro válido.";
    }

    void textThatIsNoNumberIsRefused()
    {
        QFETCH(QString, column);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        Dataset *vessels = m_dm->tblembarcasocio;
        // Drops any edit left from a previous row before a new form binds the dataset.
        vessels->cancel();
        VesselForm form(vessels);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto *edit = column == u"arqueacao" ? form.arqueacao : form.embarcacao;
        type(edit, keys);
        // Points, trailing commas and letters all stay in the text; nothing is filtered out while
        // typing.
        QCOMPARE(edit->text(), keys); // nothing typed is filtered away
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages[0].second.startsWith(shown), qPrintable(m_messages[0].second));
        QCOMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(edit->text(), keys);
        // Whatever the row holds, it is not the refused text stored as a string.
        QVERIFY(vessels->value(column).typeId() != QMetaType::QString);
        vessels->cancel();
    }

    // Cells edited in place read numbers the same way; a refused value is
    // told and stays in the cell to be mended.
    void gridCellsTakeNumbersTheBrazilianWay()
    {
        // Cancelled so the cell starts from the stored value.
        Dataset *vessels = m_dm->tblembarcasocio;
        vessels->cancel();
        DBGrid grid(vessels, {{QStringLiteral("arqueacao")}});
        grid.setEditable(true);
        grid.show();
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        // The cell of the single vessel row.
        const QPoint cell = grid.visualRect(grid.model()->index(0, 0)).center();
        auto typeInCell = [&](const QString &keys) {
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
            QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell);
            auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            QVERIFY(editor);
            editor->selectAll();
            QTest::keyClicks(editor, keys);
            QTest::keyClick(editor, Qt::Key_Return);
        };
        // A decimal point is refused here as in the edits; the message comes on a later event-loop
        // turn.
        typeInCell(QStringLiteral("7.25"));
        QTRY_COMPARE(m_messages.size(), 1);
        QVERIFY2(
            m_messages[0].second.startsWith(QStringLiteral("\"7.25\" não é um número válido.")),
            qPrintable(m_messages[0].second));
        QLineEdit *again = nullptr;
        // The editor opens again with the refused text, so the person can mend it.
        QTRY_VERIFY((again = qobject_cast<QLineEdit *>(QApplication::focusWidget())));
        QCOMPARE(again->text(), QStringLiteral("7.25"));
        again->selectAll();
        QTest::keyClicks(again, QStringLiteral("7,25"));
        QTest::keyClick(again, Qt::Key_Return);
        // The comma form is accepted, and no second message follows.
        QTRY_COMPARE(vessels->value(QStringLiteral("arqueacao")).toDouble(), 7.25);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(vessels->post());
        QCOMPARE(grid.model()->index(0, 0).data().toString(), QStringLiteral("7,25"));
        // No WHERE is needed: the table holds only Ana's vessel.
        QCOMPARE(TestServer::scalar(m_db, QStringLiteral("select arqueacao from embarcasocio"))
                     .toDouble(),
                 7.25);
        // The grid's window took activation; the member form is made active again.
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form));
    }

    // Moving off a row the server refuses to save tells why, in Portuguese,
    // and keeps what was typed.
    void refusedSaveOnAMoveIsToldInPortuguese()
    {
        auto *grid = m_form->membros;
        press(DBNavigator::Editar);
        // Longer than the column takes; the edits never let this through.
        QVERIFY(socio()->setValue(QStringLiteral("inscricao"), QStringLiteral("123456789")));
        const QRect carla = grid->visualRect(grid->model()->index(2, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, carla.center());
        QCOMPARE(m_messages.size(), 1);
        // The message begins with a sentence in Portuguese naming the column, and the database's
        // own reply follows after its prefix.
        QVERIFY2(m_messages[0].second.startsWith(
                     QStringLiteral("Não foi possível gravar o registro.\nO valor é longo demais "
                                    "para o campo \"inscricao\".\nResposta do banco de dados: ")),
                 qPrintable(m_messages[0].second));
        // The move is undone: still on Ana, still editing, the typed value kept.
        QCOMPARE(socio()->currentId(), m_ana);
        QCOMPARE(socio()->state(), Dataset::State::Edit);
        QCOMPARE(socio()->value(QStringLiteral("inscricao")).toString(),
                 QStringLiteral("123456789"));
        press(DBNavigator::Cancelar);
    }

    void refusedDeleteIsTold()
    {
        // A trigger that refuses every delete on localidade with its own message text.
        QVERIFY(TestServer::exec(QStringLiteral("CREATE TRIGGER guarda_localidade BEFORE DELETE "
                                                "ON localidade FOR EACH ROW SIGNAL SQLSTATE "
                                                "'45000' SET MESSAGE_TEXT = 'localidade em uso'"),
                                 m_db));
        Dataset *places = m_dm->tbllocalidade;
        const int before = places->recordCount();
        DBNavigator bar(places);
        // m_answer is true after init, so the confirmation is accepted and the delete reaches the
        // server.
        bar.button(DBNavigator::Excluir)->click();
        // Dropped straight after the click, before any check can end the test with the trigger
        // still in place.
        TestServer::exec(QStringLiteral("DROP TRIGGER guarda_localidade"), m_db);
        // Two messages: the confirmation, then the refusal carrying the trigger's text.
        QCOMPARE(m_messages.size(), 2);
        QCOMPARE(m_messages[0].first, Mensagens::Tipo::OkCancelar);
        QCOMPARE(m_messages[1].second,
                 QStringLiteral("Não foi possível excluir o registro.\nO banco de dados recusou a "
                                "operação.\nResposta do banco de dados: localidade em uso"));
        // The refused row stays in the dataset.
        QCOMPARE(places->recordCount(), before);
    }

    // Rows that cannot be read are told once, not on every repaint, and the
    // grid stays usable.
    void rowsThatCannotBeReadAreToldOnce()
    {
        // A copy of localidade, opened and then renamed away, so each later read of its rows
        // fails.
        QVERIFY(TestServer::exec(QStringLiteral("CREATE TABLE lugar LIKE localidade"), m_db));
        QVERIFY(TestServer::exec(
            QStringLiteral("INSERT INTO lugar (localidade) VALUES ('Foz'), ('Barra')"), m_db));
        Dataset lugar(QStringLiteral("tbllugar"), QStringLiteral("lugar"));
        lugar.setConnectionName(kConn);
        lugar.addField(column("id", FieldKind::Integer));
        lugar.addField(column("localidade", FieldKind::Text, 40));
        QVERIFY(lugar.open());
        QVERIFY(TestServer::exec(QStringLiteral("RENAME TABLE lugar TO lugar_fora"), m_db));
        {
            // Inside a block, so the grid is destroyed before its table is dropped.
            DBGrid grid(&lugar);
            grid.show();
            QVERIFY(QTest::qWaitForWindowExposed(&grid));
            QTRY_COMPARE(m_messages.size(), 1);
            // The message names the table "lugar", not the dataset name.
            QVERIFY2(m_messages[0].second.startsWith(
                         QStringLiteral("Não foi possível ler os registros de \"lugar\".\nUma "
                                        "tabela necessária não existe no banco de dados.")),
                     qPrintable(m_messages[0].second));
            // A forced repaint and a short wait bring no second message.
            grid.viewport()->repaint();
            QTest::qWait(50);
            QCOMPARE(m_messages.size(), 1);
        }
        TestServer::exec(QStringLiteral("DROP TABLE lugar_fora"), m_db);
        // Made active again after the grid's window.
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form));
    }

    // What the dataset does not take (here: it is closed) stays typed;
    // leaving the control says so.
    void textTheDatasetDoesNotTakeStaysTyped_data()
    {
        QTest::addColumn<bool>("memo");
        QTest::newRow("edit") << false;
        QTest::newRow("memo") << true;
    }

    void textTheDatasetDoesNotTakeStaysTyped()
    {
        QFETCH(bool, memo);
        // Never opened, so it takes no value that is typed.
        Dataset closed(QStringLiteral("tblfechado"), QStringLiteral("historico"));
        closed.setConnectionName(kConn);
        closed.addField(column("id", FieldKind::Integer));
        closed.addField(column("historico", FieldKind::Memo));
        QWidget form;
        auto *layout = new QVBoxLayout(&form);
        QWidget *control =
            memo ? static_cast<QWidget *>(new DBMemo(&closed, QStringLiteral("historico"), &form))
                 : new DBEdit(&closed, QStringLiteral("historico"), &form);
        // A plain edit to move focus to, which hands the typed text to the dataset.
        auto *next = new QLineEdit(&form);
        layout->addWidget(control);
        layout->addWidget(next);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        control->setFocus();
        QTest::keyClicks(control, QStringLiteral("Pediu o recibo"));
        next->setFocus();
        // Leaving the control gives one message, and the typed text stays.
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages[0].second.startsWith(QStringLiteral("Não foi possível guardar")),
                 qPrintable(m_messages[0].second));
        const QString shown = memo ? static_cast<DBMemo *>(control)->toPlainText()
                                   : static_cast<DBEdit *>(control)->text();
        QCOMPARE(shown, QStringLiteral("Pediu o recibo"));
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form));
    }

    void messagesBreakLinesAtCarriageReturn()
    {
        // informar turns a carriage return into a line break before the text reaches the
        // responder.
        Mensagens::informar(QStringLiteral("Sócio não identificado!\rVerifique."));
        m_answer = false;
        // confirmar returns the responder's answer and is recorded as SimNao, while Excluir's
        // question uses OkCancelar.
        QVERIFY(!Mensagens::confirmar(QStringLiteral("Excluir?")));
        QCOMPARE(m_messages.value(0).second, QStringLiteral("Sócio não identificado!\nVerifique."));
        QCOMPARE(m_messages.value(1).first, Mensagens::Tipo::SimNao);
    }
};

// Creates the application object and runs the private slots in declaration order.
// lookupStoresTheIdAndClearEmptiesIt relies on this order for the "Ilha" row.
QTEST_MAIN(TestControls)
#include "tst_controls.moc"
