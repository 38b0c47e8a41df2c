#include "platform/core/FormatSettings.h"
#include "platform/core/WorkstationLocale.h"

#include <QLocale>
#include <utility>

namespace platform {

namespace {

// The first character of a locale's short date format that is not part of a field.
QChar separatorOf(const QString& format, QChar fallback) {
    for (QChar c : format)
        if (!c.isLetter() && c != u'\'' && !c.isSpace()) return c;
    return fallback;
}

// A text whose characters live in memory of its own, even when text refers to a literal.
QString ownCopy(const QString& text) {
    return text.isNull() ? QString() : QString(text.constData(), text.size());
}

} // namespace

FormatSettings FormatSettings::fromSystemLocale() {
    const QLocale locale = workstationLocale();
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

FormatSettings FormatSettings::replaceProcess(const FormatSettings& settings) {
    FormatSettings owned = settings;
    owned.shortDateFormat = ownCopy(settings.shortDateFormat);
    owned.longTimeFormat = ownCopy(settings.longTimeFormat);
    return std::exchange(process(), owned);
}

} // namespace platform
