#pragma once
#include "platform/db/Session.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace platform::db {

class Connection;
class Query;

// A connection object published under an alias in a session. It either opens a connection of its
// own from its parameter list ("SERVER NAME", "USER NAME", "PASSWORD", ...) or adopts the
// connection of another Database of the same session, which it then never closes.
class Database {
public:
    explicit Database(Session& session = Session::defaultSession());
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    static Database* find(const QString& alias, const Session& session = Session::defaultSession()) {
        return session.findDatabase(alias);
    }

    Session& session() const { return m_session; }
    QString databaseName() const { return m_alias; }
    void setDatabaseName(const QString& alias) { m_alias = alias; }
    // The name of a registered driver (see DriverRegistry.h), e.g. "ORACLE" for the server.
    QString driverName() const { return m_driverName; }
    void setDriverName(const QString& name) { m_driverName = name; }

    // Lines "NAME=VALUE" in order. Throws "Cannot perform this operation on an open database"
    // while connected.
    QStringList params() const { return m_params; }
    void setParams(const QStringList& params);
    // The value of the first line whose name matches (without case); empty when there is none.
    QString paramValue(const QString& name) const;

    // Runs after this Database has opened a connection of its own (never on adoption). When it
    // throws, the error goes to the caller of open() and the connection stays open.
    void setAfterConnect(std::function<void(Database&)> handler) { m_afterConnect = std::move(handler); }

    bool connected() const { return handle() != 0; }
    void open();
    // Closes the open datasets first; forgets an adopted connection, closes an own one (and then
    // every Database that adopted it lets go of it as well).
    void close();
    void closeDataSets();

    // Makes the statement running on this Database's connection fail with the server's cancel
    // error. Safe from another thread or a signal handler while the Database stays connected;
    // nothing happens when it is not.
    void cancel() noexcept;
    // Runs hook on this thread, often, while a statement of this Database's connection runs and the
    // driver can look (see CancelRequest::setWhileRunning); an empty hook removes it. Throws when
    // not connected.
    void setWhileRunning(std::function<void()> hook);

    Handle handle() const;
    // Uses the connection behind a handle of this session without owning it. Throws "Database
    // handle owned by a different session" for any handle this session did not issue.
    void adoptHandle(Handle handle);

    // For the layer's datasets.
    Connection& connection() const;
    void registerDataSet(Query& query) { m_openDataSets.append(&query); }
    void unregisterDataSet(Query& query) { m_openDataSets.removeOne(&query); }

private:
    Session& m_session;
    QString m_alias;
    QString m_driverName;
    QStringList m_params;
    std::function<void(Database&)> m_afterConnect;
    std::unique_ptr<Connection> m_ownConnection;
    Handle m_ownHandle = 0;
    Database* m_adoptedFrom = nullptr;
    Handle m_adoptedHandle = 0;
    QList<Query*> m_openDataSets;
};

} // namespace platform::db
