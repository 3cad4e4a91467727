/*
 * Tests the barcode painter by rendering 44-digit codes into grayscale images and checking the
 * result in three ways. One test decodes the picture back with lerCodigoComZbar, one measures bar
 * and space widths along a scanline against the millimetre sizes, and one confirms that bad digits
 * or a too-small rectangle make desenharCodigoBarras fail with a message. The helper desenhar
 * sizes each image from tamanhoCodigoBarrasMm plus 4 mm of extra height and scales the painter so
 * one unit is a millimetre. It returns a null image when drawing fails, so callers check isNull
 * first.
 */
#include "desenho.h"
#include "leitorcodigos.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

using namespace navelo::cobranca;

class TestDesenhoCodigos : public QObject
{
    Q_OBJECT

private:
    // Paints the barcode at `pixelsPorMm` with the painter working in millimetres.
    static QImage desenhar(const QString &codigo, double pixelsPorMm)
    {
        const QSizeF mm = tamanhoCodigoBarrasMm();
        // Both sides are rounded up so no fraction of the last quiet zone is cut off. At 12 px/mm
        // the width 405 × 0.254 + 10 = 112.87 mm becomes 1355 px, and the height (13 + 4) × 12
        // becomes 204 px.
        QImage img(qCeil(mm.width() * pixelsPorMm), qCeil((mm.height() + 4) * pixelsPorMm),
                   QImage::Format_Grayscale8);
        // A new QImage holds uninitialised pixels, so it is filled white first; spaces and quiet
        // zones must read as white for both the decoder and the scanline walk.
        img.fill(Qt::white);
        QPainter p(&img);
        // After this scale, the rectangle passed below is in millimetres, which is the unit
        // desenharCodigoBarras is given.
        p.scale(pixelsPorMm, pixelsPorMm);
        QString erro;
        const bool ok =
            desenharCodigoBarras(p, QRectF(QPointF(0, 0), mm + QSizeF(0, 4)), codigo, &erro);
        // Painting is ended before the image is returned or saved, so every bar is already in the
        // pixels.
        p.end();
        return ok ? img : QImage();
    }

private slots:
    void lidoDeVolta_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::newRow("banco do brasil") << "00198100700000123450000001234567000000000117";
        QTest::newRow("caixa") << "10496100700000100000055077000100040000000018";
        QTest::newRow("itau") << "34191100700000100001101234567880057123457000";
    }
    void lidoDeVolta()
    {
        QFETCH(QString, codigo);
        // At 12 px/mm a narrow element is about 3 px wide (0.254 × 12 = 3.05).
        const QImage img = desenhar(codigo, 12.0);
        QVERIFY(!img.isNull());
        // The temporary folder and the PNG in it are removed when dir goes out of scope, after the
        // decoder has read the file.
        QTemporaryDir dir;
        const QString arquivo = dir.filePath("codigo.png");
        QVERIFY(img.save(arquivo));
        QCOMPARE(lerCodigoComZbar(arquivo), codigo);
    }

    // Narrow elements of 0.254 mm, wide ones three times as wide, 13 mm bars, 5 mm quiet zones.
    void medidasFebraban()
    {
        const QSizeF mm = tamanhoCodigoBarrasMm();
        QCOMPARE(mm.height(), 13.0);
        // The expected width is 405 narrow modules plus two 5 mm quiet zones; the small tolerance
        // only absorbs floating-point error in the sum.
        QVERIFY(qAbs(mm.width() - (405 * 0.254 + 10)) < 1e-9);

        // At 50 px/mm a narrow element is 12.7 px and a wide one 38.1 px, so the 1.5 px tolerance
        // used below keeps the two sizes well apart.
        const double px = 50.0;
        const QImage img = desenhar("00198100700000123450000001234567000000000117", px);
        QVERIFY(!img.isNull());
        const uchar *linha = img.constScanLine(img.height() / 2);
        QList<int> barras, espacos;
        int primeiro = -1, ultimo = -1, inicio = 0;
        // The loop runs to x == width so the image edge closes the last run, with preto forced
        // false there. Each change of colour ends the run that started at inicio. A black run is a
        // bar and moves the last-bar end, and the first one also fixes primeiro. A white run
        // counts as a space only after the first bar and before the edge, so neither quiet zone is
        // counted.
        for (int x = 1; x <= img.width(); ++x) {
            const bool preto = x < img.width() && linha[x] < 128;
            const bool antesPreto = linha[x - 1] < 128;
            if (x < img.width() && preto == antesPreto)
                continue;
            if (antesPreto) {
                barras.append(x - inicio);
                if (primeiro < 0)
                    primeiro = inicio;
                ultimo = x;
            } else if (primeiro >= 0 && x < img.width()) {
                espacos.append(x - inicio);
            }
            inicio = x;
        }
        // A 1.5 px slack covers anti-aliased edges and rounding of bar positions.
        auto perto = [](double medido, double esperado) { return qAbs(medido - esperado) <= 1.5; };
        // The first bar should begin after the 5 mm quiet zone, at 250 px.
        QVERIFY(perto(primeiro, 5.0 * px));
        // From the first bar's start to the last bar's end is 405 × 0.254 × 50 = 5143.5 px.
        QVERIFY(perto(ultimo - primeiro, 405 * 0.254 * px));
        QVERIFY(perto(*std::min_element(barras.begin(), barras.end()), 0.254 * px));
        QVERIFY(perto(*std::max_element(barras.begin(), barras.end()), 3 * 0.254 * px));
        QVERIFY(perto(*std::min_element(espacos.begin(), espacos.end()), 0.254 * px));
        QVERIFY(perto(*std::max_element(espacos.begin(), espacos.end()), 3 * 0.254 * px));
        // Bars run the full 13 mm: black in the column of the first bar from top to bottom.
        int altura = 0;
        // The column two pixels inside the first bar avoids its soft edge; the expected count is
        // 13 × 50 = 650 black rows.
        for (int y = 0; y < img.height(); ++y)
            altura += img.constScanLine(y)[primeiro + 2] < 128 ? 1 : 0;
        QVERIFY(perto(altura, 13.0 * px));
    }

    void recusas_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QSizeF>("retangulo");
        QTest::addColumn<QString>("trecho");
        // cabe is exactly the size the code needs, so the digit rows fail only because of their
        // digits, and the rectangle rows are 1 mm short in just one direction.
        const QSizeF cabe = tamanhoCodigoBarrasMm();
        QTest::newRow("43 digits") << QString(43, u'1') << cabe << "44 dígitos";
        // A letter in 44 characters gives the same message as a short code, so both rows look for
        // "44 dígitos".
        QTest::newRow("letters") << QString(43, u'1') + u'A' << cabe << "44 dígitos";
        QTest::newRow("rectangle too narrow")
            << QString(44, u'1') << cabe - QSizeF(1, 0) << "pequeno demais";
        QTest::newRow("rectangle too low")
            << QString(44, u'1') << cabe - QSizeF(0, 1) << "pequeno demais";
    }
    void recusas()
    {
        QFETCH(QString, codigo);
        QFETCH(QSizeF, retangulo);
        QFETCH(QString, trecho);
        // The image is not filled and has no scale; only the return value and the message are
        // checked, not any pixels.
        QImage img(200, 50, QImage::Format_Grayscale8);
        QPainter p(&img);
        QString erro;
        QVERIFY(!desenharCodigoBarras(p, QRectF(QPointF(0, 0), retangulo), codigo, &erro));
        QVERIFY2(erro.contains(trecho), qPrintable(erro));
    }
};

QTEST_APPLESS_MAIN(TestDesenhoCodigos)
#include "tst_desenhocodigos.moc"
