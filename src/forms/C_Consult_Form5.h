#pragma once
// The base of consultation windows: search, detail, print and chart buttons, and a title click of
// a data grid that sorts its query by the clicked column.
#include "forms/C_Form5.h"

namespace platform::ui {
class PrintDialog;
class ToolBarDivider;
struct DataGridColumn;
} // namespace platform::ui

class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* AOwner = nullptr);

    platform::ui::ToolBarDivider* ToolButton1;
    platform::ui::SpeedButton* b_detalhe;
    platform::ui::SpeedButton* b_grafico;
    platform::ui::SpeedButton* b_imprime;
    platform::ui::PrintDialog* PrintDialog1;
    platform::ui::SpeedButton* B_Localiza;

    // Takes the focus from the focused control so that it finishes its input; a derived form calls
    // it before its search.
    virtual void B_LocalizaClick(QObject* Sender);

    // For a derived form to bind to a data grid's title click: sorts the grid's query ascending by
    // the clicked column and opens it again. Should the reopen fail, the error goes on, the query
    // stays closed with its new statement, and the cursor is back to normal.
    void CliqueTitulo(const platform::ui::DataGridColumn& Column);
};
