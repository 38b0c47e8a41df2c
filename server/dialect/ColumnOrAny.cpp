#include "ColumnOrAny.h"
#include "Comparison.h"

#include <optional>

namespace server::dialect {
namespace {

// The number of tokens of a value that stays the same for the whole run, from `ahead` on: a bind, a
// literal (signed or not), NULL, or NVL of two such values; nullopt for anything else.
std::optional<std::size_t> constantLength(const TokenCursor& cursor, std::size_t ahead) {
    const Token& token = cursor.peek(ahead);
    switch (token.kind) {
    case TokenKind::Bind:
    case TokenKind::Number:
    case TokenKind::String:
        return 1;
    case TokenKind::Symbol:
        if ((token.isSymbol(u"-") || token.isSymbol(u"+")) &&
            cursor.peek(ahead + 1).kind == TokenKind::Number)
            return 2;
        return std::nullopt;
    case TokenKind::Word:
        break;
    case TokenKind::QuotedIdentifier:
    case TokenKind::End:
        return std::nullopt;
    }
    if (token.isWord(u"NULL")) return 1;
    if (!token.isWord(u"NVL") || !cursor.peek(ahead + 1).isSymbol(u"(")) return std::nullopt;
    std::size_t at = ahead + 2;
    const auto first = constantLength(cursor, at);
    if (!first || !cursor.peek(at + *first).isSymbol(u",")) return std::nullopt;
    at += *first + 1;
    const auto second = constantLength(cursor, at);
    if (!second || !cursor.peek(at + *second).isSymbol(u")")) return std::nullopt;
    return at + *second + 1 - ahead;
}

bool sameToken(const Token& a, const Token& b) {
    return a.kind == b.kind && a.text == b.text;
}

// Whether a token after the DECODE carries on its operand ("decode(...) + 1").
bool continuesOperand(const Token& token) {
    static const QStringView operators[] = {u"+", u"-", u"*", u"/", u"||", u".", u"("};
    for (QStringView op : operators)
        if (token.isSymbol(op)) return true;
    return false;
}

} // namespace

bool isColumnOrAny(const TokenCursor& cursor, std::size_t ahead, std::span<const Token> column) {
    if (!cursor.peek(ahead).isWord(u"DECODE") || !cursor.peek(ahead + 1).isSymbol(u"(")) return false;
    std::size_t at = ahead + 2;
    for (int argument = 0; argument < 4; ++argument) {
        if (argument == 2) {
            for (const Token& token : column)
                if (!sameToken(cursor.peek(at++), token)) return false;
        } else {
            const auto length = constantLength(cursor, at);
            if (!length) return false;
            at += *length;
        }
        if (!cursor.peek(at++).isSymbol(argument < 3 ? u"," : u")")) return false;
    }
    return !continuesOperand(cursor.peek(at));
}

QString columnOrAnyRange(const QString& column, const QString& e, const QString& s, const QString& d) {
    // DECODE's own comparison of e with s, 1 or 0 and never NULL; both bounds infinite when they match,
    // which every number passes and NULL does not, as "column = column".
    const QString matches =
        QStringLiteral("CASE DECODE(") + e + u',' + s + QStringLiteral(",1,0) WHEN 1 THEN ");
    const QString value = QStringLiteral(" ELSE ") + convertedTo(Catalog::ColumnKind::Number, d) + " END";
    // Two comparisons rather than BETWEEN: the engine seeks an index with them also inside each branch
    // of an OR that it reads from the same index ("open at the date": DATA_BAIXA IS NULL OR DATA_BAIXA
    // > :d), where it leaves a BETWEEN to be tested on every row.
    return u'(' + column + " >= " + matches + "-9e999" + value + " AND " + column + " <= " + matches +
           "9e999" + value + u')';
}

} // namespace server::dialect
