#pragma once
// erpsql --init postgresql://ADMIN@/DB?host=SOCKETDIR: the server's objects installed on an empty
// PostgreSQL database, for the user, password and role password of the settings.
#include "server/Accounts.h"

#include <QString>
#include <QTextStream>

namespace erpsql {

bool isPostgresServerName(const QString& serverName);
// Installs, or says that the database has the objects already and changes nothing. Returns the
// exit status.
int initPostgres(const QString& serverName, const server::Credentials& credentials, QTextStream& err);

} // namespace erpsql
