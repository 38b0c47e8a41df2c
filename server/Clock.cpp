#include "Clock.h"

#include "StoredDate.h"

namespace server {
namespace {
std::function<QDateTime()>& clockOverride() {
    static std::function<QDateTime()> clock;
    return clock;
}
} // namespace

QDateTime serverNow() {
    const auto& clock = clockOverride();
    const QDateTime now = clock ? clock() : QDateTime::currentDateTime();
    // The server's DATE is the wall clock's date and time, to whole seconds, without a zone.
    const QTime time = now.time();
    return plainDateTime(now.date(), QTime(time.hour(), time.minute(), time.second()));
}

void setServerClock(std::function<QDateTime()> clock) {
    clockOverride() = std::move(clock);
}

} // namespace server
