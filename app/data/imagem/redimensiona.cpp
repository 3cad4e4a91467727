#include "redimensiona.h"

#include <QBuffer>

#include <algorithm>
#include <cmath>

namespace navelo {

namespace {

// Nearest integer, halves to the even one (the FPU's default rounding).
int arredonda(double v)
{
    return static_cast<int>(std::nearbyint(v));
}

// The average of `soma` over `n`, rounded the same way, in integers so that a
// half is a half.
int media(qint64 soma, qint64 n)
{
    qint64 q = soma / n;
    const qint64 r2 = 2 * (soma % n);
    if (r2 > n || (r2 == n && (q % 2) != 0))
        ++q;
    return static_cast<int>(q);
}

} // namespace

QImage resizeBitmap(const QImage &origem, int largura, int altura)
{
    if (origem.isNull() || largura <= 0 || altura <= 0)
        return {};
    const QImage fonte = origem.convertToFormat(QImage::Format_RGB32);
    const int w = fonte.width();
    const int h = fonte.height();
    QImage destino(largura, altura, QImage::Format_RGB32);

    const double sx = double(w) / largura;
    const double sy = double(h) / altura;
    double y0 = 0;
    for (int j = 0; j < altura; ++j) {
        double y1 = y0 + sy;
        if (y1 >= h)
            y1 = h - 1;
        // The summed steps can fall a hair short of the edge and round onto
        // the row past it; the box stops at the last row.
        const int ya = std::min(arredonda(y0), h - 1);
        const int yb = std::min(arredonda(y1), h - 1);
        auto *linha = reinterpret_cast<QRgb *>(destino.scanLine(j));
        double x0 = 0;
        for (int k = 0; k < largura; ++k) {
            double x1 = x0 + sx;
            if (x1 >= w)
                x1 = w - 1;
            const int xa = std::min(arredonda(x0), w - 1);
            const int xb = std::min(arredonda(x1), w - 1);
            qint64 r = 0, g = 0, b = 0, n = 0;
            for (int y = ya; y <= yb; ++y) {
                const auto *px = reinterpret_cast<const QRgb *>(fonte.constScanLine(y));
                for (int x = xa; x <= xb; ++x) {
                    r += qRed(px[x]);
                    g += qGreen(px[x]);
                    b += qBlue(px[x]);
                    ++n;
                }
            }
            linha[k] = qRgb(media(r, n), media(g, n), media(b, n));
            x0 = x1;
        }
        y0 = y1;
    }
    return destino;
}

QByteArray bytesBmp(const QImage &imagem)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "BMP");
    return bytes;
}

} // namespace navelo
