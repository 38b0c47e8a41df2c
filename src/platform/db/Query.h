#pragma once
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/ResultSet.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform::db {

class Database;

// A statement of the server's dialect run on the Database published under databaseName() in the
// default session. open() fetches every row into the client, so counts and navigation never go
// back to the server; edits stay in that client copy. Owned by a QObject parent or by whoever
// holds it (std::unique_ptr); destroying it closes it.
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

    // Runs inside open(), on the first row, after the rows have arrived.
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
    int recordCount() const { return int(m_result.rows.size()); }
    // 1-based; 0 when there is no row.
    int recNo() const { return recordCount() == 0 ? 0 : m_row + 1; }

    // The client-side edit cache: edit() starts on the current row, post() keeps the changes in the
    // fetched rows, cancel() drops them. Nothing reaches the server.
    void edit();
    void post();
    void cancel();

signals:
    void opened();
    void closed();
    void rowChanged(int row);

private:
    friend class Field;
    QVariant currentCell(int column) const;
    QVariant cellAt(int row, int column) const;
    void setEditCell(int column, const QVariant& cell);

    Database& resolveDatabase() const;
    ResultSet run(Database& database);
    void openOn(Database& database, ResultSet result);
    void requireActive() const;
    void moveTo(int row);

    QString m_alias;
    QStringList m_sql;
    Params m_params;
    std::function<void(Query&)> m_afterOpen;
    State m_state = State::Inactive;
    Database* m_database = nullptr; // while open
    ResultSet m_result;
    std::vector<std::unique_ptr<Field>> m_fields;
    int m_row = 0;
    bool m_bof = true;
    bool m_eof = true;
    std::optional<QList<QVariant>> m_editBuffer;
};

} // namespace platform::db
