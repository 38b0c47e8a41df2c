// A consultation form's title-click sort on a real query of the embedded server.
#include "forms/C_Consult_Form5.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/ServerFixture.h"
#include "platform/ui/widgets/DataGrid.h"
#include "support/ui/ScriptedDialogs.h"

#include "support/QStringPrinter.h"
#include <QGuiApplication>
#include <QHeaderView>
#include <QTest>
#include <QVBoxLayout>

using platform::db::Query;
using platform::ui::DataGrid;

namespace {

class TitleClickSortTest : public ServerFixture {
protected:
    // Row 0 "Zebra" sorts first by codigo and last by nome, so both clicks below change the order
    // shown.
    void SetUp() override {
        ServerFixture::SetUp();
        // Stored out of either sort order, so that each sort shows.
        exec("Data_Base", "insert into vanto.item (codigo, nome) values (0, 'Zebra')");
        query.setDatabaseName("Data_Base");
        // The grid is parented through the layout on the form's client area, so the form owns it
        // and the raw pointer is never deleted here.
        grid = new DataGrid;
        (new QVBoxLayout(form.clientArea()))->addWidget(grid);
        grid->setDataSource(&query);
        // Clicking a column title is passed to the form's CliqueTitulo, which rewrites and reopens
        // the query.
        grid->OnTitleClick = [this](const platform::ui::DataGridColumn& Column) {
            form.CliqueTitulo(Column);
        };
    }
    // Closes the query before the server fixture shuts down.
    void TearDown() override {
        query.close();
        ServerFixture::TearDown();
    }
    // Shows the form and waits until it is exposed, so the header sections have a position and
    // size for clickTitle to hit.
    void open(const QStringList& sql) {
        query.setSql(sql);
        query.open();
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    // Clicks the middle of the section's visible area in the title row.
    void clickTitle(int column) {
        QHeaderView* titles = grid->horizontalHeader();
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          QPoint(titles->sectionViewportPosition(column) + titles->sectionSize(column) / 2,
                                 titles->height() / 2));
    }
    QStringList shownColumn(int column) {
        QStringList texts;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            texts << grid->model()->index(row, column).data().toString();
        return texts;
    }

    platform::ui::ScriptedDialogs dialogs;
    // query is declared before form, so it outlives the form and the grid bound to it.
    Query query;
    TF_Consult_Form5 form;
    DataGrid* grid = nullptr;
};

// The two marker lines and one ORDER BY line follow the user's statement. A second click replaces
// only that ORDER BY, giving codigo order 0, 1, 2 (Zebra, Caneta, Lápis).
TEST_F(TitleClickSortTest, EachClickSortsByItsColumnAndRewritesOnlyTheSortLines) {
    open({"select codigo, nome from vanto.item", "where nome is not null"});
    clickTitle(1);
    EXPECT_EQ(query.sql(),
              (QStringList{"select codigo, nome from vanto.item", "where nome is not null",
                           "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
    ASSERT_TRUE(query.active());
    EXPECT_EQ(shownColumn(1), (QStringList{"Caneta", "Lápis", "Zebra"}));

    clickTitle(0);
    EXPECT_EQ(query.sql(),
              (QStringList{"select codigo, nome from vanto.item", "where nome is not null",
                           "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"CODIGO\""}));
    EXPECT_EQ(shownColumn(1), (QStringList{"Zebra", "Caneta", "Lápis"}));
    EXPECT_TRUE(dialogs.messages().messages().isEmpty());
}

// When the reopen fails, the rewritten statement stays and the query stays closed. The wait cursor
// is removed, one box is shown and the grid shows no rows.
TEST_F(TitleClickSortTest, FailingReopenKeepsTheStatementAndRestoresTheCursor) {
    // A statement with a sort of its own cannot take a second ORDER BY.
    open({"select codigo, nome from vanto.item order by codigo"});
    clickTitle(1);
    EXPECT_FALSE(query.active());
    EXPECT_EQ(query.sql(),
              (QStringList{"select codigo, nome from vanto.item order by codigo", "/* Clausula WHERE */",
                           "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    ASSERT_EQ(dialogs.messages().messages().size(), 1);
    EXPECT_EQ(grid->model()->rowCount(), 0);
}

} // namespace
