/*
 * Turns comparisons, BETWEEN and IN lists into SQL from operands that ComparisonOperand::of
 * classifies by their written tokens. Each rewrite either keeps the text as written, converts the
 * side facing an indexed column to that column's kind with ORA_AS_*, or falls back to ORA_CMP
 * tested against 0. All three share comparesAsWritten and isIndexedKind, so they choose alike.
 */
#include "Comparison.h"

namespace server::dialect {
namespace {

using Kind = Catalog::ColumnKind;
using Shape = ComparisonOperand::Shape;

// True only for an odd count that alternates name and ".", as in "a", "t.c" or "s.t.c"; an empty
// span or "t." fails.
bool isNameChain(std::span<const Token> source) {
    for (std::size_t i = 0; i < source.size(); ++i) {
        const bool ok = i % 2 == 0 ? source[i].isName() : source[i].isSymbol(u".");
        if (!ok) return false;
    }
    return source.size() % 2 == 1;
}

bool isKnown(Kind kind) {
    return kind == Kind::Number || kind == Kind::Text || kind == Kind::Date;
}

// A column whose kind decides the comparison and whose index is worth keeping.
bool isIndexedKind(const ComparisonOperand& operand) {
    // Text is left out, so a text column facing another kind goes through ORA_CMP rather than a
    // conversion.
    return operand.shape == Shape::Column && (operand.kind == Kind::Number || operand.kind == Kind::Date);
}

bool comparesAsWritten(const ComparisonOperand& left, const ComparisonOperand& right) {
    // A NULL side yields NULL whatever the kinds, so no conversion is needed.
    if (left.shape == Shape::Null || right.shape == Shape::Null) return true;
    if (isKnown(left.kind) && left.kind == right.kind) return true;
    // A join with an inline view's column: the view's values come from columns of the same kind.
    return left.shape == Shape::Column && right.shape == Shape::Column &&
           (left.kind == Kind::Unknown || right.kind == Kind::Unknown);
}

// The other side converted to the kind of an indexed column, unless it already is of that kind.
QString toKindOf(const ComparisonOperand& column, const ComparisonOperand& other) {
    // For example, a Number column against the bind :p gives "ORA_AS_NUMBER(:p)"; against NULL or
    // another Number the text stays as it is.
    return other.kind == column.kind || other.shape == Shape::Null ? other.sql
                                                                   : convertedTo(column.kind, other.sql);
}

QString compared(const ComparisonOperand& left, const ComparisonOperand& right) {
    return QStringLiteral("ORA_CMP(") + left.sql + u',' + right.sql + u')';
}

} // namespace

ComparisonOperand ComparisonOperand::of(std::span<const Token> source, const QString& sql,
                                        const TableScope& scope) {
    ComparisonOperand operand{sql};
    const bool signedNumber = source.size() == 2 && (source[0].isSymbol(u"-") || source[0].isSymbol(u"+")) &&
                              source[1].kind == TokenKind::Number;
    // This is checked on the rewritten text, so a '' literal, which is rewritten to NULL, also
    // counts as NULL.
    if (sql == u"NULL") {
        operand.shape = Shape::Null;
    } else if (source.size() == 1 && source[0].kind == TokenKind::String) {
        operand = {sql, Shape::Literal, Kind::Text};
    } else if ((source.size() == 1 && source[0].kind == TokenKind::Number) || signedNumber) {
        operand = {sql, Shape::Literal, Kind::Number};
    } else if (source.size() == 1 && source[0].kind == TokenKind::Bind) {
        operand.shape = Shape::Bind;
    } else if (isNameChain(source) && !sql.endsWith(u')')) { // not SYSDATE or a package function
        operand = {sql, Shape::Column, scope.columnKind(source)};
    }
    // Anything else keeps the Expression shape and Unknown kind from the member defaults.
    return operand;
}

QString convertedTo(Catalog::ColumnKind kind, const QString& sql) {
    switch (kind) {
    case Kind::Number:
        return QStringLiteral("ORA_AS_NUMBER(") + sql + u')';
    case Kind::Date:
        return QStringLiteral("ORA_AS_DATE(") + sql + u')';
    case Kind::Text:
        return QStringLiteral("ORA_AS_TEXT(") + sql + u')';
    case Kind::Blob:
    case Kind::Unknown:
        break;
    }
    return sql;
}

QString rewriteComparison(const ComparisonOperand& left, const QString& op, const ComparisonOperand& right) {
    if (comparesAsWritten(left, right)) return left.sql + u' ' + op + u' ' + right.sql;
    if (isIndexedKind(left)) return left.sql + u' ' + op + u' ' + toKindOf(left, right);
    if (isIndexedKind(right)) return toKindOf(right, left) + u' ' + op + u' ' + right.sql;
    // ORA_CMP's result is tested against 0 with the same operator, so "a < b" becomes
    // "ORA_CMP(a,b) < 0".
    return compared(left, right) + u' ' + op + QStringLiteral(" 0");
}

QString rewriteBetween(const ComparisonOperand& left, bool negated, const ComparisonOperand& low,
                       const ComparisonOperand& high) {
    const QString keyword = negated ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN ");
    // Both bounds must pass on their own; one mismatch sends the whole BETWEEN down the next
    // branch.
    if (comparesAsWritten(left, low) && comparesAsWritten(left, high))
        return left.sql + keyword + low.sql + QStringLiteral(" AND ") + high.sql;
    if (isIndexedKind(left))
        return left.sql + keyword + toKindOf(left, low) + QStringLiteral(" AND ") + toKindOf(left, high);
    // The range becomes two ORA_CMP tests, so NOT applies to the pair: NOT (low test AND high
    // test).
    const QString within = u'(' + compared(left, low) + QStringLiteral(" >= 0 AND ") + compared(left, high) +
                           QStringLiteral(" <= 0)");
    return negated ? QStringLiteral("NOT ") + within : within;
}

QString rewriteInList(const ComparisonOperand& left, bool negated,
                      const std::vector<ComparisonOperand>& elements) {
    QStringList listed;
    QStringList tests;
    for (const ComparisonOperand& element : elements) {
        // Each element picks its own branch, so one list can mix plain, converted and ORA_CMP
        // members.
        if (comparesAsWritten(left, element))
            listed << element.sql;
        else if (isIndexedKind(left))
            listed << toKindOf(left, element);
        else
            tests << compared(left, element) + (negated ? QStringLiteral(" <> 0") : QStringLiteral(" = 0"));
    }
    const QString list = left.sql + (negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) +
                         listed.join(QStringLiteral(", ")) + u')';
    if (tests.isEmpty()) return list;
    // For example, a Text column c with 'a' and :b gives "(c IN ('a') OR ORA_CMP(c,:b) = 0)"; with
    // no listed element the empty "IN ()" is dropped.
    if (!listed.isEmpty()) tests.prepend(list);
    return u'(' + tests.join(negated ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) + u')';
}

} // namespace server::dialect
