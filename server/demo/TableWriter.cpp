/*
 * Wraps one DemoTable opened on the connection. In debug builds it asserts that each row has one
 * value per column, then counts every inserted row on the connection.
 */
#include "TableWriter.h"

#include "DemoConnection.h"

namespace server::demo {

TableWriter::TableWriter(DemoConnection& connection, const QString& table, const QStringList& columns)
    : m_connection(connection), m_table(connection.openTable(table, columns)),
      m_columnCount(int(columns.size())) {}

TableWriter::~TableWriter() = default;

void TableWriter::insert(std::initializer_list<Value> values) {
    Q_ASSERT(int(values.size()) == m_columnCount);
    m_table->insert(values);
    m_connection.countRow();
}

} // namespace server::demo
