/*
 * Runs the save-file dialog service with the current name, default extension and filter, and
 * stores the chosen path only when one is returned.
 */
#include "platform/ui/widgets/SaveDialog.h"

#include "platform/ui/SaveFileDialogService.h"

namespace platform::ui {

bool SaveDialog::Execute() {
    const std::optional<QString> chosen =
        saveFileDialogService().getSaveFileName({FileName, DefaultExt, Filter});
    // On cancel FileName keeps its earlier value.
    if (!chosen) return false;
    FileName = *chosen;
    return true;
}

} // namespace platform::ui
