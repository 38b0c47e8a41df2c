#pragma once
#include <memory>

class QApplication;
namespace platform::ui {
class Application;
}

// What the library does when it is loaded and unloaded, and the application object that owns
// every form and shared object it creates.
class LibraryLifetime {
public:
    LibraryLifetime();
    ~LibraryLifetime();

    static platform::ui::Application& application();

private:
    void startUp();
    std::unique_ptr<QApplication> m_ownQApplication; // only when the host has none
    std::unique_ptr<platform::ui::Application> m_application;
};
