#include "TitleSettlement.h"

#include <algorithm>
#include <cmath>

namespace server::demo {
namespace {

double cents(double amount) {
    return std::round(amount * 100.0) / 100.0;
}

} // namespace

TitleSettlement planSettlement(DemoRandom& random, int issueDay, int dueDay, int lastDay, double value) {
    TitleSettlement plan;
    if (issueDay >= lastDay) return plan; // issued on the last day: nothing could be paid yet

    const bool overdue = dueDay <= lastDay;
    const int draw = random.between(1, 100);
    const bool full = overdue ? draw <= 88 : draw <= 10;
    const bool partial = !full && (overdue ? draw <= 93 : draw <= 20);
    if (!full && !partial) return plan;

    // Payments land between the day after issue and a couple of weeks after the due date.
    const int latest = std::min(lastDay, std::max(issueDay + 1, dueDay + 15));
    const int firstDay = random.between(issueDay + 1, latest);
    const bool twoInstalments = full ? random.chance(0.2) : false;
    if (partial || twoInstalments) {
        const double share = cents(value * random.between(20, 70) / 100.0);
        plan.payments[0] = {firstDay, share};
        plan.paymentCount = 1;
        if (partial) return plan;
        const int secondDay = random.between(firstDay, latest);
        plan.payments[1] = {secondDay, cents(value - share)};
        plan.paymentCount = 2;
        plan.settledDay = secondDay;
        return plan;
    }
    plan.payments[0] = {firstDay, value};
    plan.paymentCount = 1;
    plan.settledDay = firstDay;
    return plan;
}

} // namespace server::demo
