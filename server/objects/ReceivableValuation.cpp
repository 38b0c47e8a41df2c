#include "ReceivableValuation.h"

#include "../Values.h"

#include <algorithm>

namespace server::objects {
namespace {

double owedPart(double balance) {
    return std::max(balance, 0.0);
}

} // namespace

void sortByDay(std::span<Receipt> receipts) {
    std::sort(receipts.begin(), receipts.end(), [](const Receipt& a, const Receipt& b) { return a.day < b.day; });
}

double updatedReceivableValue(const ReceivableTerms& terms, std::span<const Receipt> receipts, qint64 day) {
    double balance = terms.value;
    auto receipt = receipts.begin();
    const bool overdue = terms.dueDay && day > *terms.dueDay;
    const qint64 lastDayInTime = overdue ? *terms.dueDay : day;
    for (; receipt != receipts.end() && receipt->day <= lastDayInTime; ++receipt)
        balance -= receipt->amount;

    double charges = 0;
    if (overdue) {
        charges = owedPart(balance) * terms.finePercent / 100;
        // Balance times days owed, period by period between the receipts after the due date.
        double balanceDays = 0;
        qint64 periodStart = *terms.dueDay;
        for (; receipt != receipts.end(); ++receipt) {
            balanceDays += owedPart(balance) * double(receipt->day - periodStart);
            periodStart = receipt->day;
            balance -= receipt->amount;
        }
        balanceDays += owedPart(balance) * double(day - periodStart);
        charges += balanceDays * terms.dailyInterestPercent / 100;
    }
    // Less than a cent left of a title of positive value is no debt any more.
    if (terms.value > 0 && roundDecimal(balance, 2) <= 0) return 0;
    return roundDecimal(balance + charges, 2);
}

} // namespace server::objects
