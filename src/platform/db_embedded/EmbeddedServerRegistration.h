#pragma once
// Makes the embedded server serve the driver name "ORACLE". Every program that opens connections
// calls registerEmbeddedServerDriver() at start-up, explicitly: the layer has no list of drivers
// and nothing registers by itself when a library is loaded. Calling it again is harmless.
// A library that registers it takes its registration back before it is unloaded.

namespace platform::db {

void registerEmbeddedServerDriver();
void unregisterEmbeddedServerDriver();

} // namespace platform::db
