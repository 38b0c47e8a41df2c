/*
 * Shows the records of an open Query as table rows under the column list in m_columns. Cells read
 * the bound field's display text for a row; check-box columns instead answer the check state from
 * whether that text is "1" and write back through setChecked, which moves the query's cursor to
 * the row, edits, sets 1 or 0 and posts. The query opening, closing or being destroyed resets the
 * model, and rowChanged refreshes one row. The column list changes only through columns() followed
 * by columnsChanged.
 */
#include "platform/ui/widgets/GridTableModel.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace platform::ui {

GridTableModel::GridTableModel(platform::db::Query* query, QObject* parent)
    : QAbstractTableModel(parent), m_query(query) {
    // With no query no signals are connected and the model stays empty.
    if (!query) return;
    const auto reset = [this] {
        beginResetModel();
        endResetModel();
    };
    // Each reset makes the attached views drop their rows and ask for the counts again.
    connect(query, &platform::db::Query::opened, this, reset);
    connect(query, &platform::db::Query::closed, this, reset);
    connect(query, &QObject::destroyed, this, reset);
    connect(query, &platform::db::Query::rowChanged, this,
            [this](int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); });
}

// Null for a closed query, a column out of range or a column with no field name; otherwise
// whatever findField returns for the name, which can also be null.
platform::db::Field* GridTableModel::boundField(int column) const {
    if (!m_query || !m_query->active() || column < 0 || column >= columnCount()) return nullptr;
    const QString& name = m_columns[column].fieldName;
    return name.isEmpty() ? nullptr : m_query->findField(name);
}

QString GridTableModel::displayText(int row, int column) const {
    const platform::db::Field* field = boundField(column);
    return field ? field->displayTextAt(row) : QString();
}

// row is zero-based and recNo one-based, so row 2 matches recNo 3 and nothing moves. Otherwise the
// cursor is walked from the first record with row calls to next.
void GridTableModel::moveQueryTo(int row) const {
    if (!m_query || !m_query->active() || row < 0 || row >= m_query->recordCount()) return;
    if (m_query->recNo() == row + 1) return;
    m_query->first();
    for (int i = 0; i < row; ++i)
        m_query->next();
}

bool GridTableModel::isChecked(int row, int column) const {
    // Any text other than exactly "1", including the empty text of an unbound column, reads as
    // unchecked.
    return displayText(row, column) == QLatin1String("1");
}

void GridTableModel::setChecked(int row, int column, bool checked) {
    platform::db::Field* field = boundField(column);
    if (!field || row < 0 || row >= rowCount()) return;
    // edit and setValue act on the current record, so the cursor must reach the row first.
    moveQueryTo(row);
    m_query->edit();
    field->setValue(platform::Variant(checked ? 1 : 0));
    m_query->post();
}

int GridTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !m_query || !m_query->active()) return 0;
    return m_query->recordCount();
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    // Checking the row against rowCount makes a closed query yield no data.
    if (!index.isValid() || index.row() >= rowCount()) return QVariant();
    const bool checkBox = m_columns[index.column()].checkBox;
    // Check-box columns answer only the check state and text columns only the display text, so the
    // delegate draws one or the other.
    if (role == Qt::CheckStateRole && checkBox)
        return isChecked(index.row(), index.column()) ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::DisplayRole && !checkBox) return displayText(index.row(), index.column());
    return QVariant();
}

bool GridTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() || !m_columns[index.column()].checkBox) return false;
    // Returns true whenever the role and column fit, even when setChecked returns early.
    setChecked(index.row(), index.column(), value.value<Qt::CheckState>() == Qt::Checked);
    return true;
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_columns[index.column()].checkBox) flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Rows are numbered from 1: section 0 shows 1.
    if (orientation == Qt::Vertical) return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (section < 0 || section >= columnCount()) return QVariant();
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole) return QVariant();
    const GridTableColumn& column = m_columns[section];
    // A null caption falls back to the field's name; an empty but non-null caption is returned as
    // is and shows no title.
    if (!column.caption.isNull()) return column.caption;
    const platform::db::Field* field = boundField(section);
    return field ? field->name() : QString();
}

// A full reset, since the column count and every header may have changed.
void GridTableModel::columnsChanged() {
    beginResetModel();
    endResetModel();
}

} // namespace platform::ui
