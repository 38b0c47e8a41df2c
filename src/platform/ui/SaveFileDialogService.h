#pragma once
#include <QString>
#include <optional>

namespace platform::ui {

// What a save-file dialog proposes.
struct SaveFileRequest {
    QString fileName;         // the name proposed at first; may be empty
    QString defaultExtension; // added (with its dot) to a name typed without one; without the dot
    QString filter;           // file types offered, e.g. "Planilhas (*.xlsx)"; empty: every file
};

// Every save-file dialog of the library goes through this service, so that tests can choose a
// path or cancel without a user. The dialog never asks about replacing an existing file: the code
// that writes it decides.
class SaveFileDialogService {
public:
    virtual ~SaveFileDialogService() = default;
    // The path the user confirmed; nothing when the user cancelled.
    virtual std::optional<QString> getSaveFileName(const SaveFileRequest& request) = 0;
};

// The service in use: the installed replacement, else the system's file dialog.
SaveFileDialogService& saveFileDialogService();
// Installs a replacement (nullptr restores the default); returns the one installed before.
SaveFileDialogService* installSaveFileDialogService(SaveFileDialogService* replacement);

} // namespace platform::ui
