/*
 * Renders a logo into an in-memory RGB grid and encodes it as an uncompressed 24-bit Windows
 * bitmap. drawLogoBitmap first fills the canvas with a horizontal gradient. It then stamps the
 * initials over it as enlarged white 5x7 glyphs. Last, encodeBitmap writes the 54 header bytes and
 * the rows bottom-up, each pixel in blue, green, red order. withGraphicHeader only puts eight
 * bytes in front of an existing bitmap and never re-encodes it.
 */
#include "BitmapLogo.h"

#include <QtEndian>
#include <array>
#include <vector>

namespace server::demo {
namespace {

// 5x7 glyphs, one byte per row, the five low bits from left to right.
using Glyph = std::array<quint8, 7>;
constexpr std::array<Glyph, 26> kLetters = {{
    {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}, {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}, // A B
    {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}, {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}, // C D
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}, {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}, // E F
    {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}, {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}, // G H
    {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}, {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}, // I J
    {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}, {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}, // K L
    {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}, {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}, // M N
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}, // O P
    {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}, {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}, // Q R
    {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}, {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}, // S T
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}, // U V
    {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}, {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}, // W X
    {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}, // Y Z
}};
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;

// Top-down pixel grid; the file stores it bottom-up.
class Canvas {
public:
    // Pixels are value-initialised, so the grid starts black until paintGradient covers every
    // pixel; the pixel count is computed in int from the given sizes.
    Canvas(int width, int height) : m_width(width), m_height(height), m_pixels(std::size_t(width * height)) {}
    // Coordinates outside the grid are dropped silently, which lets paintInitials draw blocks that
    // overhang a small canvas without checks of its own.
    void set(int x, int y, Rgb c) {
        if (x >= 0 && y >= 0 && x < m_width && y < m_height) m_pixels[std::size_t(y * m_width + x)] = c;
    }
    // Unlike set, at does not check its coordinates: callers stay within 0..width-1 and
    // 0..height-1, as encodeBitmap's loops do.
    Rgb at(int x, int y) const { return m_pixels[std::size_t(y * m_width + x)]; }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    int m_width;
    int m_height;
    std::vector<Rgb> m_pixels;
};

// Integer interpolation that multiplies before dividing, so the quotient truncates toward a. For
// a=27, b=156, step=60, steps=119: 27 + 129*60/119 = 27 + 65 = 92.
quint8 mix(int a, int b, int step, int steps) {
    return quint8(a + (b - a) * step / steps);
}

void paintGradient(Canvas& canvas, Rgb from, Rgb to) {
    // With width-1 steps the last column gets exactly the to colour; qMax keeps a one-column
    // canvas from dividing by zero.
    const int steps = qMax(1, canvas.width() - 1);
    for (int x = 0; x < canvas.width(); ++x) {
        const Rgb c{mix(from.r, to.r, x, steps), mix(from.g, to.g, x, steps), mix(from.b, to.b, x, steps)};
        for (int y = 0; y < canvas.height(); ++y)
            canvas.set(x, y, c);
    }
}

// Letters outside A to Z are left blank rather than guessed.
void paintInitials(Canvas& canvas, const QString& initials) {
    const int count = int(initials.size());
    if (count == 0) return;
    const int gap = 1;
    // block is the pixel size of one glyph dot: the largest that keeps the text within two thirds
    // of the height and four fifths of the width, never below 1. For 120x60 and two letters:
    // min(60*2/3/7, 120*4/5/12) = min(5, 8) = 5.
    const int block = qMax(1, qMin(canvas.height() * 2 / 3 / kGlyphHeight,
                                   canvas.width() * 4 / 5 / (count * (kGlyphWidth + gap))));
    // The gap after the last letter is not counted. With block 5 and two letters the text is 5 *
    // (12 - 1) = 55 pixels wide, so left = (120 - 55) / 2 = 32 and top = (60 - 35) / 2 = 12.
    const int textWidth = block * (count * (kGlyphWidth + gap) - gap);
    const int left = (canvas.width() - textWidth) / 2;
    const int top = (canvas.height() - block * kGlyphHeight) / 2;
    const Rgb white{255, 255, 255};
    for (int i = 0; i < count; ++i) {
        const QChar letter = initials.at(i).toUpper();
        if (letter < u'A' || letter > u'Z') continue;
        // The A..Z check above keeps this index within the 26 glyphs; toUpper lets lower-case
        // initials use the same table.
        const Glyph& glyph = kLetters[std::size_t(letter.unicode() - u'A')];
        const int glyphLeft = left + i * block * (kGlyphWidth + gap);
        // Bit 0x10 is the leftmost column, so shifting it right by col walks a row from left to
        // right; each lit bit becomes a block-by-block square.
        for (int row = 0; row < kGlyphHeight; ++row)
            for (int col = 0; col < kGlyphWidth; ++col)
                if (glyph[std::size_t(row)] & (0x10 >> col))
                    for (int dy = 0; dy < block; ++dy)
                        for (int dx = 0; dx < block; ++dx)
                            canvas.set(glyphLeft + col * block + dx, top + row * block + dy, white);
    }
}

// Both helpers overwrite bytes in place: the offset plus the value's size must already lie inside
// the array, which callers ensure by sizing it first.
void putLe16(QByteArray& out, int at, quint16 v) {
    qToLittleEndian(v, out.data() + at);
}
void putLe32(QByteArray& out, int at, quint32 v) {
    qToLittleEndian(v, out.data() + at);
}

QByteArray encodeBitmap(const Canvas& canvas) {
    constexpr int kFileHeader = 14;
    constexpr int kInfoHeader = 40;
    // For width 121 this gives 363 rounded up to 364; for the default 120, 360 is already a
    // multiple of 4.
    const int rowBytes = (canvas.width() * 3 + 3) & ~3; // rows are padded to 4 bytes
    const int pixelBytes = rowBytes * canvas.height();
    // Zero-filling leaves the compression field at offset 30 as 0, meaning uncompressed, and also
    // zeroes the reserved bytes, the colour counts and the row padding.
    QByteArray out(kFileHeader + kInfoHeader + pixelBytes, '\0');
    out[0] = 'B';
    out[1] = 'M';
    // The whole file's size: for 120x60 it is 54 + 360 * 60 = 21654 bytes.
    putLe32(out, 2, quint32(out.size()));
    putLe32(out, 10, kFileHeader + kInfoHeader);
    putLe32(out, 14, kInfoHeader);
    putLe32(out, 18, quint32(canvas.width()));
    putLe32(out, 22, quint32(canvas.height())); // positive: bottom-up rows
    putLe16(out, 26, 1);                        // planes
    putLe16(out, 28, 24);                       // bits per pixel
    putLe32(out, 34, quint32(pixelBytes));
    putLe32(out, 38, 2835); // 72 dpi
    putLe32(out, 42, 2835);
    for (int y = 0; y < canvas.height(); ++y) {
        // Canvas row y goes to file row height-1-y, so the top canvas row is stored last, as the
        // positive height in the header requires.
        char* row = out.data() + kFileHeader + kInfoHeader + (canvas.height() - 1 - y) * rowBytes;
        for (int x = 0; x < canvas.width(); ++x) {
            const Rgb c = canvas.at(x, y);
            // Channels go in blue, green, red order, as the 24-bit format stores them.
            row[x * 3] = char(c.b);
            row[x * 3 + 1] = char(c.g);
            row[x * 3 + 2] = char(c.r);
        }
    }
    return out;
}

} // namespace

// The gradient must be painted before the initials, which overwrite it; swapping the two calls
// would hide the text.
QByteArray drawLogoBitmap(const QString& initials, Rgb from, Rgb to, int width, int height) {
    Canvas canvas(width, height);
    paintGradient(canvas, from, to);
    paintInitials(canvas, initials);
    return encodeBitmap(canvas);
}

// The result is eight bytes longer than bitmap, and the header's length field counts only the
// bitmap, not the header itself.
QByteArray withGraphicHeader(const QByteArray& bitmap) {
    QByteArray header(8, '\0');
    putLe16(header, 0, 1);
    putLe16(header, 2, 256);
    putLe32(header, 4, quint32(bitmap.size()));
    return header + bitmap;
}

} // namespace server::demo
