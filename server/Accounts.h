#pragma once
// The server's users and the password-protected role. Passwords are kept only as salted,
// stretched hashes (PBKDF2-style HMAC-SHA-256) in the tables SYS_USERS and SYS_ROLES.
#include <QString>
#include <sqlite3.h>

namespace server {

// Who may log on to a database and the password that enables the role VANTO_USER.
struct Credentials {
    QString user;
    QString password;
    QString rolePassword;
};

inline constexpr const char* kApplicationRole = "VANTO_USER";

// Creates the account tables with the user and the role VANTO_USER on a new database.
void createAccounts(sqlite3* db, const Credentials& credentials);
bool checkUserPassword(sqlite3* db, const QString& user, const QString& password);
bool checkRolePassword(sqlite3* db, const QString& role, const QString& password);

} // namespace server
