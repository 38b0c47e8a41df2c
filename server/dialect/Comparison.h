#pragma once
#include "TableScope.h"
#include "Token.h"
#include "server/Catalog.h"
#include <QString>
#include <span>
#include <vector>

namespace server::dialect {

// One side of a comparison: its rewritten text and what the tokens it was written with tell of it.
struct ComparisonOperand {
    enum class Shape { Null, Literal, Bind, Column, Expression };

    QString sql;
    Shape shape = Shape::Expression;
    Catalog::ColumnKind kind = Catalog::ColumnKind::Unknown;

    static ComparisonOperand of(std::span<const Token> source, const QString& sql, const TableScope& scope);
};

// The server compares a number with a text as numbers and a date with a text as dates, raising
// ORA-01722 / ORA-01843 when the text does not read; SQLite would compare them by storage class.
// Where a column of known kind meets anything else, the other side is converted to the column's
// kind, so the plain "column = :param" and "column = column" keep their index; where both kinds are
// known and equal the comparison stays as written; everything else goes through ORA_CMP.
QString rewriteComparison(const ComparisonOperand& left, const QString& op, const ComparisonOperand& right);
// "left [NOT] BETWEEN low AND high" by the same rules.
QString rewriteBetween(const ComparisonOperand& left, bool negated, const ComparisonOperand& low,
                       const ComparisonOperand& high);
// "left [NOT] IN (elements)" by the same rules: an element converted to an indexed column's kind,
// or compared as written, stays in the list; any other is compared through ORA_CMP, each such test
// joined to the list by OR (by AND for NOT IN), which keeps the list's meaning with NULLs.
QString rewriteInList(const ComparisonOperand& left, bool negated,
                      const std::vector<ComparisonOperand>& elements);

// A value converted to a column kind, as the server converts values it stores or compares.
QString convertedTo(Catalog::ColumnKind kind, const QString& sql);

} // namespace server::dialect
