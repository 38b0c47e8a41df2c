#pragma once
#include "platform/ui/widgets/GridTableModel.h"

#include <QTableView>

#include <functional>

namespace platform::ui {

class GridFooter;

// A grid over a query with a fixed list of columns, each bound to a field by name: check-box
// columns, columns hidden or shown, shared or content-sized widths, a footer row with counts, and
// a handler that can colour each cell before it is drawn. The current row is the query's current
// row and is drawn selected. Double clicks run OnDblClick through the event dispatcher.
class GridTableView : public QTableView {
    Q_OBJECT
public:
    // A cell about to be drawn.
    struct CellViewInfo {
        int row;
        int column;
        QRect bounds;
        bool selected;
    };
    // The canvas comes with the cell's default brush (background) and pen (text colour); the
    // handler may change both and fill the cell. Setting ADone leaves the content undrawn.
    using TCustomDrawCellEvent = std::function<void(GridTableView* Sender, QPainter* ACanvas,
                                                    const CellViewInfo& AViewInfo, bool& ADone)>;
    using TNotifyEvent = std::function<void(QObject* Sender)>;
    using FooterFormat = std::function<QString(qint64 count)>;

    explicit GridTableView(QWidget* parent = nullptr);

    void setDataSource(platform::db::Query* query);
    platform::db::Query* dataSource() const;
    GridTableModel* gridModel() const { return m_model; }

    // Appends a column; returns its index.
    int addColumn(const GridTableColumn& column);
    int columnCount() const;
    const GridTableColumn& column(int index) const;
    // Throws std::out_of_range for a column the view does not have.
    void bindColumn(int index, const QString& fieldName);
    void setColumnVisible(int index, bool visible);
    void setColumnCaption(int index, const QString& caption);

    // On: the visible columns share the view's width (check-box columns keep theirs). Off: each
    // keeps its own width.
    void setAutoWidth(bool on);
    bool autoWidth() const { return m_autoWidth; }
    // Sizes every column to its title and content.
    void fitColumnsToContents();

    // Shows a footer row whose cell under `column` counts the rows whose bound field is not null.
    void setFooterCount(int column, FooterFormat format);
    // The footer's text under column (empty where it has no count).
    QString footerText(int column) const;

    TCustomDrawCellEvent OnCustomDrawCell;
    TNotifyEvent OnDblClick;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void updateGeometries() override;

private:
    void applyColumnStates();
    void showFirstRow();

    GridTableModel* m_model = nullptr;
    GridFooter* m_footer;
    bool m_autoWidth = true;
    int m_footerColumn = -1;
    FooterFormat m_footerFormat;
};

} // namespace platform::ui
