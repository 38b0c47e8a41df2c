#pragma once
#include <QString>

namespace platform::ui {

// Opens a file in the application the desktop associates with it (an exported spreadsheet, a PDF).
class FileOpenerService {
public:
    virtual ~FileOpenerService() = default;
    // False when no application could be started for the file.
    virtual bool openFile(const QString& path) = 0;
};

// The service in use: the installed replacement, else the desktop's file associations.
FileOpenerService& fileOpenerService();
// Installs a replacement (nullptr restores the default); returns the one installed before.
FileOpenerService* installFileOpenerService(FileOpenerService* replacement);

} // namespace platform::ui
