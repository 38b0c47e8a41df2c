#pragma once
// The balance sheet's banded report `ppReport`: page header with the logo, the title and the chosen
// parameters; one group over the whole report whose footer prints the assets section (bank
// accounts and receivables, then stock and other assets, then the grand total) and, right below
// it, the liabilities section with the accumulated loss and the balance difference; page footer
// with the user, the issue time and the page number.
//
// Every position is in millimetres from the top-left corner of its band's printable area. The
// figures come from the three open queries; the layout never opens or closes them. The form fills
// the header captions, the logo and the user name in the before-print event
// (ppReport.setBeforePrint).
#include "platform/report/Report.h"

#include <memory>

namespace platform::db {
class Query;
}

namespace platform::report {
class DataPipeline;
class DBText;
class Image;
class Label;
class Line;
class Region;
class Shape;
class SubReport;
class SystemVariable;
} // namespace platform::report

namespace reports::balance_sheet {

class BalanceSheetLayout {
public:
    // Over the balance sheet's queries Qr_Relatorio, Qr_Estoque and Qr_Passivo.
    BalanceSheetLayout(platform::db::Query& Qr_Relatorio, platform::db::Query& Qr_Estoque,
                       platform::db::Query& Qr_Passivo);
    // Over any pipelines with the fields of those queries; they must outlive the layout.
    BalanceSheetLayout(platform::report::DataPipeline& relatorio, platform::report::DataPipeline& estoque,
                       platform::report::DataPipeline& passivo);
    ~BalanceSheetLayout();
    BalanceSheetLayout(const BalanceSheetLayout&) = delete;
    BalanceSheetLayout& operator=(const BalanceSheetLayout&) = delete;

private:
    BalanceSheetLayout(std::unique_ptr<platform::report::DataPipeline> relatorio,
                       std::unique_ptr<platform::report::DataPipeline> estoque,
                       std::unique_ptr<platform::report::DataPipeline> passivo);

    // Pipelines this layout made over the queries; empty when the caller gave its own.
    std::unique_ptr<platform::report::DataPipeline> m_ownRelatorio;
    std::unique_ptr<platform::report::DataPipeline> m_ownEstoque;
    std::unique_ptr<platform::report::DataPipeline> m_ownPassivo;

public:
    platform::report::DataPipeline& ppBDEPipeline;         // Qr_Relatorio, also the master
    platform::report::DataPipeline& ppBDEPipeline_Estoque; // Qr_Estoque
    platform::report::DataPipeline& ppBDEPipeline_Passivo; // Qr_Passivo

    platform::report::Report ppReport;

    // Bands and the group of the main report. Everything below belongs to ppReport.
    platform::report::Band* ppHeaderBand1 = nullptr;
    platform::report::Band* ppDetailBand1 = nullptr;
    platform::report::Group* ppGroup2 = nullptr;
    platform::report::Band* ppGroupFooterBand2 = nullptr;
    platform::report::Band* ppFooterBand1 = nullptr;

    // Page header.
    platform::report::Image* ppImage1 = nullptr;
    platform::report::Label* ppLabel3 = nullptr;
    platform::report::Line* ppLine4 = nullptr;
    platform::report::Label* ppLabel6 = nullptr;
    platform::report::Label* ppEmpresaLocal = nullptr;
    platform::report::Label* ppLabel7 = nullptr;
    platform::report::Label* ppEmpresa = nullptr;
    platform::report::Label* ppLabel8 = nullptr;
    platform::report::Label* ppPeriodo = nullptr;
    platform::report::Label* ppLabel4 = nullptr;
    platform::report::Label* ppDataBase = nullptr;
    platform::report::Label* ppLabel27 = nullptr;
    platform::report::Label* ppAlmoxarifado = nullptr;
    platform::report::Shape* ppShape1 = nullptr;
    platform::report::Label* ppLabel11 = nullptr;
    platform::report::Line* ppLine3 = nullptr;

    // Group footer: the two sections, each a sub-report in a region that stretches with it.
    platform::report::Region* ppRegion_Ativos = nullptr;
    platform::report::SubReport* ppSubReport_Ativos = nullptr; // its bands: ppChildReport1
    platform::report::Region* ppRegion_Passivo = nullptr;
    platform::report::SubReport* ppSubReport_Passivo = nullptr; // its bands: ppChildReport3

    // Assets section.
    platform::report::Label* ppLabel1 = nullptr;
    platform::report::DBText* ppDBText5 = nullptr;
    platform::report::DBText* ppDBText1 = nullptr;
    platform::report::DBText* ppDBText4 = nullptr;
    platform::report::DBText* ppDBText6 = nullptr;
    platform::report::Region* ppRegion_Estoque = nullptr;
    platform::report::SubReport* ppSubReport_Estoque = nullptr; // its bands: ppChildReport2

    // Stock and other assets, with the grand total of assets.
    platform::report::DBText* ppDBText8 = nullptr;
    platform::report::DBText* ppDBText11 = nullptr;
    platform::report::DBText* ppDBText3 = nullptr;
    platform::report::DBText* ppDBText10 = nullptr;
    platform::report::Line* ppLine1 = nullptr;
    platform::report::DBText* ppDBText2 = nullptr;

    // Liabilities section.
    platform::report::Label* ppLabel2 = nullptr;
    platform::report::DBText* ppDBText7 = nullptr;
    platform::report::DBText* ppDBText12 = nullptr;
    platform::report::DBText* ppDBText16 = nullptr;
    platform::report::DBText* ppDBText9 = nullptr;
    platform::report::Line* ppLine5 = nullptr;
    platform::report::DBText* ppDBText15 = nullptr;
    platform::report::Label* ppLabel20 = nullptr;
    platform::report::DBText* ppDBText13 = nullptr;
    platform::report::Label* ppLabel5 = nullptr;
    platform::report::DBText* ppDBText14 = nullptr;

    // Page footer.
    platform::report::Line* ppLine7 = nullptr;
    platform::report::Label* ppLabel21 = nullptr;
    platform::report::Label* ppNomeUsuario = nullptr;
    platform::report::Label* ppLabel22 = nullptr;
    platform::report::SystemVariable* ppSystemVariable2 = nullptr;
    platform::report::Label* ppLabel23 = nullptr;
    platform::report::SystemVariable* ppSystemVariable1 = nullptr;

private:
    void build();
    void buildPageHeader();
    void buildGroupFooter();
    void buildAssets(platform::report::SubReport& assets);
    void buildStock(platform::report::SubReport& stock);
    void buildLiabilities(platform::report::SubReport& liabilities);
    void buildPageFooter();
};

} // namespace reports::balance_sheet
