/*
 * Draws a fixed, narrow, unclickable vertical header whose sections look like ordinary header
 * sections, with a small filled triangle added only on the table's current row.
 */
#include "platform/ui/widgets/RowIndicator.h"

#include <QPainter>
#include <QTableView>

namespace platform::ui {

namespace {
constexpr int indicatorWidth = 12;
}

RowIndicator::RowIndicator(QTableView* view) : QHeaderView(Qt::Vertical, view), m_view(view) {
    // Fixed sections and no clicks, so dragging or clicking the margin never resizes or selects
    // rows.
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsClickable(false);
    setFixedWidth(indicatorWidth);
}

QSize RowIndicator::sizeHint() const {
    // Only the width is fixed; the height still follows the rows.
    return {indicatorWidth, QHeaderView::sizeHint().height()};
}

void RowIndicator::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    // Every section first gets the style's plain header background.
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
    // A vertical header's section number is the row, so only the current row gets the mark.
    if (logicalIndex != m_view->currentIndex().row()) return;
    const QPointF c = QRectF(rect).center();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(palette().color(QPalette::WindowText));
    // A triangle pointing right, 4.5 px wide and 8 px high; for a centre at (6, 10) its points are
    // (4, 6), (8.5, 10) and (4, 14).
    painter->drawPolygon(QPolygonF({c + QPointF(-2, -4), c + QPointF(2.5, 0), c + QPointF(-2, 4)}));
    painter->restore();
}

} // namespace platform::ui
