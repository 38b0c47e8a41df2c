#include "ServerError.h"

#include <QRegularExpression>

namespace server {
namespace {

// "VANTO_FIN__TITULO" -> "VANTO_FIN.TITULO": the user sees the server's names, not the storage's.
QString serverName(QString name) { return name.replace(QStringLiteral("__"), QStringLiteral(".")); }

QString quotedPath(const QString& dotted) {
    QStringList parts = dotted.split(u'.');
    for (QString& p : parts) p = u'"' + p + u'"';
    return parts.join(u'.');
}

struct Rule {
    const char* pattern; // engine message, anchored at its start
    QString (*word)(const QRegularExpressionMatch&);
};

const Rule kRules[] = {
    {"^no such table: (.+)$", [](const auto&) { return QStringLiteral("ORA-00942: table or view does not exist"); }},
    {"^not authorized", [](const auto&) { return QStringLiteral("ORA-00942: table or view does not exist"); }},
    {"^access to .+ is prohibited", [](const auto&) { return QStringLiteral("ORA-00942: table or view does not exist"); }},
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
    {"^incomplete input", [](const auto&) { return QStringLiteral("ORA-00936: missing expression"); }},
    {"syntax error", [](const auto&) { return QStringLiteral("ORA-00933: SQL command not properly ended"); }},
    {"^database is locked", [](const auto&) { return QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired"); }},
    {"^attempt to write a readonly database",
     [](const auto&) { return QStringLiteral("ORA-16000: database or pluggable database open for read-only access"); }},
};

} // namespace

QString toServerErrorText(const QString& engineMessage) {
    const QString message = engineMessage.trimmed();
    // Errors raised by the server's own functions already carry the server's wording.
    const int ora = message.indexOf(QStringLiteral("ORA-"));
    if (ora >= 0) return message.mid(ora);
    for (const Rule& rule : kRules) {
        static thread_local QHash<const char*, QRegularExpression> compiled;
        auto it = compiled.find(rule.pattern);
        if (it == compiled.end()) it = compiled.insert(rule.pattern, QRegularExpression(QString::fromLatin1(rule.pattern)));
        const QRegularExpressionMatch match = it->match(message);
        if (match.hasMatch()) return rule.word(match);
    }
    return QStringLiteral("ORA-00600: internal error code, arguments: [%1]").arg(message);
}

} // namespace server
