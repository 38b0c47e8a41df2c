#pragma once
// "Inconsistências Contábeis": the accounting inconsistencies the server recorded for an operation
// that failed with an error marked CTB_ONLINE, in a grid with a count of them and as a printed
// report. Only the error dialog opens it, for one such error: it records the rows before creating
// the form and clears them after releasing it.
#include "errors/InconsistencyReportLayout.h"
#include "forms/C_Form5.h"

#include <memory>

namespace platform::db {
class Query;
}
namespace platform::ui {
class GridTableView;
class SpeedButton;
class ToolBarDivider;
} // namespace platform::ui

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    // Opens Q_Inconsistencia and runs the creation handling; their database errors reach the
    // creator.
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* AOwner = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    platform::ui::ToolBarDivider* ToolButton1;
    platform::ui::SpeedButton* B_Imprime;
    platform::db::Query* Q_Inconsistencia;
    platform::ui::GridTableView* cxGrid1DBTableView1;

    // The grid's columns, in display order.
    static constexpr int cxGrid1DBTableView1CODIGO_EMPRESA = 0;
    static constexpr int cxGrid1DBTableView1DATA = 1;
    static constexpr int cxGrid1DBTableView1CHAVE = 2;
    static constexpr int cxGrid1DBTableView1ESPECIE = 3;
    static constexpr int cxGrid1DBTableView1DOCUMENTO = 4;
    static constexpr int cxGrid1DBTableView1DESCRICAO = 5;

    // The printed report with its bands and elements (pplbEmpresa, pplbPeriodo, ...).
    const std::unique_ptr<errors::InconsistencyReportLayout> RelatorioLayout;
    platform::report::Report& Relatorio;

    void FormCreate(QObject* Sender) override;
    void B_ImprimeClick(QObject* Sender);
    void RelatorioBeforePrint(platform::report::Report& Sender);

    // The header texts of the report, as FormCreate filled them.
    QString accountingCompany() const { return sEmpresaContabil; }
    QString accountingPeriod() const { return sPeriodoContabil; }

private:
    void buildGrid();

    QString sEmpresaContabil;
    QString sPeriodoContabil;
};

// The form of the accounting error being handled; empty outside the error dialog's accounting branch.
extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;
