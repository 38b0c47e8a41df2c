#include "StatementRewriter.h"
#include "Comparison.h"
#include "DialectErrors.h"
#include "QualifiedName.h"
#include "server/Catalog.h"
#include "server/ServerError.h"
#include <QStringList>

namespace server::dialect {
StatementRewriter::StatementRewriter(std::span<const Token> statement, const Catalog& catalog)
    : cursor_(statement), scope_(statement, catalog), expressions_(cursor_, catalog, scope_),
      catalog_(catalog) {}

QString StatementRewriter::rewriteStatement() {
    const Token& first = cursor_.peek();
    if (first.isWord(u"DELETE")) return rewriteDelete();
    if (first.isWord(u"INSERT") && cursor_.peek(1).isWord(u"INTO") && cursor_.peek(2).isName())
        return rewriteInsert();
    if (first.isWord(u"UPDATE") && cursor_.peek(1).isName()) return rewriteUpdate();
    SqlWriter out;
    return finish(out);
}

QString StatementRewriter::rewriteCall() {
    if (!cursor_.peek().isName()) throw ServerError(errors::blockSyntaxError(cursor_.peek().text));
    const QString procedure = readQualifiedName(cursor_, catalog_).text;
    if (cursor_.atEnd()) return QStringLiteral("SELECT ") + procedure + "()";
    if (!cursor_.peek().isSymbol(u"(")) throw ServerError(errors::blockSyntaxError(cursor_.peek().text));
    SqlWriter out;
    out.append(QStringLiteral("SELECT ") + procedure, false);
    return finish(out);
}

QString StatementRewriter::rewriteDelete() {
    SqlWriter out;
    out.append(cursor_.next().text, false);
    // The server lets FROM out; SQLite needs it.
    cursor_.acceptWord(u"FROM");
    out.append("FROM", true);
    if (cursor_.peek().isName()) out.append(readQualifiedName(cursor_, catalog_).text, true);
    return finish(out);
}

namespace {
// "INSERT INTO t (SELECT ...)" and "INSERT INTO t SELECT ...": a query, not a column list.
bool startsQuery(const Token& token) {
    return token.isWord(u"SELECT") || token.isWord(u"WITH");
}
} // namespace

QString StatementRewriter::rewriteInsert() {
    SqlWriter out;
    out.append(cursor_.next().text, false);
    out.append(cursor_.next().text, true);
    const QString table = readQualifiedName(cursor_, catalog_).text;
    out.append(table, true);
    // Without a column list the values go to the table's columns in their order.
    const QStringList columns = cursor_.peek().isSymbol(u"(") && !startsQuery(cursor_.peek(1))
                                    ? readColumnList(out)
                                    : catalog_.columnNames(table);
    if (cursor_.peek().isWord(u"VALUES") && cursor_.peek(1).isSymbol(u"(")) {
        out.append(cursor_.next().text, true);
        out.append(rewriteValueList(table, columns), true);
        // The server inserts one row of values: further rows and RETURNING are the engine's, and
        // would be stored unconverted.
        if (!cursor_.atEnd()) throw ServerError(errors::kNotProperlyEnded);
        return out.text();
    }
    const bool query =
        startsQuery(cursor_.peek()) || (cursor_.peek().isSymbol(u"(") && startsQuery(cursor_.peek(1)));
    if (!query || columns.isEmpty()) return finish(out);
    const bool spaced = cursor_.peek().spaceBefore;
    // The engine takes no query in parentheses here: the group's contents are the query.
    const bool grouped = cursor_.acceptSymbol(u"(");
    const QString rewritten = expressions_.rewriteSequence();
    if (grouped) cursor_.expectClosingParenthesis();
    if (!cursor_.atEnd())
        throw ServerError(grouped ? errors::kNotProperlyEnded : errors::kMissingRightParenthesis);
    out.append(convertedRows(table, columns, rewritten), spaced);
    return out.text();
}

// The rows of "INSERT ... SELECT" converted to their columns' types as VALUES converts a value:
// the query becomes a named query whose columns are read by position.
QString StatementRewriter::convertedRows(const QString& table, const QStringList& columns,
                                         const QString& query) {
    QStringList names;
    QStringList values;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        names << QStringLiteral("C%1").arg(i + 1);
        values << columnValue(table, columns[i], names.back());
    }
    return QStringLiteral("WITH %1(%2) AS (%3) SELECT %4 FROM %1")
        .arg(QLatin1String(kInsertedRows), names.join(", "), query, values.join(", "));
}

QStringList StatementRewriter::readColumnList(SqlWriter& out) {
    const bool spaced = cursor_.next().spaceBefore;
    QStringList names;
    QStringList written;
    do {
        if (!cursor_.peek().isName()) throw ServerError(errors::kMissingExpression);
        names << cursor_.peek().name();
        written << cursor_.next().text;
    } while (cursor_.acceptSymbol(u","));
    cursor_.expectClosingParenthesis();
    out.append(u'(' + written.join(", ") + u')', spaced);
    return names;
}

QString StatementRewriter::rewriteValueList(const QString& table, const QStringList& columns) {
    cursor_.next();
    QStringList values;
    do {
        const QString value = expressions_.rewriteExpression();
        const qsizetype index = values.size();
        values << (index < columns.size() ? columnValue(table, columns[index], value) : value);
    } while (cursor_.acceptSymbol(u","));
    cursor_.expectClosingParenthesis();
    return QChar(u'(') + values.join(", ") + u')';
}

QString StatementRewriter::rewriteUpdate() {
    SqlWriter out;
    out.append(cursor_.next().text, false);
    const QString table = readQualifiedName(cursor_, catalog_).text;
    out.append(table, true);
    // The engine takes a table alias only after AS.
    if (cursor_.peek().isName() && !cursor_.peek().isWord(u"SET"))
        out.append("AS " + cursor_.next().text, true);
    if (!cursor_.peek().isWord(u"SET")) return finish(out);
    out.append(cursor_.next().text, true);
    for (;;) {
        if (cursor_.peek().isSymbol(u"(")) {
            rewriteColumnListAssignment(table, out);
            if (!cursor_.acceptSymbol(u",")) break;
            out.append(",", false);
            continue;
        }
        if (!cursor_.peek().isName()) break;
        const bool spaced = cursor_.peek().spaceBefore;
        const Token* column = &cursor_.next();
        QString written = column->text;
        while (cursor_.peek().isSymbol(u".") && cursor_.peek(1).isName()) {
            cursor_.next();
            column = &cursor_.next();
            written += u'.' + column->text;
        }
        out.append(written, spaced);
        if (!cursor_.peek().isSymbol(u"=")) break;
        out.append(cursor_.next().text, true);
        const bool valueSpaced = cursor_.peek().spaceBefore;
        out.append(columnValue(table, column->name(), expressions_.rewriteExpression()), valueSpaced);
        if (!cursor_.acceptSymbol(u",")) break;
        out.append(",", false);
    }
    return finish(out);
}

// "SET (a, b) = (SELECT x, y ...)": the query's row converted to the columns' types as the plain
// "SET a = x" converts a value. Only a query may stand on the right.
void StatementRewriter::rewriteColumnListAssignment(const QString& table, SqlWriter& out) {
    const QStringList columns = readColumnList(out);
    if (!cursor_.peek().isSymbol(u"=")) throw ServerError(errors::kMissingEqualSign);
    out.append(cursor_.next().text, true);
    const bool spaced = cursor_.peek().spaceBefore;
    if (!cursor_.acceptSymbol(u"(")) throw ServerError(errors::kMissingLeftParenthesis);
    if (!startsQuery(cursor_.peek())) throw ServerError(errors::kSetNeedsSubquery);
    const QString query = expressions_.rewriteSequence();
    cursor_.expectClosingParenthesis();
    out.append(u'(' + convertedRows(table, columns, query) + u')', spaced);
}

// The server converts a value to its column's type with the session's settings (decimal
// character, date format), and refuses a text longer than its VARCHAR2 column; SQLite would store
// the text as it is.
QString StatementRewriter::columnValue(const QString& table, const QString& column, const QString& value) {
    const Catalog::ColumnKind kind = catalog_.columnKind(table, column);
    const int length = kind == Catalog::ColumnKind::Text ? catalog_.textLength(table, column) : 0;
    if (length <= 0) return convertedTo(kind, value);
    QStringList parts = table.split(QStringLiteral("__"));
    parts << column.toUpper();
    const QString name = u'"' + parts.join(QStringLiteral("\".\"")) + u'"';
    return QStringLiteral("ORA_AS_VARCHAR2(") + value + u',' + QString::number(length) +
           QStringLiteral(", '") + QString(name).replace(u'\'', QStringLiteral("''")) + QStringLiteral("')");
}

QString StatementRewriter::finish(SqlWriter& out) {
    // Read before the rest is rewritten: the order in which arguments are evaluated is the compiler's.
    const bool spaced = cursor_.peek().spaceBefore;
    out.append(expressions_.rewriteSequence(), spaced);
    if (!cursor_.atEnd()) throw ServerError(errors::kMissingRightParenthesis);
    return out.text();
}

} // namespace server::dialect
