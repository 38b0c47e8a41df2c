#include "platform/ui/widgets/DataGrid.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/QueryTableModel.h"
#include "platform/ui/EventBinding.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/widgets/RowIndicator.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyle>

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
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->installEventFilter(this);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    fitRowsToOneLine();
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
    m_sizedFields.clear();
    m_keptWidths.clear();
    if (rows) {
        connect(rows, &QAbstractItemModel::modelAboutToBeReset, this, &DataGrid::keepColumnWidths);
        connect(rows, &QAbstractItemModel::modelReset, this, [this] { sizeColumnsToFields(); });
        connect(rows, &QAbstractItemModel::modelReset, this, &DataGrid::showFirstRow);
        // Rows are read as the grid shows them, inside the view's own handling: a failure there is
        // reported once that handling has finished, as any other failure of the form is.
        connect(
            rows, &platform::db::QueryTableModel::fetchFailed, this,
            [](const QString& text) { dispatch([&] { throw platform::db::DatabaseError(text); }); },
            Qt::QueuedConnection);
    }
    sizeColumnsToFields();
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

bool DataGrid::eventFilter(QObject* watched, QEvent* event) {
    // A form that makes the titles bold after showing the query needs wider columns for them.
    if (watched == horizontalHeader() && event->type() == QEvent::FontChange) sizeColumnsToFields(true);
    return QTableView::eventFilter(watched, event);
}

void DataGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        fitRowsToOneLine();
        sizeColumnsToFields(true);
    }
}

void DataGrid::fitRowsToOneLine() {
    // The text's height and the margins a cell draws around it: room for one line, never two.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, this);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 2 * margin + 2);
}

void DataGrid::sizeColumnsToFields(bool force) {
    const platform::db::Query* query = dataSource();
    if (!query || !query->active()) return;
    const QList<platform::db::Field*> fields = query->fields();
    QStringList names;
    for (const platform::db::Field* field : fields)
        names << field->name();
    QHeaderView* titles = horizontalHeader();
    if (!force && names == m_sizedFields) {
        // The header forgot the widths with the reset: the ones kept come back.
        if (m_keptWidths.size() == names.size())
            for (int c = 0; c < names.size(); ++c)
                titles->resizeSection(c, m_keptWidths[c]);
        return;
    }
    m_sizedFields = names;
    // A cell draws its text inside the focus frame's margins on each side, and the grid line.
    const int padding = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
    const int character = fontMetrics().averageCharWidth();
    for (int c = 0; c < fields.size(); ++c) {
        const int characters = std::min(fields[c]->displayWidth(), kWidestColumn);
        titles->resizeSection(c, std::max(character * characters + padding, titles->sectionSizeHint(c)));
    }
}

void DataGrid::keepColumnWidths() {
    // Only the widths of the fields sized last: a closed query shows no columns at all.
    const QHeaderView* titles = horizontalHeader();
    if (titles->count() == 0 || titles->count() != m_sizedFields.size()) return;
    m_keptWidths.clear();
    for (int c = 0; c < titles->count(); ++c)
        m_keptWidths << titles->sectionSize(c);
}

void DataGrid::showFirstRow() {
    // An open query always has a current row: the first, in the column selected before.
    if (model() && model()->rowCount() > 0 && !currentIndex().isValid()) setSelectedIndex(m_selectedIndex);
}

} // namespace platform::ui
