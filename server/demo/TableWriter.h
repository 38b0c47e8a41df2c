#pragma once
#include "DemoValue.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <memory>

namespace server::demo {

class DemoConnection;
class DemoTable;

// The rows of one table with a fixed column list; every row counts on the connection. Columns are
// checked against the table when the writer is made (DemoConnection::openTable).
class TableWriter {
public:
    TableWriter(DemoConnection& connection, const QString& table, const QStringList& columns);
    ~TableWriter();
    TableWriter(const TableWriter&) = delete;
    TableWriter& operator=(const TableWriter&) = delete;

    // Values in the order of the column list.
    void insert(std::initializer_list<Value> values);

private:
    DemoConnection& m_connection;
    std::unique_ptr<DemoTable> m_table;
    int m_columnCount = 0;
};

} // namespace server::demo
