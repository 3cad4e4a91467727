#pragma once

#include <QByteArray>
#include <QImage>

namespace navelo {

// Shrinks (or enlarges) a picture to `largura` × `altura` by box averages,
// whatever its proportions (a landscape picture is squeezed, never cropped).
//
// The steps sx = width / largura and sy = height / altura are added up in
// floating point; each destination pixel averages the red, green and blue of
// every source pixel from round(x0) to round(x1) and round(y0) to round(y1),
// both ends included, so neighbouring boxes share their boundary row and
// column. A box end at or past the picture's edge is taken back to its last
// row or column. Rounding is to the nearest integer, halves to the even one,
// for the box ends and for the averages alike.
//
// Returns an RGB32 picture; a null picture or size gives a null picture.
QImage resizeBitmap(const QImage &origem, int largura, int altura);

// The picture as the file image of a Windows bitmap (BMP).
QByteArray bytesBmp(const QImage &imagem);

} // namespace navelo
