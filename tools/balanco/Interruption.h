#pragma once
// Ctrl+C (SIGINT) or SIGTERM during a run: the statement running is stopped through the layer's
// cancel, nothing is committed, and balanco ends with status 130, leaving no file of its own.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform::db {
class Database;
}

namespace interruption {

// Catches the signals from here on; call it first thing, so that no signal ends the run half-way.
void install();
bool requested();

// While it lives, a thread of its own cancels the statement running on database as long as an
// interruption is pending (a cancel aims at the statement running when it is made, so the next one
// is cancelled too). The signal handler itself may only set a flag.
class CancelWatch {
public:
    explicit CancelWatch(platform::db::Database& database);
    ~CancelWatch();
    CancelWatch(const CancelWatch&) = delete;
    CancelWatch& operator=(const CancelWatch&) = delete;

private:
    void watch();

    platform::db::Database& m_database;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace interruption
