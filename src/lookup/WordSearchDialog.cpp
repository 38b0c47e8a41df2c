/*
 * Shared behaviour of the word-search dialogs, steered by the stored policy: the bar's controls
 * are made on the dialog's client area, Enter and the tool button run the subclass's
 * searchCommand, and after a search takeSingleHit either accepts a lone row or rests the list on
 * the first. focusOnShow picks the starting focus.
 */
#include "lookup/WordSearchDialog.h"

#include "lookup/SearchStatement.h"
#include "platform/db/Query.h"
#include "platform/ui/EventBinding.h"
#include "platform/ui/widgets/Panel.h"
#include "platform/ui/widgets/PopupMenu.h"
#include "platform/ui/widgets/SpeedButton.h"
#include "platform/ui/widgets/ToolBar.h"

#include <QAbstractItemView>
#include <QLineEdit>

using namespace platform::ui;

// LookupDialog is built first, so clientArea() exists for the bar's controls; the policy is kept
// as a copy in m_policy.
WordSearchDialog::WordSearchDialog(QWidget* AOwner, const lookup::WordSearchPolicy& policy)
    : LookupDialog(AOwner, policy.searchCaption), WordSearchControls(clientArea(), policy.operators),
      PopupMenu2(new PopupMenu(this)), m_policy(policy) {
    bar->setObjectName(QString::fromLatin1(policy.panelName));
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = PopupMenu2->addItem(QStringLiteral("Localizar1"), policy.enterCaption,
                                     QKeySequence(Qt::Key_Return), [this] { Localizar1Click(Localizar1); });
    // Enter searches from any control on the panel, or only from the search box.
    if (policy.enterOnWholeBar)
        PopupMenu2->assignTo(bar);
    else
        PopupMenu2->assignTo(Word_Search);
}

QString WordSearchDialog::Predicado(const QString& operador, const QString& valor) const {
    return lookup::searchPredicate(operador, valor);
}

void WordSearchDialog::Pesquisar1Click(QObject*) {
    searchCommand();
}

void WordSearchDialog::Localizar1Click(QObject*) {
    searchCommand();
    // Runs after the search so the focus lands on the refreshed list.
    list()->setFocus();
}

SpeedButton* WordSearchDialog::addSearchToolButton() {
    auto* button = toolBar()->addButton("B_Localiza", QStringLiteral("&Localizar"),
                                        QStringLiteral("Localiza um registro"), Glyph::Search);
    button->setEnabled(false);
    button->OnClick = [this](QObject*) { searchCommand(); };
    m_searchToolButton = button;
    return button;
}

// No rows leaves the list and its selection as they are.
void WordSearchDialog::takeSingleHit(int column, bool mayAccept) {
    if (!m_policy.acceptsSingleHit) return;
    // One hit is the choice; with more the user picks, starting from the first row.
    if (Query->recordCount() == 1) {
        if (mayAccept) B_OK->click();
    } else if (Query->recordCount() > 1) {
        Query->first();
        list()->setCurrentIndex(list()->model()->index(0, column));
    }
}

void WordSearchDialog::focusOnShow() {
    if (!m_policy.focusByStyle) {
        if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled()) Word_Search->setFocus();
    } else if (Tag == 1) {
        Word_Search->setFocus();
        // After the window system's own focus handling, which would drop the selection.
        QMetaObject::invokeMethod(Word_Search, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else {
        list()->setFocus();
    }
}
