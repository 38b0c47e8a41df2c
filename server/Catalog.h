#pragma once
#include <QString>
#include <QStringList>

namespace server {

// What the statement rewriter needs to know about the server's objects. Object names are given
// as the rewriter maps them: upper case, schema and package joined by "__"
// ("VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO", "VANTO__CLAUSULA_IN").
class Catalog {
public:
    enum class ColumnKind { Unknown, Number, Date, Text, Blob };

    virtual ~Catalog() = default;
    // The schemas whose qualified names are mapped: VANTO, VANTO_FIS, VANTO_FIN, VANTO_MAT, VANTO_VEN, VANTO_GER.
    virtual bool isSchema(const QString& upperName) const = 0;
    // A server function or procedure registered on the connection.
    virtual bool isFunction(const QString& mappedName) const = 0;
    virtual ColumnKind columnKind(const QString& mappedTable, const QString& upperColumn) const = 0;
    // The table's columns in their declared order, upper case; empty for a table it does not know.
    virtual QStringList columnNames(const QString& /*mappedTable*/) const { return {}; }
    // The n of a VARCHAR2(n) column, in characters; 0 for any other column or one it does not know.
    virtual int textLength(const QString& /*mappedTable*/, const QString& /*upperColumn*/) const { return 0; }
    // Whether the session's role, which grants the server's tables, is enabled. DUAL and the server's
    // functions need no role.
    virtual bool serverTablesGranted() const = 0;
    // Whether the connection has a transaction open (COMMIT and ROLLBACK have something to end).
    virtual bool inTransaction() const { return false; }
};

} // namespace server
