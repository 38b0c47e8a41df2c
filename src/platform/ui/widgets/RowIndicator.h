#pragma once
#include <QHeaderView>

class QTableView;

namespace platform::ui {

// The narrow column at the left of a data grid that marks the current row with a triangle.
class RowIndicator : public QHeaderView {
    Q_OBJECT
public:
    explicit RowIndicator(QTableView* view);

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    QTableView* m_view;
};

} // namespace platform::ui
