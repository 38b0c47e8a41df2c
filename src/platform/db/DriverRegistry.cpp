#include "platform/db/DriverRegistry.h"

#include "platform/db/DatabaseError.h"

#include <QHash>

namespace platform::db {

namespace {

struct Registration {
    DriverFactory factory = nullptr;
    int count = 0;
};

// Built on first use: drivers register from start-up code that may run before this library's
// globals would be.
QHash<QString, Registration>& registry() {
    static QHash<QString, Registration> registrations;
    return registrations;
}

QString keyOf(const QString& name) {
    return name.toCaseFolded();
}

} // namespace

void registerDriver(const QString& name, DriverFactory factory) {
    if (!factory) throw DatabaseError(QStringLiteral("Driver %1 has no factory").arg(name));
    Registration& registration = registry()[keyOf(name)];
    if (registration.factory && registration.factory != factory)
        throw DatabaseError(QStringLiteral("Driver %1 is already registered").arg(name));
    registration.factory = factory;
    ++registration.count;
}

void unregisterDriver(const QString& name, DriverFactory factory) {
    const auto it = registry().find(keyOf(name));
    if (it == registry().end() || it->factory != factory) return;
    if (--it->count == 0) registry().erase(it);
}

bool isDriverRegistered(const QString& name) {
    return registry().contains(keyOf(name));
}

std::unique_ptr<Driver> createDriver(const QString& name) {
    const auto it = registry().constFind(keyOf(name));
    return it == registry().cend() ? nullptr : it->factory();
}

} // namespace platform::db
