#pragma once
#include <QChar>
#include <QLocale>
#include <QString>
#include <QVariant>

namespace platform::report {

// The separators numbers print with: the workstation's, or any a caller names.
struct NumberSeparators {
    QChar decimal = u'.';
    QChar thousands = u',';

    static NumberSeparators fromLocale(const QLocale& locale);
};

// Formats a value with a display format of the host's kind. Numeric formats are made of '#'
// (optional digit), '0' (required digit), ',' (group thousands) and '.' (decimal point), with
// literal text allowed before and after: "##,#0.00" -> "1.234,50" under comma-decimal separators.
// An empty format gives the value's natural text; a null value gives "".
QString formatValue(const QVariant& value, const QString& format, const NumberSeparators& separators);

// The value's text without a format: numbers with the given decimal separator, dates with the
// process's short date format.
QString naturalText(const QVariant& value, const NumberSeparators& separators);

} // namespace platform::report
