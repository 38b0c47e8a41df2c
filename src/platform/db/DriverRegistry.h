#pragma once
// The drivers the layer opens connections with, each under the driver name a Database is given
// ("ORACLE"), compared without case. The layer knows none of them: each driver's library offers a
// registration function that the program (and a library it loads) calls at start-up, so that
// serving another server adds a driver folder and one registration call, never a change here.
//
// Registrations are counted. A program and a library it loads may both register the same driver;
// the name stays served until each of them has taken its registration back, so a library that
// is unloaded can take back what it registered without pulling the driver from under the program.
#include "platform/db/Driver.h"

#include <QString>
#include <memory>

namespace platform::db {

using DriverFactory = std::unique_ptr<Driver> (*)();

// Registers factory under name; registering the same factory again only counts once more.
// Throws DatabaseError when another factory already serves the name.
void registerDriver(const QString& name, DriverFactory factory);
// Takes back one registration of factory under name; the last one frees the name. Nothing happens
// when factory is not the one serving the name.
void unregisterDriver(const QString& name, DriverFactory factory);
bool isDriverRegistered(const QString& name);

// A new driver of the factory registered under name; nullptr when none is.
std::unique_ptr<Driver> createDriver(const QString& name);

} // namespace platform::db
