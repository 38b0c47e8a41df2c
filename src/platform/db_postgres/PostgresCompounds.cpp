#include "platform/db_postgres/PostgresCompounds.h"

#include "server/dialect/QueryShape.h"
#include "server/dialect/TableScope.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform::db {

namespace {

using server::Catalog;
using server::dialect::Token;
using server::dialect::TokenKind;
using Tokens = std::span<const Token>;

// An item of a select list without its alias (and without the DISTINCT or ALL before the first).
Tokens expression(Tokens item) {
    if (!item.empty() && (item.front().isWord(u"DISTINCT") || item.front().isWord(u"ALL")))
        item = item.subspan(1);
    if (server::dialect::itemAlias(item).isEmpty()) return item;
    item = item.first(item.size() - 1);
    if (!item.empty() && item.back().isWord(u"AS")) item = item.first(item.size() - 1);
    return item;
}

bool isBareNull(Tokens expression) {
    return expression.size() == 1 &&
           (expression[0].isWord(u"NULL") ||
            (expression[0].kind == TokenKind::String && expression[0].text == u"''"));
}

// Whether the expression is one call of the function, whole.
bool isCallOf(Tokens expression, QStringView function) {
    return expression.size() >= 3 && expression[0].isWord(function) && expression[1].isSymbol(u"(") &&
           server::dialect::closingParenthesis(expression, 1) == expression.size() - 1;
}

// The kind of value an expression gives, where its text tells it; Unknown otherwise.
Catalog::ColumnKind kindOf(Tokens expression, const server::dialect::TableScope& scope) {
    using Kind = Catalog::ColumnKind;
    const std::size_t size = expression.size();
    if (size == 0 || isBareNull(expression)) return Kind::Unknown;
    const Token& first = expression[0];
    if (size == 1 && first.kind == TokenKind::Number) return Kind::Number;
    if (size == 2 && (first.isSymbol(u"-") || first.isSymbol(u"+")) &&
        expression[1].kind == TokenKind::Number)
        return Kind::Number;
    if (size == 1 && first.kind == TokenKind::String) return Kind::Text;
    if (size == 2 && (first.isWord(u"DATE") || first.isWord(u"TIMESTAMP")) &&
        expression[1].kind == TokenKind::String)
        return Kind::Date;
    if (size == 1 && first.isWord(u"SYSDATE")) return Kind::Date;
    if (isCallOf(expression, u"TO_DATE")) return Kind::Date;
    if (isCallOf(expression, u"TO_NUMBER")) return Kind::Number;
    if (isCallOf(expression, u"TO_CHAR")) return Kind::Text;
    const bool nameChain =
        first.isName() &&
        (size == 1 || (size == 3 && expression[1].isSymbol(u".") && expression[2].isName()));
    return nameChain ? scope.columnKind(expression) : Kind::Unknown;
}

// An arm of a compound at its own level: its tokens with each group inside reduced to "(" ")",
// so that reading a level costs no more than its own tokens however deep its groups go, and where
// each of them stands in the statement.
struct Outline {
    std::vector<Token> tokens;
    std::vector<std::size_t> positions;
};

class Compounds {
public:
    Compounds(Tokens statement, const Catalog& catalog, std::map<std::size_t, QString>& insertions)
        : m_statement(statement), m_catalog(catalog), m_insertions(insertions),
          m_closing(statement.size(), statement.size()) {}

    void rewrite() {
        // Every query level, the statement's and each group's, with the set operators it holds.
        struct Level {
            std::size_t begin;
            std::vector<std::size_t> operators;
        };
        std::vector<Level> levels{{0, {}}};
        const auto close = [&](std::size_t end) {
            const Level level = std::move(levels.back());
            levels.pop_back();
            if (level.operators.empty() || level.begin >= end) return;
            const std::size_t first = firstArm(level.begin, level.operators.front());
            orderOperators(first, level.operators);
            typeNulls(first, end, level.operators);
        };
        std::vector<std::size_t> open;
        for (std::size_t i = 0; i < m_statement.size(); ++i) {
            if (m_statement[i].isSymbol(u"(")) {
                open.push_back(i);
                levels.push_back({i + 1, {}});
            } else if (m_statement[i].isSymbol(u")") && !open.empty()) {
                m_closing[open.back()] = i;
                open.pop_back();
                close(i);
            } else if (server::dialect::isSetOperator(m_statement[i])) {
                levels.back().operators.push_back(i);
            }
        }
        while (!levels.empty())
            close(m_statement.size());
    }

private:
    // The position after the token at i at its level: past its group for a "(" whose ")" is known.
    std::size_t next(std::size_t i) const {
        return m_statement[i].isSymbol(u"(") && m_closing[i] < m_statement.size() ? m_closing[i] + 1 : i + 1;
    }

    // Where the first arm of a compound starts in its level [begin, firstOperator): at the level's
    // start, or at its first SELECT after what comes before (WITH ..., INSERT INTO t (...)).
    std::size_t firstArm(std::size_t begin, std::size_t firstOperator) const {
        if (m_statement[begin].isSymbol(u"(") || m_statement[begin].isWord(u"SELECT")) return begin;
        for (std::size_t i = begin; i < firstOperator; i = next(i))
            if (m_statement[i].isWord(u"SELECT")) return i;
        return begin;
    }

    Outline outline(std::size_t begin, std::size_t end) const {
        Outline result;
        for (std::size_t i = begin; i < end; i = next(i)) {
            result.tokens.push_back(m_statement[i]);
            result.positions.push_back(i);
            if (next(i) > i + 1) {
                result.tokens.push_back(m_statement[m_closing[i]]);
                result.positions.push_back(m_closing[i]);
            }
        }
        return result;
    }

    // INTERSECT after other set operators: what stands before it is put in parentheses, so that
    // PostgreSQL applies the operators in their order.
    void orderOperators(std::size_t first, const std::vector<std::size_t>& operators) {
        for (std::size_t i = 1; i < operators.size(); ++i) {
            if (!m_statement[operators[i]].isWord(u"INTERSECT")) continue;
            m_insertions[first] += QStringLiteral("(");
            m_insertions[operators[i]].prepend(QStringLiteral(")"));
        }
    }

    // The compound's NULL columns, its arms from `first` to `end` between its set operators.
    void typeNulls(std::size_t first, std::size_t end, const std::vector<std::size_t>& operators) {
        if (operators.size() < 2) return; // two arms: a NULL takes the other's type
        std::vector<std::pair<std::size_t, std::size_t>> bounds;
        std::size_t start = first;
        for (std::size_t i = 0; i <= operators.size(); ++i) {
            const std::size_t stop = i < operators.size() ? operators[i] : end;
            bounds.emplace_back(start, stop);
            start = stop + 1;
            if (start < end && m_statement[start].isWord(u"ALL")) ++start; // UNION ALL
        }
        // Each arm's items and tables, read once and only when a column asks (a parenthesized arm
        // has no items known here).
        struct Arm {
            Outline outline;
            std::vector<Tokens> items;
            std::optional<server::dialect::TableScope> scope;
        };
        std::vector<std::unique_ptr<Arm>> arms(bounds.size());
        const auto arm = [&](std::size_t index) -> Arm& {
            if (!arms[index]) {
                arms[index] = std::make_unique<Arm>();
                arms[index]->outline = outline(bounds[index].first, bounds[index].second);
                arms[index]->items = server::dialect::selectItems(arms[index]->outline.tokens);
            }
            return *arms[index];
        };
        const auto kindAt = [&](std::size_t index, std::size_t column) {
            Arm& a = arm(index);
            if (column >= a.items.size()) return Catalog::ColumnKind::Unknown;
            if (!a.scope) a.scope.emplace(a.outline.tokens, m_catalog);
            return kindOf(expression(a.items[column]), *a.scope);
        };
        Arm& leading = arm(0);
        const std::vector<Tokens>& second = arm(1).items;
        for (std::size_t column = 0; column < leading.items.size() && column < second.size(); ++column) {
            const Tokens null = expression(leading.items[column]);
            if (!isBareNull(null) || !isBareNull(expression(second[column]))) continue;
            Catalog::ColumnKind kind = Catalog::ColumnKind::Unknown;
            for (std::size_t index = 2; index < arms.size() && kind == Catalog::ColumnKind::Unknown; ++index)
                kind = kindAt(index, column);
            if (kind != Catalog::ColumnKind::Number && kind != Catalog::ColumnKind::Date) continue;
            const std::size_t at =
                leading.outline.positions[std::size_t(null.data() - leading.outline.tokens.data())];
            m_insertions[at] += QStringLiteral("CAST(");
            m_insertions[at + 1].prepend(kind == Catalog::ColumnKind::Number
                                             ? QStringLiteral(" AS numeric)")
                                             : QStringLiteral(" AS timestamp(0))"));
        }
    }

    Tokens m_statement;
    const Catalog& m_catalog;
    std::map<std::size_t, QString>& m_insertions;
    std::vector<std::size_t> m_closing; // by position of a "(": its ")" once read
};

} // namespace

void PostgresCompounds::rewrite(Tokens statement, const Catalog& catalog,
                                std::map<std::size_t, QString>& insertions) {
    Compounds(statement, catalog, insertions).rewrite();
}

} // namespace platform::db
