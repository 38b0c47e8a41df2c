#include "Tokenizer.h"
#include "DialectErrors.h"
#include "server/ServerError.h"

namespace server::dialect {
namespace {

bool isNameStart(QChar c) {
    return c.isLetter();
}
bool isNamePart(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}
// Tab, CR and LF separate tokens; any other control character outside a literal is refused, so
// that nothing after it (SQLite stops reading at a NUL) can be silently dropped.
bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || (c.isSpace() && c.category() != QChar::Other_Control);
}
bool isControl(QChar c) {
    return c.category() == QChar::Other_Control;
}

class Scanner {
public:
    explicit Scanner(const QString& sql) : sql_(sql) {
        // About one token per four characters in the statements we see; saves regrowing.
        tokens_.reserve(sql.size() / 4 + 1);
    }

    std::vector<Token> run() {
        while (pos_ < sql_.size()) {
            if (skipBlankOrComment()) continue;
            tokens_.push_back(nextToken());
            pendingSpace_ = false;
        }
        return std::move(tokens_);
    }

private:
    QChar at(qsizetype i) const { return i < sql_.size() ? sql_[i] : QChar(); }

    bool skipBlankOrComment() {
        const QChar c = sql_[pos_];
        if (isBlank(c)) {
            ++pos_;
        } else if (isControl(c)) {
            throw ServerError(errors::kInvalidCharacter);
        } else if (c == u'-' && at(pos_ + 1) == u'-') {
            const qsizetype lineEnd = sql_.indexOf(u'\n', pos_);
            pos_ = lineEnd < 0 ? sql_.size() : lineEnd + 1;
        } else if (c == u'/' && at(pos_ + 1) == u'*') {
            const qsizetype close = sql_.indexOf(u"*/", pos_ + 2);
            if (close < 0) throw ServerError(errors::kUnterminatedComment);
            pos_ = close + 2;
        } else {
            return false;
        }
        pendingSpace_ = true;
        return true;
    }

    Token nextToken() {
        const QChar c = sql_[pos_];
        if (c == u'\'') return quoted(TokenKind::String, u'\'', errors::kUnterminatedString);
        if (c == u'"')
            return quoted(TokenKind::QuotedIdentifier, u'"', errors::kUnterminatedQuotedIdentifier);
        if (c.isDigit() || (c == u'.' && at(pos_ + 1).isDigit())) return number();
        // x'41' is the engine's blob literal; the server reads a name and then a text.
        if ((c == u'x' || c == u'X') && at(pos_ + 1) == u'\'') throw ServerError(errors::kNotProperlyEnded);
        if (isNameStart(c)) return make(TokenKind::Word, spanWhile(pos_, isNamePart).toUpper());
        if (c == u':' && isNamePart(at(pos_ + 1)))
            return make(TokenKind::Bind, u':' + spanWhile(pos_ + 1, isNamePart).toUpper());
        return symbol();
    }

    // Consumes the quoted text; a doubled quote inside stands for one quote.
    Token quoted(TokenKind kind, QChar quote, const char* unterminatedError) {
        qsizetype end = pos_ + 1;
        for (;;) {
            end = sql_.indexOf(quote, end);
            if (end < 0) throw ServerError(unterminatedError);
            if (at(end + 1) != quote) break;
            end += 2;
        }
        const qsizetype start = pos_;
        pos_ = end + 1;
        // The engine reads statement text only up to a NUL: such a value has to be bound.
        if (QStringView(sql_).mid(start, pos_ - start).contains(QChar(0))) throw ServerError(errors::kInvalidCharacter);
        // SQLite would read "" as an empty name, or as an empty text where no column has that name.
        if (kind == TokenKind::QuotedIdentifier && pos_ - start == 2)
            throw ServerError(errors::kZeroLengthIdentifier);
        return make(kind, sql_.mid(start, pos_ - start));
    }

    Token number() {
        const qsizetype start = pos_;
        auto digits = [this] {
            while (at(pos_).isDigit())
                ++pos_;
        };
        digits();
        if (at(pos_) == u'.') {
            ++pos_;
            digits();
        }
        const QChar e = at(pos_);
        const bool signedExponent = (at(pos_ + 1) == u'+' || at(pos_ + 1) == u'-') && at(pos_ + 2).isDigit();
        if ((e == u'e' || e == u'E') && (at(pos_ + 1).isDigit() || signedExponent)) {
            pos_ += signedExponent ? 2 : 1;
            digits();
        }
        return make(TokenKind::Number, sql_.mid(start, pos_ - start));
    }

    // The server's operators and punctuation. The engine's others ("[x]" and "`x`" names, "?" and
    // "@x" parameters, "==", "%", "&", "|", "~", "<<") would mean something to it and nothing to the
    // server.
    Token symbol() {
        static const QStringView pairs[] = {u"||", u"<=", u">=", u"<>", u"!="};
        static const QStringView singles = u"(),.+-*/=<>;";
        const QStringView two = QStringView(sql_).mid(pos_, 2);
        for (QStringView pair : pairs) {
            if (two == pair) {
                pos_ += 2;
                return make(TokenKind::Symbol, pair.toString());
            }
        }
        if (two == u"==") throw ServerError(errors::kMissingExpression);
        if (!singles.contains(sql_[pos_])) throw ServerError(errors::kInvalidCharacter);
        return make(TokenKind::Symbol, QString(sql_[pos_++]));
    }

    template <typename Pred> QString spanWhile(qsizetype from, Pred pred) {
        qsizetype end = from;
        while (end < sql_.size() && pred(sql_[end]))
            ++end;
        pos_ = end;
        return sql_.mid(from, end - from);
    }

    Token make(TokenKind kind, QString text) const { return Token{kind, std::move(text), pendingSpace_}; }

    const QString& sql_;
    qsizetype pos_ = 0;
    bool pendingSpace_ = false;
    std::vector<Token> tokens_;
};

} // namespace

std::vector<Token> tokenize(const QString& sql) {
    return Scanner(sql).run();
}

} // namespace server::dialect
