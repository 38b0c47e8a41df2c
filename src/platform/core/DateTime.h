#pragma once
#include <QDateTime>

namespace platform {

// Date-times as the host counts them: days since 1899-12-30, the fraction being the time of day.
// They carry no time zone: a day count is a calendar date and a wall-clock time.
class DateTime {
public:
    static constexpr qint64 msecsPerDay = 24LL * 60 * 60 * 1000;

    // Reads the date and the time of day as they stand, whatever the QDateTime's zone.
    static double fromQDateTime(const QDateTime& dt);
    // The date and time of day, rounded to the millisecond, in a QDateTime in UTC used as a plain
    // holder: a local-time one would not exist where a clock change skips the local midnight.
    static QDateTime toQDateTime(double days);
    static double fromDate(int year, int month, int day) {
        return fromQDateTime(QDateTime(QDate(year, month, day), QTime(0, 0), Qt::UTC));
    }
    static bool isMidnight(double days);
};

} // namespace platform
