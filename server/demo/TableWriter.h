#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <sqlite3.h>
#include <variant>

namespace server::demo {

class DemoConnection;

// Bytes stored as a BLOB (a logo or a stored DATE), as opposed to text.
struct Blob {
    QByteArray bytes;
};

// One column value: NULL, NUMBER (integer or real), VARCHAR2 text (UTF-8) or BLOB.
using Value = std::variant<std::monostate, qint64, double, QByteArray, Blob>;

inline Value text(const char* utf8) {
    return QByteArray(utf8);
}
inline Value text(const QString& s) {
    return s.toUtf8();
}

// A prepared INSERT into one table with a fixed column list; every row counts on the connection.
// Columns are checked against the table when the writer is made, so a schema change shows up as a
// clear error naming the column rather than as a silently different demo.
class TableWriter {
public:
    TableWriter(DemoConnection& connection, const QString& table, const QStringList& columns);
    ~TableWriter();
    TableWriter(const TableWriter&) = delete;
    TableWriter& operator=(const TableWriter&) = delete;

    // Values in the order of the column list.
    void insert(std::initializer_list<Value> values);

private:
    void bind(int index, const Value& value);

    DemoConnection& m_connection;
    QString m_table;
    int m_columnCount = 0;
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace server::demo
