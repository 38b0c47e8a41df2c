#pragma once
#include <atomic>
#include <functional>

namespace platform::db {

// Whether the statement a connection is running is to stop. cancel() may come from any thread or a
// signal handler (lock-free atomics only); it aims at the statement running then, so a cancel that
// comes late, when that statement has ended, never stops the next one. The driver reads requested()
// while the engine runs; the layer counts the statements and clears a cancel once a failure has
// reported it.
class CancelRequest {
public:
    void cancel() noexcept { m_cancelled.store(m_current.load()); }
    bool requested() const noexcept { return m_cancelled.load() == m_current.load(); }

    // Runs on the thread of the running statement each time the driver looks at the request (often,
    // while the engine works), so that a window can take its user's clicks while it waits. It must
    // not touch the connection. A driver that cannot look while the engine works never runs it.
    void setWhileRunning(std::function<void()> hook) { m_whileRunning = std::move(hook); }
    bool hasWhileRunning() const noexcept { return bool(m_whileRunning); }
    // The driver's look at the request while the engine works: the hook first, then the request.
    bool poll() const noexcept {
        if (m_whileRunning) {
            try {
                m_whileRunning();
            } catch (...) { // nothing may leave the engine's callback
            }
        }
        return requested();
    }

    // The layer's side.
    void statementStarts() noexcept { m_current.fetch_add(1); }
    void clear() noexcept { m_cancelled.store(0); }

private:
    std::atomic<unsigned> m_current = 1;   // counts the statements run
    std::atomic<unsigned> m_cancelled = 0; // the statement a cancel aims at; 0: none
    std::function<void()> m_whileRunning;
    static_assert(std::atomic<unsigned>::is_always_lock_free, "cancel() is called from signal handlers");
};

} // namespace platform::db
