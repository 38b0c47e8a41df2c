#pragma once
// One open connection to the server, owned by the Database that opened it. Internal to the layer.
#include "platform/db/Driver.h"
#include "platform/db/ResultSet.h"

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
    // their names. The result is that of the last statement that returned rows (empty otherwise).
    // Throws DatabaseError with the server's text and no context.
    ResultSet execute(const QString& serverSql, const Params& params);

private:
    void bind(class QSqlQuery& query, const QString& statement, const Params& params) const;
    ResultSet fetchAll(QSqlQuery& query) const;

    QString m_name; // the QSqlDatabase connection name
    std::unique_ptr<Driver> m_driver;
};

} // namespace platform::db
