#include "ArmsByLiteral.h"
#include "GroupOverSubquery.h"
#include "QueryShape.h"

#include <QHash>
#include <QString>

namespace server::dialect {
namespace {

// Splits of one statement at most: each split leaves a key literal with fewer values in its arms.
constexpr int kMaxSplits = 16;
// A split repeats the query around the arms once per set of them, and a query whose select list
// holds more such queries would repeat them again: the rewritten statement may grow to this many
// times its own length (plus a margin for short ones), and is left as far as it got beyond that.
constexpr std::size_t kMaxGrowth = 4;
constexpr std::size_t kGrowthMargin = 1000;

// Words of the query around the subquery that make its rows depend on all of them together.
bool joinsAllRows(const Token& token) {
    return token.isWord(u"OVER") || token.isWord(u"ROWNUM") || token.isWord(u"DISTINCT") ||
           token.isWord(u"UNIQUE");
}

// Whether the group at `open` and every group around it are items of FROM clauses up to the
// statement's own query. A select list names a column without an alias after its expression as
// written, which a split inside it would change; a FROM item's rows are a set.
bool fromItemsOnly(std::span<const Token> tokens, std::size_t open) {
    for (;;) {
        if (!isFromItem(tokens, open)) return false;
        int depth = 0;
        std::size_t i = open;
        while (i-- > 0) {
            if (tokens[i].isSymbol(u")")) ++depth;
            if (tokens[i].isSymbol(u"(") && depth-- == 0) break;
        }
        if (depth >= 0) return true; // no group around it
        open = i;
    }
}

// The arms by the value of the key item at `position`, in the order of their first arm; fewer than
// two sets when the item is not a literal in every arm, or its literals might be equal values
// written differently ('' is NULL, 1 is 1.0).
std::vector<std::vector<std::size_t>> armsByValue(const GroupOverSubquery& shape, std::size_t position) {
    std::vector<std::vector<std::size_t>> sets;
    QHash<QString, std::size_t> setOf; // by the literal as written
    QHash<double, QString> numbers;    // a number's value, by how it was first written
    std::optional<TokenKind> kind;     // of the literals other than NULL
    for (std::size_t arm = 0; arm < shape.arms.size(); ++arm) {
        const Token* literal = literalOf(shape.items[arm][position]);
        if (!literal || literal->text == u"''") return {};
        if (!literal->isWord(u"NULL")) {
            if (kind && *kind != literal->kind) return {};
            kind = literal->kind;
        }
        if (literal->kind == TokenKind::Number) {
            bool ok = false;
            const double value = literal->text.toDouble(&ok);
            if (!ok) return {};
            if (const auto seen = numbers.constFind(value); seen != numbers.cend() && *seen != literal->text)
                return {};
            numbers.insert(value, literal->text);
        }
        const QString id = literal->isWord(u"NULL") ? QStringLiteral("NULL") : literal->text;
        if (const auto found = setOf.constFind(id); found != setOf.cend()) {
            sets[*found].push_back(arm);
            continue;
        }
        setOf.insert(id, sets.size());
        sets.push_back({arm});
    }
    return sets;
}

// The statement with the query at groupAt split, if that keeps it within `limit` tokens.
std::optional<std::vector<Token>> splitAt(std::span<const Token> tokens, std::size_t groupAt,
                                          std::size_t limit) {
    const auto shape = groupOverSubquery(tokens, groupAt);
    if (!shape || !shape->unionAll || shape->filtered || shape->keysEnd != shape->end ||
        shape->arms.size() < 2)
        return std::nullopt;
    const std::size_t first = shape->first, end = shape->end, open = shape->open, close = shape->close;
    // The query is a whole item of a FROM clause within FROM items alone (fromItemsOnly).
    if (first == 0 || end >= tokens.size() || !tokens[first - 1].isSymbol(u"(") ||
        !tokens[end].isSymbol(u")") || !fromItemsOnly(tokens, first - 1))
        return std::nullopt;
    for (std::size_t i = first; i < end; ++i)
        if ((i < open || i > close) && joinsAllRows(tokens[i])) return std::nullopt;
    for (const auto arm : shape->arms)
        if (hasAtTopLevel(arm, limitsRows)) return std::nullopt;

    std::vector<std::vector<std::size_t>> sets;
    for (const std::size_t position : shape->keyItems)
        if (sets = armsByValue(*shape, position); sets.size() > 1) break;
    if (sets.size() < 2) return std::nullopt;
    // Each set's first arm names the columns that the query reads.
    const auto& names = shape->items.front();
    for (const auto& set : sets)
        for (std::size_t i = 0; i < names.size(); ++i)
            if (columnName(shape->items[set.front()][i]) != columnName(names[i])) return std::nullopt;

    // Each set repeats "SELECT ... FROM (" and ") alias GROUP BY ...", and a UNION ALL before it.
    const std::size_t repeated = (open + 1 - first) + (end - close) + 2;
    if (tokens.size() + (sets.size() - 1) * repeated > limit) return std::nullopt;

    const auto spaced = [](Token token) {
        token.spaceBefore = true;
        return token;
    };
    const Token unionAll[] = {{TokenKind::Word, QStringLiteral("UNION"), true},
                              {TokenKind::Word, QStringLiteral("ALL"), true}};
    std::vector<Token> split(tokens.begin(), tokens.begin() + std::ptrdiff_t(first));
    for (std::size_t s = 0; s < sets.size(); ++s) {
        if (s > 0) split.insert(split.end(), std::begin(unionAll), std::end(unionAll));
        // SELECT ... FROM (
        split.push_back(spaced(tokens[first]));
        split.insert(split.end(), tokens.begin() + std::ptrdiff_t(first + 1),
                     tokens.begin() + std::ptrdiff_t(open + 1));
        for (std::size_t a = 0; a < sets[s].size(); ++a) {
            const auto arm = shape->arms[sets[s][a]];
            if (a > 0) split.insert(split.end(), std::begin(unionAll), std::end(unionAll));
            split.push_back(spaced(arm.front()));
            split.insert(split.end(), arm.begin() + 1, arm.end());
        }
        // ) alias GROUP BY keys
        split.insert(split.end(), tokens.begin() + std::ptrdiff_t(close),
                     tokens.begin() + std::ptrdiff_t(end));
    }
    split.insert(split.end(), tokens.begin() + std::ptrdiff_t(end), tokens.end());
    return split;
}

} // namespace

std::optional<std::vector<Token>> splitArmsByLiteral(std::span<const Token> statement) {
    const std::size_t limit = kMaxGrowth * statement.size() + kGrowthMargin;
    std::optional<std::vector<Token>> result;
    for (int splits = 0; splits < kMaxSplits; ++splits) {
        const std::span<const Token> tokens = result ? std::span<const Token>(*result) : statement;
        std::optional<std::vector<Token>> next;
        for (std::size_t i = 0; i < tokens.size() && !next; ++i)
            if (tokens[i].isWord(u"GROUP")) next = splitAt(tokens, i, limit);
        if (!next) break;
        result = std::move(next);
    }
    return result;
}

} // namespace server::dialect
