#pragma once
#include <QString>
#include <sqlite3.h>

namespace server::demo {

// The raw connection the generator writes through. It bypasses the session's access check on
// purpose: filling the demo data is the server owner's job, not a logged-on user's.
class DemoConnection {
public:
    explicit DemoConnection(const QString& path);
    ~DemoConnection();
    DemoConnection(const DemoConnection&) = delete;
    DemoConnection& operator=(const DemoConnection&) = delete;

    sqlite3* handle() const { return m_db; }
    void exec(const char* sql);
    // Throws the engine's last error in the server's wording.
    [[noreturn]] void fail() const;

    void countRow() { ++m_rowsWritten; }
    qint64 rowsWritten() const { return m_rowsWritten; }

private:
    sqlite3* m_db = nullptr;
    qint64 m_rowsWritten = 0;
};

// Everything is written in one transaction: it is what makes a million rows fast, and a failed
// fill leaves the database as createDatabase() made it.
class DemoTransaction {
public:
    explicit DemoTransaction(DemoConnection& connection);
    ~DemoTransaction();
    DemoTransaction(const DemoTransaction&) = delete;
    DemoTransaction& operator=(const DemoTransaction&) = delete;
    void commit();

private:
    DemoConnection& m_connection;
    bool m_open = true;
};

} // namespace server::demo
