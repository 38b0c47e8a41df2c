#pragma once
// Makes PostgreSQL serve the driver name "ORACLE" for server names of the form postgresql://...;
// every other server name stays with the embedded server (see DriverRegistry.h). A program that
// offers both calls this beside registerEmbeddedServerDriver() at start-up. Calling it again is
// harmless.

namespace platform::db {

void registerPostgresDriver();
void unregisterPostgresDriver();

} // namespace platform::db
