#pragma once
#include <QString>

namespace platform::db {

// Who uses a database made by the installer: the application's login, its password, and the
// password that enables the business role VANTO_USER.
struct PostgresAccounts {
    QString user;
    QString password;
    QString rolePassword;
};

enum class PostgresInstallResult { Installed, AlreadyInstalled };

// Creates the server's objects (server/postgres: the dialect, the schemas and tables, the session
// tables, the packages, the access rules) on the database that adminServerName points at, logged
// in as its owner; the owner's password comes from the user's PGPASSFILE (~/.pgpass), never from
// a command line. All of it in one transaction: a failure leaves the database as it was. A database
// that has them already is left unchanged (AlreadyInstalled). Throws DatabaseError.
PostgresInstallResult installPostgresServer(const QString& adminServerName, const PostgresAccounts& accounts);

} // namespace platform::db
