#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <optional>
#include <variant>

namespace platform::report {

// Drawing items of a page. Every coordinate is in millimetres from the page's top-left corner.

// One line of text, drawn at the top of its rectangle with the given horizontal alignment.
struct TextRun {
    QRectF rect;
    QString text;
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    QColor color = Qt::black;
    // The text is a pattern in which "%N" (page number) and "%M" (page count) are filled in
    // when the run lands on a page.
    bool hasPageVariables = false;
};

struct ImageRun {
    enum class Fit { Stretch, KeepAspectCentred, Centre };
    QRectF rect;
    QImage image;
    Fit fit = Fit::Stretch;
    // The part of the image shown, in its pixels; all of it when null.
    QRectF source;
};

// A rectangle filled with its brush colour; a border only when borderWidthPt is positive.
struct RectRun {
    QRectF rect;
    QColor fill = Qt::white;
    QColor border = Qt::black;
    double borderWidthPt = 0;
};

struct LineRun {
    QLineF line;
    double weightPt = 0.75;
    QColor color = Qt::black;
};

// Not drawn: the area of a line of the report that the report can tell more about (a figure whose
// parts a viewer may show), with the key the report gave the line.
struct LinkRun {
    QRectF rect;
    QVariant key;
};

using DrawItem = std::variant<TextRun, ImageRun, RectRun, LineRun, LinkRun>;

void translate(DrawItem& item, double dx, double dy);
// Top and bottom edge of the item, in its coordinates.
std::pair<double, double> verticalExtent(const DrawItem& item);
// Where the image of a run is drawn, its fit applied; it shows only inside run.rect.
QRectF imageTarget(const ImageRun& run);
// Cuts the item at the height y, which lies between its top and bottom: the item keeps what lies
// above and the part below is returned, to be continued on the next page. A line of text cannot
// be continued: only its box is cut, which clips its glyphs, and nothing is returned.
std::optional<DrawItem> cutAt(DrawItem& item, double y);

} // namespace platform::report
