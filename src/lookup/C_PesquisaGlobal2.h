#pragma once
// The older word-search pick list: TF_PesquisaGlobal5 with its own operator order, a search
// button on the bar, Enter searching anywhere on the bar, no initial order, no ROWID handling and
// no closing on a single hit. One shared instance, F_PesquisaGlobal2.
#include "lookup/WordSearchPickList.h"

class QPushButton;

namespace platform::ui {
class Panel;
}

class TF_PesquisaGlobal2 : public WordSearchPickList {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* AOwner = nullptr);

    // As TF_PesquisaGlobal5::Open without an order column; DefaultOperator 1 is "Contendo" here.
    platform::Variant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                           pgStyle Style);

    platform::ui::Panel* Panel1;
    QPushButton* B_Pesquisa;

    void B_PesquisaClick(QObject* Sender);

protected:
    void searchCommand() override;
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
