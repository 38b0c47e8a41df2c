/*
 * Gives the name a token stands for: a quoted identifier loses its two quotes.
 */
#include "Token.h"

namespace server::dialect {

QString Token::name() const {
    if (kind != TokenKind::QuotedIdentifier) return text;
    return text.mid(1, text.size() - 2);
}

} // namespace server::dialect
