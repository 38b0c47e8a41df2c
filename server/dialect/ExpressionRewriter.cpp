#include "ExpressionRewriter.h"
#include "ColumnOrAny.h"
#include "ConstantGroup.h"
#include "DialectErrors.h"
#include "OperatorChain.h"
#include "QualifiedName.h"
#include "Translation.h"
#include "ValuedSubquery.h"
#include "server/Catalog.h"
#include "server/ServerError.h"
#include "server/Values.h"
#include <QSet>
#include <QStringList>
#include <cstdlib>

namespace server::dialect {

// A type of CAST as written: its words ("DOUBLE PRECISION") and the sizes in its parentheses.
struct CastType {
    QString name;
    QList<int> sizes;
};

namespace {

// Words that are never an operand, so that "THEN -1" keeps its unary minus and "IN (" is a group.
bool isKeyword(const Token& token) {
    static const QSet<QString> keywords = {
        "ALL",     "AND",    "ANY",       "AS",        "ASC",    "BETWEEN",   "BY",     "CROSS",
        "CURRENT", "DELETE", "DESC",      "DISTINCT",  "ELSE",   "END",       "ESCAPE", "EXCEPT",
        "EXISTS",  "FETCH",  "FIRST",     "FOLLOWING", "FOR",    "FROM",      "FULL",   "GROUP",
        "GROUPS",  "HAVING", "IN",        "INNER",     "INSERT", "INTERSECT", "INTO",   "IS",
        "JOIN",    "LAST",   "LEFT",      "LIKE",      "LIMIT",  "MERGE",     "MINUS",  "NATURAL",
        "NEXT",    "NOT",    "NULLS",     "OFFSET",    "ON",     "ONLY",      "OR",     "ORDER",
        "OUTER",   "OVER",   "PARTITION", "PRECEDING", "PRIOR",  "RANGE",     "RIGHT",  "ROW",
        "ROWS",    "SELECT", "SET",       "SOME",      "THEN",   "UNBOUNDED", "UNION",  "UPDATE",
        "USING",   "VALUES", "WHEN",      "WHERE",     "WITH"};
    return token.kind == TokenKind::Word && keywords.contains(token.text);
}

bool isAdditive(const Token& token) {
    return token.isSymbol(u"+") || token.isSymbol(u"-") || token.isSymbol(u"||");
}

bool isComparison(const Token& token) {
    static const QStringView operators[] = {u"=", u"<>", u"!=", u"<", u">", u"<=", u">="};
    for (QStringView op : operators)
        if (token.isSymbol(op)) return true;
    return false;
}

bool isMultiplicative(const Token& token) {
    return token.isSymbol(u"*") || token.isSymbol(u"/");
}

QString operatorFunction(const Token& op) {
    if (op.text == u"+") return "ORA_ADD";
    if (op.text == u"-") return "ORA_SUB";
    if (op.text == u"*") return "ORA_MUL";
    if (op.text == u"/") return "ORA_DIV";
    return "ORA_CONCAT";
}

// A literal the server's NUMBER cannot hold ("1e999") fails as the server fails it, and so does one
// written with more digits than held, which would otherwise be rounded and print as if exact.
const QString& checkedNumberLiteral(const QString& text) {
    if (!fitsNumber(std::strtod(text.toLatin1().constData(), nullptr)) || exceedsHeldDigits(text))
        throw ServerError(numericOverflowError());
    return text;
}

bool isComma(const Token& token) {
    return token.isSymbol(u",");
}

bool endsOrderByTerm(const Token& token) {
    static const QStringView closers[] = {u"LIMIT", u"OFFSET", u"FETCH", u"FOR",
                                          u"ROWS",  u"RANGE",  u"GROUPS"};
    if (token.isSymbol(u",")) return true;
    for (QStringView closer : closers) {
        if (token.isWord(closer)) return true;
    }
    return false;
}

bool endsCase(const Token& token) {
    return token.isWord(u"END");
}

bool endsCastValue(const Token& token) {
    return token.isWord(u"AS");
}

// What CAST to a type is. The engine's own CAST reads any text as a number ('abc' as 0, '1e999' as
// infinity) and a date as a number, and takes from the type only its affinity (no rounding to a
// scale, no length); the server converts by its own rules and refuses what the type cannot hold.
QString castConversion(const CastType& type, const QString& value) {
    static const QSet<QString> numbers = {"NUMBER", "NUMERIC", "DECIMAL", "DEC"};
    static const QSet<QString> integers = {"INTEGER", "INT", "SMALLINT"};
    static const QSet<QString> floats = {"FLOAT", "REAL", "DOUBLE PRECISION", "BINARY_FLOAT",
                                         "BINARY_DOUBLE"};
    static const QSet<QString> varyingTexts = {"VARCHAR2", "VARCHAR", "NVARCHAR2"};
    static const QSet<QString> fixedTexts = {"CHAR", "NCHAR"};
    const QString number = QStringLiteral("ORA_AS_NUMBER(") + value + u')';
    const QString text = QStringLiteral("ORA_AS_TEXT(") + value + u')';
    auto withSizes = [](const QString& function, const QString& converted, int first, int second) {
        return function + u'(' + converted + u',' + QString::number(first) + u',' + QString::number(second) +
               u')';
    };
    const qsizetype sizes = type.sizes.size();
    if (numbers.contains(type.name) && sizes <= 2) {
        // NUMBER alone holds any number; the ANSI names without a precision are NUMBER(38).
        if (sizes == 0 && type.name == u"NUMBER") return number;
        const int precision = sizes > 0 ? type.sizes[0] : 38;
        const int scale = sizes > 1 ? type.sizes[1] : 0;
        if (precision < 1 || precision > 38)
            throw ServerError(
                QStringLiteral("ORA-01727: numeric precision specifier is out of range (1 to 38)"));
        if (scale < -84 || scale > 127)
            throw ServerError(
                QStringLiteral("ORA-01728: numeric scale specifier is out of range (-84 to 127)"));
        return withSizes(QStringLiteral("ORA_CAST_NUMBER"), number, precision, scale);
    }
    if (integers.contains(type.name) && sizes == 0)
        return withSizes(QStringLiteral("ORA_CAST_NUMBER"), number, 38, 0);
    if (floats.contains(type.name) && sizes <= (type.name == u"FLOAT" ? 1 : 0)) return number;
    const bool fixed = fixedTexts.contains(type.name);
    if ((fixed || varyingTexts.contains(type.name)) && sizes <= 1) {
        if (sizes == 0 && !fixed) throw ServerError(QStringLiteral("ORA-00906: missing left parenthesis"));
        const int length = sizes > 0 ? type.sizes[0] : 1;
        if (length < 1 || length > 4000)
            throw ServerError(QStringLiteral("ORA-00910: specified length too long for its datatype"));
        return withSizes(QStringLiteral("ORA_CAST_TEXT"), text, length, fixed ? 1 : 0);
    }
    if (type.name == u"CLOB" && sizes == 0) return text;
    if (type.name == u"DATE" && sizes == 0) return QStringLiteral("ORA_AS_DATE(") + value + u')';
    throw ServerError(QStringLiteral("ORA-00902: invalid datatype"));
}

// The server sorts NULL above every value; a term that does not say where NULLs go gets that.
QString nullPlacementFor(std::span<const Token> term) {
    int depth = 0;
    for (const Token& token : term) {
        if (token.isSymbol(u"("))
            ++depth;
        else if (token.isSymbol(u")"))
            --depth;
        else if (depth == 0 && token.isWord(u"NULLS"))
            return {};
    }
    return term.back().isWord(u"DESC") ? "NULLS FIRST" : "NULLS LAST";
}

// Nothing but a comma, FROM or the end of its group follows a select-list item without an alias.
bool endsUnaliasedItem(const Token& token) {
    return token.kind == TokenKind::End || token.isSymbol(u",") || token.isSymbol(u")") ||
           token.isWord(u"FROM");
}

// The server names an unaliased column after the expression as written, blanks left out, where
// SQLite would take the rewritten text ("ORA_SYSDATE()" for SYSDATE). A plain column name keeps the
// engine's naming, which already is the server's.
QString serverColumnName(std::span<const Token> item, const QString& rewritten) {
    QString written;
    bool plainName = true;
    for (const Token& token : item) {
        written += token.text;
        plainName =
            plainName && (token.kind == TokenKind::Word || token.kind == TokenKind::QuotedIdentifier ||
                          token.isSymbol(u".") || token.isSymbol(u"*"));
    }
    if (plainName && written == rewritten) return {};
    written.replace(u'"', QLatin1String("\"\""));
    return u'"' + written + u'"';
}

} // namespace

// One level deeper into a group, CASE or signed operand; the recursion is bounded so that no
// statement can exhaust the stack.
class ExpressionRewriter::Nesting {
public:
    explicit Nesting(int& depth) : depth_(depth) {
        if (++depth_ > kMaxNesting) {
            --depth_;
            throw ServerError(errors::kNestedTooDeeply);
        }
    }
    ~Nesting() { --depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

private:
    int& depth_;
};

QString ExpressionRewriter::rewriteSequence(StopAt stop) {
    SqlWriter out;
    bool inSelectList = false;
    bool atSelectItem = false;
    bool inWithList = false;
    while (!cursor_.atEnd() && !cursor_.peek().isSymbol(u")") && !(stop && stop(cursor_.peek()))) {
        const Token& token = cursor_.peek();
        const bool itemStart = atSelectItem;
        atSelectItem = false;
        if (token.isWord(u"WITH")) {
            out.append(cursor_.next().text, token.spaceBefore);
            inWithList = true;
        } else if (inWithList && token.isName() && cursor_.peek(1).isSymbol(u"(")) {
            // A query name with its column list, "WITH q (a, b) AS (...)": not a call.
            out.append(cursor_.next().text, token.spaceBefore);
            const bool spaced = cursor_.peek().spaceBefore; // before the group is read
            out.append(rewriteGroup(), spaced);
        } else if (token.isWord(u"SELECT") ||
                   (itemStart && (token.isWord(u"DISTINCT") || token.isWord(u"ALL")))) {
            out.append(cursor_.next().text, token.spaceBefore);
            inSelectList = atSelectItem = true;
            inWithList = false;
        } else if (inSelectList && token.isSymbol(u",")) {
            out.append(cursor_.next().text, token.spaceBefore);
            atSelectItem = true;
        } else if (itemStart && startsOperand(token)) {
            const std::size_t start = cursor_.position();
            const QString expression = rewriteExpression();
            out.append(expression, token.spaceBefore);
            if (endsUnaliasedItem(cursor_.peek()))
                out.append(serverColumnName(cursor_.since(start), expression), true);
        } else if (token.isWord(u"FROM")) {
            inSelectList = false;
            out.append(cursor_.next().text, token.spaceBefore);
        } else if (token.isWord(u"ORDER") && cursor_.peek(1).isWord(u"BY")) {
            cursor_.next();
            cursor_.next();
            out.append("ORDER BY", token.spaceBefore);
            rewriteOrderBy(out);
        } else if (const std::size_t keysEnd = constantGroupEnd(cursor_.all(), cursor_.position())) {
            // One group of every row, aggregated without sorting them (ConstantGroup.h).
            while (cursor_.position() < keysEnd)
                cursor_.next();
            out.append("HAVING COUNT(*) > 0", token.spaceBefore);
        } else if (token.isWord(u"AS") && cursor_.peek(1).isName()) {
            // An alias is a name, never a pseudo-column: "AS user".
            out.append(cursor_.next().text, token.spaceBefore);
            out.append(cursor_.peek().text, cursor_.peek().spaceBefore);
            cursor_.next();
        } else if (token.isWord(u"MINUS")) {
            out.append("EXCEPT", cursor_.next().spaceBefore);
        } else if (startsOperand(token)) {
            out.append(rewriteCondition(), token.spaceBefore);
        } else {
            out.append(cursor_.next().text, token.spaceBefore);
        }
    }
    return out.text();
}

ComparisonOperand ExpressionRewriter::rewriteComparisonOperand() {
    const std::size_t start = cursor_.position();
    const QString sql = rewriteExpression();
    return ComparisonOperand::of(cursor_.since(start), sql, scope_);
}

QString ExpressionRewriter::rewriteCondition() {
    const std::size_t start = cursor_.position();
    const ComparisonOperand left = rewriteComparisonOperand();
    const Token& next = cursor_.peek();
    if (next.isSymbol(u"=") && left.shape == ComparisonOperand::Shape::Column &&
        left.kind == Catalog::ColumnKind::Number && isColumnOrAny(cursor_, 1, cursor_.since(start))) {
        cursor_.next();
        return rewriteColumnOrAny(left.sql, cursor_.since(start).size() - 1);
    }
    if (isComparison(next) && startsOperand(cursor_.peek(1))) {
        const QString op = cursor_.next().text;
        return rewriteComparison(left, op, rewriteComparisonOperand());
    }
    const bool negated = next.isWord(u"NOT");
    const Token& keyword = cursor_.peek(negated ? 1 : 0);
    if (keyword.isWord(u"BETWEEN")) {
        if (negated) cursor_.next();
        cursor_.next();
        const ComparisonOperand low = rewriteComparisonOperand();
        if (!cursor_.acceptWord(u"AND")) throw ServerError(errors::kMissingKeyword);
        return rewriteBetween(left, negated, low, rewriteComparisonOperand());
    }
    if (keyword.isWord(u"IN") && cursor_.peek(negated ? 2 : 1).isSymbol(u"(") &&
        !cursor_.peek(negated ? 3 : 2).isWord(u"SELECT") && !cursor_.peek(negated ? 3 : 2).isWord(u"WITH")) {
        if (negated) cursor_.next();
        cursor_.next();
        return rewriteInList(left, negated);
    }
    return left.sql;
}

// "column = DECODE(e, s, column, d)", the cursor on DECODE (ColumnOrAny.h).
QString ExpressionRewriter::rewriteColumnOrAny(const QString& column, std::size_t columnTokens) {
    cursor_.next();
    cursor_.next();
    const QString e = rewriteExpression();
    cursor_.next();
    const QString s = rewriteExpression();
    for (std::size_t i = 0; i < columnTokens + 2; ++i) // the comma, the column and the comma after it
        cursor_.next();
    const QString d = rewriteExpression();
    cursor_.expectClosingParenthesis();
    return columnOrAnyRange(column, e, s, d);
}

QString ExpressionRewriter::rewriteInList(const ComparisonOperand& left, bool negated) {
    cursor_.next();
    std::vector<ComparisonOperand> elements;
    do {
        elements.push_back(rewriteComparisonOperand());
    } while (cursor_.acceptSymbol(u","));
    cursor_.expectClosingParenthesis();
    return server::dialect::rewriteInList(left, negated, elements);
}

QString ExpressionRewriter::rewriteExpression() {
    OperatorChain chain(rewriteTerm());
    for (int links = 1; isAdditive(cursor_.peek()); ++links) {
        checkChainLength(links);
        const Token& op = cursor_.next();
        chain.apply(operatorFunction(op), rewriteTerm());
    }
    return chain.text();
}

QString ExpressionRewriter::rewriteTerm() {
    OperatorChain chain(rewriteRequiredOperand());
    for (int links = 1; isMultiplicative(cursor_.peek()); ++links) {
        // "*" is a multiplication only between two operands; otherwise it is "t.*" or "count(*)".
        if (cursor_.peek().isSymbol(u"*") && !startsOperand(cursor_.peek(1))) break;
        checkChainLength(links);
        const Token& op = cursor_.next();
        chain.apply(operatorFunction(op), rewriteRequiredOperand());
    }
    return chain.text();
}

QString ExpressionRewriter::rewriteRequiredOperand() {
    if (!startsOperand(cursor_.peek())) throw ServerError(errors::kMissingExpression);
    return rewriteOperand();
}

QString ExpressionRewriter::rewriteOperand() {
    const Token& token = cursor_.peek();
    switch (token.kind) {
    case TokenKind::String:
        cursor_.next();
        // The server has no empty string: '' is NULL.
        return token.text == u"''" ? QString("NULL") : token.text;
    case TokenKind::Number:
        return checkedNumberLiteral(cursor_.next().text);
    case TokenKind::Bind:
        return cursor_.next().text;
    case TokenKind::Word:
        return token.isWord(u"CASE") ? rewriteCase() : rewriteNameOrCall();
    case TokenKind::QuotedIdentifier:
        return rewriteNameOrCall();
    case TokenKind::Symbol:
        break;
    case TokenKind::End:
        throw ServerError(errors::kMissingExpression);
    }
    if (token.isSymbol(u"(")) return rewriteGroup();
    const Nesting nesting(depth_);
    SqlWriter sign;
    sign.append(cursor_.next().text, false);
    sign.append(rewriteRequiredOperand(), false);
    return sign.text();
}

QString ExpressionRewriter::rewriteNameOrCall() {
    const Token& first = cursor_.peek();
    const std::size_t start = cursor_.position();
    const MappedName name = readQualifiedName(cursor_, catalog_);
    if (cursor_.peek().isSymbol(u"(") && cursor_.since(start).size() == 1) {
        if (first.isWord(u"CAST")) return rewriteCast();
        checkCallable(first);
    }
    if (!cursor_.peek().isSymbol(u"(")) {
        checkQuotedSpelling(start);
        if (const QString alias = ownNameAlias(name, start); !alias.isEmpty())
            return name.text + " AS " + alias;
        const bool calledWithoutParentheses =
            name.role == NameRole::PackageFunction ||
            (name.role == NameRole::SchemaObject && catalog_.isFunction(name.text));
        return calledWithoutParentheses ? name.text + "()" : name.text;
    }
    if (first.isWord(u"DECODE") && cursor_.since(start).size() == 1) return rewriteDecode();
    QString text = name.text + (first.isWord(u"AVG") ? rewriteAverageArgument() : rewriteGroup());
    if (cursor_.peek().isWord(u"OVER") && cursor_.peek(1).isSymbol(u"(")) {
        cursor_.next();
        text += QStringLiteral(" OVER ") + rewriteGroup();
    }
    return text;
}

// A schema's table named in FROM or JOIN without an alias answers to its own name, as on the
// server: "from vanto.t where t.c = 1". Its mapped name (VANTO__T) would not, so the table gets
// that name as its alias. Empty when the name is not such a table reference.
QString ExpressionRewriter::ownNameAlias(const MappedName& name, std::size_t start) const {
    if (name.role != NameRole::SchemaObject || catalog_.isFunction(name.text)) return {};
    const Token* before = cursor_.before(start);
    if (!before || !(before->isWord(u"FROM") || before->isWord(u"JOIN")) ||
        !endsTableReference(cursor_.peek()))
        return {};
    const Token& table = cursor_.since(start).back();
    return table.kind == TokenKind::QuotedIdentifier ? table.text : table.name().toUpper();
}

// A quoted name is spelt exactly on the server: "descricao" is no name of the column DESCRICAO,
// which the engine would match whatever the case (a stale name in a search would filter or sort by
// the wrong column silently). It still names an alias the statement spells that way.
void ExpressionRewriter::checkQuotedSpelling(std::size_t start) const {
    const std::span<const Token> name = cursor_.since(start);
    const Token& last = name.back();
    if (last.kind != TokenKind::QuotedIdentifier || namesAliasAt(start)) return;
    const QString spelt = last.name();
    if (spelt == spelt.toUpper() || !scope_.namesColumnIgnoringCase(name)) return;
    const std::span<const Token> all = cursor_.all();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].kind == TokenKind::QuotedIdentifier && all[i].text == last.text && namesAliasAt(i)) return;
    }
    throw ServerError(errors::invalidIdentifier(spelt));
}

bool ExpressionRewriter::namesAliasAt(std::size_t position) const {
    const Token* before = cursor_.before(position);
    if (!before) return false;
    switch (before->kind) {
    case TokenKind::Word:
        return before->isWord(u"AS") || !isKeyword(*before);
    case TokenKind::QuotedIdentifier:
    case TokenKind::String:
    case TokenKind::Number:
    case TokenKind::Bind:
        return true;
    case TokenKind::Symbol:
        return before->isSymbol(u")");
    case TokenKind::End:
        return false;
    }
    return false;
}

// Every operator of a run nests the rewritten call one level deeper.
void ExpressionRewriter::checkChainLength(int links) const {
    if (depth_ + links > kMaxNesting) throw ServerError(errors::kNestedTooDeeply);
}

// Only the dialect's functions may be called: SQLite's other functions (fts3_tokenizer hands out
// a live address, load_extension loads code) are as unknown as any misspelt name.
void ExpressionRewriter::checkCallable(const Token& name) const {
    // The block runner is the rewriter's own: a call of it would run statements never rewritten.
    const QString upper = name.name().toUpper();
    if (!catalog_.isFunction(upper) || upper == QLatin1String(kBlockRunner))
        throw ServerError(errors::invalidIdentifier(name.name()));
}

QString ExpressionRewriter::rewriteCase() {
    const Nesting nesting(depth_);
    cursor_.next();
    const QString body = rewriteSequence(endsCase);
    if (!cursor_.acceptWord(u"END")) throw ServerError(errors::kMissingKeyword);
    return QStringLiteral("CASE ") + body + " END";
}

// CAST(value AS type): converted by the server's rules (castConversion); nothing of the engine's
// CAST is left.
QString ExpressionRewriter::rewriteCast() {
    const Nesting nesting(depth_);
    cursor_.next();
    const QString value = rewriteSequence(endsCastValue);
    if (value.isEmpty()) throw ServerError(errors::kMissingExpression);
    if (!cursor_.acceptWord(u"AS") || !cursor_.peek().isName()) throw ServerError(errors::kMissingKeyword);
    const CastType type = readCastType();
    cursor_.expectClosingParenthesis();
    return castConversion(type, value);
}

// The type's words and its sizes: "VARCHAR2(10 CHAR)" is VARCHAR2 of 10, "NUMBER(12, -2)" NUMBER of
// 12 and -2. A quoted name is no type.
CastType ExpressionRewriter::readCastType() {
    CastType type;
    QStringList words;
    while (cursor_.peek().kind == TokenKind::Word)
        words << cursor_.next().text;
    type.name = words.join(u' ');
    if (!cursor_.acceptSymbol(u"(")) return type;
    do {
        const bool negative = cursor_.acceptSymbol(u"-");
        bool whole = false;
        const int size = cursor_.peek().kind == TokenKind::Number ? cursor_.peek().text.toInt(&whole) : 0;
        if (!whole) throw ServerError(errors::kMissingRightParenthesis);
        cursor_.next();
        type.sizes << (negative ? -size : size);
    } while (cursor_.acceptSymbol(u","));
    // The length's unit: the server's lengths here are counted in characters either way.
    if (type.sizes.size() == 1 && (cursor_.peek().isWord(u"CHAR") || cursor_.peek().isWord(u"BYTE")))
        cursor_.next();
    cursor_.expectClosingParenthesis();
    return type;
}

// AVG is the engine's, which takes any text for 0 ('abc', '1e999'): its argument is read as a
// number by the server's rules first (ORA-01722, ORA-01426; a date ORA-00932).
QString ExpressionRewriter::rewriteAverageArgument() {
    const Nesting nesting(depth_);
    cursor_.next();
    QString quantifier;
    if (cursor_.peek().isWord(u"DISTINCT") || cursor_.peek().isWord(u"ALL"))
        quantifier = cursor_.next().text + u' ';
    const QString value = rewriteSequence();
    cursor_.expectClosingParenthesis();
    if (value.isEmpty()) throw ServerError(errors::kMissingExpression);
    return QStringLiteral("(") + quantifier + "ORA_AS_NUMBER(" + value + "))";
}

// DECODE(e, s1, r1, ..., [d]) computes only the result it chooses, as on the server, so that
// "decode(n, 0, 0, v / n)" gives 0 for n = 0: the function finds which search matches (its own
// comparison: NULL matches NULL, compared as e's kind), and a CASE takes that result alone. Fewer
// than three arguments stay a call, which the function refuses.
QString ExpressionRewriter::rewriteDecode() {
    const Nesting nesting(depth_);
    cursor_.next();
    QStringList arguments;
    do {
        arguments << rewriteSequence(isComma);
    } while (cursor_.acceptSymbol(u","));
    cursor_.expectClosingParenthesis();
    const qsizetype searches = (arguments.size() - 1) / 2;
    if (searches < 1 || arguments.contains(QString()))
        return QStringLiteral("DECODE(") + arguments.join(u',') + u')';
    QString match = QStringLiteral("DECODE(") + arguments[0];
    QString choice;
    for (qsizetype i = 0; i < searches; ++i) {
        match += QStringLiteral(",%1,%2").arg(arguments[1 + 2 * i]).arg(i + 1);
        choice += QStringLiteral(" WHEN %1 THEN %2").arg(i + 1).arg(arguments[2 + 2 * i]);
    }
    const bool hasDefault = arguments.size() % 2 == 0;
    return QStringLiteral("CASE ") + match + QStringLiteral(",0)") + choice +
           (hasDefault ? QStringLiteral(" ELSE ") + arguments.last() : QString()) + QStringLiteral(" END");
}

QString ExpressionRewriter::rewriteGroup() {
    const Nesting nesting(depth_);
    const std::size_t open = cursor_.position();
    cursor_.next();
    const QString inner = rewriteSequence();
    cursor_.expectClosingParenthesis();
    // A subquery whose server-computed column is named twice outside, or that is joined, stays whole
    // (ValuedSubquery.h).
    const bool keptWhole = isValuedSubquery(cursor_.all(), open, cursor_.position() - 1, catalog_);
    return QChar(u'(') + inner + (keptWhole ? QStringLiteral(" LIMIT -1 OFFSET 0") : QString()) + u')';
}

void ExpressionRewriter::rewriteOrderBy(SqlWriter& out) {
    for (;;) {
        const std::size_t start = cursor_.position();
        const QString term = rewriteSequence(endsOrderByTerm);
        if (term.isEmpty()) throw ServerError(errors::kMissingExpression);
        out.append(term, true);
        out.append(nullPlacementFor(cursor_.since(start)), true);
        if (!cursor_.acceptSymbol(u",")) return;
        out.append(",", false);
    }
}

bool ExpressionRewriter::startsOperand(const Token& token) const {
    switch (token.kind) {
    case TokenKind::String:
    case TokenKind::Number:
    case TokenKind::Bind:
    case TokenKind::QuotedIdentifier:
        return true;
    case TokenKind::Word:
        return !isKeyword(token);
    case TokenKind::Symbol:
        return token.isSymbol(u"(") || token.isSymbol(u"-") || token.isSymbol(u"+");
    case TokenKind::End:
        return false;
    }
    return false;
}

} // namespace server::dialect
