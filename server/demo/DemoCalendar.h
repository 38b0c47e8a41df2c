#pragma once
#include <QByteArray>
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
    // Due dates may fall after the reference date: texts exist this many days beyond it.
    static constexpr int kDaysAhead = 120;
    QDate day(int index) const { return m_first.addDays(index); }
    // The server's DATE text of the day at midnight, "2026-11-30 00:00:00"; prepared once because
    // a million titles need two or three dates each.
    const QByteArray& text(int index) const { return m_texts[std::size_t(index)]; }

private:
    QDate m_first;
    int m_dayCount = 0;
    std::vector<QByteArray> m_texts;
};

} // namespace server::demo
