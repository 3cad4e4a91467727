/*
 * Exercises the parameters screen TForm26 against a database made for this run. initTestCase
 * creates that database, opens the screens' data module and a main window, and sends every message
 * box through a responder. The responder records each text in m_mensagens and answers with
 * m_resposta, or yes when it is empty. init puts a single known parametros row back before each
 * test. naTela opens the screen through Telas, runs the test body while the screen is shown, then
 * presses "Fecha" and checks the screen is gone. guardado reads the server directly: inside naTela
 * it shows what is already stored, and after naTela it shows what closing saved.
 */
#include "databasecreator.h"
#include "datamodule.h"
#include "dbedit.h"
#include "dbimage.h"
#include "dblookup.h"
#include "formkit.h"
#include "mainwindow.h"
#include "mensagens.h"
#include "parametersscreen.h"
#include "photocapture.h"
#include "protectedsecret.h"
#include "sessao.h"
#include "stylemanager.h"
#include "telas.h"
#include "telasdeteste.h"
#include "testdb.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSqlQuery>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace navelo;
using navelo::testing::TestServer;
using namespace navelo::testing;

namespace {

// One name for the connection, used by TestServer::connect, abrirModuloDeTelas and
// fecharModuloDeTelas, so all three work on the same session.
const QString kConn = QStringLiteral("tst_parameters");

QByteArray png(const QColor &cor)
{
    // A 40x20 image of one colour encoded as PNG gives excluirLogo known bytes to write to the
    // logo column and to compare against afterwards.
    QImage imagem(40, 20, QImage::Format_RGB32);
    imagem.fill(cor);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    return bytes;
}

// Replaces the text of a one-line field as the person would.
void digitar(QWidget *campo, const QString &texto)
{
    // Only one-line fields are accepted; a failed QVERIFY returns from this helper, and the test
    // records the failure.
    auto *e = qobject_cast<QLineEdit *>(campo);
    QVERIFY(e);
    // Focus, select-all and Delete clear the old text through the widget itself, so with an empty
    // `texto` the field ends blank, which linhaRecusadaAoFechar relies on.
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    // One key at a time, accented letters included.
    for (const QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

class TestParameters : public QObject
{
    Q_OBJECT

    QString m_db;
    // Created by abrirModuloDeTelas in initTestCase and handed back to fecharModuloDeTelas in
    // cleanupTestCase.
    TDM *m_dm = nullptr;
    // Its header logo and larguralogo are what tamanhoDaLogoNoCabecalho checks; it is built on
    // m_pasta and deleted first in cleanupTestCase.
    TForm1 *m_principal = nullptr;
    QTemporaryDir m_pasta;
    // Text of every message box since the last init, in the order shown.
    QStringList m_mensagens;
    // Decides the answer to each message box; tests set it to {} before the screen closes, so the
    // close made by naTela is answered yes.
    std::function<bool(const QString &)> m_resposta;

    // Opens the screen as the menu does and runs `acao` while it is shown;
    // then "Fecha" is pressed. The screen must be gone afterwards.
    void naTela(const std::function<void(TForm26 *)> &acao)
    {
        bool vista = false;
        // The zero-delay timer fires inside the loop Telas::abrir runs while the screen is open,
        // so `acao` sees the shown screen; `vista` proves this happened before abrir returned.
        QTimer::singleShot(0, [&] {
            auto *tela = qobject_cast<TForm26 *>(Telas::aberta(QStringLiteral("TForm26")));
            QVERIFY(tela);
            vista = true;
            acao(tela);
            // Fecha is pressed only after `acao`, so whatever closing saves is what the checks
            // after naTela read.
            tela->botaoFecha()->click();
        });
        Telas::abrir(QStringLiteral("TForm26"));
        QVERIFY(vista);
        // A close that was refused leaves the screen registered as open and fails here.
        QVERIFY(!Telas::aberta(QStringLiteral("TForm26")));
    }

    // Reads the first row by id from the server rather than from the data module's buffer, so a
    // value typed but not yet saved still reads as the old one.
    QVariant guardado(const QString &coluna)
    {
        // The column names come from the tests themselves.
        return TestServer::scalar(
            m_db, QStringLiteral("select %1 from parametros order by id limit 1").arg(coluna));
    }

    void capturar(TForm26 *tela, const QString &nome)
    {
        // Pictures are taken only when NAVELO_CAPTURAS names a folder; otherwise nothing happens.
        const QString pasta = qEnvironmentVariable("NAVELO_CAPTURAS");
        if (pasta.isEmpty())
            return;
        // The fields whole, as on the office's screen (the offscreen one is
        // narrower than the window).
        QApplication::processEvents(); // the layouts take the logo box's size
        auto *area = tela->findChild<QScrollArea *>();
        QWidget *campos = area->widget();
        // With resizing off, the field panel can take its own size hint instead of the viewport's
        // width, so the grab holds every field; resizing is turned back on afterwards.
        area->setWidgetResizable(false);
        campos->resize(campos->sizeHint());
        QVERIFY(campos->grab().save(pasta + u'/' + nome));
        area->setWidgetResizable(true);
    }

private slots:
    void initTestCase()
    {
        // Skips the whole case when no database server is reachable.
        NAVELO_REQUIRE_DB();
        QVERIFY(m_pasta.isValid());
        // estilos expects this style to be the one in use when the screen opens.
        StyleManager::apply(QStringLiteral("Lavender Classico"));
        m_db = TestServer::uniqueName(QStringLiteral("navparam"));
        const auto outcome =
            DatabaseCreator(navelo::testing::binDir()).criar(TestServer::settings(m_db));
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        TestServer::connect(m_db, kConn);
        // Gives the city lookup lists a row to choose in listasEBotoesDeLimpar.
        QVERIFY(TestServer::exec(QStringLiteral("INSERT INTO cidade (cidade) VALUES ('Laguna')"),
                                 m_db));
        QString falha;
        m_dm = abrirModuloDeTelas(kConn, this, &falha);
        QVERIFY2(m_dm, qPrintable(falha));
        // Not shown: its start sequence is not what is tested here.
        m_principal = new TForm1(m_pasta.path());
        // Replaces every message box of the program: the text is kept and the answer comes from
        // m_resposta, or yes.
        Mensagens::setResponder([this](Mensagens::Tipo, const QString &texto) {
            m_mensagens << texto;
            return m_resposta ? m_resposta(texto) : true;
        });
    }

    // Each test starts from the row the creation script leaves.
    void init()
    {
        m_mensagens.clear();
        m_resposta = {};
        // Exactly one row with known values (sindicato 'Colônia Z-3', seqboleto 41, mailporta 587,
        // logo 401x136); refresh and first put the data module's cursor on it before the screen
        // opens.
        QVERIFY(TestServer::exec(QStringLiteral("DELETE FROM parametros"), m_db));
        QVERIFY(TestServer::exec(
            QStringLiteral("INSERT INTO parametros (sindicato, seqboleto, mailporta, "
                           "larguralogo, alturalogo) VALUES ('Colônia Z-3', 41, 587, 401, 136)"),
            m_db));
        QVERIFY(m_dm->tblparametros->refresh());
        QVERIFY(m_dm->tblparametros->first());
    }

    void cleanupTestCase()
    {
        // The main window goes first, while the data module it shows is still open.
        delete m_principal;
        m_principal = nullptr;
        if (m_dm)
            fecharModuloDeTelas(m_dm, kConn, m_db);
        m_dm = nullptr;
    }

    // On an empty table the screen starts the union's row, filled so that
    // it can be saved, and closing stores it once.
    void tabelaVaziaGanhaUmaLinha_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("esperado");
        // "sem digitar" leaves the name untouched and expects the provisional name; "nome
        // digitado" expects the typed text stored as it is.
        QTest::newRow("sem digitar") << QString() << kNomeEntidadeProvisorio;
        QTest::newRow("nome digitado") << QStringLiteral("Colônia de Pescadores Z-5")
                                       << QStringLiteral("Colônia de Pescadores Z-5");
    }

    void tabelaVaziaGanhaUmaLinha()
    {
        QFETCH(QString, nome);
        QFETCH(QString, esperado);
        // With the table emptied, opening must start a new row (Insert state) instead of editing
        // one.
        QVERIFY(TestServer::exec(QStringLiteral("DELETE FROM parametros"), m_db));
        QVERIFY(m_dm->tblparametros->refresh());
        naTela([&](TForm26 *tela) {
            QCOMPARE(m_dm->tblparametros->state(), Dataset::State::Insert);
            if (!nome.isEmpty())
                digitar(tela->controle(QStringLiteral("sindicato")), nome);
        });
        // One row only, saved on close. seqboleto 0 and validadecarteira 720 come from the new
        // row, not from init's 41; no message box may appear.
        QCOMPARE(TestServer::scalar(m_db, QStringLiteral("select count(*) from parametros")),
                 QVariant(1));
        QCOMPARE(guardado(QStringLiteral("sindicato")).toString(), esperado);
        QCOMPARE(guardado(QStringLiteral("seqboleto")).toInt(), 0);
        QCOMPARE(guardado(QStringLiteral("mailporta")).toInt(), 587);
        QCOMPARE(guardado(QStringLiteral("validadecarteira")).toInt(), 720);
        QVERIFY2(m_mensagens.isEmpty(), qPrintable(m_mensagens.join(u'|')));
    }

    // The row stays in editing while the screen is open; what is typed is
    // written only on close.
    void linhaEmEdicaoGravadaAoFechar()
    {
        naTela([&](TForm26 *tela) {
            QCOMPARE(tela->windowTitle(), QStringLiteral("Parâmetros do Sistema"));
            // The existing row is put in Edit at once, so typing needs no extra step.
            QCOMPARE(m_dm->tblparametros->state(), Dataset::State::Edit);
            digitar(tela->controle(QStringLiteral("presidente")), QStringLiteral("Maria Souza"));
            digitar(tela->controle(QStringLiteral("seqboleto")), QStringLiteral("1200"));
            digitar(tela->controle(QStringLiteral("validadecarteira")), QStringLiteral("365"));
            digitar(tela->controle(QStringLiteral("cnpj")), QStringLiteral("12345678000190"));
            // Still null on the server while the screen is open: nothing is written before the
            // close.
            QVERIFY(guardado(QStringLiteral("presidente")).isNull());
            capturar(tela, QStringLiteral("TForm26.png"));
        });
        QCOMPARE(guardado(QStringLiteral("presidente")).toString(), QStringLiteral("Maria Souza"));
        QCOMPARE(guardado(QStringLiteral("seqboleto")).toInt(), 1200);
        QCOMPARE(guardado(QStringLiteral("validadecarteira")).toInt(), 365);
        // The 14 digits typed are stored formatted as "12.345.678/0001-90".
        QCOMPARE(guardado(QStringLiteral("cnpj")).toString(), QStringLiteral("12.345.678/0001-90"));
    }

    // A row the database would refuse is not dropped in silence: the person
    // is told, and either stays to correct it or closes without saving.
    void linhaRecusadaAoFechar_data()
    {
        QTest::addColumn<bool>("fecharSemGravar");
        QTest::newRow("fica para corrigir") << false;
        QTest::newRow("fecha sem gravar") << true;
    }

    // With fecharSemGravar false, the "no" answer keeps the screen open, a name is typed and
    // m_resposta is cleared, so naTela's Fecha saves "Z-3 Nova" and "Z-3". With true, the screen
    // closes without saving, so sindicato keeps 'Colônia Z-3' and fantasia stays null. Either way
    // the table ends in Browse.
    void linhaRecusadaAoFechar()
    {
        QFETCH(bool, fecharSemGravar);
        naTela([&](TForm26 *tela) {
            digitar(tela->controle(QStringLiteral("fantasia")), QStringLiteral("Z-3"));
            // An empty name is what the database refuses; the message below names the field.
            digitar(tela->controle(QStringLiteral("sindicato")), QString());
            m_resposta = [&](const QString &) { return fecharSemGravar; };
            // Pressed here, before naTela's own close, so the refusal can be checked while the
            // screen may still be shown.
            tela->botaoFecha()->click();
            QCOMPARE(m_mensagens,
                     QStringList{QStringLiteral(
                         "Os parâmetros não foram gravados:\no campo \"Nome da entidade\" não "
                         "pode ficar vazio.\nDeseja fechar sem gravar?")});
            QCOMPARE(tela->isVisible(), !fecharSemGravar);
            if (tela->isVisible()) {
                digitar(tela->controle(QStringLiteral("sindicato")), QStringLiteral("Z-3 Nova"));
                m_resposta = {};
            }
        });
        QCOMPARE(guardado(QStringLiteral("sindicato")).toString(),
                 fecharSemGravar ? QStringLiteral("Colônia Z-3") : QStringLiteral("Z-3 Nova"));
        QCOMPARE(guardado(QStringLiteral("fantasia")).isNull(), fecharSemGravar);
        QCOMPARE(m_dm->tblparametros->state(), Dataset::State::Browse);
    }

    // The stored sizes go to the header when the screen opens (0 included),
    // and each change reaches it at once.
    void tamanhoDaLogoNoCabecalho()
    {
        // A width of 0 must still reach the header when the screen opens, so the header shows
        // 0x250 before anything is typed.
        QVERIFY(TestServer::exec(
            QStringLiteral("UPDATE parametros SET larguralogo = 0, alturalogo = 250"), m_db));
        QVERIFY(m_dm->tblparametros->refresh());
        naTela([&](TForm26 *tela) {
            QCOMPARE(m_principal->logo()->size(), QSize(0, 250));
            // Each key changes the size as it is typed, so once "300" is complete the header and
            // the screen's logo box both measure 300x250 before any save.
            digitar(tela->controle(QStringLiteral("larguralogo")), QStringLiteral("300"));
            QCOMPARE(m_principal->logo()->size(), QSize(300, 250));
            QCOMPARE(tela->caixaLogo()->imagem()->size(), QSize(300, 250));
            digitar(tela->controle(QStringLiteral("alturalogo")), QStringLiteral("90"));
            QCOMPARE(m_principal->logo()->size(), QSize(300, 90));
            // The main window's own width field follows as well, not only the label.
            QCOMPARE(m_principal->larguralogo, 300);
        });
        QCOMPARE(guardado(QStringLiteral("larguralogo")).toInt(), 300);
        QCOMPARE(guardado(QStringLiteral("alturalogo")).toInt(), 90);
    }

    // The list offers every style, sorted, with the one in use chosen;
    // choosing one changes the whole program at once.
    void estilos()
    {
        naTela([&](TForm26 *tela) {
            QComboBox *lista = tela->listaEstilos();
            QStringList nomes;
            for (int i = 0; i < lista->count(); ++i)
                nomes << lista->itemText(i);
            // 40 styles, in the same order as a case-insensitive sort of their names.
            QCOMPARE(nomes.size(), 40);
            QStringList ordenados = nomes;
            ordenados.sort(Qt::CaseInsensitive);
            QCOMPARE(nomes, ordenados);
            QCOMPARE(lista->currentText(), QStringLiteral("Lavender Classico"));
            // The style set in initTestCase uses a style sheet; "Windows" must clear it and
            // restore the standard palette of the current style.
            QVERIFY(!qApp->styleSheet().isEmpty());

            lista->setCurrentText(QStringLiteral("Windows"));
            QCOMPARE(StyleManager::current(), QStringLiteral("Windows"));
            QVERIFY(qApp->styleSheet().isEmpty());
            QCOMPARE(QApplication::palette(), QApplication::style()->standardPalette());

            lista->setCurrentText(QStringLiteral("Carbon"));
            QCOMPARE(StyleManager::current(), QStringLiteral("Carbon"));
            capturar(tela, QStringLiteral("TForm26-Carbon.png"));
        });
        // The style change reaches the whole application, so the one the other tests expect is put
        // back.
        StyleManager::apply(QStringLiteral("Lavender Classico"));
    }

    void excluirLogo_data()
    {
        QTest::addColumn<bool>("sim");
        QTest::newRow("Não") << false;
        QTest::newRow("Sim") << true;
    }

    void excluirLogo()
    {
        QFETCH(bool, sim);
        const QByteArray logo = png(Qt::darkBlue);
        // The PNG bytes are written as a hex literal so the column holds exactly `logo`.
        QVERIFY(TestServer::exec(QStringLiteral("UPDATE parametros SET logo = 0x%1")
                                     .arg(QString::fromLatin1(logo.toHex())),
                                 m_db));
        QVERIFY(m_dm->tblparametros->refresh());
        naTela([&](TForm26 *tela) {
            QVERIFY(!tela->caixaLogo()->imagem()->image().isNull());
            // sim=false answers "no": the image stays and the column keeps `logo`. sim=true clears
            // the image and stores nothing, read as an empty QByteArray.
            m_resposta = [&](const QString &) { return sim; };
            tela->caixaLogo()->botaoExcluir()->click();
            QCOMPARE(m_mensagens, QStringList{QStringLiteral("Deseja realmente excluir a logo ?")});
            QCOMPARE(tela->caixaLogo()->imagem()->image().isNull(), sim);
            m_resposta = {};
        });
        QCOMPARE(guardado(QStringLiteral("logo")).toByteArray(), sim ? QByteArray() : logo);
    }

    // The capture button saves the row first, sends the capture screen to
    // the logo and the row is back in editing afterwards.
    void capturaDaLogo()
    {
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("logo.png"));
        // A 200x100 file for the capture screen to load; the stored logo must come out at
        // TForm117::kLargura by kAltura, not at 200x100.
        QImage imagem(200, 100, QImage::Format_RGB32);
        imagem.fill(Qt::darkGreen);
        QVERIFY(imagem.save(arquivo));
        naTela([&](TForm26 *tela) {
            digitar(tela->controle(QStringLiteral("fantasia")), QStringLiteral("Z-3 Sul"));
            bool capturou = false;
            // Runs when Form117 opens: the session's table is 26, and the "Z-3 Sul" just typed is
            // already on the server, so the row was saved before the capture screen was shown.
            quandoAbrir("Form117", [&](QDialog *d) {
                QCOMPARE(sessao().ntabela, 26);
                QCOMPARE(guardado(QStringLiteral("fantasia")).toString(),
                         QStringLiteral("Z-3 Sul"));
                capturou = qobject_cast<TForm117 *>(d)->carregarArquivo(arquivo);
            });
            tela->caixaLogo()->botaoCamera()->click();
            QVERIFY(capturou);
            // After the capture the row is back in Edit, so "12" typed into termo is saved by the
            // close together with the new logo.
            QCOMPARE(m_dm->tblparametros->state(), Dataset::State::Edit);
            QVERIFY(!tela->caixaLogo()->imagem()->image().isNull());
            digitar(tela->controle(QStringLiteral("termo")), QStringLiteral("12"));
        });
        QImage guardada;
        QVERIFY(guardada.loadFromData(guardado(QStringLiteral("logo")).toByteArray()));
        QCOMPARE(guardada.size(), QSize(TForm117::kLargura, TForm117::kAltura));
        QCOMPARE(guardado(QStringLiteral("termo")).toString(), QStringLiteral("12"));
    }

    // "Senha" never shows what is stored; typed, it replaces it protected;
    // empty, it keeps it; a plain one is protected on the next save.
    void senhaDoEmail_data()
    {
        // Text after "protegida:" is protected by the test before it is stored; mid(10) skips that
        // ten-character prefix.
        QTest::addColumn<QString>("antes"); // "protegida:x" stores x protected
        QTest::addColumn<QString>("digitada");
        QTest::addColumn<QString>("depois");
        // Four cases: nothing stored and a password typed; a protected one replaced; nothing typed
        // keeps the protected one; a plain stored one with nothing typed is protected on save.
        QTest::newRow("digitada sem anterior") << QString() << "s3gr3d0!"
                                               << "s3gr3d0!";
        QTest::newRow("digitada substitui") << "protegida:antiga"
                                            << "nova-senha"
                                            << "nova-senha";
        QTest::newRow("vazia mantém") << "protegida:antiga" << QString() << "antiga";
        QTest::newRow("simples é protegida") << "feita-a-mao" << QString() << "feita-a-mao";
    }

    void senhaDoEmail()
    {
        QFETCH(QString, antes);
        QFETCH(QString, digitada);
        QFETCH(QString, depois);
        QString guardadaAntes = antes;
        if (antes.startsWith(u"protegida:"))
            guardadaAntes = protectedsecret::protect(antes.mid(10));
        QSqlQuery q(QSqlDatabase::database(kConn));
        q.prepare(QStringLiteral("UPDATE parametros SET mailsenha = ?"));
        // An empty `antes` stores NULL rather than an empty string.
        q.addBindValue(guardadaAntes.isEmpty() ? QVariant() : QVariant(guardadaAntes));
        QVERIFY(q.exec());
        QVERIFY(m_dm->tblparametros->refresh());
        naTela([&](TForm26 *tela) {
            // The field starts empty even when a password is stored, and hides what is typed.
            QCOMPARE(tela->campoSenha()->text(), QString());
            QCOMPARE(tela->campoSenha()->echoMode(), QLineEdit::Password);
            if (!digitada.isEmpty())
                digitar(tela->campoSenha(), digitada);
            // Leaving the field stores it protected before the row is saved.
            tela->controle(QStringLiteral("mailnome"))->setFocus();
        });
        const QString guardada = guardado(QStringLiteral("mailsenha")).toString();
        // Whatever the case, the column ends protected and never holds the plain text; when
        // nothing was typed over an already protected value, it is unchanged byte for byte.
        QVERIFY2(protectedsecret::isProtected(guardada), qPrintable(guardada));
        QVERIFY(!guardada.contains(depois));
        if (digitada.isEmpty() && protectedsecret::isProtected(guardadaAntes))
            QCOMPARE(guardada, guardadaAntes);
        QString revelada;
        // Revealing the stored value must give `depois`; for "simples é protegida" that is the
        // plain text the row held before.
        QVERIFY(protectedsecret::reveal(guardada, &revelada));
        QCOMPARE(revelada, depois);
    }

    // A password this machine cannot protect is never stored plain: the
    // person is told, it stays in the field, and closing asks first.
    void senhaQueNaoPodeSerProtegida()
    {
        QTemporaryDir dir;
        // A key file of the wrong size, pointed to by NAVELO_MACHINE_KEY only while the screen is
        // open.
        const QString chaveRuim = dir.filePath(QStringLiteral("machine.key"));
        QFile f(chaveRuim);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("curta"); // a key file of the wrong size
        f.close();
        // The previous value is kept so it can be restored before naTela's close.
        const QByteArray chave = qgetenv("NAVELO_MACHINE_KEY");
        naTela([&](TForm26 *tela) {
            qputenv("NAVELO_MACHINE_KEY", chaveRuim.toLocal8Bit());
            digitar(tela->campoSenha(), QStringLiteral("segredo"));
            m_resposta = [](const QString &) { return false; };
            // Answered "no": two messages, first the protection failure, then the question about
            // closing without saving; the screen stays and the typed text is kept.
            tela->botaoFecha()->click();
            QCOMPARE(m_mensagens.size(), 2);
            QVERIFY2(m_mensagens[0].startsWith(
                         QStringLiteral("A senha do e-mail não pôde ser guardada: ")),
                     qPrintable(m_mensagens[0]));
            QCOMPARE(
                m_mensagens[1],
                QStringLiteral("Os parâmetros não foram gravados.\nDeseja fechar sem gravar?"));
            QVERIFY(tela->isVisible());
            QCOMPARE(tela->campoSenha()->text(), QStringLiteral("segredo"));
            // With the key restored, naTela's close can protect "segredo" and save it, as the
            // checks below show.
            qputenv("NAVELO_MACHINE_KEY", chave);
            m_resposta = {};
        });
        QString revelada;
        QVERIFY(
            protectedsecret::reveal(guardado(QStringLiteral("mailsenha")).toString(), &revelada));
        QCOMPARE(revelada, QStringLiteral("segredo"));
    }

    // The lists of "Estado Civil", "Cidade" and "UF" store the chosen row's
    // id, and their clear buttons empty the column.
    void listasEBotoesDeLimpar_data()
    {
        QTest::addColumn<QString>("coluna");
        // Four lookup columns; each must show its clear button.
        QTest::newRow("estcivilpres") << "estcivilpres";
        QTest::newRow("cidade") << "cidade";
        QTest::newRow("uf") << "uf";
        QTest::newRow("cidadepres") << "cidadepres";
    }

    void listasEBotoesDeLimpar()
    {
        QFETCH(QString, coluna);
        int escolhido = 0;
        naTela([&](TForm26 *tela) {
            auto *lista = qobject_cast<DBLookupCombo *>(tela->controle(coluna));
            QVERIFY(lista);
            QVERIFY(lista->clearButton()->isVisible());
            lista->comboBox()->setFocus();
            // Down in the closed combo chooses a row, and its id goes to the buffer at once
            // (greater than 0).
            QTest::keyClick(lista->comboBox(), Qt::Key_Down);
            escolhido = m_dm->tblparametros->value(coluna).toInt();
            QVERIFY(escolhido > 0);
        });
        // The first opening stored the chosen id; the second opening's clear button empties the
        // buffer, and closing stores NULL.
        QCOMPARE(guardado(coluna).toInt(), escolhido);
        naTela([&](TForm26 *tela) {
            qobject_cast<DBLookupCombo *>(tela->controle(coluna))->clearButton()->click();
            QVERIFY(m_dm->tblparametros->isNull(coluna));
        });
        QVERIFY(guardado(coluna).isNull());
    }

    // Enter goes through the fields in the order of the groups.
    void enterSegueAOrdem()
    {
        // Thirty-eight stops in the order Enter must follow; "(estilos)" stands for the style
        // list, which has no column.
        const QStringList ordem = {"sindicato",   "tipoentidade",
                                   "fantasia",    "telefone",
                                   "endereco",    "numero",
                                   "complemento", "bairro",
                                   "cidade",      "uf",
                                   "cep",         "cartorio",
                                   "cnpj",        "livro",
                                   "folha",       "termo",
                                   "dataata",     "larguralogo",
                                   "alturalogo",  "estcivilpres",
                                   "presidente",  "enderpresid",
                                   "bairropres",  "cidadepres",
                                   "cpfpres",     "rgpres",
                                   "exprgpres",   "iniciomandato",
                                   "fimmandato",  "mailnome",
                                   "mailadmin",   "mailhost",
                                   "mailporta",   "mailuser",
                                   "mailsenha",   "seqboleto",
                                   "(estilos)",   "validadecarteira"};
        naTela([&](TForm26 *tela) {
            // Key clicks only move focus once the window is active.
            QVERIFY(QTest::qWaitForWindowActive(tela));
            // Maps a name to the widget that takes focus: the style list, a lookup's inner combo,
            // or a field's focus proxy.
            auto alvo = [&](const QString &coluna) -> QWidget * {
                if (coluna == u"(estilos)")
                    return tela->listaEstilos();
                QWidget *w = tela->controle(coluna);
                if (auto *l = qobject_cast<DBLookupCombo *>(w))
                    return l->comboBox();
                return w->focusProxy() ? w->focusProxy() : w;
            };
            alvo(ordem.first())->setFocus();
            for (qsizetype i = 1; i < ordem.size(); ++i) {
                // Enter is sent to whatever has focus, so each step starts where the last one left
                // off.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QWidget *foco = QApplication::focusWidget();
                // Focus on a child of the expected widget also counts, since some fields pass
                // focus to an inner editor.
                QVERIFY2(foco == alvo(ordem[i]) || alvo(ordem[i])->isAncestorOf(foco),
                         qPrintable(ordem[i]));
            }
        });
    }
};

QTEST_MAIN(TestParameters)
#include "tst_parameters.moc"
