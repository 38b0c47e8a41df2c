#include "platform/report/ScreenDevice.h"

#include "platform/report/ReportViewer.h"

#include <QElapsedTimer>
#include <exception>

namespace platform::report {

namespace {
// Long enough to make progress, short enough that the window keeps answering the user.
constexpr qint64 sliceMilliseconds = 30;
} // namespace

ScreenDevice::ScreenDevice(ReportViewer& viewer, QObject* parent) : QObject(parent), m_viewer(viewer) {
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &ScreenDevice::generateSlice);
}

ScreenDevice::~ScreenDevice() = default;

void ScreenDevice::print(Report& report, const GenerationOptions& options) {
    stop();
    m_viewer.setDocument(&m_document);
    m_generator = std::make_unique<Generator>(report, m_document, options);
    bool done = false;
    try {
        done = m_generator->generateNext(1);
    } catch (...) {
        stop();
        throw;
    }
    if (done) {
        stop();
        emit finished();
        return;
    }
    m_timer.start();
}

void ScreenDevice::generateSlice() {
    if (!m_generator) return;
    QElapsedTimer elapsed;
    elapsed.start();
    try {
        bool done = false;
        while (!done && elapsed.elapsed() < sliceMilliseconds)
            done = m_generator->generateNext(1);
        if (!done) return;
    } catch (const std::exception& error) {
        // Nothing may unwind into the event loop: the caller hears of it through the signal.
        stop();
        m_document.setStatusText(QString::fromStdString(error.what()));
        emit failed(QString::fromStdString(error.what()));
        return;
    }
    stop();
    emit finished();
}

void ScreenDevice::stop() {
    m_timer.stop();
    m_generator.reset();
}

} // namespace platform::report
