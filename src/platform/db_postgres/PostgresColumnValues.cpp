/*
 * Computes, for one tokenized INSERT or UPDATE on a schema-qualified catalog table, the texts to
 * write around each value bound for a column so that it passes through the dialect schema's
 * conversion functions. take picks insert or update by the first token. table finds the columns
 * and sets m_table. items and closing pair each value or select item with a target column, and
 * checkCount tests the counts. Queries feeding columns go through query and branch, which split
 * set-operator arms and strip aliases. convert records the texts in m_insertions by token index.
 */
#include "platform/db_postgres/PostgresColumnValues.h"

#include "platform/db_postgres/PostgresTranslator.h"

#include "server/ServerError.h"

#include <vector>

namespace platform::db {

namespace {

using server::dialect::Token;
using server::dialect::TokenKind;
using Tokens = std::span<const Token>;
using Kind = PostgresCatalog::Kind;
using Column = PostgresCatalog::Column;
using Kinds = std::vector<Column>;

// A run of tokens [begin, end).
struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};

bool isSetOperator(const Token& t) {
    return t.isWord(u"UNION") || t.isWord(u"INTERSECT") || t.isWord(u"MINUS") || t.isWord(u"EXCEPT");
}

// These tokens can close an expression, so a name right after one is read as an alias.
bool isExpressionEnd(const Token& t) {
    switch (t.kind) {
    case TokenKind::Number:
    case TokenKind::String:
    case TokenKind::Bind:
    case TokenKind::QuotedIdentifier:
    case TokenKind::Word:
        return true;
    default:
        return t.isSymbol(u")");
    }
}

// A quoted identifier always counts as a possible alias. A word counts only if it is none of these
// keywords, so "x IS NULL" and "CASE ... END" keep their last word.
bool isAliasWord(const Token& t) {
    static const QStringView keywords[] = {u"AS",   u"FROM", u"END",   u"NULL",      u"AND",   u"OR",
                                           u"NOT",  u"IS",   u"LIKE",  u"BETWEEN",   u"IN",    u"ESCAPE",
                                           u"WHEN", u"THEN", u"ELSE",  u"DISTINCT",  u"UNION", u"SELECT",
                                           u"ALL",  u"CASE", u"MINUS", u"INTERSECT", u"PRIOR"};
    if (t.kind == TokenKind::QuotedIdentifier) return true;
    if (t.kind != TokenKind::Word) return false;
    for (const QStringView keyword : keywords)
        if (t.isWord(keyword)) return false;
    return true;
}

class Conversions {
public:
    Conversions(Tokens tokens, const PostgresCatalog& catalog) : m_tokens(tokens), m_catalog(catalog) {}

    std::map<std::size_t, QString> take() {
        // At most one test matches, and any other statement gives an empty map. The map is moved
        // out, so one object serves one call.
        if (!m_tokens.empty() && m_tokens[0].isWord(u"INSERT")) insert();
        if (!m_tokens.empty() && m_tokens[0].isWord(u"UPDATE")) update();
        return std::move(m_insertions);
    }

private:
    // Lookahead past the end reads a default-constructed Token instead of indexing out of range,
    // so checks like at(i + 2) need no bounds test.
    const Token& at(std::size_t i) const {
        static const Token end;
        return i < m_tokens.size() ? m_tokens[i] : end;
    }

    // The index of the ")" that closes the "(" at open, or the statement's size.
    std::size_t closing(std::size_t open) const {
        int depth = 0;
        for (std::size_t i = open; i < m_tokens.size(); ++i) {
            if (m_tokens[i].isSymbol(u"(")) ++depth;
            if (m_tokens[i].isSymbol(u")") && --depth == 0) return i;
        }
        return m_tokens.size();
    }

    // The parts of [begin, end) between commas outside parentheses.
    std::vector<Span> items(Span span) const {
        // The result always holds at least one span: an empty range gives one empty span, which
        // convert ignores. Commas inside f(a, b) stay within one item.
        std::vector<Span> result;
        int depth = 0;
        std::size_t start = span.begin;
        for (std::size_t i = span.begin; i < span.end; ++i) {
            if (m_tokens[i].isSymbol(u"(")) ++depth;
            if (m_tokens[i].isSymbol(u")")) --depth;
            if (depth == 0 && m_tokens[i].isSymbol(u",")) {
                result.push_back({start, i});
                start = i + 1;
            }
        }
        result.push_back({start, span.end});
        return result;
    }

    // schema.table at i: the table's columns, and i moved past the name; empty for any other name.
    QList<PostgresCatalog::Column> table(std::size_t& i) {
        // Only a schema-qualified name in the catalog yields columns. For any other name, insert
        // and update write nothing.
        if (!at(i).isName() || !at(i + 1).isSymbol(u".") || !at(i + 2).isName()) return {};
        const QString schema = at(i).name();
        const QString name = at(i + 2).name();
        if (!m_catalog.isTable(schema, name)) return {};
        m_table = u'"' + schema + QStringLiteral("\".\"") + name + u'"';
        // A quoted identifier, or a word other than VALUES, SELECT, WITH or SET, is skipped as an
        // alias. The "(" of a column list is never taken for one.
        i += 3;
        // An alias.
        if (at(i).kind == TokenKind::QuotedIdentifier ||
            (at(i).kind == TokenKind::Word && !at(i).isWord(u"VALUES") && !at(i).isWord(u"SELECT") &&
             !at(i).isWord(u"WITH") && !at(i).isWord(u"SET")))
            ++i;
        return m_catalog.columns(schema, name);
    }

    static Column columnOf(const QList<Column>& columns, const QString& name) {
        for (const Column& column : columns)
            if (column.name == name) return column;
        return {};
    }

    static void checkCount(std::size_t values, std::size_t columns) {
        if (values > columns) throw server::ServerError(QStringLiteral("ORA-00913: too many values"));
        if (values < columns) throw server::ServerError(QStringLiteral("ORA-00947: not enough values"));
    }

    void convert(Span value, const Column& column) {
        // An empty value and a bare DEFAULT are left as written.
        if (value.begin >= value.end) return;
        if (value.end - value.begin == 1 && m_tokens[value.begin].isWord(u"DEFAULT")) return;
        // This array is indexed by the kind's numeric value, so its order must follow
        // PostgresCatalog::Kind for Number, Date and Text.
        static const QString functions[] = {QStringLiteral("number_value"), QStringLiteral("date_value"),
                                            QStringLiteral("text_value")};
        // Marked even when nothing is written: a value's literal is no operand of a comparison.
        QString& before = m_insertions[value.begin];
        if (column.kind == Kind::Other) return;
        const QString schema = PostgresTranslator::dialectSchema() + u'.';
        QString after = QStringLiteral(")");
        // A text longer than its column is refused naming the column and both lengths (ORA-12899),
        // before PostgreSQL's varchar(n) refuses it naming neither.
        if (column.kind == Kind::Text && column.length > 0) {
            before += schema + QStringLiteral("text_for_column(");
            after += QStringLiteral(", %1, '%2.\"%3\"')").arg(column.length).arg(m_table, column.name);
        }
        // Example: VALUES (1, 'x') into a number column and a text column C of length 5 in S.T.
        // The 1 gets number_value( before it and ) after. The 'x' gets text_for_column(text_value(
        // before and ), 5, '"S"."T"."C"') after. Each function is prefixed by the dialect schema.
        before += schema + functions[static_cast<int>(column.kind)] + u'(';
        // The closing text is prepended, so it comes ahead of any text already held for the token
        // at value.end.
        m_insertions[value.end].prepend(after);
    }

    // A select item without its alias.
    Span expression(Span item) const {
        // Example: "a + 1 total" drops total, since 1 ends an expression, and "a AS total" drops
        // two tokens. "t.c" keeps c, because "." ends no expression.
        if (item.end - item.begin >= 2 && isAliasWord(m_tokens[item.end - 1])) {
            const Token& before = m_tokens[item.end - 2];
            if (before.isWord(u"AS")) return {item.begin, item.end - 2};
            if (isExpressionEnd(before) && !before.isWord(u"DISTINCT") && !before.isWord(u"ALL"))
                return {item.begin, item.end - 1};
        }
        return item;
    }

    // The rows of a query go to columns of these kinds: each branch's select items are converted.
    void query(Span span, const Kinds& kinds) {
        // The loop runs to span.end inclusive so that the last branch is passed on. The ALL of
        // UNION ALL is skipped so that the next branch starts at its SELECT. Every branch is
        // checked against the same kinds.
        int depth = 0;
        std::size_t start = span.begin;
        for (std::size_t i = span.begin; i <= span.end; ++i) {
            if (i < span.end && m_tokens[i].isSymbol(u"(")) ++depth;
            if (i < span.end && m_tokens[i].isSymbol(u")")) --depth;
            if (i == span.end || (depth == 0 && isSetOperator(m_tokens[i]))) {
                branch({start, i}, kinds);
                start = i + 1;
                if (at(start).isWord(u"ALL")) ++start;
            }
        }
    }

    void branch(Span span, const Kinds& kinds) {
        if (span.begin >= span.end) return;
        if (m_tokens[span.begin].isSymbol(u"(")) {
            const std::size_t close = closing(span.begin);
            if (close < span.end) query({span.begin + 1, close}, kinds);
            return;
        }
        if (!m_tokens[span.begin].isWord(u"SELECT")) return; // WITH ...: left to PostgreSQL
        std::size_t begin = span.begin + 1;
        if (at(begin).isWord(u"DISTINCT") || at(begin).isWord(u"ALL") || at(begin).isWord(u"UNIQUE")) ++begin;
        std::size_t end = begin;
        int depth = 0;
        // The items run to the first FROM at this depth, or to the branch's end, so a FROM inside
        // a subquery item does not end the list.
        for (; end < span.end; ++end) {
            if (m_tokens[end].isSymbol(u"(")) ++depth;
            if (m_tokens[end].isSymbol(u")")) --depth;
            if (depth == 0 && m_tokens[end].isWord(u"FROM")) break;
        }
        const std::vector<Span> selected = items({begin, end});
        // Such a branch is left wholly unconverted and uncounted.
        for (const Span& item : selected)
            if (item.end > item.begin && m_tokens[item.end - 1].isSymbol(u"*")) return; // t.*: unknown count
        checkCount(selected.size(), kinds.size());
        for (std::size_t i = 0; i < selected.size(); ++i)
            convert(expression(selected[i]), kinds[i]);
    }

    // INSERT INTO schema.table [alias] [(columns)] VALUES (...) | query
    void insert() {
        if (!at(1).isWord(u"INTO")) return;
        std::size_t i = 2;
        const QList<PostgresCatalog::Column> columns = table(i);
        if (columns.isEmpty()) return;
        Kinds kinds;
        // A "(" followed by SELECT, WITH or another "(" opens a query, not a column list. A listed
        // name of more than one token gets a default Column.
        if (at(i).isSymbol(u"(") && !at(i + 1).isWord(u"SELECT") && !at(i + 1).isWord(u"WITH") &&
            !at(i + 1).isSymbol(u"(")) {
            const std::size_t close = closing(i);
            for (const Span& name : items({i + 1, close}))
                kinds.push_back(name.end == name.begin + 1 ? columnOf(columns, m_tokens[name.begin].name())
                                                           : Column{});
            i = close + 1;
        } else {
            // Without a column list, every catalog column in order is a target, so a short VALUES
            // list throws ORA-00947.
            kinds.assign(columns.begin(), columns.end());
        }
        if (at(i).isWord(u"VALUES")) {
            if (!at(i + 1).isSymbol(u"(")) return;
            const std::size_t close = closing(i + 1);
            const std::vector<Span> values = items({i + 2, close});
            checkCount(values.size(), kinds.size());
            for (std::size_t v = 0; v < values.size(); ++v)
                convert(values[v], kinds[v]);
            return;
        }
        query({i, m_tokens.size()}, kinds);
    }

    // UPDATE schema.table [alias] SET a = x, (b, c) = (query) [WHERE ...]
    void update() {
        std::size_t i = 1;
        const QList<PostgresCatalog::Column> columns = table(i);
        if (columns.isEmpty() || !at(i).isWord(u"SET")) return;
        std::size_t end = i + 1;
        int depth = 0;
        for (; end < m_tokens.size(); ++end) {
            if (m_tokens[end].isSymbol(u"(")) ++depth;
            if (m_tokens[end].isSymbol(u")")) --depth;
            if (depth == 0 && m_tokens[end].isWord(u"WHERE")) break;
        }
        for (const Span& assignment : items({i + 1, end})) {
            std::size_t a = assignment.begin;
            // Example: "(b, c) = (SELECT x, y FROM s.u)" converts the inner query with the kinds
            // of b and c. branch then requires exactly two items.
            if (at(a).isSymbol(u"(")) {
                const std::size_t close = closing(a);
                Kinds kinds;
                for (const Span& name : items({a + 1, close}))
                    kinds.push_back(name.end == name.begin + 1
                                        ? columnOf(columns, m_tokens[name.begin].name())
                                        : Column{});
                if (at(close + 1).isSymbol(u"=") && at(close + 2).isSymbol(u"(")) {
                    const std::size_t queryClose = closing(close + 2);
                    if (queryClose < assignment.end) query({close + 3, queryClose}, kinds);
                }
                continue;
            }
            // [alias.]column = value
            while (at(a + 1).isSymbol(u".") && at(a + 2).isName())
                a += 2;
            // The qualifiers have been skipped: for "t.c = 1", a moves from t to c, and the value
            // is everything after "=". An assignment of any other form is left as written.
            if (at(a).isName() && at(a + 1).isSymbol(u"="))
                convert({a + 2, assignment.end}, columnOf(columns, at(a).name()));
        }
    }

    // The tokens and the catalog are only referenced, so both must outlive this object.
    Tokens m_tokens;
    const PostgresCatalog& m_catalog;
    std::map<std::size_t, QString> m_insertions;
    QString m_table; // "SCHEMA"."TABLE" of the statement, as the server names it in its errors
};

} // namespace

std::map<std::size_t, QString> PostgresColumnValues::conversions(Tokens statement,
                                                                 const PostgresCatalog& catalog) {
    return Conversions(statement, catalog).take();
}

} // namespace platform::db
