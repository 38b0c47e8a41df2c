#pragma once
#include "platform/ui/FileOpenerService.h"

#include <QStringList>

namespace platform::ui {

// Records the files the code asked to open and reports the outcome the test chose.
class ScriptedFileOpener final : public FileOpenerService {
public:
    bool openFile(const QString& path) override {
        m_opened.append(path);
        return m_succeeds;
    }
    void setSucceeds(bool succeeds) { m_succeeds = succeeds; }
    const QStringList& openedFiles() const { return m_opened; }

private:
    QStringList m_opened;
    bool m_succeeds = true;
};

} // namespace platform::ui
