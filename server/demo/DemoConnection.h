#pragma once
#include "DemoValue.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <memory>

namespace server::demo {

// Where the rows of one table go, in the order of the column list it was opened with.
class DemoTable {
public:
    virtual ~DemoTable() = default;
    virtual void insert(std::initializer_list<Value> values) = 0;
};

// The database the generator writes into, as its owner: filling the demo data is the server
// owner's job, not a logged-on user's, so no session's access check stands in the way. The
// generator is the same whatever the server; each server writes the rows in its own fastest way.
class DemoConnection {
public:
    virtual ~DemoConnection() = default;

    // The table's writer. Throws ServerError (ORA-00942, ORA-00904) when the table or one of the
    // columns is missing, so that a schema change shows up as a clear error naming it.
    virtual std::unique_ptr<DemoTable> openTable(const QString& table, const QStringList& columns) = 0;
    // The users of the database, given the demo companies' permissions.
    virtual QStringList users() = 0;

    // Everything is written in one transaction: it is what makes a million rows fast, and a failed
    // fill leaves the database as it was.
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() noexcept = 0;

    void countRow() { ++m_rowsWritten; }
    qint64 rowsWritten() const { return m_rowsWritten; }

private:
    qint64 m_rowsWritten = 0;
};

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
