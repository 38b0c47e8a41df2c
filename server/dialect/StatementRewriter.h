#pragma once
#include "ExpressionRewriter.h"
#include "TableScope.h"
#include "TokenCursor.h"
#include <QString>
#include <span>

namespace server {
class Catalog;
}

namespace server::dialect {

// Rewrites one statement (without its ";") into the statement SQLite runs: the forms the server
// accepts and SQLite lacks ("DELETE t WHERE"), values converted to their column's type on INSERT
// and UPDATE, and the expressions throughout.
class StatementRewriter {
public:
    // The name of the rows of "INSERT ... SELECT" in the rewritten statement; the engine's messages
    // about it are about the statement's values.
    static constexpr const char* kInsertedRows = "ORA_INSERTED_ROWS";

    StatementRewriter(std::span<const Token> statement, const Catalog& catalog);

    QString rewriteStatement();
    // A procedure call of an anonymous block: "PKG.PROC(:a)" -> "SELECT PKG__PROC(:A)".
    QString rewriteCall();

private:
    QString rewriteDelete();
    QString rewriteInsert();
    QString rewriteUpdate();
    void rewriteColumnListAssignment(const QString& table, SqlWriter& out);
    QString convertedRows(const QString& table, const QStringList& columns, const QString& query);
    QString rewriteValueList(const QString& table, const QStringList& columns);
    QStringList readColumnList(SqlWriter& out);
    QString columnValue(const QString& table, const QString& column, const QString& value);
    QString finish(SqlWriter& out);

    TokenCursor cursor_;
    TableScope scope_;
    ExpressionRewriter expressions_;
    const Catalog& catalog_;
};

} // namespace server::dialect
