/*
 * Keeps one process-wide table of driver factories, keyed by case-folded driver name and scheme,
 * with a count of outstanding registrations per key. registerDriver and unregisterDriver add and
 * take back counted registrations. createDriver first looks for the key built from the server
 * name's scheme and then falls back to the key with an empty scheme, so it finds a driver only
 * after its registration has run.
 */
#include "platform/db/DriverRegistry.h"

#include "platform/db/DatabaseError.h"

#include <QHash>
#include <QRegularExpression>

namespace platform::db {

namespace {

// One entry per key: the factory serving it and how many registerDriver calls with that factory
// have not been taken back.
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

QString keyOf(const QString& name, const QString& scheme) {
    // "ORACLE" without a scheme gives "oracle\n". The line break keeps the name and scheme apart
    // in the key.
    return name.toCaseFolded() + u'\n' + scheme.toCaseFolded();
}

// "postgresql" for "postgresql://host/db"; empty for a path, which has no "scheme://".
QString schemeOf(const QString& serverName) {
    // A letter, then letters, digits, '+', '.' or '-', then "://". "C:/data/app.db" has no "://"
    // and gives an empty scheme.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*)://"));
    const QRegularExpressionMatch match = scheme.match(serverName);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

void registerDriver(const QString& name, DriverFactory factory, const QString& scheme) {
    if (!factory) throw DatabaseError(QStringLiteral("Driver %1 has no factory").arg(name));
    // operator[] inserts an entry with a null factory and count 0 for a new key, so a first
    // registration passes the check below.
    Registration& registration = registry()[keyOf(name, scheme)];
    if (registration.factory && registration.factory != factory)
        throw DatabaseError(QStringLiteral("Driver %1 is already registered").arg(name));
    registration.factory = factory;
    ++registration.count;
}

void unregisterDriver(const QString& name, DriverFactory factory, const QString& scheme) {
    const auto it = registry().find(keyOf(name, scheme));
    if (it == registry().end() || it->factory != factory) return;
    // The entry is erased at zero, so isDriverRegistered turns false only after the last holder
    // has unregistered.
    if (--it->count == 0) registry().erase(it);
}

bool isDriverRegistered(const QString& name, const QString& scheme) {
    return registry().contains(keyOf(name, scheme));
}

std::unique_ptr<Driver> createDriver(const QString& name, const QString& serverName) {
    auto it = registry().constFind(keyOf(name, schemeOf(serverName)));
    if (it == registry().cend()) it = registry().constFind(keyOf(name, QString()));
    return it == registry().cend() ? nullptr : it->factory();
}

bool isServerAddress(const QString& serverName) {
    return !schemeOf(serverName).isEmpty();
}

} // namespace platform::db
