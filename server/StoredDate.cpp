/*
 * Converts a DATE between its zone-free QDateTime holder and the 8-byte tagged BLOB stored in
 * SQLite. Encoding turns the date into a second count from storedSeconds() and then into bytes
 * with encodeStoredSeconds(). Decoding runs the other way: decodeStoredSeconds() checks the size,
 * tag and range before decodeDate() rebuilds the date and time.
 */
#include "StoredDate.h"

namespace server {
namespace {

constexpr char kTag[] = {'\0', 'D', 'T'};
constexpr int kTagSize = int(sizeof kTag);

qint64 firstJulianDay() {
    static const qint64 day = QDate(kFirstYear, 1, 1).toJulianDay();
    return day;
}

// One past the last second of 31/12/9999: a larger count is no date of the server's range.
qint64 secondsBeyondLastDay() {
    // Computed once: whole days from -4712-01-01 to 10000-01-01, times 86400.
    static const qint64 seconds =
        (QDate(kLastYear + 1, 1, 1).toJulianDay() - firstJulianDay()) * kSecondsPerDay;
    return seconds;
}

} // namespace

QString dateOutOfRangeError() {
    return QStringLiteral("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
}

QDateTime plainDateTime(const QDate& date, const QTime& time) {
    return QDateTime(date, time, Qt::UTC);
}

QDateTime plainDateTime(const QDateTime& dt) {
    return plainDateTime(dt.date(), dt.time());
}

bool isInDateRange(const QDateTime& dt) {
    const QDate date = dt.date();
    return date.isValid() && date.year() >= kFirstYear && date.year() <= kLastYear;
}

QByteArray encodeDate(const QDateTime& dt) {
    const auto bytes = encodeStoredSeconds(storedSeconds(dt));
    return QByteArray(bytes.data(), kStoredDateSize);
}

std::optional<QDateTime> decodeDate(QByteArrayView bytes) {
    const auto seconds = decodeStoredSeconds(bytes);
    if (!seconds) return std::nullopt;
    // The count splits into a day offset and the seconds of that day; 90061 gives day 1 at
    // 01:01:01.
    return plainDateTime(QDate::fromJulianDay(firstJulianDay() + *seconds / kSecondsPerDay),
                         QTime::fromMSecsSinceStartOfDay(int(*seconds % kSecondsPerDay) * 1000));
}

qint64 storedSeconds(const QDateTime& dt) {
    // Integer division drops any milliseconds, so stored dates hold whole seconds.
    return (dt.date().toJulianDay() - firstJulianDay()) * kSecondsPerDay +
           dt.time().msecsSinceStartOfDay() / 1000;
}

std::array<char, kStoredDateSize> encodeStoredSeconds(qint64 seconds) {
    std::array<char, kStoredDateSize> bytes{kTag[0], kTag[1], kTag[2]};
    // Writes bytes 3..7 most significant first; 256 becomes 00 00 00 01 00, which keeps memcmp
    // order equal to time order.
    for (int i = kTagSize, shift = 32; shift >= 0; ++i, shift -= 8)
        bytes[std::size_t(i)] = char((seconds >> shift) & 0xff);
    return bytes;
}

std::optional<qint64> decodeStoredSeconds(QByteArrayView bytes) {
    // Any other length or tag is an ordinary BLOB, not a DATE.
    if (bytes.size() != kStoredDateSize || bytes.first(kTagSize) != QByteArrayView(kTag, kTagSize))
        return std::nullopt;
    qint64 seconds = 0;
    for (qsizetype i = kTagSize; i < bytes.size(); ++i)
        seconds = (seconds << 8) | quint8(bytes[i]);
    // Counts past 31/12/9999 are refused, as if the bytes were no DATE.
    if (seconds >= secondsBeyondLastDay()) return std::nullopt;
    return seconds;
}

QString dateToText(const QDateTime& dt) {
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace server
