#include "Schema.h"

#include "../ServerError.h"

#include <QFile>
#include <QFileInfo>
#include <memory>

namespace server {
namespace {

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

QByteArray schemaScript() {
    QFile file(QStringLiteral(":/server/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw ServerError(QStringLiteral("ORA-00942: table or view does not exist (schema script missing)"));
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

void fillDatabase(sqlite3* db, const Credentials& credentials) {
    execScript(db, "BEGIN;\n" + schemaScript() + "\nCOMMIT;");
    createAccounts(db, credentials);
}

} // namespace

void createDatabase(const QString& path, const Credentials& credentials) {
    // Never build over a database that exists: its data would be mixed with a fresh schema.
    if (QFileInfo::exists(path))
        throw ServerError(QStringLiteral("ORA-27038: created file already exists: %1").arg(path));

    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection db(raw);
    if (opened != SQLITE_OK)
        throw ServerError(
            QStringLiteral("ORA-27040: file create error, unable to create file: %1").arg(path));
    try {
        fillDatabase(db.get(), credentials);
    } catch (...) {
        // A half-made database would be refused by the next attempt; leave nothing behind.
        db.reset();
        QFile::remove(path);
        throw;
    }
}

} // namespace server
