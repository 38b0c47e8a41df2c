/*
 * Produces the text a system variable prints. The constructor replaces an empty format with the
 * default for its kind. text() formats a date-time against the layout's print time and hands the
 * page kinds' format back as it stands.
 */
#include "platform/report/SystemVariable.h"

#include "platform/core/TextConversion.h"
#include "platform/report/LayoutContext.h"

namespace platform::report {

namespace {
QString defaultFormat(SystemVariable::Kind kind) {
    switch (kind) {
    case SystemVariable::Kind::PrintDateTime:
        return QStringLiteral("dd/mm/yyyy hh:nn");
    case SystemVariable::Kind::PageNumber:
        return QStringLiteral("%N");
    case SystemVariable::Kind::PageNOfM:
        return QStringLiteral("Página %N de %M");
    }
    // Reached only by a Kind value outside the three named ones; it gets an empty format.
    return {};
}
} // namespace

SystemVariable::SystemVariable(Kind kind, QString format)
    : m_kind(kind), m_format(format.isEmpty() ? defaultFormat(kind) : std::move(format)) {}

QString SystemVariable::text(const LayoutContext& context) const {
    // The page kinds return their format with "%N" and "%M" still in it, and hasPageVariables()
    // marks their runs so those are filled in per page.
    if (m_kind == Kind::PrintDateTime) return formatDateTime(m_format, context.printTime, context.formats);
    return m_format;
}

} // namespace platform::report
