/*
 * Keeps account secrets in SYS_USERS and SYS_ROLES as a random 16-byte salt and a stretched hash
 * per upper-cased name. createAccounts makes both tables on a new database and stores the user and
 * the role VANTO_USER. The two check functions rehash a given password with the stored salt and
 * compare the result with the stored hash.
 */
#include "Accounts.h"

#include "ServerError.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace server {
namespace {

constexpr int kIterations = 20000;

// PBKDF2-HMAC-SHA-256, one block: enough for a password check that must not be reversible.
QByteArray stretch(const QString& password, const QByteArray& salt) {
    // The password is the HMAC key for every round. The first round hashes the salt followed by
    // four fixed bytes, each later round hashes the previous result, and all 20000 results are
    // XORed into out.
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password.toUtf8());
    mac.addData(salt + QByteArray::fromHex("00000001"));
    QByteArray u = mac.result();
    QByteArray out = u;
    for (int i = 1; i < kIterations; ++i) {
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (int b = 0; b < out.size(); ++b) out[b] = char(out[b] ^ u[b]);
    }
    return out;
}

QByteArray newSalt() {
    QByteArray salt(16, '\0');
    // Fills all 16 bytes from the system's random source, so each stored secret gets its own salt.
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return salt;
}

void exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = QString::fromUtf8(message);
        sqlite3_free(message);
        // The engine's text is put into the server's wording before it is thrown.
        throw ServerError(toServerErrorText(text));
    }
}

void insertSecret(sqlite3* db, const char* table, const QString& name, const QString& secret) {
    const QByteArray salt = newSalt();
    const QByteArray sql = QByteArray("INSERT INTO ") + table + " (NAME, SALT, HASH) VALUES (?, ?, ?)";
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
    // Names are stored upper case, and checkSecret upper-cases its name too, so "vanto_user" finds
    // VANTO_USER.
    const QByteArray upperName = name.toUpper().toUtf8();
    const QByteArray hash = stretch(secret, salt);
    // SQLITE_TRANSIENT makes the engine copy each value, so the local byte arrays need not outlive
    // the bind.
    sqlite3_bind_text(stmt, 1, upperName.constData(), int(upperName.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(stmt, 2, salt.constData(), int(salt.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(stmt, 3, hash.constData(), int(hash.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) throw ServerError(toServerErrorText(QString::fromUtf8(sqlite3_errmsg(db))));
}

bool checkSecret(sqlite3* db, const char* table, const QString& name, const QString& secret) {
    const QByteArray sql = QByteArray("SELECT SALT, HASH FROM ") + table + " WHERE NAME = ?";
    sqlite3_stmt* stmt = nullptr;
    // A table that cannot be queried fails the check just like a name with no row.
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) return false;
    const QByteArray upperName = name.toUpper().toUtf8();
    sqlite3_bind_text(stmt, 1, upperName.constData(), int(upperName.size()), SQLITE_TRANSIENT);
    bool ok = false;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        const QByteArray salt(static_cast<const char*>(sqlite3_column_blob(stmt, 0)), sqlite3_column_bytes(stmt, 0));
        const QByteArray hash(static_cast<const char*>(sqlite3_column_blob(stmt, 1)), sqlite3_column_bytes(stmt, 1));
        const QByteArray candidate = stretch(secret, salt);
        // Compare in constant time.
        unsigned diff = unsigned(candidate.size() ^ hash.size());
        // diff starts from the length difference, so hashes of different lengths never compare
        // equal; every byte of the shorter one is then visited whatever it holds.
        for (int i = 0; i < qMin(candidate.size(), hash.size()); ++i) diff |= unsigned(candidate[i] ^ hash[i]);
        ok = diff == 0;
    }
    sqlite3_finalize(stmt);
    return ok;
}

} // namespace

void createAccounts(sqlite3* db, const Credentials& credentials) {
    exec(db, "CREATE TABLE SYS_USERS (NAME VARCHAR2(128) PRIMARY KEY, SALT BLOB NOT NULL, HASH BLOB NOT NULL);"
             "CREATE TABLE SYS_ROLES (NAME VARCHAR2(128) PRIMARY KEY, SALT BLOB NOT NULL, HASH BLOB NOT NULL);");
    insertSecret(db, "SYS_USERS", credentials.user, credentials.password);
    insertSecret(db, "SYS_ROLES", QString::fromLatin1(kApplicationRole), credentials.rolePassword);
}

bool checkUserPassword(sqlite3* db, const QString& user, const QString& password) {
    return checkSecret(db, "SYS_USERS", user, password);
}

bool checkRolePassword(sqlite3* db, const QString& role, const QString& password) {
    return checkSecret(db, "SYS_ROLES", role, password);
}

} // namespace server
