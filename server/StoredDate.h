#pragma once
// How a DATE is held in SQLite. A DATE is a calendar date and a time of day to the second, with no
// time zone, so it is carried in a QDateTime in UTC used as a plain holder of those two fields:
// a local-time QDateTime would shift with the machine's zone and has no value at all where a clock
// change skips the local midnight.
//
// Stored form: an 8-byte BLOB, the tag 00 44 54 ("\0DT") and then the seconds since
// -4712-01-01 00:00:00 as a 5-byte big-endian count. Equal-length BLOBs sharing the tag compare
// under memcmp in time order, so SQLite's own comparisons, ORDER BY, MIN/MAX and indexes work on
// dates unchanged; and since no text is ever a BLOB, a text that looks like a date stays text.
#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

namespace server {

inline constexpr int kFirstYear = -4712;
inline constexpr int kLastYear = 9999;
inline constexpr int kStoredDateSize = 8;
inline constexpr qint64 kSecondsPerDay = 86400;

// The server's error for a date outside years -4712 .. 9999.
QString dateOutOfRangeError();

// A date and a time of day as a zone-free holder.
QDateTime plainDateTime(const QDate& date, const QTime& time = QTime(0, 0));
// The same fields of any QDateTime, whatever its zone, as a zone-free holder.
QDateTime plainDateTime(const QDateTime& dt);
bool isInDateRange(const QDateTime& dt);

// Precondition: isInDateRange(dt).
QByteArray encodeDate(const QDateTime& dt);
// nullopt for bytes that are not a stored DATE (a logo or any other BLOB).
std::optional<QDateTime> decodeDate(QByteArrayView bytes);

// The count the stored form holds: seconds since -4712-01-01 00:00:00. Code that only compares
// dates or counts days between them works on it and skips building a QDateTime, which the
// functions called once per row of a large report cannot afford.
qint64 storedSeconds(const QDateTime& dt);
// Precondition: seconds of a date within the server's range.
std::array<char, kStoredDateSize> encodeStoredSeconds(qint64 seconds);
// nullopt for bytes that are not a stored DATE, as decodeDate().
std::optional<qint64> decodeStoredSeconds(QByteArrayView bytes);

// "2024-03-05 14:07:09": how tools and tests print a DATE.
QString dateToText(const QDateTime& dt);

} // namespace server
