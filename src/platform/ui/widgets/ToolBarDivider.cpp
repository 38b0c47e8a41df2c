/*
 * Paints an etched line, a dark pixel column beside a light one, down the middle of a fixed-width
 * gap.
 */
#include "platform/ui/widgets/ToolBarDivider.h"

#include <QPainter>

namespace platform::ui {

ToolBarDivider::ToolBarDivider(QWidget* parent, int width) : QWidget(parent) {
    setFixedWidth(width);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

void ToolBarDivider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // With the default width of 8 the dark line is at x 3 and the light one at x 4.
    const int x = width() / 2 - 1;
    painter.setPen(palette().color(QPalette::Dark));
    // The line is inset 2 pixels from the top and bottom edges.
    painter.drawLine(x, 2, x, height() - 3);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(x + 1, 2, x + 1, height() - 3);
}

} // namespace platform::ui
