#pragma once
#include <QString>
#include <QStringList>

namespace platform::ui {

// Opens a file in the application the desktop associates with it (an exported spreadsheet, a PDF),
// or starts a named program on it.
class FileOpenerService {
public:
    virtual ~FileOpenerService() = default;
    // False when no application could be started for the file.
    virtual bool openFile(const QString& path) = 0;
    // Starts program (looked up on PATH) with these arguments, each handed over as it is, never
    // through a shell, and does not wait for it. False when it could not be started.
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
};

// The service in use: the installed replacement, else the desktop's file associations.
FileOpenerService& fileOpenerService();
// Installs a replacement (nullptr restores the default); returns the one installed before.
FileOpenerService* installFileOpenerService(FileOpenerService* replacement);

} // namespace platform::ui
