// Number and date conversions between text and values, on the server and on the client: any text
// gives a value or "not a number/date", never a crash; a number read back from its own text is
// the same number.
#include "platform/core/TextConversion.h"
#include "server/Values.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void checkServerNumber(QStringView text) {
    for (const QChar separator : {QChar(u'.'), QChar(u',')}) {
        const auto n = server::numberFromText(text, separator);
        if (!n) continue;
        if (std::isnan(*n)) std::abort();
        if (!server::fitsNumber(*n)) continue; // written too large: its readers refuse it (ORA-01426)
        const auto again = server::numberFromText(server::numberToText(*n, separator), separator);
        if (!again || *again != server::toServerPrecision(*n)) std::abort();
        server::roundDecimal(*n, 2);
        server::truncDecimal(*n, -3);
    }
}

void checkClientConversions(QStringView text) {
    platform::FormatSettings settings;
    if (const auto n = platform::textToFloat(text, settings); n && !std::isfinite(*n)) std::abort();
    platform::textToInteger(text);
    if (const auto days = platform::textToDateTime(text, settings)) platform::dateTimeToText(*days, settings);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    // "text\nformat": the part before the first line break is the value, the rest a date format.
    const qsizetype split = input.indexOf(u'\n');
    const QStringView text = split < 0 ? QStringView(input) : QStringView(input).left(split);
    checkServerNumber(text);
    checkClientConversions(text);
    if (split >= 0) server::parseDateChecked(text, QStringView(input).mid(split + 1));
    return 0;
}
