#include "StatementWatch.h"

#include "platform/db/Database.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>

namespace erpsql {

namespace {

// How often the watch looks for Ctrl+C while a statement runs.
constexpr std::chrono::milliseconds kLookAgain(100);

// What the SIGINT handler touches: lock-free atomics only.
std::atomic<bool> g_atPrompt = false;
std::atomic<bool> g_interrupted = false;
struct sigaction g_previous;

void onInterrupt(int signal) {
    if (g_atPrompt.load()) {
        // Nothing to cancel: end as any program ends on Ctrl+C.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    g_interrupted.store(true);
}

} // namespace

StatementWatch::StatementWatch(platform::db::Database& database, int timeoutSeconds)
    : m_database(database), m_timeoutSeconds(timeoutSeconds) {
    struct sigaction action = {};
    action.sa_handler = &onInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &g_previous);
    m_thread = std::thread([this] { watch(); });
}

StatementWatch::~StatementWatch() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
    sigaction(SIGINT, &g_previous, nullptr);
}

void StatementWatch::started() {
    {
        std::lock_guard lock(m_mutex);
        m_running = true;
        ++m_statement;
    }
    m_changed.notify_all();
}

void StatementWatch::finished() {
    {
        std::lock_guard lock(m_mutex);
        m_running = false;
    }
    m_changed.notify_all();
}

void StatementWatch::atPrompt(bool waiting) {
    g_atPrompt.store(waiting);
}

bool StatementWatch::interrupted() {
    return g_interrupted.load();
}

// While a statement runs, cancels it once its deadline has passed or Ctrl+C has come, and again
// on every look until it ends: a cancel aims at the statement running when it is made, so one made
// as the statement was starting is made again.
void StatementWatch::watch() {
    using Clock = std::chrono::steady_clock;
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (!m_running) {
            m_changed.wait(lock);
            continue;
        }
        const quint64 statement = m_statement;
        const auto ended = [this, statement] { return m_stopping || !m_running || m_statement != statement; };
        const bool timed = m_timeoutSeconds > 0;
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(m_timeoutSeconds);
        while (!ended()) {
            const Clock::time_point now = Clock::now();
            if (interrupted() || (timed && now >= deadline)) m_database.cancel();
            const Clock::time_point wake =
                timed && deadline > now ? std::min(now + kLookAgain, deadline) : now + kLookAgain;
            m_changed.wait_until(lock, wake, ended);
        }
    }
}

} // namespace erpsql
