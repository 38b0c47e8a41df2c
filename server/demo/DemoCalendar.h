#pragma once
#include "DemoValue.h"

#include <QDate>
#include <vector>

namespace server::demo {

// The demo's year: the days from twelve months before the reference date up to it. A fixed
// reference date (not today) keeps the data the same whenever it is generated.
class DemoCalendar {
public:
    explicit DemoCalendar(QDate reference);

    // Days of the year; the last one is the reference date.
    int dayCount() const { return m_dayCount; }
    // Due dates may fall after the reference date: stored dates exist this many days beyond it.
    static constexpr int kDaysAhead = 120;
    QDate day(int index) const { return m_first.addDays(index); }
    // The stored DATE of the day at midnight; prepared once because a million titles need two or
    // three dates each.
    const Blob& date(int index) const { return m_dates[std::size_t(index)]; }

private:
    QDate m_first;
    int m_dayCount = 0;
    std::vector<Blob> m_dates;
};

} // namespace server::demo
