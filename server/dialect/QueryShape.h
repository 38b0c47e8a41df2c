#pragma once
// The shape of a query in its tokens, as the rewriter's rules read it: the level a position stands
// at, the arms of a compound query and the items of a select list.
#include "Token.h"
#include <QString>
#include <span>
#include <utility>
#include <vector>

namespace server::dialect {

bool isSetOperator(const Token& token);
// LIMIT, OFFSET or FETCH: words after which a query's rows are no longer all of its own.
bool limitsRows(const Token& token);

// Whether a token outside every group of the tokens ("(" ... ")") passes the test.
bool hasAtTopLevel(std::span<const Token> tokens, bool (*test)(const Token&));

// The alias an item of a select list gives its column ("expression alias", "expression AS alias");
// empty when the item has none.
QString itemAlias(std::span<const Token> item);

// The first and one-past-last token of the query level around tokens[open] .. tokens[close]: up to
// the group that encloses it, or the set operators that end its arm.
std::pair<std::size_t, std::size_t> enclosingQuery(std::span<const Token> tokens, std::size_t open,
                                                   std::size_t close);

// Whether the group at `open` is an item of a FROM clause: right after FROM or JOIN, or after a comma
// of a FROM list.
bool isFromItem(std::span<const Token> tokens, std::size_t open);

// The name of the column an item of a select list gives its query: its alias, or the column it
// names ("t.conta"); empty for any other item.
QString columnName(std::span<const Token> item);

// The position of the ")" that closes the "(" at `open`; tokens.size() when none does.
std::size_t closingParenthesis(std::span<const Token> tokens, std::size_t open);

// The items of the select list of a single SELECT (its tokens from SELECT on), up to its FROM; empty
// when the tokens do not start with SELECT.
std::vector<std::span<const Token>> selectItems(std::span<const Token> select);

} // namespace server::dialect
