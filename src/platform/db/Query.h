#pragma once
#include "platform/db/Field.h"
#include "platform/db/Params.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform::db {

class Cursor;
class Database;
class ResultSet;

// A statement of the server's dialect run on the Database published under databaseName() in the
// default session. Rows come from the server as they are used, a window at a time (open() reads the
// first), and stay in the client: navigation goes back over them without asking the server again,
// and edits stay in that client copy. recordCount() and last() read the rest. What the client holds
// is limited (cacheLimit()); a result past it fails with the server's out-of-memory error.
//
// A forward-only query keeps only the rows from the current one on, so a result of any size is
// read in bounded memory; going back before what it still holds (first() after reading past the
// first window, prior(), a row already passed) is refused, and recordCount() counts by running the
// statement once more. Owned by a QObject parent or by whoever holds it (std::unique_ptr);
// destroying it closes it.
class Query : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit };

    explicit Query(QObject* parent = nullptr);
    ~Query() override;

    QString databaseName() const { return m_alias; }
    void setDatabaseName(const QString& alias) { m_alias = alias; }

    // The statement as lines; setting it closes the query and rebuilds the parameter list
    // (parameters that keep their name keep their value).
    QStringList sql() const { return m_sql; }
    void setSql(const QStringList& lines);
    void setSql(const QString& text) { setSql(QStringList{text}); }

    Params& params() { return m_params; }
    const Params& params() const { return m_params; }
    // Throws DatabaseError "Parameter 'X' not found".
    Param& paramByName(const QString& name) { return m_params.byName(name); }

    // Set while closed.
    bool forwardOnly() const { return m_forwardOnly; }
    void setForwardOnly(bool forwardOnly);
    // Bytes of rows the client may hold (an estimate of what they take in memory).
    static constexpr qint64 kDefaultCacheLimit = qint64(256) << 20;
    qint64 cacheLimit() const { return m_cacheLimit; }
    void setCacheLimit(qint64 bytes);

    // Runs inside open(), on the first row, after the first rows have arrived.
    void setAfterOpen(std::function<void(Query&)> handler) { m_afterOpen = std::move(handler); }

    // Connects the Database first when it is neither connected nor holding a handle. Errors are
    // DatabaseError with the server's text and this statement as context.
    void open();
    void close();
    // For statements without a result.
    void execSql();
    // Runs any statement: one that returns rows opens the query on them (true); any other runs as
    // by execSql() (false). The prepared statement tells which, not the statement's first word.
    bool execute();
    bool active() const { return m_state != State::Inactive; }
    State state() const { return m_state; }

    QList<Field*> fields() const;
    int fieldCount() const { return int(m_fields.size()); }
    Field* findField(const QString& name) const;
    // Throws DatabaseError "Field 'X' not found".
    Field& fieldByName(const QString& name) const;

    void first();
    void next();
    void prior();
    void last();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    // Reads the rows not read yet (a forward-only query counts them by running the statement again).
    int recordCount() const;
    // 1-based; 0 when there is no row.
    int recNo() const { return hasRows() ? m_row + 1 : 0; }

    // Rows read from the server so far, and whether that is all of them.
    int fetchedCount() const;
    bool allFetched() const;
    // Reads the next window of rows.
    void fetchMore();

    // The client-side edit cache: edit() starts on the current row, post() keeps the changes in the
    // fetched rows, cancel() drops them. Nothing reaches the server.
    void edit();
    void post();
    void cancel();

signals:
    void opened();
    void closed();
    void rowChanged(int row);
    // Rows first..last (0-based) arrived from the server.
    void rowsFetched(int first, int last);

private:
    friend class Field;
    QVariant currentCell(int column) const;
    QVariant cellAt(int row, int column) const;
    void setEditCell(int column, const QVariant& cell);

    Database& resolveDatabase() const;
    std::unique_ptr<Cursor> run(Database& database);
    void openOn(Database& database, std::unique_ptr<Cursor> cursor);
    void requireActive() const;
    bool hasRows() const { return fetchedCount() > 0; }
    // Reads forward until `row` is read (false when the result ends before it); refuses a row a
    // forward-only query has let go of.
    bool reach(int row) const;
    // Calls `read` on the result, telling the views which rows arrived and naming the statement in
    // any error.
    template <typename Read> auto reading(Read read) const;
    void moveTo(int row);

    QString m_alias;
    QStringList m_sql;
    Params m_params;
    std::function<void(Query&)> m_afterOpen;
    State m_state = State::Inactive;
    Database* m_database = nullptr; // while open
    bool m_forwardOnly = false;
    qint64 m_cacheLimit = kDefaultCacheLimit;
    std::unique_ptr<ResultSet> m_result;      // while open
    mutable std::optional<int> m_countedRows; // a forward-only query's count
    std::vector<std::unique_ptr<Field>> m_fields;
    int m_row = 0;
    bool m_bof = true;
    bool m_eof = true;
    std::optional<QList<QVariant>> m_editBuffer;
};

} // namespace platform::db
