#include "TableWriter.h"

#include "../ServerError.h"
#include "DemoConnection.h"

#include <QSet>

namespace server::demo {
namespace {

QSet<QString> tableColumns(sqlite3* db, const QString& table) {
    QSet<QString> columns;
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = "SELECT upper(name) FROM pragma_table_info(?)";
    sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        columns.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))));
    sqlite3_finalize(stmt);
    return columns;
}

} // namespace

TableWriter::TableWriter(DemoConnection& connection, const QString& table, const QStringList& columns)
    : m_connection(connection), m_table(table), m_columnCount(int(columns.size())) {
    const QSet<QString> existing = tableColumns(connection.handle(), table);
    if (existing.isEmpty())
        throw ServerError(QStringLiteral("ORA-00942: table or view does not exist: %1").arg(table));
    for (const QString& column : columns)
        if (!existing.contains(column.toUpper()))
            throw ServerError(
                QStringLiteral("ORA-00904: \"%1\".\"%2\": invalid identifier").arg(table, column));

    QStringList marks;
    for (int i = 0; i < m_columnCount; ++i)
        marks << QStringLiteral("?");
    const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(table, columns.join(u','), marks.join(u','))
                               .toUtf8();
    if (sqlite3_prepare_v2(connection.handle(), sql.constData(), -1, &m_stmt, nullptr) != SQLITE_OK)
        connection.fail();
}

TableWriter::~TableWriter() {
    sqlite3_finalize(m_stmt);
}

void TableWriter::insert(std::initializer_list<Value> values) {
    Q_ASSERT(int(values.size()) == m_columnCount);
    int index = 1;
    for (const Value& value : values)
        bind(index++, value);
    if (sqlite3_step(m_stmt) != SQLITE_DONE) {
        sqlite3_reset(m_stmt);
        m_connection.fail();
    }
    sqlite3_reset(m_stmt);
    m_connection.countRow();
}

void TableWriter::bind(int index, const Value& value) {
    sqlite3_stmt* s = m_stmt;
    std::visit(
        [s, index](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                sqlite3_bind_null(s, index);
            else if constexpr (std::is_same_v<T, qint64>)
                sqlite3_bind_int64(s, index, v);
            else if constexpr (std::is_same_v<T, double>)
                sqlite3_bind_double(s, index, v);
            else if constexpr (std::is_same_v<T, QByteArray>)
                // The empty string is NULL on this server.
                v.isEmpty() ? sqlite3_bind_null(s, index)
                            : sqlite3_bind_text(s, index, v.constData(), int(v.size()), SQLITE_TRANSIENT);
            else
                sqlite3_bind_blob(s, index, v.bytes.constData(), int(v.bytes.size()), SQLITE_TRANSIENT);
        },
        value);
}

} // namespace server::demo
