/*
 * Lays controls out in one white row from the left, with a stretch kept after the last of them so
 * added controls pack to the left.
 */
#include "platform/ui/widgets/ToolBar.h"

#include "platform/ui/widgets/SpeedButton.h"

#include <QHBoxLayout>

namespace platform::ui {

namespace {
constexpr int designHeight = 30;
}

ToolBar::ToolBar(QWidget* parent) : QWidget(parent), m_row(new QHBoxLayout(this)) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setMinimumHeight(designHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Two pixels above and below the controls, none at the ends.
    m_row->setContentsMargins(0, 2, 0, 2);
    m_row->setSpacing(0);
    // The stretch stays last and soaks up the spare width.
    m_row->addStretch();
}

SpeedButton* ToolBar::addButton(const char* name, const QString& caption, const QString& hint, Glyph glyph) {
    auto* button = add(new SpeedButton(this, caption, hint, glyph));
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

void ToolBar::addControl(QWidget* control) {
    // The stretch is the layout's last item, so count() - 1 is its index; with two controls added
    // the count is 3 and the new control goes at index 2, before the stretch.
    m_row->insertWidget(m_row->count() - 1, control);
}

} // namespace platform::ui
