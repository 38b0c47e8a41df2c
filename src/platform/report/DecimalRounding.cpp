#include "platform/report/DecimalRounding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace platform::report {

namespace {

constexpr int significantDigits = 15;

// The value as 0.<digits> x 10^point: `digits` holds the significant digits without the point.
struct Digits {
    bool negative = false;
    std::string digits;
    int point = 0;

    static Digits of(double value) {
        Digits d;
        if (value == 0 || !std::isfinite(value)) return d;
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.*e", significantDigits - 1, value);
        // "-d.ddde+x": the digit before the point, the ones after it, the exponent.
        const std::string_view text(buffer);
        d.negative = text.front() == '-';
        const std::size_t first = d.negative ? 1 : 0;
        const std::size_t exponent = text.find('e');
        d.digits.reserve(significantDigits + 1);
        d.digits.append(text.substr(first, 1)).append(text.substr(first + 2, exponent - first - 2));
        d.point = std::atoi(buffer + exponent + 1) + 1;
        return d;
    }

    // Keeps `places` digits after the point; the first digit dropped decides, half away from zero.
    void round(int places) {
        const int keep = point + places;
        if (keep >= int(digits.size())) return;
        const bool up = keep >= 0 && digits[std::size_t(keep)] >= '5';
        if (keep <= 0) {
            // Nothing is kept: the result is zero or one unit of the last place.
            digits = up ? "1" : "";
            point = -places + 1;
            return;
        }
        digits.resize(std::size_t(keep));
        if (up) carry();
    }

private:
    void carry() {
        for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
            if (*digit != '9') {
                ++*digit;
                return;
            }
            *digit = '0';
        }
        // Every digit was a nine: the value is now one unit of the next place up.
        digits = "1";
        ++point;
    }
};

} // namespace

bool FixedDecimal::isZero() const {
    const auto zero = [](QChar c) { return c == u'0'; };
    return std::all_of(integerDigits.cbegin(), integerDigits.cend(), zero) &&
           std::all_of(fraction.cbegin(), fraction.cend(), zero);
}

FixedDecimal roundToFixed(double value, int places) {
    places = std::max(places, 0);
    Digits d = Digits::of(value);
    d.round(places);
    FixedDecimal fixed;
    const auto latin1 = [&d](std::size_t from, std::size_t count) {
        return QString::fromLatin1(d.digits.data() + from, qsizetype(count));
    };
    const int count = int(d.digits.size());
    if (d.point <= 0) {
        fixed.integerDigits = QStringLiteral("0");
        fixed.fraction = QString(-d.point, u'0') + latin1(0, std::size_t(count));
    } else if (d.point >= count) {
        fixed.integerDigits = latin1(0, std::size_t(count)) + QString(d.point - count, u'0');
    } else {
        fixed.integerDigits = latin1(0, std::size_t(d.point));
        fixed.fraction = latin1(std::size_t(d.point), std::size_t(count - d.point));
    }
    if (fixed.integerDigits.isEmpty()) fixed.integerDigits = QStringLiteral("0");
    fixed.fraction = fixed.fraction.leftJustified(places, u'0', true);
    fixed.negative = d.negative && !fixed.isZero();
    return fixed;
}

} // namespace platform::report
