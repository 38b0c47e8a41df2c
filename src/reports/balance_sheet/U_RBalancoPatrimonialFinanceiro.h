#pragma once
#include "forms/C_Print_Form5.h"
#include "reports/balance_sheet/BalanceSheetLine.h"
#include "reports/balance_sheet/BalanceSheetQueries.h"

#include <memory>

class CancellableRun;
class QLabel;

namespace platform::db {
class Query;
}
namespace platform::report {
class Report;
}
namespace platform::ui {
class DateEdit;
class LookupComboBox;
class Memo;
class SpeedButton;
} // namespace platform::ui
namespace reports::balance_sheet {
class BalanceSheetLayout;
}

// The balance-sheet report form: the user picks the companies, the issue period, the base date
// and the warehouses; the form checks them, lists the warehouses under key 1 of VANTO.CLAUSULA_IN,
// opens the three statements and sends the report to the screen or the printer. Created by the
// export for each call, owned by the library's application object.
class TF_RBalancoPatrimonialFinanceiro : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_RBalancoPatrimonialFinanceiro(QWidget* parent = nullptr);
    ~TF_RBalancoPatrimonialFinanceiro() override;

    // Modeless: shows the form and returns; it stays until its owner goes.
    // Modal: refuses to show when the server's clock is more than three hours away from this
    // computer's, otherwise shows the form until the user closes it; either way the form is
    // destroyed before Exibir returns, so the caller must not touch it afterwards.
    void Exibir(bool Modal);

    // Server and local clocks more than three hours (0.125 day) apart; exactly three hours pass.
    static bool clocksDiverge(double server, double local);

    QLabel* Label10;
    platform::ui::LookupComboBox* cbxEmpresaLocal;
    QLabel* Label1;
    platform::ui::LookupComboBox* cbxEmpresa;
    QLabel* Label4;
    platform::ui::DateEdit* Edt_DataInicio;
    platform::ui::DateEdit* Edt_DataFim;
    QLabel* Label7;
    platform::ui::DateEdit* Edt_DataBase;
    QLabel* Label12;
    platform::ui::Memo* MAlmoxarifado;
    platform::ui::SpeedButton* Btn_PesquisaAlmoxarifado;

    platform::db::Query* Q_Empresa;
    platform::db::Query* Q_EmpresaLocal;
    platform::db::Query* Qr_Relatorio;
    platform::db::Query* Qr_Estoque;
    platform::db::Query* Qr_Passivo;

    // The banded report over the three statements, with every element by name.
    reports::balance_sheet::BalanceSheetLayout& layout() const { return *m_layout; }
    platform::report::Report& ppReport() const;

    // The warehouse list of the last request, as typed, joined with ",".
    QString almoxarifado() const { return Almoxarifado; }

    void FormShow(QObject* Sender) override;
    void Btn_PesquisaAlmoxarifadoClick(QObject* Sender);
    // Serves both report buttons: B_Imprime prints, anything else previews.
    void B_VisualizaClick(QObject* Sender) override;
    void ppReportBeforePrint();

    // What a request does before the report goes to a device, shared with the unattended command:
    // checks the company, the period, the base date and the warehouses (showing the message and
    // focusing the control on failure), lists the warehouses, binds and opens the chain. False when
    // the request stops there; database and conversion errors are thrown. While the chain runs the
    // form shows which statement runs, and Esc or "Cancelar" stops it: platform::Abort is thrown
    // then, with the three statements closed.
    bool prepareRequest();
    // The choices the last request bound to the chain.
    const reports::balance_sheet::BalanceSheetParameters& parameters() const { return m_parameters; }
    // The run in progress, while the chain runs.
    CancellableRun* chainRun() const { return m_run; }

private:
    void createControls();
    void createQueries();
    void placeLabel(QLabel* label, int top);
    // Clears key 1 of the list table, then lists every non-empty memo line as a number; returns
    // the lines listed, as typed.
    QStringList listWarehouses();
    void runChain();
    // A line of the report opened in the preview: its details over the preview.
    void openLineDetails(const reports::balance_sheet::BalanceSheetLine& line);
    void showStage(const QString& text);

    QString Almoxarifado;
    reports::balance_sheet::BalanceSheetParameters m_parameters;
    std::unique_ptr<reports::balance_sheet::BalanceSheetLayout> m_layout;
    CancellableRun* m_run = nullptr;
};

// The form made by the most recent call of the export; cleared when that form is destroyed.
extern TF_RBalancoPatrimonialFinanceiro* F_RBalancoPatrimonialFinanceiro;
