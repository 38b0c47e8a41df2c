#pragma once
#include <QString>

namespace platform::report {

// A number written with a fixed count of decimal places, rounded as the database server's ROUND
// does, so that figures on paper equal the server's: the value is taken to 15 significant decimal
// digits, as the server holds it, and rounded half away from zero on those digits, never on the
// binary value (2.675 at two places is 2.68 although the nearest double lies a hair below 2.675).
struct FixedDecimal {
    // Never set when the rounded value is zero: -0.001 at two places is 0.00.
    bool negative = false;
    // Without leading zeros; "0" below one.
    QString integerDigits;
    // Exactly as many digits as places were asked for.
    QString fraction;

    bool isZero() const;
};

// places >= 0; a value that is not finite gives zero.
FixedDecimal roundToFixed(double value, int places);

} // namespace platform::report
