#pragma once
// One open connection to the server, owned by the Database that opened it. Internal to the layer.
#include "platform/db/Cursor.h"
#include "platform/db/Driver.h"

#include <memory>

namespace platform::db {

class Params;

class Connection {
public:
    // Opens the connection; throws DatabaseError.
    Connection(std::unique_ptr<Driver> driver, const ConnectionSettings& settings);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs a statement of the server's dialect with the parameters bound at every occurrence of
    // their names. Returns the rows of the last statement that returned rows, to be read before
    // this connection closes; null when none did. Throws DatabaseError with the server's text and
    // no context.
    std::unique_ptr<Cursor> execute(const QString& serverSql, const Params& params);

    // Makes the statement running on this connection fail with the server's cancel error (while
    // it runs, or when its rows are read on). Safe from any thread and from a signal handler while
    // the connection lives; a statement started afterwards is not affected.
    void cancel() noexcept { m_cancel.cancel(); }
    // See CancelRequest::setWhileRunning.
    void setWhileRunning(std::function<void()> hook) { m_cancel.setWhileRunning(std::move(hook)); }

private:
    // One statement as the engine runs it, in query: its cursor when it gives rows (which then
    // owns the query).
    std::unique_ptr<Cursor> run(const QSqlDatabase& db, const QString& statement, const Params& params,
                                std::unique_ptr<class QSqlQuery>& query);
    void bind(class QSqlQuery& query, const QString& statement, const Params& params) const;
    [[noreturn]] void fail(const QSqlQuery& query);

    QString m_name; // the QSqlDatabase connection name
    // Before the driver: a driver may watch the request until it is destroyed.
    CancelRequest m_cancel;
    std::unique_ptr<Driver> m_driver;
};

} // namespace platform::db
