#include "platform/db/Driver.h"

#include "platform/db/EmbeddedServerDriver.h"

namespace platform::db {

// "ORACLE" is served by the embedded server until a real server driver sits beside it.
std::unique_ptr<Driver> createDriver(const QString& driverName) {
    if (driverName.compare(QStringLiteral("ORACLE"), Qt::CaseInsensitive) == 0)
        return std::make_unique<EmbeddedServerDriver>();
    return nullptr;
}

} // namespace platform::db
