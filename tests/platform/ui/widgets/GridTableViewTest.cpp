// The grid table view over a real query: bound columns, check boxes, hidden columns across
// reopening, the footer count.
#include "platform/ui/widgets/GridTableView.h"

#include "platform/db/Query.h"
#include "platform/db/ServerFixture.h"

#include <QTest>

#include <stdexcept>

using platform::ui::GridTableColumn;
using platform::ui::GridTableView;

namespace {

class GridTableViewTest : public ServerFixture {
protected:
    // Builds three columns. Column 0 is a check box bound to SEL, which the SQL yields as the
    // constant 0. Column 1 is bound to NOME, and column 2 is a default column bound to nothing.
    void SetUp() override {
        ServerFixture::SetUp();
        query.setDatabaseName("Data_Base");
        query.setSql("select 0 sel, codigo, nome from vanto.item order by codigo");
        view.setDataSource(&query);
        GridTableColumn check;
        check.checkBox = true;
        check.fieldName = "SEL";
        view.addColumn(check);
        GridTableColumn name;
        name.fieldName = "NOME";
        view.addColumn(name);
        // A default-constructed column has no field, so its header and every cell read as empty
        // strings.
        view.addColumn(GridTableColumn{});
        view.resize(300, 200);
        view.show();
    }
    void TearDown() override {
        query.close();
        ServerFixture::TearDown();
    }

    platform::db::Query query;
    GridTableView view;
};

TEST_F(GridTableViewTest, ColumnsShowTheirBoundFieldsAndCheckBoxesToggleTheCache) {
    query.open();
    EXPECT_EQ(view.model()->headerData(1, Qt::Horizontal).toString(), "NOME");
    EXPECT_EQ(view.model()->headerData(2, Qt::Horizontal).toString(), "");
    EXPECT_EQ(view.model()->index(1, 1).data().toString(), "Lápis");
    EXPECT_EQ(view.model()->index(1, 2).data().toString(), "");
    // Clicks the centre of the check cell in model row 1, the second row.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      view.visualRect(view.model()->index(1, 0)).center());
    EXPECT_EQ(view.model()->index(1, 0).data(Qt::CheckStateRole), Qt::Checked);
    // The toggle writes 1 into the query's cached SEL value for that row only; row 0 keeps its 0.
    EXPECT_EQ(query.fieldByName("SEL").valueAt(1).toInt(), 1);
    EXPECT_EQ(query.fieldByName("SEL").valueAt(0).toInt(), 0);
    // The clicked row is the query's current row.
    EXPECT_EQ(query.recNo(), 2);
    // A second click on the same cell clears the cached value back to 0.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      view.visualRect(view.model()->index(1, 0)).center());
    EXPECT_EQ(query.fieldByName("SEL").valueAt(1).toInt(), 0);
    // Data columns are read-only.
    EXPECT_FALSE(view.model()->setData(view.model()->index(1, 1), "x", Qt::EditRole));
}

TEST_F(GridTableViewTest, HiddenColumnsStayHiddenAcrossReopeningAndBindingIsChecked) {
    // The column is hidden before the query has ever opened, and it must stay hidden through an
    // open, a close and a reopen.
    view.setColumnVisible(1, false);
    query.open();
    query.close();
    query.open();
    EXPECT_TRUE(view.isColumnHidden(1));
    view.setColumnVisible(1, true);
    EXPECT_FALSE(view.isColumnHidden(1));
    // Only columns 0 to 2 exist, so binding index 3 throws std::out_of_range. Binding the empty
    // column 2 to CODIGO makes it show the first row's code, 1.
    EXPECT_THROW(view.bindColumn(3, "CODIGO"), std::out_of_range);
    view.bindColumn(2, "CODIGO");
    EXPECT_EQ(view.model()->index(0, 2).data().toString(), "1");
}

TEST_F(GridTableViewTest, FooterCountsTheRowsWhoseFieldIsNotNull) {
    // Column 1's footer counts the rows whose NOME is not null and formats the count with the
    // given function. With the query closed the count is 0.
    view.setFooterCount(1, [](qint64 count) { return QStringLiteral("Total:%1").arg(count); });
    EXPECT_EQ(view.footerText(1), "Total:0");
    query.open();
    EXPECT_EQ(view.footerText(1), "Total:2"); // the third row has no name
    EXPECT_EQ(view.footerText(0), "");
    query.close();
    // New SQL and a reopen make the footer recount: only the row with code 1 remains, so the count
    // is 1.
    query.setSql("select 0 sel, codigo, nome from vanto.item where codigo = 1");
    query.open();
    EXPECT_EQ(view.footerText(1), "Total:1");
}

} // namespace
