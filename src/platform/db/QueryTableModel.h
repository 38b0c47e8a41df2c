#pragma once
#include <QAbstractTableModel>
#include <QPointer>

namespace platform::db {

class Query;

// A grid's view of a query: one column per field titled with its name, one row per fetched row,
// shown by the field's display text. Follows the query as it opens, closes and posts edits.
class QueryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QueryTableModel(Query* query, QObject* parent = nullptr);

    Query* query() const { return m_query; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QPointer<Query> m_query;
};

} // namespace platform::db
