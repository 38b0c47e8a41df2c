#pragma once
#include "platform/db/CancelRequest.h"

#include <condition_variable>
#include <mutex>
#include <thread>

typedef struct pg_conn PGconn;
typedef struct pg_cancel PGcancel;

namespace platform::db {

// Stops a statement of one PostgreSQL connection when its cancel is requested. A request may come
// from a signal handler, which can only set a flag; a thread of the watch looks at the flag a few
// times a second and asks the server to cancel, once per request (the statement then fails with
// 57014, worded ORA-01013). A cancel that reaches the server between two statements does nothing.
class PostgresCancelWatch {
public:
    // The request must outlive the watch.
    PostgresCancelWatch(PGconn* connection, const CancelRequest& request);
    ~PostgresCancelWatch();
    PostgresCancelWatch(const PostgresCancelWatch&) = delete;
    PostgresCancelWatch& operator=(const PostgresCancelWatch&) = delete;

private:
    void run();

    const CancelRequest& m_request;
    PGcancel* m_cancel = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace platform::db
