#pragma once
#include <memory>
#include <sqlite3.h>

namespace server::objects {

// What the server's own code keeps per connection, dropped when the connection closes: its
// prepared statements (a connection with statements left open refuses to close), and the objects
// its functions share between calls and statements (see BookedRun.h).
class StatementCache {
public:
    // The statement for sql on db, prepared on first use. Throws ServerError when it does not prepare.
    static sqlite3_stmt* statement(sqlite3* db, const char* sql);
    // The slot of db for the shared object of a kind, told apart by the address of a tag of that kind.
    static std::shared_ptr<void>& shared(sqlite3* db, const void* tag);
};

} // namespace server::objects
