#include "StatementCache.h"

#include "../ServerError.h"

#include <QString>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace server::objects {
namespace {

// Statements of one connection, keyed by the address of their SQL text (always a literal), and
// its shared objects, keyed by the address of their tag.
class ConnectionStatements {
public:
    ~ConnectionStatements() {
        for (auto& [sql, stmt] : m_statements)
            sqlite3_finalize(stmt);
    }
    sqlite3_stmt*& slot(const char* sql) { return m_statements[sql]; }
    std::shared_ptr<void>& shared(const void* tag) { return m_shared[tag]; }

private:
    std::unordered_map<const char*, sqlite3_stmt*> m_statements;
    std::unordered_map<const void*, std::shared_ptr<void>> m_shared;
};

std::mutex& registryMutex() {
    static std::mutex mutex;
    return mutex;
}

std::unordered_map<sqlite3*, std::unique_ptr<ConnectionStatements>>& registry() {
    static std::unordered_map<sqlite3*, std::unique_ptr<ConnectionStatements>> all;
    return all;
}

// SQLite reports the close before it checks for open statements, which is the last moment to
// finalize ours. Should the close still fail, the next call simply prepares them again.
int onTrace(unsigned type, void*, void* db, void*) {
    if (type == SQLITE_TRACE_CLOSE) {
        std::unique_ptr<ConnectionStatements> closing;
        {
            std::lock_guard lock(registryMutex());
            auto it = registry().find(static_cast<sqlite3*>(db));
            if (it == registry().end()) return 0;
            closing = std::move(it->second);
            registry().erase(it);
        }
    }
    return 0;
}

ConnectionStatements& statementsOf(sqlite3* db) {
    std::lock_guard lock(registryMutex());
    auto& entry = registry()[db];
    if (!entry) {
        entry = std::make_unique<ConnectionStatements>();
        sqlite3_trace_v2(db, SQLITE_TRACE_CLOSE, &onTrace, nullptr);
    }
    return *entry;
}

} // namespace

std::shared_ptr<void>& StatementCache::shared(sqlite3* db, const void* tag) {
    return statementsOf(db).shared(tag);
}

sqlite3_stmt* StatementCache::statement(sqlite3* db, const char* sql) {
    sqlite3_stmt*& stmt = statementsOf(db).slot(sql);
    if (!stmt && sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(stmt);
        stmt = nullptr;
        throw ServerError(toServerErrorText(message));
    }
    return stmt;
}

} // namespace server::objects
