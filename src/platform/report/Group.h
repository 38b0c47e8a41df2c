#pragma once
#include "platform/report/Band.h"

#include <QString>

namespace platform::report {

// Rows of the master pipeline that share the value of the break field. A break field that the
// pipeline lacks never breaks: the group then spans the whole report.
class Group {
public:
    explicit Group(QString breakField) : m_breakField(std::move(breakField)) {}

    QString breakField() const { return m_breakField; }
    Band& header() { return m_header; }
    Band& footer() { return m_footer; }
    const Band& header() const { return m_header; }
    const Band& footer() const { return m_footer; }

private:
    QString m_breakField;
    Band m_header;
    Band m_footer;
};

} // namespace platform::report
