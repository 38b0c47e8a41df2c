#pragma once
#include <QString>
#include <functional>
#include <vector>

namespace platform::ui {

// The grid and editor suite's unit start-up and shut-down. Inside a library the suite does not run
// its units' initialisation when the library loads: it queues it, and queues the finalisation too.
// The library runs the queued initialisation before creating any of the suite's components, and
// must call finalize() before it is unloaded.
class ComponentSuite {
public:
    static ComponentSuite& instance();

    void queueUnit(std::function<void()> initialization, std::function<void()> finalization);
    // Runs the queued initialisation procedures in order (once each).
    void initialize();
    // dxFinalize: runs the queued finalisation procedures in reverse order and empties the queue.
    void finalize();
    bool finalizationPending() const { return !m_finalizations.empty(); }

    static QString unloadWithoutFinalizeMessage() {
        return QStringLiteral("Need call dxFinalize before free library!");
    }

private:
    std::vector<std::function<void()>> m_initializations;
    std::vector<std::function<void()>> m_finalizations;
};

} // namespace platform::ui
