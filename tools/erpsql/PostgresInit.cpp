/*
 * Recognizes PostgreSQL server names by their scheme and installs the server's objects on such a
 * database. It reports to err whether the objects were already there, and both outcomes give exit
 * status 0.
 */
#include "PostgresInit.h"

#include "platform/db_postgres/PostgresInstaller.h"
#include "platform/db_postgres/PostgresServerName.h"

namespace erpsql {

bool isPostgresServerName(const QString& serverName) {
    // The scheme is matched regardless of case, so an upper-case scheme also counts.
    return serverName.startsWith(platform::db::PostgresServerName::scheme() + QStringLiteral("://"),
                                 Qt::CaseInsensitive);
}

int initPostgres(const QString& serverName, const server::Credentials& credentials, QTextStream& err) {
    const auto result = platform::db::installPostgresServer(
        serverName, {credentials.user, credentials.password, credentials.rolePassword});
    if (result == platform::db::PostgresInstallResult::AlreadyInstalled)
        err << "erpsql: the database already has the server's objects; nothing changed\n";
    else
        err << "erpsql: the server's objects are installed\n";
    err.flush();
    return 0;
}

} // namespace erpsql
