/*
 * Converts between day counts from 1899-12-30 and QDateTime, keeping the fraction as a forward
 * time of day on both sides of the epoch.
 */
#include "platform/core/DateTime.h"

#include <cmath>

namespace platform {

namespace {
const QDate kEpoch(1899, 12, 30);
}

double DateTime::fromQDateTime(const QDateTime& dt) {
    const double whole = static_cast<double>(kEpoch.daysTo(dt.date()));
    const double fraction = static_cast<double>(dt.time().msecsSinceStartOfDay()) / msecsPerDay;
    // Before the epoch the fraction still counts forward from midnight: -1.25 is 29/12/1899 06:00.
    return whole >= 0 ? whole + fraction : whole - fraction;
}

QDateTime DateTime::toQDateTime(double days) {
    const double whole = std::trunc(days);
    qint64 msecs = std::llround(std::fabs(days - whole) * msecsPerDay);
    qint64 wholeDays = static_cast<qint64>(whole);
    // Example: 0.99999999999 gives whole 0 and msecs rounding to a full day, so the result is
    // 31/12/1899 00:00; -1.99999999999 steps back to -2, 28/12/1899 00:00.
    if (msecs >= msecsPerDay) { // rounding reached the next midnight
        msecs -= msecsPerDay;
        wholeDays += days >= 0 ? 1 : -1;
    }
    return QDateTime(kEpoch.addDays(wholeDays), QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)),
                     Qt::UTC);
}

bool DateTime::isMidnight(double days) {
    return toQDateTime(days).time() == QTime(0, 0);
}

} // namespace platform
