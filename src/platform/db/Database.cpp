/*
 * Keeps a Database's connection state. open builds settings from the parameter lines, creates a
 * driver and its own Connection, then takes a handle from the session. adoptHandle instead records
 * the owning Database and its handle. handle(), connection() and cancel() resolve through
 * whichever of the two is set. close shuts the datasets first, then any adopters, then the handle
 * and the connection.
 */
#include "platform/db/Database.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/DriverRegistry.h"
#include "platform/db/Query.h"

namespace platform::db {

namespace {
const QString kOpenDatabase = QStringLiteral("Cannot perform this operation on an open database");
}

Database::Database(Session& session) : m_session(session) {
    // Registers with the session for the Database's whole lifetime; the destructor removes it
    // after closing.
    m_session.add(*this);
}

Database::~Database() {
    close();
    m_session.remove(*this);
}

void Database::setParams(const QStringList& params) {
    if (connected()) throw DatabaseError(kOpenDatabase);
    m_params = params;
}

QString Database::paramValue(const QString& name) const {
    for (const QString& line : m_params) {
        const qsizetype eq = line.indexOf(u'=');
        const QString key = eq < 0 ? line : line.left(eq);
        // Names are trimmed and compared without case, but the value keeps its blanks: " User Name
        // =abc" matches "USER NAME" and yields "abc". A line without '=' matches by its whole text
        // and yields empty.
        if (key.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return eq < 0 ? QString() : line.mid(eq + 1);
    }
    return QString();
}

Handle Database::handle() const {
    // Prefers the own handle, else the adopted one; 0 means neither, which connected() tests.
    return m_ownHandle ? m_ownHandle : m_adoptedHandle;
}

void Database::open() {
    if (connected()) return;
    const ConnectionSettings settings{paramValue(QStringLiteral("SERVER NAME")),
                                      paramValue(QStringLiteral("USER NAME")),
                                      paramValue(QStringLiteral("PASSWORD"))};
    std::unique_ptr<Driver> driver = createDriver(m_driverName, settings.serverName);
    if (!driver) throw DatabaseError(QStringLiteral("Unknown driver: %1").arg(m_driverName));
    // If the Connection constructor throws, nothing is assigned and no handle is issued, so a
    // failed open leaves the Database unconnected.
    m_ownConnection = std::make_unique<Connection>(std::move(driver), settings);
    m_ownHandle = m_session.issueHandle(*this);
    if (m_afterConnect) m_afterConnect(*this);
}

void Database::closeDataSets() {
    // Closing a dataset unregisters it, so work on a copy.
    const QList<Query*> open = m_openDataSets;
    for (Query* query : open)
        query->close();
}

void Database::close() {
    closeDataSets();
    // An adopted connection is only forgotten here; its owner keeps it open.
    if (m_adoptedFrom) {
        m_adoptedFrom = nullptr;
        m_adoptedHandle = 0;
        return;
    }
    if (!m_ownConnection) return;
    // Adopters are closed before the handle is revoked and the Connection destroyed, so none keeps
    // pointing at the owner.
    for (Database* other : m_session.databases())
        if (other->m_adoptedFrom == this) other->close();
    m_session.revokeHandle(m_ownHandle);
    m_ownHandle = 0;
    m_ownConnection.reset();
}

void Database::adoptHandle(Handle handle) {
    if (connected()) throw DatabaseError(kOpenDatabase);
    Database* owner = m_session.ownerOf(handle);
    if (!owner) throw DatabaseError(QStringLiteral("Database handle owned by a different session"));
    m_adoptedFrom = owner;
    m_adoptedHandle = handle;
}

void Database::cancel() noexcept {
    // An adopter cancels through its owner, whose Connection runs its statements.
    if (m_adoptedFrom)
        m_adoptedFrom->cancel();
    else if (m_ownConnection)
        m_ownConnection->cancel();
}

void Database::setWhileRunning(std::function<void()> hook) {
    connection().setWhileRunning(std::move(hook));
}

Connection& Database::connection() const {
    // Follows the adoption to the owner's Connection, so an adopter's statements run on that same
    // connection.
    if (m_adoptedFrom) return m_adoptedFrom->connection();
    if (!m_ownConnection) throw DatabaseError(QStringLiteral("Database %1 is not connected").arg(m_alias));
    return *m_ownConnection;
}

} // namespace platform::db
