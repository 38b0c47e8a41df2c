/*
 * Turns the demo generator's rows into PostgreSQL COPY text. openTable checks the table and its
 * columns against the catalog and returns a PostgresDemoTable bound to a new Batch. Each insert
 * appends one tab-separated line to that batch, and a batch is sent with copyRows once it reaches
 * kBatchBytes. The connection owns every batch in m_batches, so the tables only borrow them, and
 * commit() flushes what remains of each before running ANALYZE.
 */
#include "PostgresDemoConnection.h"

#include "platform/db_postgres/PostgresCopy.h"
#include "server/ServerError.h"
#include "server/StoredDate.h"
#include "server/Values.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace erpsql {

// Rows of one table not written yet.
struct PostgresDemoConnection::Batch {
    QString schema;
    QString table;
    QStringList columns;
    QByteArray rows;
};

namespace {

// A batch is written once it holds this many bytes: large enough for COPY to run at full speed,
// small enough to keep the memory of a scale-100 load modest.
constexpr qsizetype kBatchBytes = 8 * 1024 * 1024;

// Both monostate and an empty text give a null QByteArray, which is what copyField receives for a
// NULL field. Any other alternative is a value with bytes: it prints as a date when decodeDate
// reads one, and otherwise as \x and hex.
QByteArray fieldText(const server::demo::Value& value) {
    return std::visit(
        [](const auto& v) -> QByteArray {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<T, qint64>)
                return QByteArray::number(v);
            else if constexpr (std::is_same_v<T, double>)
                // The value the embedded server holds: 15 significant digits.
                return server::numberToText(v).toLatin1();
            else if constexpr (std::is_same_v<T, QByteArray>)
                return v.isEmpty() ? QByteArray() : v; // the empty string is NULL on the server
            else if (const auto date = server::decodeDate(v.bytes))
                return server::dateToText(*date).toLatin1();
            else
                return QByteArrayLiteral("\\x") + v.bytes.toHex();
        },
        value);
}

} // namespace

class PostgresDemoTable final : public server::demo::DemoTable {
public:
    PostgresDemoTable(PostgresDemoConnection& connection, PostgresDemoConnection::Batch& batch)
        : m_connection(connection), m_batch(batch) {}

    // Fields are joined by tabs and each row ends with a newline, the COPY text layout. The batch
    // is written as soon as it reaches kBatchBytes, so memory stays near one batch per open table.
    void insert(std::initializer_list<server::demo::Value> values) override {
        bool first = true;
        for (const server::demo::Value& value : values) {
            if (!first) m_batch.rows += '\t';
            m_batch.rows += platform::db::copyField(fieldText(value));
            first = false;
        }
        m_batch.rows += '\n';
        if (m_batch.rows.size() >= kBatchBytes) m_connection.write(m_batch);
    }

private:
    PostgresDemoConnection& m_connection;
    PostgresDemoConnection::Batch& m_batch;
};

PostgresDemoConnection::PostgresDemoConnection(QSqlDatabase& db, const QStringList& users)
    : m_db(db), m_users(users) {}

PostgresDemoConnection::~PostgresDemoConnection() = default;

std::unique_ptr<server::demo::DemoTable> PostgresDemoConnection::openTable(const QString& table,
                                                                           const QStringList& columns) {
    // The generator names a table as the embedded server stores it, SCHEMA__TABLE.
    const qsizetype split = table.indexOf(QStringLiteral("__"));
    auto batch = std::make_unique<Batch>();
    // Only a "__" after the first character splits the name: "SALES__ORDERS" gives schema SALES
    // and table ORDERS, while "__X" gives no schema and table "__X".
    batch->schema = split > 0 ? table.left(split) : QString();
    batch->table = split > 0 ? table.mid(split + 2) : table;
    // Upper-cased because they are compared with pg_attribute's attname exactly as stored.
    for (const QString& column : columns)
        batch->columns << column.toUpper();

    QSqlQuery query(m_db);
    // to_regclass yields NULL for a missing table, so the query returns no rows; a failed exec
    // also leaves existing empty, and both are reported as a missing table.
    query.prepare(QStringLiteral("SELECT a.attname FROM pg_attribute a "
                                 "WHERE a.attrelid = to_regclass(quote_ident(?) || '.' || quote_ident(?)) "
                                 "AND a.attnum > 0 AND NOT a.attisdropped"));
    query.addBindValue(batch->schema);
    query.addBindValue(batch->table);
    QSet<QString> existing;
    if (query.exec())
        while (query.next())
            existing.insert(query.value(0).toString());
    if (existing.isEmpty())
        throw server::ServerError(QStringLiteral("ORA-00942: table or view does not exist: %1").arg(table));
    for (const QString& column : std::as_const(batch->columns))
        if (!existing.contains(column))
            throw server::ServerError(
                QStringLiteral("ORA-00904: \"%1\".\"%2\": invalid identifier").arg(table, column));

    // The batch is kept in m_batches rather than in the returned table, so commit() still reaches
    // its rows after the table is gone.
    m_batches.push_back(std::move(batch));
    return std::make_unique<PostgresDemoTable>(*this, *m_batches.back());
}

void PostgresDemoConnection::commit() {
    // Batches are flushed in the order their tables were opened.
    for (const auto& batch : m_batches)
        write(*batch);
    QSqlQuery analyze(m_db);
    if (!analyze.exec(QStringLiteral("ANALYZE")))
        throw server::ServerError(QStringLiteral("ORA-00600: %1").arg(analyze.lastError().text()));
}

void PostgresDemoConnection::write(Batch& batch) {
    // Skips a COPY with no rows, for example when insert has just flushed this batch.
    if (batch.rows.isEmpty()) return;
    platform::db::copyRows(m_db, batch.schema, batch.table, batch.columns, batch.rows);
    // Cleared only after copyRows returns, so a batch whose copy throws keeps its rows.
    batch.rows.clear();
}

} // namespace erpsql
