/*
 * Turns the engine's error messages into the server's ORA- texts. toServerErrorText keeps a
 * message that already carries an ORA- code. Otherwise it tries the rules of kRules in order and
 * uses the first whose pattern matches, falling back to ORA-00600 with the message inside.
 * fileErrorText words failures of the server's own file operations from a system error number.
 * Storage names are shown with "__" turned back into dots, and where the text quotes them, each
 * part is quoted.
 */
#include "ServerError.h"

#include "AccessPolicy.h"

#include <QRegularExpression>
#include <cerrno>
#include <cstring>

namespace server {
namespace {

// "VANTO_FIN__TITULO" -> "VANTO_FIN.TITULO": the user sees the server's names, not the storage's.
QString serverName(QString name) { return name.replace(QStringLiteral("__"), QStringLiteral(".")); }

// Quotes each dotted part on its own: VANTO_FIN.T.X becomes "VANTO_FIN"."T"."X".
QString quotedPath(const QString& dotted) {
    QStringList parts = dotted.split(u'.');
    for (QString& p : parts) p = u'"' + p + u'"';
    return parts.join(u'.');
}

// More values than columns, or fewer.
QString valueCountError(int values, int columns) {
    // More values than columns gives ORA-00913, otherwise ORA-00947. Callers pass the values
    // first: "table T has 3 columns but 4 values were supplied" is passed as 4 and 3 and gives
    // ORA-00913.
    return values > columns ? QStringLiteral("ORA-00913: too many values")
                            : QStringLiteral("ORA-00947: not enough values");
}

// Shared by the full-disk rule and by fileErrorText, which appends the path to it.
const QString kDiskFull = QStringLiteral("ORA-27072: File I/O error: the disk is full (no space left on device)");

// word builds the final text from the match, so a rule can carry captured names or counts into it.
struct Rule {
    const char* pattern; // engine message, anchored at its start
    QString (*word)(const QRegularExpressionMatch&);
};

// Tried top to bottom and the first match wins, so "not authorized to use function" must stay
// above the wider "^not authorized". Patterns without a leading ^ match anywhere in the message.
const Rule kRules[] = {
    {"^no such table: (.+)$", [](const auto&) { return QStringLiteral("ORA-00942: table or view does not exist"); }},
    // The session's access check (Session::authorize): a function outside the dialect is as unknown
    // as a misspelt one; whatever else it refuses needs rights no session has. (The rewriter refuses
    // the server's tables before the role is enabled as the server does, ORA-00942.)
    {"^not authorized to use function: (.+)$",
     [](const auto& m) {
         // The function name is quoted as the engine gave it, without turning "__" into a dot.
         return QStringLiteral("ORA-00904: %1: invalid identifier").arg(quotedPath(m.captured(1)));
     }},
    {"^not authorized", [](const auto&) { return QString::fromLatin1(access::kInsufficientPrivileges); }},
    {"^access to .+ is prohibited",
     [](const auto&) { return QString::fromLatin1(access::kInsufficientPrivileges); }},
    {"^no such (?:column|function): (.+)$",
     [](const auto& m) { return QStringLiteral("ORA-00904: %1: invalid identifier").arg(quotedPath(serverName(m.captured(1)))); }},
    {"^ambiguous column name: (.+)$",
     [](const auto&) { return QStringLiteral("ORA-00918: column ambiguously defined"); }},
    {"^wrong number of arguments to function (\\w+)",
     [](const auto&) { return QStringLiteral("ORA-00909: invalid number of arguments"); }},
    {"^UNIQUE constraint failed: (.+)$",
     [](const auto& m) { return QStringLiteral("ORA-00001: unique constraint (%1) violated").arg(serverName(m.captured(1))); }},
    {"^NOT NULL constraint failed: (.+)$",
     [](const auto& m) { return QStringLiteral("ORA-01400: cannot insert NULL into (%1)").arg(quotedPath(serverName(m.captured(1)))); }},
    {"^FOREIGN KEY constraint failed",
     [](const auto&) { return QStringLiteral("ORA-02291: integrity constraint violated - parent key not found"); }},
    {"do not have the same number of result columns",
     [](const auto&) { return QStringLiteral("ORA-01789: query block has incorrect number of result columns"); }},
    // The engine's parser holds fewer levels than the rewriter lets through (about 100 groups).
    {"^parser stack overflow",
     [](const auto&) {
         return QStringLiteral("ORA-00939: too many arguments for function: the statement nests too deeply");
     }},
    {"^incomplete input", [](const auto&) { return QStringLiteral("ORA-00936: missing expression"); }},
    {"syntax error", [](const auto&) { return QStringLiteral("ORA-00933: SQL command not properly ended"); }},
    {"^database is locked", [](const auto&) { return QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired"); }},
    {"^attempt to write a readonly database",
     [](const auto&) { return QStringLiteral("ORA-16000: database or pluggable database open for read-only access"); }},
    {"^database table is locked", [](const auto&) { return QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired"); }},
    {"^CHECK constraint failed: (.+)$",
     [](const auto& m) { return QStringLiteral("ORA-02290: check constraint (%1) violated").arg(serverName(m.captured(1))); }},
    {"^(?:table|index|view|trigger) (\\S+) already exists",
     [](const auto&) { return QStringLiteral("ORA-00955: name is already used by an existing object"); }},
    {"^unrecognized token", [](const auto&) { return QStringLiteral("ORA-00911: invalid character"); }},
    // Values that do not match their columns: INSERT's list, "INSERT ... SELECT" (whose rows the
    // rewriter names), SET (a, b) = (...), a subquery compared with one value.
    {"^(?:table \\S+ has )?(\\d+) values for (\\d+) columns",
     [](const auto& m) { return valueCountError(m.captured(1).toInt(), m.captured(2).toInt()); }},
    {"^table \\S+ has (\\d+) columns but (\\d+) values were supplied",
     [](const auto& m) { return valueCountError(m.captured(2).toInt(), m.captured(1).toInt()); }},
    {"^(\\d+) columns assigned (\\d+) values",
     [](const auto& m) { return valueCountError(m.captured(2).toInt(), m.captured(1).toInt()); }},
    {"^sub-select returns (\\d+) columns - expected (\\d+)",
     [](const auto& m) { return valueCountError(m.captured(1).toInt(), m.captured(2).toInt()); }},
    {"^row value misused",
     [](const auto&) { return QStringLiteral("ORA-00920: invalid relational operator"); }},
    {"^table \\S+ has no column named (.+)$",
     [](const auto& m) {
         // The column name is likewise quoted as given: "table T has no column named AB" gives
         // ORA-00904: "AB": invalid identifier.
         return QStringLiteral("ORA-00904: %1: invalid identifier").arg(quotedPath(m.captured(1)));
     }},
    {"^(?:\\d+\\w\\w )?ORDER BY term (?:out of range|does not match)",
     [](const auto&) {
         // The optional prefix allows a number with two letters, such as "1st ", before the
         // engine's ORDER BY wording.
         return QStringLiteral("ORA-01785: ORDER BY item must be the number of a SELECT-list expression");
     }},
    {"^(?:\\d+\\w\\w )?(?:GROUP BY term out of range|aggregate functions are not allowed in the GROUP BY)",
     [](const auto&) { return QStringLiteral("ORA-00979: not a GROUP BY expression"); }},
    {"^a GROUP BY clause is required before HAVING",
     [](const auto&) { return QStringLiteral("ORA-00979: not a GROUP BY expression"); }},
    {"^misuse of window function",
     [](const auto&) { return QStringLiteral("ORA-30483: window functions are not allowed here"); }},
    {"^DISTINCT aggregates must have exactly one argument",
     [](const auto&) { return QStringLiteral("ORA-00909: invalid number of arguments"); }},
    {"^misuse of aggregate", [](const auto&) { return QStringLiteral("ORA-00934: group function is not allowed here"); }},
    {"^datatype mismatch", [](const auto&) { return QStringLiteral("ORA-00932: inconsistent datatypes"); }},
    {"^integer overflow", [](const auto&) { return QStringLiteral("ORA-01426: numeric overflow"); }},
    {"^string or blob too big",
     [](const auto&) { return QStringLiteral("ORA-01489: result of string concatenation is too long"); }},
    {"^interrupted", [](const auto&) { return QStringLiteral("ORA-01013: user requested cancel of current operation"); }},
    {"^out of memory", [](const auto&) { return QStringLiteral("ORA-04030: out of process memory"); }},
    // The storage: a full disk, a file that is not a database or is damaged, a failing device.
    {"^database or disk is full", [](const auto&) { return kDiskFull; }},
    {"^file is not a database",
     [](const auto&) { return QStringLiteral("ORA-01157: cannot identify/lock data file: the file is not a database"); }},
    {"^database disk image is malformed",
     [](const auto&) { return QStringLiteral("ORA-01578: data block corrupted: the database file is damaged"); }},
    {"^unable to open database file",
     [](const auto&) { return QStringLiteral("ORA-27041: unable to open file"); }},
    {"^disk I/O error", [](const auto&) { return QStringLiteral("ORA-27072: File I/O error"); }},
};

} // namespace

QString toServerErrorText(const QString& engineMessage) {
    // Trimmed so a trailing space neither breaks the $-anchored patterns nor ends up in a captured
    // name.
    const QString message = engineMessage.trimmed();
    // Errors raised by the server's own functions already carry the server's wording.
    const int ora = message.indexOf(QStringLiteral("ORA-"));
    // Anything before the code is dropped: "error: ORA-20001: x" becomes "ORA-20001: x".
    if (ora >= 0) return message.mid(ora);
    for (const Rule& rule : kRules) {
        // Each thread compiles a pattern on its first use, keyed by the pattern's address in
        // kRules, and reuses it on later calls.
        static thread_local QHash<const char*, QRegularExpression> compiled;
        auto it = compiled.find(rule.pattern);
        if (it == compiled.end()) it = compiled.insert(rule.pattern, QRegularExpression(QString::fromLatin1(rule.pattern)));
        const QRegularExpressionMatch match = it->match(message);
        if (match.hasMatch()) return rule.word(match);
    }
    // A message that no rule knows is kept whole inside the ORA-00600 text.
    return QStringLiteral("ORA-00600: internal error code, arguments: [%1]").arg(message);
}

QString fileErrorText(const char* oraText, const QString& path, int systemError) {
    // A full disk or an exceeded quota both give the disk-full text followed by the path. Any
    // other error gives oraText, the path and the system's description of the error in
    // parentheses.
    if (systemError == ENOSPC || systemError == EDQUOT) return kDiskFull + QStringLiteral(": ") + path;
    return QStringLiteral("%1: %2 (%3)").arg(QLatin1String(oraText), path, QString::fromLocal8Bit(std::strerror(systemError)));
}

} // namespace server
