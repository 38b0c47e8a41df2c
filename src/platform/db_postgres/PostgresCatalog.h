#pragma once
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace platform::db {

// What the translation needs to know of the server's objects to read a dotted name as the server
// does: which first parts are schemas, which schema.name pairs are tables (so that a third part is
// a column), which are the server's functions, and which of them take no arguments (called without
// parentheses). Names
// are upper case, as the objects are created on PostgreSQL.
class PostgresCatalog {
public:
    // What a column holds, as the server converts a value written to it.
    enum class Kind { Number, Date, Text, Other };
    struct Column {
        QString name;
        Kind kind = Kind::Other;
        int length = 0; // the characters a text column holds; 0: no limit
    };

    void addSchema(const QString& schema) { m_schemas.insert(schema); }
    void addTable(const QString& schema, const QString& table) { m_tables.insert(schema + u'.' + table); }
    // name is the object's name on PostgreSQL: "GET_EMPRESA", or "PKG_VANTO__GET_EMPRESA" for a
    // package's function.
    void addFunctionWithoutArguments(const QString& schema, const QString& name) {
        m_functionsWithoutArguments.insert(schema + u'.' + name);
        addFunction(schema, name);
    }
    void addFunction(const QString& schema, const QString& name) { m_functions.insert(schema + u'.' + name); }

    // The columns of a table or view, in their order.
    void addColumn(const QString& schema, const QString& table, const Column& column) {
        m_columns[schema + u'.' + table].append(column);
    }
    QList<Column> columns(const QString& schema, const QString& table) const {
        return m_columns.value(schema + u'.' + table);
    }
    // A unique index or constraint of a server's table and the key's columns, in their order.
    void addUniqueKey(const QString& index, const QString& schema, const QString& table,
                      const QStringList& columns);
    // The key of a unique index as the server names it in ORA-00001: "SCHEMA.TABLE.COLUMN", the
    // columns of a key of several joined by ", "; empty for an index no server's table has, or one
    // that several schemas name alike (an error names the index alone).
    QString uniqueKey(const QString& index) const;

    // Whether the database has the dialect schema's objects (a bare database has not: the
    // translation then writes PostgreSQL's own forms where it would call them).
    void setHasDialectSchema(bool has) { m_hasDialectSchema = has; }
    bool hasDialectSchema() const { return m_hasDialectSchema; }

    bool isSchema(const QString& schema) const { return m_schemas.contains(schema); }
    bool isTable(const QString& schema, const QString& table) const {
        return m_tables.contains(schema + u'.' + table);
    }
    // The schemas that have a table or view of that name.
    QStringList schemasOfTable(const QString& table) const;
    bool isFunctionWithoutArguments(const QString& schema, const QString& name) const {
        return m_functionsWithoutArguments.contains(schema + u'.' + name);
    }
    bool isFunction(const QString& schema, const QString& name) const {
        return m_functions.contains(schema + u'.' + name);
    }

    // Reads the server's schemas (those whose name is upper case), their tables and views, their
    // functions, their tables' columns and unique keys. Throws DatabaseError when the catalog cannot
    // be read.
    static PostgresCatalog read(const QSqlDatabase& db);

private:
    bool m_hasDialectSchema = false;
    QSet<QString> m_schemas;
    QSet<QString> m_tables;
    QSet<QString> m_functionsWithoutArguments;
    QSet<QString> m_functions;
    QHash<QString, QList<Column>> m_columns;
    QHash<QString, QStringList> m_uniqueKeys; // index name: the key of each table that has one so named
};

} // namespace platform::db
