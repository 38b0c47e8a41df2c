#include "platform/core/TextConversion.h"

#include "platform/core/ConversionError.h"
#include "platform/core/DateTime.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace platform {

QString floatToText(double value, const FormatSettings& fs) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    QString text = QString::number(value, 'g', 15);
    const qsizetype e = text.indexOf(u'e');
    if (e >= 0) { // "1e+20" -> "1E20", "1e-05" -> "1E-5"
        const QString mantissa = text.left(e);
        const int exponent = text.mid(e + 1).toInt();
        text = mantissa + u'E' + QString::number(exponent);
    }
    if (fs.decimalSeparator != u'.') text.replace(u'.', fs.decimalSeparator);
    return text;
}

std::optional<double> textToFloat(QStringView text, const FormatSettings& fs) {
    const QString sep = QRegularExpression::escape(QString(fs.decimalSeparator));
    const QRegularExpression pattern(
        QStringLiteral("^\\s*([+-]?(?:\\d+(?:%1\\d*)?|%1\\d+)(?:[eE][+-]?\\d+)?)\\s*$").arg(sep));
    const auto match = pattern.match(text);
    if (!match.hasMatch()) return std::nullopt;
    QString plain = match.captured(1);
    plain.replace(fs.decimalSeparator, u'.');
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<qint64> textToInteger(QStringView text) {
    static const QRegularExpression pattern(QStringLiteral("^\\s*([+-]?\\d+)\\s*$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch()) return std::nullopt;
    bool ok = false;
    const qint64 value = match.captured(1).toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

qint32 textToInt32(QStringView text) {
    const std::optional<qint64> value = textToInteger(text);
    if (!value || *value < std::numeric_limits<qint32>::min() || *value > std::numeric_limits<qint32>::max())
        throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return qint32(*value);
}

QString formatDateTime(QStringView format, double days, const FormatSettings& fs) {
    const QDateTime dt = DateTime::toQDateTime(days);
    const QDate d = dt.date();
    const QTime t = dt.time();
    QString out;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format[i];
        if (c == u'"' || c == u'\'') {
            const qsizetype end = format.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? format.size() : end;
            out += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run].toLower() == c.toLower())
            ++run;
        const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
        switch (c.toLower().unicode()) {
        case 'd':
            out += run >= 2 ? two(d.day()) : QString::number(d.day());
            break;
        case 'm':
            out += run >= 2 ? two(d.month()) : QString::number(d.month());
            break;
        case 'y':
            out +=
                run >= 3 ? QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0')) : two(d.year() % 100);
            break;
        case 'h':
            out += run >= 2 ? two(t.hour()) : QString::number(t.hour());
            break;
        case 'n':
            out += run >= 2 ? two(t.minute()) : QString::number(t.minute());
            break;
        case 's':
            out += run >= 2 ? two(t.second()) : QString::number(t.second());
            break;
        case '/':
            out += QString(run, fs.dateSeparator);
            break;
        case ':':
            out += QString(run, fs.timeSeparator);
            break;
        default:
            out += format.mid(i, run);
            break;
        }
        i += run;
    }
    return out;
}

QString dateTimeToText(double days, const FormatSettings& fs) {
    const QString date = formatDateTime(fs.shortDateFormat, days, fs);
    if (DateTime::isMidnight(days)) return date;
    return date + u' ' + formatDateTime(fs.longTimeFormat, days, fs);
}

namespace {

// The order of day, month and year in the short date format, as the letters 'd', 'm', 'y'.
QString fieldOrder(const QString& shortDateFormat) {
    QString order;
    for (QChar c : shortDateFormat) {
        const QChar l = c.toLower();
        if ((l == u'd' || l == u'm' || l == u'y') && !order.contains(l)) order += l;
    }
    return order.size() == 3 ? order : QStringLiteral("dmy");
}

} // namespace

std::optional<double> textToDateTime(QStringView text, const FormatSettings& fs) {
    const QString sep = QRegularExpression::escape(QString(fs.dateSeparator));
    const QString tsep = QRegularExpression::escape(QString(fs.timeSeparator));
    const QRegularExpression pattern(
        QStringLiteral(
            "^\\s*(\\d{1,4})%1(\\d{1,4})%1(\\d{1,4})(?:\\s+(\\d{1,2})%2(\\d{1,2})(?:%2(\\d{1,2}))?)?\\s*$")
            .arg(sep, tsep));
    const auto match = pattern.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const QString order = fieldOrder(fs.shortDateFormat);
    int day = 0, month = 0, year = 0;
    for (int k = 0; k < 3; ++k) {
        const QString part = match.captured(k + 1);
        const int value = part.toInt();
        switch (order[k].unicode()) {
        case 'd':
            day = value;
            break;
        case 'm':
            month = value;
            break;
        default:
            year = part.size() <= 2 ? (value < 50 ? 2000 + value : 1900 + value) : value;
            break;
        }
    }
    const QDate date(year, month, day);
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return DateTime::fromQDateTime(QDateTime(date, time));
}

} // namespace platform
