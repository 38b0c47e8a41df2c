#include "platform/db_embedded/EmbeddedServerDriver.h"

#include "platform/core/DateTime.h"
#include "platform/db/BindValue.h"
#include "platform/db/DatabaseError.h"

#include "server/ServerError.h"
#include "server/Session.h"
#include "server/StoredDate.h"
#include "server/Values.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlResult>
#include <cmath>
#include <sqlite3.h>

namespace platform::db {

namespace {

sqlite3* rawHandle(const QSqlDatabase& db) {
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

server::Session& sessionOf(const QSqlDatabase& db) {
    server::Session* session = server::Session::of(rawHandle(db));
    if (!session) throw DatabaseError(QStringLiteral("ORA-03114: not connected to ORACLE"));
    return *session;
}

// How many engine steps run between two looks at the cancel request: often enough that a cancel
// takes effect at once, seldom enough to cost nothing measurable.
constexpr int kStepsBetweenCancelChecks = 1000;

int cancelRequested(void* request) {
    return static_cast<const CancelRequest*>(request)->poll() ? 1 : 0;
}

} // namespace

void EmbeddedServerDriver::open(QSqlDatabase& db, const ConnectionSettings& settings) {
    // SQLite would create a missing file; the server only serves databases that exist.
    if (settings.serverName.isEmpty() || !QFileInfo(settings.serverName).isFile())
        throw DatabaseError(
            QStringLiteral("ORA-12154: TNS:could not resolve the connect identifier specified"));
    db.setDatabaseName(settings.serverName);
    if (!db.open()) throw DatabaseError(errorText(db.lastError()));
    try {
        server::Session::attach(rawHandle(db), settings.user, settings.password);
    } catch (const server::ServerError& e) {
        db.close();
        throw DatabaseError(e.text());
    }
}

// The engine's progress callback stops the statement that steps while a cancel is requested
// ("interrupted", which the server words as a cancel). The engine's own interrupt would not do: it
// stays armed, stopping every later statement, for as long as any statement of the connection is
// left open.
void EmbeddedServerDriver::watchCancel(QSqlDatabase& db, const CancelRequest& request) {
    sqlite3_progress_handler(rawHandle(db), kStepsBetweenCancelChecks, &cancelRequested,
                             const_cast<CancelRequest*>(&request));
}

QStringList EmbeddedServerDriver::translate(const QSqlDatabase& db, const QString& serverSql) const {
    try {
        return sessionOf(db).translate(serverSql).statements;
    } catch (const server::ServerError& e) {
        throw DatabaseError(e.text());
    }
}

QVariant EmbeddedServerDriver::toBindValue(const Variant& value) const {
    return serverBindValue(value, {.date = [](const QDateTime& dt) -> QVariant {
                                       // The stored form keeps whole seconds; a date outside the
                                       // server's years is refused as the server would refuse it.
                                       if (!server::isInDateRange(dt))
                                           throw DatabaseError(server::dateOutOfRangeError());
                                       return server::encodeDate(dt);
                                   },
                                   .number = [](double n) -> QVariant {
                                       // SQLite would store infinity as it is and NaN as NULL; the
                                       // server holds neither.
                                       if (!server::fitsNumber(n))
                                           throw DatabaseError(server::numericOverflowError());
                                       return n;
                                   }});
}

ColumnValue EmbeddedServerDriver::fromColumnValue(const QVariant& value) const {
    if (value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        if (const auto date = server::decodeDate(bytes))
            return {FieldType::DateTime, DateTime::fromQDateTime(*date)};
        return {FieldType::Blob, bytes};
    }
    case QMetaType::QString:
        return {FieldType::String, value.toString()}; // a text is never a date, however it reads
    default:
        return {FieldType::Float, value.toDouble()}; // NUMBER is read as a float, as the host does
    }
}

QString EmbeddedServerDriver::errorText(const QSqlError& error) const {
    const QString engineText = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
    return server::toServerErrorText(engineText);
}

int EmbeddedServerDriver::declaredSize(const QSqlQuery& query, int column) const {
    const QSqlResult* result = query.result();
    const QVariant handle = result ? result->handle() : QVariant();
    if (qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0) return 0;
    sqlite3_stmt* statement = *static_cast<sqlite3_stmt* const*>(handle.constData());
    if (!statement || column < 0 || column >= sqlite3_column_count(statement)) return 0;
    // Only a column read straight from a table (or through an inline view) has a declared type.
    const char* declared = sqlite3_column_decltype(statement, column);
    if (!declared) return 0;
    static const QRegularExpression text(QStringLiteral("^\\s*VARCHAR2\\s*\\(\\s*(\\d+)\\s*\\)\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto match = text.match(QString::fromUtf8(declared));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace platform::db
