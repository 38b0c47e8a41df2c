/*
 * Prepares the encoded midnight date of every day from the year's first day through kDaysAhead
 * days past the reference.
 */
#include "DemoCalendar.h"

#include "../StoredDate.h"

namespace server::demo {

DemoCalendar::DemoCalendar(QDate reference) : m_first(reference.addMonths(-12).addDays(1)) {
    m_dayCount = int(m_first.daysTo(reference)) + 1;
    for (QDate d = m_first; d <= reference.addDays(kDaysAhead); d = d.addDays(1))
        m_dates.push_back({encodeDate(plainDateTime(d))});
}

} // namespace server::demo
