#pragma once
// What makes up one line of the balance sheet, over the preview: the line's details in a read-only
// grid that reads its rows as it shows them (a title click sorts by the column), the line and its
// figure in the caption, the count and the sum of the rows below the grid, and the rows exported
// to a spreadsheet. Esc or "&Sair" closes it.
#include "forms/C_Consult_Form5.h"
#include "reports/balance_sheet/BalanceSheetLine.h"
#include "reports/balance_sheet/BalanceSheetQueries.h"

class QLabel;
class TF_Print_Form5;

namespace platform::db {
class Query;
}
namespace platform::ui {
class DataGrid;
}

namespace reports::balance_sheet {

class BalanceSheetDetailWindow : public TF_Consult_Form5 {
    Q_OBJECT
public:
    // Opens the line's details and their total with the run's parameters (key 1 of the list table
    // still holding the run's warehouses); database errors reach the caller. The exports go through
    // exporter, the report form that ran the balance sheet.
    BalanceSheetDetailWindow(const BalanceSheetLine& line, const BalanceSheetParameters& parameters,
                             TF_Print_Form5& exporter, QWidget* parent = nullptr);
    ~BalanceSheetDetailWindow() override;

    // "CONTAS A RECEBER", "ESTOQUE", a bank account's name, an account's number and name...
    static QString lineTitle(const BalanceSheetLine& line);

    platform::db::Query& details() const { return *m_details; }
    platform::ui::DataGrid* grid() const { return m_grid; }
    QLabel* footer() const { return m_footer; }
    platform::ui::SpeedButton* exportButton() const { return m_exportButton; }

private:
    void showTotals(const BalanceSheetLine& line, const BalanceSheetParameters& parameters);
    void exportRows();

    TF_Print_Form5& m_exporter;
    platform::db::Query* m_details;
    platform::ui::DataGrid* m_grid;
    QLabel* m_footer;
    platform::ui::SpeedButton* m_exportButton;
};

} // namespace reports::balance_sheet
