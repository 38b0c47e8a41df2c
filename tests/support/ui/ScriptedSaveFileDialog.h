#pragma once
#include "platform/ui/SaveFileDialogService.h"

#include <QList>
#include <QQueue>

namespace platform::ui {

// Records each save-file dialog and answers it with the next queued path, or cancels when none
// is queued.
class ScriptedSaveFileDialog final : public SaveFileDialogService {
public:
    std::optional<QString> getSaveFileName(const SaveFileRequest& request) override {
        m_requests.append(request);
        if (m_answers.isEmpty()) return std::nullopt;
        return m_answers.dequeue();
    }
    void queuePath(const QString& path) { m_answers.enqueue(path); }
    const QList<SaveFileRequest>& requests() const { return m_requests; }

private:
    QList<SaveFileRequest> m_requests;
    QQueue<QString> m_answers;
};

} // namespace platform::ui
