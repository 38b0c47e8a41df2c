#pragma once
#include <QTableView>

#include <functional>

namespace platform::db {
class Query;
}

namespace platform::ui {

class DataGrid;

// One column of a data grid, as a title click hands it over.
struct DataGridColumn {
    DataGrid* grid = nullptr;
    int index = -1;

    // The name of the query field the column shows; empty when the query is closed.
    QString fieldName() const;
};

// A read-only grid over a query: one column per field, titled with the field's name, a row
// indicator at the left, and a selected column on the current row (kept while the query has no
// rows). A click on a column's title runs OnTitleClick through the event dispatcher.
//
// The columns are not designed: each is as wide as its field's display width in characters (at
// most kWidestColumn), never narrower than its title, sized when the query first shows a set of
// fields and kept while the same fields come back (a sort or a search reopens the query), so a
// width the user dragged stays. Rows are one line high; text that does not fit ends in "...".
class DataGrid : public QTableView {
    Q_OBJECT
public:
    using TTitleClickEvent = std::function<void(const DataGridColumn& Column)>;

    // Characters: a longer field (a description of a hundred) still leaves room for the others.
    static constexpr int kWidestColumn = 40;

    explicit DataGrid(QWidget* parent = nullptr);

    // Shows query (not owned; the grid goes blank when it is destroyed).
    void setDataSource(platform::db::Query* query);
    platform::db::Query* dataSource() const;

    int columnCount() const;
    DataGridColumn column(int index) { return {this, index}; }

    int selectedIndex() const { return m_selectedIndex; }
    // Clamped to the columns there are; the row stays.
    void setSelectedIndex(int index);

    TTitleClickEvent OnTitleClick;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showFirstRow();
    // Sizes the columns from their fields when the query shows fields other than those sized last
    // (always when `force`).
    void sizeColumnsToFields(bool force = false);
    void fitRowsToOneLine();
    void keepColumnWidths();

    QStringList m_sizedFields;
    QList<int> m_keptWidths; // of m_sizedFields, as the user left them
    int m_selectedIndex = 0;
};

} // namespace platform::ui
