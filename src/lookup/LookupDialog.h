#pragma once
// What every search dialog of the library shares: the white tool bar with "&OK" and "&Cancela",
// the query on the library's database, and the form's pop-up menu whose shortcuts are the
// dialog's keyboard commands (F3 search, Enter accept, Esc cancel).
#include "platform/core/Variant.h"
#include "platform/ui/widgets/Form.h"

class QAction;

namespace platform::db {
class Query;
}
namespace platform::ui {
class PopupMenu;
class SpeedButton;
class ToolBar;
} // namespace platform::ui

class LookupDialog : public platform::ui::Form {
    Q_OBJECT
public:
    // searchCaption: the caption of the menu's search item.
    LookupDialog(QWidget* AOwner, const QString& searchCaption);

    platform::db::Query* Query;
    platform::ui::SpeedButton* B_OK;
    platform::ui::SpeedButton* B_Cancela;
    platform::ui::PopupMenu* PopupMenu1;
    QAction* Pesquisar1;
    QAction* OK1;
    QAction* Cancela1;

    virtual void B_OKClick(QObject* Sender);
    virtual void B_CancelaClick(QObject* Sender);
    void OK1Click(QObject* Sender);
    void Cancela1Click(QObject* Sender);
    virtual void Pesquisar1Click(QObject* Sender) = 0;

    // The form's integer tag: the style of the current call where a dialog records it.
    int Tag = 0;

protected:
    platform::ui::ToolBar* toolBar() const { return m_toolBar; }

private:
    platform::ui::ToolBar* m_toolBar;
};

// The value of field `index` (0-based) at `row` of the open query, in the field's own type; Null
// when the row does not exist (an empty list). A closed query or a field it lacks is an error.
platform::Variant fieldValueAt(const platform::db::Query& query, int index, int row);
