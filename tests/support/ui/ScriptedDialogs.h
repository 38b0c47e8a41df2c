#pragma once
#include "support/ui/ScriptedClipboard.h"
#include "support/ui/ScriptedFileOpener.h"
#include "support/ui/ScriptedMessageService.h"
#include "support/ui/ScriptedPrintDialog.h"
#include "support/ui/ScriptedSaveFileDialog.h"

namespace platform::ui {

// For tests: while alive, message boxes, the clipboard, file opening, print setups and save-file
// dialogs go to scripted stand-ins instead of the desktop; the services in use before are put back
// on destruction.
class ScriptedDialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    ScriptedMessageService& messages() { return m_messages; }
    ScriptedClipboard& clipboard() { return m_clipboard; }
    ScriptedFileOpener& files() { return m_files; }
    ScriptedPrintDialog& printDialog() { return m_printDialog; }
    ScriptedSaveFileDialog& saveFileDialog() { return m_saveFileDialog; }

private:
    ScriptedMessageService m_messages;
    ScriptedClipboard m_clipboard;
    ScriptedFileOpener m_files;
    MessageService* m_previousMessages;
    ClipboardService* m_previousClipboard;
    FileOpenerService* m_previousFiles;
    ScriptedPrintDialog m_printDialog;
    PrintDialogService* m_previousPrintDialog;
    ScriptedSaveFileDialog m_saveFileDialog;
    SaveFileDialogService* m_previousSaveFileDialog;
};

} // namespace platform::ui
