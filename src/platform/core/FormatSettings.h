#pragma once
#include <QChar>
#include <QString>

namespace platform {

// The process-wide conventions for turning dates and numbers into text and back. In the date and
// time formats "/" stands for dateSeparator and ":" for timeSeparator; d, m, yy/yyyy, h, n, s are
// day, month, year, hour, minute and second (doubled: two digits).
struct FormatSettings {
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
    QChar dateSeparator = u'/';
    QChar timeSeparator = u':';
    QChar decimalSeparator = u'.';

    // The settings every conversion without explicit settings uses; starts from the workstation's
    // separators and can be changed by the application (the short date format is set at start-up).
    static FormatSettings& process();
    // Makes settings the process-wide ones and returns those in use before. The process keeps
    // texts of its own, never the caller's storage, so a library that sets them (its texts may be
    // literals inside its file) can be unloaded afterwards without leaving them dangling.
    static FormatSettings replaceProcess(const FormatSettings& settings);
    // The separators of the workstation's regional settings, with the default formats.
    static FormatSettings fromSystemLocale();
};

} // namespace platform
