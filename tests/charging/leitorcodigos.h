#pragma once

#include <QString>
#include <QStringList>

// Reads barcodes and QR codes back from an image file with zbarimg (Debian zbar-tools).
// Every symbol read, in zbarimg's order; empty when none was read.
QStringList lerCodigosComZbar(const QString &arquivoImagem);
// The decoded text of the first symbol, or an empty string when none was read.
QString lerCodigoComZbar(const QString &arquivoImagem);
