/*
 * Day arithmetic runs on whole seconds counted from the Julian day origin, converted in and out by
 * a pair of helpers. Month arithmetic, truncation and rounding work on the calendar fields
 * instead, with a shared lookup that maps a format unit to day, month or year.
 */
#include "DateArithmetic.h"

#include "../ServerError.h"
#include "../StoredDate.h"

#include <cmath>

namespace server::functions {

namespace {
constexpr qint64 kSecondsPerDay = 86400;

qint64 secondsOf(const QDateTime& dt) {
    // Milliseconds are dropped, so every date here has whole-second precision.
    return dt.date().toJulianDay() * kSecondsPerDay + dt.time().msecsSinceStartOfDay() / 1000;
}

QDateTime fromSeconds(qint64 seconds) {
    // Floor division, so times before the origin land on the right day: -1 second gives day -1,
    // 86399 seconds into it.
    const qint64 day =
        seconds >= 0 ? seconds / kSecondsPerDay : (seconds - kSecondsPerDay + 1) / kSecondsPerDay;
    const int inDay = int(seconds - day * kSecondsPerDay);
    return plainDateTime(QDate::fromJulianDay(day), QTime(0, 0).addSecs(inDay));
}

QDateTime midnight(const QDate& date) {
    return plainDateTime(date);
}

// More days than the whole range of dates spans: the result cannot be a date.
constexpr double kDaysBeyondRange = 6e6;

enum class Unit { Day, Month, Year };

std::optional<Unit> unitOf(QStringView unit) {
    const QString u = unit.trimmed().toString().toUpper();
    if (u.isEmpty() || u == u"DD" || u == u"DDD" || u == u"J") return Unit::Day;
    if (u == u"MM" || u == u"MON" || u == u"MONTH") return Unit::Month;
    if (u == u"YYYY" || u == u"YEAR" || u == u"YY" || u == u"RRRR" || u == u"RR") return Unit::Year;
    return std::nullopt;
}
} // namespace

QDateTime addDays(const QDateTime& dt, double days) {
    // Written as a negated less-than so that NaN, which fails every comparison, is refused as
    // well.
    if (!(std::fabs(days) < kDaysBeyondRange)) throw ServerError(dateOutOfRangeError());
    // Rounded to the nearest second: 0.5 days adds 43200 seconds.
    return fromSeconds(secondsOf(dt) + qint64(std::llround(days * kSecondsPerDay)));
}

double daysBetween(const QDateTime& later, const QDateTime& earlier) {
    return double(secondsOf(later) - secondsOf(earlier)) / kSecondsPerDay;
}

QDateTime addMonths(const QDateTime& dt, int months) {
    const QDate date = dt.date();
    // Stepping from the first of the month avoids an invalid date mid-step. A last day then stays
    // last: 30 Apr + 1 month is 31 May, while 30 Jan + 1 month is clamped to 28 or 29 Feb.
    const QDate first = QDate(date.year(), date.month(), 1).addMonths(months);
    const bool wasLastDay = date.day() == date.daysInMonth();
    const int day = wasLastDay ? first.daysInMonth() : std::min(date.day(), first.daysInMonth());
    return plainDateTime(QDate(first.year(), first.month(), day), dt.time());
}

QDateTime lastDayOfMonth(const QDateTime& dt) {
    const QDate date = dt.date();
    return plainDateTime(QDate(date.year(), date.month(), date.daysInMonth()), dt.time());
}

std::optional<QDateTime> truncDate(const QDateTime& dt, QStringView unit) {
    const auto u = unitOf(unit);
    if (!u) return std::nullopt;
    const QDate date = dt.date();
    switch (*u) {
    case Unit::Day:
        return midnight(date);
    case Unit::Month:
        return midnight(QDate(date.year(), date.month(), 1));
    case Unit::Year:
        return midnight(QDate(date.year(), 1, 1));
    }
    return std::nullopt;
}

std::optional<QDateTime> roundDate(const QDateTime& dt, QStringView unit) {
    const auto u = unitOf(unit);
    if (!u) return std::nullopt;
    const QDate date = dt.date();
    switch (*u) {
    case Unit::Day:
        // Noon or later rounds up to the next midnight; months round up from the 16th, and years
        // from July.
        return midnight(dt.time().hour() >= 12 ? date.addDays(1) : date);
    case Unit::Month:
        return midnight(QDate(date.year(), date.month(), 1).addMonths(date.day() >= 16 ? 1 : 0));
    case Unit::Year:
        return midnight(QDate(date.year() + (date.month() >= 7 ? 1 : 0), 1, 1));
    }
    return std::nullopt;
}

} // namespace server::functions
