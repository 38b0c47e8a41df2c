/*
 * Loads rows into a PostgreSQL table through libpq's COPY protocol on the connection behind a Qt
 * database handle. copyField escapes single fields into COPY's text form. copyRows sends the whole
 * buffer in one call, ends the copy and drains every result, turning the first failure into a
 * DatabaseError.
 */
#include "platform/db_postgres/PostgresCopy.h"

#include "platform/db/DatabaseError.h"
#include "platform/db_postgres/PostgresErrors.h"
#include "platform/db_postgres/PostgresHandle.h"

#include <libpq-fe.h>
#include <memory>

namespace platform::db {

namespace {

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

QString quoted(const QString& name) {
    // Embedded quotes are doubled: a"b becomes "a""b", so each name is used exactly as given.
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

PGconn* connectionOf(QSqlDatabase& db) {
    PGconn* connection = postgresHandle(db);
    if (!connection)
        throw DatabaseError(QStringLiteral("Rows are copied only on an open PostgreSQL connection"));
    return connection;
}

[[noreturn]] void fail(PGconn* connection, const PGresult* result) {
    // With no result, or no message in it, the error falls back to the connection's own message.
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const char* message = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    throw DatabaseError(toServerErrorText(QString::fromLatin1(state ? state : ""),
                                          QString::fromUtf8(message ? message : PQerrorMessage(connection))));
}

} // namespace

void copyRows(QSqlDatabase& db, const QString& schema, const QString& table, const QStringList& columns,
              const QByteArray& rows) {
    PGconn* connection = connectionOf(db);
    QStringList names;
    for (const QString& column : columns)
        names << quoted(column);
    const QByteArray statement = QStringLiteral("COPY %1.%2 (%3) FROM STDIN")
                                     .arg(quoted(schema), quoted(table), names.join(u','))
                                     .toUtf8();
    {
        const Result started(PQexec(connection, statement.constData()));
        if (PQresultStatus(started.get()) != PGRES_COPY_IN) fail(connection, started.get());
    }
    const bool sent = PQputCopyData(connection, rows.constData(), int(rows.size())) == 1;
    // A non-null message makes the server fail the copy, so the rows are not taken after a failed
    // send.
    PQputCopyEnd(connection, sent ? nullptr : "the rows were not sent");
    // Every result is read, so that the connection is ready for the next statement.
    Result failed;
    while (PGresult* result = PQgetResult(connection)) {
        Result owned(result);
        // Only the first failing result is kept, and each later one is still freed.
        if (PQresultStatus(result) != PGRES_COMMAND_OK && !failed) failed = std::move(owned);
    }
    if (failed) fail(connection, failed.get());
    if (!sent) fail(connection, nullptr);
}

QByteArray copyField(const QByteArray& value) {
    // A null array gives \N while an empty one gives an empty field, so NULL and '' stay apart.
    if (value.isNull()) return QByteArrayLiteral("\\N");
    QByteArray field;
    field.reserve(value.size());
    // The escapes keep data tabs and newlines from being read as field and row separators.
    for (const char c : value) {
        switch (c) {
        case '\\':
            field += "\\\\";
            break;
        case '\t':
            field += "\\t";
            break;
        case '\n':
            field += "\\n";
            break;
        case '\r':
            field += "\\r";
            break;
        default:
            field += c;
        }
    }
    return field;
}

} // namespace platform::db
