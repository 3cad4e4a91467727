// The member screen's history, fees and services: the dates and values
// filled on entering a field, the rows kept per member, and what the slip and
// PIX buttons hand over.
#include "databasecreator.h"
#include "datamodule.h"
#include "dbedit.h"
#include "dblookup.h"
#include "dbnavigator.h"
#include "formkit.h"
#include "memberscreen.h"
#include "mensagens.h"
#include "sessao.h"
#include "telas.h"
#include "telasdeteste.h"
#include "testdb.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QtTest>

using namespace navelo;
using namespace navelo::testing;

namespace {

// The inserts below reach this connection through QSqlDatabase::database, and the data module and
// the teardown use the same name.
const QString kConn = QStringLiteral("tst_memberfinance");

// What a slip or PIX screen found in the hand-over when it opened.
struct Entrega
{
    QString tela;
    // Copied from sessao() when the screen is built, which is the moment the member screen has
    // finished handing its values over.
    int imodulo, id_socio, iregistro, numeroparcelas;
    double pixvalor;
    QString tipoboleto;
    QDate basevencto;
};

} // namespace

class TestMemberFinance : public QObject
{
    Q_OBJECT

    QString m_db;
    TDM *m_dm = nullptr;
    // Created in init and deleted in cleanup, so each test gets a new TForm10.
    TForm10 *m_tela = nullptr;
    // The text of each message shown, in order, as collected by the responder. init clears it.
    QStringList m_mensagens;
    QList<Entrega> m_entregas;
    // Ids of the two members inserted in initTestCase: João pays 30 and Maria 45.5.
    int m_joao = 0, m_maria = 0;
    // Ids of the two services: Carteirinha costs 25 and Declaração costs 12.
    int m_carteira = 0, m_declaracao = 0;

    // Values are bound by position in list order. A failed insert stops the whole run, because
    // later tests depend on the returned ids.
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

    // The member takes the lowest tiposocio id, so the created database must already hold at least
    // one member type. The fee passed in becomes the default monthly value.
    int socioNovo(const QString &nome, double mensalidade)
    {
        return inserir(QStringLiteral("INSERT INTO socio (inscricao, datacadastro, nome, "
                                      "estadocivil, grauinstrucao, alfabetizado, tipo, "
                                      "mensalidade) VALUES ('1', '2024-01-02', ?, 1, 1, 'S', "
                                      "(select min(id) from tiposocio), ?)"),
                       {nome, mensalidade});
    }

    // The stand-in slip and PIX screens note the hand-over and close.
    void registrarTelaDeCobranca(const QString &classe)
    {
        // The factory reads the session while the screen is being created and returns a real
        // dialog that rejects itself on the next event-loop turn. The caller's modal exec
        // therefore returns at once.
        Telas::registrar(classe, [this, classe](QWidget *dono) -> QDialog * {
            const Sessao &s = sessao();
            m_entregas << Entrega{classe,           s.imodulo,  s.id_socio,   s.iregistro,
                                  s.numeroparcelas, s.pixvalor, s.tipoboleto, s.basevencto};
            auto *d = new QDialog(dono);
            QTimer::singleShot(0, d, &QDialog::reject);
            return d;
        });
    }

    QLineEdit *campo(kit::Formulario *form, const char *coluna)
    {
        return form->controle<QLineEdit>(QString::fromLatin1(coluna));
    }

    // Enters a field the way the office does, from another control.
    void entrar(QWidget *w)
    {
        // Qt gives focus only inside an active window. Passing focus through m_tela first makes w
        // receive a fresh focus-in even if it already had focus, because the screen fills values
        // when a field is entered.
        w->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w->window()));
        m_tela->setFocus(Qt::OtherFocusReason);
        w->setFocus(Qt::TabFocusReason);
        QVERIFY(w->hasFocus());
    }

    // A value of -1 leaves the inner finance tab where it is.
    void mostrarAba(int aba, int financeiro = -1)
    {
        m_tela->abas()->setCurrentIndex(aba);
        if (financeiro >= 0)
            m_tela->abasFinanceiro()->setCurrentIndex(financeiro);
    }

    // Indexes of the history and finance pages in abas(). They must match the tab order of
    // TForm10.
    static constexpr int kHistorico = 6, kFinanceiro = 7;

private slots:
    void initTestCase()
    {
        NAVELO_REQUIRE_DB();
        m_db = TestServer::uniqueName(QStringLiteral("navfin"));
        const auto outcome =
            DatabaseCreator(navelo::testing::binDir()).criar(TestServer::settings(m_db));
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        TestServer::connect(m_db, kConn);
        // Inserted before the module opens its datasets, so the tables already show these members.
        m_joao = socioNovo(QStringLiteral("João da Silva"), 30);
        m_maria = socioNovo(QStringLiteral("Maria Conceição"), 45.5);
        m_carteira =
            inserir(QStringLiteral("INSERT INTO tabservicos (servico, valor) VALUES (?, ?)"),
                    {QStringLiteral("Carteirinha"), 25.0});
        m_declaracao =
            inserir(QStringLiteral("INSERT INTO tabservicos (servico, valor) VALUES (?, ?)"),
                    {QStringLiteral("Declaração"), 12.0});
        QString falha;
        m_dm = abrirModuloDeTelas(kConn, this, &falha);
        QVERIFY2(m_dm, qPrintable(falha));
        // Registered after the member screens, so these are what the member screen opens for slips
        // (TForm29) and PIX (TForm28) in these tests.
        registrarTelaDeCobranca(QStringLiteral("TForm29"));
        registrarTelaDeCobranca(QStringLiteral("TForm28"));
        // Each message is recorded and answered true, so confirmations go ahead and tests can
        // assert the exact texts.
        Mensagens::setResponder([this](Mensagens::Tipo, const QString &texto) {
            m_mensagens << texto;
            return true;
        });
    }

    void init()
    {
        QVERIFY(m_dm);
        // Any pending member edit is dropped first, so locate can move to João.
        m_dm->tblsocio->cancel();
        QVERIFY(m_dm->tblsocio->locate(m_joao));
        // The session points at the member shown, as the screens expect.
        sessao().id_socio = m_joao;
        m_tela = new TForm10(m_dm);
        m_tela->show();
        // Waiting for exposure lets the later focus and activation calls work on a mapped window.
        QVERIFY(QTest::qWaitForWindowExposed(m_tela));
        m_mensagens.clear();
        m_entregas.clear();
    }

    void cleanup()
    {
        // Unsaved rows in the three child tables are cancelled before the screen is deleted. Rows
        // that were posted stay in the database for later tests.
        for (Dataset *d : {m_dm->tblhistorico, m_dm->tblmensalidade, m_dm->tblservicos})
            d->cancel();
        delete m_tela;
        m_tela = nullptr;
        m_dm->tblsocio->cancel();
    }

    void cleanupTestCase()
    {
        fecharModuloDeTelas(m_dm, kConn, m_db);
        m_dm = nullptr;
    }

    void abasComOsTitulos()
    {
        // Both pages are enabled for a member on file. The booklet panel stays hidden until
        // mostrarCarne.
        QVERIFY(m_tela->abas()->isTabEnabled(kHistorico));
        QVERIFY(m_tela->abas()->isTabEnabled(kFinanceiro));
        QCOMPARE(m_tela->abasFinanceiro()->tabText(0), QStringLiteral("Controle de Mensalidades"));
        QCOMPARE(m_tela->abasFinanceiro()->tabText(1), QStringLiteral("Controle de Serviços"));
        QVERIFY(!m_tela->carne()->isVisible());
        QVERIFY(m_tela->parcelas()->text().isEmpty());
        QCOMPARE(m_tela->mensalidade()->rotulo(QStringLiteral("mesano"))->text(),
                 QStringLiteral("Mês/Ano"));
        QCOMPARE(m_tela->servico()->rotulo(QStringLiteral("datavencto"))->text(),
                 QStringLiteral("Dt Vencto Pagto"));
    }

    // Entering "Dt Criação" of a member without history starts a row dated
    // today; entering "Dt Atendimento" of a new row dates it too and leaves
    // itself empty. The rows are the member's, and only theirs.
    void historicoDatadoAoEntrar()
    {
        Dataset *hist = m_dm->tblhistorico;
        // Maria starts with no history rows, so entering the date field starts the first row.
        QVERIFY(m_dm->tblsocio->locate(m_maria));
        mostrarAba(kHistorico);
        QCOMPARE(hist->recordCount(), 0);
        // Entering datahist with no rows puts the table in Insert state and fills in today's date.
        entrar(campo(m_tela->historico(), "datahist"));
        QCOMPARE(hist->state(), Dataset::State::Insert);
        QCOMPARE(hist->value(QStringLiteral("datahist")).toDate(), QDate::currentDate());
        hist->setValue(QStringLiteral("historico"), QStringLiteral("Pediu declaração"));
        QVERIFY2(hist->post(), qPrintable(hist->lastError()));

        // The second row is started by hand. Entering dataatende then dates the row and leaves
        // dataatende itself null.
        QVERIFY(hist->insert());
        entrar(campo(m_tela->historico(), "dataatende"));
        QCOMPARE(hist->value(QStringLiteral("datahist")).toDate(), QDate::currentDate());
        QVERIFY(hist->isNull(QStringLiteral("dataatende")));
        QVERIFY2(hist->post(), qPrintable(hist->lastError()));
        QCOMPARE(hist->recordCount(), 2);
        // Both rows were saved with socio set to Maria, as the count in the database shows.
        QCOMPARE(TestServer::scalar(m_db, QStringLiteral("select count(*) from historico where "
                                                         "socio = %1")
                                              .arg(m_maria))
                     .toInt(),
                 2);
        // On João the history is empty, so the table follows the current member.
        QVERIFY(m_dm->tblsocio->locate(m_joao));
        QCOMPARE(hist->recordCount(), 0);
        // A date already there stays.
        QVERIFY(m_dm->tblsocio->locate(m_maria));
        QVERIFY(hist->edit());
        // An existing row gets 1 March 2024. Entering the field must keep that date rather than
        // replace it with today.
        hist->setValue(QStringLiteral("datahist"), QDate(2024, 3, 1));
        entrar(campo(m_tela->historico(), "datahist"));
        QCOMPARE(hist->value(QStringLiteral("datahist")).toDate(), QDate(2024, 3, 1));
    }

    void valorDaMensalidadeAoEntrar_data()
    {
        QTest::addColumn<QVariant>("digitado");
        QTest::addColumn<double>("esperado");
        // With the value empty, João's monthly fee of 30 is filled in; a typed 50 is kept.
        QTest::newRow("vazio: a do sócio") << QVariant() << 30.0;
        QTest::newRow("digitado fica") << QVariant(50.0) << 50.0;
    }
    void valorDaMensalidadeAoEntrar()
    {
        QFETCH(QVariant, digitado);
        QFETCH(double, esperado);
        Dataset *mens = m_dm->tblmensalidade;
        mostrarAba(kFinanceiro, 0);
        QVERIFY(mens->insert());
        if (!digitado.isNull())
            mens->setValue(QStringLiteral("valor"), digitado);
        // The creation date is entered first and then the value, and each entry fills only its own
        // field.
        entrar(campo(m_tela->mensalidade(), "datacriada"));
        QCOMPARE(mens->value(QStringLiteral("datacriada")).toDate(), QDate::currentDate());
        entrar(campo(m_tela->mensalidade(), "valor"));
        QCOMPARE(mens->value(QStringLiteral("valor")).toDouble(), esperado);
        mens->setValue(QStringLiteral("mesano"), QStringLiteral("01/2025"));
        QVERIFY2(mens->post(), qPrintable(mens->lastError()));
        // socio was never set by the test, yet the posted row carries João's id.
        QCOMPARE(mens->value(QStringLiteral("socio")).toInt(), m_joao);
    }

    // "Mês/Ano" takes a month of the calendar; another is refused on leaving
    // the field, with the text kept and the row's month unchanged.
    void mesAnoSoMesDoCalendario_data()
    {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("aviso");
        // The keys are digits only and the field adds the slash: "122026" becomes "12/2026".
        // Months 13 and 00 leave the stored month null, which reads as an empty string.
        QTest::newRow("dezembro") << "122026"
                                  << "12/2026" << QString();
        QTest::newRow("janeiro") << "012027"
                                 << "01/2027" << QString();
        QTest::newRow("mês 13") << "132026" << QString() << "\"13/2026\" não é um mês válido.";
        QTest::newRow("mês 00") << "002026" << QString() << "\"00/2026\" não é um mês válido.";
    }
    void mesAnoSoMesDoCalendario()
    {
        QFETCH(QString, teclas);
        QFETCH(QString, guardado);
        QFETCH(QString, aviso);
        Dataset *mens = m_dm->tblmensalidade;
        mostrarAba(kFinanceiro, 0);
        QVERIFY(mens->insert());
        QLineEdit *mes = campo(m_tela->mensalidade(), "mesano");
        entrar(mes);
        // The cursor starts at position 0 so the typed digits fill the mask from the front.
        mes->setCursorPosition(0);
        QTest::keyClicks(mes, teclas);
        // Return triggers the same check that leaving the field does.
        QTest::keyClick(mes, Qt::Key_Return);
        QCOMPARE(mens->value(QStringLiteral("mesano")).toString(), guardado);
        if (aviso.isEmpty()) {
            QVERIFY(m_mensagens.isEmpty());
        } else {
            QCOMPARE(m_mensagens.size(), 1);
            // startsWith is used because the message may go on after the quoted month.
            QVERIFY2(m_mensagens[0].startsWith(aviso), qPrintable(m_mensagens[0]));
            // After the refusal, the focus stays in the field and the text reads as typed, e.g.
            // "13/2026".
            QCOMPARE(QApplication::focusWidget(), mes);
            QCOMPARE(mes->displayText(), teclas.left(2) + u'/' + teclas.mid(2));
        }
        // The row was never posted, so cancelling leaves the table in Browse for the next row.
        mens->cancel();
    }

    // The price of the chosen service fills an empty value once; choosing
    // another service later leaves it.
    void precoDoServico()
    {
        Dataset *serv = m_dm->tblservicos;
        mostrarAba(kFinanceiro, 1);
        QVERIFY(serv->insert());
        // Carteirinha costs 25, so entering the empty value fills in 25.
        serv->setValue(QStringLiteral("servico"), m_carteira);
        entrar(campo(m_tela->servico(), "valor"));
        QCOMPARE(serv->value(QStringLiteral("valor")).toDouble(), 25.0);
        // Switching to Declaração (12) keeps 25, because the value is no longer empty.
        serv->setValue(QStringLiteral("servico"), m_declaracao);
        entrar(campo(m_tela->servico(), "valor"));
        QCOMPARE(serv->value(QStringLiteral("valor")).toDouble(), 25.0);
        entrar(campo(m_tela->servico(), "datavencto"));
        // Entering datavencto fills dataservico with today's date.
        QCOMPARE(serv->value(QStringLiteral("dataservico")).toDate(), QDate::currentDate());
        QVERIFY2(serv->post(), qPrintable(serv->lastError()));
        // After the post, sservico shows the name of the chosen service.
        QCOMPARE(serv->value(QStringLiteral("sservico")).toString(), QStringLiteral("Declaração"));
        // No service chosen: nothing to price.
        QVERIFY(serv->insert());
        // With no service chosen, there is no price, so the value stays null.
        entrar(campo(m_tela->servico(), "valor"));
        QVERIFY(serv->isNull(QStringLiteral("valor")));
    }

    void numeroDeParcelas_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<bool>("abre");
        // Only whole numbers pass: letters, an empty field and "2,5" are refused, and "0" goes
        // through as 0.
        QTest::newRow("letras") << QStringLiteral("abc") << false;
        QTest::newRow("vazio") << QString() << false;
        QTest::newRow("meio") << QStringLiteral("2,5") << false;
        QTest::newRow("doze") << QStringLiteral("12") << true;
        QTest::newRow("zero segue como digitado") << QStringLiteral("0") << true;
    }
    void numeroDeParcelas()
    {
        QFETCH(QString, digitado);
        QFETCH(bool, abre);
        Dataset *mens = m_dm->tblmensalidade;
        mostrarAba(kFinanceiro, 0);
        QVERIFY(mens->insert());
        mens->setValue(QStringLiteral("mesano"), QStringLiteral("02/2025"));
        mens->setValue(QStringLiteral("valor"), 30.0);
        mens->setValue(QStringLiteral("datavencto"), QDate(2025, 2, 10));
        QVERIFY2(mens->post(), qPrintable(mens->lastError()));
        // The id of the posted fee row, which must arrive as iregistro.
        const int id = mens->value(QStringLiteral("id")).toInt();

        m_tela->mostrarCarne();
        QVERIFY(m_tela->carne()->isVisible());
        // The first due date is preset from the current row's datavencto and then changed, so the
        // 31 March value must be the one that reaches basevencto.
        QCOMPARE(m_tela->primeiroVencto()->date(), QDate(2025, 2, 10));
        m_tela->primeiroVencto()->setDate(QDate(2025, 3, 31));
        m_tela->parcelas()->setText(digitado);
        m_tela->emitirCarne();
        if (!abre) {
            // A refusal shows exactly one message and opens no screen.
            QCOMPARE(m_mensagens, QStringList{QStringLiteral("Número não é válido!")});
            QVERIFY(m_entregas.isEmpty());
            return;
        }
        QVERIFY(m_mensagens.isEmpty());
        QCOMPARE(m_entregas.size(), 1);
        const Entrega &e = m_entregas[0];
        QCOMPARE(e.tela, QStringLiteral("TForm29"));
        // Monthly fees use module 10 and tipoboleto C for a booklet; single slips use I.
        QCOMPARE(e.imodulo, 10);
        QCOMPARE(e.id_socio, m_joao);
        QCOMPARE(e.pixvalor, 30.0);
        QCOMPARE(e.iregistro, id);
        // numeroparcelas is the typed number as an integer: "12" gives 12 and "0" gives 0.
        QCOMPARE(e.numeroparcelas, digitado.toInt());
        QCOMPARE(e.tipoboleto, QStringLiteral("C"));
        QCOMPARE(e.basevencto, QDate(2025, 3, 31));
        // The panel stays for the next booklet, with the number typed.
        QVERIFY(m_tela->carne()->isVisible());
        QCOMPARE(m_tela->parcelas()->text(), digitado);
    }

    // Single slips and PIX charges take the row current in the grid; with
    // no row, 0.
    void entregasDosBotoes()
    {
        Dataset *serv = m_dm->tblservicos;
        QVERIFY(m_dm->tblsocio->locate(m_maria));
        // With no service row, the slip screen still opens, with iregistro 0 and value 0.
        m_tela->boletoServico(); // Maria has no services yet
        QVERIFY(serv->insert());
        serv->setValue(QStringLiteral("servico"), m_carteira);
        serv->setValue(QStringLiteral("valor"), 25.0);
        QVERIFY2(serv->post(), qPrintable(serv->lastError()));
        const int idServico = serv->value(QStringLiteral("id")).toInt();
        m_tela->boletoServico();
        // Set just before the PIX click, so the check below shows whether pixServico overwrites
        // it.
        sessao().iregistro = 77;
        m_tela->pixServico();

        Dataset *mens = m_dm->tblmensalidade;
        QVERIFY(mens->insert());
        mens->setValue(QStringLiteral("mesano"), QStringLiteral("03/2025"));
        mens->setValue(QStringLiteral("valor"), 45.5);
        mens->setValue(QStringLiteral("datavencto"), QDate(2025, 3, 15));
        QVERIFY2(mens->post(), qPrintable(mens->lastError()));
        const int idMens = mens->value(QStringLiteral("id")).toInt();
        m_tela->boletoMensalidade();
        m_tela->pixMensalidade();

        // Five hand-overs in order: empty service slip, service slip, service PIX, fee slip, fee
        // PIX.
        QCOMPARE(m_entregas.size(), 5);
        const Entrega &vazio = m_entregas[0];
        QCOMPARE(vazio.imodulo, 910);
        QCOMPARE(vazio.id_socio, m_maria);
        QCOMPARE(vazio.iregistro, 0);
        QCOMPARE(vazio.pixvalor, 0.0);
        // A single slip is always one instalment.
        QCOMPARE(vazio.numeroparcelas, 1);
        QCOMPARE(vazio.tipoboleto, QStringLiteral("I"));
        const Entrega &servico = m_entregas[1];
        QCOMPARE(servico.tela, QStringLiteral("TForm29"));
        QCOMPARE(servico.iregistro, idServico);
        QCOMPARE(servico.pixvalor, 25.0);
        const Entrega &pixServico = m_entregas[2];
        QCOMPARE(pixServico.tela, QStringLiteral("TForm28"));
        QCOMPARE(pixServico.imodulo, 910);
        QCOMPARE(pixServico.pixvalor, 25.0);
        QCOMPARE(pixServico.iregistro, 77); // the PIX screen is not given a row
        const Entrega &boleto = m_entregas[3];
        QCOMPARE(boleto.imodulo, 10);
        QCOMPARE(boleto.iregistro, idMens);
        QCOMPARE(boleto.pixvalor, 45.5);
        QCOMPARE(boleto.numeroparcelas, 1);
        QCOMPARE(boleto.tipoboleto, QStringLiteral("I"));
        QCOMPARE(boleto.basevencto, QDate(2025, 3, 15));
        const Entrega &pix = m_entregas[4];
        QCOMPARE(pix.imodulo, 10);
        QCOMPARE(pix.pixvalor, 45.5);
    }

    // A click on a bar of these tabs hands the member shown on, so the rows
    // created are saved for them; "Novo" puts the cursor in the first field,
    // which dates the row as entering it does.
    void barraEntregaOSocio()
    {
        mostrarAba(kHistorico);
        m_tela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_tela));
        // Cleared so that only the click on the bar can set João again.
        sessao().id_socio = 0;
        DBNavigator *barra = nullptr;
        // Keeps the last visible bar that has no Proximo button.
        for (DBNavigator *b : m_tela->findChildren<DBNavigator *>())
            if (b->isVisible() && b->button(DBNavigator::Proximo) == nullptr)
                barra = b;
        QVERIFY(barra);
        barra->button(DBNavigator::Novo)->click();
        QCOMPARE(sessao().id_socio, m_joao);
        // Novo moves the focus into datahist, and entering it dates the row with today.
        QCOMPARE(QApplication::focusWidget(), campo(m_tela->historico(), "datahist"));
        QCOMPARE(m_dm->tblhistorico->value(QStringLiteral("datahist")).toDate(),
                 QDate::currentDate());
        // Cancelling leaves no history row behind for later tests.
        barra->button(DBNavigator::Cancelar)->click();
    }

    // Showing the services page hands the focus to its first field without
    // the person entering it: no row is started.
    void trocarDeAbaNaoCriaLinha()
    {
        mostrarAba(kFinanceiro, 0);
        m_tela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_tela));
        // Mouse focus on a fee field, then cancel, so any row this may start is dropped and only
        // the page switch is measured.
        campo(m_tela->mensalidade(), "numero")->setFocus(Qt::MouseFocusReason);
        m_dm->tblmensalidade->cancel();
        m_tela->abasFinanceiro()->setCurrentIndex(1);
        // The switch moves the focus to the services page's first field, yet no insert starts.
        QCOMPARE(m_dm->tblservicos->state(), Dataset::State::Browse);
    }

    void capturas()
    {
        const QString pasta = qEnvironmentVariable("NAVELO_CAPTURAS");
        // The captures are taken only when NAVELO_CAPTURAS names a folder.
        if (pasta.isEmpty())
            QSKIP("NAVELO_CAPTURAS não definido");
        QVERIFY(m_dm->tblsocio->locate(m_maria));
        mostrarAba(kHistorico);
        // The short wait lets the new page paint before grab.
        QTest::qWait(50);
        QVERIFY(m_tela->grab().save(pasta + QStringLiteral("/TForm10-historico.png")));
        mostrarAba(kFinanceiro, 0);
        m_tela->mostrarCarne();
        QTest::qWait(50);
        QVERIFY(m_tela->grab().save(pasta + QStringLiteral("/TForm10-mensalidades.png")));
        mostrarAba(kFinanceiro, 1);
        QTest::qWait(50);
        QVERIFY(m_tela->grab().save(pasta + QStringLiteral("/TForm10-servicos.png")));
    }
};

// QTEST_MAIN creates the QApplication that the member screen needs.
QTEST_MAIN(TestMemberFinance)
#include "tst_memberfinance.moc"
