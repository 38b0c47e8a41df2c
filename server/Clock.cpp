#include "Clock.h"

namespace server {
namespace {
std::function<QDateTime()>& clockOverride() {
    static std::function<QDateTime()> clock;
    return clock;
}
} // namespace

QDateTime serverNow() {
    const auto& clock = clockOverride();
    QDateTime now = clock ? clock() : QDateTime::currentDateTime();
    // The server's DATE keeps whole seconds.
    return now.addMSecs(-now.time().msec());
}

void setServerClock(std::function<QDateTime()> clock) { clockOverride() = std::move(clock); }

} // namespace server
