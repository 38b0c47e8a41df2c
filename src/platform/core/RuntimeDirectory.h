#pragma once
// A runtime folder for a program started without one (XDG_RUNTIME_DIR unset, as under root or in
// CI), so that Qt takes it silently instead of printing its own complaint before the program's
// messages. Made before the application object and kept until after it.
#include <QTemporaryDir>

#include <memory>

namespace platform {

class RuntimeDirectory {
public:
    // Sets XDG_RUNTIME_DIR to a new folder readable by the owner only when it is unset or empty;
    // otherwise leaves the environment alone.
    RuntimeDirectory();
    // Removes the folder it made.
    ~RuntimeDirectory();
    RuntimeDirectory(const RuntimeDirectory&) = delete;
    RuntimeDirectory& operator=(const RuntimeDirectory&) = delete;

private:
    std::unique_ptr<QTemporaryDir> m_made;
};

} // namespace platform
