#include "platform/xlsx/SerialDate.h"

namespace platform::xlsx {

namespace {
constexpr double firstOf1900 = 2;   // 1900-01-01
constexpr double firstOfMarch = 61; // 1900-03-01, the same count in both reckonings
} // namespace

double workbookSerial(double days) {
    if (days >= firstOf1900 && days < firstOfMarch) return days - 1;
    return days;
}

} // namespace platform::xlsx
