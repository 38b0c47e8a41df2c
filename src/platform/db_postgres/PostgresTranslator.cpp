#include "platform/db_postgres/PostgresTranslator.h"

#include "platform/db/DatabaseError.h"
#include "platform/db_postgres/PostgresColumnValues.h"
#include "platform/db_postgres/PostgresCompounds.h"
#include "platform/db_postgres/PostgresDialectCatalog.h"

#include "server/ServerError.h"
#include "server/dialect/BlockSplitter.h"
#include "server/dialect/DialectErrors.h"
#include "server/dialect/EngineSyntax.h"
#include "server/dialect/SqlWriter.h"
#include "server/dialect/Tokenizer.h"
#include "server/dialect/ValuedSubquery.h"

#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <map>
#include <optional>
#include <span>
#include <utility>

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

// CAST(value AS type) as the server converts: the value through the dialect schema's conversion
// for the type's kind (a text read by the session's settings, a date refused for a number and the
// reverse), then held to the type's precision, scale or length. What to write before the value
// and after it; ServerError for a type the server does not know or sizes it refuses.
std::pair<QString, QString> castConversion(const QString& type, const QList<int>& sizes) {
    static const QSet<QString> numbers = {QStringLiteral("NUMBER"), QStringLiteral("NUMERIC"),
                                          QStringLiteral("DECIMAL"), QStringLiteral("DEC")};
    static const QSet<QString> integers = {QStringLiteral("INTEGER"), QStringLiteral("INT"),
                                           QStringLiteral("SMALLINT")};
    static const QSet<QString> floats = {QStringLiteral("FLOAT"), QStringLiteral("REAL"),
                                         QStringLiteral("DOUBLE PRECISION"), QStringLiteral("BINARY_FLOAT"),
                                         QStringLiteral("BINARY_DOUBLE")};
    static const QSet<QString> varyingTexts = {QStringLiteral("VARCHAR2"), QStringLiteral("VARCHAR"),
                                               QStringLiteral("NVARCHAR2")};
    static const QSet<QString> fixedTexts = {QStringLiteral("CHAR"), QStringLiteral("NCHAR")};
    const QString schema = PostgresTranslator::dialectSchema() + u'.';
    const QString number = schema + QStringLiteral("number_value(");
    const QString text = schema + QStringLiteral("text_value(");
    auto sized = [&schema](const QString& function, const QString& value, int first, int second) {
        return std::pair{schema + function + u'(' + value,
                         QStringLiteral("), %1, %2)").arg(first).arg(second)};
    };
    const qsizetype count = sizes.size();
    if (numbers.contains(type) && count <= 2) {
        // NUMBER alone holds any number; the other names without a precision are NUMBER(38).
        if (count == 0 && type == u"NUMBER") return {number, QStringLiteral(")")};
        const int precision = count > 0 ? sizes[0] : 38;
        const int scale = count > 1 ? sizes[1] : 0;
        if (precision < 1 || precision > 38)
            throw server::ServerError(
                QStringLiteral("ORA-01727: numeric precision specifier is out of range (1 to 38)"));
        if (scale < -84 || scale > 127)
            throw server::ServerError(
                QStringLiteral("ORA-01728: numeric scale specifier is out of range (-84 to 127)"));
        return sized(QStringLiteral("cast_number"), number, precision, scale);
    }
    if (integers.contains(type) && count == 0) return sized(QStringLiteral("cast_number"), number, 38, 0);
    if (floats.contains(type) && count <= (type == u"FLOAT" ? 1 : 0)) return {number, QStringLiteral(")")};
    const bool fixed = fixedTexts.contains(type);
    if ((fixed || varyingTexts.contains(type)) && count <= 1) {
        if (count == 0 && !fixed) throw server::ServerError(server::dialect::errors::kMissingLeftParenthesis);
        const int length = count > 0 ? sizes[0] : 1;
        if (length < 1 || length > 4000)
            throw server::ServerError(
                QStringLiteral("ORA-00910: specified length too long for its datatype"));
        return sized(QStringLiteral("cast_text"), text, length, fixed ? 1 : 0);
    }
    if (type == u"CLOB" && count == 0) return {text, QStringLiteral(")")};
    if (type == u"DATE" && count == 0) return {schema + QStringLiteral("date_value("), QStringLiteral(")")};
    throw server::ServerError(QStringLiteral("ORA-00902: invalid datatype"));
}

// CAST on a database without the dialect schema: PostgreSQL's own, to the types of the server's
// columns.
std::pair<QString, QString> plainCast(const QString& type, const QList<int>& sizes) {
    if (type == u"NUMBER" && sizes.isEmpty())
        return {QStringLiteral("CAST("), QStringLiteral(" AS numeric)")};
    if (type == u"VARCHAR2" && sizes.size() == 1)
        return {QStringLiteral("CAST("), QStringLiteral(" AS varchar(%1))").arg(sizes[0])};
    if (type == u"DATE" && sizes.isEmpty())
        return {QStringLiteral("CAST("), QStringLiteral(" AS timestamp(0))")};
    throw server::ServerError(QStringLiteral("ORA-00902: invalid datatype"));
}

QString quoted(const Token& name) {
    return name.kind == TokenKind::QuotedIdentifier ? name.text : u'"' + name.text + u'"';
}

class StatementTranslator {
public:
    StatementTranslator(Tokens tokens, const PostgresCatalog& catalog,
                        std::map<std::size_t, QString> insertions = {})
        : m_tokens(tokens), m_catalog(catalog), m_dialectCatalog(catalog), m_insertions(std::move(insertions)) {}

    QString statement() {
        while (m_at < m_tokens.size())
            token();
        insertion();
        return m_out.text();
    }

    // A procedure call of a block: a name called with or without parentheses.
    QString call() {
        m_out.append(QStringLiteral("SELECT"), false);
        m_forceCall = true;
        return statement();
    }

private:
    struct SelectItem {
        std::size_t start;     // its first token
        qsizetype outputStart; // where its translation starts in m_out
    };

    const Token& peek(std::size_t ahead = 0) const {
        static const Token end;
        return m_at + ahead < m_tokens.size() ? m_tokens[m_at + ahead] : end;
    }
    const Token* previous() const { return m_at > 0 ? &m_tokens[m_at - 1] : nullptr; }

    // What the conversions of values for their columns write before the current token.
    // Whether the current token starts a value that a column takes.
    bool insertion() {
        const auto it = m_insertions.find(m_at);
        if (it == m_insertions.end()) return false;
        if (!it->second.isEmpty()) m_out.append(it->second, peek().spaceBefore);
        m_insertions.erase(it);
        return true;
    }

    void token() {
        const std::size_t at = m_at;
        // The conversion of a value for its column closes before the item is named.
        const bool value = insertion();
        const std::size_t depth = m_groups.size();
        const bool inSelectList = depth < m_selectItems.size() && m_selectItems[depth].has_value();
        const Token& t = peek();
        const bool endsItem = inSelectList && (t.isSymbol(u",") || t.isWord(u"FROM"));
        if (endsItem) nameSelectItem(*m_selectItems[depth]);
        if (t.isSymbol(u")")) forgetSelectList(depth);
        translateToken(value);
        // A select list starts after SELECT and after the DISTINCT or ALL that follows it; an item
        // after each comma of the list.
        const Token& translated = m_tokens[at];
        const bool startsList =
            translated.isWord(u"SELECT") || ((translated.isWord(u"DISTINCT") || translated.isWord(u"ALL")) &&
                                             at > 0 && m_tokens[at - 1].isWord(u"SELECT"));
        if (startsList || (endsItem && translated.isSymbol(u","))) {
            if (m_selectItems.size() <= depth) m_selectItems.resize(depth + 1);
            m_selectItems[depth] = SelectItem{m_at, m_out.text().size()};
        } else if (endsItem) {
            m_selectItems[depth].reset();
        }
    }

    // The server names a column the statement leaves unnamed after its expression as written,
    // blanks left out (NVL(A,0)+1), where PostgreSQL would name it after a function (nvl) or
    // ?column?. A column named by its name (A, T.A, T.*) is named alike on both.
    void nameSelectItem(const SelectItem& item) {
        const Tokens tokens = m_tokens.subspan(item.start, m_at - item.start);
        if (tokens.empty()) return;
        // "expression alias": a name after what ends an operand; after an operator or a dot it is
        // part of the expression ("a - b", "t.a").
        const Token* before = tokens.size() > 1 ? &tokens[tokens.size() - 2] : nullptr;
        const bool aliased = before && tokens.back().isName() &&
                             !(tokens.back().kind == TokenKind::Word && isKeyword(tokens.back().text)) &&
                             (before->kind != TokenKind::Symbol || before->isSymbol(u")"));
        // ROWID is already named: the search dialogs look for that name.
        if (aliased || tokens.back().isWord(u"ROWID")) return;
        static const QRegularExpression plainName(QStringLiteral(R"(^\s*("[^"]*"\.)*("[^"]*"|\*)$)"));
        if (plainName.match(QStringView(m_out.text()).mid(item.outputStart)).hasMatch()) return;
        QString written;
        for (const Token& token : tokens)
            written += token.text;
        written.replace(u'"', QLatin1String("\"\""));
        m_out.append(u'"' + written + u'"', true);
    }

    void forgetSelectList(std::size_t depth) {
        if (depth < m_selectItems.size()) m_selectItems.resize(depth);
    }

    void translateToken(bool value) {
        const Token& t = peek();
        switch (t.kind) {
        case TokenKind::String:
            m_out.append(value ? plainLiteral(t) : literal(t), t.spaceBefore);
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
            if (t.isSymbol(u")")) closeGroup();
            m_out.append(t.text, t.spaceBefore);
            ++m_at;
            if (t.isSymbol(u"(")) openGroup();
            if (t.isSymbol(u")")) nameView();
            return;
        }
    }

    void openGroup() {
        const Token* before = m_at > 1 ? &m_tokens[m_at - 2] : nullptr;
        m_groups.push_back({before && (before->isWord(u"FROM") || before->isWord(u"JOIN")), m_at - 1});
    }

    // PostgreSQL merges an inline view into the query around it, and then computes a column that
    // calls a server function wherever that query names it: a title's updated value twice per title
    // when a condition tests it ("where receber.valor <> 0"), or once per joined row. OFFSET 0 keeps
    // such a view whole (PostgreSQL merges no view that has one), so each row's value is computed
    // once, as on the server.
    void closeGroup() {
        if (m_groups.empty()) return;
        const Group group = m_groups.back();
        m_closedView = group.view;
        m_groups.pop_back();
        if (group.view && server::dialect::isValuedSubquery(m_tokens, group.open, m_at, m_dialectCatalog))
            m_out.append(QStringLiteral("OFFSET 0"), true);
    }

    // '' is NULL. A text compared with a number or a date is read by the session's settings (the
    // dialect schema's operators for a text against a number or a timestamp); PostgreSQL would read
    // a literal of unknown type as the other side's type by its own rules, so a literal compared
    // (either side of a comparison, a bound of BETWEEN or the value it tests, an element of an IN
    // list) is given the type text.
    static QString plainLiteral(const Token& t) { return t.text == u"''" ? QStringLiteral("NULL") : t.text; }

    QString literal(const Token& t) const {
        if (t.text == u"''") return QStringLiteral("NULL");
        if (!m_catalog.hasDialectSchema()) return t.text;
        static const QStringView comparisons[] = {u"=", u"<>", u"!=", u"<", u">", u"<=", u">="};
        const Token* before = previous();
        const Token& after = peek(1);
        for (const QStringView op : comparisons)
            if ((before && before->isSymbol(op)) || after.isSymbol(op))
                return t.text + QStringLiteral("::text");
        if ((before && before->isWord(u"BETWEEN")) || after.isWord(u"BETWEEN") || closesBetween() ||
            inInList())
            return t.text + QStringLiteral("::text");
        return t.text;
    }

    // Whether the token before the current one is the AND of a BETWEEN: the first AND after it, at
    // its level, with no other condition word in between.
    bool closesBetween() const {
        if (m_at < 2 || !m_tokens[m_at - 1].isWord(u"AND")) return false;
        int depth = 0;
        for (std::size_t i = m_at - 1; i-- > 0;) {
            const Token& t = m_tokens[i];
            if (t.isSymbol(u")")) ++depth;
            if (t.isSymbol(u"(") && --depth < 0) return false;
            if (depth != 0) continue;
            if (t.isWord(u"BETWEEN")) return true;
            static const QStringView ends[] = {u"AND",  u"OR",   u"WHERE",  u"ON", u"HAVING", u"WHEN",
                                               u"THEN", u"ELSE", u"SELECT", u",",  u"CASE",   u"NOT"};
            for (const QStringView end : ends)
                if (t.isWord(end) || t.isSymbol(end)) return false;
        }
        return false;
    }

    // Whether the current token is an element of an IN list: right after its "(" or one of its commas.
    bool inInList() const {
        const Token* before = previous();
        if (!before || !(before->isSymbol(u"(") || before->isSymbol(u",")) || m_groups.empty()) return false;
        const std::size_t open = m_groups.back().open;
        return open > 0 && m_tokens[open - 1].isWord(u"IN") && open + 1 < m_tokens.size() &&
               !m_tokens[open + 1].isWord(u"SELECT") && !m_tokens[open + 1].isWord(u"WITH");
    }

    // PostgreSQL 15 wants a name for every inline view; the server does not. A view the statement
    // leaves unnamed gets one no statement spells (unquoted names are upper case).
    void nameView() {
        if (!std::exchange(m_closedView, false)) return;
        const Token& after = peek();
        const bool named =
            after.kind == TokenKind::QuotedIdentifier ||
            (after.kind == TokenKind::Word && !isKeyword(after.text) && !after.isWord(u"MINUS"));
        if (!named) m_out.append(QStringLiteral("AS \"ora_view_%1\"").arg(++m_unnamedViews), true);
    }

    // A keyword or a pseudo-column; false for a name.
    bool word(const Token& t) {
        const Token& after = peek(1);
        QString text;
        if (t.isWord(u"CAST") && after.isSymbol(u"(")) {
            cast(t);
            return true;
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
        } else if (t.isWord(u"LIKE") && m_catalog.hasDialectSchema()) {
            like(t);
            return true;
        } else if (isKeyword(t.text)) {
            text = t.text;
        } else {
            return false;
        }
        m_out.append(text, t.spaceBefore);
        ++m_at;
        return true;
    }

    // The server's LIKE has no escape character unless ESCAPE names one, and then only before %, _
    // or itself; PostgreSQL's takes a backslash and anything after it. The pattern, with the escape
    // character if any, goes through the dialect schema's like_pattern, which writes it as
    // PostgreSQL reads one.
    void like(const Token& t) {
        m_out.append(t.text, t.spaceBefore);
        ++m_at;
        m_out.append(PostgresTranslator::dialectSchema() + QStringLiteral(".like_pattern("), true);
        translateUntil(operandEnd());
        if (peek().isWord(u"ESCAPE")) {
            ++m_at;
            m_out.append(QStringLiteral(","), false);
            translateUntil(operandEnd());
        }
        m_out.append(QStringLiteral(")"), false);
    }

    // CAST(value AS type [(sizes)]), read as the server reads it.
    void cast(const Token& t) {
        using namespace server::dialect;
        m_at += 2;
        std::size_t as = m_at;
        for (int depth = 0; as < m_tokens.size(); ++as) {
            const Token& x = m_tokens[as];
            if (x.isSymbol(u"(")) ++depth;
            if (x.isSymbol(u")") && depth-- == 0) break;
            if (depth == 0 && x.isWord(u"AS")) break;
        }
        if (!peekAt(as).isWord(u"AS") || !peekAt(as + 1).isName())
            throw server::ServerError(errors::kMissingKeyword);
        if (as == m_at) throw server::ServerError(errors::kMissingExpression);
        // The type's words and its sizes: "VARCHAR2(10 CHAR)" is VARCHAR2 of 10. A quoted name is no type.
        std::size_t i = as + 1;
        QStringList words;
        while (peekAt(i).kind == TokenKind::Word)
            words << peekAt(i++).text;
        QList<int> sizes;
        if (peekAt(i).isSymbol(u"(")) {
            do {
                ++i;
                const bool negative = peekAt(i).isSymbol(u"-");
                if (negative) ++i;
                bool whole = false;
                const int size = peekAt(i).kind == TokenKind::Number ? peekAt(i).text.toInt(&whole) : 0;
                if (!whole) throw server::ServerError(errors::kMissingRightParenthesis);
                sizes << (negative ? -size : size);
                ++i;
            } while (peekAt(i).isSymbol(u","));
            if (sizes.size() == 1 && (peekAt(i).isWord(u"CHAR") || peekAt(i).isWord(u"BYTE"))) ++i;
            if (!peekAt(i).isSymbol(u")")) throw server::ServerError(errors::kMissingRightParenthesis);
            ++i;
        }
        if (!peekAt(i).isSymbol(u")")) throw server::ServerError(errors::kMissingRightParenthesis);
        const auto [before, after] = m_catalog.hasDialectSchema() ? castConversion(words.join(u' '), sizes)
                                                                  : plainCast(words.join(u' '), sizes);
        m_out.append(before, t.spaceBefore);
        translateUntil(as);
        m_out.append(after, false);
        m_at = i + 1;
    }

    const Token& peekAt(std::size_t i) const {
        static const Token end;
        return i < m_tokens.size() ? m_tokens[i] : end;
    }

    void translateUntil(std::size_t end) {
        while (m_at < end)
            token();
    }

    // Where the operand that starts here ends: at a keyword, a comma or a closing parenthesis
    // outside its own parentheses and CASE expressions (a LIKE stands in a condition, which the
    // next AND, OR, THEN, ESCAPE, GROUP, ... ends).
    std::size_t operandEnd() const {
        int depth = 0;
        int cases = 0;
        for (std::size_t i = m_at; i < m_tokens.size(); ++i) {
            const Token& t = m_tokens[i];
            if (t.isSymbol(u"(")) {
                ++depth;
            } else if (t.isSymbol(u")")) {
                if (depth == 0) return i;
                --depth;
            } else if (depth == 0 && (t.isSymbol(u",") || t.isSymbol(u";"))) {
                return i;
            } else if (depth == 0 && t.kind == TokenKind::Word) {
                if (t.isWord(u"CASE")) {
                    ++cases;
                } else if (cases > 0) {
                    if (t.isWord(u"END")) --cases;
                } else if ((isKeyword(t.text) && !t.isWord(u"NULL")) || t.isWord(u"MINUS")) {
                    return i;
                }
            }
        }
        return m_tokens.size();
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
        if (!star && !called && !forceCall && parts.back()->isWord(u"ROWID")) {
            text = rowId(parts, before);
        } else if (parts.size() == 1 && !star) {
            // A function without a schema keeps its spelling, so PostgreSQL finds it on the search path.
            const bool function = (called || forceCall) && !table && parts[0]->kind == TokenKind::Word;
            text = function ? functionName(*parts[0]) + (called ? QString() : QStringLiteral("()"))
                            : quoted(*parts[0]);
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

    // GREATEST and LEAST are constructs of PostgreSQL's grammar, which skip NULLs and take the
    // values' common type: the dialect schema's functions compare as the server does.
    QString functionName(const Token& name) const {
        if ((name.isWord(u"GREATEST") || name.isWord(u"LEAST")) && m_catalog.hasDialectSchema())
            return PostgresTranslator::dialectSchema() + u'.' + name.text.toLower();
        return name.text;
    }

    // The server's ROWID pseudo-column is PostgreSQL's ctid, the row's address; a select item keeps
    // the server's column name, which the search dialogs look for to hide the column.
    QString rowId(const std::vector<const Token*>& parts, const Token* before) const {
        QStringList names;
        for (std::size_t i = 0; i + 1 < parts.size(); ++i)
            names << quoted(*parts[i]);
        names << QStringLiteral("ctid");
        const bool selectItem =
            before && (before->isWord(u"SELECT") || before->isWord(u"DISTINCT") || before->isSymbol(u",")) &&
            (peek().isSymbol(u",") || peek().isWord(u"FROM"));
        return names.join(u'.') + (selectItem ? QStringLiteral(" AS \"ROWID\"") : QString());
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
    struct Group {
        bool view;        // an inline view of a FROM or JOIN
        std::size_t open; // the position of its "("
    };
    PostgresDialectCatalog m_dialectCatalog;
    std::vector<Group> m_groups; // the groups open at the current token
    bool m_closedView = false;   // the group just closed is an inline view
    // Per depth of groups: the select-list item being read there, if any.
    std::vector<std::optional<SelectItem>> m_selectItems;
    int m_unnamedViews = 0;
    std::map<std::size_t, QString> m_insertions; // by token index: what to write before it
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
        u"CREATE",  u"ALTER",   u"DROP", u"TRUNCATE", u"RENAME",  u"GRANT",   u"REVOKE",  u"COMMENT",
        u"ANALYZE", u"VACUUM",  u"COPY", u"LOCK",     u"REINDEX", u"CLUSTER", u"LISTEN",  u"NOTIFY",
        u"PREPARE", u"EXECUTE", u"DO",   u"CALL",     u"RESET",   u"LOAD",    u"DISCARD", u"SHOW"};
    return std::any_of(std::begin(commands), std::end(commands),
                       [&first](QStringView command) { return first.isWord(command); });
}

bool isSqlStatement(const Token& first) {
    static const QStringView commands[] = {u"SELECT", u"INSERT", u"UPDATE", u"DELETE", u"MERGE", u"WITH"};
    return std::any_of(std::begin(commands), std::end(commands),
                       [&first](QStringView command) { return first.isWord(command); });
}

bool isTransactionEnd(Tokens statement) {
    if (statement.empty() || !(statement[0].isWord(u"COMMIT") || statement[0].isWord(u"ROLLBACK")))
        return false;
    return statement.size() == 1 || (statement.size() == 2 && statement[1].isWord(u"WORK"));
}

// "INSERT ... VALUES (...), (...)": the server inserts one row of values.
void refuseMoreRowsOfValues(Tokens statement) {
    int depth = 0;
    for (std::size_t i = 0; i < statement.size(); ++i) {
        if (statement[i].isSymbol(u"(")) ++depth;
        if (statement[i].isSymbol(u")") && --depth == 0 && i + 1 < statement.size() && i > 0 &&
            std::any_of(statement.begin(), statement.begin() + i,
                        [](const Token& t) { return t.isWord(u"VALUES"); }))
            throw server::ServerError(server::dialect::errors::kNotProperlyEnded);
    }
}

// "SET (a, b) = (x, y)": PostgreSQL takes a row of values, the server only a query. Looks at the
// assignments of the SET clause only: at SET and at the commas outside any group up to WHERE.
void refuseRowOfValues(Tokens statement) {
    using namespace server::dialect;
    int depth = 0;
    bool inSet = false;
    for (std::size_t i = 0; i < statement.size(); ++i) {
        const Token& t = statement[i];
        if (depth == 0 && t.isWord(u"SET")) inSet = true;
        if (depth == 0 && t.isWord(u"WHERE")) return;
        const bool startsAssignment = inSet && depth == 0 && (t.isWord(u"SET") || t.isSymbol(u","));
        if (t.isSymbol(u"(")) ++depth;
        if (t.isSymbol(u")")) --depth;
        if (!startsAssignment || i + 1 >= statement.size() || !statement[i + 1].isSymbol(u"(")) continue;
        std::size_t close = i + 2;
        while (close < statement.size() && !statement[close].isSymbol(u")"))
            ++close;
        if (close + 1 >= statement.size() || !statement[close + 1].isSymbol(u"="))
            throw server::ServerError(errors::kMissingEqualSign);
        const bool query = close + 3 < statement.size() && statement[close + 2].isSymbol(u"(") &&
                           (statement[close + 3].isWord(u"SELECT") || statement[close + 3].isWord(u"WITH"));
        if (!query) throw server::ServerError(errors::kSetNeedsSubquery);
    }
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
    // What only SQLite or PostgreSQL reads (LIMIT, RETURNING, ON CONFLICT, EXPLAIN, ...) is no more
    // the dialect's here than on the embedded server.
    refuseEngineSyntax(statement);
    if (statement[0].isWord(u"UPDATE")) refuseRowOfValues(statement);
    if (statement[0].isWord(u"INSERT")) refuseMoreRowsOfValues(statement);
    std::map<std::size_t, QString> insertions = PostgresColumnValues::conversions(statement, catalog);
    PostgresCompounds::rewrite(statement, PostgresDialectCatalog(catalog), insertions);
    return StatementTranslator(statement, catalog, std::move(insertions)).statement();
}

} // namespace

QStringList PostgresTranslator::translate(const QString& serverSql) const {
    try {
        const std::vector<Token> tokens = server::dialect::tokenize(serverSql);
        Tokens all(tokens);
        QStringList statements;
        if (!all.empty() && all.front().isWord(u"BEGIN")) {
            for (const Tokens statement : server::dialect::blockStatements(all)) {
                // A query in a block has nowhere to put its rows.
                if (statement.front().isWord(u"SELECT") || statement.front().isWord(u"WITH"))
                    throw server::ServerError(server::dialect::errors::kSelectWithoutInto);
                if (isSqlStatement(statement.front()) || isRefusedCommand(statement.front())) {
                    statements << oneStatement(statement, m_catalog);
                } else {
                    server::dialect::refuseEngineWords(statement);
                    statements << StatementTranslator(statement, m_catalog).call();
                }
            }
            return statements;
        }
        if (!all.empty() && all.back().isSymbol(u";")) all = all.first(all.size() - 1);
        // Every statement of a session commits as it ends: COMMIT and ROLLBACK find nothing to end,
        // and say nothing, as the server when no transaction is open.
        if (isTransactionEnd(all)) return statements;
        statements << oneStatement(all, m_catalog);
        return statements;
    } catch (const server::ServerError& e) {
        throw DatabaseError(e.text());
    }
}

} // namespace platform::db
