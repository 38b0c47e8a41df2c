/*
 * Runs a Generator in steps. print() makes the first step synchronously, then a zero-interval
 * timer calls generateSlice from the event loop until the generator reports done or throws. stop()
 * ends both the timer and the generator, so isGenerating() follows the generator's lifetime.
 */
#include "platform/report/ScreenDevice.h"

#include "platform/report/ReportViewer.h"

#include <QElapsedTimer>

namespace platform::report {

namespace {
// Long enough to make progress, short enough that the window keeps answering the user.
constexpr qint64 sliceMilliseconds = 30;

QString messageOf(const std::exception_ptr& failure) {
    try {
        // Recovers the text of a stored exception; anything not derived from std::exception gets a
        // generic message.
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QObject::tr("Ocorreu um erro desconhecido.");
    }
}
} // namespace

ScreenDevice::ScreenDevice(ReportViewer& viewer, QObject* parent) : QObject(parent), m_viewer(viewer) {
    // An interval of 0 fires the timer each time the event loop has no other events waiting.
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &ScreenDevice::generateSlice);
}

ScreenDevice::~ScreenDevice() = default;

void ScreenDevice::print(Report& report, const GenerationOptions& options) {
    // Any generation still running is stopped before the document is reused.
    stop();
    m_failure = nullptr;
    // The viewer observes the document before generation starts, so pages appear as they are
    // added.
    m_viewer.setDocument(&m_document);
    m_generator = std::make_unique<Generator>(report, m_document, options);
    bool done = false;
    try {
        // The first step runs here, so its errors reach the caller of print().
        done = m_generator->generateNext(1);
    } catch (...) {
        // Stopping before the rethrow leaves isGenerating() false.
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
        // Steps repeat until done or 30 ms have passed; at least one step runs, since the timer
        // has just started.
        while (!done && elapsed.elapsed() < sliceMilliseconds)
            done = m_generator->generateNext(1);
        // Not done yet: the timer fires again for the next slice.
        if (!done) return;
    } catch (...) {
        // Nothing may unwind into the event loop: the caller hears of it through the signal.
        stop();
        m_failure = std::current_exception();
        const QString message = messageOf(m_failure);
        m_document.setStatusText(message);
        emit failed(message);
        return;
    }
    // A generation that reaches its end leaves failure() null.
    stop();
    emit finished();
}

void ScreenDevice::stop() {
    m_timer.stop();
    m_generator.reset();
}

} // namespace platform::report
