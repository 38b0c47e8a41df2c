/*
 * Binds the driver name "ORACLE" and the postgresql scheme to a factory that makes a new
 * PostgresDriver on each call; unregistering passes the same name, factory and scheme as
 * registering.
 */
#include "platform/db_postgres/PostgresRegistration.h"

#include "platform/db/DriverRegistry.h"
#include "platform/db_postgres/PostgresDriver.h"
#include "platform/db_postgres/PostgresServerName.h"

namespace platform::db {

namespace {

std::unique_ptr<Driver> createPostgresDriver() {
    return std::make_unique<PostgresDriver>();
}

QString driverName() {
    return QStringLiteral("ORACLE");
}

} // namespace

void registerPostgresDriver() {
    registerDriver(driverName(), &createPostgresDriver, PostgresServerName::scheme());
}

void unregisterPostgresDriver() {
    unregisterDriver(driverName(), &createPostgresDriver, PostgresServerName::scheme());
}

} // namespace platform::db
