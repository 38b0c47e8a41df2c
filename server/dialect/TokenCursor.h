#pragma once
#include "Token.h"
#include <span>

namespace server::dialect {

// A read position in the tokens of one statement. Reading past the end gives an End token.
class TokenCursor {
public:
    explicit TokenCursor(std::span<const Token> tokens) : tokens_(tokens) {}

    const Token& peek(std::size_t ahead = 0) const;
    const Token& next() { return tokens_[position_++]; }
    // The token just before a position, or nullptr at the start.
    const Token* before(std::size_t position) const {
        return position > 0 ? &tokens_[position - 1] : nullptr;
    }
    bool atEnd() const { return position_ >= tokens_.size(); }
    std::size_t position() const { return position_; }
    // The tokens read from `from` up to the current position.
    std::span<const Token> since(std::size_t from) const { return tokens_.subspan(from, position_ - from); }
    // Every token of the statement, read or not.
    std::span<const Token> all() const { return tokens_; }

    bool acceptWord(QStringView word);
    bool acceptSymbol(QStringView symbol);
    // Consumes a ")" that closes a group, or throws ORA-00907.
    void expectClosingParenthesis();

private:
    std::span<const Token> tokens_;
    std::size_t position_ = 0;
};

} // namespace server::dialect
