#pragma once
#include "DemoCalendar.h"
#include "DemoRandom.h"
#include "TitleOwner.h"
#include "TitleSettlement.h"

#include <QByteArray>
#include <span>

namespace server::demo {

// How often an origin occurs among the titles of one side (receivables or payables), which kinds
// of title it uses and the range of its values.
struct OriginProfile {
    char origin;
    int percent;
    std::span<const int> titleKinds;
    double minValue;
    double maxValue;
    const char* documentPrefix;
};

// What a receivable and a payable have in common, drawn once per title.
struct TitleDraft {
    TitleOwner owner;
    const OriginProfile* profile;
    int titleKind;
    int issueDay;
    int dueDay;
    double value;
    QByteArray documentNumber;
    TitleSettlement settlement;

    QByteArray origin() const { return QByteArray(1, profile->origin); }
};

// Draws one title; the profiles' percentages add up to 100.
TitleDraft draftTitle(DemoRandom& random, const DemoCalendar& calendar,
                      std::span<const OriginProfile> profiles, qint64 sequence);

} // namespace server::demo
