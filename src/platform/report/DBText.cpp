/*
 * Reads the field from the context's source for its pipeline: as the data layer shows it or, when
 * a format is set, formatted with the context's separators.
 */
#include "platform/report/DBText.h"

#include "platform/report/LayoutContext.h"

namespace platform::report {

QString DBText::text(const LayoutContext& context) const {
    const FieldSource& source = context.source(*m_pipeline);
    if (m_displayFormat.isEmpty()) return source.displayText(m_field);
    return formatValue(source.value(m_field), m_displayFormat, context.separators);
}

} // namespace platform::report
