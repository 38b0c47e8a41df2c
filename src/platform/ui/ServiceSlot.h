#pragma once
#include <memory>
#include <utility>

namespace platform::ui {

// Holds the implementation of one dialog service: the installed replacement when there is one,
// else a default made on first use.
template <typename Interface, typename Default> class ServiceSlot {
public:
    Interface& current() {
        if (m_installed) return *m_installed;
        if (!m_default) m_default = std::make_unique<Default>();
        return *m_default;
    }
    // Returns the replacement installed before (nullptr: the default was in use).
    Interface* install(Interface* replacement) { return std::exchange(m_installed, replacement); }

private:
    Interface* m_installed = nullptr;
    std::unique_ptr<Interface> m_default;
};

} // namespace platform::ui
