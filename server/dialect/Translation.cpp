#include "Translation.h"
#include "AccessCheck.h"
#include "ArmsByLiteral.h"
#include "BlockSplitter.h"
#include "DialectErrors.h"
#include "EngineSyntax.h"
#include "SetRoleStatement.h"
#include "StatementRewriter.h"
#include "Tokenizer.h"
#include "server/ServerError.h"
#include <algorithm>

namespace server {
namespace {
using dialect::Token;

QString rewriteStatement(std::span<const Token> statement, const Catalog& catalog) {
    if (statement.empty()) throw ServerError(dialect::errors::kInvalidStatement);
    // One statement at a time: a ";" inside would let SQLite see a second one.
    if (std::any_of(statement.begin(), statement.end(), [](const Token& t) { return t.isSymbol(u";"); }))
        throw ServerError(dialect::errors::kInvalidCharacter);
    dialect::refuseEngineSyntax(statement);
    if (statement.size() > 1 && statement[0].isWord(u"SET") && statement[1].isWord(u"ROLE"))
        return dialect::rewriteSetRole(statement);
    // Grouped rows of arms that never share a group are grouped apart (ArmsByLiteral.h).
    if (const auto split = dialect::splitArmsByLiteral(statement))
        return dialect::StatementRewriter(*split, catalog).rewriteStatement();
    return dialect::StatementRewriter(statement, catalog).rewriteStatement();
}

// A literal the engine reads back as the text.
QString quoted(QString text) {
    return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\'';
}

// ORA_RUN_BLOCK(count, 'statement', ..., ':BIND', :BIND, ...): each bind of the block once, by name.
QString blockRun(const QStringList& statements, std::span<const Token> block) {
    QStringList arguments{QString::number(statements.size())};
    for (const QString& statement : statements)
        arguments << quoted(statement);
    QStringList binds;
    for (const Token& token : block) {
        if (token.kind != dialect::TokenKind::Bind || binds.contains(token.text)) continue;
        binds << token.text;
        arguments << quoted(token.text) << token.text;
    }
    return QStringLiteral("SELECT %1(%2)")
        .arg(QLatin1String(kBlockRunner), arguments.join(QStringLiteral(", ")));
}

// COMMIT or ROLLBACK, with WORK or not.
bool isTransactionEnd(std::span<const Token> statement) {
    if (statement.empty() || !(statement[0].isWord(u"COMMIT") || statement[0].isWord(u"ROLLBACK")))
        return false;
    return statement.size() == 1 || (statement.size() == 2 && statement[1].isWord(u"WORK"));
}

bool isQuery(const Token& first) {
    return first.isWord(u"SELECT") || first.isWord(u"WITH");
}

bool isSqlStatement(const Token& first) {
    static const QStringView commands[] = {u"SELECT", u"INSERT", u"UPDATE", u"DELETE", u"MERGE", u"WITH"};
    return std::any_of(std::begin(commands), std::end(commands),
                       [&first](QStringView command) { return first.isWord(command); });
}

} // namespace

Translation translate(const QString& serverSql, const Catalog& catalog) {
    const std::vector<Token> tokens = dialect::tokenize(serverSql);
    std::span<const Token> all(tokens);
    Translation translation;
    if (!all.empty() && all.front().isWord(u"BEGIN")) {
        QStringList statements;
        for (const auto statement : dialect::blockStatements(all)) {
            dialect::checkAccess(statement, catalog);
            // A query in a block has nowhere to put its rows.
            if (isQuery(statement.front())) throw ServerError(dialect::errors::kSelectWithoutInto);
            if (isSqlStatement(statement.front())) {
                statements << rewriteStatement(statement, catalog);
            } else {
                dialect::refuseEngineWords(statement);
                statements << dialect::StatementRewriter(statement, catalog).rewriteCall();
            }
        }
        translation.statements << blockRun(statements, all);
        return translation;
    }
    if (!all.empty() && all.back().isSymbol(u";")) all = all.first(all.size() - 1);
    dialect::checkAccess(all, catalog);
    if (isTransactionEnd(all)) {
        // The server ends no transaction when none is open, and says nothing; the engine would fail.
        if (catalog.inTransaction()) translation.statements << all.front().text;
        return translation;
    }
    translation.statements << rewriteStatement(all, catalog);
    return translation;
}

} // namespace server
