#pragma once
// The drivers the layer opens connections with, each under the driver name a Database is given
// ("ORACLE"), compared without case. The layer knows none of them: each driver's library offers a
// registration function that the program (and a library it loads) calls at start-up, so that
// serving another server adds a driver folder and one registration call, never a change here.
//
// Several servers may serve one driver name: a driver registered for a server-name scheme
// ("postgresql") serves the server names of that scheme ("postgresql://host/db"); the one registered
// without a scheme serves every other server name (a file path for the embedded server).
//
// Registrations are counted. A program and a library it loads may both register the same driver;
// the name stays served until each of them has taken its registration back, so a library that
// is unloaded can take back what it registered without pulling the driver from under the program.
#include "platform/db/Driver.h"

#include <QString>
#include <memory>

namespace platform::db {

using DriverFactory = std::unique_ptr<Driver> (*)();

// Registers factory under name (for the server names of scheme, when given); registering the same
// factory again only counts once more. Throws DatabaseError when another factory already serves them.
void registerDriver(const QString& name, DriverFactory factory, const QString& scheme = QString());
// Takes back one registration of factory under name and scheme; the last one frees them. Nothing
// happens when factory is not the one serving them.
void unregisterDriver(const QString& name, DriverFactory factory, const QString& scheme = QString());
bool isDriverRegistered(const QString& name, const QString& scheme = QString());

// A new driver for serverName under name: of the factory registered for the server name's scheme,
// else of the one registered without a scheme; nullptr when none is.
std::unique_ptr<Driver> createDriver(const QString& name, const QString& serverName = QString());

// Whether serverName names a server by a scheme ("postgresql://host/db") rather than a file: a
// program checks that a file exists only for the latter.
bool isServerAddress(const QString& serverName);

} // namespace platform::db
