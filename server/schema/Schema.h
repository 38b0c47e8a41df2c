#pragma once
#include "../Accounts.h"

#include <QString>
#include <functional>
#include <sqlite3.h>

namespace server {

// Adds to a database under construction, given the path of its unfinished file (closed when it returns).
using DatabaseFiller = std::function<void(const QString& unfinishedPath)>;

// Creates a server database at path: every schema's tables, DUAL, the error texts, the user and the
// role, then whatever fill adds. All or nothing: the database is built in a temporary file beside
// path, readable by its owner only, and put in place only once complete; a failure, a kill or a
// full disk leaves no file at path. Throws ServerError: ORA-27038 when path exists (also when
// another process puts a database there meanwhile; that one is left as it is), ORA-27040 when the
// file cannot be created, ORA-27072 when the disk is full, or the error fill throws.
void createDatabase(const QString& path, const Credentials& credentials, const DatabaseFiller& fill = {});

// Checks that an open connection's file holds a server database before anything is asked of it.
// Throws ServerError naming the file when it is not a database, is damaged, or holds no server schema.
void verifyServerDatabase(sqlite3* db);

} // namespace server
