#pragma once
#include <QString>
#include <QStringView>

namespace server::dialect {

enum class TokenKind {
    Word,             // unquoted identifier or keyword, upper-cased as the server reads it
    QuotedIdentifier, // "..." with its quotes, spelled exactly as written
    String,           // '...' with its quotes and '' escapes
    Number,
    Bind,   // :NAME or :1, upper-cased
    Symbol, // operators and punctuation
    End     // past the last token
};

struct Token {
    TokenKind kind = TokenKind::End;
    QString text;
    // Whitespace or a comment stood before the token; the rewritten text keeps a blank there.
    bool spaceBefore = false;

    bool isWord(QStringView word) const { return kind == TokenKind::Word && text == word; }
    bool isSymbol(QStringView symbol) const { return kind == TokenKind::Symbol && text == symbol; }
    bool isName() const { return kind == TokenKind::Word || kind == TokenKind::QuotedIdentifier; }
    // The name as the server compares it: quotes removed from a quoted identifier.
    QString name() const;
};

} // namespace server::dialect
