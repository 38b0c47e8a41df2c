/*
 * Checks ReportViewer navigation, zoom and scrolling, and ScreenDevice, which fills a viewer page
 * by page. The fixture prints 100 numbered rows as 5 mm detail bands on the small page. 13 rows
 * fit each 65 mm body, so the report takes 8 pages, the last holding rows 92 to 100. The rows come
 * from a FailingPipeline so that one test can make a row fail mid-report. The ScreenDevice tests
 * expect the first page before print() returns and wait on its signals for the rest.
 */
#include "ReportFixtures.h"

#include "platform/report/DBText.h"
#include "platform/report/MemoryPipeline.h"
#include "platform/report/ReportViewer.h"
#include "platform/report/ScreenDevice.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace report_test;

namespace {

class ViewerTest : public ::testing::Test {
protected:
    // The viewer is shown at 800 by 600 pixels, and the zoom test's scroll-range checks depend on
    // that size.
    ViewerTest() : rows({QStringLiteral("N")}) {
        for (int i = 1; i <= 100; ++i)
            rows.addRow({i});
        report.setPipeline(&rows);
        useSmallPage(report);
        report.detail().setHeight(5);
        report.detail().add<DBText>(rows, QStringLiteral("N")).setGeometry(0, 0, 20, 5);
        viewer.resize(800, 600);
        viewer.show();
    }

    FailingPipeline rows;
    Report report;
    ReportViewer viewer;
};

TEST_F(ViewerTest, NavigationStaysInsideTheDocument) {
    const auto document = generate(report);
    viewer.setDocument(document.get());
    QSignalSpy changes(&viewer, &ReportViewer::pageChanged);
    ASSERT_EQ(viewer.pageCount(), 8);
    EXPECT_EQ(viewer.currentPage(), 1);

    struct Step {
        const char* action;
        std::function<void()> run;
        int expected;
    };
    // The steps run in order, each starting from the page the previous one left. Requests outside
    // 1 to 8 land on the nearer end.
    const Step steps[] = {
        {"prior on the first page", [&] { viewer.priorPage(); }, 1},
        {"next", [&] { viewer.nextPage(); }, 2},
        {"go to 5", [&] { viewer.goToPage(5); }, 5},
        {"last", [&] { viewer.lastPage(); }, 8},
        {"next on the last page", [&] { viewer.nextPage(); }, 8},
        {"go to 99", [&] { viewer.goToPage(99); }, 8},
        {"go to -3", [&] { viewer.goToPage(-3); }, 1},
        {"go to 0 from 4", [&] { viewer.goToPage(4), viewer.goToPage(0); }, 1},
        {"first", [&] { viewer.lastPage(), viewer.firstPage(); }, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action);
        step.run();
        EXPECT_EQ(viewer.currentPage(), step.expected);
    }
    // The last pageChanged signal carries the page the viewer ended on.
    EXPECT_EQ(changes.last().at(0).toInt(), 1);
    EXPECT_EQ(viewer.statusText(), QStringLiteral("Página 1 de 8"));
}

TEST_F(ViewerTest, NavigationWithoutADocumentIsHarmless) {
    viewer.nextPage();
    viewer.goToPage(3);
    // With no document the viewer reports page 0 of 0, and navigation changes nothing.
    EXPECT_EQ(viewer.currentPage(), 0);
    EXPECT_EQ(viewer.pageCount(), 0);
}

TEST_F(ViewerTest, ZoomModesChangeTheScrollRange) {
    const auto document = generate(report);
    viewer.setDocument(document.get());
    QScrollBar& vertical = *viewer.verticalScrollBar();
    QScrollBar& horizontal = *viewer.horizontalScrollBar();

    // In WholePage mode the page fits the window, so neither scroll bar has any range.
    viewer.setZoomMode(ReportViewer::ZoomMode::WholePage);
    EXPECT_EQ(vertical.maximum(), 0);
    EXPECT_EQ(horizontal.maximum(), 0);

    viewer.setZoomMode(ReportViewer::ZoomMode::PageWidth);
    // A square page as wide as the window is taller than it.
    EXPECT_GT(vertical.maximum(), 0);
    EXPECT_EQ(horizontal.maximum(), 0);
    // The vertical range is the page height in pixels minus the visible height.
    EXPECT_EQ(vertical.maximum(), viewer.verticalRange() - viewer.clientHeight());

    viewer.setZoomPercentage(100);
    const double realSize = viewer.pixelsPerMm();
    // At 100 percent a millimetre takes the logical DPI divided by 25.4 pixels, since an inch is
    // 25.4 mm.
    EXPECT_DOUBLE_EQ(realSize, viewer.logicalDpiX() / 25.4);
    viewer.setZoomPercentage(400);
    EXPECT_DOUBLE_EQ(viewer.pixelsPerMm(), 4 * realSize);
    EXPECT_GT(horizontal.maximum(), 0);
    EXPECT_EQ(vertical.maximum(), viewer.verticalRange() - viewer.clientHeight());

    // Scrolling to the bottom first makes the reset to 0 on nextPage observable.
    vertical.setValue(vertical.maximum());
    viewer.nextPage();
    EXPECT_EQ(vertical.value(), 0) << "a new page shows from its top";
}

TEST_F(ViewerTest, PageCountGrowsAsPagesArrive) {
    ScreenDevice screen(viewer);
    QSignalSpy pages(&viewer, &ReportViewer::pageChanged);
    QSignalSpy finished(&screen, &ScreenDevice::finished);
    QSignalSpy statuses(&viewer, &ReportViewer::statusChanged);

    screen.print(report, commaDecimal());
    EXPECT_GE(viewer.pageCount(), 1) << "the first page is there at once";
    EXPECT_EQ(viewer.currentPage(), 1);

    // finished may already have been emitted before wait starts, so a count of one also passes.
    ASSERT_TRUE(finished.wait(10000) || finished.count() == 1);
    EXPECT_EQ(viewer.pageCount(), 8);
    EXPECT_EQ(viewer.currentPage(), 1);
    EXPECT_EQ(viewer.statusText(), QStringLiteral("Página 1 de 8"));
    ASSERT_FALSE(statuses.isEmpty());
    EXPECT_TRUE(statuses.first().at(0).toString().startsWith(QStringLiteral("Gerando")));
    EXPECT_FALSE(screen.isGenerating());

    // Rendering again starts from an empty document.
    screen.print(report, commaDecimal());
    // The current page is back at 1 at once, before the second run finishes.
    EXPECT_EQ(viewer.currentPage(), 1);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(viewer.pageCount(), 8);
}

TEST_F(ViewerTest, FailureAfterTheFirstPageIsKeptForTheCallerAndTheNextPrintStartsOver) {
    ScreenDevice screen(viewer);
    QSignalSpy failed(&screen, &ScreenDevice::failed);
    QSignalSpy finished(&screen, &ScreenDevice::finished);
    rows.failAtRow(60); // on page 5, made from the event loop

    screen.print(report, commaDecimal());
    ASSERT_EQ(viewer.pageCount(), 1) << "the first page is made before print() returns";
    ASSERT_TRUE(failed.wait(10000) || failed.count() == 1);

    EXPECT_EQ(failed.first().at(0).toString(), FailingPipeline::failureText());
    EXPECT_FALSE(screen.isGenerating());
    EXPECT_TRUE(finished.isEmpty());
    // No finished signal and an unfinished document show that the run stopped at the failure.
    EXPECT_FALSE(screen.document().isFinished());
    EXPECT_EQ(viewer.statusText(), FailingPipeline::failureText());
    ASSERT_TRUE(screen.failure());
    EXPECT_THROW(std::rethrow_exception(screen.failure()), RowReadError) << "the exception itself is kept";

    // 0 turns the failure off. The next print clears the kept failure at once and runs to the end,
    // and failed is not emitted again.
    rows.failAtRow(0);
    screen.print(report, commaDecimal());
    EXPECT_FALSE(screen.failure());
    ASSERT_TRUE(finished.wait(10000) || finished.count() == 1);
    EXPECT_EQ(viewer.pageCount(), 8);
    EXPECT_TRUE(screen.document().isFinished());
    EXPECT_EQ(failed.count(), 1);
}

TEST_F(ViewerTest, PaintsPagesWithoutTheirGenerator) {
    auto document = std::make_unique<Document>();
    Generator(report, *document, commaDecimal()).generateAll();
    viewer.setDocument(document.get());
    viewer.setZoomMode(ReportViewer::ZoomMode::WholePage);
    const QImage shot = viewer.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    // Destroying the document must empty the viewer, and the grab after it must paint without
    // touching the destroyed pages.
    document.reset();
    EXPECT_EQ(viewer.pageCount(), 0) << "a destroyed document leaves the viewer empty";
    viewer.grab();
}

} // namespace
