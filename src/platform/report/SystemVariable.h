#pragma once
#include "platform/report/TextElement.h"

namespace platform::report {

// A value the report knows by itself. The format of a date-time uses d, m, yy/yyyy, h, n, s
// ("dd/mm/yyyy hh:nn"); the format of the page kinds is a text in which "%N" stands for the page
// number and "%M" for the page count.
class SystemVariable : public TextElement {
public:
    enum class Kind { PrintDateTime, PageNumber, PageNOfM };

    explicit SystemVariable(Kind kind, QString format = {});
    Kind kind() const { return m_kind; }
    QString format() const { return m_format; }

protected:
    QString text(const LayoutContext& context) const override;
    bool hasPageVariables() const override { return m_kind != Kind::PrintDateTime; }

private:
    Kind m_kind;
    QString m_format;
};

} // namespace platform::report
