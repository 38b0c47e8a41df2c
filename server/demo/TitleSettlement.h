#pragma once
#include "DemoRandom.h"

#include <array>

namespace server::demo {

// How a title was received or paid within the demo's year: not at all, in part, or in full
// (in one or two instalments, the settlement date being the last one).
struct TitleSettlement {
    struct Payment {
        int day;
        double amount;
    };
    int paymentCount = 0;
    std::array<Payment, 2> payments{};
    int settledDay = -1; // -1: still open at the end of the year

    bool settled() const { return settledDay >= 0; }
};

// Overdue titles are mostly settled, a few paid in part or left in default; titles not yet due
// are mostly open. Every payment falls after the
// issue day, so a settled title's settlement date is always later than its issue date.
TitleSettlement planSettlement(DemoRandom& random, int issueDay, int dueDay, int lastDay, double value);

} // namespace server::demo
