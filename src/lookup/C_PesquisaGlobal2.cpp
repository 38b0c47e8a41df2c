/*
 * Builds the older pick-list dialog on WordSearchPickList. A policy sets its operators, its
 * captions and Enter over the whole bar. The constructor lays the search panel out in two rows:
 * the entry row on top, and the case row with a search button below. Open hands the call to pick
 * with an empty order field, and both the button and the dialog's search command end in runSearch.
 */
#include "lookup/C_PesquisaGlobal2.h"

#include "platform/ui/EventBinding.h"
#include "platform/ui/widgets/DataGrid.h"
#include "platform/ui/widgets/Panel.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QBoxLayout>
#include <QPushButton>
#include <QScreen>

using namespace platform::ui;

// Null until something creates the instance; nothing in this file does.
TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

namespace {

lookup::WordSearchPolicy dialogPolicy() {
    return {.panelName = "Panel1",
            .searchCaption = QStringLiteral("&Pesquisar"),
            .operators = lookup::containingFirstOperators(),
            .enterCaption = QStringLiteral("&Localizar"),
            .enterOnWholeBar = true};
}

} // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* AOwner)
    : WordSearchPickList(AOwner, dialogPolicy()), Panel1(searchPanel()),
      B_Pesquisa(new QPushButton(QStringLiteral("&Pesquisar"), Panel1)) {
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    // Keeps the button from becoming the dialog's default when it has focus, so Enter stays with
    // the dialog's own handling and does not press it.
    B_Pesquisa->setAutoDefault(false);
    // The button comes before the list, as on the bar.
    setTabOrder(B_Pesquisa, DBGrid1);

    // Tall enough for the two rows laid out below it.
    Panel1->setFixedHeight(51);
    auto* rows = new QGridLayout(Panel1);
    rows->setContentsMargins(6, 2, 6, 2);
    rows->setVerticalSpacing(1);
    QBoxLayout* firstRow = entryRow();
    firstRow->addStretch();
    QBoxLayout* secondRow = caseRow();
    secondRow->addWidget(B_Pesquisa);
    secondRow->addStretch();
    rows->addLayout(firstRow, 0, 0);
    rows->addLayout(secondRow, 1, 0);

    onClicked(B_Pesquisa, [this] { B_PesquisaClick(B_Pesquisa); });

    setClientSize(705, 440);
    // Centres the dialog on the primary screen's usable area; with no primary screen it keeps its
    // position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

platform::Variant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField,
                                           int DefaultOperator, pgStyle Style) {
    return pick(SQL, ResultField, DefaultField, DefaultOperator, Style, QString());
}

void TF_PesquisaGlobal2::B_PesquisaClick(QObject*) {
    runSearch();
}

// The keyboard search goes through the button's handler, so both paths run one search.
void TF_PesquisaGlobal2::searchCommand() {
    B_PesquisaClick(B_Pesquisa);
}
