/*
 * Registers and unregisters the embedded server driver under one driver name. Both calls pass the
 * same name and the same factory function, createEmbeddedServerDriver.
 */
#include "platform/db_embedded/EmbeddedServerRegistration.h"

#include "platform/db/DriverRegistry.h"
#include "platform/db_embedded/EmbeddedServerDriver.h"

namespace platform::db {

namespace {

std::unique_ptr<Driver> createEmbeddedServerDriver() {
    return std::make_unique<EmbeddedServerDriver>();
}

QString driverName() {
    return QStringLiteral("ORACLE");
}

} // namespace

void registerEmbeddedServerDriver() {
    registerDriver(driverName(), &createEmbeddedServerDriver);
}

void unregisterEmbeddedServerDriver() {
    unregisterDriver(driverName(), &createEmbeddedServerDriver);
}

} // namespace platform::db
