/*
 * Builds what every search dialog shares. The query is set on Data_Base, and a tool bar holds the
 * OK and Cancel buttons. A pop-up menu carries the search, OK and cancel items, whose shortcuts
 * are the dialog's keyboard commands. The OK and cancel items click the buttons, so keys and mouse
 * take the same path to accept or reject. Pesquisar1Click is pure virtual, so each dialog supplies
 * its own search. fieldValueAt reads one value from an open query by position, checking the index
 * first.
 */
#include "lookup/LookupDialog.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/widgets/PopupMenu.h"
#include "platform/ui/widgets/SpeedButton.h"
#include "platform/ui/widgets/ToolBar.h"
#include "platform/ui/widgets/ToolBarStrip.h"

using namespace platform::ui;

LookupDialog::LookupDialog(QWidget* AOwner, const QString& searchCaption)
    : Form(AOwner), Query(new platform::db::Query(this)) {
    setWindowTitle(QStringLiteral("Pesquisa "));
    // The title bar shows none of its optional border icons.
    setBorderIcons(false, false);
    Query->setObjectName(QStringLiteral("Query"));
    Query->setDatabaseName(QStringLiteral("Data_Base"));

    auto* strip = new ToolBarStrip(this);
    m_toolBar = strip->toolBar();
    addTopWidget(strip);
    B_OK = m_toolBar->addButton("B_OK", QStringLiteral("&OK"), QString(), Glyph::Ok);
    B_Cancela = m_toolBar->addButton("B_Cancela", QStringLiteral("&Cancela"), QString(), Glyph::Cancel);

    PopupMenu1 = new PopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The menu is the form's pop-up menu, so F3 reaches the search item through its shortcut.
    Pesquisar1 = PopupMenu1->addItem(QStringLiteral("Pesquisar1"), searchCaption, QKeySequence(Qt::Key_F3),
                                     [this] { Pesquisar1Click(Pesquisar1); });
    PopupMenu1->addSeparator();
    OK1 = PopupMenu1->addItem(QStringLiteral("OK1"), QStringLiteral("OK"), QKeySequence(Qt::Key_Return),
                              [this] { OK1Click(OK1); });
    Cancela1 = PopupMenu1->addItem(QStringLiteral("Cancela1"), QStringLiteral("Cancela"),
                                   QKeySequence(Qt::Key_Escape), [this] { Cancela1Click(Cancela1); });
    setPopupMenu(PopupMenu1);

    B_OK->OnClick = [this](QObject* Sender) { B_OKClick(Sender); };
    B_Cancela->OnClick = [this](QObject* Sender) { B_CancelaClick(Sender); };
}

void LookupDialog::B_OKClick(QObject*) {
    accept();
}

void LookupDialog::B_CancelaClick(QObject*) {
    reject();
}

void LookupDialog::OK1Click(QObject*) {
    // Going through the button means a dialog that overrides B_OKClick gets its own handling from
    // the keyboard as well.
    B_OK->click();
}

void LookupDialog::Cancela1Click(QObject*) {
    B_Cancela->click();
}

// Failures are reported as DatabaseError, with messages that name the closed dataset or the bad
// index.
platform::Variant fieldValueAt(const platform::db::Query& query, int index, int row) {
    if (!query.active())
        throw platform::db::DatabaseError(
            QStringLiteral("Cannot perform this operation on a closed dataset"));
    // The index must lie in 0 to fieldCount - 1; for example, index 5 on five fields throws "List
    // index out of bounds (5)".
    if (index < 0 || index >= query.fieldCount())
        throw platform::db::DatabaseError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return query.fields().at(index)->valueAt(row);
}
