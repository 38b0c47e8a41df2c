#include "platform/db/Connection.h"

#include "platform/db/CellValue.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/ParameterScanner.h"
#include "platform/db/Params.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace platform::db {

namespace {

// A column whose cells came back in different kinds (numbers and texts) is read as text.
FieldType mergeTypes(FieldType a, FieldType b) {
    if (a == FieldType::Unknown) return b;
    if (b == FieldType::Unknown || a == b) return a;
    return FieldType::String;
}

} // namespace

Connection::Connection(std::unique_ptr<Driver> driver, const ConnectionSettings& settings)
    : m_name(QStringLiteral("platform-db-") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
      m_driver(std::move(driver)) {
    try {
        QSqlDatabase db = QSqlDatabase::addDatabase(m_driver->qtDriverName(), m_name);
        m_driver->open(db, settings);
    } catch (...) {
        QSqlDatabase::removeDatabase(m_name);
        throw;
    }
}

Connection::~Connection() {
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

ResultSet Connection::execute(const QString& serverSql, const Params& params) {
    const QSqlDatabase db = QSqlDatabase::database(m_name, false);
    ResultSet result;
    for (const QString& statement : m_driver->translate(db, serverSql)) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        // Each occurrence becomes a positional mark, so every engine binds a name everywhere it appears.
        QString positional = statement;
        const auto occurrences = scanParameters(statement);
        for (auto it = occurrences.crbegin(); it != occurrences.crend(); ++it)
            positional.replace(it->start, it->length, QStringLiteral("?"));
        if (!query.prepare(positional)) throw DatabaseError(m_driver->errorText(query.lastError()));
        bind(query, statement, params);
        if (!query.exec()) throw DatabaseError(m_driver->errorText(query.lastError()));
        if (query.isSelect()) result = fetchAll(query);
    }
    return result;
}

void Connection::bind(QSqlQuery& query, const QString& statement, const Params& params) const {
    for (const auto& occurrence : scanParameters(statement)) {
        const Param* param = params.find(occurrence.name);
        if (!param) throw DatabaseError(QStringLiteral("Parameter '%1' not found").arg(occurrence.name));
        if (!param->isBound())
            throw DatabaseError(QStringLiteral("No value for parameter '%1'").arg(param->name()));
        query.addBindValue(m_driver->toBindValue(param->value()));
    }
}

ResultSet Connection::fetchAll(QSqlQuery& query) const {
    ResultSet result;
    const QSqlRecord record = query.record();
    const int columns = record.count();
    for (int c = 0; c < columns; ++c)
        result.columnNames.append(record.fieldName(c));
    result.columnTypes.fill(FieldType::Unknown, columns);

    QList<QList<FieldType>> kinds;
    while (query.next()) {
        QList<QVariant> row(columns);
        QList<FieldType> rowKinds(columns);
        for (int c = 0; c < columns; ++c) {
            const ColumnValue value = m_driver->fromColumnValue(query.value(c));
            row[c] = value.cell;
            rowKinds[c] = value.type;
            result.columnTypes[c] = mergeTypes(result.columnTypes[c], value.type);
        }
        result.rows.append(row);
        kinds.append(rowKinds);
    }
    // A function failing on a later row shows up only when fetching stops.
    if (query.lastError().isValid()) throw DatabaseError(m_driver->errorText(query.lastError()));

    for (int c = 0; c < columns; ++c) {
        FieldType& type = result.columnTypes[c];
        if (type == FieldType::Unknown) type = FieldType::String; // only nulls: nothing to tell
        for (qsizetype r = 0; r < result.rows.size(); ++r)
            if (kinds[r][c] != type && kinds[r][c] != FieldType::Unknown)
                result.rows[r][c] = variantToCell(type, cellToVariant(kinds[r][c], result.rows[r][c]));
    }
    return result;
}

} // namespace platform::db
