/*
 * Runs a thread for the watch's lifetime that wakes every 50 ms and, when the request is set, asks
 * the server through libpq to cancel. The destructor wakes the thread at once and joins it before
 * freeing the cancel object the thread uses.
 */
#include "platform/db_postgres/PostgresCancelWatch.h"

#include <chrono>
#include <libpq-fe.h>

namespace platform::db {

namespace {
// How often the flag is looked at: a cancel takes effect within about this long.
constexpr std::chrono::milliseconds kPollInterval(50);
} // namespace

// m_thread is declared last, so the thread starts only after the mutex, condition variable and
// stop flag are built.
PostgresCancelWatch::PostgresCancelWatch(PGconn* connection, const CancelRequest& request)
    : m_request(request), m_cancel(PQgetCancel(connection)), m_thread([this] { run(); }) {}

PostgresCancelWatch::~PostgresCancelWatch() {
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_stopped.notify_all();
    m_thread.join();
    PQfreeCancel(m_cancel);
}

void PostgresCancelWatch::run() {
    bool sent = false;
    std::unique_lock lock(m_mutex);
    while (!m_stopped.wait_for(lock, kPollInterval, [this] { return m_stop; })) {
        if (!m_request.requested()) {
            // Clearing sent when the request lapses lets the next request send again, while a
            // request that stays set sends only once.
            sent = false;
            continue;
        }
        if (sent || !m_cancel) continue;
        char error[256];
        PQcancel(m_cancel, error, int(sizeof error));
        sent = true;
    }
}

} // namespace platform::db
