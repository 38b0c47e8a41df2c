/*
 * Draws a strip of per-column texts kept in line with the column titles. The constructor repaints
 * it whenever the titles are resized, moved or laid out again. paintEvent walks the sections in
 * visual order, skips hidden columns and empty texts, and places each text at its section's
 * viewport position.
 */
#include "platform/ui/widgets/GridFooter.h"

#include <QHeaderView>
#include <QPainter>

namespace platform::ui {

GridFooter::GridFooter(QWidget* parent, QHeaderView* titles, TextOf textOf)
    : QWidget(parent), m_titles(titles), m_textOf(std::move(textOf)) {
    const auto repaint = [this] { update(); };
    connect(titles, &QHeaderView::sectionResized, this, repaint);
    connect(titles, &QHeaderView::sectionMoved, this, repaint);
    connect(titles, &QHeaderView::geometriesChanged, this, repaint);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

QSize GridFooter::sizeHint() const {
    // One line of text plus 6 pixels; the width is 0 because the owning view sets the footer's
    // geometry.
    return {0, fontMetrics().height() + 6};
}

void GridFooter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, 0, width(), 0);
    painter.setPen(palette().color(QPalette::ButtonText));
    // Walking visual positions and mapping them to logical columns keeps each text under its
    // column after a move; sectionViewportPosition already accounts for horizontal scrolling.
    for (int visual = 0; visual < m_titles->count(); ++visual) {
        const int column = m_titles->logicalIndex(visual);
        if (m_titles->isSectionHidden(column)) continue;
        const QString text = m_textOf(column);
        if (text.isEmpty()) continue;
        const QRect cell(m_titles->sectionViewportPosition(column), 1, m_titles->sectionSize(column),
                         height() - 1);
        // The text is padded 3 pixels on each side, so it is elided to the cell width minus 6.
        painter.drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         fontMetrics().elidedText(text, Qt::ElideRight, cell.width() - 6));
    }
}

} // namespace platform::ui
