#pragma once
#include <QDateTime>

namespace platform {

// Date-times as the host counts them: days since 1899-12-30, the fraction being the time of day.
class DateTime {
public:
    static constexpr qint64 msecsPerDay = 24LL * 60 * 60 * 1000;

    static double fromQDateTime(const QDateTime& dt);
    // Local time, rounded to the millisecond.
    static QDateTime toQDateTime(double days);
    static double fromDate(int year, int month, int day) {
        return fromQDateTime(QDateTime(QDate(year, month, day), QTime(0, 0)));
    }
    static bool isMidnight(double days);
};

} // namespace platform
