/*
 * Implements lookahead and conditional reading over one statement's tokens. The accept methods
 * advance only on a match, so a caller can test alternatives without rewinding.
 */
#include "TokenCursor.h"
#include "DialectErrors.h"
#include "server/ServerError.h"

namespace server::dialect {

const Token& TokenCursor::peek(std::size_t ahead) const {
    // One default Token, of kind End, is shared by every peek past the last token.
    static const Token end;
    const std::size_t index = position_ + ahead;
    return index < tokens_.size() ? tokens_[index] : end;
}

bool TokenCursor::acceptWord(QStringView word) {
    if (!peek().isWord(word)) return false;
    ++position_;
    return true;
}

bool TokenCursor::acceptSymbol(QStringView symbol) {
    if (!peek().isSymbol(symbol)) return false;
    ++position_;
    return true;
}

void TokenCursor::expectClosingParenthesis() {
    if (!acceptSymbol(u")")) throw ServerError(errors::kMissingRightParenthesis);
}

} // namespace server::dialect
