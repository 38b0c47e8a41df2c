#include "platform/core/FormatSettings.h"

#include <QLocale>

namespace platform {

namespace {

// The first character of a locale's short date format that is not part of a field.
QChar separatorOf(const QString& format, QChar fallback) {
    for (QChar c : format)
        if (!c.isLetter() && c != u'\'' && !c.isSpace()) return c;
    return fallback;
}

} // namespace

FormatSettings FormatSettings::fromSystemLocale() {
    const QLocale locale = QLocale::system();
    FormatSettings settings;
    settings.dateSeparator = separatorOf(locale.dateFormat(QLocale::ShortFormat), u'/');
    settings.timeSeparator = separatorOf(locale.timeFormat(QLocale::ShortFormat), u':');
    settings.decimalSeparator = locale.decimalPoint().isEmpty() ? u'.' : locale.decimalPoint().front();
    return settings;
}

FormatSettings& FormatSettings::process() {
    static FormatSettings settings = fromSystemLocale();
    return settings;
}

} // namespace platform
