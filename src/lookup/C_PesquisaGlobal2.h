#pragma once
// The older word-search pick list: the same statement layout and search as TF_PesquisaGlobal5,
// with its own operator order, a search button on the bar, no initial order, no ROWID handling
// and no closing on a single hit. One shared instance, F_PesquisaGlobal2.
#include "lookup/LookupDialog.h"
#include "lookup/WordSearchControls.h"
#include "lookup/pgStyle.h"

class QPushButton;

namespace platform::ui {
class DataGrid;
class Panel;
struct DataGridColumn;
} // namespace platform::ui

class TF_PesquisaGlobal2 : public LookupDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* AOwner = nullptr);

    // As TF_PesquisaGlobal5::Open without an order column; DefaultOperator 1 is "Contendo" here.
    platform::Variant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                           pgStyle Style);

    QString Predicado(const QString& operador, const QString& valor) const;

    platform::ui::Panel* Panel1;
    lookup::WordSearchControls searchBar;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QLineEdit* Word_Search;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    QPushButton* B_Pesquisa;
    platform::ui::DataGrid* DBGrid1;
    platform::ui::PopupMenu* PopupMenu2;
    QAction* Localizar1;

    void DBGrid1DblClick(QObject* Sender);
    void Pesquisar1Click(QObject* Sender) override;
    void Localizar1Click(QObject* Sender);
    void B_PesquisaClick(QObject* Sender);
    void DBGrid1TitleClick(const platform::ui::DataGridColumn& Column);
    void FormShow(QObject* Sender);
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
