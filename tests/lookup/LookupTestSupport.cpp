/*
 * Helpers for the lookup tests: the item table read as "codigo:nome" lines in codigo order, a grid
 * column's shown texts, the centre of a cell, and a click on a column title.
 */
#include "LookupTestSupport.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"

// One "codigo:nome" line per item in codigo order, read directly from the server so tests can
// compare it with what a form stored or shows.
QStringList LookupFixture::itemRows() {
    platform::db::Query query;
    query.setDatabaseName("Data_Base");
    query.setSql("select codigo, nome from vanto.item order by codigo");
    query.open();
    QStringList rows;
    for (; !query.eof(); query.next())
        rows << query.fieldByName("CODIGO").asString() + ':' + query.fieldByName("NOME").asString();
    return rows;
}

// Reads the texts from the model, so rows scrolled out of view are included.
QStringList shownColumn(const QAbstractItemView& grid, int column) {
    QStringList texts;
    for (int row = 0; row < grid.model()->rowCount(); ++row)
        texts << grid.model()->index(row, column).data().toString();
    return texts;
}

QPoint cellCentre(const QAbstractItemView& grid, int row, int column) {
    return grid.visualRect(grid.model()->index(row, column)).center();
}

// Clicks the middle of the section's visible part in the title row.
void clickTitle(QHeaderView& titles, int column) {
    QTest::mouseClick(
        titles.viewport(), Qt::LeftButton, {},
        QPoint(titles.sectionViewportPosition(column) + titles.sectionSize(column) / 2, titles.height() / 2));
}
