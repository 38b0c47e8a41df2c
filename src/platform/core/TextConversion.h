#pragma once
// Numbers and dates to text and back, the way the host converts them under FormatSettings.
#include "platform/core/FormatSettings.h"

#include <QString>
#include <optional>

namespace platform {

// Shortest text with up to 15 significant digits: 3.5 -> "3.5" (or "3,5"), 10 -> "10", 1e20 -> "1E20".
QString floatToText(double value, const FormatSettings& fs = FormatSettings::process());
// Blanks around are allowed; the decimal separator is the settings' one; an exponent may follow.
std::optional<double> textToFloat(QStringView text, const FormatSettings& fs = FormatSettings::process());
// Optional sign and decimal digits, blanks around allowed.
std::optional<qint64> textToInteger(QStringView text);
// The same, for a 32-bit integer; anything else throws ConversionError with the host's text
// "'12x' is not a valid integer value".
qint32 textToInt32(QStringView text);

// Formats days with a format of d, dd, m, mm, yy, yyyy, h, hh, n, nn, s, ss; "/" and ":" become
// the separators; text in double or single quotes is copied.
QString formatDateTime(QStringView format, double days, const FormatSettings& fs = FormatSettings::process());
// The short date format, followed by the long time format unless the value is at midnight.
QString dateTimeToText(double days, const FormatSettings& fs = FormatSettings::process());
// Reads a date in the order of the short date format (two-digit years: 00-49 -> 20xx, 50-99 ->
// 19xx), optionally followed by a time "h:n[:s]".
std::optional<double> textToDateTime(QStringView text, const FormatSettings& fs = FormatSettings::process());

} // namespace platform
