/*
 * Stores the panel's colour in the palette's Window role, which the widget fills its whole
 * background with because auto-fill is on.
 */
#include "platform/ui/widgets/Panel.h"

namespace platform::ui {

Panel::Panel(QWidget* parent, const QColor& color) : QFrame(parent) {
    setFrameStyle(QFrame::NoFrame);
    setAutoFillBackground(true);
    setColor(color);
}

QColor Panel::color() const {
    return palette().color(QPalette::Window);
}

void Panel::setColor(const QColor& color) {
    // The palette is copied, changed and set back, so roles other than Window keep their values.
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

} // namespace platform::ui
