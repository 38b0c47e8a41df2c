#include "platform/ui/widgets/DataGrid.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/QueryTableModel.h"
#include "platform/ui/EventBinding.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/widgets/RowIndicator.h"

#include <QHeaderView>

#include <algorithm>

namespace platform::ui {

QString DataGridColumn::fieldName() const {
    const platform::db::Query* query = grid ? grid->dataSource() : nullptr;
    if (!query || !query->active() || index < 0 || index >= query->fieldCount()) return {};
    return query->fields().at(index)->name();
}

DataGrid::DataGrid(QWidget* parent) : QTableView(parent) {
    setVerticalHeader(new RowIndicator(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSortingEnabled(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connectHandler(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        const TTitleClickEvent handler = OnTitleClick;
        if (handler) handler(column(section));
    });
}

void DataGrid::setDataSource(platform::db::Query* query) {
    QAbstractItemModel* previous = model();
    auto* rows = query ? new platform::db::QueryTableModel(query, this) : nullptr;
    setModel(rows);
    if (previous && previous->parent() == this) delete previous;
    if (!rows) return;
    connect(rows, &QAbstractItemModel::modelReset, this, &DataGrid::showFirstRow);
    // Rows are read as the grid shows them, inside the view's own handling: a failure there is
    // reported once that handling has finished, as any other failure of the form is.
    connect(
        rows, &platform::db::QueryTableModel::fetchFailed, this,
        [](const QString& text) { dispatch([&] { throw platform::db::DatabaseError(text); }); },
        Qt::QueuedConnection);
    showFirstRow();
}

platform::db::Query* DataGrid::dataSource() const {
    const auto* source = qobject_cast<const platform::db::QueryTableModel*>(model());
    return source ? source->query() : nullptr;
}

int DataGrid::columnCount() const {
    return model() ? model()->columnCount() : 0;
}

void DataGrid::setSelectedIndex(int index) {
    m_selectedIndex = std::clamp(index, 0, std::max(0, columnCount() - 1));
    if (!model() || model()->rowCount() == 0) return;
    const int row = std::max(0, currentIndex().row());
    setCurrentIndex(model()->index(row, m_selectedIndex));
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (current.isValid()) m_selectedIndex = current.column();
    verticalHeader()->viewport()->update();
}

void DataGrid::showFirstRow() {
    // An open query always has a current row: the first, in the column selected before.
    if (model() && model()->rowCount() > 0 && !currentIndex().isValid()) setSelectedIndex(m_selectedIndex);
}

} // namespace platform::ui
