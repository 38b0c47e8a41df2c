#pragma once
#include <QString>

namespace platform::db {

// Where a "postgresql://" server name points:
//   postgresql://[user@]host[:port]/dbname
//   postgresql:///dbname?host=/socket/dir[&port=N]
// A name that carries a password is refused: server names come from command lines and settings
// that others may read; the password comes from the settings' PASSWORD, VANTO_PASSWORD or the
// user's PGPASSFILE.
struct PostgresServerName {
    QString user;  // empty: the connection's user name, else the login's
    QString host;  // a host name, or a socket folder (an absolute path); empty: the default socket
    int port = -1; // -1: the default
    QString database;

    static QString scheme() { return QStringLiteral("postgresql"); }
    // Throws DatabaseError (ORA-12154 with the reason) for a name that does not parse.
    static PostgresServerName parse(const QString& serverName);
};

} // namespace platform::db
