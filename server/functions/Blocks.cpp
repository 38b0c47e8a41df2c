// Anonymous blocks. The rewriter turns "BEGIN a; b; END;" into one statement,
// ORA_RUN_BLOCK(2, 'a', 'b', ':X', :X, ...), that runs the block's statements in order inside a
// savepoint: a block whose statement fails leaves nothing of its earlier statements, as the server
// rolls back a block that ends in an unhandled exception. Run statement by statement by the client,
// the first statements' changes stayed.
#include "Arguments.h"
#include "BuiltinGroups.h"

#include "../Session.h"
#include "../dialect/Translation.h"

#include <QHash>
#include <memory>
#include <vector>

namespace server::functions {
namespace {

// Tables that stand for the state of a package: on the server a rollback leaves package state as it
// is. The accounting package's noted faults must outlive the block that notes them and then fails.
constexpr const char* kPackageStateTables[] = {"VANTO_FIS__INCONSISTENCIA_PENDENTE"};

struct StatementCloser {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

QString engineError(sqlite3* db) {
    return toServerErrorText(QString::fromUtf8(sqlite3_errmsg(db)));
}

Statement prepare(sqlite3* db, const QByteArray& sql) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &raw, nullptr);
    Statement stmt(raw);
    if (rc != SQLITE_OK) throw ServerError(engineError(db));
    return stmt;
}

void execOrThrow(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw ServerError(engineError(db));
}

QByteArray rawText(sqlite3_value* v) {
    return QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

// The rows of a table, kept to be put back after a rollback.
class TableRows {
public:
    TableRows(sqlite3* db, const char* table) : m_db(db), m_table(table) {
        const Statement select = prepare(db, QByteArray("SELECT * FROM ") + table + " ORDER BY ROWID");
        m_columns = sqlite3_column_count(select.get());
        int rc;
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
            for (int c = 0; c < m_columns; ++c) {
                m_values.emplace_back(sqlite3_value_dup(sqlite3_column_value(select.get(), c)));
                if (!m_values.back()) throw std::bad_alloc();
            }
        }
        if (rc != SQLITE_DONE) throw ServerError(engineError(db));
    }

    void restore() const {
        execOrThrow(m_db, (QByteArray("DELETE FROM ") + m_table).constData());
        if (m_columns == 0) return;
        QByteArray marks = "?";
        for (int c = 1; c < m_columns; ++c)
            marks += ", ?";
        const Statement insert =
            prepare(m_db, QByteArray("INSERT INTO ") + m_table + " VALUES (" + marks + ")");
        for (std::size_t first = 0; first < m_values.size(); first += std::size_t(m_columns)) {
            for (int c = 0; c < m_columns; ++c)
                sqlite3_bind_value(insert.get(), c + 1, m_values[first + std::size_t(c)].get());
            if (sqlite3_step(insert.get()) != SQLITE_DONE) throw ServerError(engineError(m_db));
            sqlite3_reset(insert.get());
        }
    }

private:
    struct ValueFree {
        void operator()(sqlite3_value* v) const { sqlite3_value_free(v); }
    };
    sqlite3* m_db;
    const char* m_table;
    int m_columns = 0;
    std::vector<std::unique_ptr<sqlite3_value, ValueFree>> m_values;
};

// Undoes what the block did, except to the packages' state.
void rollBack(Session& session) noexcept {
    try {
        Session::InternalAccess internal(session);
        std::vector<TableRows> kept;
        for (const char* table : kPackageStateTables)
            kept.emplace_back(session.db(), table);
        sqlite3_exec(session.db(), "ROLLBACK TO ORA_BLOCK", nullptr, nullptr, nullptr);
        for (const TableRows& rows : kept)
            rows.restore();
    } catch (...) {
        // The block's own error is the one to report; at worst the faults it noted are lost.
        sqlite3_exec(session.db(), "ROLLBACK TO ORA_BLOCK", nullptr, nullptr, nullptr);
    }
    sqlite3_exec(session.db(), "RELEASE ORA_BLOCK", nullptr, nullptr, nullptr);
}

// Runs one statement of the block with the session's rights; its rows, if any, are not kept.
void run(sqlite3* db, const QByteArray& sql, const QHash<QByteArray, sqlite3_value*>& binds) {
    const Statement stmt = prepare(db, sql);
    for (int i = 1; i <= sqlite3_bind_parameter_count(stmt.get()); ++i) {
        const char* name = sqlite3_bind_parameter_name(stmt.get(), i);
        if (sqlite3_value* value = name ? binds.value(QByteArray(name)) : nullptr)
            sqlite3_bind_value(stmt.get(), i, value);
    }
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) throw ServerError(engineError(db));
}

// ORA_RUN_BLOCK(count, statement..., bind name, bind value, ...)
void runBlock(sqlite3_context* ctx, const Arguments& a) {
    Session& session = Session::from(ctx);
    sqlite3* db = session.db();
    const int count = int(a.whole(0));
    if (count < 1 || count >= a.count())
        throw ServerError(QStringLiteral("ORA-00909: invalid number of arguments"));
    QHash<QByteArray, sqlite3_value*> binds;
    for (int i = count + 1; i + 1 < a.count(); i += 2)
        binds.insert(rawText(a.raw(i)), a.raw(i + 1));
    execOrThrow(db, "SAVEPOINT ORA_BLOCK");
    try {
        for (int i = 1; i <= count; ++i)
            run(db, rawText(a.raw(i)), binds);
    } catch (...) {
        rollBack(session);
        throw;
    }
    execOrThrow(db, "RELEASE ORA_BLOCK");
    sqlite3_result_null(ctx);
}

} // namespace

void registerBlocks(Session& session) {
    session.addFunction(kBlockRunner, -1, sqlFunction<runBlock>);
}

} // namespace server::functions
