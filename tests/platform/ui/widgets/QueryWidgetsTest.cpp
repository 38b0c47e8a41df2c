// The widgets that show a query: the data grid and the lookup combo box.
#include "platform/ui/widgets/DataGrid.h"
#include "platform/ui/widgets/LookupComboBox.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/ServerFixture.h"
#include "platform/ui/Application.h"
#include "support/ui/ScriptedDialogs.h"

#include <QHeaderView>
#include <QTest>

using platform::Variant;
using platform::db::Query;
using namespace platform::ui;

namespace {

class QueryWidgetsTest : public ServerFixture {
protected:
    // The SQL is given as a list of lines. It orders by code, so rows 0, 1 and 2 hold codes 1, 2
    // and 3, and the tests rely on that.
    void SetUp() override {
        ServerFixture::SetUp();
        query.setDatabaseName("Data_Base");
        query.setSql(QStringList{"select codigo, nome from vanto.item", "order by codigo"});
    }
    void TearDown() override {
        query.close();
        ServerFixture::TearDown();
    }

    // Captures the messages the widgets raise; the title-click test reads them back.
    ScriptedDialogs dialogs;
    Query query;
};

TEST_F(QueryWidgetsTest, GridShowsFieldsTitlesAndKeepsTheSelectedColumn) {
    DataGrid grid;
    grid.setDataSource(&query);
    // Asks for column 1 while the query is closed; the request isn't kept.
    grid.setSelectedIndex(1);
    EXPECT_EQ(grid.selectedIndex(), 0); // no columns while closed
    query.open();
    ASSERT_EQ(grid.columnCount(), 2);
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), "NOME");
    EXPECT_EQ(grid.model()->index(1, 1).data().toString(), "Lápis");
    EXPECT_EQ(grid.currentIndex().row(), 0);
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    // An index past the last column is clamped: 5 with two columns gives 1.
    grid.setSelectedIndex(5);
    EXPECT_EQ(grid.selectedIndex(), 1);
    EXPECT_EQ(grid.column(1).fieldName(), "NOME");
    // Closing drops the grid's columns, so column(1) has no field name. Reopening brings back
    // column 1 as the current column, on the first row.
    query.close();
    EXPECT_EQ(grid.column(1).fieldName(), "");
    query.open();
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(0, 1));
}

TEST_F(QueryWidgetsTest, ARowThatFailsWhenTheGridReadsOnIsReportedAsAnyFailureIs) {
    Application app;
    QStringList handled;
    app.setExceptionHandler(nullptr, [&](const std::exception& e) { handled << e.what(); });
    // The rows come in windows; the 400th divides by zero, well after the first window.
    query.setSql(QStringLiteral("with n (i) as (select 1 from dual union all select i + 1 from n where i < 600)\n"
                                "select i, 1 / (i - 400) x from n"));
    DataGrid grid;
    grid.setDataSource(&query);
    query.open();
    // Only the first window is loaded on open. It must be fewer than 400 rows, so the failing row
    // is still unread.
    const int shown = grid.model()->rowCount();
    ASSERT_GT(shown, 0);
    ASSERT_LT(shown, 400);
    // Keeps fetching until the model offers no more. Along the way it reaches row 400, whose
    // division fails.
    while (grid.model()->canFetchMore(QModelIndex()))
        grid.model()->fetchMore(QModelIndex());
    // The failure must not reach the handler inside fetchMore; it arrives only once events are
    // processed.
    EXPECT_TRUE(handled.isEmpty()) << "reported inside the view's handling";
    QCoreApplication::processEvents();
    ASSERT_EQ(handled.size(), 1);
    EXPECT_TRUE(handled.first().startsWith(QStringLiteral("ORA-01476"))) << handled.first().toStdString();
    // Rows from the failing one on are not added, so the count stays under 400.
    EXPECT_LT(grid.model()->rowCount(), 400);
}

TEST_F(QueryWidgetsTest, TitleClickHandsTheClickedColumn) {
    DataGrid grid;
    grid.setDataSource(&query);
    query.open();
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QStringList clicked;
    // The handler receives the clicked column with its grid, index and field name. Throwing for
    // column 0 must end up as one dialog message, not escape the click.
    grid.OnTitleClick = [&](const DataGridColumn& Column) {
        EXPECT_EQ(Column.grid, &grid);
        clicked << Column.fieldName();
        if (Column.index == 0) throw std::runtime_error("title failed");
    };
    QHeaderView* titles = grid.horizontalHeader();
    // Clicks column 1 and then column 0, each at the horizontal middle of its section and half the
    // header's height.
    for (int column : {1, 0})
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          QPoint(titles->sectionViewportPosition(column) + titles->sectionSize(column) / 2,
                                 titles->height() / 2));
    EXPECT_EQ(clicked, (QStringList{"NOME", "CODIGO"}));
    ASSERT_EQ(dialogs.messages().messages().size(), 1);
    EXPECT_EQ(dialogs.messages().messages()[0].text, "title failed");
}

TEST_F(QueryWidgetsTest, LookupChoosingOrSettingAKeyMovesTheListQuery) {
    LookupComboBox lookup;
    lookup.setKeyField("CODIGO");
    lookup.setListField("NOME");
    lookup.setListSource(&query);
    // A key set while the list is closed is held and applied once the rows arrive.
    lookup.setKeyValue(Variant(2.0));
    EXPECT_EQ(lookup.currentIndex(), -1); // closed: nothing to show yet
    query.open();
    EXPECT_EQ(lookup.count(), 3);
    EXPECT_EQ(lookup.currentText(), "Lápis"); // the key shows once the list arrives

    struct Case {
        Variant key;
        int row;
        QString text;
    };
    const Case cases[] = {
        {Variant(qint32(1)), 0, "Caneta"}, // an integer finds the same number
        {Variant(2.0), 1, "Lápis"},
        {Variant(3.0), 2, ""},  // a row whose list field is null
        {Variant(9.0), -1, ""}, // not in the list: not taken, the query stays where it was
        {Variant::null(), -1, ""},
    };
    // The list query's record follows the chosen row and is 1-based, so row 1 gives recNo 2. A key
    // not found keeps the old record and makes keyValue null.
    for (const Case& c : cases) {
        // Traces the case by its position in the array.
        SCOPED_TRACE(&c - cases);
        const int recNo = query.recNo();
        lookup.setKeyValue(c.key);
        EXPECT_EQ(lookup.currentIndex(), c.row);
        EXPECT_EQ(lookup.currentText(), c.text);
        EXPECT_EQ(query.recNo(), c.row >= 0 ? c.row + 1 : recNo);
        EXPECT_EQ(lookup.keyValue(), c.row >= 0 ? c.key : Variant::null());
    }

    int changes = 0;
    lookup.OnChange = [&](QObject* Sender) {
        EXPECT_EQ(Sender, &lookup);
        ++changes;
    };
    lookup.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lookup));
    lookup.setFocus();
    // setKeyValue puts the box on the first item, and Down moves it to the second. OnChange fires
    // exactly once in all, and the list query moves to the "Lápis" row.
    lookup.setKeyValue(Variant(1.0));
    QTest::keyClick(&lookup, Qt::Key_Down);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(lookup.keyValue().toDouble(), 2.0);
    EXPECT_EQ(query.fieldByName("NOME").asString(), "Lápis");
}

TEST_F(QueryWidgetsTest, LookupKeyWaitsWhileTheListIsClosedAndIsDroppedWhenTheListLacksIt) {
    LookupComboBox lookup;
    lookup.setKeyField("CODIGO");
    lookup.setListField("NOME");
    lookup.setListSource(&query);
    query.open();
    // The key is set with the list already open, so it applies at once.
    lookup.setKeyValue(Variant(2.0));

    // Reopened with the key's row still there: chosen again, the query on that row.
    query.close();
    // Closing the list keeps the key, so it can be chosen again when the rows come back.
    EXPECT_EQ(lookup.keyValue(), Variant(2.0));
    query.open();
    EXPECT_EQ(lookup.currentText(), "Lápis");
    EXPECT_EQ(query.recNo(), 2); // not left on the first row, which is another item
    EXPECT_EQ(query.fieldByName("NOME").asString(), "Lápis");

    // Reopened without it: the box shows nothing and stands for nothing.
    query.close();
    // The new SQL leaves out code 2. On reopen the held key finds no row and is cleared, and the
    // query stays on its first row.
    query.setSql(QStringList{"select codigo, nome from vanto.item where codigo <> 2", "order by codigo"});
    query.open();
    EXPECT_EQ(lookup.currentIndex(), -1);
    EXPECT_TRUE(lookup.keyValue().isNull());
    EXPECT_EQ(query.fieldByName("NOME").asString(), "Caneta");
}

} // namespace
