#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

// Drawing of the charging symbols with zint: the slip's Interleaved 2 of 5 barcode as vector
// rectangles in millimetres (so a report or a PDF places it exactly) and the PIX QR code.
namespace navelo::cobranca {

// FEBRABAN's slip barcode: narrow element 0.254 mm, wide three times the narrow one,
// bars 13 mm high, 5 mm of quiet zone on each side.
struct MedidasCodigoBarras
{
    double estreitaMm = 0.254;
    double alturaMm = 13.0;
    double silencioMm = 5.0;
};

// Room the symbol needs, quiet zones included.
QSizeF tamanhoCodigoBarrasMm(const MedidasCodigoBarras &medidas = {});

// Paints the 44-digit barcode into `retanguloMm`, whose units are millimetres in the
// painter's coordinates: quiet zone, bars of the given height (vertically centred), quiet
// zone. False with `erro` when the code is not 44 digits or the rectangle is too small.
bool desenharCodigoBarras(QPainter &painter, const QRectF &retanguloMm, const QString &codigoBarras,
                          QString *erro = nullptr, const MedidasCodigoBarras &medidas = {});

// The bars of the 44-digit barcode in millimetres, counted from the symbol's top-left corner
// (the first bar starts after the left quiet zone). Empty with `erro` when the code is not
// 44 digits.
QList<QRectF> barrasCodigoBarras(const QString &codigoBarras, QString *erro = nullptr,
                                 const MedidasCodigoBarras &medidas = {});

// QR code (error correction level M, four modules of quiet zone) holding exactly `dados`,
// drawn with square modules of `pixelsPorModulo` pixels. Null image with `erro` on failure.
QImage imagemQrCode(const QByteArray &dados, int pixelsPorModulo = 8, QString *erro = nullptr);

} // namespace navelo::cobranca
