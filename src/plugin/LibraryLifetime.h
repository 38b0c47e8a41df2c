#pragma once
#include "platform/db_embedded/EmbeddedServerRegistration.h"
#include "platform/db_postgres/PostgresRegistration.h"
#include "plugin/ShortDateFormatOverride.h"

#include <memory>
#include <optional>

class QApplication;
namespace platform::ui {
class Application;
}

// What the library does when it is loaded and unloaded, and the application object that owns
// every form and shared object it creates.
//
// The loader starts it up before any global of the library's files with a run-time initialiser
// is built, whatever order the linker gave those files: start-up uses only what it builds itself
// and what the platform libraries build on first use. It is shut down before those globals are
// destroyed, and takes back everything process-wide it set, so the host goes on as before once the
// library is unloaded.
class LibraryLifetime {
public:
    // Called by the loader only (see LibraryLoad.cpp).
    static void load();
    static void unload();

    // The library's application object; valid from load to unload.
    static platform::ui::Application& application();

    ~LibraryLifetime();

private:
    LibraryLifetime();

    // Declared in the order they are set up; torn down in reverse.
    std::unique_ptr<QApplication> m_ownQApplication; // only when the host has none
    platform::db::EmbeddedServerRegistration m_driver;
    platform::db::PostgresRegistration m_postgresDriver;
    std::optional<ShortDateFormatOverride> m_shortDateFormat;
    std::unique_ptr<platform::ui::Application> m_application;
};
