#include "platform/db_postgres/PostgresTranslator.h"

#include "platform/db/DatabaseError.h"

#include "server/ServerError.h"
#include "server/dialect/BlockSplitter.h"
#include "server/dialect/DialectErrors.h"
#include "server/dialect/SqlWriter.h"
#include "server/dialect/Tokenizer.h"

#include <QSet>
#include <algorithm>
#include <span>

namespace platform::db {

namespace {

using server::dialect::Token;
using server::dialect::TokenKind;
using Tokens = std::span<const Token>;

// The words of the dialect's statements that are keywords, not names, on both servers.
bool isKeyword(const QString& word) {
    static const QSet<QString> keywords = {
        QStringLiteral("ALL"),       QStringLiteral("AND"),     QStringLiteral("ANY"),
        QStringLiteral("AS"),        QStringLiteral("ASC"),     QStringLiteral("BETWEEN"),
        QStringLiteral("BY"),        QStringLiteral("CASE"),    QStringLiteral("CAST"),
        QStringLiteral("CROSS"),     QStringLiteral("CURRENT"), QStringLiteral("DEFAULT"),
        QStringLiteral("DELETE"),    QStringLiteral("DESC"),    QStringLiteral("DISTINCT"),
        QStringLiteral("ELSE"),      QStringLiteral("END"),     QStringLiteral("ESCAPE"),
        QStringLiteral("EXISTS"),    QStringLiteral("FETCH"),   QStringLiteral("FIRST"),
        QStringLiteral("FOLLOWING"), QStringLiteral("FOR"),     QStringLiteral("FROM"),
        QStringLiteral("FULL"),      QStringLiteral("GROUP"),   QStringLiteral("HAVING"),
        QStringLiteral("IN"),        QStringLiteral("INNER"),   QStringLiteral("INSERT"),
        QStringLiteral("INTERSECT"), QStringLiteral("INTO"),    QStringLiteral("IS"),
        QStringLiteral("JOIN"),      QStringLiteral("LAST"),    QStringLiteral("LEFT"),
        QStringLiteral("LIKE"),      QStringLiteral("NEXT"),    QStringLiteral("NOT"),
        QStringLiteral("NOWAIT"),    QStringLiteral("NULL"),    QStringLiteral("NULLS"),
        QStringLiteral("OF"),        QStringLiteral("OFFSET"),  QStringLiteral("ON"),
        QStringLiteral("ONLY"),      QStringLiteral("OR"),      QStringLiteral("ORDER"),
        QStringLiteral("OUTER"),     QStringLiteral("OVER"),    QStringLiteral("PARTITION"),
        QStringLiteral("PRECEDING"), QStringLiteral("RANGE"),   QStringLiteral("RIGHT"),
        QStringLiteral("ROW"),       QStringLiteral("ROWS"),    QStringLiteral("SELECT"),
        QStringLiteral("SET"),       QStringLiteral("SOME"),    QStringLiteral("THEN"),
        QStringLiteral("UNBOUNDED"), QStringLiteral("UNION"),   QStringLiteral("UPDATE"),
        QStringLiteral("USING"),     QStringLiteral("VALUES"),  QStringLiteral("WHEN"),
        QStringLiteral("WHERE"),     QStringLiteral("WITH"),
    };
    return keywords.contains(word);
}

// The server's type names in CAST, as PostgreSQL calls them.
QString typeName(const QString& word) {
    if (word == u"NUMBER") return QStringLiteral("numeric");
    if (word == u"VARCHAR2") return QStringLiteral("varchar");
    if (word == u"DATE") return QStringLiteral("timestamp(0)");
    return QString();
}

QString quoted(const Token& name) {
    return name.kind == TokenKind::QuotedIdentifier ? name.text : u'"' + name.text + u'"';
}

class StatementTranslator {
public:
    StatementTranslator(Tokens tokens, const PostgresCatalog& catalog)
        : m_tokens(tokens), m_catalog(catalog) {}

    QString statement() {
        while (m_at < m_tokens.size())
            token();
        return m_out.text();
    }

    // A procedure call of a block: a name called with or without parentheses.
    QString call() {
        m_out.append(QStringLiteral("SELECT"), false);
        m_forceCall = true;
        return statement();
    }

private:
    const Token& peek(std::size_t ahead = 0) const {
        static const Token end;
        return m_at + ahead < m_tokens.size() ? m_tokens[m_at + ahead] : end;
    }
    const Token* previous() const { return m_at > 0 ? &m_tokens[m_at - 1] : nullptr; }

    void token() {
        const Token& t = peek();
        switch (t.kind) {
        case TokenKind::String:
            m_out.append(t.text == u"''" ? QStringLiteral("NULL") : t.text, t.spaceBefore);
            ++m_at;
            return;
        case TokenKind::Word:
            if (word(t)) return;
            name();
            return;
        case TokenKind::QuotedIdentifier:
            name();
            return;
        default:
            m_out.append(t.text, t.spaceBefore);
            ++m_at;
            return;
        }
    }

    // A keyword or a pseudo-column; false for a name.
    bool word(const Token& t) {
        const Token* before = previous();
        const Token& after = peek(1);
        QString text;
        if (before && before->isWord(u"AS") && !typeName(t.text).isEmpty()) {
            text = typeName(t.text);
        } else if (t.isWord(u"DATE") && after.kind == TokenKind::String) {
            text = QStringLiteral("TIMESTAMP");
        } else if (t.isWord(u"MINUS")) {
            text = QStringLiteral("EXCEPT");
        } else if (t.isWord(u"DELETE") && !after.isWord(u"FROM")) {
            text = QStringLiteral("DELETE FROM");
        } else if ((t.isWord(u"SYSDATE") || t.isWord(u"USER")) && !after.isSymbol(u"(") &&
                   !after.isSymbol(u".")) {
            text = PostgresTranslator::dialectSchema() + QStringLiteral(".") +
                   (t.isWord(u"SYSDATE") ? QStringLiteral("sysdate()") : QStringLiteral("username()"));
        } else if (isKeyword(t.text)) {
            text = t.text;
        } else {
            return false;
        }
        m_out.append(text, t.spaceBefore);
        ++m_at;
        return true;
    }

    // An identifier chain: a.b.c, "x".y, t.*
    void name() {
        const bool spaceBefore = peek().spaceBefore;
        const Token* before = previous();
        const bool table = before && before->isWord(u"INTO");
        std::vector<const Token*> parts{&peek()};
        ++m_at;
        bool star = false;
        while (peek().isSymbol(u".") && (peek(1).isName() || peek(1).isSymbol(u"*"))) {
            star = peek(1).isSymbol(u"*");
            if (!star) parts.push_back(&peek(1));
            m_at += 2;
            if (star) break;
        }
        const bool called = peek().isSymbol(u"(");
        const bool forceCall = std::exchange(m_forceCall, false);
        QString text;
        if (parts.size() == 1 && !star) {
            // A function without a schema keeps its spelling, so PostgreSQL finds it on the search path.
            const bool function = (called || forceCall) && !table && parts[0]->kind == TokenKind::Word;
            text =
                function ? parts[0]->text + (called ? QString() : QStringLiteral("()")) : quoted(*parts[0]);
        } else if (!star && parts[0]->kind == TokenKind::Word && parts.size() <= 3 &&
                   m_catalog.isSchema(parts[0]->text)) {
            text = schemaObject(parts, called || forceCall);
        } else {
            QStringList names;
            for (const Token* part : parts)
                names << quoted(*part);
            text = names.join(u'.') + (star ? QStringLiteral(".*") : QString());
        }
        m_out.append(text, spaceBefore);
    }

    QString schemaObject(const std::vector<const Token*>& parts, bool called) {
        const QString schema = parts[0]->name();
        const bool column = parts.size() == 3 && m_catalog.isTable(schema, parts[1]->name());
        if (parts.size() == 3 && !column) {
            const QString function = parts[1]->name() + QStringLiteral("__") + parts[2]->name();
            return u'"' + schema + QStringLiteral("\".\"") + function + u'"' +
                   (peek().isSymbol(u"(") ? QString() : QStringLiteral("()"));
        }
        QStringList names;
        for (const Token* part : parts)
            names << u'"' + part->name() + u'"';
        const bool withoutArguments =
            parts.size() == 2 && !peek().isSymbol(u"(") &&
            (called || m_catalog.isFunctionWithoutArguments(schema, parts[1]->name()));
        return names.join(u'.') + (withoutArguments ? QStringLiteral("()") : QString());
    }

    Tokens m_tokens;
    const PostgresCatalog& m_catalog;
    std::size_t m_at = 0;
    bool m_forceCall = false;
    server::dialect::SqlWriter m_out;
};

QString sqlLiteral(const QString& text) {
    QString escaped = text;
    escaped.replace(u'\'', QStringLiteral("''"));
    return u'\'' + escaped + u'\'';
}

// SET ROLE r [IDENTIFIED BY p] | SET ROLE NONE, read as the server reads the names.
QString setRole(Tokens statement) {
    using namespace server::dialect;
    std::size_t at = 2;
    auto peek = [&](std::size_t ahead = 0) -> const Token& {
        static const Token end;
        return at + ahead < statement.size() ? statement[at + ahead] : end;
    };
    QString role = QStringLiteral("NULL");
    QString password = QStringLiteral("NULL");
    if (peek().isWord(u"NONE") && statement.size() == 3) {
        at = 3;
    } else {
        if (!peek().isName()) throw server::ServerError(errors::kMissingKeyword);
        role = sqlLiteral(statement[at++].name());
        if (peek().isWord(u"IDENTIFIED")) {
            if (!peek(1).isWord(u"BY") || !peek(2).isName())
                throw server::ServerError(errors::kMissingRolePassword);
            password = sqlLiteral(peek(2).name());
            at += 3;
        }
    }
    if (at < statement.size()) throw server::ServerError(errors::kNotProperlyEnded);
    return QStringLiteral("SELECT %1.set_role(%2, %3)")
        .arg(PostgresTranslator::dialectSchema(), role, password);
}

// DDL and engine commands: refused whatever role is enabled, before PostgreSQL sees them (the
// server refuses them too: sessions own no schema and may not create temporary tables).
bool isRefusedCommand(const Token& first) {
    static const QStringView commands[] = {
        u"CREATE", u"ALTER", u"DROP",  u"TRUNCATE", u"RENAME",  u"GRANT",  u"REVOKE", u"COMMENT", u"ANALYZE",
        u"VACUUM", u"COPY",  u"LOCK",  u"REINDEX",  u"CLUSTER", u"LISTEN", u"NOTIFY", u"PREPARE", u"EXECUTE",
        u"DO",     u"CALL",  u"RESET", u"LOAD",     u"DISCARD", u"SHOW",   u"EXPLAIN"};
    return std::any_of(std::begin(commands), std::end(commands),
                       [&first](QStringView command) { return first.isWord(command); });
}

bool isSqlStatement(const Token& first) {
    static const QStringView commands[] = {u"SELECT", u"INSERT", u"UPDATE", u"DELETE", u"MERGE", u"WITH"};
    return std::any_of(std::begin(commands), std::end(commands),
                       [&first](QStringView command) { return first.isWord(command); });
}

QString oneStatement(Tokens statement, const PostgresCatalog& catalog) {
    using namespace server::dialect;
    if (statement.empty()) throw server::ServerError(errors::kInvalidStatement);
    // One statement at a time: a ";" inside would let PostgreSQL run a second one.
    if (std::any_of(statement.begin(), statement.end(), [](const Token& t) { return t.isSymbol(u";"); }))
        throw server::ServerError(errors::kInvalidCharacter);
    if (statement.size() > 1 && statement[0].isWord(u"SET") && statement[1].isWord(u"ROLE"))
        return setRole(statement);
    if (isRefusedCommand(statement[0]) || statement[0].isWord(u"SET"))
        throw server::ServerError(QStringLiteral("ORA-01031: insufficient privileges"));
    return StatementTranslator(statement, catalog).statement();
}

} // namespace

QStringList PostgresTranslator::translate(const QString& serverSql) const {
    try {
        const std::vector<Token> tokens = server::dialect::tokenize(serverSql);
        Tokens all(tokens);
        QStringList statements;
        if (!all.empty() && all.front().isWord(u"BEGIN")) {
            for (const Tokens statement : server::dialect::blockStatements(all))
                statements << (isSqlStatement(statement.front()) || isRefusedCommand(statement.front())
                                   ? oneStatement(statement, m_catalog)
                                   : StatementTranslator(statement, m_catalog).call());
            return statements;
        }
        if (!all.empty() && all.back().isSymbol(u";")) all = all.first(all.size() - 1);
        statements << oneStatement(all, m_catalog);
        return statements;
    } catch (const server::ServerError& e) {
        throw DatabaseError(e.text());
    }
}

} // namespace platform::db
