/*
 * Builds the printed inconsistency report in code. The constructor sets A4 portrait paper, the job
 * name and the query pipeline, then fills the page header, detail and page footer bands in that
 * order. Each built element is kept in a public pointer, so the owning form can change it later,
 * as it does with the company and period labels before printing. Q_Relatorio is declared ahead of
 * Relatorio, so it exists before the report is pointed at it and outlives the report on
 * destruction.
 */
#include "errors/InconsistencyReportLayout.h"

#include "platform/core/FormatSettings.h"
#include "platform/report/BandBuilder.h"
#include "platform/report/DBText.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/SystemVariable.h"

namespace errors {

using namespace platform::report;

namespace {

// Length in millimetres shared by the three header rules.
constexpr double kRuleLength = 202.142;

PageSettings a4Portrait() {
    PageSettings page;
    page.paperName = QStringLiteral("A4");
    page.paperSizeMm = {210.079, 296.863};
    page.orientation = QPageLayout::Portrait;
    page.marginsMm = {6.35, 6.35, 6.35, 19.05}; // left, top, right, bottom
    return page;
}

// Every detail field sits at the band's top in Arial 8; the field name must match a column of the
// query the pipeline reads.
DBText& addField(Container& band, const DataPipeline& pipeline, const QString& field, double left,
                 double width, Qt::Alignment alignment) {
    return addDataText(band, pipeline, field, left, 0, width, TextStyle::arial(8), alignment);
}

// The company and the period keep their designed box.
Label& addFixedWidthLabel(Container& band, double left, double top, double width, const QFont& font) {
    // A placeholder caption until the form sets the real one; auto-size off keeps the given width
    // whatever the text's length.
    Label& label = addLabel(band, QStringLiteral("-"), left, top, width, font);
    label.setAutoSize(false);
    return label;
}

} // namespace

InconsistencyReportLayout::InconsistencyReportLayout(platform::db::Query& inconsistencies)
    : Q_Relatorio(inconsistencies) {
    Relatorio.pageSettings() = a4Portrait();
    Relatorio.setJobName(QStringLiteral("Relação Inconsistências Contabilização"));
    Relatorio.setPipeline(&Q_Relatorio);
    buildPageHeader();
    buildDetail();
    buildPageFooter();
}

void InconsistencyReportLayout::buildPageHeader() {
    Band& band = Relatorio.pageHeader();
    band.setHeight(38.1);
    // Right-aligned in a box whose right edge is at 99.748 + 97.102 = 196.85 mm.
    ppLabel1 = &addLabel(band, QStringLiteral("Relação Inconsistências Contabilização"), 99.748, 11.377,
                         97.102, TextStyle::arial(14, true), Qt::AlignRight);
    ppLine1 = &addRule(band, 0.265, 18.256, kRuleLength);

    const QFont italic = TextStyle::arial(9, false, true);
    ppLabel2 = &addLabel(band, QStringLiteral("Empresa:"), 0.794, 20.638, 14.023, italic);
    pplbEmpresa = &addFixedWidthLabel(band, 15.61, 20.638, 113.242, italic);
    ppLabel3 = &addLabel(band, QStringLiteral("Período:"), 2.117, 25.4, 12.7, italic);
    pplbPeriodo = &addFixedWidthLabel(band, 15.61, 25.4, 67.733, italic);

    ppLine2 = &addRule(band, 0, 32.808, kRuleLength);
    const QFont titles = TextStyle::arial(8);
    constexpr double titleTop = 33.338;
    // Data, Documento and Descrição start at the same left as their detail fields below, so titles
    // and values line up.
    ppLabel5 = &addLabel(band, QStringLiteral("Empresa"), 0.794, titleTop, 0, titles);
    ppLabel4 = &addLabel(band, QStringLiteral("Data"), 13.229, titleTop, 0, titles);
    ppLabel8 = &addLabel(band, QStringLiteral("Chave"), 40.217, titleTop, 0, titles);
    ppLabel6 = &addLabel(band, QStringLiteral("Espécie"), 49.477, titleTop, 0, titles);
    ppLabel7 = &addLabel(band, QStringLiteral("Documento"), 86.519, titleTop, 0, titles);
    ppLabel9 = &addLabel(band, QStringLiteral("Descrição"), 107.95, titleTop, 0, titles);
    ppLine3 = &addRule(band, 0, 37.306, kRuleLength);
}

void InconsistencyReportLayout::buildDetail() {
    Band& band = Relatorio.detail();
    band.setHeight(3.704);
    // Company and key are right-aligned; the other fields are left-aligned.
    ppDBText5 = &addField(band, Q_Relatorio, QStringLiteral("CODIGO_EMPRESA"), 0.529, 11.113, Qt::AlignRight);
    ppDBText4 = &addField(band, Q_Relatorio, QStringLiteral("DATA"), 13.229, 16.933, Qt::AlignLeft);
    ppDBText8 = &addField(band, Q_Relatorio, QStringLiteral("CHAVE"), 30.956, 17.463, Qt::AlignRight);
    ppDBText6 = &addField(band, Q_Relatorio, QStringLiteral("ESPECIE"), 49.213, 35.983, Qt::AlignLeft);
    ppDBText12 = &addField(band, Q_Relatorio, QStringLiteral("DOCUMENTO"), 86.519, 20.638, Qt::AlignLeft);
    // The whole description, not the 250 characters the grid shows.
    ppDBMemo1 = &band.add<Memo>(Q_Relatorio, QStringLiteral("DESCRICAO_ERRO"));
    // The memo reads DESCRICAO_ERRO, not the 250-character DESCRICAO column. Its box starts one
    // detail line high, at the same left as the Descrição title.
    ppDBMemo1->setGeometry(107.95, 0, 85.461, 3.704);
    ppDBMemo1->style().font = TextStyle::arial(8);
}

void InconsistencyReportLayout::buildPageFooter() {
    Band& band = Relatorio.pageFooter();
    band.setHeight(5.027);
    const PageSettings& page = Relatorio.pageSettings();
    // Width between the margins: for the A4 set here, 210.079 − 6.35 − 6.35 = 197.379 mm, so the
    // footer rule spans exactly the printable area.
    const double printableWidth = page.pageSizeMm().width() - page.marginsMm.left() - page.marginsMm.right();
    footerRule = &addRule(band, 0, 0, printableWidth);

    const QFont font = TextStyle::arial(9);
    constexpr double top = 0.529;
    vendorLabel = &addLabel(band, QStringLiteral("Vanto - Sistemas Corporativos - RB"), 0, top, 0, font);
    issueCaption = &addLabel(band, QStringLiteral("Emissão:"), 138.377, top, 0, font);
    // The print date and time in the process's short date format; auto-size, set below, lets its
    // zero width grow to fit.
    issueDate = &band.add<SystemVariable>(SystemVariable::Kind::PrintDateTime,
                                          platform::FormatSettings::process().shortDateFormat);
    issueDate->setGeometry(153.723, top, 0, 0);
    issueDate->style().font = font;
    issueDate->setAutoSize(true);
    pageCaption = &addLabel(band, QStringLiteral("Pag.:"), 178.859, top, 0, font);
    pageNumber = &band.add<SystemVariable>(SystemVariable::Kind::PageNumber);
    // Width 197.379 − 194.998 = 2.381 mm, right-aligned, so the page number ends at the right
    // margin.
    pageNumber->setGeometry(194.998, top, printableWidth - 194.998, 0);
    pageNumber->style().font = font;
    pageNumber->style().alignment = Qt::AlignRight;
}

} // namespace errors
