#pragma once
// The word-search pick list: lists the rows of a caller's statement, filters them on the server
// by one column, operator and value, sorts them by a clicked title, and returns one column of the
// chosen row. One shared instance, F_PesquisaGlobal5, serves every call.
#include "lookup/LookupDialog.h"
#include "lookup/WordSearchControls.h"
#include "lookup/pgStyle.h"

namespace platform::ui {
class DataGrid;
class Panel;
struct DataGridColumn;
} // namespace platform::ui

class TF_PesquisaGlobal5 : public LookupDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* AOwner = nullptr);

    // Shows the rows of SQL modally and returns column ResultField (1-based, all columns counted)
    // of the chosen row; Null on cancel, for a null value and for an empty list. A statement the
    // server refuses throws before the dialog shows.
    platform::Variant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                           pgStyle Style, const QString& OrderField);

    // The right-hand side of the search condition; the value goes in as a quoted literal.
    QString Predicado(const QString& operador, const QString& valor) const;

    platform::ui::SpeedButton* B_Localiza;
    platform::ui::Panel* Panel1;
    lookup::WordSearchControls searchBar;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QLineEdit* Word_Search;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    platform::ui::DataGrid* DBGrid1;
    platform::ui::PopupMenu* PopupMenu2;
    QAction* Localizar1;

    void DBGrid1DblClick(QObject* Sender);
    void Pesquisar1Click(QObject* Sender) override;
    void Localizar1Click(QObject* Sender);
    void Word_SearchChange(QObject* Sender);
    void B_LocalizaClick(QObject* Sender);
    void DBGrid1TitleClick(const platform::ui::DataGridColumn& Column);
    void QueryAfterOpen(platform::db::Query& DataSet);
    void FormShow(QObject* Sender);
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
