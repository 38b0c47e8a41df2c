#pragma once
// The export dialog of the report forms: the user picks a format ("Excel" or "PDF") and a path and
// saves; the dialog stays open for another save until it is closed.
#include "forms/C_Consult_Form5.h"

class QComboBox;
class QLabel;
class QLineEdit;
class TF_Print_Form5;

namespace platform::db {
class Query;
}
namespace platform::report {
class Report;
}
namespace platform::ui {
class SaveDialog;
}

class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget* AOwner = nullptr);
    ~TF_RelatorioExportar() override;

    QComboBox* cxComboFormaExportar;
    platform::ui::SaveDialog* SaveDialog1;
    QLineEdit* caminho;
    platform::ui::SpeedButton* b_arquivo;
    QLabel* Label11;
    QLabel* Label1;

    // Set by the report form before the dialog is shown: the rows the spreadsheet format exports,
    // the report the PDF format runs, and a column count kept for the report form's use.
    platform::db::Query* Q_Registro = nullptr;
    platform::report::Report* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    // Lets the user choose the path through the save dialog.
    void b_arquivoClick(QObject* Sender);
    // "&Salvar": writes the export in the chosen format to the path.
    void B_LocalizaClick(QObject* Sender) override;
};

// The dialog while it is shown.
extern TF_RelatorioExportar* F_RelatorioExportar;
// The hidden report form that runs the dialog's exports, while the dialog exists.
extern TF_Print_Form5* F_Print_Form5;
