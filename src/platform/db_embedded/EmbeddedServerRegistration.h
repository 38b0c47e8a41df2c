#pragma once
// Makes the embedded server serve the driver name "ORACLE". Every program that opens connections
// calls registerEmbeddedServerDriver() at start-up, explicitly: the layer has no list of drivers
// and nothing registers by itself when a library is loaded. Calling it again is harmless.

namespace platform::db {

void registerEmbeddedServerDriver();
void unregisterEmbeddedServerDriver();

// For a library that may be unloaded: registers the driver while it lives and takes that
// registration back when destroyed, leaving the program's own registration in place.
class EmbeddedServerRegistration {
public:
    EmbeddedServerRegistration() { registerEmbeddedServerDriver(); }
    ~EmbeddedServerRegistration() { unregisterEmbeddedServerDriver(); }
    EmbeddedServerRegistration(const EmbeddedServerRegistration&) = delete;
    EmbeddedServerRegistration& operator=(const EmbeddedServerRegistration&) = delete;
};

} // namespace platform::db
