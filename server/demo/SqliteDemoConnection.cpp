/*
 * Fills an existing SQLite database file for the demo. The connection opens the file read-write.
 * Each writer's table and column list is checked against the schema, and the writer gets back a
 * table object holding one prepared INSERT, which is bound, stepped and reset for every row.
 * Engine errors pass through fail(), which throws them as the server's error text. begin, commit
 * and rollback issue SQLite transaction statements, and compact runs VACUUM.
 */
#include "SqliteDemoConnection.h"

#include "../ServerError.h"

#include <QFile>
#include <QSet>

namespace server::demo {
namespace {

QSet<QString> tableColumns(sqlite3* db, const QString& table) {
    QSet<QString> columns;
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = "SELECT upper(name) FROM pragma_table_info(?)";
    sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
    const QByteArray name = table.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy of the name bytes for the binding.
    sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        columns.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))));
    sqlite3_finalize(stmt);
    return columns;
}

// A prepared INSERT with the table's column list.
class SqliteDemoTable final : public DemoTable {
public:
    // Builds "INSERT INTO t (a,b,c) VALUES (?,?,?)" with one placeholder per column, so three
    // columns give three marks. The statement is prepared once and reused for every row.
    SqliteDemoTable(SqliteDemoConnection& connection, const QString& table, const QStringList& columns)
        : m_connection(connection) {
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(table, columns.join(u','), marks.join(u','))
                                   .toUtf8();
        if (sqlite3_prepare_v2(connection.handle(), sql.constData(), -1, &m_stmt, nullptr) != SQLITE_OK)
            connection.fail();
    }
    ~SqliteDemoTable() override { sqlite3_finalize(m_stmt); }
    SqliteDemoTable(const SqliteDemoTable&) = delete;
    SqliteDemoTable& operator=(const SqliteDemoTable&) = delete;

    // Values bind to placeholders from 1 upward in list order, so they must follow the column list
    // given when the table was opened.
    void insert(std::initializer_list<Value> values) override {
        int index = 1;
        for (const Value& value : values)
            bind(index++, value);
        if (sqlite3_step(m_stmt) != SQLITE_DONE) {
            // The reset comes before fail() because fail() throws, and the reset after the if
            // would then be skipped, leaving the statement unready for reuse.
            sqlite3_reset(m_stmt);
            m_connection.fail();
        }
        // Resetting after each row lets the same statement be stepped again. Its bindings stay
        // until the next insert overwrites them.
        sqlite3_reset(m_stmt);
    }

private:
    // Chooses the SQLite bind call from the Value alternative held. The final branch covers the
    // remaining alternative, whose bytes are bound as a blob.
    void bind(int index, const Value& value) {
        sqlite3_stmt* s = m_stmt;
        std::visit(
            [s, index](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::monostate>)
                    sqlite3_bind_null(s, index);
                else if constexpr (std::is_same_v<T, qint64>)
                    sqlite3_bind_int64(s, index, v);
                else if constexpr (std::is_same_v<T, double>)
                    sqlite3_bind_double(s, index, v);
                else if constexpr (std::is_same_v<T, QByteArray>)
                    // The empty string is NULL on this server.
                    v.isEmpty() ? sqlite3_bind_null(s, index)
                                : sqlite3_bind_text(s, index, v.constData(), int(v.size()), SQLITE_TRANSIENT);
                else
                    sqlite3_bind_blob(s, index, v.bytes.constData(), int(v.bytes.size()), SQLITE_TRANSIENT);
            },
            value);
    }

    SqliteDemoConnection& m_connection;
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace

SqliteDemoConnection::SqliteDemoConnection(const QString& path) {
    // Only an existing database is filled: the schema comes from createDatabase().
    if (!QFile::exists(path))
        throw ServerError(QStringLiteral("ORA-01034: database %1 not available").arg(path));
    const QByteArray file = path.toUtf8();
    // sqlite3_open_v2 can hand back a handle even when it fails, so the message is read from it
    // before it is closed.
    if (sqlite3_open_v2(file.constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_close(m_db);
        throw ServerError(toServerErrorText(message));
    }
    // A demo database is rebuilt rather than recovered, so the fill need not wait for the disk.
    exec("PRAGMA synchronous = OFF");
}

SqliteDemoConnection::~SqliteDemoConnection() {
    sqlite3_close(m_db);
}

// Columns are compared upper-cased with the schema before anything is prepared. A misspelled
// column therefore gives ORA-00904 naming the table and column, instead of an engine prepare
// error.
std::unique_ptr<DemoTable> SqliteDemoConnection::openTable(const QString& table, const QStringList& columns) {
    const QSet<QString> existing = tableColumns(m_db, table);
    if (existing.isEmpty())
        throw ServerError(QStringLiteral("ORA-00942: table or view does not exist: %1").arg(table));
    for (const QString& column : columns)
        if (!existing.contains(column.toUpper()))
            throw ServerError(
                QStringLiteral("ORA-00904: \"%1\".\"%2\": invalid identifier").arg(table, column));
    return std::make_unique<SqliteDemoTable>(*this, table, columns);
}

QStringList SqliteDemoConnection::users() {
    QStringList users;
    sqlite3_stmt* stmt = nullptr;
    // A prepare failure throws through fail(). Otherwise the names come back sorted by the query.
    if (sqlite3_prepare_v2(m_db, "SELECT NAME FROM SYS_USERS ORDER BY NAME", -1, &stmt, nullptr) != SQLITE_OK)
        fail();
    while (sqlite3_step(stmt) == SQLITE_ROW)
        users << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return users;
}

void SqliteDemoConnection::begin() {
    // IMMEDIATE takes SQLite's write lock at once, so a competing writer makes this call fail
    // rather than a later insert.
    exec("BEGIN IMMEDIATE");
}

void SqliteDemoConnection::commit() {
    exec("COMMIT");
}

void SqliteDemoConnection::rollback() noexcept {
    // Ignores the result and cannot throw, so it can be called while unwinding from an error.
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Rows written table by table, in the order the ledger is made up, leave each index's pages split
// half full and the tables' pages interleaved: rewritten once, as a database loaded in bulk would be,
// the same rows take about a fifth fewer pages and are read along them in order.
void SqliteDemoConnection::compact() {
    exec("VACUUM");
}

void SqliteDemoConnection::exec(const char* sql) {
    // Any result other than SQLITE_OK is thrown as the engine's last error.
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail();
}

void SqliteDemoConnection::fail() const {
    throw ServerError(toServerErrorText(QString::fromUtf8(sqlite3_errmsg(m_db))));
}

} // namespace server::demo
