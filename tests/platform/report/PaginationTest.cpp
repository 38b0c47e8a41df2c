/*
 * Checks that report generation moves content that does not fit the body of a small page onto
 * further pages. Each test builds a report on the 100 mm page of useSmallPage and generates it
 * into a Document. It then reads the drawn items of each page: text runs for memos and labels, and
 * rect, line and image runs for shapes. The helpers here collect the body texts and check that no
 * body item crosses the page header or footer. Header and footer are told apart from the body only
 * by their captions.
 */
#include "ReportFixtures.h"

#include "platform/report/DBText.h"
#include "platform/report/Image.h"
#include "platform/report/Line.h"
#include "platform/report/Memo.h"
#include "platform/report/MemoryPipeline.h"
#include "platform/report/ReportError.h"
#include "platform/report/Shape.h"
#include "platform/report/TextMetrics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace report_test;

namespace {

// The small page of useSmallPage: the body lies between 20 mm (under the header) and 85 mm (the
// top of the footer).
constexpr double bodyTop = 20;
constexpr double footerTop = 85;
constexpr double bodyHeight = footerTop - bodyTop;
// Slack for floating-point sums of millimetre positions. It is used both in the bound checks and
// when flooring a quotient that should come out whole.
constexpr double epsilon = 1e-6;

// Header and footer are recognised only by the captions useSmallPage gives them, so a body text
// reading HEADER or FOOTER would also be skipped.
bool isHeaderOrFooter(const DrawItem& item) {
    const auto* run = std::get_if<TextRun>(&item);
    return run && (run->text == "HEADER" || run->text == "FOOTER");
}

// Every item of the body lies between the page header and the page footer, on every page.
void expectBodiesInsideTheirPages(const Document& document) {
    for (int p = 0; p < document.pageCount(); ++p) {
        const Page& page = document.page(p);
        // Exactly one footer per page, so a page whose footer was dropped or drawn twice also
        // fails.
        EXPECT_EQ(textsOf(page).count("FOOTER"), 1) << "page " << p + 1;
        for (const DrawItem& item : page.items) {
            if (isHeaderOrFooter(item)) continue;
            const auto [top, bottom] = verticalExtent(item);
            EXPECT_GE(top, bodyTop - epsilon) << "page " << p + 1 << " overlaps the header";
            EXPECT_LE(bottom, footerTop + epsilon) << "page " << p + 1 << " overlaps the footer";
        }
    }
}

// Collects every text run of every page in page order, leaving out the header and footer captions.
// The single list can then be compared with what the report should print once each.
QStringList bodyTexts(const Document& document) {
    QStringList texts;
    for (int p = 0; p < document.pageCount(); ++p)
        for (const QString& text : textsOf(document.page(p)))
            if (text != "HEADER" && text != "FOOTER") texts << text;
    return texts;
}

// Builds prefix followed by 1 through count; for example, numbered("nota ", 3) gives "nota 1",
// "nota 2" and "nota 3", so line i sits at index i - 1.
QStringList numbered(const QString& prefix, int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << prefix + QString::number(i);
    return lines;
}

double memoLineHeight() {
    return TextMetrics().lineHeight(TextStyle::defaultFont());
}

// The memo's lines are joined with newlines into one text under a 4 mm height that most of these
// texts exceed, so the cases rely on the memo growing with its text.
Memo& addMemo(Container& band, const QStringList& lines, double top) {
    Memo& memo = band.add<Memo>(lines.join(u'\n'));
    memo.setGeometry(0, top, 60, 4);
    return memo;
}

// One scenario of the overflow test. build fills a fresh report, texts is the whole expected body
// text, and pageTops has one entry per page after the first, so the page count must be
// pageTops.size() + 1.
struct OverflowCase {
    const char* name;
    std::function<void(Report&, MemoryPipeline&)> build;
    QStringList texts; // the body's texts over all pages, in reading order
    // The first text of each page after the first, and where it lies.
    std::vector<std::pair<QString, double>> pageTops;
};

TEST(Pagination, ContentTallerThanTheRoomLeftContinuesOnTheNextPages) {
    const double line = memoLineHeight();
    // The epsilon keeps an exact quotient from being floored one short. With 5 mm lines, for
    // instance, 65 / 5 gives 13 lines per page, and memo50[13] is the line that opens page 2.
    const int linesPerPage = int(std::floor(bodyHeight / line + epsilon));
    const QStringList memo50 = numbered("linha ", 50);
    const QStringList memo12 = numbered("nota ", 12);
    QStringList labels;
    // Captions of the labels that the band-taller-than-a-page case places every 10 mm, at 0
    // through 190.
    for (int top = 0; top < 200; top += 10)
        labels << QStringLiteral("at %1").arg(top);

    const OverflowCase cases[] = {
        {"a memo taller than a whole page",
         [&](Report& report, MemoryPipeline&) { addMemo(report.title(), memo50, 0); },
         memo50,
         {{memo50[linesPerPage], bodyTop}, {memo50[2 * linesPerPage], bodyTop}}},
        {"a memo below detail rows fills the page before it continues",
         [&](Report& report, MemoryPipeline& rows) {
             // The nine pipeline rows print as 5 mm detail bands before the summary, filling 45 mm
             // of page 1.
             report.detail().setHeight(5);
             report.detail().add<DBText>(rows, "N").setGeometry(0, 0, 20, 5);
             addMemo(report.summary(), memo12, 0);
         },
         QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"} + memo12,
         // 9 rows take 45 of the 65 mm: the rest holds as many lines as fit in 20 mm.
         {{memo12[int(std::floor(20 / line + epsilon))], bodyTop}}},
        {"a label placed below a long memo follows its last line",
         [&](Report& report, MemoryPipeline&) {
             Memo& memo = addMemo(report.title(), memo50, 0);
             // placeBelow ties the label to wherever the grown memo ends, so BELOW must come after
             // the memo's last line on page 3.
             addLabel(report.title(), "BELOW", 5).placeBelow(memo);
         },
         memo50 + QStringList{"BELOW"},
         {{memo50[linesPerPage], bodyTop}, {memo50[2 * linesPerPage], bodyTop}}},
        {"a band taller than a whole page",
         [&](Report& report, MemoryPipeline&) {
             report.title().setHeight(200);
             for (int top = 0; top < 200; top += 10)
                 addLabel(report.title(), QStringLiteral("at %1").arg(top), top);
             report.summary().setHeight(4);
             addLabel(report.summary(), "END", 0);
         },
         labels + QStringList{"END"},
         // 65 mm hold the labels at 0 to 60; the one at 70 opens page 2, the one at 140 page 3.
         {{"at 70", bodyTop}, {"at 140", bodyTop}}},
        {"a line of text taller than a whole page",
         [&](Report& report, MemoryPipeline&) {
             // The 80 mm label is taller than the 65 mm body. The case only requires that the
             // label stays inside the body on page 1 and that the summary's END opens page 2.
             report.title().setHeight(80);
             addLabel(report.title(), "TALL", 0, 0, 40, 80);
             report.summary().setHeight(4);
             addLabel(report.summary(), "END", 0);
         },
         {"TALL", "END"},
         {{"END", bodyTop}}},
    };
    // Each case gets its own nine-row pipeline and report, so nothing carries over from one case
    // to the next.
    for (const OverflowCase& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryPipeline rows({QStringLiteral("N")});
        for (int i = 1; i <= 9; ++i)
            rows.addRow({i});
        Report report;
        report.setPipeline(&rows);
        useSmallPage(report);
        c.build(report, rows);

        const auto document = generate(report);

        expectBodiesInsideTheirPages(*document);
        EXPECT_EQ(bodyTexts(*document), c.texts) << "everything printed once, in order";
        // An ASSERT, so the loop below never indexes a page that was not made.
        ASSERT_EQ(document->pageCount(), int(c.pageTops.size()) + 1);
        for (std::size_t i = 0; i < c.pageTops.size(); ++i) {
            const auto& [text, top] = c.pageTops[i];
            const Page& page = document->page(int(i) + 1);
            ASSERT_GT(page.items.size(), 1u);
            // The test takes item 0 of each page to be the header label, so item 1 is the first
            // body text.
            const auto first = std::get_if<TextRun>(&page.items[1]); // after the header
            ASSERT_TRUE(first);
            EXPECT_EQ(first->text, text) << "page " << i + 2;
            EXPECT_NEAR(first->rect.top(), top, epsilon) << "page " << i + 2;
        }
    }
}

// Shapes, rules and pictures taller than a page are cut where the body ends and go on from the
// top of the next body, with nothing lost and nothing over the footer.
TEST(Pagination, ShapesRulesAndPicturesTallerThanAPageAreCutAtTheFooter) {
    // 300 pixel rows stretched over 150 mm give 2 rows per millimetre. The pieces of 65, 65 and 20
    // mm should therefore show 130, 130 and 40 source rows.
    QImage picture(10, 300, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    Report report;
    useSmallPage(report);
    report.title().setHeight(150);
    report.title().add<Shape>().setGeometry(0, 0, 10, 150);
    report.title().add<Line>(Line::Direction::Vertical).setGeometry(20, 0, 0, 150);
    Image& image = report.title().add<Image>();
    image.setImage(picture);
    image.setGeometry(30, 0, 10, 150);

    const auto document = generate(report);

    expectBodiesInsideTheirPages(*document);
    ASSERT_EQ(document->pageCount(), 3) << "150 mm over bodies of 65 mm";
    double rectHeight = 0;
    double lineLength = 0;
    double imageHeight = 0;
    double sourceRows = 0;
    double nextSourceRow = 0;
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p + 1);
        // Pages 1 and 2 each carry a full 65 mm body, and page 3 gets the rest: 150 - 130 = 20 mm.
        const double expectedPiece = p < 2 ? bodyHeight : 150 - 2 * bodyHeight;
        for (const DrawItem& item : document->page(p).items) {
            if (const auto* rect = std::get_if<RectRun>(&item)) {
                EXPECT_NEAR(rect->rect.top(), bodyTop, epsilon);
                EXPECT_NEAR(rect->rect.height(), expectedPiece, epsilon);
                rectHeight += rect->rect.height();
            } else if (const auto* line = std::get_if<LineRun>(&item)) {
                EXPECT_NEAR(std::abs(line->line.dy()), expectedPiece, epsilon);
                lineLength += std::abs(line->line.dy());
            } else if (const auto* run = std::get_if<ImageRun>(&item)) {
                EXPECT_NEAR(run->rect.height(), expectedPiece, epsilon);
                // Each piece must start in the picture where the previous one ended, which catches
                // pieces that repeat or skip rows.
                EXPECT_NEAR(run->source.top(), nextSourceRow, epsilon) << "the picture goes on where it left";
                nextSourceRow = run->source.bottom();
                imageHeight += run->rect.height();
                sourceRows += run->source.height();
            }
        }
    }
    // Together with the per-page checks, the sums show that the pieces add up to the full 150 mm.
    EXPECT_NEAR(rectHeight, 150, epsilon);
    EXPECT_NEAR(lineLength, 150, epsilon);
    EXPECT_NEAR(imageHeight, 150, epsilon);
    EXPECT_NEAR(sourceRows, 300, epsilon) << "every row of the picture shown once";
}

// Rows whose memos have from 1 to 30 lines, over many pages.
TEST(Pagination, NoBodyItemReachesTheFooterOnAnyPageOfALongReport) {
    MemoryPipeline rows({QStringLiteral("N"), QStringLiteral("TEXT")});
    QStringList expected;
    for (int i = 1; i <= 120; ++i) {
        // Memo i has 1 + (7i mod 30) lines, so row 1 has 8, row 4 has 29 and row 30 has 1. Rows of
        // many heights make page breaks fall at varied points.
        const QStringList lines = numbered(QStringLiteral("%1.").arg(i), 1 + (i * 7) % 30);
        rows.addRow({i, lines.join(u'\n')});
        // Each row prints its number first, then its memo lines.
        expected << QString::number(i) << lines;
    }
    Report report;
    report.setPipeline(&rows);
    useSmallPage(report);
    report.detail().setHeight(5);
    report.detail().add<DBText>(rows, "N").setGeometry(0, 0, 10, 4);
    report.detail().add<Memo>(rows, "TEXT").setGeometry(12, 0, 60, 4);

    const auto document = generate(report);

    EXPECT_GT(document->pageCount(), 20);
    expectBodiesInsideTheirPages(*document);
    EXPECT_EQ(bodyTexts(*document), expected);
}

TEST(Pagination, PageWithoutRoomForItsBodyIsAnErrorNotAnEndlessReport) {
    Report report;
    useSmallPage(report);
    // The 80 mm between the margins go entirely to a 40 mm header and a 40 mm footer, leaving no
    // body. Generation must throw rather than add empty pages without end.
    report.pageHeader().setHeight(40);
    report.pageFooter().setHeight(40);
    report.title().setHeight(4);
    addLabel(report.title(), "TITLE", 0);

    EXPECT_THROW(generate(report), ReportError);
}

} // namespace
