/*
 * Draws the parts a receivable and a payable share, in this order: owner, origin profile, title
 * kind, issue and due days, value, document number and settlement plan. All of them come from one
 * random source.
 */
#include "TitleDraft.h"

#include <array>

namespace server::demo {
namespace {

// Walks the percentages cumulatively. With 55, 20, 15 and 10, a draw of 80 passes 55 (leaving 25),
// passes 20 (leaving 5), and lands on the third profile. The last profile is the fallback.
const OriginProfile& pickProfile(DemoRandom& random, std::span<const OriginProfile> profiles) {
    int draw = random.between(1, 100);
    for (const OriginProfile& p : profiles) {
        if (draw <= p.percent) return p;
        draw -= p.percent;
    }
    return profiles.back();
}

constexpr std::array kTermsInDays{28, 30, 45, 60, 90};

} // namespace

TitleDraft draftTitle(DemoRandom& random, const DemoCalendar& calendar,
                      std::span<const OriginProfile> profiles, qint64 sequence) {
    TitleDraft t;
    t.owner = pickTitleOwner(random);
    t.profile = &pickProfile(random, profiles);
    t.titleKind =
        t.profile->titleKinds[std::size_t(random.between(0, int(t.profile->titleKinds.size()) - 1))];
    const int lastDay = calendar.dayCount() - 1;
    t.issueDay = random.between(0, lastDay);
    // The due day may fall past the calendar's last day. planSettlement treats such a title as not
    // yet due.
    t.dueDay = t.issueDay + kTermsInDays[std::size_t(random.between(0, int(kTermsInDays.size()) - 1))];
    t.value = random.money(t.profile->minValue, t.profile->maxValue);
    // Prefix NF, sequence 42 and suffix 2 give "NF 0000042/2".
    t.documentNumber = QByteArray(t.profile->documentPrefix) + ' ' +
                       QByteArray::number(sequence).rightJustified(7, '0') + '/' +
                       QByteArray::number(random.between(1, 3));
    t.settlement = planSettlement(random, t.issueDay, t.dueDay, lastDay, t.value);
    return t;
}

} // namespace server::demo
