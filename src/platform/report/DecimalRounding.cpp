#include "platform/report/DecimalRounding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace platform::report {

namespace {

constexpr int significantDigits = 15;

// The value as 0.<digits> x 10^point: `digits` holds the significant digits without the point.
struct Digits {
    bool negative = false;
    QString digits;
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
        d.digits = QString::fromLatin1(text.substr(first, 1)) +
                   QString::fromLatin1(text.substr(first + 2, exponent - first - 2));
        d.point = std::atoi(buffer + exponent + 1) + 1;
        return d;
    }

    // Keeps `places` digits after the point; the first digit dropped decides, half away from zero.
    void round(int places) {
        const int keep = point + places;
        if (keep >= digits.size()) return;
        const bool up = keep >= 0 && digits[keep] >= u'5';
        if (keep <= 0) {
            // Nothing is kept: the result is zero or one unit of the last place.
            digits = up ? QStringLiteral("1") : QString();
            point = -places + 1;
            return;
        }
        digits.truncate(keep);
        if (up) carry();
    }

private:
    void carry() {
        for (qsizetype i = digits.size() - 1; i >= 0; --i) {
            if (digits[i] != u'9') {
                digits[i] = QChar(digits[i].unicode() + 1);
                return;
            }
            digits[i] = u'0';
        }
        digits.prepend(u'1');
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
    const qsizetype count = d.digits.size();
    if (d.point <= 0) {
        fixed.integerDigits = QStringLiteral("0");
        fixed.fraction = QString(-d.point, u'0') + d.digits;
    } else if (d.point >= count) {
        fixed.integerDigits = d.digits + QString(d.point - count, u'0');
    } else {
        fixed.integerDigits = d.digits.left(d.point);
        fixed.fraction = d.digits.mid(d.point);
    }
    if (fixed.integerDigits.isEmpty()) fixed.integerDigits = QStringLiteral("0");
    fixed.fraction = fixed.fraction.leftJustified(places, u'0', true);
    fixed.negative = d.negative && !fixed.isZero();
    return fixed;
}

} // namespace platform::report
