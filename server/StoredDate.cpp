#include "StoredDate.h"

namespace server {
namespace {

constexpr char kTag[] = {'\0', 'D', 'T'};
constexpr int kTagSize = int(sizeof kTag);
constexpr qint64 kSecondsPerDay = 86400;

qint64 firstJulianDay() {
    static const qint64 day = QDate(kFirstYear, 1, 1).toJulianDay();
    return day;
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
    const qint64 seconds = (dt.date().toJulianDay() - firstJulianDay()) * kSecondsPerDay +
                           dt.time().msecsSinceStartOfDay() / 1000;
    QByteArray bytes(kTag, kTagSize);
    for (int shift = 32; shift >= 0; shift -= 8)
        bytes.append(char((seconds >> shift) & 0xff));
    return bytes;
}

std::optional<QDateTime> decodeDate(QByteArrayView bytes) {
    if (bytes.size() != kStoredDateSize || bytes.first(kTagSize) != QByteArrayView(kTag, kTagSize))
        return std::nullopt;
    qint64 seconds = 0;
    for (qsizetype i = kTagSize; i < bytes.size(); ++i)
        seconds = (seconds << 8) | quint8(bytes[i]);
    const QDateTime dt = plainDateTime(QDate::fromJulianDay(firstJulianDay() + seconds / kSecondsPerDay),
                                       QTime::fromMSecsSinceStartOfDay(int(seconds % kSecondsPerDay) * 1000));
    if (!isInDateRange(dt)) return std::nullopt;
    return dt;
}

QString dateToText(const QDateTime& dt) {
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace server
