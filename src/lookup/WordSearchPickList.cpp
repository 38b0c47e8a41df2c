/*
 * Runs the pick: wraps the caller's statement, opens it, sets up the bar for the call's style,
 * shows the dialog modally and reads the result column from the grid's current row before closing
 * the query. Searches and title clicks reopen the same query, and with the ROWID policy every
 * opening hides ROWID columns again.
 */
#include "lookup/WordSearchPickList.h"

#include "lookup/PickListGrid.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/widgets/DataGrid.h"
#include "platform/ui/widgets/Panel.h"
#include "platform/ui/widgets/SpeedButton.h"

#include <QComboBox>
#include <QVBoxLayout>

using namespace platform::ui;

namespace {

bool isRowId(const QString& name) {
    // Only a to z fold, so rowid or RowId match too.
    return lookup::upperAscii(name) == QLatin1String("ROWID");
}

} // namespace

WordSearchPickList::WordSearchPickList(QWidget* AOwner, const lookup::WordSearchPolicy& policy)
    : WordSearchDialog(AOwner, policy),
      DBGrid1(lookup::makePickListGrid(clientArea(), Query, [this] { DBGrid1DblClick(DBGrid1); })) {
    auto* client = new QVBoxLayout(clientArea());
    client->setContentsMargins(0, 0, 0, 0);
    client->setSpacing(0);
    client->addWidget(searchPanel());
    client->addWidget(DBGrid1, 1);

    // The hook runs at each opening, so the column stays hidden after searches and sorts as well.
    if (policy.hidesRowId)
        Query->setAfterOpen([this](platform::db::Query& DataSet) { QueryAfterOpen(DataSet); });
    DBGrid1->OnTitleClick = [this](const DataGridColumn& Column) { DBGrid1TitleClick(Column); };
    OnShow = [this](QObject* Sender) { FormShow(Sender); };
}

platform::Variant WordSearchPickList::pick(const QString& SQL, int ResultField, int DefaultField,
                                           int DefaultOperator, pgStyle Style, const QString& OrderField) {
    Query->close();
    Query->setSql(lookup::wrappedStatement(SQL, OrderField));
    Query->open();

    const bool wordSearch = Style == pgWordSearch;
    if (searchToolButton()) searchToolButton()->setVisible(wordSearch);
    searchPanel()->setVisible(wordSearch);
    Pesquisar1->setEnabled(wordSearch);
    if (wordSearch) {
        const QStringList names = fillColumns(*Query);
        // DefaultField counts every column, ROWID included, from 1. Example: names ROWID, CODE,
        // NAME and DefaultField 3 select NAME; removing ROWID at 0 shifts the selection to 1,
        // still NAME.
        ComboBox1->setCurrentIndex(DefaultField - 1);
        if (policy().hidesRowId) {
            int rowId = -1;
            // With several matches the last one is removed.
            for (int i = 0; i < names.size(); ++i)
                if (isRowId(names[i])) rowId = i;
            removeColumn(rowId);
        }
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }
    if (policy().focusByStyle) Tag = wordSearch ? 1 : 0;

    platform::Variant result = platform::Variant::null();
    if (exec() == QDialog::Accepted)
        result = fieldValueAt(*Query, ResultField - 1, lookup::currentRow(*DBGrid1));
    Query->close();
    return result;
}

void WordSearchPickList::runSearch() {
    search(*Query);
    // The grid's current column is kept for the first-row selection.
    takeSingleHit(DBGrid1->selectedIndex());
}

QAbstractItemView* WordSearchPickList::list() const {
    return DBGrid1;
}

void WordSearchPickList::DBGrid1DblClick(QObject*) {
    B_OK->click();
}

void WordSearchPickList::DBGrid1TitleClick(const DataGridColumn& Column) {
    lookup::sortByColumn(*Query, Column.fieldName());
}

void WordSearchPickList::QueryAfterOpen(platform::db::Query& DataSet) {
    const QList<platform::db::Field*> fields = DataSet.fields();
    for (int i = 0; i < fields.size(); ++i)
        if (isRowId(fields[i]->name())) DBGrid1->setColumnHidden(i, true);
}

void WordSearchPickList::FormShow(QObject*) {
    focusOnShow();
}
