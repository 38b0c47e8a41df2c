#pragma once
// What the word-search dialogs share: the search bar (column, operator, value, case mode) on its
// panel above the list, the keyboard commands that run a search, the search condition and, where
// a dialog takes it, the single hit as the choice. How one dialog differs from another is stated
// once, in its lookup::WordSearchPolicy; each dialog lays out its own bar.
#include "lookup/LookupDialog.h"
#include "lookup/WordSearchControls.h"

#include <QStringList>

class QAbstractItemView;

namespace platform::ui {
class Panel;
}

namespace lookup {

struct WordSearchPolicy {
    // The component name of the search bar's panel.
    const char* panelName = nullptr;
    // The caption of the form menu's search item (F3).
    QString searchCaption;
    // ComboBox2's items, in order.
    QStringList operators;
    // PopupMenu2's item (Enter): its caption, and whether it belongs to the whole search bar (Enter
    // on any of its controls searches) or to the search box alone.
    QString enterCaption;
    bool enterOnWholeBar = false;
    // Whether a search with exactly one hit accepts it.
    bool acceptsSingleHit = false;
    // Whether a ROWID column is left out of the column list and hidden in the list.
    bool hidesRowId = false;
    // Whether Tag records the style of the call and the focus on show follows it (search box with
    // its text selected, or the list); otherwise the search box takes the focus when it can.
    bool focusByStyle = false;
};

} // namespace lookup

// The bar's controls (ComboBox1, Word_Search, ...) are the dialog's own members.
class WordSearchDialog : public LookupDialog, public lookup::WordSearchControls {
    Q_OBJECT
public:
    // The right-hand side of the search condition; the value goes in as a quoted literal.
    QString Predicado(const QString& operador, const QString& valor) const;

    platform::ui::PopupMenu* PopupMenu2;
    QAction* Localizar1;

    // Runs the dialog's search command, also while its button is disabled.
    void Pesquisar1Click(QObject* Sender) override;
    // Runs the search command, then moves the focus to the list.
    void Localizar1Click(QObject* Sender);

protected:
    WordSearchDialog(QWidget* AOwner, const lookup::WordSearchPolicy& policy);

    const lookup::WordSearchPolicy& policy() const { return m_policy; }
    platform::ui::Panel* searchPanel() const { return bar; }

    // The list the choice is made in.
    virtual QAbstractItemView* list() const = 0;
    // The click of the dialog's search command.
    virtual void searchCommand() = 0;

    // The tool-bar button "&Localizar" (B_Localiza), disabled at first; its click is the search
    // command.
    platform::ui::SpeedButton* addSearchToolButton();
    // That button; null in a dialog whose search command is elsewhere.
    platform::ui::SpeedButton* searchToolButton() const { return m_searchToolButton; }
    // After a search: with the single-hit policy one row is the choice (unless `mayAccept` is
    // false); with more rows the list rests on the first one, in `column`.
    void takeSingleHit(int column, bool mayAccept = true);
    // The initial focus when the dialog shows (see WordSearchPolicy::focusByStyle).
    void focusOnShow();

private:
    lookup::WordSearchPolicy m_policy;
    platform::ui::SpeedButton* m_searchToolButton = nullptr;
};
