#pragma once
// The oldest pick list: the caller puts a complete statement in Query (with a string parameter
// WordSearch when the search bar is used), sets ResultField and WordSearch, and calls Open. A
// title click re-sorts through OrdenarGrid. One shared instance, F_PesquisaGlobal.
#include "lookup/LookupDialog.h"

#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform::ui {
class DataGrid;
class Panel;
struct DataGridColumn;
} // namespace platform::ui

class TF_PesquisaGlobal : public LookupDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* AOwner = nullptr);

    // 1-based position of the returned column.
    int ResultField = 1;
    // Shows the search bar and binds the statement's parameter WordSearch.
    bool WordSearch = false;

    // The value of column ResultField of the chosen row; Null on cancel, for a null value and for
    // an empty list.
    platform::Variant Open();
    // A copy of column `index` (1-based) of the row last accepted; Null outside those columns.
    platform::Variant GetResults(int index) const;

    platform::ui::Panel* Panel1;
    QLabel* Label1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QLineEdit* Word_Search;
    QPushButton* B_Pesquisa;
    platform::ui::DataGrid* DBGrid1;
    platform::ui::PopupMenu* PopupMenu2;
    QAction* Pesquisar2;

    void FormShow(QObject* Sender);
    void B_PesquisaClick(QObject* Sender);
    void DBGrid1DblClick(QObject* Sender);
    void Pesquisar1Click(QObject* Sender) override;
    void Pesquisar2Click(QObject* Sender);
    void DBGrid1TitleClick(const platform::ui::DataGridColumn& Column);

private:
    // Binds WordSearch to the pattern of the search box's word and the mode button.
    void bindWordSearch();

    QList<platform::Variant> Results;
};

// Re-sorts the query the grid shows by the column: ascending, or descending when the last click
// sorted it ascending; the search condition and the parameter values stay. Should the server
// refuse the new statement, "Erro no filtro!" is shown and the list is reopened as it was. Does
// nothing for a grid that shows no query.
void OrdenarGrid(platform::ui::DataGrid*& Grid, const platform::ui::DataGridColumn& Column);

extern TF_PesquisaGlobal* F_PesquisaGlobal;
