#pragma once
#include <sqlite3.h>

namespace server::objects {

// The prepared statements of the server's own code, kept per connection and finalized when the
// connection closes (a connection with statements left open refuses to close).
class StatementCache {
public:
    // The statement for sql on db, prepared on first use. Throws ServerError when it does not prepare.
    static sqlite3_stmt* statement(sqlite3* db, const char* sql);
};

} // namespace server::objects
