/*
 * Drives the report preview window TF_Preview from inside its modal loop. The fixture builds a
 * Report over a pipeline with one column N, Execute shows the window modally, and a
 * ModalWidgetWatcher runs each scenario once the window is active and then closes it.
 * ScriptedDialogs answers the print dialog and records message boxes, and the BeforePrint handler
 * counts how often the report is generated. The tests cover the page box NumEdit1 and its
 * navigation, the scroll and page keys, the zoom list, printing, failures during generation, text
 * search and linked lines.
 */
#include "forms/NumEdit.h"
#include "forms/U_Preview.h"

#include "platform/report/DBText.h"
#include "platform/report/Document.h"
#include "platform/report/Label.h"
#include "platform/report/MemoryPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportFixtures.h"
#include "platform/report/ReportViewer.h"
#include "platform/report/SubReport.h"
#include "platform/ui/Application.h"
#include "support/TempDir.h"
#include "support/ui/ModalWidgetWatcher.h"
#include "support/ui/ScriptedDialogs.h"

#include "support/QStringPrinter.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace platform::report;
using platform::ui::ModalWidgetWatcher;
using platform::ui::ScriptedDialogs;

namespace {

// A report on 100 x 200 mm pages (180 mm of body) whose detail lines show the row number, and a
// preview window driven from inside its modal loop.
class PreviewTest : public ::testing::Test {
protected:
    // Each detail line shows column N in a text 20 x 5 mm in size, and generations counts the runs
    // of BeforePrint.
    PreviewTest() : rows({QStringLiteral("N")}) {
        report.setPipeline(&rows);
        report.pageSettings().paperSizeMm = {100, 200};
        report.pageSettings().marginsMm = {10, 10, 10, 10};
        report.detail().add<DBText>(rows, QStringLiteral("N")).setGeometry(0, 0, 20, 5);
        report.setBeforePrint([this](Report&) { ++generations; });
    }

    // The detail height sets the line height: the 180 mm body holds 36 lines of 5 mm, so 120 rows
    // make 4 pages, the last with 12 lines.
    void fill(int lineCount, double lineHeight) {
        report.detail().setHeight(lineHeight);
        for (int i = 1; i <= lineCount; ++i)
            rows.addRow({i});
    }

    // Runs Execute; the scenario runs once the window is active, then the window is closed if
    // the scenario left it open.
    void preview(const std::function<void(TF_Preview&)>& scenario) {
        // F_Preview points at this stack window only while Execute runs.
        TF_Preview window;
        F_Preview = &window;
        // Page numbers in the box are grouped with '.', as the 1001-page test expects.
        window.NumEdit1->setSeparators({u',', u'.'});
        // The scenario runs only if the window becomes active; reject closes a window that is
        // still open, so Execute returns.
        ModalWidgetWatcher watcher([&](QWidget* modal) {
            EXPECT_EQ(modal, &window);
            if (QTest::qWaitForWindowActive(&window)) scenario(window);
            if (window.isVisible()) window.reject();
        });
        window.Execute(report);
        EXPECT_TRUE(watcher.handled());
        F_Preview = nullptr;
    }

    static void key(TF_Preview& window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        // Keys go to the focused widget, as a user's would, or to the window when nothing has the
        // focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, key, modifiers);
    }
    static void goToPage(TF_Preview& window, int page) {
        // This expects the page box to have the focus; Return shows the typed page.
        QTest::keyClicks(window.NumEdit1, QString::number(page));
        QTest::keyClick(window.NumEdit1, Qt::Key_Return);
    }
    static void chooseZoom(TF_Preview& window, const QString& caption) {
        QComboBox& list = *window.AdrockComboBox1;
        const int index = list.findText(caption);
        ASSERT_GE(index, 0) << caption.toStdString();
        // The item is clicked in the open popup, so the choice arrives as a user's would rather
        // than by setting the index.
        list.showPopup();
        QAbstractItemView& items = *list.view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(items.window()));
        const QRect item = items.visualRect(items.model()->index(index, 0));
        QTest::mouseClick(items.viewport(), Qt::LeftButton, {}, item.center());
        EXPECT_EQ(list.currentText(), caption);
    }
    static QScrollBar& vertical(TF_Preview& window) { return *window.ppViewer1->verticalScrollBar(); }

    ScriptedDialogs dialogs;
    report_test::FailingPipeline rows;
    Report report;
    int generations = 0;
};

TEST_F(PreviewTest, OpensOnPageOneInPageWidthAndRendersOncePerShowing) {
    fill(120, 5);
    preview([&](TF_Preview& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Visualização"));
        EXPECT_TRUE(window.NumEdit1->hasFocus());
        EXPECT_EQ(generations, 1);
        EXPECT_EQ(window.NumEdit1->Value(), 1);
        EXPECT_EQ(window.ppViewer1->currentPage(), 1);
        EXPECT_EQ(window.AdrockComboBox1->currentText(), QStringLiteral("Largura da Página"));
        EXPECT_EQ(window.ppViewer1->zoomMode(), ReportViewer::ZoomMode::PageWidth);

        // Ctrl+Z moves to the zoom list and Ctrl+G back to the page box, which selects the page
        // number without generating again.
        key(window, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(window.AdrockComboBox1->hasFocus());
        key(window, Qt::Key_G, Qt::ControlModifier);
        EXPECT_TRUE(window.NumEdit1->hasFocus());
        EXPECT_EQ(window.NumEdit1->selectedText(), QStringLiteral("1"));
        EXPECT_EQ(generations, 1) << "a later visit of the page box generates nothing";
        // The count in the status line is checked after all pages are made, since the pages after
        // the first come from the event loop.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.ppViewer1->document()->isFinished(); }));
        EXPECT_EQ(window.L_Status->text(), QStringLiteral("Página 1 de 4"));
    });
    // Showing the window again generates the report again.
    preview([&](TF_Preview& window) { EXPECT_EQ(generations, 2); });
}

TEST_F(PreviewTest, TypedPageIsShownOnEnterAndOnLeavingTheBox) {
    fill(120, 5);
    preview([&](TF_Preview& window) {
        // Return on the typed page shows it, and the box keeps the focus.
        goToPage(window, 3);
        EXPECT_EQ(window.ppViewer1->currentPage(), 3);
        EXPECT_TRUE(window.NumEdit1->hasFocus());

        // Tab out of the box shows the typed page too, and the focus goes on to the zoom list.
        QTest::keyClicks(window.NumEdit1, QStringLiteral("2"));
        QTest::keyClick(window.NumEdit1, Qt::Key_Tab);
        EXPECT_EQ(window.ppViewer1->currentPage(), 2);
        EXPECT_TRUE(window.AdrockComboBox1->hasFocus());

        // Beyond the last page the viewer shows the last one, and the box says so.
        key(window, Qt::Key_G, Qt::ControlModifier);
        goToPage(window, 9);
        EXPECT_EQ(window.ppViewer1->currentPage(), 4);
        EXPECT_EQ(window.NumEdit1->Value(), 4);
    });
    // A page past the end is no error, so no message box was shown.
    EXPECT_TRUE(dialogs.messages().messages().isEmpty());
}

TEST_F(PreviewTest, PageNumberTooLargeForAnIntegerIsReportedAndChangesNothing) {
    fill(120, 5);
    preview([&](TF_Preview& window) {
        goToPage(window, 2);
        // 99999999999 does not fit an int, so a message reports it and the viewer stays on page 2.
        QTest::keyClicks(window.NumEdit1, QStringLiteral("99999999999"));
        QTest::keyClick(window.NumEdit1, Qt::Key_Return);
        EXPECT_EQ(window.ppViewer1->currentPage(), 2);
    });
    ASSERT_EQ(dialogs.messages().messages().size(), 1);
    EXPECT_EQ(dialogs.messages().messages().first().text,
              QStringLiteral("'99999999999' is not a valid integer value"));
}

TEST_F(PreviewTest, PageKeysCrossToTheNeighbouringPageAtThePageEdges) {
    fill(120, 5);
    preview([&](TF_Preview& window) {
        QScrollBar& bar = vertical(window);
        // The page must be taller than ten steps, so the first Page Down stays inside it.
        ASSERT_GT(bar.maximum(), 10 * bar.singleStep()) << "the page must scroll for this test";
        goToPage(window, 2);
        ASSERT_EQ(bar.value(), 0);

        key(window, Qt::Key_PageDown);
        EXPECT_EQ(window.ppViewer1->currentPage(), 2) << "inside the page Page Down scrolls";
        EXPECT_EQ(bar.value(), 10 * bar.singleStep());

        key(window, Qt::Key_End);
        ASSERT_EQ(bar.value(), bar.maximum());
        // At the bottom of page 2, Page Down goes to the top of page 3 and the page box follows;
        // at the top of a page, Page Up goes back to the bottom of the one before.
        key(window, Qt::Key_PageDown);
        EXPECT_EQ(window.ppViewer1->currentPage(), 3);
        EXPECT_EQ(bar.value(), 0);
        EXPECT_EQ(window.NumEdit1->Value(), 3);

        key(window, Qt::Key_PageUp);
        EXPECT_EQ(window.ppViewer1->currentPage(), 2);
        EXPECT_EQ(bar.value(), bar.maximum());

        key(window, Qt::Key_Home);
        EXPECT_EQ(bar.value(), 0);
        key(window, Qt::Key_Down);
        EXPECT_EQ(bar.value(), bar.singleStep());
    });
}

TEST_F(PreviewTest, CtrlEndShowsTheLastPageAndCtrlShiftEndTheBottomOfThisOne) {
    fill(120, 5);
    preview([&](TF_Preview& window) {
        // Ctrl+End needs the page count, so all pages must be made first.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.ppViewer1->document()->isFinished(); }));
        key(window, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(window.ppViewer1->currentPage(), 1);
        EXPECT_EQ(vertical(window).value(), vertical(window).maximum());

        key(window, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(window.ppViewer1->currentPage(), 4);
        key(window, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(window.ppViewer1->currentPage(), 1);
    });
}

TEST_F(PreviewTest, ZoomChoicesApplyAndReturnToThePageBox) {
    fill(120, 5);
    preview([&](TF_Preview& window) {
        ReportViewer& viewer = *window.ppViewer1;
        // "Tamanho Normal" is the reference scale; "150%" is 1.5 times it and "100%" equals it.
        chooseZoom(window, QStringLiteral("Tamanho Normal"));
        EXPECT_TRUE(window.NumEdit1->hasFocus());
        const double normal = viewer.pixelsPerMm();
        chooseZoom(window, QStringLiteral("150%"));
        EXPECT_DOUBLE_EQ(viewer.pixelsPerMm(), normal * 1.5);
        chooseZoom(window, QStringLiteral("100%"));
        EXPECT_DOUBLE_EQ(viewer.pixelsPerMm(), normal);
        EXPECT_TRUE(window.NumEdit1->hasFocus());

        // The whole-page zoom fits the page's height into the viewer.
        chooseZoom(window, QStringLiteral("Página Inteira"));
        EXPECT_EQ(viewer.zoomMode(), ReportViewer::ZoomMode::WholePage);
        EXPECT_LE(viewer.verticalRange(), viewer.clientHeight());
        chooseZoom(window, QStringLiteral("Largura da Página"));
        EXPECT_EQ(viewer.zoomMode(), ReportViewer::ZoomMode::PageWidth);
        EXPECT_TRUE(window.NumEdit1->hasFocus());
    });
}

TEST_F(PreviewTest, EscapeClosesTheWindow) {
    fill(5, 5);
    // Escape closes the window inside the scenario, so its visibility is read there; afterwards
    // the watcher finds it closed and leaves it.
    bool closedByKey = false;
    preview([&](TF_Preview& window) {
        key(window, Qt::Key_Escape);
        closedByKey = !window.isVisible();
    });
    EXPECT_TRUE(closedByKey);
}

TEST_F(PreviewTest, PrintsThePagesThroughThePrintSetup) {
    fill(120, 5);
    // The PDF goes into a temporary folder, so its presence shows whether printing ran.
    TempDir folder;
    const QString pdf = folder.file(QStringLiteral("preview.pdf"));
    report.setJobName(QStringLiteral("Balanço"));
    preview([&](TF_Preview& window) {
        // The first request is cancelled and writes no file; the second, through Ctrl+P, prints to
        // the PDF and leaves the window open.
        dialogs.printDialog().answerCancel();
        window.B_Imprime->click();
        EXPECT_FALSE(QFile::exists(pdf));

        dialogs.printDialog().answerPrintToPdf(pdf);
        key(window, Qt::Key_P, Qt::ControlModifier);
        EXPECT_TRUE(window.isVisible());
    });
    // Both requests reached the print dialog, and the last carries the job name and the 100 x 200
    // mm paper of the page settings.
    ASSERT_EQ(dialogs.printDialog().requests().size(), 2);
    EXPECT_EQ(dialogs.printDialog().requests().last().documentName, QStringLiteral("Balanço"));
    EXPECT_EQ(dialogs.printDialog().requests().last().paperSizeMm.toSize(), QSize(100, 200));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF file starts with "%PDF".
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
    EXPECT_EQ(generations, 1) << "the pages on screen are printed, not generated again";
}

TEST_F(PreviewTest, FailedGenerationIsReportedAndTriedAgainOnTheNextVisit) {
    fill(5, 5);
    // Only the first generation throws.
    report.setBeforePrint([this](Report&) {
        if (++generations == 1) throw std::runtime_error("Tabela não encontrada");
    });
    preview([&](TF_Preview& window) {
        // The failed generation leaves no pages and shows its text in a message box.
        EXPECT_EQ(window.ppViewer1->pageCount(), 0);
        // Leaving the page box and coming back is a new visit, which generates again and now makes
        // the single page of 5 rows.
        key(window, Qt::Key_Z, Qt::ControlModifier);
        key(window, Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(generations, 2);
        EXPECT_EQ(window.ppViewer1->pageCount(), 1);
    });
    ASSERT_EQ(dialogs.messages().messages().size(), 1);
    EXPECT_EQ(dialogs.messages().messages().first().text, QStringLiteral("Tabela não encontrada"));
}

// The pages after the first are made from the event loop; a failure there still reaches the
// application's error handling, with its own exception, and leaves the window ready to try again.
TEST_F(PreviewTest, FailureOnALaterPageReachesTheErrorHandlingAndTheReportIsGeneratedAgain) {
    fill(120, 5); // 36 lines a page
    // Row 100 lies on page 3, which holds rows 73 to 108, so page 1 is shown before the failure.
    rows.failAtRow(100);
    platform::ui::Application app;
    QStringList handled;
    int ofItsOwnType = 0;
    // The handler records each exception's text and counts those of type RowReadError, showing
    // that the failure keeps its own type.
    app.setExceptionHandler(nullptr, [&](const std::exception& e) {
        handled << QString::fromUtf8(e.what());
        ofItsOwnType += dynamic_cast<const report_test::RowReadError*>(&e) != nullptr;
    });
    const QString failure = report_test::FailingPipeline::failureText();

    preview([&](TF_Preview& window) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !handled.isEmpty(); }));
        EXPECT_EQ(generations, 1);
        // The failure shows in the status line and leaves the document unfinished.
        EXPECT_EQ(window.L_Status->text(), failure);
        EXPECT_FALSE(window.ppViewer1->document()->isFinished());

        // Row 0 is given before the next visit, and that generation makes all four pages.
        rows.failAtRow(0);
        key(window, Qt::Key_Z, Qt::ControlModifier);
        key(window, Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(generations, 2) << "the next visit of the page box generates again";
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.ppViewer1->document()->isFinished(); }));
        EXPECT_EQ(window.ppViewer1->pageCount(), 4);
    });
    // The next showing fails at row 100 again and is handled a second time.
    rows.failAtRow(100);
    preview([&](TF_Preview& window) {
        EXPECT_EQ(generations, 3) << "a new showing generates again";
        ASSERT_TRUE(QTest::qWaitFor([&] { return handled.size() == 2; }));
    });

    EXPECT_EQ(handled, QStringList({failure, failure}));
    EXPECT_EQ(ofItsOwnType, 2);
    EXPECT_TRUE(dialogs.messages().messages().isEmpty()) << "the handler took it, not a plain box";
}

TEST_F(PreviewTest, PageNumbersAboveAThousandShowTheSeparatorOnlyWhenNotEditing) {
    // Lines of 180 mm fill the whole body, so each of the 1001 rows makes a page; making them all
    // can take long, hence the wait of up to 60 s.
    fill(1001, 180);
    preview([&](TF_Preview& window) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.ppViewer1->document()->isFinished(); }, 60000));
        ASSERT_EQ(window.ppViewer1->pageCount(), 1001);
        // While the page box is being edited it shows 1001 ungrouped; Ctrl+Z leaves it and groups
        // the number, and Ctrl+G comes back and ungroups it.
        key(window, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(window.NumEdit1->displayedText(), QStringLiteral("1001"));
        key(window, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(window.NumEdit1->displayedText(), QStringLiteral("1.001"));
        key(window, Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(window.NumEdit1->displayedText(), QStringLiteral("1001"));
    });
}

} // namespace

TEST_F(PreviewTest, CtrlFFindsATextFromThePageShownOnAndF3GoesToTheNext) {
    // A 10 mm page header leaves a 170 mm body, which holds 34 lines of 5 mm.
    report.pageHeader().setHeight(10);
    report_test::addLabel(report.pageHeader(), QStringLiteral("Balanço Patrimonial"), 0);
    fill(120, 5); // 34 lines a page: 1-34, 35-68, 69-102, 103-120
    preview([&](TF_Preview& window) {
        // The find box and its button are looked up by object name.
        auto* box = window.findChild<QLineEdit*>(QStringLiteral("findText"));
        auto* button = window.findChild<QToolButton*>(QStringLiteral("B_Localizar"));
        ASSERT_NE(box, nullptr);
        ASSERT_NE(button, nullptr);
        ReportViewer& viewer = *window.ppViewer1;
        const auto find = [&](const QString& text) {
            key(window, Qt::Key_F, Qt::ControlModifier);
            EXPECT_TRUE(box->hasFocus());
            QTest::keyClicks(box, text);
            QTest::keyClick(box, Qt::Key_Return);
        };

        // 75 is on page 3, so the viewer moves there and highlights it.
        find(QStringLiteral("75"));
        EXPECT_EQ(viewer.currentPage(), 3);
        EXPECT_EQ(viewer.highlightedPage(), 3);
        EXPECT_NE(window.L_Status->text(), QStringLiteral("não encontrado"));

        key(window, Qt::Key_F3); // the only 75
        // With no further match the status says so, the highlight is cleared to page 0 and the
        // shown page stays.
        EXPECT_EQ(window.L_Status->text(), QStringLiteral("não encontrado"));
        EXPECT_EQ(viewer.highlightedPage(), 0);
        EXPECT_EQ(viewer.currentPage(), 3);

        // Without case or accents, from the page shown on.
        find(QStringLiteral("BALANCO"));
        // The header label on page 3 matches "BALANCO" although it is written "Balanço".
        EXPECT_EQ(viewer.highlightedPage(), 3);

        // F3 walks through the matches in reading order, across pages.
        viewer.goToPage(4);
        // Row 11 on page 1 is passed over because the search starts at page 4. The matches there
        // are 110 to 119, ten in all, so after nine F3 presses the tenth finds none.
        find(QStringLiteral("11"));
        EXPECT_EQ(viewer.highlightedPage(), 4); // 110
        key(window, Qt::Key_F3);
        EXPECT_EQ(viewer.highlightedPage(), 4); // 111
        key(window, Qt::Key_F3);
        EXPECT_EQ(viewer.highlightedPage(), 4); // 112 ... on to 119
        for (int i = 0; i < 7; ++i)
            key(window, Qt::Key_F3);
        EXPECT_EQ(viewer.highlightedPage(), 4);
        key(window, Qt::Key_F3);
        EXPECT_EQ(window.L_Status->text(), QStringLiteral("não encontrado"));

        // The tool-bar button searches the box's text, from the page shown.
        viewer.goToPage(1);
        box->setText(QStringLiteral("109"));
        button->click();
        // The button finds 109 on page 4, starting from page 1, and moves there.
        EXPECT_EQ(viewer.currentPage(), 4);
        EXPECT_EQ(viewer.highlightedPage(), 4);
    });
}

TEST_F(PreviewTest, ADoubleClickOrEnterOnALinkedLineOpensItAndTheRestOfThePageDoesNot) {
    // A section of lines in the title, each linked by its name; the detail rows stay unlinked.
    MemoryPipeline section({QStringLiteral("NOME")});
    for (const char* name : {"CONTAS A RECEBER", "ESTOQUE", "CONTAS A PAGAR"})
        section.addRow({QString::fromLatin1(name)});
    // A title of height 0 holds the sub-report, whose three lines of 6 mm each link to their NOME
    // value; the link handler collects the keys opened.
    report.title().setHeight(0);
    auto& lines = report.title().add<SubReport>(section);
    lines.setGeometry(0, 0, 80, 0);
    lines.detail().setHeight(6);
    lines.detail().add<DBText>(section, QStringLiteral("NOME")).setGeometry(0, 0, 60, 5);
    lines.setDetailLink([](const DataPipeline& row) { return row.value(QStringLiteral("NOME")); });
    QStringList opened;
    report.setLinkHandler([&](const QVariant& key) { opened << key.toString(); });
    fill(3, 5);

    preview([&](TF_Preview& window) {
        ReportViewer& viewer = *window.ppViewer1;
        const Page& page = viewer.document()->page(0);
        std::vector<QRectF> links;
        // Each LinkRun on the first page gives a link rectangle in mm, and three are expected, one
        // for each section line.
        for (const DrawItem& item : page.items)
            if (const auto* link = std::get_if<LinkRun>(&item)) links.push_back(link->rect);
        ASSERT_EQ(links.size(), 3u);
        // Converts a rectangle's centre from mm to viewport pixels: the page origin plus the point
        // scaled by pixels per mm.
        const auto at = [&](const QRectF& mm) {
            return (viewer.pageOrigin() + mm.center() * viewer.pixelsPerMm()).toPoint();
        };

        QTest::mouseDClick(viewer.viewport(), Qt::LeftButton, {}, at(links[1]));
        EXPECT_EQ(opened, QStringList{QStringLiteral("ESTOQUE")});

        // A single click only marks the link, on page 1; Return then opens it.
        QTest::mouseClick(viewer.viewport(), Qt::LeftButton, {}, at(links[2]));
        EXPECT_EQ(viewer.highlightedPage(), 1);
        key(window, Qt::Key_Return);
        EXPECT_EQ(opened.size(), 2);
        EXPECT_EQ(opened.value(1), QStringLiteral("CONTAS A PAGAR"));

        // Below the section: the plain detail lines open nothing.
        const QPointF below(links[2].center().x(), links[2].bottom() + 8);
        QTest::mouseDClick(viewer.viewport(), Qt::LeftButton, {},
                           (viewer.pageOrigin() + below * viewer.pixelsPerMm()).toPoint());
        EXPECT_EQ(opened.size(), 2);
    });
}
