#include "platform/db/QueryTableModel.h"

#include "platform/db/Query.h"

namespace platform::db {

QueryTableModel::QueryTableModel(Query* query, QObject* parent)
    : QAbstractTableModel(parent), m_query(query) {
    if (!query) return;
    const auto reset = [this] {
        beginResetModel();
        endResetModel();
    };
    connect(query, &Query::opened, this, reset);
    connect(query, &Query::closed, this, reset);
    connect(query, &QObject::destroyed, this, reset);
    connect(query, &Query::rowChanged, this,
            [this](int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); });
}

int QueryTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !m_query || !m_query->active()) return 0;
    return m_query->recordCount();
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

} // namespace platform::db
