#pragma once
// The A4 report `Relatorio` of the accounting inconsistencies: a page header with the title, the
// company and the period (filled by the form before every printing) over the column titles; one
// detail line per inconsistency whose description prints whole, word-wrapped, stretching the line;
// a page footer with the issue date and the page number.
//
// Positions are in millimetres from the top-left corner of their band's printable area. The rows
// come from the query the layout is built over, read where its cursor is; the layout never opens
// or closes it.
#include "platform/report/QueryPipeline.h"
#include "platform/report/Report.h"

namespace platform::db {
class Query;
}

namespace platform::report {
class DBText;
class Label;
class Line;
class Memo;
class SystemVariable;
} // namespace platform::report

namespace errors {

class InconsistencyReportLayout {
public:
    explicit InconsistencyReportLayout(platform::db::Query& inconsistencies);
    InconsistencyReportLayout(const InconsistencyReportLayout&) = delete;
    InconsistencyReportLayout& operator=(const InconsistencyReportLayout&) = delete;

    platform::report::QueryPipeline Q_Relatorio;
    platform::report::Report Relatorio;

    // Page header.
    platform::report::Label* ppLabel1 = nullptr;
    platform::report::Line* ppLine1 = nullptr;
    platform::report::Label* ppLabel2 = nullptr;
    platform::report::Label* pplbEmpresa = nullptr;
    platform::report::Label* ppLabel3 = nullptr;
    platform::report::Label* pplbPeriodo = nullptr;
    platform::report::Line* ppLine2 = nullptr;
    platform::report::Label* ppLabel5 = nullptr;
    platform::report::Label* ppLabel4 = nullptr;
    platform::report::Label* ppLabel8 = nullptr;
    platform::report::Label* ppLabel6 = nullptr;
    platform::report::Label* ppLabel7 = nullptr;
    platform::report::Label* ppLabel9 = nullptr;
    platform::report::Line* ppLine3 = nullptr;

    // Detail.
    platform::report::DBText* ppDBText5 = nullptr;
    platform::report::DBText* ppDBText4 = nullptr;
    platform::report::DBText* ppDBText8 = nullptr;
    platform::report::DBText* ppDBText6 = nullptr;
    platform::report::DBText* ppDBText12 = nullptr;
    platform::report::Memo* ppDBMemo1 = nullptr;

    // Page footer.
    platform::report::Line* footerRule = nullptr;
    platform::report::Label* vendorLabel = nullptr;
    platform::report::Label* issueCaption = nullptr;
    platform::report::SystemVariable* issueDate = nullptr;
    platform::report::Label* pageCaption = nullptr;
    platform::report::SystemVariable* pageNumber = nullptr;

private:
    void buildPageHeader();
    void buildDetail();
    void buildPageFooter();
};

} // namespace errors
