/*
 * Provides shared helpers for the pick-list grid. One helper builds the DataGrid over a query,
 * with bold titles and a double-click handler. currentRow turns "no current row" into row 0.
 * sortByColumn rewrites the query's statement to sort by one field and reopens it.
 */
#include "lookup/PickListGrid.h"

#include "data/ClauseMarkers.h"
#include "platform/db/Query.h"
#include "platform/ui/EventHook.h"
#include "platform/ui/widgets/DataGrid.h"
#include "platform/ui/widgets/WaitCursor.h"

#include <QHeaderView>

#include <algorithm>

namespace lookup {

platform::ui::DataGrid* makePickListGrid(QWidget* parent, platform::db::Query* query,
                                         std::function<void()> onDoubleClick) {
    auto* grid = new platform::ui::DataGrid(parent);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setDataSource(query);
    QFont titleFont = grid->horizontalHeader()->font();
    titleFont.setBold(true);
    grid->horizontalHeader()->setFont(titleFont);
    // Double clicks on cells reach the viewport, not the grid widget, so the hook listens there.
    new platform::ui::EventHook(grid->viewport(), QEvent::MouseButtonDblClick, std::move(onDoubleClick));
    return grid;
}

int currentRow(const platform::ui::DataGrid& grid) {
    // An empty list has current row -1, which becomes 0.
    return std::max(0, grid.currentIndex().row());
}

void sortByColumn(platform::db::Query& query, const QString& fieldName) {
    const platform::ui::WaitCursor wait;
    // The statement is rewritten, not sorted on the client, so the server returns the rows in
    // order.
    query.setSql(clause_markers::sortedByColumn(query.sql(), fieldName));
    query.open();
}

} // namespace lookup
