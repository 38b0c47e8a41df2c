#pragma once
#include <QAbstractTableModel>
#include <QPointer>

namespace platform::db {

class Query;

// A grid's view of a query: one column per field titled with its name, one row per row read from
// the server so far, shown by the field's display text. The view asks for more rows as it scrolls
// (fetchMore), so a grid over a large result reads only what is shown. Follows the query as it
// opens, closes, reads rows and posts edits.
class QueryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QueryTableModel(Query* query, QObject* parent = nullptr);

    Query* query() const { return m_query; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    // Reading more rows for a view failed (the server's text): no exception may reach the views'
    // event loop, so the failure is told here and the model asks for no more rows.
    void fetchFailed(const QString& text);

private:
    void reset();

    QPointer<Query> m_query;
    int m_rows = 0; // the rows the views know of
    bool m_fetchFailed = false;
};

} // namespace platform::db
