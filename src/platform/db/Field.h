#pragma once
#include "platform/core/Variant.h"
#include "platform/db/FieldType.h"

#include <QByteArray>
#include <QString>

namespace platform::db {

class Query;

// A column of an open query, read at the query's current row (or its edit buffer while editing).
// Fields belong to their query and go away when it closes.
class Field {
public:
    // size: the column's declared size in characters, 0 when the server tells none.
    Field(Query& query, int column, const QString& name, FieldType type, int size = 0)
        : m_query(query), m_column(column), m_name(name), m_type(type), m_size(size) {}

    // Exactly as the server named the column.
    QString name() const { return m_name; }
    FieldType dataType() const { return m_type; }
    // How many characters the values take on screen: a text column's declared size, else what its
    // type's values take (a date 10, a number 14); at least 1.
    int displayWidth() const;

    Variant value() const;
    // Only while the query is being edited; the value goes to the client cache, never to the server.
    void setValue(const Variant& value);
    bool isNull() const;
    // Null reads as "", 0 or day 0.
    QString asString() const;
    double asFloat() const;
    qint32 asInteger() const;
    double asDateTime() const;
    QByteArray asBytes() const;
    QString displayText() const;

    // The same at any row, for views that do not move the cursor.
    Variant valueAt(int row) const;
    QString displayTextAt(int row) const;

private:
    static QString displayTextOf(FieldType type, const Variant& value);

    Query& m_query;
    int m_column;
    QString m_name;
    FieldType m_type;
    int m_size;
};

} // namespace platform::db
