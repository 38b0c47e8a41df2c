/*
 * Fills a PostgreSQL database with demo rows. installPostgresServer is given a callback that wraps
 * its open connection in a PostgresDemoConnection and runs the shared demo generator through it.
 * The row count the generator reports is then written to err.
 */
#include "PostgresDemo.h"

#include "PostgresDemoConnection.h"

#include "platform/db_postgres/PostgresInstaller.h"

namespace erpsql {

int demoPostgres(const QString& serverName, const server::Credentials& credentials,
                 const server::DemoOptions& options, QTextStream& err) {
    server::DemoSummary summary;
    platform::db::installPostgresServer(serverName,
                                        {credentials.user, credentials.password, credentials.rolePassword},
                                        [&](QSqlDatabase& db) {
                                            // The connection lists only the credentials' user as
                                            // the demo's users.
                                            PostgresDemoConnection connection(db, {credentials.user});
                                            summary = server::fillDemoData(connection, options);
                                        });
    err << "erpsql: demo database " << serverName << " with " << summary.rows << " rows\n";
    err.flush();
    return 0;
}

} // namespace erpsql
