/*
 * For its lifetime, installs scripted message, clipboard and file-opener services, and keeps the
 * ones it replaced.
 */
#include "platform/ui/ScriptedDialogs.h"

namespace platform::ui {

ScriptedDialogs::ScriptedDialogs()
    : m_previousMessages(installMessageService(&m_messages)),
      m_previousClipboard(installClipboardService(&m_clipboard)),
      m_previousFiles(installFileOpenerService(&m_files)) {}

// Puts back what it found, so nested instances must end in reverse order.
ScriptedDialogs::~ScriptedDialogs() {
    installMessageService(m_previousMessages);
    installClipboardService(m_previousClipboard);
    installFileOpenerService(m_previousFiles);
}

} // namespace platform::ui
