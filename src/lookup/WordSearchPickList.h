#pragma once
// The word-search pick list of TF_PesquisaGlobal5 and TF_PesquisaGlobal2: lists the rows of a
// caller's statement, filters them on the server by the search bar, sorts them by a clicked title,
// and returns one column of the chosen row. The named dialogs add their search command and lay out
// their bar.
#include "lookup/WordSearchDialog.h"
#include "lookup/pgStyle.h"

namespace platform::ui {
class DataGrid;
struct DataGridColumn;
} // namespace platform::ui

class WordSearchPickList : public WordSearchDialog {
    Q_OBJECT
public:
    platform::ui::DataGrid* DBGrid1;

    void DBGrid1DblClick(QObject* Sender);
    void DBGrid1TitleClick(const platform::ui::DataGridColumn& Column);
    // With the ROWID policy: hides the ROWID column at every opening of Query.
    void QueryAfterOpen(platform::db::Query& DataSet);
    void FormShow(QObject* Sender);

protected:
    WordSearchPickList(QWidget* AOwner, const lookup::WordSearchPolicy& policy);

    // Shows the rows of SQL modally and returns column ResultField (1-based, all columns counted)
    // of the chosen row; Null on cancel, for a null value and for an empty list. OrderField, when
    // not blank, is the initial sort. A statement the server refuses throws before the dialog shows.
    platform::Variant pick(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                           pgStyle Style, const QString& OrderField);
    // The search on the bar's settings, then the single hit where the policy takes it.
    void runSearch();

    QAbstractItemView* list() const override;
};
