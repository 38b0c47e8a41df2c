/*
 * Checks the tokenizer on its own: how it splits a statement into token kinds and texts, which
 * tokens it marks as following a blank, and which server errors it raises for an unterminated
 * string, quoted identifier or comment. Each table-driven case first compares the token count, so
 * an extra or missing token fails before any contents are compared.
 */
#include "server/dialect/Tokenizer.h"
#include "server/ServerError.h"
#include <gtest/gtest.h>

using server::dialect::Token;
using server::dialect::tokenize;
using server::dialect::TokenKind;

namespace {

// One expected token, compared by position with the tokenizer's output.
struct Expected {
    TokenKind kind;
    QString text;
};

struct TokenCase {
    const char* sql;
    std::vector<Expected> tokens;
};

TEST(Tokenizer, SplitsTokensAsTheServerReadsThem) {
    // Words and binds come out upper-cased, while strings and quoted identifiers keep their case
    // and quotes, a doubled quote included. Comments vanish together with any colon or quote
    // inside them. '#' and '$' belong to a word, numbers may start with a dot or carry an
    // exponent, and non-ASCII letters such as "ação" are upper-cased too.
    const TokenCase cases[] = {
        {"select 'it''s' from dual",
         {{TokenKind::Word, "SELECT"},
          {TokenKind::String, "'it''s'"},
          {TokenKind::Word, "FROM"},
          {TokenKind::Word, "DUAL"}}},
        {"\"Tab.Col\".x",
         {{TokenKind::QuotedIdentifier, "\"Tab.Col\""}, {TokenKind::Symbol, "."}, {TokenKind::Word, "X"}}},
        {"a /* :x 'it */ -- :y '\n b", {{TokenKind::Word, "A"}, {TokenKind::Word, "B"}}},
        {"':Chave' = :Chave or :1 = c#1$",
         {{TokenKind::String, "':Chave'"},
          {TokenKind::Symbol, "="},
          {TokenKind::Bind, ":CHAVE"},
          {TokenKind::Word, "OR"},
          {TokenKind::Bind, ":1"},
          {TokenKind::Symbol, "="},
          {TokenKind::Word, "C#1$"}}},
        {"x<>1.5e-3||.5",
         {{TokenKind::Word, "X"},
          {TokenKind::Symbol, "<>"},
          {TokenKind::Number, "1.5e-3"},
          {TokenKind::Symbol, "||"},
          {TokenKind::Number, ".5"}}},
        {"ação", {{TokenKind::Word, "AÇÃO"}}},
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(c.sql);
        const std::vector<Token> tokens = tokenize(QString::fromUtf8(c.sql));
        // ASSERT stops the case before the loop could index past the shorter list.
        ASSERT_EQ(tokens.size(), c.tokens.size());
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            EXPECT_EQ(tokens[i].kind, c.tokens[i].kind) << i;
            EXPECT_EQ(tokens[i].text, c.tokens[i].text) << i;
        }
    }
}

TEST(Tokenizer, MarksWhereTheSourceHadABlankOrAComment) {
    // The six tokens are a, b, c, (, d and ). The empty comment counts as a blank before b.
    const std::vector<Token> tokens = tokenize("a/**/b c(d)");
    ASSERT_EQ(tokens.size(), 6u);
    EXPECT_FALSE(tokens[0].spaceBefore);
    EXPECT_TRUE(tokens[1].spaceBefore);  // b, after the comment
    EXPECT_TRUE(tokens[2].spaceBefore);  // c
    EXPECT_FALSE(tokens[3].spaceBefore); // (
}

TEST(Tokenizer, RejectsUnterminatedText) {
    const struct {
        const char* sql;
        const char* error;
    } cases[] = {
        {"select 'abc from dual", "ORA-01756: quoted string not properly terminated"},
        {"select 'it'' from dual", "ORA-01756: quoted string not properly terminated"},
        {"select \"abc from dual", "ORA-01740: missing double quote in identifier"},
        {"select 1 /* open", "ORA-01742: comment not properly terminated"},
    };
    // In "'it'' from dual" the doubled quote is an escaped quote, so the string never closes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            tokenize(c.sql);
            // Reached only when tokenize returned instead of throwing.
            ADD_FAILURE() << "no error";
        } catch (const server::ServerError& e) {
            EXPECT_EQ(e.text(), c.error);
        }
    }
}

} // namespace
