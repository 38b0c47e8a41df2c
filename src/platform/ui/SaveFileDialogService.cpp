/*
 * Asks for a save path through Qt's file dialog, over the active window. Each field of the request
 * is applied to the dialog, and an empty filter or name is left at the dialog's own default. The
 * function-local slot returns the default, or an installed replacement.
 */
#include "platform/ui/SaveFileDialogService.h"
#include "platform/ui/ServiceSlot.h"

#include <QApplication>
#include <QFileDialog>

namespace platform::ui {

namespace {

class QtSaveFileDialogService final : public SaveFileDialogService {
public:
    std::optional<QString> getSaveFileName(const SaveFileRequest& request) override {
        QFileDialog dialog(QApplication::activeWindow());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        // The dialog appends this suffix only to a name typed without one.
        dialog.setDefaultSuffix(request.defaultExtension);
        if (!request.filter.isEmpty()) dialog.setNameFilter(request.filter);
        if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
        // Cancelling, or accepting with no path, both give nullopt. In AnyFile save mode one path
        // is chosen, so only the first is returned.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        return dialog.selectedFiles().constFirst();
    }
};

ServiceSlot<SaveFileDialogService, QtSaveFileDialogService>& slot() {
    static ServiceSlot<SaveFileDialogService, QtSaveFileDialogService> s;
    return s;
}

} // namespace

SaveFileDialogService& saveFileDialogService() {
    return slot().current();
}
SaveFileDialogService* installSaveFileDialogService(SaveFileDialogService* replacement) {
    return slot().install(replacement);
}

} // namespace platform::ui
