/*
 * A QTableView over a GridTableModel, with a GridCellDelegate for its cells and a GridFooter below
 * its viewport. setDataSource swaps in a new model that keeps the old column list, and every model
 * reset reapplies column visibility and widths, makes the first row current and repaints the
 * footer. Moving the current row moves the query's cursor. updateGeometries reserves a bottom
 * viewport margin for the footer while it is shown and places the footer there; the footer's text
 * comes from footerText, which counts non-null values in one column.
 */
#include "platform/ui/widgets/GridTableView.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/EventHook.h"
#include "platform/ui/widgets/GridCellDelegate.h"
#include "platform/ui/widgets/GridFooter.h"

#include <QHeaderView>

#include <stdexcept>

namespace platform::ui {

GridTableView::GridTableView(QWidget* parent)
    : QTableView(parent),
      m_footer(new GridFooter(this, horizontalHeader(), [this](int c) { return footerText(c); })) {
    verticalHeader()->hide();
    setItemDelegate(new GridCellDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSortingEnabled(false);
    horizontalHeader()->setHighlightSections(false);
    m_footer->hide();
    // The lambda reads OnDblClick at the moment of the click, so a handler set after construction
    // still runs.
    new EventHook(viewport(), QEvent::MouseButtonDblClick, [this] {
        const TNotifyEvent handler = OnDblClick;
        if (handler) handler(this);
    });
    // A model exists from construction on, so the methods that use m_model never meet a null one.
    setDataSource(nullptr);
}

void GridTableView::setDataSource(platform::db::Query* query) {
    // The new model takes the old columns before setModel, so the view never shows a column-less
    // model, and the old one is deleted only after the view has let go of it.
    GridTableModel* previous = m_model;
    m_model = new GridTableModel(query, this);
    if (previous) m_model->columns() = previous->columns();
    setModel(m_model);
    delete previous;
    // The connections are made on each new model; those of the old one go with it when it is
    // deleted.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        applyColumnStates();
        showFirstRow();
        m_footer->update();
    });
    // A changed row may change the footer's count, so the footer is repainted.
    connect(m_model, &QAbstractItemModel::dataChanged, m_footer, qOverload<>(&QWidget::update));
    applyColumnStates();
}

platform::db::Query* GridTableView::dataSource() const {
    return m_model->query();
}

int GridTableView::addColumn(const GridTableColumn& column) {
    m_model->columns().push_back(column);
    m_model->columnsChanged();
    // The new column is the last one, e.g. index 3 when the view had three.
    return columnCount() - 1;
}

int GridTableView::columnCount() const {
    return int(m_model->columns().size());
}

const GridTableColumn& GridTableView::column(int index) const {
    return m_model->columns().at(index);
}

void GridTableView::bindColumn(int index, const QString& fieldName) {
    // setColumnVisible and setColumnCaption go through at(), which throws std::out_of_range with
    // the library's own message; this one builds its own.
    if (index < 0 || index >= columnCount())
        throw std::out_of_range(QStringLiteral("List index out of bounds (%1)").arg(index).toStdString());
    m_model->columns()[index].fieldName = fieldName;
    m_model->columnsChanged();
}

void GridTableView::setColumnVisible(int index, bool visible) {
    m_model->columns().at(index).visible = visible;
    // The flag is stored so that later model resets, through applyColumnStates, keep the column
    // hidden or shown.
    setColumnHidden(index, !visible);
}

void GridTableView::setColumnCaption(int index, const QString& caption) {
    m_model->columns().at(index).caption = caption;
    m_model->columnsChanged();
}

void GridTableView::setAutoWidth(bool on) {
    m_autoWidth = on;
    applyColumnStates();
}

void GridTableView::fitColumnsToContents() {
    resizeColumnsToContents();
    applyColumnStates();
}

// An empty format hides the footer; updateGeometries then gives the viewport margin back or takes
// it.
void GridTableView::setFooterCount(int column, FooterFormat format) {
    m_footerColumn = column;
    m_footerFormat = std::move(format);
    m_footer->setVisible(bool(m_footerFormat));
    updateGeometries();
}

QString GridTableView::footerText(int column) const {
    // Only the chosen column gets text. With no bound field the count stays 0, and the format
    // still turns that into text.
    if (column != m_footerColumn || !m_footerFormat) return QString();
    const platform::db::Field* field = m_model->boundField(column);
    qint64 count = 0;
    for (int row = 0; field && row < m_model->rowCount(); ++row)
        if (!field->valueAt(row).isNull()) ++count;
    return m_footerFormat(count);
}

void GridTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // Only a row change moves the query and repaints the viewport, since the delegate draws the
    // whole current row selected.
    if (current.row() != previous.row()) {
        m_model->moveQueryTo(current.row());
        viewport()->update();
    }
}

void GridTableView::updateGeometries() {
    QTableView::updateGeometries();
    // The table sets the margins of its titles; the footer takes its own below the rows.
    const int footerHeight = m_footer->isVisibleTo(this) ? m_footer->sizeHint().height() : 0;
    QMargins margins = viewportMargins();
    // The margin is set only when it differs, so a repeated layout pass leaves it alone.
    if (margins.bottom() != footerHeight) {
        margins.setBottom(footerHeight);
        setViewportMargins(margins);
    }
    const QRect area = viewport()->geometry();
    // QRect::bottom is the viewport's last pixel row, so +1 puts the footer just beneath it, as
    // wide as the viewport.
    m_footer->setGeometry(area.left(), area.bottom() + 1, area.width(), footerHeight);
}

void GridTableView::applyColumnStates() {
    QHeaderView* titles = horizontalHeader();
    for (int i = 0; i < columnCount(); ++i) {
        const GridTableColumn& c = column(i);
        setColumnHidden(i, !c.visible);
        // A check box needs no share of the width: it keeps its own.
        const bool shares = m_autoWidth && !c.checkBox;
        // Stretch shares the view's width among such sections; Interactive keeps the section's own
        // width and lets the user drag it.
        titles->setSectionResizeMode(i, shares ? QHeaderView::Stretch : QHeaderView::Interactive);
        // The minimum applies in either mode: a section of 40 with a minimumWidth of 60 grows to
        // 60.
        if (titles->sectionSize(i) < c.minimumWidth) titles->resizeSection(i, c.minimumWidth);
    }
}

void GridTableView::showFirstRow() {
    // A current row the user already chose is kept; setting row 0 goes through currentChanged,
    // which moves the query to the first record.
    if (m_model->rowCount() > 0 && !currentIndex().isValid()) setCurrentIndex(m_model->index(0, 0));
}

} // namespace platform::ui
