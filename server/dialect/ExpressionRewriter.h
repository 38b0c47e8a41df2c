#pragma once
#include "Comparison.h"
#include "QualifiedName.h"
#include "SqlWriter.h"
#include "TableScope.h"
#include "TokenCursor.h"
#include <QString>

namespace server {
class Catalog;
}

namespace server::dialect {

struct CastType;

// Rewrites the expressions of a statement so SQLite computes what the server computes:
// arithmetic and "||" become ORA_* calls nested with the server's precedence, names are mapped,
// '' becomes NULL, comparisons follow the server's conversions (Comparison.h) and ORDER BY terms get
// the server's NULL placement; "column = DECODE(:b, 0, column, :b)" becomes a range with constant
// bounds (ColumnOrAny.h); a GROUP BY of keys that are constant in every row becomes "HAVING COUNT(*)
// > 0" (ConstantGroup.h). Keywords and everything
// between expressions pass through. Parenthesised groups, argument lists, CASE and OVER are
// rewritten recursively, at most kMaxNesting deep (ORA-00939 beyond). Calls are limited to the
// dialect's functions (ORA-00904) and number literals to what the server's NUMBER holds (ORA-01426).
// CAST and AVG convert their values by the server's rules, not the engine's.
class ExpressionRewriter {
public:
    using StopAt = bool (*)(const Token&);

    ExpressionRewriter(TokenCursor& cursor, const Catalog& catalog, const TableScope& scope)
        : cursor_(cursor), catalog_(catalog), scope_(scope) {}

    // Rewrites up to the end, an unread ")" that closes the enclosing group, or a token at this
    // level that `stop` accepts (left unread).
    QString rewriteSequence(StopAt stop = nullptr);

    // One arithmetic/concatenation run, e.g. a value of an INSERT or an UPDATE.
    QString rewriteExpression();

private:
    // An expression and the comparison, BETWEEN or IN list that may follow it.
    QString rewriteCondition();
    ComparisonOperand rewriteComparisonOperand();
    QString rewriteInList(const ComparisonOperand& left, bool negated);
    QString rewriteColumnOrAny(const QString& column, std::size_t columnTokens);
    QString rewriteTerm();
    QString rewriteOperand();
    QString rewriteRequiredOperand();
    QString rewriteNameOrCall();
    QString ownNameAlias(const MappedName& name, std::size_t start) const;
    QString rewriteCase();
    QString rewriteCast();
    CastType readCastType();
    QString rewriteAverageArgument();
    QString rewriteDecode();
    QString rewriteGroup();
    void rewriteOrderBy(SqlWriter& out);
    bool startsOperand(const Token& token) const;
    // Throws ORA-00904 for a call of a function the dialect does not offer.
    void checkCallable(const Token& name) const;
    void checkChainLength(int links) const;
    // Throws ORA-00904 for a quoted name that only names a column when its case is ignored.
    void checkQuotedSpelling(std::size_t start) const;
    // Whether the name at a position gives an expression or a table its alias.
    bool namesAliasAt(std::size_t position) const;

    class Nesting;
    // Groups, CASE and signs nest at most this deep (the server's own limit for nested subqueries).
    static constexpr int kMaxNesting = 255;

    TokenCursor& cursor_;
    const Catalog& catalog_;
    const TableScope& scope_;
    int depth_ = 0;
};

} // namespace server::dialect
