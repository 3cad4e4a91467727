#pragma once

#include <QString>
#include <QStringList>

namespace navelo::testing {

// The text of each page of a PDF as poppler's pdftotext reads it (reading
// order, not layout); empty when it cannot be read.
QStringList paginasDoPdf(const QString &arquivo);
// Blanks and line breaks folded into one blank: what a reader would see in a line.
QString simplificado(const QString &texto);
// When NAVELO_CAPTURAS names a folder, saves page `pagina` (1-based) of the
// PDF there as `nome`.png, for a person to look at.
void capturarPagina(const QString &arquivo, int pagina, const QString &nome);

} // namespace navelo::testing
