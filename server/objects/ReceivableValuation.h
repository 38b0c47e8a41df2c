#pragma once
// How a receivable is valued at a date, apart from where its figures come from.
#include <QtGlobal>
#include <optional>
#include <span>

namespace server::objects {

// A receipt of the title: its calendar day (days since -4712-01-01) and the amount received.
struct Receipt {
    qint64 day;
    double amount;
};

// What the title says, as stored.
struct ReceivableTerms {
    double value = 0;                // VALOR, the amount the title was issued for
    double dailyInterestPercent = 0; // TAXA_JUROS_DIA: simple interest, % per calendar day overdue
    double finePercent = 0;          // PERCENTUAL_MULTA: charged once, on the day after the due date
    std::optional<qint64> dueDay;    // DATA_VENCIMENTO's calendar day; none: never overdue
};

// Puts a title's receipts, as read from their index, in the date order the valuation takes. Every
// caller sorts the same way, so that a title is valued alike whichever way its receipts were read.
void sortByDay(std::span<Receipt> receipts);

// The updated value of an unsettled title on a calendar day, given its receipts up to and
// including that day in date order:
//  - the balance owed is the value less the receipts so far; a receipt reduces it from its day on;
//  - a receipt on or before the due date is in time: the fine is PERCENTUAL_MULTA% of the balance
//    still owed at the end of the due date;
//  - each calendar day overdue adds TAXA_JUROS_DIA% of the balance owed that day, a receipt's day
//    counting with the balance before it (a sum received d days late bore d days of interest);
//  - fine and interest run on a positive balance only, never on one another, and stay owed;
//  - a title of positive value whose receipts reach it was received in full and is worth 0;
//  - the figure is rounded to cents once, at the end, as the server's ROUND.
double updatedReceivableValue(const ReceivableTerms& terms, std::span<const Receipt> receipts, qint64 day);

} // namespace server::objects
