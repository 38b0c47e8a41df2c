#pragma once
#include "plugin/M51046_QX73018.h"

#include <QString>
#include <stdexcept>

// The plug-in loaded by path, with its three exports resolved. Unloads it when destroyed.
class PluginLibrary {
public:
    // Loads exactly the file at path (a relative path is taken from the current folder, never
    // searched for). Throws PluginLoadError naming the file when it is missing, not a file, not a
    // loadable shared library, or lacks any of the three exports.
    explicit PluginLibrary(const QString& path);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    DBSyncFunction dbSync = nullptr;
    ShowReportFunction showBalanceSheet = nullptr;
    LibExitFunction libExit = nullptr;

    static QString defaultPath();

private:
    void* m_handle = nullptr;
};

struct PluginLoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
