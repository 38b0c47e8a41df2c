#pragma once
#include <QByteArray>
#include <QString>

namespace server::demo {

// A company logo as the companies' LOGOTIPO column holds it: an uncompressed 24-bit Windows
// bitmap file, a colour gradient with the company's initials drawn in white blocks.
struct Rgb {
    quint8 r, g, b;
};

QByteArray drawLogoBitmap(const QString& initials, Rgb from, Rgb to, int width = 120, int height = 60);

// The same bytes behind the 8-byte graphic header some clients write before a bitmap:
// count 1, type 256 and the length of the bitmap, little-endian.
QByteArray withGraphicHeader(const QByteArray& bitmap);

} // namespace server::demo
