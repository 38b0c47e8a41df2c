#pragma once
#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace platform::db {

// Who uses a database made by the installer: the application's login, its password, and the
// password that enables the business role VANTO_USER.
struct PostgresAccounts {
    QString user;
    QString password;
    QString rolePassword;
};

enum class PostgresInstallResult { Installed, AlreadyInstalled };

// What the installer's scripts make, as a digest: recorded on the database by the installer and
// compared by every connection, since this build's statements need the objects of its own scripts.
QString postgresObjectsDigest();
// The error of a database whose objects another build installed.
QString postgresObjectsOfAnotherBuild();

// Creates the server's objects (server/postgres: the dialect, the schemas and tables, the session
// tables, the packages, the access rules) on the database that adminServerName points at, logged
// in as its owner; the owner's password comes from the user's PGPASSFILE (~/.pgpass), never from
// a command line. All of it in one transaction: a failure leaves the database as it was. A database
// that has them already is left unchanged (AlreadyInstalled), or refused when another build made
// them (postgresObjectsOfAnotherBuild). Throws DatabaseError.
PostgresInstallResult installPostgresServer(const QString& adminServerName, const PostgresAccounts& accounts);

// Runs inside the installer's transaction, on its connection as the database's owner, after the
// objects are made: rows that must exist together with them or not at all.
using PostgresFill = std::function<void(QSqlDatabase&)>;
// The same, then fill; on a database that has the objects already nothing is written and a
// DatabaseError says so (the rows belong on a database made for them).
void installPostgresServer(const QString& adminServerName, const PostgresAccounts& accounts,
                           const PostgresFill& fill);

} // namespace platform::db
