/*
 * Tests the member sub-record screens TForm17, TForm21 and TForm33 to TForm38 against a freshly
 * created database with two members and two vessel types. init makes m_joao the current member,
 * and naTela opens a screen modally through Telas::abrir, runs the case on it once it is shown and
 * closes it with Fecha. The cases drive the screens by clicks and keystrokes, then read the stored
 * rows through TestServer::scalar. The data module's datasets stay alive across cases, so any case
 * that adds rows deletes them and refreshes the dataset before it ends. Messages raised by the
 * code under test are collected in m_mensagens instead of being shown.
 */
#include "databasecreator.h"
#include "datamodule.h"
#include "dbchoice.h"
#include "dbgrid.h"
#include "dblookup.h"
#include "dbnavigator.h"
#include "formkit.h"
#include "listas.h"
#include "memberscreen.h"
#include "mensagens.h"
#include "sessao.h"
#include "telas.h"
#include "telasdeteste.h"
#include "telassocios.h"
#include "testdb.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QToolButton>
#include <QtTest>

using namespace navelo;
using navelo::testing::TestServer;
using namespace navelo::testing;

namespace {

// Connection name shared by TestServer::connect, inserir and abrirModuloDeTelas.
const QString kConn = QStringLiteral("tst_subrecords");

// Types into a control the way a keyboard does; accented letters arrive as
// text, as a keyboard layout gives them.
void digitar(QWidget *w, const QString &teclas)
{
    // Focus goes first to the control itself, and keys are then sent to its focus proxy when it
    // has one, as a real keyboard would deliver them.
    w->setFocus();
    QWidget *alvo = w->focusProxy() ? w->focusProxy() : w;
    // Selecting everything first makes the typed text replace what the field held instead of being
    // added to it.
    if (auto *linha = qobject_cast<QLineEdit *>(alvo))
        linha->selectAll();
    // An editable combo box takes its typing in its own line edit, so keys go there and its text
    // is selected as well.
    if (auto *combo = qobject_cast<QComboBox *>(alvo); combo && combo->lineEdit()) {
        alvo = combo->lineEdit();
        combo->lineEdit()->selectAll();
    }
    for (const QChar c : teclas) {
        // keyClick with a char only covers ASCII keys. Characters such as "ç" or "ã" are sent
        // instead as press and release events with key 0 and the character as their text, the way
        // a layout delivers dead-key results.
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

// Collects every label text and group box title on the screen, so caption checks can look for a
// text without knowing which widget shows it.
QStringList textosDosRotulos(QWidget *tela)
{
    QStringList textos;
    for (QLabel *l : tela->findChildren<QLabel *>())
        textos << l->text();
    for (QGroupBox *g : tela->findChildren<QGroupBox *>())
        textos << g->title();
    return textos;
}

} // namespace

class TestSubRecords : public QObject
{
    Q_OBJECT

    QString m_db;
    TDM *m_dm = nullptr;
    QStringList m_mensagens;
    int m_joao = 0, m_maria = 0;
    int m_canoa = 0, m_barco = 0;

    // Binds the values positionally to the ? marks in order and returns the new row's id; any SQL
    // error stops the run with qFatal.
    int inserir(const QString &sql, const QVariantList &valores)
    {
        QSqlQuery q(QSqlDatabase::database(kConn));
        q.prepare(sql);
        for (const QVariant &v : valores)
            q.addBindValue(v);
        if (!q.exec())
            qFatal("%s", qPrintable(q.lastError().text()));
        return q.lastInsertId().toInt();
    }

    // Both members get the same fixed columns and differ only in name and CPF.
    int socioNovo(const QString &nome, const QString &cpf)
    {
        return inserir(QStringLiteral("INSERT INTO socio (inscricao, datacadastro, nome, cpf, "
                                      "estadocivil, grauinstrucao, alfabetizado, tipo) VALUES "
                                      "('1', '2024-01-02', ?, ?, 1, 1, 'S', 1)"),
                       {nome, cpf});
    }

    // Makes `id` the member at hand, as the member screen does before it
    // opens a sub-record screen.
    void socioAtual(int id)
    {
        // Cancelling first drops any insert or edit an earlier case left on tblsocio, so the
        // locate starts from browse.
        m_dm->tblsocio->cancel();
        QVERIFY(m_dm->tblsocio->locate(id));
        // The sub-record screens read the member from sessao().id_socio, so the dataset position
        // and the session must agree.
        sessao().id_socio = id;
    }

    // Opens a sub-record screen modally and runs `action` on it while shown.
    void naTela(const QString &classe, const std::function<void(kit::TelaSubRegistro *)> &action)
    {
        bool visto = false;
        // Telas::abrir blocks in the dialog's modal loop, so the case is queued with a zero timer
        // that fires inside that loop, once the screen exists.
        QTimer::singleShot(0, [&] {
            auto *tela = qobject_cast<kit::TelaSubRegistro *>(Telas::aberta(classe));
            QVERIFY(tela);
            visto = true;
            tela->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(tela));
            action(tela);
            tela->botaoFecha()->click();
        });
        // Closing with Fecha gives Rejected, which is what abrir returns.
        QCOMPARE(Telas::abrir(classe), int(QDialog::Rejected));
        QVERIFY(visto);
        // Once closed, the screen is no longer listed as open.
        QVERIFY(!Telas::aberta(classe)); // released when closed
    }

    // Clicks Gravar and takes a return to Browse as the sign that the save went through.
    void gravar(kit::TelaSubRegistro *tela)
    {
        tela->barra()->button(DBNavigator::Gravar)->click();
        QCOMPARE(tela->dataset()->state(), Dataset::State::Browse);
    }

private slots:
    void initTestCase()
    {
        NAVELO_REQUIRE_DB();
        m_db = TestServer::uniqueName(QStringLiteral("navsub"));
        const auto outcome =
            DatabaseCreator(navelo::testing::binDir()).criar(TestServer::settings(m_db));
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        TestServer::connect(m_db, kConn);
        m_joao = socioNovo(QStringLiteral("João da Silva"), QStringLiteral("529.982.247-25"));
        m_maria = socioNovo(QStringLiteral("Maria Conceição"), QStringLiteral("111.444.777-35"));
        m_canoa = inserir(QStringLiteral("INSERT INTO tipoembarca (tipoembarca) VALUES (?)"),
                          {QStringLiteral("Canoa")});
        m_barco = inserir(QStringLiteral("INSERT INTO tipoembarca (tipoembarca) VALUES (?)"),
                          {QStringLiteral("Barco a motor")});
        QString falha;
        m_dm = abrirModuloDeTelas(kConn, this, &falha);
        QVERIFY2(m_dm, qPrintable(falha));
        Mensagens::setResponder([this](Mensagens::Tipo, const QString &texto) {
            m_mensagens << texto;
            return true;
        });
    }

    void init()
    {
        // If the data module failed to open, every case fails here instead of crashing on a null
        // pointer.
        QVERIFY(m_dm);
        m_mensagens.clear();
        socioAtual(m_joao);
    }

    void cleanupTestCase()
    {
        fecharModuloDeTelas(m_dm, kConn, m_db);
        m_dm = nullptr;
    }

    // Each row gives the window title, the heading band's caption, whether a "Sócio" caption is
    // present, some field captions and the exact grid headers in order.
    void legendasECabecalhos_data()
    {
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("faixa");
        QTest::addColumn<bool>("rotuloSocio");
        QTest::addColumn<QStringList>("rotulos"); // some of the fields' captions
        QTest::addColumn<QStringList>("colunas");
        QTest::newRow("TForm17") << "TForm17"
                                 << "Cadastramento de Dependentes"
                                 << "Cadastramento de Dependentes" << true
                                 << QStringList{"Registro",    "Nome",
                                                "Data Nasc",   "Grau Parentesco",
                                                "CPF nº",      "Pertence ao Grupo Familiar ?",
                                                "Estado Civil"}
                                 << QStringList{
                                        "Registro",        "Nome", "GF",          "Data Nasc",
                                        "Grau Parentesco", "CPF",  "Estado Civil"};
        QTest::newRow("TForm21")
            << "TForm21"
            << "Cadastramento de Embarcações"
            << "Cadastramento de Embarcações" << true
            << QStringList{"Embarcação", "Tipo de propriedade",  "Titular",  "CPF", "Data de",
                           "Data até",   "Arqueação Bruta (AB)", "Descrição"}
            << QStringList{"Registro", "Embarcação", "Tipo",    "Titular",
                           "CPF",      "Data de",    "Data até"};
        QTest::newRow("TForm33")
            << "TForm33"
            << "Registro de Empregados / Prestadores que trabalham para o sócio"
            << "Registro de Empregados  / Prestadores de Serviço" << false
            << QStringList{"Nome", "CPF nº", "Período de", "até", "Tipo de vínculo"}
            << QStringList{"Registro", "Nome", "CPF", "Data de", "Data Até", "Tipo"};
        QTest::newRow("TForm34") << "TForm34"
                                 << "Registro de Períodos de Atividades de Pesca"
                                 << "Registro de Períodos de Atividade de Pesca" << false
                                 << QStringList{"Local", "Período de", "até", "Situação ",
                                                "Condição"}
                                 << QStringList{"Registro", "Local",   "Situação",
                                                "Condição", "Data de", "Data até"};
        QTest::newRow("TForm35") << "TForm35"
                                 << "Registro de Atividade Pesqueira"
                                 << "Registro de Atividades Pesqueira" << false
                                 << QStringList{"Atividade", "Tipo "}
                                 << QStringList{"Registro", "Atividade", "Tipo"};
        QTest::newRow("TForm36")
            << "TForm36"
            << "Registra Ouutras Rendas"
            << "Registro de Outras Rendas" << false
            << QStringList{"Atividade",
                           "Período de",
                           "até",
                           "Local",
                           "Valor",
                           "Descrição",
                           "Tipo especial",
                           "Tipo Especial: atividade turística, artística, artesanal, dirigente "
                           "sindical ou de cooperativa ou mandato de vereador",
                           "No campo descrição: Para atividade artesanal, informar a origem da "
                           "matéria prima",
                           "Para mandato de vereador, informar o Município",
                           "Para exploração de atividade turística na propriedade, indicar os "
                           "dias de hospedagem por exercício."}
            << QStringList{"Registro", "Atividade", "Local",    "Data de",
                           "Data até", "Renda",     "Descrição"};
        QTest::newRow("TForm37") << "TForm37"
                                 << "Registro de Recolhimento IPI"
                                 << "Registro de Recolhimento de IPI" << true
                                 << QStringList{"Período de", "até", "Valor"}
                                 << QStringList{"Registro", "Data de", "Date até", "Valor"};
        QTest::newRow("TForm38") << "TForm38"
                                 << "Registro de Condição do Pescador em relação a Embarcação "
                                 << "Registro de Condição do Pescador em relação a Embarcação"
                                 << false
                                 << QStringList{"Embarcação", "Período de", "até", "Condição",
                                                "Arqueação"}
                                 << QStringList{"Registro", "Embarcação", "Condição",
                                                "Data de",  "Data até",   "Arqueação"};
    }

    // Captions, the member's name at the top, the fields, the grid and the
    // bar of each screen; with NAVELO_CAPTURAS=folder, a picture of each.
    void legendasECabecalhos()
    {
        QFETCH(QString, classe);
        QFETCH(QString, titulo);
        QFETCH(QString, faixa);
        QFETCH(bool, rotuloSocio);
        QFETCH(QStringList, rotulos);
        QFETCH(QStringList, colunas);
        naTela(classe, [&](kit::TelaSubRegistro *tela) {
            QCOMPARE(tela->windowTitle(), titulo);
            // The member's name at the top comes from the member init made current, and it cannot
            // be edited.
            QCOMPARE(tela->nomeSocio()->text(), QStringLiteral("João da Silva"));
            QVERIFY(tela->nomeSocio()->isReadOnly());
            const QStringList textos = textosDosRotulos(tela);
            QVERIFY2(textos.contains(faixa), qPrintable(textos.join(u'|')));
            QCOMPARE(textos.contains(QStringLiteral("Sócio")), rotuloSocio);
            for (const QString &r : rotulos)
                QVERIFY2(textos.contains(r),
                         qPrintable(r + QStringLiteral(" em ") + textos.join(u'|')));
            // Every screen's form has an id field.
            QVERIFY(tela->formulario()->tem(QStringLiteral("id")));
            QStringList cabecalhos;
            for (int c = 0; c < tela->grade()->model()->columnCount(); ++c)
                cabecalhos << tela->grade()->model()->headerData(c, Qt::Horizontal).toString();
            QCOMPARE(cabecalhos, colunas);
            QStringList botoes;
            for (QPushButton *b : tela->barra()->findChildren<QPushButton *>())
                botoes << b->text();
            // The navigator's buttons must be exactly these five, in this order.
            QCOMPARE(botoes, (QStringList{"Novo", "Excluir", "Editar", "Gravar", "Cancelar"}));
            QCOMPARE(tela->botaoFecha()->text(), QStringLiteral("Fecha"));
            // Only the dependants' grid takes changes in place.
            QCOMPARE(tela->grade()->editTriggers() != QAbstractItemView::NoEditTriggers,
                     classe == u"TForm17");
            // Nothing is squeezed below what it needs to be read.
            for (QWidget *w : tela->findChildren<QWidget *>())
                if (w->isVisible() && !qobject_cast<QAbstractScrollArea *>(w))
                    QVERIFY2(w->width() >= w->minimumSizeHint().width(),
                             qPrintable(w->metaObject()->className() + QStringLiteral(" ") +
                                        w->objectName()));
            // QTRY_VERIFY waits for the layout to settle after showing before demanding that the
            // grid needs no horizontal scroll bar.
            QTRY_VERIFY(!tela->grade()->horizontalScrollBar()->isVisible());
        });
    }

    // With NAVELO_CAPTURAS=folder, leaves a picture of each screen there,
    // with a few rows, to be looked at.
    void capturas()
    {
        // Runs only when NAVELO_CAPTURAS names a folder; otherwise the case is skipped.
        const QString pasta = qEnvironmentVariable("NAVELO_CAPTURAS");
        if (pasta.isEmpty())
            QSKIP("NAVELO_CAPTURAS não definido");
        const QString j = QString::number(m_joao);
        const QStringList linhas = {
            "INSERT INTO dependente (socio, dependente, datanasc, grauparente, cpf, estadocivil, "
            "grupofamiliar) VALUES (" +
                j +
                ", 'Ana Gonçalves da Silva', '2010-05-04', 1, "
                "'390.533.447-05', 1, 'S'), (" +
                j +
                ", 'Pedro da Silva', '1950-01-20', 2, NULL, 2, "
                "'N')",
            "INSERT INTO embarcasocio (socio, embarcacao, tipo, titular, cpf, datade, arqueacao) "
            "VALUES (" +
                j + ", " + QString::number(m_canoa) +
                ", 'Proprietário', 'João da "
                "Silva', '529.982.247-25', '2015-03-01', 2.5), (" +
                j + ", " + QString::number(m_barco) +
                ", 'Mariscador sem embarcação', 'Antônio Pereira', "
                "'111.444.777-35', '2019-11-10', 8)",
            "INSERT INTO socioemprega (socio, nome, cpf, datade, tipo) VALUES (" + j +
                ", 'Carlos Alberto Souza', '390.533.447-05', '2021-02-01', 'E')",
            "INSERT INTO ativpesca (socio, localpesca, situacao, condicao, datade, dataate) VALUES "
            "(" +
                j + ", 'Estuário', 'R', 'T', '2020-01-01', '2023-12-31')",
            "INSERT INTO ativpesqueira (socio, atividade, tipo) VALUES (" + j + ", 1, 'S'), (" + j +
                ", 2, 'V')",
            "INSERT INTO outrarenda (socio, atividade, datade, dataate, localidade, renda, "
            "descricao, tipo) VALUES (" +
                j +
                ", 'Artesanato', '2022-01-01', '2022-12-31', "
                "'Vila do Abraão', 350.5, 'Redes de pesca', 'S')",
            "INSERT INTO impostosipi (socio, datade, dataate, valor) VALUES (" + j +
                ", '2023-01-01', '2023-12-31', 1234.56)",
        };
        for (const QString &sql : linhas)
            QVERIFY2(TestServer::exec(sql, m_db), qPrintable(sql));
        // ativembarca rows are copied from embarcasocio so that their embarcacao holds an
        // embarcasocio row id, the kind of value TForm38 offers, as embarcacoesDoProprioSocio
        // checks.
        QVERIFY(TestServer::exec(
            "INSERT INTO ativembarca (socio, embarcacao, condicao, datade, arqueacao) SELECT "
            "socio, id, tipo, datade, arqueacao FROM embarcasocio",
            m_db));
        const QStringList tabelas = {"dependente",  "embarcasocio",  "socioemprega",
                                     "ativpesca",   "ativpesqueira", "outrarenda",
                                     "impostosipi", "ativembarca"};
        // Each table's dataset in the data module is named "tbl" plus the table name; refreshing
        // it makes the rows inserted above appear on the screens.
        for (const QString &t : tabelas)
            QVERIFY(m_dm->dataset(QStringLiteral("tbl") + t)->refresh());
        for (const char *c : {"TForm17", "TForm21", "TForm33", "TForm34", "TForm35", "TForm36",
                              "TForm37", "TForm38"}) {
            const QString classe = QString::fromLatin1(c);
            naTela(classe, [&](kit::TelaSubRegistro *tela) {
                QVERIFY(tela->grade()->model()->rowCount() > 0);
                QTRY_VERIFY(!tela->grade()->horizontalScrollBar()->isVisible());
                QVERIFY(tela->grab().save(pasta + u'/' + classe + QStringLiteral(".png")));
            });
        }
        // The rows are removed and the datasets refreshed so that later cases start from empty
        // tables.
        for (const QString &t : tabelas) {
            QVERIFY(TestServer::exec(QStringLiteral("DELETE FROM ") + t, m_db));
            QVERIFY(m_dm->dataset(QStringLiteral("tbl") + t)->refresh());
        }
    }

    void socioNaoIdentificado_data()
    {
        QTest::addColumn<QString>("classe");
        QTest::addColumn<int>("id");
        // Every screen is tried with id 0, and one screen also with an id that matches no member.
        for (const char *c : {"TForm17", "TForm21", "TForm33", "TForm34", "TForm35", "TForm36",
                              "TForm37", "TForm38"})
            QTest::newRow(c) << QString::fromLatin1(c) << 0;
        QTest::newRow("sócio que não existe") << QStringLiteral("TForm21") << 999999;
    }

    // A new member whose save failed hands over id 0: the screen says so and
    // closes, and nothing is changed.
    void socioNaoIdentificado()
    {
        QFETCH(QString, classe);
        QFETCH(int, id);
        sessao().id_socio = id;
        // A whole-database snapshot taken before and after proves that refusing to open wrote
        // nothing.
        const QString antes = TestServer::snapshot(m_db);
        QCOMPARE(Telas::abrir(classe), int(QDialog::Rejected));
        QCOMPARE(m_mensagens, QStringList{QStringLiteral("Sócio não identificado!")});
        QVERIFY(!Telas::aberta(classe));
        // The member dataset stays on the member init located.
        QCOMPARE(m_dm->tblsocio->currentId(), m_joao);
        QCOMPARE(TestServer::snapshot(m_db), antes);
    }

    // Leaving "Tipo de propriedade" with "Proprietário" puts the member's
    // name and CPF in the holder's fields; any other text leaves them.
    void proprietarioPreencheTitularECpf_data()
    {
        QTest::addColumn<QStringList>("tipos"); // typed in turn, leaving the field each time
        QTest::addColumn<QString>("titular");
        QTest::addColumn<QString>("cpf");
        // Each row lists the texts typed into "tipo" in turn, then the holder and CPF expected
        // afterwards. Lowercase "proprietário" must not trigger the fill, so the match is
        // case-sensitive.
        QTest::newRow("Proprietário") << QStringList{"Proprietário"} << "João da Silva"
                                      << "529.982.247-25";
        QTest::newRow("Meeiro depois não muda")
            << QStringList{"Proprietário", "Meeiro"} << "João da Silva"
            << "529.982.247-25";
        QTest::newRow("Meeiro deixa o que havia") << QStringList{"Meeiro"} << "Pedro Alves"
                                                  << "111.444.777-35";
        QTest::newRow("texto digitado não é o dono") << QStringList{"proprietário"} << "Pedro Alves"
                                                     << "111.444.777-35";
    }

    void proprietarioPreencheTitularECpf()
    {
        QFETCH(QStringList, tipos);
        QFETCH(QString, titular);
        QFETCH(QString, cpf);
        naTela(QStringLiteral("TForm21"), [&](kit::TelaSubRegistro *tela) {
            kit::Formulario *f = tela->formulario();
            tela->barra()->button(DBNavigator::Novo)->click();
            // The holder and CPF are filled in by hand first, so the case shows whether leaving
            // "tipo" overwrote them.
            digitar(f->controle(QStringLiteral("titular")), QStringLiteral("Pedro Alves"));
            // The CPF is typed as bare digits, yet the expected stored value has dots and a dash,
            // so the field adds the punctuation.
            digitar(f->controle(QStringLiteral("cpf")), QStringLiteral("11144477735"));
            for (const QString &tipo : tipos) {
                digitar(f->controle(QStringLiteral("tipo")), tipo);
                // Moving focus to arqueacao is the act of leaving "tipo" that triggers the fill.
                f->controle(QStringLiteral("arqueacao"))->setFocus();
            }
            QCOMPARE(f->controle<QLineEdit>(QStringLiteral("titular"))->text(), titular);
            gravar(tela);
            const int id = tela->dataset()->currentId();
            // Type, holder, CPF and member are compared in one string, and the member must be the
            // one at the top.
            QCOMPARE(TestServer::scalar(m_db,
                                        QStringLiteral("select concat(tipo, '|', titular, '|', "
                                                       "cpf, '|', socio) from embarcasocio "
                                                       "where id = ?"),
                                        {id})
                         .toString(),
                     QStringList({tipos.last(), titular, cpf, QString::number(m_joao)}).join(u'|'));
            // The row is deleted while the screen is still open, so the next data row starts from
            // an empty list.
            QVERIFY(tela->dataset()->remove());
        });
    }

    // The clear button beside "Embarcação" empties the vessel type only.
    void limparEmbarcacaoSoEsvaziaOTipo()
    {
        const int id = inserir(QStringLiteral("INSERT INTO embarcasocio (socio, embarcacao, tipo, "
                                              "titular) VALUES (?, ?, 'Meeiro', 'Pedro')"),
                               {m_joao, m_canoa});
        QVERIFY(m_dm->tblembarcasocio->refresh());
        naTela(QStringLiteral("TForm21"), [&](kit::TelaSubRegistro *tela) {
            QVERIFY(tela->dataset()->locate(id));
            // The row was inserted with m_canoa, so the vessel list must start out showing
            // "Canoa".
            auto *lista = tela->formulario()->controle<DBLookupCombo>(QStringLiteral("embarcacao"));
            QCOMPARE(lista->comboBox()->currentText(), QStringLiteral("Canoa"));
            lista->clearButton()->click();
            // After the clear button, the combo shows no item, index -1.
            QCOMPARE(lista->comboBox()->currentIndex(), -1);
            gravar(tela);
        });
        // coalesce turns an empty embarcacao into the word "nulo", so the check does not depend on
        // how concat treats NULL. The type, holder and member must come back exactly as inserted.
        QCOMPARE(TestServer::scalar(m_db,
                                    QStringLiteral("select concat(coalesce(embarcacao, 'nulo'), "
                                                   "'|', tipo, '|', titular, '|', socio) from "
                                                   "embarcasocio where id = ?"),
                                    {id})
                     .toString(),
                 QStringLiteral("nulo|Meeiro|Pedro|%1").arg(m_joao));
        QVERIFY(TestServer::exec(QStringLiteral("DELETE FROM embarcasocio"), m_db));
        QVERIFY(m_dm->tblembarcasocio->refresh());
    }

    // Only the activities linked to fishing are offered; one created through
    // the add button is offered as soon as the activities screen closes.
    void atividadesSoDePesca()
    {
        // Read when the screen opens: a row another station added is there.
        inserir(QStringLiteral("INSERT INTO atividades (atividade, tipo) VALUES (?, 'S')"),
                {QStringLiteral("Pesca de arrasto")});
        naTela(QStringLiteral("TForm35"), [this](kit::TelaSubRegistro *tela) {
            auto *lista = tela->formulario()->controle<DBLookupCombo>(QStringLiteral("atividade"));
            QComboBox *combo = lista->comboBox();
            QVERIFY(combo->findText(QStringLiteral("Pesca de arrasto")) >= 0);
            // The activity list has no clear button showing.
            QVERIFY(!lista->clearButton()->isVisible());
            for (const auto &[nome, ligada] :
                 {std::pair{QStringLiteral("Catação de mangaba"), QStringLiteral("Não, OUTRA")},
                  std::pair{QStringLiteral("Pesca de camarão"),
                            QStringLiteral("Sim, ligada a PESCA")}}) {
                // For each name a handler is registered for Form32 before the add button is
                // clicked. It creates the activity, chooses the radio button that says whether it
                // is linked to fishing, and saves.
                quandoAbrir("Form32", [&](QDialog *d) {
                    auto *cadastro = static_cast<kit::TelaCadastro *>(d);
                    cadastro->barra()->button(DBNavigator::Novo)->click();
                    digitar(cadastro->formulario()->controle(QStringLiteral("atividade")), nome);
                    for (QRadioButton *b : d->findChildren<QRadioButton *>())
                        if (b->text() == ligada)
                            b->click();
                    cadastro->barra()->button(DBNavigator::Gravar)->click();
                    QCOMPARE(m_dm->tblatividades->state(), Dataset::State::Browse);
                });
                lista->addButton()->click();
            }
            // The activity not linked to fishing is not offered, and the linked one is offered as
            // soon as Form32 has closed.
            QCOMPARE(combo->findText(QStringLiteral("Catação de mangaba")), -1);
            const int camarao = combo->findText(QStringLiteral("Pesca de camarão"));
            QVERIFY(camarao >= 0);
            // In the order of their names.
            QStringList nomes;
            for (int i = 0; i < combo->count(); ++i)
                nomes << combo->itemText(i);
            QStringList ordenados = nomes;
            // localeAwareCompare is used because the names carry accents that a plain code-point
            // order would place wrongly.
            std::sort(ordenados.begin(), ordenados.end(), [](const QString &a, const QString &b) {
                return a.localeAwareCompare(b) < 0;
            });
            QCOMPARE(nomes, ordenados);

            tela->barra()->button(DBNavigator::Novo)->click();
            combo->setFocus();
            // setCurrentIndex does not emit activated, so the signal is emitted by hand as a
            // user's pick would, which is what makes the screen take the choice.
            combo->setCurrentIndex(camarao);
            emit combo->activated(camarao);
            tela->formulario()
                ->controle<DBRadioGroup>(QStringLiteral("tipo"))
                ->option(QStringLiteral("V"))
                ->click();
            gravar(tela);
            // Column 1 of the grid is Atividade, from the headers Registro, Atividade, Tipo.
            QCOMPARE(tela->grade()->model()->index(0, 1).data().toString(),
                     QStringLiteral("Pesca de camarão"));
        });
        QCOMPARE(TestServer::scalar(m_db,
                                    QStringLiteral("select concat(a.atividade, '|', p.tipo) "
                                                   "from ativpesqueira p join atividades a "
                                                   "on a.id = p.atividade where p.socio = ?"),
                                    {m_joao})
                     .toString(),
                 QStringLiteral("Pesca de camarão|V"));
        // Leftover rows are removed so other cases see an empty ativpesqueira.
        QVERIFY(TestServer::exec(QStringLiteral("DELETE FROM ativpesqueira"), m_db));
        QVERIFY(m_dm->tblativpesqueira->refresh());
    }

    // The vessels offered are the member's own rows of the vessels screen.
    void embarcacoesDoProprioSocio()
    {
        inserir(QStringLiteral("INSERT INTO embarcasocio (socio, embarcacao, tipo) VALUES (?, ?, "
                               "'Proprietário'), (?, ?, 'Meeiro')"),
                {m_joao, m_canoa, m_joao, m_barco});
        // m_maria has no vessel rows, so the list must be empty even though m_joao has two.
        socioAtual(m_maria);
        naTela(QStringLiteral("TForm38"), [](kit::TelaSubRegistro *tela) {
            auto *lista = tela->formulario()->controle<DBLookupCombo>(QStringLiteral("embarcacao"));
            QCOMPARE(lista->comboBox()->count(), 0);
        });
        socioAtual(m_joao);
        naTela(QStringLiteral("TForm38"), [this](kit::TelaSubRegistro *tela) {
            QComboBox *combo = tela->formulario()
                                   ->controle<DBLookupCombo>(QStringLiteral("embarcacao"))
                                   ->comboBox();
            QStringList nomes;
            for (int i = 0; i < combo->count(); ++i)
                nomes << combo->itemText(i);
            // "Canoa" comes before "Barco a motor" because that is the order of the member's
            // vessel rows, not the alphabetical order.
            QCOMPARE(nomes, (QStringList{"Canoa", "Barco a motor"})); // in the order of the vessels
            tela->barra()->button(DBNavigator::Novo)->click();
            combo->setFocus();
            combo->setCurrentIndex(0);
            emit combo->activated(0);
            digitar(tela->formulario()->controle(QStringLiteral("condicao")),
                    QStringLiteral("Parceiro"));
            gravar(tela);
            QCOMPARE(tela->grade()->model()->index(0, 1).data().toString(),
                     QStringLiteral("Canoa"));
            // The stored embarcacao is the id of the member's embarcasocio row, idAt(0), not the
            // vessel type's id.
            QCOMPARE(TestServer::scalar(m_db,
                                        QStringLiteral("select embarcacao from ativembarca where "
                                                       "socio = ?"),
                                        {m_joao})
                         .toInt(),
                     m_dm->tblembarcasocio->idAt(0));
        });
        QVERIFY(TestServer::exec(QStringLiteral("DELETE FROM ativembarca"), m_db));
        QVERIFY(TestServer::exec(QStringLiteral("DELETE FROM embarcasocio"), m_db));
        QVERIFY(m_dm->tblativembarca->refresh());
        QVERIFY(m_dm->tblembarcasocio->refresh());
    }

    // A place not in the list is stored as typed.
    void localDigitadoFicaComoDigitado()
    {
        naTela(QStringLiteral("TForm34"), [this](kit::TelaSubRegistro *tela) {
            tela->barra()->button(DBNavigator::Novo)->click();
            // "Lago" is a place the list does not hold, and it must be stored exactly as typed.
            digitar(tela->formulario()->controle(QStringLiteral("localpesca")),
                    QStringLiteral("Lago"));
            // Typed as digits: "01032024" is day 01, month 03, year 2024, which must be stored as
            // 2024-03-01.
            digitar(tela->formulario()->controle(QStringLiteral("datade")),
                    QStringLiteral("01032024"));
            gravar(tela);
        });
        QCOMPARE(TestServer::scalar(m_db,
                                    QStringLiteral("select concat(localpesca, '|', datade) "
                                                   "from ativpesca where socio = ?"),
                                    {m_joao})
                     .toString(),
                 QStringLiteral("Lago|2024-03-01"));
        QVERIFY(TestServer::exec(QStringLiteral("DELETE FROM ativpesca"), m_db));
        QVERIFY(m_dm->tblativpesca->refresh());
    }

    void linhasSaoDoSocioDoTopo_data()
    {
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("tabela");
        // Only the columns each table needs before a row can be saved; socio is set separately.
        QTest::addColumn<QVariantMap>("valores"); // what the required columns need
        QTest::newRow("TForm17") << "TForm17"
                                 << "dependente"
                                 << QVariantMap{{"dependente", "Ana"}, {"grauparente", 1}};
        QTest::newRow("TForm21") << "TForm21"
                                 << "embarcasocio" << QVariantMap{{"titular", "Pedro"}};
        QTest::newRow("TForm33") << "TForm33"
                                 << "socioemprega" << QVariantMap{{"nome", "Pedro"}};
        QTest::newRow("TForm34") << "TForm34"
                                 << "ativpesca" << QVariantMap{{"localpesca", "Mar"}};
        QTest::newRow("TForm35") << "TForm35"
                                 << "ativpesqueira" << QVariantMap{{"atividade", 1}};
        QTest::newRow("TForm36") << "TForm36"
                                 << "outrarenda" << QVariantMap{{"atividade", "Artesanato"}};
        QTest::newRow("TForm37") << "TForm37"
                                 << "impostosipi" << QVariantMap{{"valor", 12.5}};
        QTest::newRow("TForm38") << "TForm38"
                                 << "ativembarca" << QVariantMap{{"condicao", "Meeiro"}};
    }

    // A row started on the screen, and a row that another part of the
    // program gave to another member while it was in this member's list,
    // are saved for the member named at the top.
    void linhasSaoDoSocioDoTopo()
    {
        QFETCH(QString, classe);
        QFETCH(QString, tabela);
        QFETCH(QVariantMap, valores);
        Dataset *ds = m_dm->dataset(QStringLiteral("tbl") + tabela);
        QVERIFY(ds);
        // A row belonging to m_maria is saved straight through the dataset, so it sits in the same
        // dataset the screen will use.
        QVERIFY(ds->insert());
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            QVERIFY(ds->setValue(it.key(), it.value()));
        QVERIFY(ds->setValue(QStringLiteral("socio"), m_maria));
        QVERIFY2(ds->post(), qPrintable(ds->lastError()));
        const int alheia = ds->currentId();

        int nova = 0;
        naTela(classe, [&](kit::TelaSubRegistro *tela) {
            QCOMPARE(tela->dataset(), ds);
            tela->barra()->button(DBNavigator::Novo)->click();
            // Clicking Novo alone fills socio with the member at the top.
            QCOMPARE(ds->value(QStringLiteral("socio")).toInt(), m_joao);
            for (auto it = valores.cbegin(); it != valores.cend(); ++it)
                QVERIFY(ds->setValue(it.key(), it.value()));
            gravar(tela);
            nova = ds->currentId();

            // Opening the other member's row for editing and saving it moves it to the member at
            // the top as well.
            QVERIFY(ds->locate(alheia));
            tela->barra()->button(DBNavigator::Editar)->click();
            QCOMPARE(ds->value(QStringLiteral("socio")).toInt(), m_joao);
            gravar(tela);
        });
        const QString sql = QStringLiteral("select socio from %1 where id = ?").arg(tabela);
        // Both the new row and the other member's row must end up belonging to m_joao in the
        // database.
        QCOMPARE(TestServer::scalar(m_db, sql, {nova}).toInt(), m_joao);
        QCOMPARE(TestServer::scalar(m_db, sql, {alheia}).toInt(), m_joao);
        QVERIFY(TestServer::exec(QStringLiteral("DELETE FROM %1").arg(tabela), m_db));
        QVERIFY(ds->refresh());
    }

    // A dependant's cell changed in the grid is saved with the row.
    void dependenteMudadoNaGrade()
    {
        inserir(QStringLiteral("INSERT INTO dependente (socio, dependente, grauparente, "
                               "grupofamiliar) VALUES (?, 'Ana', 1, 'S')"),
                {m_joao});
        QVERIFY(m_dm->tbldependente->refresh());
        naTela(QStringLiteral("TForm17"), [this](kit::TelaSubRegistro *tela) {
            QAbstractItemModel *m = tela->grade()->model();
            // The Registro column can never be edited in the grid.
            QVERIFY(!(m->flags(m->index(0, 0)) & Qt::ItemIsEditable)); // Registro
            // The name cell is changed through the grid's model, and saving with Gravar must carry
            // it into the row.
            QVERIFY(m->setData(m->index(0, 1), QStringLiteral("Ana Maria")));
            gravar(tela);
        });
        QCOMPARE(TestServer::scalar(m_db,
                                    QStringLiteral("select dependente from dependente "
                                                   "where socio = ?"),
                                    {m_joao})
                     .toString(),
                 QStringLiteral("Ana Maria"));
        QVERIFY(TestServer::exec(QStringLiteral("DELETE FROM dependente"), m_db));
        QVERIFY(m_dm->tbldependente->refresh());
    }

    // Enter moves on from one field to the next, and makes a new line in
    // the vessel's description.
    void enterNaDescricaoFazNovaLinha()
    {
        naTela(QStringLiteral("TForm21"), [](kit::TelaSubRegistro *tela) {
            kit::Formulario *f = tela->formulario();
            tela->barra()->button(DBNavigator::Novo)->click();
            QWidget *titular = f->controle(QStringLiteral("titular"));
            titular->setFocus();
            // Return in a single-line field moves focus to the next field, cpf, instead of saving.
            QTest::keyClick(titular, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), f->controle(QStringLiteral("cpf")));
            auto *descricao = f->controle<QPlainTextEdit>(QStringLiteral("descricao"));
            digitar(descricao, QStringLiteral("Casco de madeira"));
            // In the description, Return inserts a line break and focus stays put.
            QTest::keyClick(descricao, Qt::Key_Return);
            digitar(descricao, QStringLiteral("motor de popa"));
            QCOMPARE(QApplication::focusWidget(), descricao);
            // The dataset already holds both lines before any save.
            QCOMPARE(tela->dataset()->value(QStringLiteral("descricao")).toString(),
                     QStringLiteral("Casco de madeira\nmotor de popa"));
            // The new row is cancelled so nothing is saved.
            tela->barra()->button(DBNavigator::Cancelar)->click();
        });
    }

    // A list of a query that cannot be read is empty, and the person is told.
    void listaQueNaoSeLeFicaVazia()
    {
        ListaConsulta *boa = ListaConsulta::de(m_dm,
                                               QStringLiteral("select id, atividade from "
                                                              "atividades where tipo = "
                                                              ":tipo order by atividade"),
                                               {{QStringLiteral(":tipo"), QStringLiteral("S")}});
        // reler reports whether the query could be read, and a readable query yields rows.
        QVERIFY(boa->reler());
        QVERIFY(boa->rowCount() > 0);
        // The same query and values give the same list.
        QCOMPARE(ListaConsulta::de(m_dm,
                                   QStringLiteral("select id, atividade from atividades "
                                                  "where tipo = :tipo order by atividade"),
                                   {{QStringLiteral(":tipo"), QStringLiteral("S")}}),
                 boa);
        // Different query text or bind values give a separate list.
        ListaConsulta *outra = ListaConsulta::de(
            m_dm, QStringLiteral("select id, atividade from atividades where tipo = :tipo"),
            {{QStringLiteral(":tipo"), QStringLiteral("N")}});
        QVERIFY(outra != boa);
        // The query names a table that does not exist, so reler fails and the list stays at zero
        // rows.
        ListaConsulta *ruim =
            ListaConsulta::de(m_dm, QStringLiteral("select id, atividade from atividadez"));
        QVERIFY(!ruim->reler());
        QCOMPARE(ruim->rowCount(), 0);
        DBLookupCombo lista(m_dm->tblativpesqueira, QStringLiteral("atividade"), ruim);
        // Loading a combo from the failing list raises exactly one message, which begins with the
        // fixed prefix, and leaves the combo empty.
        lista.reload();
        QCOMPARE(m_mensagens.size(), 1);
        QVERIFY2(m_mensagens[0].startsWith(QStringLiteral("Não foi possível ler a lista: ")),
                 qPrintable(m_mensagens[0]));
        QCOMPARE(lista.comboBox()->count(), 0);
    }

    // The member screen's button saves the member, opens the screen on that
    // member and leaves the member in editing when it closes.
    void abertaPelaTelaDoSocio()
    {
        TForm10 socios(m_dm);
        socios.show();
        QVERIFY(QTest::qWaitForWindowExposed(&socios));
        QString nome;
        quandoAbrir("Form17", [&nome](QDialog *d) {
            nome = static_cast<kit::TelaSubRegistro *>(d)->nomeSocio()->text();
        });
        // The member screen has a button for each sub-record screen, found by the screen's class
        // name, and it must be enabled.
        QPushButton *botao = socios.botaoTela(QStringLiteral("TForm17"));
        QVERIFY(botao && botao->isEnabled());
        botao->click();
        QCOMPARE(nome, QStringLiteral("João da Silva"));
        // After the sub-record screen closes, the member is left in Edit, so the case cancels to
        // restore Browse for later cases.
        QCOMPARE(m_dm->tblsocio->state(), Dataset::State::Edit);
        m_dm->tblsocio->cancel();
    }
};

QTEST_MAIN(TestSubRecords)
#include "tst_subrecords.moc"
