// A grid without designed columns: widths from the fields' display widths, one-line rows, text cut
// with an ellipsis, and widths the user dragged kept.
#include "platform/ui/widgets/DataGrid.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/ServerFixture.h"

#include <QHeaderView>
#include <QStyle>
#include <QTest>

using platform::db::Query;
using platform::ui::DataGrid;

namespace {

class DataGridColumnsTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        exec("Data_Base", "update vanto.item set nome = 'Almoxarifado Central de Distribuição Regional Sul' "
                          "where codigo = 1");
        query.setDatabaseName("Data_Base");
    }
    void TearDown() override {
        query.close();
        ServerFixture::TearDown();
    }

    // The width a column of so many characters takes in the grid's font, before its title counts.
    static int widthOf(const DataGrid& grid, int characters) {
        const int padding =
            2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1) + 1;
        return grid.fontMetrics().averageCharWidth() * characters + padding;
    }

    Query query;
};

TEST_F(DataGridColumnsTest, FieldsReportTheirDisplayWidthInCharacters) {
    query.setSql(QStringList{"select codigo, nome, data, foto, nome || '!' exclamado from vanto.item"});
    query.open();
    const struct {
        const char* field;
        int width;
    } cases[] = {
        {"CODIGO", 14},    // a number
        {"NOME", 60},      // VARCHAR2(60)
        {"DATA", 10},      // dd/mm/yyyy
        {"FOTO", 6},       // (BLOB)
        {"EXCLAMADO", 20}, // an expression: no declared size
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(query.fieldByName(c.field).displayWidth(), c.width);
    }
    // Through an inline view, still the table's column.
    query.setSql(QStringList{"select v.nome nome_da_visao from (select nome from vanto.item) v"});
    query.open();
    EXPECT_EQ(query.fieldByName("NOME_DA_VISAO").displayWidth(), 60);
}

TEST_F(DataGridColumnsTest, ColumnsAreSizedFromTheirFieldsWithinTheCapAndNeverNarrowerThanTheirTitle) {
    query.setSql(QStringList{"select codigo, nome, substr(nome, 1, 3) inicio,",
                             "       codigo codigo_com_um_titulo_bem_mais_longo_que_o_numero",
                             "  from vanto.item order by codigo"});
    DataGrid grid;
    grid.resize(900, 300);
    grid.setDataSource(&query);
    query.open();
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QHeaderView* titles = grid.horizontalHeader();
    // A number: 14 characters, wider than its title.
    EXPECT_EQ(titles->sectionSize(0), std::max(widthOf(grid, 14), titles->sectionSizeHint(0)));
    EXPECT_GE(titles->sectionSize(0), widthOf(grid, 14));
    // VARCHAR2(60): held to the cap.
    EXPECT_EQ(titles->sectionSize(1), widthOf(grid, DataGrid::kWidestColumn));
    // An expression: the width of a short text.
    EXPECT_EQ(titles->sectionSize(2), std::max(widthOf(grid, 20), titles->sectionSizeHint(2)));
    // A title longer than its number: as wide as the title.
    EXPECT_GT(titles->sectionSizeHint(3), widthOf(grid, 14));
    EXPECT_EQ(titles->sectionSize(3), titles->sectionSizeHint(3));
    // "Almoxarifado Central" fits on its line.
    EXPECT_GT(titles->sectionSize(1), grid.fontMetrics().horizontalAdvance("Almoxarifado Central"));
}

TEST_F(DataGridColumnsTest, RowsStayOneLineHighAndLongTextEndsInAnEllipsis) {
    query.setSql(QStringList{"select codigo, nome from vanto.item order by codigo"});
    DataGrid grid;
    grid.resize(600, 300);
    grid.setDataSource(&query);
    query.open();
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    // Narrower than the name: the name is cut, not wrapped onto a second line.
    grid.horizontalHeader()->resizeSection(1, 60);
    EXPECT_FALSE(grid.wordWrap());
    EXPECT_EQ(grid.textElideMode(), Qt::ElideRight);
    for (int row = 0; row < 3; ++row) {
        EXPECT_GE(grid.rowHeight(row), grid.fontMetrics().height());
        EXPECT_LT(grid.rowHeight(row), 2 * grid.fontMetrics().height());
    }
    // What the cell paints: the start of the name and an ellipsis, on one line.
    const QRect cell = grid.visualRect(grid.model()->index(0, 1));
    const QImage painted = grid.viewport()->grab(cell).toImage();
    int inkRows = 0;
    for (int y = 0; y < painted.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < painted.width() && !ink; ++x)
            ink = qGray(painted.pixel(x, y)) < 128;
        inkRows += ink ? 1 : 0;
    }
    EXPECT_GT(inkRows, 0);
    EXPECT_LE(inkRows, grid.fontMetrics().height());
}

TEST_F(DataGridColumnsTest, AWidthTheUserDraggedStaysWhileTheSameFieldsComeBack) {
    query.setSql(QStringList{"select codigo, nome from vanto.item order by codigo"});
    DataGrid grid;
    grid.setDataSource(&query);
    query.open();
    grid.horizontalHeader()->resizeSection(1, 77);
    // A sort reopens the query on the same fields.
    query.setSql(QStringList{"select codigo, nome from vanto.item order by nome"});
    query.open();
    EXPECT_EQ(grid.horizontalHeader()->sectionSize(1), 77);
    // Other fields are sized afresh.
    query.setSql(QStringList{"select nome, codigo from vanto.item"});
    query.open();
    EXPECT_EQ(grid.horizontalHeader()->sectionSize(0), widthOf(grid, DataGrid::kWidestColumn));
}

} // namespace
