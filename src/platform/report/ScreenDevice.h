#pragma once
#include "platform/report/Document.h"
#include "platform/report/Generator.h"

#include <QObject>
#include <QTimer>
#include <exception>
#include <memory>

namespace platform::report {

class Report;
class ReportViewer;

// Generates a report into a viewer: the first page before print() returns, the rest in slices
// from the event loop, so the user reads page 1 of a long report while the others are made.
class ScreenDevice : public QObject {
    Q_OBJECT
public:
    explicit ScreenDevice(ReportViewer& viewer, QObject* parent = nullptr);
    ~ScreenDevice() override;

    // Errors of the first page propagate; later ones end the generation, show in the document's
    // status and emit failed(), and failure() keeps the exception for the caller's error handling.
    // A new print() starts over.
    void print(Report& report, const GenerationOptions& options = {});
    bool isGenerating() const { return m_generator != nullptr; }
    Document& document() { return m_document; }
    // What ended the last generation early; null when it ran to its end or is still running.
    std::exception_ptr failure() const { return m_failure; }

signals:
    void finished();
    void failed(const QString& message);

private:
    void generateSlice();
    void stop();

    ReportViewer& m_viewer;
    Document m_document;
    std::unique_ptr<Generator> m_generator;
    std::exception_ptr m_failure;
    QTimer m_timer;
};

} // namespace platform::report
