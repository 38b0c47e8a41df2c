#include "platform/db/Session.h"

#include "platform/db/Database.h"

namespace platform::db {

namespace {

QList<Session*>& registry() {
    static QList<Session*> sessions;
    return sessions;
}

// Handles are numbered across all sessions, so a handle is never valid in two of them.
Handle nextHandle() {
    static Handle last = 0x5EED0000;
    return last += 0x10;
}

} // namespace

Session::Session(const QString& name) : m_name(name) {
    registry().append(this);
}

Session::~Session() {
    registry().removeOne(this);
}

Session& Session::defaultSession() {
    static Session session(QStringLiteral("Default"));
    return session;
}

Session* Session::find(const QString& name) {
    defaultSession(); // make sure it is registered before the first look-up
    for (Session* session : registry())
        if (session->name().compare(name, Qt::CaseInsensitive) == 0) return session;
    return nullptr;
}

Database* Session::findDatabase(const QString& alias) const {
    for (Database* database : m_databases)
        if (database->databaseName().compare(alias, Qt::CaseInsensitive) == 0) return database;
    return nullptr;
}

Handle Session::issueHandle(Database& owner) {
    const Handle handle = nextHandle();
    m_handles.insert(handle, &owner);
    return handle;
}

} // namespace platform::db
