/*
 * Tests the webcam capture dialog TForm117 against a freshly created database. Each case sets the
 * session's ntabela and hands the dialog a picture, either as a preview frame or as a file. It
 * then reads the target row's column back as bytes through TestServer::scalar and compares.
 * initTestCase creates the database, inserts one row in each table the dialog can write to, and
 * opens the screens' data module with those rows located. It also installs a message responder
 * that records every text in m_mensagens, which init empties before each case. The test pictures
 * are split into coloured quarters or filled with one colour per case, so a crop, a flip or a
 * stale picture changes the pixels that are checked.
 */
#include "databasecreator.h"
#include "datamodule.h"
#include "dbimage.h"
#include "formkit.h"
#include "memberscreen.h"
#include "mensagens.h"
#include "photocapture.h"
#include "redimensiona.h"
#include "sessao.h"
#include "telas.h"
#include "telasdeteste.h"
#include "telassocios.h"
#include "testdb.h"

#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>
#include <QtTest>

using namespace navelo;
using navelo::testing::TestServer;
using namespace navelo::testing;

namespace {

// Connection name used by TestServer::connect, by the direct inserts in inserir and by
// abrirModuloDeTelas, so all three work on the same database.
const QString kConn = QStringLiteral("tst_photocapture");

// A picture with four coloured quarters, to see that nothing is cut off.
QImage quartos(int largura, int altura)
{
    // The quarters are red at top left, blue at top right, yellow at bottom left and green at
    // bottom right, so each corner of a shrunk copy shows at once whether that quarter survived.
    QImage imagem(largura, altura, QImage::Format_ARGB32);
    for (int y = 0; y < altura; ++y)
        for (int x = 0; x < largura; ++x) {
            // The halves split at the integer midpoint: for a width of 60, columns 0 to 29 are the
            // left half and 30 to 59 the right half.
            const bool direita = x >= largura / 2, baixo = y >= altura / 2;
            imagem.setPixel(x, y,
                            !baixo ? (direita ? qRgb(0, 0, 255) : qRgb(255, 0, 0))
                                   : (direita ? qRgb(0, 255, 0) : qRgb(255, 255, 0)));
        }
    return imagem;
}

// The stored bytes as a picture; fails the test unless they are a BMP.
QImage bmpGuardado(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader leitor(&buffer);
    // format() inspects the header to pick the format, so a PNG or JPEG stored by mistake yields a
    // null image, and the following comparison fails instead of passing on decoded pixels.
    if (leitor.format() != "bmp")
        return {};
    // Converting to RGB32 lets QCOMPARE match images regardless of the format the reader or the
    // dialog produced.
    return leitor.read().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestPhotoCapture : public QObject
{
    Q_OBJECT

    QString m_db;
    TDM *m_dm = nullptr;
    QTemporaryDir m_pasta;
    QStringList m_mensagens;
    int m_socio = 0, m_medico = 0, m_advogado = 0, m_parametros = 0;

    // Writes the picture into the temporary folder under the given name and format; a failed save
    // aborts the whole run with qFatal rather than letting a case test a missing file.
    QString arquivo(const QString &nome, const QImage &imagem, const char *formato)
    {
        const QString caminho = m_pasta.filePath(nome);
        if (!imagem.save(caminho, formato))
            qFatal("não gravou %s", qPrintable(caminho));
        return caminho;
    }
    QByteArray guardado(const QString &tabela, const QString &coluna, int id)
    {
        // Table and column names come from this test's own table of targets.
        return TestServer::scalar(
                   m_db, QStringLiteral("select %1 from %2 where id = ?").arg(coluna, tabela), {id})
            .toByteArray();
    }
    // Runs unprepared SQL on kConn and returns the new row's id; any SQL error stops the run with
    // qFatal.
    int inserir(const QString &sql)
    {
        QSqlQuery q(QSqlDatabase::database(kConn));
        if (!q.exec(sql))
            qFatal("%s", qPrintable(q.lastError().text()));
        return q.lastInsertId().toInt();
    }

private slots:
    void initTestCase()
    {
        NAVELO_REQUIRE_DB();
        QVERIFY(m_pasta.isValid());
        m_db = TestServer::uniqueName(QStringLiteral("navfoto"));
        const auto outcome =
            DatabaseCreator(navelo::testing::binDir()).criar(TestServer::settings(m_db));
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        TestServer::connect(m_db, kConn);
        const int tipo = inserir(QStringLiteral(
            "INSERT INTO tiposocio (tiposocio, mensalidade) VALUES ('Pescador', 30)"));
        m_socio = inserir(QStringLiteral("INSERT INTO socio (inscricao, datacadastro, nome, "
                                         "estadocivil, grauinstrucao, alfabetizado, tipo) VALUES "
                                         "('1', '2024-01-02', 'João da Silva', 1, 1, 'S', %1)")
                              .arg(tipo));
        m_medico = inserir(QStringLiteral("INSERT INTO medico (medico) VALUES ('Dra. Ana')"));
        m_advogado =
            inserir(QStringLiteral("INSERT INTO advogado (advogado) VALUES ('Dr. Paulo')"));
        // The created database may already hold a parametros row, so the lowest existing id is
        // reused. min(id) over an empty table gives NULL, which toInt turns into 0, and only then
        // is a row inserted.
        m_parametros =
            TestServer::scalar(m_db, QStringLiteral("select min(id) from parametros")).toInt();
        if (m_parametros == 0)
            m_parametros = inserir(QStringLiteral("INSERT INTO parametros (sindicato, seqboleto, "
                                                  "mailporta) VALUES ('Colônia Z-1', 1, 587)"));
        QString falha;
        m_dm = abrirModuloDeTelas(kConn, this, &falha);
        QVERIFY2(m_dm, qPrintable(falha));
        // Locating each row makes it the current record of its dataset, which is the row the
        // dialog writes its picture into.
        QVERIFY(m_dm->tblsocio->locate(m_socio));
        QVERIFY(m_dm->tblmedico->locate(m_medico));
        QVERIFY(m_dm->tbladvogado->locate(m_advogado));
        QVERIFY(m_dm->tblparametros->locate(m_parametros));
        // Every message the code under test raises is recorded instead of shown, and true is
        // returned as its answer, so no case blocks waiting on a dialog box.
        Mensagens::setResponder([this](Mensagens::Tipo, const QString &texto) {
            m_mensagens << texto;
            return true;
        });
    }

    void init() { m_mensagens.clear(); }

    void cleanupTestCase()
    {
        fecharModuloDeTelas(m_dm, kConn, m_db);
        m_dm = nullptr;
    }

    // This machine has no camera: the preview says so, taking a picture
    // stores nothing, and starting again changes nothing.
    void semCameraAPreviaAvisa()
    {
        // ntabela 10 sends the picture to socio.foto, as the rows of alvoPorNtabela_data list.
        sessao().ntabela = 10;
        // Kept so the failed capture below can be shown to leave the stored bytes exactly as they
        // were.
        const QByteArray antes = guardado("socio", "foto", m_socio);
        TForm117 tela(m_dm);
        tela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tela));
        QCOMPARE(tela.windowTitle(), QStringLiteral("Captura imagem de webcam"));
        for (const char *texto : {"Iniciar WebCam", "Desconecta WebCam", "Capturar para tabela",
                                  "Capturar de arquivo", "Fecha"})
            QVERIFY2(tela.botao(QString::fromUtf8(texto)), texto);
        QVERIFY(!tela.cameraLigada());
        QVERIFY2(tela.avisoDaPrevia().startsWith(QStringLiteral("Nenhuma câmera encontrada.")),
                 qPrintable(tela.avisoDaPrevia()));
        // Clicked twice to show that a second attempt with no camera neither turns the camera on
        // nor replaces the warning.
        tela.botao(QStringLiteral("Iniciar WebCam"))->click();
        tela.botao(QStringLiteral("Iniciar WebCam"))->click();
        QVERIFY(!tela.cameraLigada());
        QVERIFY(tela.avisoDaPrevia().startsWith(QStringLiteral("Nenhuma câmera encontrada.")));

        tela.botao(QStringLiteral("Capturar para tabela"))->click();
        // Exactly one message is expected, so a capture that also raised a second complaint would
        // fail here.
        QCOMPARE(m_mensagens, QStringList{QStringLiteral(
                                  "Não há imagem da câmera para capturar.\nInicie a WebCam ou use "
                                  "\"Capturar de arquivo\".")});
        QCOMPARE(guardado("socio", "foto", m_socio), antes);
        QCOMPARE(m_dm->tblsocio->state(), Dataset::State::Browse);

        // The file path works all the same.
        QVERIFY(tela.carregarArquivo(arquivo("semcamera.png", quartos(60, 80), "PNG")));
        QCOMPARE(bmpGuardado(guardado("socio", "foto", m_socio)).size(), QSize(104, 120));

        // NAVELO_CAPTURAS, when set, names a folder for a screenshot of the dialog; without it
        // nothing is saved.
        const QString pasta = qEnvironmentVariable("NAVELO_CAPTURAS");
        if (!pasta.isEmpty())
            QVERIFY(tela.grab().save(pasta + QStringLiteral("/TForm117.png")));
    }

    // The picture the preview shows is what goes into the row, shrunk whole.
    void quadroDaPreviaVaiParaATabela()
    {
        sessao().ntabela = 10;
        TForm117 tela(m_dm);
        tela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tela));
        const QImage fonte = quartos(640, 480); // a camera's landscape frame
        // On a little-endian machine ARGB32 pixels lie in memory as blue, green, red, alpha, which
        // is the BGRA8888 layout, so scan lines can be copied byte for byte.
        QVideoFrame quadro(QVideoFrameFormat(fonte.size(), QVideoFrameFormat::Format_BGRA8888));
        QVERIFY(quadro.map(QVideoFrame::WriteOnly));
        // Copying line by line honours bytesPerLine, which may be larger than width × 4 when the
        // frame pads its rows.
        for (int y = 0; y < fonte.height(); ++y)
            memcpy(quadro.bits(0) + y * quadro.bytesPerLine(0), fonte.constScanLine(y),
                   fonte.width() * 4);
        quadro.unmap();
        // Delivering the frame through the dialog's own video sink is how the preview receives a
        // picture here, and the warning must then be empty.
        tela.videoSink()->setVideoFrame(quadro);
        QVERIFY(tela.avisoDaPrevia().isEmpty());

        const QString pasta = qEnvironmentVariable("NAVELO_CAPTURAS");
        if (!pasta.isEmpty())
            QVERIFY(tela.grab().save(pasta + QStringLiteral("/TForm117-previa.png")));

        tela.botao(QStringLiteral("Capturar para tabela"))->click();
        QVERIFY2(m_mensagens.isEmpty(), qPrintable(m_mensagens.join(u'|')));
        QCOMPARE(m_dm->tblsocio->state(), Dataset::State::Browse);
        const QImage foto = bmpGuardado(guardado("socio", "foto", m_socio));
        // A 640 × 480 landscape frame is stored as 104 × 120. The four corner checks below show
        // that the whole frame was shrunk into it rather than cut to fit.
        QCOMPARE(foto.size(), QSize(104, 120));
        // The picture on screen must equal the stored one pixel for pixel, so the preview and the
        // row cannot disagree.
        QCOMPARE(tela.imagemMostrada().convertToFormat(QImage::Format_RGB32), foto);
        QCOMPARE(foto.pixel(0, 0), qRgb(255, 0, 0));
        QCOMPARE(foto.pixel(103, 0), qRgb(0, 0, 255));
        QCOMPARE(foto.pixel(0, 119), qRgb(255, 255, 0));
        QCOMPARE(foto.pixel(103, 119), qRgb(0, 255, 0));

        // Disconnected, the preview shows no picture and nothing is taken.
        tela.botao(QStringLiteral("Desconecta WebCam"))->click();
        QCOMPARE(tela.avisoDaPrevia(), QStringLiteral("WebCam desconectada."));
        // Called directly instead of through the button. With the camera disconnected, one new
        // message is expected and the photo saved a moment ago must remain.
        tela.capturarParaTabela();
        QCOMPARE(m_mensagens.size(), 1);
        QCOMPARE(bmpGuardado(guardado("socio", "foto", m_socio)), foto);
    }

    // Through the member screen's camera button: a photo file ends up as a
    // 104 × 120 BMP in the member's row, saved, and shown again on reopening.
    void arquivoDoSocioPelaTelaDeSocios()
    {
        sessao().id_socio = m_socio;
        QVERIFY(m_dm->tblsocio->locate(m_socio));
        const QImage fonte = quartos(1040, 1200);
        const QString caminho = arquivo("retrato.jpg", fonte, "JPG");
        // The expected image comes from the decoded JPEG passed through resizeBitmap, so JPEG
        // compression loss affects the expected and stored pictures alike.
        const QImage esperado = resizeBitmap(QImage(caminho), 104, 120);
        {
            TForm10 socios(m_dm);
            socios.show();
            QVERIFY(QTest::qWaitForWindowExposed(&socios));
            auto *caixa = socios.findChild<kit::CaixaFoto *>();
            QVERIFY(caixa);
            QVERIFY(caixa->botaoCamera()->isEnabled());
            bool carregou = false;
            // The lambda receives the Form117 dialog that the camera button opens and loads the
            // file into it while it is shown; carregou records whether that load succeeded.
            quandoAbrir("Form117", [&](QDialog *d) {
                carregou = static_cast<TForm117 *>(d)->carregarArquivo(caminho);
            });
            caixa->botaoCamera()->click();
            QVERIFY(carregou);
            // The member screen itself sets ntabela to 10 before opening the dialog; the case
            // relies on sessao().id_socio instead.
            QCOMPARE(sessao().ntabela, 10);
            QCOMPARE(m_dm->tblsocio->state(), Dataset::State::Browse);
            QCOMPARE(bmpGuardado(guardado("socio", "foto", m_socio)), esperado);
            QCOMPARE(caixa->imagem()->image().size(), QSize(104, 120));
        }
        // Refreshing and opening a new member screen shows that the photo comes back from the
        // database, not from the first screen's widget.
        QVERIFY(m_dm->tblsocio->refresh());
        TForm10 deNovo(m_dm);
        deNovo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&deNovo));
        auto *caixa = deNovo.findChild<kit::CaixaFoto *>();
        QCOMPARE(caixa->imagem()->image().convertToFormat(QImage::Format_RGB32), esperado);
    }

    // A file that is no picture: a message, and the stored photo stays.
    void arquivoQueNaoEImagem()
    {
        sessao().ntabela = 10;
        const QByteArray antes = guardado("socio", "foto", m_socio);
        // A text file named .jpg shows that the extension alone does not make the dialog accept
        // the file.
        QFile falso(m_pasta.filePath(QStringLiteral("foto.jpg")));
        QVERIFY(falso.open(QIODevice::WriteOnly));
        falso.write("isto não é uma foto");
        falso.close();
        TForm117 tela(m_dm);
        QVERIFY(!tela.carregarArquivo(falso.fileName()));
        QCOMPARE(m_mensagens,
                 QStringList{QStringLiteral("O arquivo \"foto.jpg\" não é uma imagem que o sistema "
                                            "consiga ler.")});
        // A missing file produces a different message, expected as the second entry of
        // m_mensagens.
        QVERIFY(!tela.carregarArquivo(m_pasta.filePath(QStringLiteral("sumiu.png"))));
        QCOMPARE(m_mensagens.value(1),
                 QStringLiteral("Não foi possível abrir o arquivo \"sumiu.png\"."));
        QCOMPARE(m_dm->tblsocio->state(), Dataset::State::Browse);
        QCOMPARE(guardado("socio", "foto", m_socio), antes);
        // After both failures the dialog shows no picture at all.
        QVERIFY(tela.imagemMostrada().isNull());
    }

    // Each value of ntabela sends the picture to its own column; any other
    // value shows it and stores it nowhere.
    void alvoPorNtabela_data()
    {
        QTest::addColumn<int>("ntabela");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("coluna");
        QTest::newRow("7 médico") << 7 << "medico"
                                  << "foto";
        QTest::newRow("9 advogado") << 9 << "advogado"
                                    << "foto";
        QTest::newRow("10 sócio") << 10 << "socio"
                                  << "foto";
        QTest::newRow("26 logo do sindicato") << 26 << "parametros"
                                              << "logo";
        // With ntabela 0 no row's table equals the empty name, so all four stored pictures must
        // stay unchanged.
        QTest::newRow("0 nenhum") << 0 << ""
                                  << "";
    }
    void alvoPorNtabela()
    {
        QFETCH(int, ntabela);
        QFETCH(QString, tabela);
        QFETCH(QString, coluna);
        // One row per possible target; parametros keeps its picture in logo, the others in foto.
        const QList<std::pair<QString, int>> linhas = {
            {QStringLiteral("medico"), m_medico},
            {QStringLiteral("advogado"), m_advogado},
            {QStringLiteral("socio"), m_socio},
            {QStringLiteral("parametros"), m_parametros}};
        QHash<QString, QByteArray> antes;
        for (const auto &[t, id] : linhas)
            antes[t] = guardado(t, t == QLatin1String("parametros") ? "logo" : "foto", id);

        sessao().ntabela = ntabela;
        // A colour of its own per case, so that a stale picture cannot pass.
        QImage fonte(208, 240, QImage::Format_RGB32);
        // The hue is ntabela × 10, for example 70 for 7 and 260 for 26, so each case stores a
        // colour of its own.
        fonte.fill(QColor::fromHsv(ntabela * 10, 200, 200));
        TForm117 tela(m_dm);
        QVERIFY(
            tela.carregarArquivo(arquivo(QStringLiteral("alvo%1.bmp").arg(ntabela), fonte, "BMP")));
        // A 208 × 240 source is shown at half size, 104 × 120, even when no table is written.
        QCOMPARE(tela.imagemMostrada().size(), QSize(104, 120));
        for (const auto &[t, id] : linhas) {
            const QString c = t == QLatin1String("parametros") ? "logo" : "foto";
            const QByteArray agora = guardado(t, c, id);
            if (t == tabela) {
                const QImage foto = bmpGuardado(agora);
                QCOMPARE(foto.size(), QSize(104, 120));
                // With a uniform fill, the centre pixel (52, 60) of the stored picture must carry
                // the source colour.
                QCOMPARE(foto.pixel(52, 60), fonte.pixel(0, 0));
                QCOMPARE(c, coluna);
            } else {
                QVERIFY2(agora == antes[t], qPrintable(t));
            }
        }
        // No dataset may be left in insert or edit after the capture.
        for (Dataset *d : {m_dm->tblmedico, m_dm->tbladvogado, m_dm->tblsocio, m_dm->tblparametros})
            QCOMPARE(d->state(), Dataset::State::Browse);
    }
};

QTEST_MAIN(TestPhotoCapture)
#include "tst_photocapture.moc"
