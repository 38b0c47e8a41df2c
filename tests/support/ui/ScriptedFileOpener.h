#pragma once
#include "platform/ui/FileOpenerService.h"

#include <QStringList>

namespace platform::ui {

// Records the files the code asked to open and the programs it asked to start, and reports the
// outcomes the test chose.
class ScriptedFileOpener final : public FileOpenerService {
public:
    struct StartedProgram {
        QString program;
        QStringList arguments;
    };

    bool openFile(const QString& path) override {
        m_opened.append(path);
        return m_succeeds;
    }
    bool startProgram(const QString& program, const QStringList& arguments) override {
        m_started.append({program, arguments});
        return m_programsStart;
    }
    void setSucceeds(bool succeeds) { m_succeeds = succeeds; }
    void setProgramsStart(bool start) { m_programsStart = start; }
    const QStringList& openedFiles() const { return m_opened; }
    const QList<StartedProgram>& startedPrograms() const { return m_started; }

private:
    QStringList m_opened;
    QList<StartedProgram> m_started;
    bool m_succeeds = true;
    bool m_programsStart = true;
};

} // namespace platform::ui
