/*
 * GUI tests for the Pix key register (TForm27) and the Pix charge screen (TForm28), run against a
 * test database that initTestCase opens once with a city, the union's parameters and one bank. The
 * slots depend on running in declaration order: cadastroDaChave stores the only key and sets
 * m_idChave, the charge tests select that key, and chaveRemovida deletes it last. Each screen is
 * opened through naTela, which runs the test body from a zero-delay timer while the screen is
 * open. Expected payloads are rebuilt with PixEstatico from pixDaChave and compared with what the
 * screens show, store, copy, encode as QR and print to PDF. Images are read back with zbar, and
 * PDFs are checked with external pdfinfo, pdftotext and pdftoppm.
 */
#include "databasecreator.h"
#include "datamodule.h"
#include "dbchoice.h"
#include "dbgrid.h"
#include "dblookup.h"
#include "dbmemo.h"
#include "leitorcodigos.h"
#include "mensagens.h"
#include "pix.h"
#include "pixcharge.h"
#include "pixkeyscreen.h"
#include "sessao.h"
#include "telas.h"
#include "telascobranca.h"
#include "telasdeteste.h"
#include "testdb.h"
#include "uniaodecobranca.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace navelo;
using namespace navelo::testing;

namespace {

// Connection name, passed both to abrirUniaoDeCobranca and to fecharModuloDeTelas.
const QString kConn = QStringLiteral("tst_pixscreens");
const QString kSindicato = QStringLiteral("Colônia de Pescadores Z-14 de Laguna");
// Typed in mixed case; the stored code is expected to carry it lowercased.
const QString kChave = QStringLiteral("Tesouraria@Colonia.org.br");

// Returns the tool's standard output, or an empty string if the tool does not finish within 60
// seconds or exits non-zero. A missing tool therefore makes the later contains() checks fail
// instead of stopping the run.
QString executar(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Removes every whitespace character, so the payload can be found in pdftotext output, where it is
// wrapped across lines.
QString semBrancos(QString texto)
{
    return texto.remove(QRegularExpression(QStringLiteral("\\s")));
}

} // namespace

class TestPixScreens : public QObject
{
    Q_OBJECT

    QString m_db;
    // Data module of the opened test database; null until initTestCase succeeds, and reset after
    // cleanupTestCase.
    TDM *m_dm = nullptr;
    // Receives the messages the screens raise, through the pointer handed to abrirUniaoDeCobranca.
    // init() clears it, so each test counts only its own messages.
    QStringList m_mensagens;
    // Folder for the PNG and PDF files the tests write.
    QTemporaryDir m_pasta;
    // Id of the key stored by cadastroDaChave. It stays 0 if that test failed, which cobranca
    // checks first.
    int m_idChave = 0;

    // Arms a zero-delay timer, then opens the screen. The check of visto afterwards requires
    // Telas::abrir to run the event loop until the timer has fired, so the lambda finds the open
    // screen, activates it, waits for focus, runs the test body and closes the screen.
    template <class Tela>
    void naTela(const QString &classe, const std::function<void(Tela *)> &acao)
    {
        bool visto = false;
        QTimer::singleShot(0, [&] {
            auto *tela = qobject_cast<Tela *>(Telas::aberta(classe));
            QVERIFY(tela);
            visto = true;
            tela->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(tela));
            acao(tela);
            tela->close();
        });
        Telas::abrir(classe);
        QVERIFY(visto);
    }

    // The static code of the registered key as the engine builds it for the union.
    cobranca::PixEstatico pixDaChave() const
    {
        // Matches what initTestCase and cadastroDaChave stored: the union's name, city and CEP,
        // with the key as typed. With no amount, txid or info, this is the key's code without
        // amount.
        cobranca::PixEstatico pix;
        pix.chave = kChave;
        pix.tipoChave = QStringLiteral("E");
        pix.nome = kSindicato;
        pix.cidade = QStringLiteral("Laguna");
        pix.cep = QStringLiteral("88790-000");
        return pix;
    }

    // Folder for screenshots; when the variable is unset or empty, no captures are saved.
    QString capturas() const { return qEnvironmentVariable("NAVELO_CAPTURAS"); }

private slots:
    void initTestCase()
    {
        NAVELO_REQUIRE_DB();
        QVERIFY(m_pasta.isValid());
        // A city, the union's parameters pointing at the newest city id, and one bank whose name
        // starts with a blank; the tests look the bank up with that blank.
        const QStringList preparo = {
            QStringLiteral("insert into cidade (cidade) values ('Laguna')"),
            QStringLiteral("update parametros set sindicato = 'Col\u00f4nia de Pescadores Z-14 de "
                           "Laguna', cep = '88790-000', cidade = (select max(id) from cidade)"),
            QStringLiteral("insert into banco (numero, banco, tipocarteira, bdistribui, bemite, "
                           "caractitulo) values ('001', ' BANCO DO BRASIL S.A.', 'S', 'C', 'C', "
                           "'4')"),
        };
        QString falha;
        // On failure m_dm is null and falha holds the reason, which QVERIFY2 prints.
        m_dm = abrirUniaoDeCobranca(QStringLiteral("navpix"), preparo, kConn, this, &m_mensagens,
                                    &m_db, &falha);
        QVERIFY2(m_dm, qPrintable(falha));
    }

    void cleanupTestCase()
    {
        // Closes the screens' module and the connection opened in initTestCase.
        fecharModuloDeTelas(m_dm, kConn, m_db);
        m_dm = nullptr;
    }

    void init() { m_mensagens.clear(); }

    // A key without its bank is not stored, and "Gravar" names the missing bank.
    void chaveSemBanco()
    {
        // Type and key are filled but the bank is left empty. The table staying in Insert state
        // after Gravar shows that the post was refused, and Cancelar drops the pending row.
        naTela<TForm27>(QStringLiteral("TForm27"), [this](TForm27 *tela) {
            tela->barra()->button(DBNavigator::Novo)->click();
            tela->formulario()
                ->controle<DBRadioGroup>(QStringLiteral("tipochave"))
                ->option(QStringLiteral("A"))
                ->click();
            auto *chave = tela->formulario()->controle<DBMemo>(QStringLiteral("chave"));
            chave->setFocus();
            QTest::keyClicks(chave, QStringLiteral("123e4567-e89b-12d3-a456-426614174000"));
            tela->barra()->button(DBNavigator::Gravar)->click();
            QCOMPARE(m_dm->tblpix->state(), Dataset::State::Insert);
            tela->barra()->button(DBNavigator::Cancelar)->click();
        });
        QCOMPARE(TestServer::scalar(m_db, QStringLiteral("select count(*) from pix")).toInt(), 0);
        QCOMPARE(m_mensagens.size(), 1);
        // The one message is the refusal; the text that follows names the missing field.
        QVERIFY2(m_mensagens[0].startsWith(QStringLiteral("O registro não foi gravado: preencha ")),
                 qPrintable(m_mensagens[0]));
    }

    // A key that is not valid for its type gets the reason, and no code is kept.
    void chaveInvalida()
    {
        naTela<TForm27>(QStringLiteral("TForm27"), [this](TForm27 *tela) {
            tela->barra()->button(DBNavigator::Novo)->click();
            tela->formulario()
                ->controle<DBRadioGroup>(QStringLiteral("tipochave"))
                ->option(QStringLiteral("P"))
                ->click();
            auto *chave = tela->formulario()->controle<DBMemo>(QStringLiteral("chave"));
            chave->setFocus();
            QTest::keyClicks(chave, QStringLiteral("12.345.678/0001-00"));
            // gerarQRCode returns false for the CNPJ with bad check digits and leaves pix and
            // qrcode null in the pending row, without Gravar being pressed.
            QVERIFY(!tela->gerarQRCode());
            QVERIFY(m_dm->tblpix->isNull(QStringLiteral("pix")));
            QVERIFY(m_dm->tblpix->isNull(QStringLiteral("qrcode")));
            tela->barra()->button(DBNavigator::Cancelar)->click();
        });
        QCOMPARE(m_mensagens, QStringList{QStringLiteral(
                                  "Chave PIX CNPJ inválida: informe os 14 dígitos de um CNPJ "
                                  "válido.")});
    }

    // An e-mail key: "Gerar QRCode" keeps the union's code without amount in `pix` and its QR
    // in `qrcode`, and the row keeps the bank's name.
    void cadastroDaChave()
    {
        naTela<TForm27>(QStringLiteral("TForm27"), [this](TForm27 *tela) {
            QCOMPARE(tela->windowTitle(), QStringLiteral("Cadastramento de PIX"));
            tela->barra()->button(DBNavigator::Novo)->click();
            auto *banco = tela->formulario()->controle<DBLookupCombo>(QStringLiteral("banco"));
            // The bank is matched with the leading blank it was inserted with.
            const int i = banco->comboBox()->findText(QStringLiteral(" BANCO DO BRASIL S.A."));
            banco->comboBox()->setCurrentIndex(i);
            // setCurrentIndex does not emit activated, a signal Qt raises only for user choices,
            // so the test emits it as a user's pick would.
            emit banco->comboBox()->activated(i);
            tela->formulario()
                ->controle<DBRadioGroup>(QStringLiteral("tipochave"))
                ->option(QStringLiteral("E"))
                ->click();
            auto *chave = tela->formulario()->controle<DBMemo>(QStringLiteral("chave"));
            chave->setFocus();
            QTest::keyClicks(chave, kChave);
            // Gerar fills pix and qrcode in the pending row, and Gravar then posts both.
            tela->botaoGerar()->click();
            tela->barra()->button(DBNavigator::Gravar)->click();
            QCOMPARE(m_dm->tblpix->lastError(), QString());
            // Column 2 of the grid shows the label of the key type, not the stored letter "E".
            QCOMPARE(tela->grade()->model()->index(0, 2).data().toString(),
                     QStringLiteral("E-mail"));
            if (!capturas().isEmpty())
                QVERIFY(tela->grab().save(capturas() + QStringLiteral("/TForm27.png")));
        });
        QVERIFY(m_mensagens.isEmpty());
        // The stored code must equal an independent build from pixDaChave, which carries the key
        // lowercased.
        const QString esperado = pixDaChave().gerar().payload;
        QVERIFY(esperado.contains(QStringLiteral("tesouraria@colonia.org.br")));
        QCOMPARE(TestServer::column(m_db, QStringLiteral("select concat(nbanco, '|', tipochave, "
                                                         "'|', pix) from pix")),
                 QVariantList{QStringLiteral(" BANCO DO BRASIL S.A.|E|") + esperado});
        // Kept for the charge tests that follow, which find the key by this id.
        m_idChave = TestServer::scalar(m_db, QStringLiteral("select id from pix")).toInt();
        const QString png = m_pasta.filePath(QStringLiteral("chave.png"));
        QFile arquivo(png);
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        // The qrcode column's bytes are written to a file so that zbar can read the stored image.
        arquivo.write(
            TestServer::scalar(m_db, QStringLiteral("select qrcode from pix")).toByteArray());
        arquivo.close();
        QCOMPARE(lerCodigoComZbar(png), esperado);
    }

    // The amount handed over is shown the Brazilian way and goes into the code; 0,00 builds
    // the key's own code. The QR on screen and the copied text are that code.
    void cobranca_data()
    {
        // pixvalor is the double the session hands to the screen, valor its display in Brazilian
        // format, and campoValor the amount field expected in the payload, empty when none is
        // written.
        QTest::addColumn<double>("pixvalor");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("campoValor");
        QTest::newRow("monthly fee") << 45.0 << "45,00"
                                     << "540545.00";
        QTest::newRow("thousands") << 1234.56 << "1.234,56"
                                   << "54071234.56";
        QTest::newRow("no amount") << 0.0 << "0,00"
                                   << "";
    }
    void cobranca()
    {
        QFETCH(double, pixvalor);
        QFETCH(QString, valor);
        QFETCH(QString, campoValor);
        QVERIFY(m_idChave > 0);
        // Set before opening, because the screen shows the amount as soon as it opens.
        sessao().pixvalor = pixvalor;
        naTela<TForm28>(QStringLiteral("TForm28"), [&](TForm28 *tela) {
            QCOMPARE(tela->windowTitle(), QStringLiteral("Emissão de PIX"));
            QCOMPARE(tela->valor()->text(), valor);
            // Before a key is chosen the screen says so.
            tela->botaoGerar()->click();
            QCOMPARE(m_mensagens,
                     QStringList{QStringLiteral(
                         "Escolha em \"Banco\" a chave PIX antes de gerar o QRCode.")});
            QVERIFY(tela->codigo()->toPlainText().isEmpty());
            QVERIFY(!tela->botaoCopiar()->isEnabled());

            // The list holds each key's id in Qt::UserRole and the bank's name as text.
            const int i = tela->listaChaves()->findData(m_idChave, Qt::UserRole);
            QVERIFY(i >= 0);
            QCOMPARE(tela->listaChaves()->itemText(i), QStringLiteral(" BANCO DO BRASIL S.A."));
            tela->listaChaves()->setCurrentIndex(i);
            emit tela->listaChaves()->activated(i);
            tela->botaoGerar()->click();
            // Still one message, so the successful build added none.
            QCOMPARE(m_mensagens.size(), 1);
            const QString payload = tela->codigo()->toPlainText();
            cobranca::PixEstatico pix = pixDaChave();
            // The expected code is rebuilt from the same double the screen received.
            pix.valorCentavos = Centavos::fromReais(pixvalor);
            QCOMPARE(payload, pix.gerar().payload);
            // Without amount, the screen's code must be exactly the code stored with the key.
            if (campoValor.isEmpty())
                QCOMPARE(
                    payload,
                    TestServer::scalar(m_db, QStringLiteral("select pix from pix")).toString());
            else
                QVERIFY2(payload.contains(campoValor), qPrintable(payload));

            const QString png = m_pasta.filePath(QStringLiteral("tela.png"));
            // The QR label's pixmap is saved and read back, and Copiar must put the same text on
            // the clipboard.
            QVERIFY(tela->qrcode()->pixmap().save(png));
            QCOMPARE(lerCodigoComZbar(png), payload);
            tela->botaoCopiar()->click();
            QCOMPARE(QGuiApplication::clipboard()->text(), payload);
            // Only the thousands row saves a capture.
            if (!capturas().isEmpty() && pixvalor > 1000)
                QVERIFY(tela->grab().save(capturas() + QStringLiteral("/TForm28.png")));
        });
    }

    // The page for the counter: one page with the union's name, the amount, the code as text
    // and a QR that reads back to it.
    void paginaEmPdf()
    {
        sessao().pixvalor = 1234.56;
        const QString pdf = m_pasta.filePath(QStringLiteral("pix.pdf"));
        QString payload;
        naTela<TForm28>(QStringLiteral("TForm28"), [&](TForm28 *tela) {
            // PDF stays disabled until a code has been built.
            QVERIFY(!tela->botaoPdf()->isEnabled());
            const int i = tela->listaChaves()->findData(m_idChave, Qt::UserRole);
            tela->listaChaves()->setCurrentIndex(i);
            emit tela->listaChaves()->activated(i);
            tela->identificador()->setText(QStringLiteral("MENS202403"));
            tela->informacao()->setText(QStringLiteral("Mensalidade 03/2024"));
            QVERIFY(tela->gerarQRCode());
            QVERIFY(tela->botaoPdf()->isEnabled());
            payload = tela->codigo()->toPlainText();
            // salvarPdf reports whether it wrote the file at the given path.
            QVERIFY(tela->salvarPdf(pdf));
        });
        QVERIFY(payload.contains(QStringLiteral("MENS202403")));
        // pdfinfo must report exactly one page.
        QVERIFY(executar(QStringLiteral("pdfinfo"), {pdf})
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
        const QString texto = executar(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        // Name, formatted amount, txid and information must each appear in the extracted text.
        for (const QString &parte :
             {kSindicato, QStringLiteral("R$ 1.234,56"), QStringLiteral("MENS202403"),
              QStringLiteral("Mensalidade 03/2024")})
            QVERIFY2(texto.contains(parte), qPrintable(parte + QStringLiteral(" in ") + texto));
        // The text is wrapped across lines; the PDF holds it whole.
        QVERIFY(semBrancos(texto).contains(semBrancos(payload)));
        const QString base = m_pasta.filePath(QStringLiteral("pagina"));
        // Renders the page at 150 dpi to base plus ".png"; -singlefile drops the page-number
        // suffix, so the printed QR can be read back from a known name.
        executar(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), pdf, base});
        QCOMPARE(lerCodigoComZbar(base + QStringLiteral(".png")), payload);
        if (!capturas().isEmpty()) {
            const QString destino = capturas() + QStringLiteral("/pix-pagina.png");
            QFile::remove(destino);
            QVERIFY(QFile::copy(base + QStringLiteral(".png"), destino));
        }
        QVERIFY(m_mensagens.isEmpty());
    }

    // An amount the screen cannot read stops with a message instead of building a code
    // without amount.
    void valorIlegivel()
    {
        sessao().pixvalor = 0;
        naTela<TForm28>(QStringLiteral("TForm28"), [&](TForm28 *tela) {
            const int i = tela->listaChaves()->findData(m_idChave, Qt::UserRole);
            emit tela->listaChaves()->activated(i);
            // "45.0" is not in Brazilian format, and the one message must quote the text typed.
            tela->valor()->setText(QStringLiteral("45.0"));
            QVERIFY(!tela->gerarQRCode());
            QVERIFY(tela->codigo()->toPlainText().isEmpty());
        });
        QCOMPARE(m_mensagens.size(), 1);
        QVERIFY(m_mensagens.first().contains(QStringLiteral("45.0")));
    }

    // Leaving "Banco" takes again the key of the row it shows: a key changed in the register
    // after it was chosen is the one the code carries.
    void saidaDaListaReleAChave()
    {
        sessao().pixvalor = 0;
        const QString outra = QStringLiteral("caixa@colonia.org.br");
        naTela<TForm28>(QStringLiteral("TForm28"), [&](TForm28 *tela) {
            const int i = tela->listaChaves()->findData(m_idChave, Qt::UserRole);
            QVERIFY(i >= 0);
            tela->listaChaves()->setCurrentIndex(i);
            emit tela->listaChaves()->activated(i);
            // The key is changed in the database after it was picked. Moving focus into the list
            // and then out of it makes the screen read the row again.
            QVERIFY(TestServer::exec(
                QStringLiteral("update pix set chave = 'caixa@colonia.org.br'"), m_db));
            tela->listaChaves()->setFocus();
            // Focus changes go through the event loop, so QTRY_VERIFY waits for each one.
            QTRY_VERIFY(tela->listaChaves()->hasFocus());
            tela->valor()->setFocus();
            QTRY_VERIFY(tela->valor()->hasFocus());
            QVERIFY(tela->gerarQRCode());
            QVERIFY2(tela->codigo()->toPlainText().contains(outra),
                     qPrintable(tela->codigo()->toPlainText()));
        });
        // Restores the original key for the tests that follow.
        QVERIFY(TestServer::exec(QStringLiteral("update pix set chave = '%1'").arg(kChave), m_db));
        QVERIFY(m_mensagens.isEmpty());
    }

    // The receiver is the union as stored now, also when another station changed it after
    // this one started.
    void recebedorAtual()
    {
        sessao().pixvalor = 0;
        // Changed straight in the database, outside the data module, and restored once the screen
        // is closed.
        QVERIFY(TestServer::exec(
            QStringLiteral("update parametros set sindicato = 'Colonia Z-15 de Imbituba'"), m_db));
        QString payload;
        naTela<TForm28>(QStringLiteral("TForm28"), [&](TForm28 *tela) {
            const int i = tela->listaChaves()->findData(m_idChave, Qt::UserRole);
            tela->listaChaves()->setCurrentIndex(i);
            emit tela->listaChaves()->activated(i);
            QVERIFY(tela->gerarQRCode());
            payload = tela->codigo()->toPlainText();
        });
        QVERIFY(TestServer::exec(
            QStringLiteral("update parametros set sindicato = '%1'").arg(kSindicato), m_db));
        cobranca::PixEstatico esperado = pixDaChave();
        // The new name has no accents and fits in 25 characters, so the expected build leaves it
        // unchanged.
        esperado.nome = QStringLiteral("Colonia Z-15 de Imbituba");
        QCOMPARE(payload, esperado.gerar().payload);
        QVERIFY(m_mensagens.isEmpty());
    }

    // A code on screen always matches the fields: editing one, or a build that fails, takes it
    // off, so no stale amount is copied, printed or saved.
    void codigoSegueOsCampos()
    {
        sessao().pixvalor = 45.0;
        naTela<TForm28>(QStringLiteral("TForm28"), [&](TForm28 *tela) {
            const int i = tela->listaChaves()->findData(m_idChave, Qt::UserRole);
            tela->listaChaves()->setCurrentIndex(i);
            emit tela->listaChaves()->activated(i);
            QVERIFY(tela->gerarQRCode());
            QVERIFY(tela->botaoPdf()->isEnabled());
            // After a valid build, typing a new amount clears the code and disables Copiar,
            // Imprimir and PDF, and salvarPdf refuses to write.
            tela->valor()->setFocus();
            tela->valor()->selectAll();
            QTest::keyClicks(tela->valor(), QStringLiteral("50,00"));
            QVERIFY(tela->codigo()->toPlainText().isEmpty());
            for (QPushButton *b : {tela->botaoCopiar(), tela->botaoImprimir(), tela->botaoPdf()})
                QVERIFY(!b->isEnabled());
            QVERIFY(!tela->salvarPdf(m_pasta.filePath(QStringLiteral("antigo.pdf"))));
            QVERIFY(tela->gerarQRCode());
            // Building again picks up 50,00, written in the payload as 50.00.
            QVERIFY(tela->codigo()->toPlainText().contains(QStringLiteral("540550.00")));
            // An unreadable amount makes the build fail and clears the code; its message is the
            // only one this test raises.
            tela->valor()->setText(QStringLiteral("5x"));
            QVERIFY(!tela->gerarQRCode());
            QVERIFY(tela->codigo()->toPlainText().isEmpty());
            QVERIFY(!tela->botaoCopiar()->isEnabled());
        });
        QCOMPARE(m_mensagens.size(), 1); // the unreadable amount
    }

    // A key removed at another station since the list was read.
    void chaveRemovida()
    {
        naTela<TForm28>(QStringLiteral("TForm28"), [&](TForm28 *tela) {
            // The index is taken while the key still exists, and the row is deleted before the
            // choice is made.
            const int i = tela->listaChaves()->findData(m_idChave, Qt::UserRole);
            QVERIFY(TestServer::exec(QStringLiteral("delete from pix"), m_db));
            emit tela->listaChaves()->activated(i);
            // Choosing the vanished key raises this message; Gerar afterwards raises a second one
            // and builds nothing.
            QCOMPARE(m_mensagens, QStringList{QStringLiteral("Chave PIX não encontrado!")});
            tela->botaoGerar()->click();
            QCOMPARE(m_mensagens.size(), 2);
            QVERIFY(tela->codigo()->toPlainText().isEmpty());
        });
    }
};

// QTEST_MAIN creates the application object that the screens and the clipboard need.
QTEST_MAIN(TestPixScreens)
#include "tst_pixscreens.moc"
