#include "platform/db_postgres/PostgresDriver.h"

#include "platform/core/DateTime.h"
#include "platform/db/BindValue.h"
#include "platform/db/DatabaseError.h"
#include "platform/db_postgres/PostgresErrors.h"
#include "platform/db_postgres/PostgresHandle.h"
#include "platform/db_postgres/PostgresInstaller.h"
#include "platform/db_postgres/PostgresServerName.h"
#include "platform/db_postgres/PostgresTranslator.h"

#include "server/StoredDate.h"
#include "server/Values.h"

#include <QSqlQuery>
#include <chrono>
#include <cmath>
#include <future>

namespace platform::db {

QString PostgresDriver::passwordFor(const ConnectionSettings& settings) {
    if (!settings.password.isEmpty()) return settings.password;
    return qEnvironmentVariable("VANTO_PASSWORD");
}

void PostgresDriver::open(QSqlDatabase& db, const ConnectionSettings& settings) {
    const PostgresServerName name = PostgresServerName::parse(settings.serverName);
    db.setDatabaseName(name.database);
    if (!name.host.isEmpty()) db.setHostName(name.host);
    if (name.port > 0) db.setPort(name.port);
    const QString user = settings.user.isEmpty() ? name.user : settings.user;
    if (!user.isEmpty()) db.setUserName(user);
    const QString password = passwordFor(settings);
    if (!password.isEmpty()) db.setPassword(password);
    db.setConnectOptions(QStringLiteral("application_name=vanto;connect_timeout=10"));
    if (!db.open()) throw DatabaseError(errorText(db.lastError()));
    try {
        prepareSession(db);
    } catch (...) {
        db.close();
        throw;
    }
}

void PostgresDriver::prepareSession(QSqlDatabase& db) {
    // The dialect's stand-ins first, then orafce's, so that they take the place of PostgreSQL's
    // own functions of the same name. Dates travel without a zone: the session's is UTC, in
    // which the layer's dates are plain holders of the wall-clock time.
    const QString setUp[] = {
        QStringLiteral("SET search_path TO %1, oracle, pg_catalog, public")
            .arg(PostgresTranslator::dialectSchema()),
        QStringLiteral("SET TIME ZONE 'UTC'"),
        QStringLiteral("SET datestyle TO ISO, YMD"),
        // PostgreSQL's notices ("identifier ... will be truncated") are no message of the server's:
        // libpq would print them on the program's standard error.
        QStringLiteral("SET client_min_messages TO WARNING"),
        // On a database with the server's objects: forget what ended sessions left behind.
        QStringLiteral("DO $$ BEGIN IF to_regprocedure('vanto_dialect.begin_session()') IS NOT NULL THEN "
                       "PERFORM vanto_dialect.begin_session(); END IF; END $$"),
    };
    for (const QString& statement : setUp) {
        QSqlQuery query(db);
        if (!query.exec(statement)) throw DatabaseError(errorText(query.lastError()));
    }
    m_catalog = PostgresCatalog::read(db);
    if (m_catalog.hasDialectSchema()) checkInstalledObjects(db);
}

void PostgresDriver::checkInstalledObjects(QSqlDatabase& db) const {
    QSqlQuery query(db);
    if (!query.exec(
            QStringLiteral("SELECT to_regprocedure('vanto_dialect.installed_objects()') IS NOT NULL")))
        throw DatabaseError(errorText(query.lastError()));
    const bool recorded = query.next() && query.value(0).toBool();
    if (recorded && !query.exec(QStringLiteral("SELECT vanto_dialect.installed_objects()")))
        throw DatabaseError(errorText(query.lastError()));
    if (!recorded || !query.next() || query.value(0).toString() != postgresObjectsDigest())
        throw DatabaseError(postgresObjectsOfAnotherBuild());
}

void PostgresDriver::watchCancel(QSqlDatabase& db, const CancelRequest& request) {
    PGconn* connection = postgresHandle(db);
    if (!connection)
        throw DatabaseError(
            QStringLiteral("The PostgreSQL connection gives no handle to cancel its statements"));
    m_cancelWatch = std::make_unique<PostgresCancelWatch>(connection, request);
}

bool PostgresDriver::execute(QSqlQuery& query, const CancelRequest& request) {
    if (!request.hasWhileRunning()) return query.exec();
    // Nothing else uses the connection meanwhile: the hook must not touch it, and the cancel watch
    // speaks to the server on a connection of its own.
    std::future<bool> done = std::async(std::launch::async, [&query] { return query.exec(); });
    while (done.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
        request.poll();
    return done.get();
}

namespace {

// Runs a statement of the driver's own; false, with the error left on the query, when it fails.
bool runOwn(const QSqlDatabase& db, QSqlQuery& query, const QString& statement) {
    query = QSqlQuery(db);
    return query.exec(statement);
}

} // namespace

void PostgresDriver::beginBlock(QSqlDatabase& db) {
    QSqlQuery query;
    if (!runOwn(db, query, QStringLiteral("BEGIN"))) throw DatabaseError(errorText(query.lastError()));
}

void PostgresDriver::beforeBlockStatement(QSqlDatabase& db) {
    QSqlQuery query;
    if (!runOwn(db, query, QStringLiteral("SAVEPOINT vanto_block_statement")))
        throw DatabaseError(errorText(query.lastError()));
}

void PostgresDriver::endBlock(QSqlDatabase& db, bool succeeded) {
    QSqlQuery query;
    if (succeeded) {
        if (!runOwn(db, query, QStringLiteral("COMMIT"))) throw DatabaseError(errorText(query.lastError()));
        return;
    }
    // The failure is what the caller hears of: a connection that cannot say more loses the state.
    QString packageState;
    if (runOwn(db, query, QStringLiteral("ROLLBACK TO SAVEPOINT vanto_block_statement")) &&
        runOwn(db, query, QStringLiteral("SELECT vanto_dialect.package_state()")) && query.next())
        packageState = query.value(0).toString();
    runOwn(db, query, QStringLiteral("ROLLBACK"));
    if (packageState.isEmpty()) return;
    query = QSqlQuery(db);
    if (query.prepare(QStringLiteral("SELECT vanto_dialect.restore_package_state(?)"))) {
        query.addBindValue(packageState);
        query.exec();
    }
}

QStringList PostgresDriver::translate(const QSqlDatabase&, const QString& serverSql) const {
    return PostgresTranslator(m_catalog).translate(serverSql);
}

QVariant PostgresDriver::toBindValue(const Variant& value) const {
    return serverBindValue(
        value, {.date = [](const QDateTime& dt) -> QVariant {
                    if (!server::isInDateRange(dt)) throw DatabaseError(server::dateOutOfRangeError());
                    // Whole seconds, as the server's DATE keeps them.
                    return QDateTime(
                        dt.date(), QTime(dt.time().hour(), dt.time().minute(), dt.time().second()), Qt::UTC);
                },
                .number = [](double n) -> QVariant {
                    if (!server::fitsNumber(n)) throw DatabaseError(server::numericOverflowError());
                    return n;
                }});
}

QString PostgresDriver::bindMark(const Variant& value) const {
    switch (value.baseType()) {
    case Variant::Empty:
    case Variant::Null:
    case Variant::OleStr:
    case Variant::String:
    case Variant::UString:
        return QStringLiteral("?");
    case Variant::Date:
        return QStringLiteral("CAST(? AS timestamp(0))");
    default:
        return QStringLiteral("CAST(? AS numeric)");
    }
}

ColumnValue PostgresDriver::fromColumnValue(const QVariant& value) const {
    if (value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        // Qt reads a timestamp without a zone as local time, which a clock change may skip (it is
        // then invalid); its date and time fields still hold the server's wall-clock values, and
        // only those are taken.
        const QDateTime dt = value.toDateTime();
        return {FieldType::DateTime, DateTime::fromQDateTime(QDateTime(dt.date(), dt.time(), Qt::UTC))};
    }
    case QMetaType::QDate:
        return {FieldType::DateTime,
                DateTime::fromQDateTime(QDateTime(value.toDate(), QTime(0, 0), Qt::UTC))};
    case QMetaType::QString: {
        const QString text = value.toString();
        if (text.isEmpty()) return {}; // the server has no empty text
        return {FieldType::String, text};
    }
    case QMetaType::QByteArray:
        return {FieldType::Blob, value.toByteArray()};
    case QMetaType::Bool:
        return {FieldType::Float, value.toBool() ? 1.0 : 0.0};
    default: {
        const double number = value.toDouble(); // NUMBER is read as a float, as the host does
        // PostgreSQL's numeric reaches far beyond the server's NUMBER (below 1e126 in magnitude).
        if (!std::isfinite(number) || std::abs(number) >= 1e126)
            throw DatabaseError(QStringLiteral("ORA-01426: numeric overflow"));
        return {FieldType::Float, number};
    }
    }
}

QString PostgresDriver::errorText(const QSqlError& error) const {
    const QString text = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
    return toServerErrorText(error.nativeErrorCode(), text, m_catalog);
}

} // namespace platform::db
