/*
 * install routes SIGINT and SIGTERM to a handler that only sets an atomic flag, and requested
 * reads that flag. CancelWatch runs a thread that looks at the flag every 50 ms and calls the
 * database's cancel while the flag is set, until the destructor stops the thread and joins it.
 */
#include "Interruption.h"

#include "platform/db/Database.h"

#include <chrono>
#include <csignal>

namespace interruption {

namespace {

// How often the watch looks for an interruption.
constexpr std::chrono::milliseconds kLookAgain(50);

std::atomic<bool> g_requested = false; // all the handler touches
static_assert(std::atomic<bool>::is_always_lock_free);

void onSignal(int) {
    g_requested.store(true);
}

} // namespace

void install() {
    struct sigaction action = {};
    action.sa_handler = &onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls broken by the signal resume instead of failing.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool requested() {
    return g_requested.load();
}

// m_thread is declared last, so it starts only after the mutex, the condition and the flag exist.
CancelWatch::CancelWatch(platform::db::Database& database)
    : m_database(database), m_thread([this] { watch(); }) {}

CancelWatch::~CancelWatch() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void CancelWatch::watch() {
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (requested()) m_database.cancel();
        m_changed.wait_for(lock, kLookAgain, [this] { return m_stopping; });
    }
}

} // namespace interruption
