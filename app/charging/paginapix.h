#pragma once

#include <QString>

#include "money.h"

class QPainter;
class QRectF;

namespace navelo::cobranca {

// The one page handed to a member at the counter for a static PIX charge: the union's name,
// the amount, the QR code and the "copia e cola" text.
struct PaginaPix
{
    QString entidade;       // the union's name
    QString banco;          // the bank that holds the key
    Centavos valorCentavos; // 0: the payer types the amount
    QString identificador;  // transaction identifier; may be empty
    QString informacao;     // additional information; may be empty
    QString payload;        // the BR Code text
};

// Draws the page into `pagina` (device units of the painter, `pontosPorMm` of them to the
// millimetre). False with `erro` when the QR code cannot be drawn.
bool desenharPaginaPix(QPainter &painter, const QRectF &pagina, double pontosPorMm,
                       const PaginaPix &dados, QString *erro = nullptr);

// Writes the page as a one-page A4 PDF; the file is written whole or not at all.
bool salvarPaginaPixPdf(const QString &arquivo, const PaginaPix &dados, QString *erro = nullptr);

} // namespace navelo::cobranca
