#pragma once
#include <QStyledItemDelegate>

namespace platform::ui {

class GridTableView;

// Draws the cells of a grid table view: the current row selected, the view's custom-draw handler
// given its say, check-box columns as a centred box that a click or the space bar toggles.
class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridCellDelegate(GridTableView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    GridTableView* m_view;
};

} // namespace platform::ui
