#pragma once
#include "DemoConnection.h"

#include <sqlite3.h>

namespace server::demo {

// The embedded server's database file, written through SQLite directly with prepared INSERTs.
class SqliteDemoConnection final : public DemoConnection {
public:
    explicit SqliteDemoConnection(const QString& path);
    ~SqliteDemoConnection() override;
    SqliteDemoConnection(const SqliteDemoConnection&) = delete;
    SqliteDemoConnection& operator=(const SqliteDemoConnection&) = delete;

    std::unique_ptr<DemoTable> openTable(const QString& table, const QStringList& columns) override;
    QStringList users() override;
    void begin() override;
    void commit() override;
    void rollback() noexcept override;
    // Rewrites the file whole once it is filled (VACUUM).
    void compact();

    sqlite3* handle() const { return m_db; }
    // Throws the engine's last error in the server's wording.
    [[noreturn]] void fail() const;

private:
    void exec(const char* sql);

    sqlite3* m_db = nullptr;
};

} // namespace server::demo
