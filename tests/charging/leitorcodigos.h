#pragma once

#include <QString>

// Reads barcodes and QR codes back from an image file with zbarimg (Debian zbar-tools).
// Returns the decoded text of the first symbol, or an empty string when none was read.
QString lerCodigoComZbar(const QString &arquivoImagem);
