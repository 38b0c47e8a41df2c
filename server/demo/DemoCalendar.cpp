#include "DemoCalendar.h"

namespace server::demo {

DemoCalendar::DemoCalendar(QDate reference) : m_first(reference.addMonths(-12).addDays(1)) {
    m_dayCount = int(m_first.daysTo(reference)) + 1;
    for (QDate d = m_first; d <= reference.addDays(kDaysAhead); d = d.addDays(1))
        m_texts.push_back(d.toString(QStringLiteral("yyyy-MM-dd")).toLatin1() + " 00:00:00");
}

} // namespace server::demo
