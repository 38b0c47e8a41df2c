/*
 * Each install call puts a scripted member in place, and its return value is kept so that the
 * destructor can install those previous services again, in the same order.
 */
#include "support/ui/ScriptedDialogs.h"

namespace platform::ui {

ScriptedDialogs::ScriptedDialogs()
    : m_previousMessages(installMessageService(&m_messages)),
      m_previousClipboard(installClipboardService(&m_clipboard)),
      m_previousFiles(installFileOpenerService(&m_files)),
      m_previousPrintDialog(installPrintDialogService(&m_printDialog)),
      m_previousSaveFileDialog(installSaveFileDialogService(&m_saveFileDialog)) {}

ScriptedDialogs::~ScriptedDialogs() {
    installMessageService(m_previousMessages);
    installClipboardService(m_previousClipboard);
    installFileOpenerService(m_previousFiles);
    installPrintDialogService(m_previousPrintDialog);
    installSaveFileDialogService(m_previousSaveFileDialog);
}

} // namespace platform::ui
