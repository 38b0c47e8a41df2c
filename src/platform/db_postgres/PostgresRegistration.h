#pragma once
// Makes PostgreSQL serve the driver name "ORACLE" for server names of the form postgresql://...;
// every other server name stays with the embedded server (see DriverRegistry.h). A program that
// offers both calls this beside registerEmbeddedServerDriver() at start-up. Calling it again is
// harmless.

namespace platform::db {

void registerPostgresDriver();
void unregisterPostgresDriver();

// For a library that may be unloaded: registers the driver while it lives, as
// EmbeddedServerRegistration does for the embedded server.
class PostgresRegistration {
public:
    PostgresRegistration() { registerPostgresDriver(); }
    ~PostgresRegistration() { unregisterPostgresDriver(); }
    PostgresRegistration(const PostgresRegistration&) = delete;
    PostgresRegistration& operator=(const PostgresRegistration&) = delete;
};

} // namespace platform::db
