#include "platform/db_postgres/PostgresServerName.h"

#include "platform/db/DatabaseError.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace platform::db {

namespace {

[[noreturn]] void refuse(const QString& reason) {
    throw DatabaseError(
        QStringLiteral("ORA-12154: TNS:could not resolve the connect identifier specified (%1)").arg(reason));
}

QString decoded(const QString& part) {
    return QUrl::fromPercentEncoding(part.toUtf8());
}

// Only a whole number from 1 to 65535 passes, so "0", "70000" or "54x" are refused, and port stays
// -1 only when no port is given.
int portOf(const QString& text) {
    bool ok = false;
    const int port = text.toInt(&ok);
    if (!ok || port < 1 || port > 65535) refuse(QStringLiteral("port \"%1\"").arg(text));
    return port;
}

} // namespace

PostgresServerName PostgresServerName::parse(const QString& serverName) {
    // scheme :// [userinfo @] [host] [: port] / dbname [? query]
    static const QRegularExpression form(
        QStringLiteral("^postgresql://(?:([^@/?]*)@)?([^/:?@]*)(?::([^/?]*))?/([^/?]*)(?:\\?(.*))?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(serverName);
    if (!match.hasMatch())
        refuse(QStringLiteral(
            "expected postgresql://[user@]host[:port]/dbname or postgresql:///dbname?host=/socket/dir"));

    PostgresServerName name;
    const QString userInfo = match.captured(1);
    if (userInfo.contains(u':'))
        refuse(QStringLiteral("a password does not go in the server name; use the settings file, "
                              "VANTO_PASSWORD or PGPASSFILE"));
    name.user = decoded(userInfo);
    name.host = decoded(match.captured(2));
    if (match.capturedLength(3) > 0) name.port = portOf(match.captured(3));
    name.database = decoded(match.captured(4));
    if (name.database.isEmpty()) refuse(QStringLiteral("no database name"));

    const QUrlQuery query(match.captured(5));
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        // A second host=, or one after a host in the authority, is refused as "two hosts"; a
        // repeated port= is not refused, and the last one wins.
        if (key == u"host") {
            if (!name.host.isEmpty()) refuse(QStringLiteral("two hosts"));
            name.host = value;
        } else if (key == u"port") {
            name.port = portOf(value);
        } else if (key == u"password") {
            refuse(QStringLiteral("a password does not go in the server name; use the settings file, "
                                  "VANTO_PASSWORD or PGPASSFILE"));
        } else {
            refuse(QStringLiteral("unknown option \"%1\"").arg(key));
        }
    }
    return name;
}

} // namespace platform::db
