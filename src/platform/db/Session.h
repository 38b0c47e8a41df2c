#pragma once
#include <QHash>
#include <QList>
#include <QString>

namespace platform::db {

class Database;

// A connection handle as the host passes it around: an opaque pointer-sized value that only the
// session registry can turn back into its Database. 0 means no connection.
using Handle = quintptr;

// A named group of Database objects and the connections they own. The default session "Default"
// always exists; others live as long as the object that creates them.
class Session {
public:
    explicit Session(const QString& name);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    static Session& defaultSession();
    static Session* find(const QString& name);

    QString name() const { return m_name; }
    // The first Database of this session publishing the alias (compared without case).
    Database* findDatabase(const QString& alias) const;
    QList<Database*> databases() const { return m_databases; }
    // The Database that owns the connection of a handle issued by this session; nullptr otherwise.
    Database* ownerOf(Handle handle) const { return m_handles.value(handle, nullptr); }

private:
    friend class Database;
    void add(Database& database) { m_databases.append(&database); }
    void remove(Database& database) { m_databases.removeOne(&database); }
    Handle issueHandle(Database& owner);
    void revokeHandle(Handle handle) { m_handles.remove(handle); }

    QString m_name;
    QList<Database*> m_databases;
    QHash<Handle, Database*> m_handles;
};

} // namespace platform::db
