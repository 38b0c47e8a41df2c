/*
 * Builds the balance sheet's banded report in code and keeps pointers to every element it creates.
 * Each constructor binds the three pipelines and then calls build once, which sets the page, lets
 * the master pipeline drive an empty detail band and a group that never breaks, and then fills the
 * page header, the group footer and the page footer. The group footer holds the assets region and,
 * below it, the liabilities region, each holding a sub-report. The stock sub-report sits in the
 * assets section's summary, so it prints after every master line. Each detail band carries a link
 * that turns its pipeline's row into a BalanceSheetLine.
 */
#include "reports/balance_sheet/BalanceSheetLayout.h"

#include "platform/report/BandBuilder.h"
#include "platform/report/DBText.h"
#include "platform/report/Image.h"
#include "platform/report/Label.h"
#include "platform/report/QueryPipeline.h"
#include "platform/report/Region.h"
#include "platform/report/Shape.h"
#include "platform/report/SubReport.h"
#include "platform/report/SystemVariable.h"
#include "reports/balance_sheet/BalanceSheetLine.h"

namespace reports::balance_sheet {

using namespace platform::report;

namespace {

// Every figure, on lines and on totals, goes through addValue with this one mask, so all amounts
// print alike.
const QString kValueFormat = QStringLiteral("##,#0.00");

// The body text is all 8 pt Arial. Only the title (14 pt), the section captions (9 pt) and the
// report code (10 pt) differ.
QFont arial8(bool bold = false, bool italic = false) {
    return TextStyle::arial(8, bold, italic);
}

// Data-bound texts in 8 pt; a value is right-aligned and formatted.
DBText& addField(Container& band, const DataPipeline& pipeline, const QString& field, double left,
                 double width, Qt::Alignment alignment = Qt::AlignLeft) {
    // Top is fixed at 0, so a field starts at its band's top edge. Only summary values, which
    // stack several rows, need the top that addValue takes.
    return addDataText(band, pipeline, field, left, 0, width, arial8(), alignment);
}

// Bold is set only for the totals in the summaries; the figures on lines stay regular.
DBText& addValue(Container& band, const DataPipeline& pipeline, const QString& field, double left, double top,
                 double width, bool bold = false) {
    DBText& value = addDataText(band, pipeline, field, left, top, width, arial8(bold), Qt::AlignRight);
    value.setDisplayFormat(kValueFormat);
    return value;
}

// A section is designed in the coordinates of the band that holds its region, and its bands print
// from the left of the printable area; the engine places a region's elements relative to the
// region. The sub-report reaches down to the region's bottom, so the region grows by exactly as
// much as the section prints beyond its design.
SubReport& addSection(Region& region, DataPipeline& pipeline, double top, double width) {
    // Worked example for the assets region, which is at left 1.323, top 0.839 and height 6.545,
    // with top 1.806. The sub-report goes at left -1.323, so it prints from the printable area's
    // left edge. Its top is 0.967 and its height is (0.839 + 6.545) - 1.806 = 5.578, which ends
    // exactly at the region's 6.545 mm bottom.
    const QRectF box = region.geometry();
    SubReport& section = region.add<SubReport>(pipeline);
    section.setGeometry(-box.left(), top - box.top(), width, box.bottom() - top);
    return section;
}

} // namespace

// Wraps each query in a QueryPipeline and hands ownership to the private constructor, so the
// queries themselves must outlive the layout.
BalanceSheetLayout::BalanceSheetLayout(platform::db::Query& Qr_Relatorio, platform::db::Query& Qr_Estoque,
                                       platform::db::Query& Qr_Passivo)
    : BalanceSheetLayout(std::make_unique<QueryPipeline>(Qr_Relatorio),
                         std::make_unique<QueryPipeline>(Qr_Estoque),
                         std::make_unique<QueryPipeline>(Qr_Passivo)) {}

// The owning pointers are declared before the references in the class, so they are filled first
// and the references bind to objects that already exist.
BalanceSheetLayout::BalanceSheetLayout(std::unique_ptr<DataPipeline> relatorio,
                                       std::unique_ptr<DataPipeline> estoque,
                                       std::unique_ptr<DataPipeline> passivo)
    : m_ownRelatorio(std::move(relatorio)), m_ownEstoque(std::move(estoque)),
      m_ownPassivo(std::move(passivo)), ppBDEPipeline(*m_ownRelatorio), ppBDEPipeline_Estoque(*m_ownEstoque),
      ppBDEPipeline_Passivo(*m_ownPassivo) {
    // Called only after all three references are bound, because buildGroupFooter and the section
    // builders bind fields to each of them.
    build();
}

// The caller keeps ownership, so the m_own pointers stay empty here.
BalanceSheetLayout::BalanceSheetLayout(DataPipeline& relatorio, DataPipeline& estoque, DataPipeline& passivo)
    : ppBDEPipeline(relatorio), ppBDEPipeline_Estoque(estoque), ppBDEPipeline_Passivo(passivo) {
    build();
}

// Defined here because the header only forward-declares DataPipeline, and destroying the owning
// unique_ptrs needs the complete type.
BalanceSheetLayout::~BalanceSheetLayout() = default;

void BalanceSheetLayout::build() {
    // Must come before the bands are built, because buildGroupFooter derives the sections' width
    // from these page settings.
    ppReport.pageSettings() = PageSettings::letter();
    ppReport.setJobName(QStringLiteral("Report"));
    // The master rows drive both the empty detail band and the assets sub-report, which shares
    // this pipeline.
    ppReport.setPipeline(&ppBDEPipeline);

    ppHeaderBand1 = &ppReport.pageHeader();
    ppHeaderBand1->setHeight(41.54);
    buildPageHeader();

    // The master rows only drive the group: they print nothing themselves.
    ppDetailBand1 = &ppReport.detail();
    ppDetailBand1->setHeight(0);

    // DATA_SAIDA is no field of the master pipeline, so the group never breaks and its footer prints
    // once, after the last master row.
    ppGroup2 = &ppReport.addGroup(QStringLiteral("DATA_SAIDA"));
    ppGroup2->header().setHeight(0);
    ppGroupFooterBand2 = &ppGroup2->footer();
    ppGroupFooterBand2->setHeight(19.579);
    buildGroupFooter();

    ppFooterBand1 = &ppReport.pageFooter();
    ppFooterBand1->setHeight(4.498);
    buildPageFooter();
}

void BalanceSheetLayout::buildPageHeader() {
    Band& band = *ppHeaderBand1;
    ppImage1 = &band.add<Image>();
    ppImage1->setGeometry(2.646, 0, 51.858, 20.373);
    // Stretched to the 51.858 × 20.373 mm box whatever the picture's proportions are. The picture
    // itself is supplied before printing.
    ppImage1->setFit(ImageRun::Fit::Stretch);

    // Right-aligned, so the title ends at 153.447 + 49.212 = 202.659 mm, which is also where the
    // report-code box ends.
    ppLabel3 = &addLabel(band, QStringLiteral("Balanço Patrimonial"), 153.447, 14.552, 49.212,
                         TextStyle::arial(14, true), Qt::AlignRight, 5.821);
    // The rule sits at 20.638 mm, just below the logo's 20.373 mm bottom.
    ppLine4 = &addRule(band, 2.646, 20.638, 200.228);

    // The captions end at 30.692 mm; the values, which the form fills before every rendering, start
    // at 31.329 mm.
    const QFont italic = arial8(false, true);
    // Each parameter is a pair of labels on one row: a right-aligned caption and an empty value
    // label. The value label's text is written later through the pointer stored here.
    const auto addParameter = [&](const QString& caption, double top, Label*& captionLabel, Label*& value) {
        captionLabel = &addLabel(band, caption, 0, top, 30.692, italic, Qt::AlignRight);
        value = &addLabel(band, QString(), 31.329, top, 0, italic);
    };
    addParameter(QStringLiteral("Empresa Local:"), 22.490, ppLabel6, ppEmpresaLocal);
    addParameter(QStringLiteral("Empresa:"), 26.228, ppLabel7, ppEmpresa);
    addParameter(QStringLiteral("Período:"), 29.973, ppLabel8, ppPeriodo);
    addParameter(QStringLiteral("Data Base:"), 33.849, ppLabel4, ppDataBase);
    addParameter(QStringLiteral("Almoxarifado:"), 37.439, ppLabel27, ppAlmoxarifado);

    // The report's code on a light grey box (red = green = blue = 201).
    ppShape1 = &band.add<Shape>();
    // The box spans 188.107 to 202.659 mm across and 36.314 to 41.341 mm down, beside the last
    // parameter row. The code label is placed inside it.
    ppShape1->setGeometry(188.107, 36.314, 14.552, 5.027);
    ppShape1->setFill(QColor(201, 201, 201));
    ppLabel11 = &addLabel(band, QStringLiteral("CTB004"), 189.402, 36.771, 12.435, TextStyle::arial(10, true),
                          Qt::AlignLeft, 4.233);

    // The rule sits at 41.253 mm, just inside the 41.54 mm header band, so it closes the header.
    ppLine3 = &addRule(band, 0.998, 41.253, 201.864);
}

void BalanceSheetLayout::buildGroupFooter() {
    Band& band = *ppGroupFooterBand2;
    const PageSettings& page = ppReport.pageSettings();
    // Both section sub-reports span this full width, from the printable area's left edge.
    const double printableWidth = page.pageSizeMm().width() - page.marginsMm.left() - page.marginsMm.right();

    ppRegion_Ativos = &band.add<Region>();
    ppRegion_Ativos->setGeometry(1.323, 0.839, 201.374, 6.545);
    // The assets section reads the master pipeline, so it prints one detail per master row.
    ppSubReport_Ativos = &addSection(*ppRegion_Ativos, ppBDEPipeline, 1.806, printableWidth);
    buildAssets(*ppSubReport_Ativos);

    // Follows the assets however far they run, 2.141 mm below them as designed.
    ppRegion_Passivo = &band.add<Region>();
    ppRegion_Passivo->setGeometry(1.323, 9.525, 201.374, 6.545);
    ppRegion_Passivo->placeBelow(*ppRegion_Ativos);
    // Its sub-report starts 1.419 mm below the region's top (10.944 - 9.525), against 0.967 mm for
    // the assets region.
    ppSubReport_Passivo = &addSection(*ppRegion_Passivo, ppBDEPipeline_Passivo, 10.944, printableWidth);
    buildLiabilities(*ppSubReport_Passivo);
}

void BalanceSheetLayout::buildAssets(SubReport& assets) {
    assets.title().setHeight(7.409);
    ppLabel1 =
        &addLabel(assets.title(), QStringLiteral("ATIVO"), 2.117, 1.245, 9.260, TextStyle::arial(9, true));

    // The receivables line fills only DESCRICAO, a bank-account line only the number and name.
    // Each line opens its details.
    assets.setDetailLink([](const DataPipeline& row) { return QVariant::fromValue(relatorioLine(row)); });
    // The DESCRICAO and NUMERO_CONTA fields start at the same 1.588 mm left. They overlap on
    // purpose, because a line fills one or the other. Values start at 114.601 mm, just right of
    // DESCRICAO's 112.713 mm end.
    Band& detail = assets.detail();
    detail.setHeight(3.818);
    ppDBText5 = &addField(detail, ppBDEPipeline, QStringLiteral("DESCRICAO"), 1.588, 111.125);
    ppDBText1 = &addField(detail, ppBDEPipeline, QStringLiteral("NUMERO_CONTA"), 1.588, 23.468);
    ppDBText4 = &addField(detail, ppBDEPipeline, QStringLiteral("DESCRICAO_CONTA"), 25.539, 87.197);
    ppDBText6 = &addValue(detail, ppBDEPipeline, QStringLiteral("VALOR_TOTAL"), 114.601, 0, 33.680);

    Band& summary = assets.summary();
    summary.setHeight(10.848);
    ppRegion_Estoque = &summary.add<Region>();
    // The stock region fills the summary from 4.210 mm to its 10.848 mm bottom, which gives a
    // height of 6.638 mm.
    ppRegion_Estoque->setGeometry(0.617, 4.210, 201.374, summary.height() - 4.210);
    // Its sub-report has top 5.020 - 4.210 = 0.810 and height 10.848 - 5.020 = 5.828. Its width
    // matches the assets sub-report's, which is the printable width.
    ppSubReport_Estoque =
        &addSection(*ppRegion_Estoque, ppBDEPipeline_Estoque, 5.020, assets.geometry().width());
    buildStock(*ppSubReport_Estoque);
}

void BalanceSheetLayout::buildStock(SubReport& stock) {
    // No title band, so stock and other-asset lines continue directly under the bank and
    // receivable lines.
    stock.title().setHeight(0);
    stock.setDetailLink([](const DataPipeline& row) { return QVariant::fromValue(estoqueLine(row)); });

    // The stock line fills only DESCRICAO, an other-asset line the account code and description.
    Band& detail = stock.detail();
    detail.setHeight(3.440);
    ppDBText8 = &addField(detail, ppBDEPipeline_Estoque, QStringLiteral("DESCRICAO"), 1.523, 111.710);
    ppDBText11 =
        &addField(detail, ppBDEPipeline_Estoque, QStringLiteral("CONTA"), 1.588, 11.534, Qt::AlignRight);
    ppDBText3 = &addField(detail, ppBDEPipeline_Estoque, QStringLiteral("DESCRICAO_CONTA"), 14.324, 99.007);
    // Lines in this section print VALOR, not VALOR_TOTAL as in the master section. estoqueLine
    // reads the same column.
    ppDBText10 = &addValue(detail, ppBDEPipeline_Estoque, QStringLiteral("VALOR"), 114.268, 0, 33.536);

    // The grand total of assets, under a rule and without a caption.
    Band& summary = stock.summary();
    summary.setHeight(5.556);
    ppLine1 = &addRule(summary, 1.436, 0.265, 154.750);
    // The asset grand total is taken from the stock pipeline, not the master, and it prints once
    // in the stock summary.
    ppDBText2 = &addValue(summary, ppBDEPipeline_Estoque, QStringLiteral("TOTAL_GERAL_ATIVO"), 114.346, 0.529,
                          33.458, true);
}

void BalanceSheetLayout::buildLiabilities(SubReport& liabilities) {
    liabilities.title().setHeight(7.408);
    ppLabel2 = &addLabel(liabilities.title(), QStringLiteral("PASSIVO"), 2.381, 1.245, 13.759,
                         TextStyle::arial(9, true));

    // The liabilities section reads Qr_Passivo's pipeline, and each of its lines links to
    // passivoLine of its row.
    liabilities.setDetailLink([](const DataPipeline& row) { return QVariant::fromValue(passivoLine(row)); });
    Band& detail = liabilities.detail();
    detail.setHeight(3.704);
    ppDBText7 = &addField(detail, ppBDEPipeline_Passivo, QStringLiteral("DESCRICAO"), 2.315, 110.237);
    ppDBText12 =
        &addField(detail, ppBDEPipeline_Passivo, QStringLiteral("CONTA"), 2.251, 11.534, Qt::AlignRight);
    ppDBText16 = &addField(detail, ppBDEPipeline_Passivo, QStringLiteral("DESCRICAO_CONTA"), 14.811, 97.681);
    ppDBText9 = &addValue(detail, ppBDEPipeline_Passivo, QStringLiteral("VALOR"), 114.600, 0, 33.602);

    // The accumulated loss is signed; the balance difference is its absolute value.
    Band& summary = liabilities.summary();
    // Three bold figures stack here, all from Qr_Passivo: the total at 0.528 mm, the loss at 7.025
    // mm and the difference at 10.643 mm.
    summary.setHeight(14.288);
    const QFont bold = arial8(true);
    ppLine5 = &addRule(summary, 2.049, 0.143, 154.635);
    ppDBText15 = &addValue(summary, ppBDEPipeline_Passivo, QStringLiteral("TOTAL_PASSIVO"), 114.565, 0.528,
                           33.602, true);
    ppLabel20 =
        &addLabel(summary, QStringLiteral("PREJUÍZO ACUMULADO NO PERÍODO"), 2.381, 7.144, 56.713, bold);
    ppDBText13 = &addValue(summary, ppBDEPipeline_Passivo, QStringLiteral("PREJUIZO_ACUMULADO"), 114.565,
                           7.025, 33.602, true);
    ppLabel5 = &addLabel(summary, QStringLiteral("Diferença de Balanço"), 2.381, 10.583, 30.163, bold);
    ppDBText14 = &addValue(summary, ppBDEPipeline_Passivo, QStringLiteral("DIFERENCA_BALANCO"), 114.565,
                           10.643, 33.602, true);
}

void BalanceSheetLayout::buildPageFooter() {
    Band& band = *ppFooterBand1;
    ppLine7 = &addRule(band, 2.646, 0, 210.414);
    ppLabel21 = &addLabel(band, QStringLiteral("VELTRANA Software"), 2.646, 0.529, 27.517, arial8());
    // Left empty here, like the header values; the user name is written through this pointer
    // before printing.
    ppNomeUsuario = &addLabel(band, QString(), 77.788, 0.529, 20.108, arial8());
    ppLabel22 = &addLabel(band, QStringLiteral("Emissão:"), 129.047, 0.529, 11.642, arial8());
    ppSystemVariable2 =
        &band.add<SystemVariable>(SystemVariable::Kind::PrintDateTime, QStringLiteral("dd/mm/yyyy hh:nn"));
    ppSystemVariable2->setGeometry(141.745, 0.529, 22.225, 0);
    // Auto-sized, so the printed date and time is not cut to the 22.225 mm design width.
    ppSystemVariable2->setAutoSize(true);
    ppLabel23 = &addLabel(band, QStringLiteral("Página:"), 189.197, 0.529, 9.261, arial8());
    // The page number is placed at 199.250 mm, after the caption that ends at 198.458 mm.
    ppSystemVariable1 = &band.add<SystemVariable>(SystemVariable::Kind::PageNumber);
    ppSystemVariable1->setGeometry(199.250, 0.529, 3.440, 0);
}

} // namespace reports::balance_sheet
