/*
 * Turns a PostgreSQL error, given as its SQLSTATE and libpq's message text, into the server's
 * "ORA-NNNNN: ..." wording. The message is first cut down to its primary line. A text already in
 * that wording passes through, and a few texts are matched by their words. A fixed table then maps
 * states one to one, and the remaining states are worded by helpers that read names and types out
 * of the message. The catalog overload handles unique and not-null violations first, naming keys
 * and schemas from the catalog, and falls back to the plain overload; a state nothing matches
 * becomes ORA-00600 carrying the state and the text.
 */
#include "platform/db_postgres/PostgresErrors.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace platform::db {

namespace {

// The first line of the message, without libpq's severity prefix, the statement excerpt and
// the trailing "(SQLSTATE)" that Qt appends.
QString primaryMessage(const QString& message) {
    // The lazy, optional prefix lets the severity stand after any leading text, even on a later
    // line, since DotMatchesEverythingOption lets "." cross newlines; libpq puts two spaces after
    // the colon. Example: "ERROR:  division by zero\n(22012)" becomes "division by zero\n(22012)".
    static const QRegularExpression severity(QStringLiteral("^(?:.*?: )?(?:ERROR|FATAL|PANIC):  "),
                                             QRegularExpression::DotMatchesEverythingOption);
    // The first newline followed by a libpq section heading, or by a state in parentheses that
    // ends the text, marks where the primary message stops; in the example above the text is cut
    // to "division by zero".
    static const QRegularExpression trailer(
        QStringLiteral("\\n(?:LINE \\d+:|DETAIL:|HINT:|CONTEXT:|QUERY:|\\([0-9A-Z]{5}\\)$)"));
    // A state stuck to the end of the first line, with no newline before it, is removed here
    // instead, and trimmed() then drops the space that preceded it.
    static const QRegularExpression state(QStringLiteral("\\([0-9A-Z]{5}\\)$"));
    QString text = message;
    text.remove(severity);
    const QRegularExpressionMatch tail = trailer.match(text);
    if (tail.hasMatch()) text.truncate(tail.capturedStart());
    text.remove(state);
    return text.trimmed();
}

// An unquoted name is upper case on the server, as the translation writes every name.
QString quotedParts(const QString& name) {
    QStringList parts;
    // Quotes already in the name are dropped before each piece is quoted again, so every piece
    // ends up quoted once. Example: S.P__F becomes "S"."P"."F".
    for (QString part : name.split(u'.')) {
        part.remove(u'"');
        // A package function travels as SCHEMA.PACKAGE__NAME.
        for (const QString& piece : part.split(QStringLiteral("__")))
            parts << u'"' + piece + u'"';
    }
    return parts.join(u'.');
}

// With no name found, the wording without a name is returned; otherwise group 1 of the pattern is
// taken as the name.
QString invalidIdentifier(const QString& message, const QRegularExpression& namePattern) {
    const QRegularExpressionMatch name = namePattern.match(message);
    if (!name.hasMatch()) return QStringLiteral("ORA-00904: invalid identifier");
    return QStringLiteral("ORA-00904: %1: invalid identifier").arg(quotedParts(name.captured(1)));
}

QString undefinedColumn(const QString& message) {
    // "column X of relation T does not exist": the server names the column alone.
    static const QRegularExpression column(
        QStringLiteral("column ((?:\"[^\"]*\"|[^\\s\"])+)(?: of relation .+?)? does not exist"));
    // Used when the message has another form: the first quoted word in it is taken as the name.
    static const QRegularExpression anyQuoted(QStringLiteral("\"([^\"]+)\""));
    return invalidIdentifier(message, column.match(message).hasMatch() ? column : anyQuoted);
}

// The server's name for a date or number type of PostgreSQL; empty for any other.
QString serverKind(const QString& type) {
    // Any timestamp, with or without a zone or precision, is a DATE by its prefix. Text and every
    // other type give empty, which callers read as "no date/number clash".
    if (type.startsWith(QStringLiteral("timestamp")) || type == u"date") return QStringLiteral("DATE");
    static const QStringList numbers = {QStringLiteral("numeric"),          QStringLiteral("integer"),
                                        QStringLiteral("bigint"),           QStringLiteral("smallint"),
                                        QStringLiteral("double precision"), QStringLiteral("real")};
    if (numbers.contains(type)) return QStringLiteral("NUMBER");
    return QString();
}

// "operator does not exist: timestamp without time zone = integer": the server expects the right
// side to be of the left side's kind.
QString inconsistentOperands(const QString& message) {
    // The lazy left group stops at the first comparison operator with a space on each side.
    // "timestamp without time zone = integer" gives left "timestamp without time zone" and right
    // "integer", so DATE and NUMBER, and the wording "expected DATE got NUMBER".
    static const QRegularExpression operands(
        QStringLiteral("operator does not exist: (.+?) (?:=|<>|<|>|<=|>=) (.+)$"));
    const QRegularExpressionMatch m = operands.match(message);
    const QString expected = m.hasMatch() ? serverKind(m.captured(1)) : QString();
    const QString got = m.hasMatch() ? serverKind(m.captured(2)) : QString();
    // Only a date against a number is inconsistent on the server; it converts a text.
    const bool dateAndNumber =
        (expected == u"DATE" && got == u"NUMBER") || (expected == u"NUMBER" && got == u"DATE");
    // Any other pair, such as text = integer, and any message of another form get the wording
    // without kinds.
    if (!dateAndNumber) return QStringLiteral("ORA-00932: inconsistent datatypes");
    return QStringLiteral("ORA-00932: inconsistent datatypes: expected %1 got %2").arg(expected, got);
}

// "function add_months(integer, integer) does not exist": a function of the server called with
// arguments of the wrong kind or number, worded as the server words it; empty for any other.
QString wrongArguments(const QString& message) {
    // Anchored at the start. An optional schema prefix is skipped, group 1 is the bare name, and
    // group 2 is the argument types as PostgreSQL lists them, separated by ", ".
    static const QRegularExpression call(
        QStringLiteral("^function (?:\\w+\\.)?(\\w+)\\(([^)]*)\\) does not exist"));
    const QRegularExpressionMatch m = call.match(message);
    if (!m.hasMatch()) return QString();
    const QString name = m.captured(1);
    const QStringList arguments =
        m.captured(2).isEmpty() ? QStringList() : m.captured(2).split(QStringLiteral(", "));
    static const QStringList aggregates = {QStringLiteral("avg"), QStringLiteral("sum"),
                                           QStringLiteral("min"), QStringLiteral("max"),
                                           QStringLiteral("count")};
    // An aggregate called with nothing inside its parentheses, as in sum(), is worded as an
    // expression missing.
    if (arguments.isEmpty() && aggregates.contains(name))
        return QStringLiteral("ORA-00936: missing expression");
    if (name == u"decode" && arguments.size() < 3)
        return QStringLiteral("ORA-00938: not enough arguments for function");
    // A date where the function reads a number, or a number where it reads a date.
    static const QStringList ofNumbers = {
        QStringLiteral("avg"),  QStringLiteral("sum"),   QStringLiteral("abs"),
        QStringLiteral("ceil"), QStringLiteral("floor"), QStringLiteral("sign"),
        QStringLiteral("mod"),  QStringLiteral("power"), QStringLiteral("sqrt")};
    static const QStringList ofDates = {QStringLiteral("add_months"), QStringLiteral("last_day"),
                                        QStringLiteral("months_between"), QStringLiteral("next_day")};
    // Only the first argument's kind is checked. add_months(integer, integer) gives NUMBER for a
    // function of dates, so it becomes "expected DATE got NUMBER".
    const QString first = arguments.isEmpty() ? QString() : serverKind(arguments.first());
    if (ofNumbers.contains(name) && first == u"DATE")
        return QStringLiteral("ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
    if (ofDates.contains(name) && first == u"NUMBER")
        return QStringLiteral("ORA-00932: inconsistent datatypes: expected DATE got NUMBER");
    // Empty lets undefinedFunction go on and word the call as an unknown name.
    return QString();
}

QString undefinedFunction(const QString& message) {
    // Captures everything before the "(", schema and quotes included.
    static const QRegularExpression function(QStringLiteral("function ([^(\\s]+)\\("));
    // "operator does not exist: text = integer": the server would have converted, so the kinds do
    // not go together.
    if (message.startsWith(QStringLiteral("operator "))) return inconsistentOperands(message);
    // Argument mismatches of known functions take precedence over the generic "invalid
    // identifier".
    if (const QString wrong = wrongArguments(message); !wrong.isEmpty()) return wrong;
    // The translation writes an unquoted name in upper case, unquoted, and PostgreSQL folds it to
    // lower case: the server names it as written.
    const QRegularExpressionMatch name = function.match(message);
    // A name with no quote and no upper-case letter is taken as folded by PostgreSQL and shown
    // upper-cased: "function foo(integer) does not exist" gives ORA-00904: "FOO": invalid
    // identifier.
    if (name.hasMatch() && !name.captured(1).contains(u'"') && name.captured(1) == name.captured(1).toLower())
        return QStringLiteral("ORA-00904: %1: invalid identifier")
            .arg(quotedParts(name.captured(1).toUpper()));
    // A quoted or mixed-case name is shown as PostgreSQL wrote it; a message without a function
    // name gets the bare wording.
    return invalidIdentifier(message, function);
}

QString withoutState(const QString& sqlState, const QString& message) {
    // Connection failures are recognised by their words because they may come without a SQLSTATE.
    // These first two checks hold for any state that reached this point.
    if (message.contains(QStringLiteral("password authentication failed")) ||
        message.contains(QStringLiteral("no password supplied")))
        return QStringLiteral("ORA-01017: invalid username/password; logon denied");
    if (message.contains(QStringLiteral("does not exist")) && message.contains(QStringLiteral("database")))
        return QStringLiteral("ORA-12154: TNS:could not resolve the connect identifier specified");
    // Only with no state at all: libpq's own message is kept in the parentheses so that the reason
    // is not lost.
    if (sqlState.isEmpty() && (message.contains(QStringLiteral("connection to server")) ||
                               message.contains(QStringLiteral("could not connect"))))
        return QStringLiteral("ORA-12541: TNS:no listener (%1)").arg(message);
    // Empty leaves the caller to fall back to ORA-00600.
    return QString();
}

} // namespace

QString toServerErrorText(const QString& sqlState, const QString& message) {
    const QString text = primaryMessage(message);
    static const QRegularExpression serverCode(QStringLiteral("^ORA-\\d{5}"));
    // A message raised in the server's wording by the installed functions is returned as its
    // primary line, without libpq's prefix and trailer.
    if (serverCode.match(text).hasMatch()) return text;
    // A date beyond PostgreSQL's own range, reached by date arithmetic.
    if (text.startsWith(QStringLiteral("timestamp out of range")) ||
        text.startsWith(QStringLiteral("date out of range")))
        return QStringLiteral("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    // orafce's TRUNC and ROUND of a date given a format they do not know.
    if (text.contains(QStringLiteral("round/trunc format string")))
        return QStringLiteral("ORA-01899: bad precision specifier");

    // States with a single wording each. A state found here never reaches the message-based checks
    // below, so 23505 and 23502 get their detailed wordings only from the catalog overload.
    static const QHash<QString, QString> fixed = {
        {QStringLiteral("42P01"), QStringLiteral("ORA-00942: table or view does not exist")},
        {QStringLiteral("3F000"), QStringLiteral("ORA-00942: table or view does not exist")},
        {QStringLiteral("22012"), QStringLiteral("ORA-01476: divisor is equal to zero")},
        {QStringLiteral("22P02"), QStringLiteral("ORA-01722: invalid number")},
        {QStringLiteral("22003"), QStringLiteral("ORA-01426: numeric overflow")},
        {QStringLiteral("22001"), QStringLiteral("ORA-12899: value too large for column")},
        {QStringLiteral("22007"), QStringLiteral("ORA-01861: literal does not match format string")},
        {QStringLiteral("22008"), QStringLiteral("ORA-01839: date not valid for month specified")},
        {QStringLiteral("42501"), QStringLiteral("ORA-01031: insufficient privileges")},
        {QStringLiteral("42804"), QStringLiteral("ORA-00932: inconsistent datatypes")},
        {QStringLiteral("42846"), QStringLiteral("ORA-00932: inconsistent datatypes")},
        {QStringLiteral("42702"), QStringLiteral("ORA-00918: column ambiguously defined")},
        {QStringLiteral("42725"), QStringLiteral("ORA-00918: column ambiguously defined")},
        {QStringLiteral("42803"), QStringLiteral("ORA-00979: not a GROUP BY expression")},
        {QStringLiteral("21000"), QStringLiteral("ORA-01427: single-row subquery returns more than one row")},
        {QStringLiteral("23505"), QStringLiteral("ORA-00001: unique constraint violated")},
        {QStringLiteral("42P06"), QStringLiteral("ORA-00955: name is already used by an existing object")},
        {QStringLiteral("42P07"), QStringLiteral("ORA-00955: name is already used by an existing object")},
        {QStringLiteral("42710"), QStringLiteral("ORA-00955: name is already used by an existing object")},
        {QStringLiteral("42723"), QStringLiteral("ORA-00955: name is already used by an existing object")},
        {QStringLiteral("23502"), QStringLiteral("ORA-01400: cannot insert NULL")},
        {QStringLiteral("23514"), QStringLiteral("ORA-02290: check constraint violated")},
        {QStringLiteral("28P01"), QStringLiteral("ORA-01017: invalid username/password; logon denied")},
        {QStringLiteral("28000"), QStringLiteral("ORA-01017: invalid username/password; logon denied")},
        {QStringLiteral("3D000"),
         QStringLiteral("ORA-12154: TNS:could not resolve the connect identifier specified")},
        {QStringLiteral("40P01"), QStringLiteral("ORA-00060: deadlock detected while waiting for resource")},
        {QStringLiteral("55P03"),
         QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired")},
        {QStringLiteral("57014"), QStringLiteral("ORA-01013: user requested cancel of current operation")},
        {QStringLiteral("57P01"), QStringLiteral("ORA-03113: end-of-file on communication channel")},
    };
    if (const auto it = fixed.constFind(sqlState); it != fixed.cend()) return *it;

    if (sqlState == u"42703") return undefinedColumn(text);
    if (sqlState == u"42883") return undefinedFunction(text);
    // Other 42P10 messages fall through to withoutState and then to ORA-00600.
    if (sqlState == u"42P10" && text.startsWith(QStringLiteral("ORDER BY position")))
        return QStringLiteral("ORA-01785: ORDER BY item must be the number of a SELECT-list expression");
    if (sqlState == u"22025" && text.contains(QStringLiteral("invalid escape string")))
        return QStringLiteral("ORA-01425: escape character must be character string of length 1");
    if (sqlState == u"42P20") return QStringLiteral("ORA-30483: window functions are not allowed here");
    // The count mismatches come before the generic syntax wording of 42601, which would otherwise
    // catch them.
    if (sqlState == u"42601" && (text.contains(QStringLiteral("more expressions than target columns")) ||
                                 text.contains(QStringLiteral("must return only one column")) ||
                                 text.contains(QStringLiteral("more columns than"))))
        return QStringLiteral("ORA-00913: too many values");
    if (sqlState == u"42601" && (text.contains(QStringLiteral("more target columns than expressions")) ||
                                 text.contains(QStringLiteral("fewer columns than"))))
        return QStringLiteral("ORA-00947: not enough values");
    // "syntax error at end of input" means the statement stopped early; any other syntax error is
    // worded as an improperly ended command.
    if (sqlState == u"42601")
        return text.contains(QStringLiteral("at end of input"))
                   ? QStringLiteral("ORA-00936: missing expression")
                   : QStringLiteral("ORA-00933: SQL command not properly ended");
    // Deleting or updating a referenced row finds a child; inserting or updating a child finds no
    // parent.
    if (sqlState == u"23503")
        return text.startsWith(QStringLiteral("update or delete"))
                   ? QStringLiteral("ORA-02292: integrity constraint violated - child record found")
                   : QStringLiteral("ORA-02291: integrity constraint violated - parent key not found");
    // A raised exception keeps its own text after the server's prefix.
    if (sqlState == u"P0001")
        return QStringLiteral("ORA-06510: PL/SQL: unhandled user-defined exception: %1").arg(text);
    // The whole class 08 (connection exceptions) reads as a lost channel.
    if (sqlState.startsWith(QStringLiteral("08")))
        return QStringLiteral("ORA-03113: end-of-file on communication channel");
    if (const QString connection = withoutState(sqlState, text); !connection.isEmpty()) return connection;
    // Nothing is lost: the state and the primary text are both carried in the arguments.
    return QStringLiteral("ORA-00600: internal error code, arguments: [%1], [%2]").arg(sqlState, text);
}

QString toServerErrorText(const QString& sqlState, const QString& message, const PostgresCatalog& catalog) {
    // "duplicate key value violates unique constraint "CONTA_CONTABIL_pkey"": the server names the
    // key's columns.
    static const QRegularExpression index(QStringLiteral("unique constraint \"([^\"]+)\""));
    if (sqlState == u"23505") {
        // The pattern is matched against the primary line only. Whatever uniqueKey returns for the
        // constraint's name goes into the parentheses, and an empty result falls back to the
        // table's plain wording.
        const QRegularExpressionMatch name = index.match(primaryMessage(message));
        const QString key = name.hasMatch() ? catalog.uniqueKey(name.captured(1)) : QString();
        if (!key.isEmpty()) return QStringLiteral("ORA-00001: unique constraint (%1) violated").arg(key);
    }
    // "null value in column "DATA" of relation "SALDO_CONTA" violates not-null constraint": the
    // server names the schema, the table and the column.
    static const QRegularExpression notNull(QStringLiteral("column \"([^\"]+)\" of relation \"([^\"]+)\""));
    if (sqlState == u"23502") {
        const QRegularExpressionMatch column = notNull.match(primaryMessage(message));
        const QStringList schemas =
            column.hasMatch() ? catalog.schemasOfTable(column.captured(2)) : QStringList();
        // The message names the table but not its schema, so the full name is given only when the
        // catalog finds that table in exactly one schema. With none, or with several, the plain
        // wording follows.
        if (schemas.size() == 1)
            return QStringLiteral("ORA-01400: cannot insert NULL into (\"%1\".\"%2\".\"%3\")")
                .arg(schemas.first(), column.captured(2), column.captured(1));
    }
    return toServerErrorText(sqlState, message);
}

} // namespace platform::db
