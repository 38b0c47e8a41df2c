/*
 * Draws a fixed three-pixel etched line that stretches across the width it is given.
 */
#include "platform/ui/widgets/Bevel.h"

#include <QPainter>

namespace platform::ui {

Bevel::Bevel(QWidget* parent) : QWidget(parent) {
    setFixedHeight(3);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Bevel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // With a height of 3, the dark line goes on row 1 and the light line on row 2, and row 0 stays
    // empty.
    const int bottom = height() - 1;
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(0, bottom - 1, width() - 1, bottom - 1);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, bottom, width() - 1, bottom);
}

} // namespace platform::ui
