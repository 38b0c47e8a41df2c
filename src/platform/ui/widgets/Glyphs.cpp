/*
 * Draws each tool-bar glyph in code with QPainter on a 16 by 16 unit grid and packs a 16 and a 32
 * pixel render of it into one QIcon. glyphIcon calls render once per size; render clears a
 * transparent pixmap, turns on antialiasing, scales the grid to the pixmap, sets a 1-wide ink pen
 * and hands over to draw, which picks one drawing helper per Glyph. The helpers share the
 * file-level colours and work with whatever pen and brush the caller or an earlier step left set.
 * drawPrinterSetup builds on drawPrint, and the three check-list glyphs share drawCheckList.
 */
#include "platform/ui/widgets/Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace platform::ui {

namespace {

// The shared palette; ink is also the default outline pen that render sets before each glyph.
const QColor ink(0x20, 0x20, 0x20);
const QColor paper(Qt::white);
const QColor navy(0x00, 0x00, 0x80);
const QColor green(0x10, 0x80, 0x30);
const QColor red(0xb0, 0x20, 0x20);
const QColor gold(0xd0, 0xa0, 0x20);

void drawExit(QPainter& p) {
    p.setBrush(QColor(0x9a, 0x6a, 0x3a)); // a door ajar, an arrow leaving it
    p.drawRect(QRectF(2, 1.5, 7, 13));
    p.setBrush(gold);
    p.drawEllipse(QPointF(7.5, 8), 0.8, 0.8);
    p.setPen(QPen(red, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.5, 8), QPointF(14.5, 8));
    p.drawLine(QPointF(12.5, 6), QPointF(14.5, 8));
    p.drawLine(QPointF(12.5, 10), QPointF(14.5, 8));
}

void drawPage(QPainter& p, const QRectF& r) {
    p.setBrush(paper);
    p.drawRect(r);
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 0.8));
    for (double y = r.top() + 2.5; y < r.bottom() - 1; y += 2)
        p.drawLine(QPointF(r.left() + 1.5, y), QPointF(r.right() - 1.5, y));
    p.setPen(QPen(ink, 1));
}

// The page goes down first so the lens overlaps it; the handle then gets a thicker round-capped
// pen.
void drawView(QPainter& p) {
    drawPage(p, QRectF(1.5, 1.5, 9, 12));
    p.setBrush(QColor(0xc8, 0xe0, 0xff)); // a magnifier over the page
    p.drawEllipse(QPointF(10, 9), 3.2, 3.2);
    p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12.3, 11.3), QPointF(14.8, 13.8));
}

// A short sheet sits above a grey body, and a second paper rectangle overlapping the body's lower
// edge is the sheet coming out; a small green dot sits at the body's right.
void drawPrint(QPainter& p) {
    drawPage(p, QRectF(4, 1.5, 8, 6));
    p.setBrush(QColor(0xc0, 0xc0, 0xc0));
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 5.5), 1, 1);
    p.setBrush(paper);
    p.drawRect(QRectF(4, 10, 8, 4.5));
    p.setBrush(green);
    p.drawEllipse(QPointF(12.5, 8.3), 0.7, 0.7);
}

// The arrow starts at x 8, inside the sheet, and crosses its right edge at 10.5.
void drawExport(QPainter& p) {
    p.setBrush(QColor(0xe0, 0xf0, 0xe0)); // a sheet with cells, an arrow out of it
    p.drawRect(QRectF(1.5, 1.5, 9, 12));
    p.setPen(QPen(green, 0.8));
    // Row lines fall at y 4.5, 7.5 and 10.5; 13.5 fails the bound of 13.
    for (double y = 4.5; y < 13; y += 3)
        p.drawLine(QPointF(1.5, y), QPointF(10.5, y));
    p.drawLine(QPointF(5, 1.5), QPointF(5, 13.5));
    p.setPen(QPen(navy, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 10), QPointF(14.5, 10));
    p.drawLine(QPointF(12.5, 8), QPointF(14.5, 10));
    p.drawLine(QPointF(12.5, 12), QPointF(14.5, 10));
}

void drawSend(QPainter& p) {
    p.setBrush(paper); // an envelope
    p.drawRect(QRectF(1.5, 3.5, 13, 9));
    p.drawPolyline(QPolygonF({QPointF(1.5, 3.5), QPointF(8, 9), QPointF(14.5, 3.5)}));
}

void drawSearch(QPainter& p) {
    p.setBrush(QColor(0xc8, 0xe0, 0xff));
    p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
    p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
}

// After drawPage the pen is cleared so the navy squares have no outline; they sit at y 3.5, 5.5,
// 7.5, 9.5 and 11.5.
void drawDetails(QPainter& p) {
    drawPage(p, QRectF(2.5, 1.5, 11, 13));
    p.setBrush(navy);
    p.setPen(Qt::NoPen);
    for (double y = 3.5; y < 13; y += 2)
        p.drawRect(QRectF(3.5, y, 1.2, 1));
}

// The axes use the default ink pen. Each bar stands on the x axis at 14.5 and rises by its height,
// so heights 6, 10 and 4 put the tops at 8.5, 4.5 and 10.5.
void drawChart(QPainter& p) {
    p.drawLine(QPointF(1.5, 14.5), QPointF(14.5, 14.5));
    p.drawLine(QPointF(1.5, 1.5), QPointF(1.5, 14.5));
    const struct {
        double x, h;
        QColor c;
    } bars[] = {{3, 6, navy}, {7, 10, green}, {11, 4, red}};
    for (const auto& bar : bars) {
        p.setBrush(bar.c);
        p.drawRect(QRectF(bar.x, 14.5 - bar.h, 3, bar.h));
    }
}

// The printer is drawn whole, then a gear overlays its lower right; the small paper-filled circle
// is the gear's hole.
void drawPrinterSetup(QPainter& p) {
    drawPrint(p);
    p.setBrush(gold); // a small gear
    p.drawEllipse(QPointF(12.5, 12.5), 2.6, 2.6);
    p.setBrush(paper);
    p.drawEllipse(QPointF(12.5, 12.5), 0.9, 0.9);
}

// The tick runs through three points of r: the left edge at mid-height, the bottom at 40% of the
// width, and the top right corner. It draws with the caller's pen.
void drawTick(QPainter& p, const QRectF& r) {
    p.drawPolyline(QPolygonF({QPointF(r.left(), r.center().y()),
                              QPointF(r.left() + r.width() * 0.4, r.bottom()), QPointF(r.right(), r.top())}));
}

void drawOk(QPainter& p) {
    p.setPen(QPen(green, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    drawTick(p, QRectF(2.5, 3, 11, 10));
}

void drawCancel(QPainter& p) {
    p.setPen(QPen(red, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

// Three boxes one above the other, each ticked when `ticked` says so.
void drawCheckList(QPainter& p, const bool (&ticked)[3]) {
    // Boxes are 3.8 tall and 4.7 apart, so they start at y 1.5, 6.2 and 10.9. Pen and brush are
    // set again on each pass because the grey line and the tick change them. The tick is inset by
    // 0.7 on every side so it stays inside the outline.
    for (int i = 0; i < 3; ++i) {
        const QRectF box(2, 1.5 + i * 4.7, 3.8, 3.8);
        p.setPen(QPen(ink, 0.8));
        p.setBrush(paper);
        p.drawRect(box);
        p.setPen(QPen(QColor(0x80, 0x80, 0x80), 0.8));
        p.drawLine(QPointF(7.5, box.center().y()), QPointF(14.5, box.center().y()));
        if (!ticked[i]) continue;
        p.setPen(QPen(green, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        drawTick(p, box.adjusted(0.7, 0.7, -0.7, -0.7));
    }
}

void drawFolder(QPainter& p) {
    p.setBrush(gold); // a folder with its tab, opened towards the viewer
    p.drawPolygon(QPolygonF({QPointF(1.5, 3.5), QPointF(6, 3.5), QPointF(7.5, 5), QPointF(13.5, 5),
                             QPointF(13.5, 13.5), QPointF(1.5, 13.5)}));
    p.setBrush(QColor(0xf0, 0xd0, 0x70));
    p.drawPolygon(QPolygonF({QPointF(3.5, 7.5), QPointF(15, 7.5), QPointF(13.5, 13.5), QPointF(1.5, 13.5)}));
}

// Every Glyph value has a case, and each returns straight from its helper, so exactly one picture
// is drawn.
void draw(QPainter& p, Glyph glyph) {
    switch (glyph) {
    case Glyph::Exit:
        return drawExit(p);
    case Glyph::View:
        return drawView(p);
    case Glyph::Print:
        return drawPrint(p);
    case Glyph::Export:
        return drawExport(p);
    case Glyph::Send:
        return drawSend(p);
    case Glyph::Search:
        return drawSearch(p);
    case Glyph::Details:
        return drawDetails(p);
    case Glyph::Chart:
        return drawChart(p);
    case Glyph::PrinterSetup:
        return drawPrinterSetup(p);
    case Glyph::Ok:
        return drawOk(p);
    case Glyph::Cancel:
        return drawCancel(p);
    case Glyph::CheckAll:
        return drawCheckList(p, {true, true, true});
    case Glyph::UncheckAll:
        return drawCheckList(p, {false, false, false});
    case Glyph::InvertChecks:
        return drawCheckList(p, {true, false, true});
    case Glyph::Folder:
        return drawFolder(p);
    }
}

// The helpers' coordinates run from 0 to 16; scaling by size/16, e.g. 2.0 for a 32 pixel image,
// maps them onto the pixmap. The transparent fill keeps everything outside the shapes clear.
QPixmap render(Glyph glyph, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 16.0, size / 16.0);
    painter.setPen(QPen(ink, 1));
    draw(painter, glyph);
    return pixmap;
}

} // namespace

// One pixmap per size lets QIcon choose the closer image for the size it is asked for.
QIcon glyphIcon(Glyph glyph) {
    QIcon icon;
    for (int size : {16, 32})
        icon.addPixmap(render(glyph, size));
    return icon;
}

} // namespace platform::ui
