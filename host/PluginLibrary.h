#pragma once
#include "plugin/M51046_QX73018.h"

#include <QString>
#include <stdexcept>

// The plug-in loaded by path, with its three exports resolved. Unloads it when destroyed.
class PluginLibrary {
public:
    // Throws PluginLoadError when the file cannot be loaded or lacks an export.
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
