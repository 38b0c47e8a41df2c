#pragma once
#include <QtGlobal>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform::db {
class Database;
}

namespace erpsql {

// Stops the statement running on a Database when its time limit passes or when the user presses
// Ctrl+C, through the layer's cancel: the statement fails with the server's cancel error. A thread
// of its own watches the running statement, since the signal handler may only set a flag and the
// statement holds the main thread. Ctrl+C while erpsql waits for a line ends it as it ends any
// program. One at a time; the previous SIGINT action comes back when it is destroyed.
class StatementWatch {
public:
    // timeoutSeconds 0: no time limit.
    StatementWatch(platform::db::Database& database, int timeoutSeconds);
    ~StatementWatch();
    StatementWatch(const StatementWatch&) = delete;
    StatementWatch& operator=(const StatementWatch&) = delete;

    // Marks one statement as running while it lives.
    class Running {
    public:
        explicit Running(StatementWatch& watch) : m_watch(watch) { m_watch.started(); }
        ~Running() { m_watch.finished(); }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        StatementWatch& m_watch;
    };

    // Around waiting for the user's next line.
    static void atPrompt(bool waiting);
    // Whether the user pressed Ctrl+C.
    static bool interrupted();

private:
    void started();
    void finished();
    void watch();

    platform::db::Database& m_database;
    const int m_timeoutSeconds;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_running = false;
    bool m_stopping = false;
    quint64 m_statement = 0; // counts the statements started
    std::thread m_thread;
};

} // namespace erpsql
