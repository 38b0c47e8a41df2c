/*
 * Presents a Query to Qt views as a flat table, with columns from the query's fields and rows from
 * what it has read so far. The constructor connects the query's signals: open, close and
 * destruction reset the model, newly read rows become inserts, and posted edits become data
 * changes. m_rows is the row count the views were last told of. reset recomputes it from the query
 * and clears the fetch-failure flag, so a failed fetch stops further fetching only until the query
 * opens or closes again.
 */
#include "platform/db/QueryTableModel.h"

#include "platform/db/Query.h"

namespace platform::db {

QueryTableModel::QueryTableModel(Query* query, QObject* parent)
    : QAbstractTableModel(parent), m_query(query) {
    // With no query, m_query stays null and rowCount and columnCount report 0 for the model's
    // whole life.
    if (!query) return;
    connect(query, &Query::opened, this, &QueryTableModel::reset);
    connect(query, &Query::closed, this, &QueryTableModel::reset);
    connect(query, &QObject::destroyed, this, &QueryTableModel::reset);
    connect(query, &Query::rowsFetched, this, [this](int, int last) {
        // Rows read before the views were told (while opening) arrive with the reset instead.
        if (last < m_rows) return;
        // The insert starts at m_rows, not at the signal's first row. With m_rows 256 and last
        // 511, rows 256 to 511 are announced, and a range the views already know of returns above.
        beginInsertRows(QModelIndex(), m_rows, last);
        m_rows = last + 1;
        endInsertRows();
    });
    connect(query, &Query::rowChanged, this,
            [this](int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); });
    m_rows = query->active() ? query->fetchedCount() : 0;
}

void QueryTableModel::reset() {
    beginResetModel();
    m_rows = m_query && m_query->active() ? m_query->fetchedCount() : 0;
    m_fetchFailed = false;
    endResetModel();
}

int QueryTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !m_query || !m_query->active()) return 0;
    return m_rows;
}

int QueryTableModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || !m_query || !m_query->active()) return 0;
    return m_query->fieldCount();
}

QVariant QueryTableModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount() ||
        index.column() >= columnCount())
        return QVariant();
    return m_query->fields().at(index.column())->displayTextAt(index.row());
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QVariant();
    if (orientation == Qt::Vertical) return section + 1;
    if (section < 0 || section >= columnCount()) return QVariant();
    return m_query->fields().at(section)->name();
}

bool QueryTableModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && !m_fetchFailed && m_query && m_query->active() && !m_query->allFetched();
}

void QueryTableModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    try {
        m_query->fetchMore();
    } catch (const std::exception& e) {
        // The flag is set before the signal, so canFetchMore is already false if a slot makes the
        // view ask again.
        m_fetchFailed = true;
        emit fetchFailed(QString::fromUtf8(e.what()));
    }
}

} // namespace platform::db
