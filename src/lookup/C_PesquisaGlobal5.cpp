/*
 * Sets WordSearchPickList up as the main pick list. Its policy picks the starting-first operators,
 * taking a single hit, hiding ROWID and focus by style. The constructor adds a tool-bar search
 * button and puts the entry row and the case column side by side on one bar. Open passes the
 * caller's order field through to pick, and the search command ends in runSearch through
 * B_LocalizaClick.
 */
#include "lookup/C_PesquisaGlobal5.h"

#include "platform/ui/EventBinding.h"
#include "platform/ui/widgets/Panel.h"
#include "platform/ui/widgets/SpeedButton.h"

#include <QHBoxLayout>
#include <QLineEdit>

using namespace platform::ui;

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

namespace {

lookup::WordSearchPolicy dialogPolicy() {
    return {.panelName = "Panel1",
            .searchCaption = QStringLiteral("&Localizar"),
            .operators = lookup::startingOperators(),
            .enterCaption = QStringLiteral("Localizar"),
            .acceptsSingleHit = true,
            .hidesRowId = true,
            .focusByStyle = true};
}

} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* AOwner)
    : WordSearchPickList(AOwner, dialogPolicy()), B_Localiza(addSearchToolButton()), Panel1(searchPanel()) {
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));

    Panel1->setFixedHeight(54);
    auto* line = new QHBoxLayout(Panel1);
    line->setContentsMargins(6, 0, 6, 0);
    line->addLayout(entryRow());
    line->addLayout(caseColumn());
    line->addStretch();

    connectHandler(Word_Search, &QLineEdit::textChanged, this, [this] { Word_SearchChange(Word_Search); });

    setClientSize(540, 438);
}

platform::Variant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField,
                                           int DefaultOperator, pgStyle Style, const QString& OrderField) {
    return pick(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

void TF_PesquisaGlobal5::Word_SearchChange(QObject*) {
    // The button can be used only while the search box holds text; clearing the box greys it out.
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5::B_LocalizaClick(QObject*) {
    runSearch();
}

// Routes the keyboard search through the button's handler, so both paths run the same search.
void TF_PesquisaGlobal5::searchCommand() {
    B_LocalizaClick(B_Localiza);
}
