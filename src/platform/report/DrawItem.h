#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>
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

using DrawItem = std::variant<TextRun, ImageRun, RectRun, LineRun>;

void translate(DrawItem& item, double dx, double dy);
// Top and bottom edge of the item, in its coordinates.
std::pair<double, double> verticalExtent(const DrawItem& item);

} // namespace platform::report
