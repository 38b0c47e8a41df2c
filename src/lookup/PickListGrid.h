#pragma once
// The list of the pick-list dialogs: a read-only data grid over the dialog's query, bold titles,
// and a double click anywhere in it running the dialog's handler.
#include <functional>

class QWidget;

namespace platform::db {
class Query;
}
namespace platform::ui {
class DataGrid;
}

namespace lookup {

platform::ui::DataGrid* makePickListGrid(QWidget* parent, platform::db::Query* query,
                                         std::function<void()> onDoubleClick);

// The row under the grid's cursor; 0 when it has none (an empty list).
int currentRow(const platform::ui::DataGrid& grid);

// Sorts the query ascending by the column (clause_markers::sortedByColumn) and opens it again,
// under the wait cursor.
void sortByColumn(platform::db::Query& query, const QString& fieldName);

} // namespace lookup
