/*
 * Builds and checks server databases over SQLite. createDatabase gets a temporary file from
 * PendingFile, createSchema fills it with the bundled script and the accounts and closes it, the
 * optional filler then works on the closed file, and place() links it in as the target.
 * verifyServerDatabase counts the two logon tables in a connection's catalogue and turns each
 * failure into a ServerError naming the file.
 */
#include "Schema.h"

#include "../ServerError.h"
#include "PendingFile.h"

#include <QFile>
#include <memory>

namespace server {
namespace {

// Lets the unique_ptr close the connection on every way out of createSchema, thrown errors
// included.
struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

QByteArray schemaScript() {
    QFile file(QStringLiteral(":/server/schema.sql"));
    // The script is compiled into the server: its absence is a fault of the build.
    if (!file.open(QIODevice::ReadOnly))
        throw ServerError(
            QStringLiteral("ORA-00600: internal error code, arguments: [schema script missing]"));
    return file.readAll();
}

void execScript(sqlite3* db, const QByteArray& script) {
    char* message = nullptr;
    if (sqlite3_exec(db, script.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = QString::fromUtf8(message);
        sqlite3_free(message);
        throw ServerError(toServerErrorText(text));
    }
}

void createSchema(const QString& path, const Credentials& credentials) {
    sqlite3* raw = nullptr;
    // Opened without SQLITE_OPEN_CREATE: PendingFile has already created the file, empty, and
    // SQLite takes an empty file as a new database.
    const int opened =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    // SQLite hands back a handle even when the open fails, so it is owned before the check and its
    // error message can still be read from it.
    Connection db(raw);
    if (opened != SQLITE_OK) throw ServerError(toServerErrorText(QString::fromUtf8(sqlite3_errmsg(raw))));
    execScript(db.get(), "BEGIN;\n" + schemaScript() + "\nCOMMIT;");
    createAccounts(db.get(), credentials);
    // Closed by hand to see the result, and before fill and place() run: a close that fails means
    // a statement was left unfinalized on the connection.
    if (sqlite3_close(db.release()) != SQLITE_OK)
        throw ServerError(QStringLiteral("ORA-00600: internal error code, arguments: [statement left open]"));
}

// The tables logging on reads: every server database has them, no other file does.
constexpr const char* kServerTables[] = {"SYS_USERS", "SYS_ROLES"};

QString fileName(sqlite3* db) {
    return QString::fromUtf8(sqlite3_db_filename(db, "main"));
}

QString notAServerDatabase(sqlite3* db, const QString& reason) {
    return QStringLiteral("ORA-01157: cannot identify/lock data file %1: not a server database (%2)")
        .arg(fileName(db), reason);
}

} // namespace

void createDatabase(const QString& path, const Credentials& credentials, const DatabaseFiller& fill) {
    PendingFile file(path);
    createSchema(file.path(), credentials);
    if (fill) fill(file.path());
    file.place();
}

void verifyServerDatabase(sqlite3* db) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(
        db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN (?, ?)", -1, &raw, nullptr);
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    int found = 0;
    if (rc == SQLITE_OK) {
        int i = 0;
        // SQLite numbers parameters from 1; the names are string literals, so SQLITE_STATIC needs
        // no copy.
        for (const char* table : kServerTables)
            sqlite3_bind_text(raw, ++i, table, -1, SQLITE_STATIC);
        rc = sqlite3_step(raw);
        if (rc == SQLITE_ROW) found = sqlite3_column_int(raw, 0);
    }
    // rc is the prepare's code when the prepare failed, otherwise the step's, so both kinds of
    // failure reach the same mapping.
    switch (rc) {
    case SQLITE_OK:
    case SQLITE_ROW:
        break;
    case SQLITE_NOTADB:
        throw ServerError(notAServerDatabase(db, QStringLiteral("the file is not a database")));
    case SQLITE_CORRUPT:
        throw ServerError(notAServerDatabase(db, QStringLiteral("the database file is damaged")));
    default:
        throw ServerError(toServerErrorText(QString::fromUtf8(sqlite3_errmsg(db))) + QStringLiteral(": ") +
                          fileName(db));
    }
    // Both names must be found: a file holding only SYS_USERS counts 1 and is refused.
    if (found != int(std::size(kServerTables)))
        throw ServerError(notAServerDatabase(db, QStringLiteral("the file holds no server schema")));
}

} // namespace server
