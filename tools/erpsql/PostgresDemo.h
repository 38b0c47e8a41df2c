#pragma once
// erpsql --demo postgresql://ADMIN@/DB?host=SOCKETDIR: the server's objects and the demo rows, the
// same rows the file demo gets for the same seed and scale, in one transaction.
#include "server/Accounts.h"
#include "server/demo/DemoData.h"

#include <QString>
#include <QTextStream>

namespace erpsql {

// Returns the exit status.
int demoPostgres(const QString& serverName, const server::Credentials& credentials,
                 const server::DemoOptions& options, QTextStream& err);

} // namespace erpsql
