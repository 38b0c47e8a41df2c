#pragma once
#include "platform/db/Query.h"

#include <QAbstractTableModel>
#include <QPointer>

#include <vector>

namespace platform::db {
class Field;
}

namespace platform::ui {

// One column of a grid table view: a field bound by name (or nothing), shown as text or as a check
// box. A check-box column shows "1" as checked and stores 1 or 0 when the user clicks it; every
// other column is read-only.
struct GridTableColumn {
    QString name;
    QString fieldName; // empty: the column shows nothing
    QString caption;   // null: the bound field's name; an empty text shows no title
    bool checkBox = false;
    bool visible = true;
    int minimumWidth = 0;
};

// The rows of a query under a fixed list of columns. The columns stay whatever the query holds;
// the rows follow it as it opens, closes and posts edits.
class GridTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridTableModel(platform::db::Query* query, QObject* parent = nullptr);

    platform::db::Query* query() const { return m_query; }
    std::vector<GridTableColumn>& columns() { return m_columns; }
    const std::vector<GridTableColumn>& columns() const { return m_columns; }
    // The field a column is bound to in the open query; nullptr when it has none.
    platform::db::Field* boundField(int column) const;
    QString displayText(int row, int column) const;

    // Moves the query's cursor to row (posting a pending edit, as leaving a row does).
    void moveQueryTo(int row) const;
    // Sets the check-box column of the row through the query's edit cache.
    void setChecked(int row, int column, bool checked);
    bool isChecked(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // After the columns were changed.
    void columnsChanged();

private:
    QPointer<platform::db::Query> m_query;
    std::vector<GridTableColumn> m_columns;
};

} // namespace platform::ui
