#pragma once
#include <QSet>
#include <QString>

class QSqlDatabase;

namespace platform::db {

// What the translation needs to know of the server's objects to read a dotted name as the server
// does: which first parts are schemas, which schema.name pairs are tables (so that a third part is
// a column), which are the server's functions, and which of them take no arguments (called without
// parentheses). Names
// are upper case, as the objects are created on PostgreSQL.
class PostgresCatalog {
public:
    void addSchema(const QString& schema) { m_schemas.insert(schema); }
    void addTable(const QString& schema, const QString& table) { m_tables.insert(schema + u'.' + table); }
    // name is the object's name on PostgreSQL: "GET_EMPRESA", or "PKG_VANTO__GET_EMPRESA" for a
    // package's function.
    void addFunctionWithoutArguments(const QString& schema, const QString& name) {
        m_functionsWithoutArguments.insert(schema + u'.' + name);
        addFunction(schema, name);
    }
    void addFunction(const QString& schema, const QString& name) { m_functions.insert(schema + u'.' + name); }

    bool isSchema(const QString& schema) const { return m_schemas.contains(schema); }
    bool isTable(const QString& schema, const QString& table) const {
        return m_tables.contains(schema + u'.' + table);
    }
    bool isFunctionWithoutArguments(const QString& schema, const QString& name) const {
        return m_functionsWithoutArguments.contains(schema + u'.' + name);
    }
    bool isFunction(const QString& schema, const QString& name) const {
        return m_functions.contains(schema + u'.' + name);
    }

    // Reads the server's schemas (those whose name is upper case), their tables and views and
    // their functions. Throws DatabaseError when the catalog cannot be read.
    static PostgresCatalog read(const QSqlDatabase& db);

private:
    QSet<QString> m_schemas;
    QSet<QString> m_tables;
    QSet<QString> m_functionsWithoutArguments;
    QSet<QString> m_functions;
};

} // namespace platform::db
