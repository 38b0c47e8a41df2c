/*
 * Paints the cells of a GridTableView and toggles its check-box cells. paint fills the cell with
 * the highlight or base colour, lets the view's OnCustomDrawCell handler change the brush and pen
 * or draw the cell itself, and, unless the handler set done, draws a styled check box or elided
 * text. editorEvent turns a left-button release or a space key on a user-checkable cell into a
 * setData call that flips the check state. Both the handler and setData run through dispatch.
 */
#include "platform/ui/widgets/GridCellDelegate.h"

#include "platform/ui/EventDispatcher.h"
#include "platform/ui/widgets/GridTableView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace platform::ui {

GridCellDelegate::GridCellDelegate(GridTableView* view) : QStyledItemDelegate(view), m_view(view) {}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    // Selection follows the view's current row, not the selection model, so every cell of that row
    // is drawn selected.
    const GridTableView::CellViewInfo cell{index.row(), index.column(), option.rect,
                                           index.row() == m_view->currentIndex().row()};
    const QPalette& colours = option.palette;
    // save and restore around all drawing keep the handler's pen and brush changes from leaking
    // into the next cell.
    painter->save();
    painter->setBrush(cell.selected ? colours.highlight() : colours.base());
    painter->setPen(cell.selected ? colours.highlightedText().color() : colours.text().color());
    painter->fillRect(cell.bounds, painter->brush());

    bool done = false;
    // The handler is copied before it runs, so the call stays valid even if the handler replaces
    // OnCustomDrawCell.
    if (const GridTableView::TCustomDrawCellEvent handler = m_view->OnCustomDrawCell)
        dispatch([&] { handler(m_view, painter, cell, done); });
    if (!done) {
        const QVariant check = index.data(Qt::CheckStateRole);
        if (check.isValid()) {
            QStyleOptionButton box;
            const QSize size =
                QApplication::style()->sizeFromContents(QStyle::CT_CheckBox, &box, QSize(), m_view);
            // The box's side is the style's check-box height, capped at the cell's height so it
            // never spills over; the box is then centred in the cell.
            const int side = std::min(size.height(), cell.bounds.height());
            box.rect = QRect(QPoint(), QSize(side, side));
            box.rect.moveCenter(cell.bounds.center());
            box.state = QStyle::State_Enabled |
                        (check.value<Qt::CheckState>() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
            QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, m_view);
        } else {
            // 3 pixels of padding on each side; the text is elided at the right to fit the width
            // that remains.
            const QRect text = cell.bounds.adjusted(3, 0, -3, 0);
            painter->drawText(
                text, Qt::AlignVCenter | Qt::AlignLeft,
                option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, text.width()));
        }
    }
    painter->restore();
}

bool GridCellDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem&,
                                   const QModelIndex& index) {
    // Returning false leaves the event to the view's usual handling.
    if (!(index.flags() & Qt::ItemIsUserCheckable)) return false;
    bool toggle = false;
    if (event->type() == QEvent::MouseButtonRelease)
        toggle = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    else if (event->type() == QEvent::KeyPress)
        toggle = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
    if (!toggle) return false;
    // The new state is the opposite of the one the model reports now; returning true marks the
    // event as consumed.
    const bool checked = index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
    dispatch([&] { model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole); });
    return true;
}

} // namespace platform::ui
