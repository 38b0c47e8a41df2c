#pragma once
// The word-search pick list: lists the rows of a caller's statement, filters them on the server
// by one column, operator and value, sorts them by a clicked title, and returns one column of the
// chosen row. A search with a single hit takes it; a ROWID column is left out. One shared
// instance, F_PesquisaGlobal5, serves every call.
#include "lookup/WordSearchPickList.h"

namespace platform::ui {
class Panel;
}

class TF_PesquisaGlobal5 : public WordSearchPickList {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* AOwner = nullptr);

    // See WordSearchPickList::pick; DefaultOperator 1 is "Iniciado".
    platform::Variant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                           pgStyle Style, const QString& OrderField);

    platform::ui::SpeedButton* B_Localiza;
    platform::ui::Panel* Panel1;

    void Word_SearchChange(QObject* Sender);
    void B_LocalizaClick(QObject* Sender);

protected:
    void searchCommand() override;
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
