#pragma once
// Calendar arithmetic on the server's DATE. It counts seconds on a plain calendar, so a
// daylight-saving change never moves a date or makes a day 23 hours long.
#include <QDateTime>
#include <QStringView>
#include <optional>

namespace server::functions {

// Fractions are time, to the nearest second. Throws ORA-01841 for a count of days no date could take.
QDateTime addDays(const QDateTime& dt, double days);
double daysBetween(const QDateTime& later, const QDateTime& earlier);
// The same day n months later; the last day of a month stays the last day (31 Jan + 1 = 28/29 Feb).
QDateTime addMonths(const QDateTime& dt, int months);
QDateTime lastDayOfMonth(const QDateTime& dt);

// TRUNC and ROUND of a date to a unit: DD (default), MM/MON/MONTH, YYYY/YEAR.
// std::nullopt for a unit the server does not know here.
std::optional<QDateTime> truncDate(const QDateTime& dt, QStringView unit);
std::optional<QDateTime> roundDate(const QDateTime& dt, QStringView unit);

} // namespace server::functions
