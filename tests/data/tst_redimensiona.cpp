#include "redimensiona.h"

#include <QBuffer>
#include <QImageReader>
#include <QtTest>

using namespace navelo;

namespace {

// Exact reference, in integers: box k of `n` over `tamanho` source pixels
// runs from k·tamanho/n to (k+1)·tamanho/n, the end taken back to the last
// pixel when it reaches the edge, both rounded half to even and kept inside
// the picture.
int metadePar(qint64 num, qint64 den)
{
    qint64 q = num / den;
    const qint64 r = num % den;
    if (2 * r > den || (2 * r == den && q % 2 != 0))
        ++q;
    return int(q);
}

QPair<int, int> caixa(int k, int n, int tamanho)
{
    const int inicio = std::min(metadePar(qint64(k) * tamanho, n), tamanho - 1);
    qint64 num = qint64(k + 1) * tamanho;
    qint64 den = n;
    if (num >= qint64(tamanho) * n) { // the end reaches the edge
        num = tamanho - 1;
        den = 1;
    }
    return {inicio, std::min(metadePar(num, den), tamanho - 1)};
}

QImage esperado(const QImage &fonte, int largura, int altura)
{
    QImage saida(largura, altura, QImage::Format_RGB32);
    for (int j = 0; j < altura; ++j) {
        const auto [ya, yb] = caixa(j, altura, fonte.height());
        for (int k = 0; k < largura; ++k) {
            const auto [xa, xb] = caixa(k, largura, fonte.width());
            qint64 r = 0, g = 0, b = 0, n = 0;
            for (int y = ya; y <= yb; ++y)
                for (int x = xa; x <= xb; ++x) {
                    const QRgb p = fonte.pixel(x, y);
                    r += qRed(p);
                    g += qGreen(p);
                    b += qBlue(p);
                    ++n;
                }
            saida.setPixel(k, j, qRgb(metadePar(r, n), metadePar(g, n), metadePar(b, n)));
        }
    }
    return saida;
}

// A picture where every pixel differs from its neighbours in every channel.
QImage padrao(int largura, int altura)
{
    QImage imagem(largura, altura, QImage::Format_RGB32);
    for (int y = 0; y < altura; ++y)
        for (int x = 0; x < largura; ++x)
            imagem.setPixel(x, y,
                            qRgb((x * 37 + y * 11) % 256, (x * 5 + y * 53) % 256,
                                 (x * x + 3 * y * y + x * y) % 256));
    return imagem;
}

void compararPixels(const QImage &obtido, const QImage &referencia)
{
    QCOMPARE(obtido.size(), referencia.size());
    for (int y = 0; y < referencia.height(); ++y)
        for (int x = 0; x < referencia.width(); ++x)
            if (obtido.pixel(x, y) != referencia.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2): %3 em vez de %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(obtido.pixel(x, y), 8, 16)
                                     .arg(referencia.pixel(x, y), 8, 16)));
}

} // namespace

class TestRedimensiona : public QObject
{
    Q_OBJECT

private slots:
    void igualAoCalculoExato_data()
    {
        QTest::addColumn<int>("largura");
        QTest::addColumn<int>("altura");
        QTest::newRow("foto 1040 x 1200") << 1040 << 1200;
        QTest::newRow("previa 384 x 467") << 384 << 467;
        QTest::newRow("paisagem 416 x 90") << 416 << 90;
        QTest::newRow("menor, ampliada 52 x 60") << 52 << 60;
        QTest::newRow("minuscula 13 x 15") << 13 << 15;
        QTest::newRow("um pixel") << 1 << 1;
    }
    void igualAoCalculoExato()
    {
        QFETCH(int, largura);
        QFETCH(int, altura);
        const QImage fonte = padrao(largura, altura);
        compararPixels(resizeBitmap(fonte, 104, 120), esperado(fonte, 104, 120));
    }

    // Steps of 10: blocks of 11 × 11 that share their edges, the last row
    // and column of blocks 10 wide.
    void blocosDe1040x1200()
    {
        QCOMPARE(caixa(0, 104, 1040), qMakePair(0, 10));
        QCOMPARE(caixa(1, 104, 1040), qMakePair(10, 20));
        QCOMPARE(caixa(103, 104, 1040), qMakePair(1030, 1039));
        QCOMPARE(caixa(119, 120, 1200), qMakePair(1190, 1199));

        // One white pixel on a shared corner lights the four boxes around it,
        // each by 255/121, rounded.
        QImage fonte(1040, 1200, QImage::Format_RGB32);
        fonte.fill(Qt::black);
        fonte.setPixel(10, 10, qRgb(255, 255, 255));
        // A blue last column: the last boxes are 10 wide and hold one column of it.
        for (int y = 0; y < 1200; ++y)
            fonte.setPixel(1039, y, qRgb(0, 0, 242));
        const QImage r = resizeBitmap(fonte, 104, 120);
        for (const QPoint p : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
            QCOMPARE(r.pixel(p), qRgb(2, 2, 2));
        QCOMPARE(r.pixel(2, 2), qRgb(0, 0, 0));
        QCOMPARE(r.pixel(103, 0), qRgb(0, 0, 242 * 11 / 110));   // 10 wide, 11 high
        QCOMPARE(r.pixel(103, 119), qRgb(0, 0, 242 * 10 / 100)); // 10 × 10
        QCOMPARE(r.pixel(102, 0), qRgb(0, 0, 0));
    }

    // Steps of about 3.69 × 3.89: every box is 4 or 5 columns wide and 4 or 5
    // rows high.
    void caixasDa384x467()
    {
        for (int k = 0; k < 104; ++k) {
            const auto [a, b] = caixa(k, 104, 384);
            QVERIFY2(b - a + 1 == 4 || b - a + 1 == 5, qPrintable(QString::number(k)));
        }
        for (int j = 0; j < 120; ++j) {
            const auto [a, b] = caixa(j, 120, 467);
            QVERIFY2(b - a + 1 == 4 || b - a + 1 == 5, qPrintable(QString::number(j)));
        }
        QCOMPARE(caixa(103, 104, 384).second, 383);
        QCOMPARE(caixa(119, 120, 467).second, 466);
    }

    // A wide picture is squeezed whole: its left and right edges are still
    // the first and last columns, its top and bottom the first and last rows.
    void paisagemSemCorte()
    {
        QImage fonte(832, 240, QImage::Format_RGB32);
        fonte.fill(Qt::white);
        for (int y = 0; y < 240; ++y) {
            for (int x = 0; x < 9; ++x) { // one box and its shared edge
                fonte.setPixel(x, y, qRgb(255, 0, 0));
                fonte.setPixel(831 - x, y, qRgb(0, 0, 255));
            }
        }
        const QImage r = resizeBitmap(fonte, 104, 120);
        QCOMPARE(r.size(), QSize(104, 120));
        for (int j = 0; j < 120; ++j) {
            QCOMPARE(r.pixel(0, j), qRgb(255, 0, 0));
            QCOMPARE(r.pixel(103, j), qRgb(0, 0, 255));
            QCOMPARE(r.pixel(50, j), qRgb(255, 255, 255));
        }
    }

    void nadaParaRedimensionar()
    {
        QVERIFY(resizeBitmap(QImage(), 104, 120).isNull());
        QVERIFY(resizeBitmap(padrao(4, 4), 0, 120).isNull());
    }

    void bmpDeVolta()
    {
        const QImage r = resizeBitmap(padrao(300, 200), 104, 120);
        const QByteArray bytes = bytesBmp(r);
        QVERIFY(bytes.startsWith("BM"));
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader leitor(&buffer);
        QCOMPARE(leitor.format(), QByteArray("bmp"));
        const QImage lida = leitor.read();
        compararPixels(lida.convertToFormat(QImage::Format_RGB32), r);
    }
};

QTEST_GUILESS_MAIN(TestRedimensiona)
#include "tst_redimensiona.moc"
