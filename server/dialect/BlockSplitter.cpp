/*
 * Splits an anonymous block's tokens into statements at each ";" outside parentheses, stopping at
 * a lone END; other shapes throw ORA-06550.
 */
#include "BlockSplitter.h"
#include "DialectErrors.h"
#include "server/ServerError.h"

namespace server::dialect {
namespace {
bool isEnd(std::span<const Token> statement) {
    return statement.size() == 1 && statement[0].isWord(u"END");
}
} // namespace

std::vector<std::span<const Token>> blockStatements(std::span<const Token> block) {
    std::vector<std::span<const Token>> statements;
    // Position 0 is assumed to be BEGIN and is skipped.
    std::size_t start = 1; // after BEGIN
    int depth = 0;
    for (std::size_t i = start; i < block.size(); ++i) {
        const Token& token = block[i];
        if (token.isSymbol(u"("))
            ++depth;
        else if (token.isSymbol(u")"))
            --depth;
        // A ";" nested in parentheses does not end a statement.
        if (depth != 0 || !token.isSymbol(u";")) continue;
        const auto statement = block.subspan(start, i - start);
        if (statement.empty()) throw ServerError(errors::blockSyntaxError(";"));
        if (isEnd(statement)) {
            if (statements.empty()) throw ServerError(errors::blockSyntaxError("END"));
            // Tokens after "END;" are refused, and the error names the first of them.
            if (i + 1 < block.size()) throw ServerError(errors::blockSyntaxError(block[i + 1].text));
            return statements;
        }
        statements.push_back(statement);
        start = i + 1;
    }
    // Without a final ";" the rest must be END alone, and at least one statement must come before
    // it.
    if (!isEnd(block.subspan(start)) || statements.empty()) throw ServerError(errors::kBlockWithoutEnd);
    return statements;
}

} // namespace server::dialect
