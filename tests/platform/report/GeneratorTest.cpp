/*
 * Tests the report Generator, which walks a Report's bands over MemoryPipeline rows and lays the
 * printed texts onto Document pages in millimetres. Fixtures build the reports: useSmallPage gives
 * a 100 mm square page with a HEADER page header and a FOOTER page footer, addLabel places labels,
 * generate runs a whole generation, and textsOf and findText read pages back. The tests check band
 * order and positions, page breaks, stretching memos and regions, sub-reports crossing pages,
 * group footers, page-number fields, the before-print hook and page-by-page generation.
 */
#include "ReportFixtures.h"

#include "platform/report/DBText.h"
#include "platform/report/Memo.h"
#include "platform/report/MemoryPipeline.h"
#include "platform/report/Region.h"
#include "platform/report/SubReport.h"
#include "platform/report/SystemVariable.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace report_test;

namespace {

// Rows N = 1..count with VALOR = N × 1000.5; row 2, for example, gives 2001.0, printed 2.001,00
// with comma decimals.
MemoryPipeline numberedRows(int count) {
    MemoryPipeline rows({QStringLiteral("N"), QStringLiteral("VALOR")});
    for (int i = 1; i <= count; ++i)
        rows.addRow({i, i * 1000.5});
    return rows;
}

// Records a failure and returns -1 when the text is missing, so callers do not dereference an
// empty result.
double topOf(const Page& page, const QString& text) {
    const auto run = findText(page, text);
    EXPECT_TRUE(run) << text.toStdString() << " not on the page";
    return run ? run->rect.top() : -1;
}

TEST(Generator, PrintsBandsInReadingOrder) {
    MemoryPipeline rows = numberedRows(2);
    Report report;
    report.setPipeline(&rows);
    useSmallPage(report);
    report.title().setHeight(5);
    addLabel(report.title(), QStringLiteral("TITLE"), 0);
    report.detail().setHeight(4);
    report.detail()
        .add<DBText>(rows, QStringLiteral("VALOR"), QStringLiteral("##,#0.00"))
        .setGeometry(0, 0, 30, 4);
    report.summary().setHeight(4);
    addLabel(report.summary(), QStringLiteral("SUMMARY"), 0);

    const auto document = generate(report);

    ASSERT_EQ(document->pageCount(), 1);
    const Page& page = document->page(0);
    // generate prints with comma decimals, as 1000.5 becomes 1.000,50.
    EXPECT_EQ(textsOf(page), (QStringList{"HEADER", "TITLE", "1.000,50", "2.001,00", "SUMMARY", "FOOTER"}));
    // Body starts under the header (10 mm margin + 10 mm header); bands stack by their heights.
    EXPECT_DOUBLE_EQ(topOf(page, "HEADER"), 10);
    EXPECT_DOUBLE_EQ(topOf(page, "TITLE"), 20);
    EXPECT_DOUBLE_EQ(topOf(page, "1.000,50"), 25);
    EXPECT_DOUBLE_EQ(topOf(page, "2.001,00"), 29);
    EXPECT_DOUBLE_EQ(topOf(page, "SUMMARY"), 33);
    // FOOTER sits 15 mm above the page bottom, so the body ends at 85 mm.
    EXPECT_DOUBLE_EQ(topOf(page, "FOOTER"), 85);
    EXPECT_EQ(page.sizeMm, QSizeF(100, 100));
}

TEST(Generator, DetailThatDoesNotFitContinuesUnderANewPageHeader) {
    MemoryPipeline rows = numberedRows(100);
    Report report;
    report.setPipeline(&rows);
    useSmallPage(report);
    report.detail().setHeight(5);
    report.detail().add<DBText>(rows, QStringLiteral("N")).setGeometry(0, 0, 20, 5);

    const auto document = generate(report);

    // 65 mm of body hold 13 rows of 5 mm.
    ASSERT_EQ(document->pageCount(), 8);
    int row = 1;
    for (int p = 0; p < document->pageCount(); ++p) {
        SCOPED_TRACE(p + 1);
        const Page& page = document->page(p);
        const QStringList texts = textsOf(page);
        EXPECT_EQ(texts.count("HEADER"), 1);
        EXPECT_EQ(texts.count("FOOTER"), 1);
        EXPECT_DOUBLE_EQ(topOf(page, QString::number(row)), 20) << "each page starts under the header";
        for (const DrawItem& item : page.items) {
            if (std::get<TextRun>(item).text == "FOOTER") continue;
            EXPECT_LE(verticalExtent(item).second, 85 + 1e-9) << "body items stay above the footer";
        }
        // Subtracting HEADER and FOOTER leaves the detail rows on the page: 13 per full page, then
        // 9 on the eighth after 7 × 13 = 91.
        row += texts.size() - 2;
    }
    EXPECT_EQ(row, 101) << "every row printed once";
}

TEST(Generator, StretchingMemoPushesLaterBandsDown) {
    // The second text is wider than the 15 mm column and must wrap onto several lines.
    MemoryPipeline rows(
        {QStringLiteral("TEXT")},
        {{QStringLiteral("short")}, {QStringLiteral("one two three four five six seven eight")}});
    Report report;
    report.setPipeline(&rows);
    report.detail().setHeight(5);
    report.detail().add<Memo>(rows, QStringLiteral("TEXT")).setGeometry(0, 0, 15, 5);
    report.summary().setHeight(5);
    addLabel(report.summary(), QStringLiteral("SUMMARY"), 0);

    const auto document = generate(report);

    const Page& page = document->page(0);
    const double top = report.pageSettings().marginsMm.top();
    const QStringList texts = textsOf(page);
    // Without useSmallPage there is no header or footer, so everything but the short row and
    // SUMMARY is a wrapped memo line.
    const qsizetype memoLines = texts.size() - 2;
    ASSERT_GE(memoLines, 3) << texts.join('|').toStdString();
    EXPECT_EQ(texts.mid(1, memoLines).join(' '), "one two three four five six seven eight");
    EXPECT_DOUBLE_EQ(topOf(page, "short"), top);
    const auto secondRow = findText(page, texts[1]);
    EXPECT_DOUBLE_EQ(secondRow->rect.top(), top + 5) << "the short row keeps its designed height";
    // SUMMARY starts after the short row's 5 mm plus every wrapped line, proving the band grew
    // with its text instead of keeping 5 mm.
    EXPECT_NEAR(topOf(page, "SUMMARY"), top + 5 + memoLines * secondRow->rect.height(), 1e-9);
}

TEST(Generator, RegionPlacedBelowAnotherMovesByItsGrowth) {
    MemoryPipeline lines({QStringLiteral("L")});
    for (int i = 0; i < 5; ++i)
        lines.addRow({QStringLiteral("line %1").arg(i)});
    Report report;
    report.summary().setHeight(20);
    auto& upper = report.summary().add<Region>();
    upper.setGeometry(0, 1, 100, 6);
    auto& list = upper.add<SubReport>(lines);
    list.setGeometry(0, 0, 100, 4);
    list.detail().setHeight(4);
    list.detail().add<DBText>(lines, QStringLiteral("L")).setGeometry(0, 0, 50, 4);
    auto& lower = report.summary().add<Region>();
    lower.setGeometry(0, 9, 100, 4);
    // placeBelow ties the lower region to the upper one's bottom, so it moves by however much the
    // upper grows.
    lower.placeBelow(upper);
    addLabel(lower, QStringLiteral("BELOW"), 0);
    // An element not tied to the region keeps its designed place.
    addLabel(report.summary(), QStringLiteral("FIXED"), 9, 120);

    const auto document = generate(report);

    const Page& page = document->page(0);
    const double bandTop = report.pageSettings().marginsMm.top();
    // The sub-report grew from 4 to 20 mm (5 lines of 4 mm) and its region with it, keeping the
    // space below it: the lower region moves 16 mm down, keeping the designed gap.
    EXPECT_DOUBLE_EQ(topOf(page, "line 4"), bandTop + 1 + 16);
    EXPECT_DOUBLE_EQ(topOf(page, "BELOW"), bandTop + 9 + 16);
    EXPECT_DOUBLE_EQ(topOf(page, "FIXED"), bandTop + 9);
}

TEST(Generator, SubReportInGroupFooterListsAllRowsInlineAfterTheMasterRows) {
    MemoryPipeline master({QStringLiteral("NUMERO_CONTA")}, {{1}, {2}, {3}});
    MemoryPipeline passivo({QStringLiteral("DESCRICAO"), QStringLiteral("VALOR")});
    for (int i = 0; i < 30; ++i)
        passivo.addRow({QStringLiteral("CONTA %1").arg(i), -i * 100.0});
    Report report;
    report.setPipeline(&master);
    useSmallPage(report);
    // A break field the master pipeline lacks: one group over the whole report.
    Group& group = report.addGroup(QStringLiteral("DATA_SAIDA"));
    addLabel(group.header(), QStringLiteral("GROUP HEADER"), 0);
    group.header().setHeight(4);
    group.footer().setHeight(10);
    auto& region = group.footer().add<Region>();
    region.setGeometry(0, 1, 80, 6);
    auto& section = region.add<SubReport>(passivo);
    section.title().setHeight(5);
    addLabel(section.title(), QStringLiteral("PASSIVO"), 0);
    section.detail().setHeight(4);
    section.detail().add<DBText>(passivo, QStringLiteral("DESCRICAO")).setGeometry(0, 0, 40, 4);
    section.detail()
        .add<DBText>(passivo, QStringLiteral("VALOR"), QStringLiteral("##,#0.00"))
        .setGeometry(40, 0, 30, 4);
    section.summary().setHeight(4);
    addLabel(section.summary(), QStringLiteral("END OF SECTION"), 0);
    // AFTER REGION follows the whole sub-report, though the section ends on a later page than the
    // one it starts on.
    addLabel(group.footer(), QStringLiteral("AFTER REGION"), 8).placeBelow(region);

    const auto document = generate(report);

    QStringList all;
    for (int p = 0; p < document->pageCount(); ++p) {
        const QStringList texts = textsOf(document->page(p));
        EXPECT_EQ(texts.first(), "HEADER");
        EXPECT_EQ(texts.last(), "FOOTER");
        // Dropping each page's HEADER and FOOTER lets the body texts be compared as one stream
        // across pages.
        all << texts.mid(1, texts.size() - 2);
    }
    QStringList expected{"GROUP HEADER", "PASSIVO"};
    for (int i = 0; i < 30; ++i)
        expected << QStringLiteral("CONTA %1").arg(i) << formatValue(-i * 100.0, "##,#0.00", {u',', u'.'});
    expected << "END OF SECTION"
             << "AFTER REGION";
    EXPECT_EQ(all, expected) << "the group header and footer print once, the section crosses pages";
    EXPECT_GT(document->pageCount(), 1);
    EXPECT_TRUE(textsOf(document->page(0)).contains("CONTA 0")) << "the section starts on the first page";
}

TEST(Generator, GroupFooterShowsTheLastRowOfItsGroup) {
    MemoryPipeline rows({QStringLiteral("K"), QStringLiteral("NAME")},
                        {{1, QStringLiteral("a")}, {1, QStringLiteral("b")}, {2, QStringLiteral("c")}});
    Report report;
    report.setPipeline(&rows);
    // Lower-case 'k' still breaks on column 'K', giving two groups, so break fields match without
    // regard to case.
    Group& group = report.addGroup(QStringLiteral("k"));
    group.header().setHeight(4);
    // The pattern 'Group 0' prints K after a literal prefix, giving Group 1 and Group 2.
    group.header().add<DBText>(rows, QStringLiteral("K"), QStringLiteral("Group 0")).setGeometry(0, 0, 30, 4);
    group.footer().setHeight(4);
    // The footer shows NAME of the group's last row, so group 1 ends with b and group 2 with c.
    group.footer().add<DBText>(rows, QStringLiteral("NAME")).setGeometry(0, 0, 30, 4);
    report.detail().setHeight(4);
    report.detail().add<DBText>(rows, QStringLiteral("NAME")).setGeometry(10, 0, 30, 4);

    const auto document = generate(report);

    EXPECT_EQ(textsOf(document->page(0)), (QStringList{"Group 1", "a", "b", "b", "Group 2", "c", "c"}));
}

// A sub-report's summary shows its pipeline's last row (totals the statement repeats on every row),
// also when the sub-report runs on the master inside a group footer; without rows it shows nothing.
TEST(Generator, SubReportSummaryShowsItsLastRow) {
    struct Case {
        const char* name;
        int rows;
        bool onMaster;
        QStringList expected; // detail lines, then the summary's total and name
    };
    const std::vector<Case> cases = {
        {"three rows", 3, false, {"r0", "r1", "r2", "3,00", "r2", "AFTER"}},
        {"one row", 1, false, {"r0", "1,00", "r0", "AFTER"}},
        {"no rows", 0, false, {"AFTER"}},
        {"on the master", 2, true, {"r0", "r1", "2,00", "r1", "AFTER"}},
    };
    const QStringList fields{QStringLiteral("NAME"), QStringLiteral("TOTAL")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryPipeline master(fields);
        MemoryPipeline other(fields);
        // onMaster makes the sub-report read the same pipeline the group iterates.
        MemoryPipeline& rows = c.onMaster ? master : other;
        for (int i = 0; i < c.rows; ++i)
            rows.addRow({QStringLiteral("r%1").arg(i), double(c.rows)});
        // The group footer prints once the master has rows.
        if (!c.onMaster) master.addRow({QStringLiteral("m"), 99.0});
        Report report;
        report.setPipeline(&master);
        Group& group = report.addGroup(QStringLiteral("DATA_SAIDA"));
        group.footer().setHeight(10);
        auto& sub = group.footer().add<SubReport>(rows);
        sub.setGeometry(0, 0, 80, 4);
        sub.detail().setHeight(4);
        sub.detail().add<DBText>(rows, QStringLiteral("NAME")).setGeometry(0, 0, 40, 4);
        sub.summary().setHeight(4);
        sub.summary()
            .add<DBText>(rows, QStringLiteral("TOTAL"), QStringLiteral("#0.00"))
            .setGeometry(0, 0, 30, 4);
        sub.summary().add<DBText>(rows, QStringLiteral("NAME")).setGeometry(30, 0, 30, 4);
        // AFTER follows the sub-report's actual height, so with no rows it is the only text.
        addLabel(group.footer(), QStringLiteral("AFTER"), 6).placeBelow(sub);

        const auto document = generate(report);

        EXPECT_EQ(textsOf(document->page(0)), c.expected);
    }
}

TEST(Generator, PageNumbersAndPageCountAreFilledIn) {
    MemoryPipeline rows = numberedRows(30);
    Report report;
    report.setPipeline(&rows);
    useSmallPage(report);
    // PageNOfM needs the total, known only after the last page; 30 rows at 13 per page make 3
    // pages.
    report.pageFooter().add<SystemVariable>(SystemVariable::Kind::PageNOfM).setGeometry(40, 0, 40, 4);
    report.pageFooter().add<SystemVariable>(SystemVariable::Kind::PageNumber).setGeometry(80, 0, 10, 4);
    // Every page must show the same print time.
    report.pageHeader().add<SystemVariable>(SystemVariable::Kind::PrintDateTime).setGeometry(40, 0, 40, 4);
    report.detail().setHeight(5);
    report.detail().add<DBText>(rows, QStringLiteral("N")).setGeometry(0, 0, 20, 5);

    const auto document = generate(report);

    ASSERT_EQ(document->pageCount(), 3);
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p + 1);
        const QStringList texts = textsOf(document->page(p));
        EXPECT_TRUE(texts.contains(QStringLiteral("Página %1 de 3").arg(p + 1)))
            << texts.join('|').toStdString();
        EXPECT_TRUE(texts.contains(QString::number(p + 1)));
        EXPECT_TRUE(texts.contains(QStringLiteral("07/03/2024 14:05")));
    }
}

TEST(Generator, BeforePrintRunsBeforeEveryGenerationAndLayoutIsRepeatable) {
    Report report;
    Label& caption = addLabel(report.title(), QString(), 0);
    report.title().setHeight(5);
    int runs = 0;
    // The hook runs at the start of each generate call, so the first run prints run 1 and the
    // second run 2, and equal rects show no layout state carries over.
    report.setBeforePrint([&](Report&) { caption.setCaption(QStringLiteral("run %1").arg(++runs)); });

    const auto first = generate(report);
    const auto second = generate(report);

    EXPECT_EQ(textsOf(first->page(0)), QStringList{"run 1"});
    EXPECT_EQ(textsOf(second->page(0)), QStringList{"run 2"});
    EXPECT_EQ(findText(first->page(0), "run 1")->rect, findText(second->page(0), "run 2")->rect);
}

TEST(Generator, AutoSizedRightAlignedLabelKeepsItsRightEdge) {
    Report report;
    report.title().setHeight(5);
    Label& label = addLabel(report.title(), QStringLiteral("Empresa:"), 0, 0, 30.692);
    label.style().alignment = Qt::AlignRight;
    // With autosize the label shrinks to its text, while right alignment keeps its right edge at
    // left margin + 30.692 mm.
    label.setAutoSize(true);

    const auto document = generate(report);

    const auto run = findText(document->page(0), "Empresa:");
    ASSERT_TRUE(run);
    EXPECT_DOUBLE_EQ(run->rect.right(), report.pageSettings().marginsMm.left() + 30.692);
    EXPECT_LT(run->rect.width(), 30.692);
    EXPECT_GT(run->rect.width(), 5);
}

TEST(Generator, HandsPagesOverAsTheyAreMade) {
    MemoryPipeline rows = numberedRows(100);
    Report report;
    report.setPipeline(&rows);
    useSmallPage(report);
    report.detail().setHeight(5);
    report.detail().add<DBText>(rows, QStringLiteral("N")).setGeometry(0, 0, 20, 5);
    Document document;
    QSignalSpy added(&document, &Document::pageAdded);
    // Generator fills a caller's Document in batches: generateNext(n) adds up to n pages and
    // returns true only once the report is finished.
    Generator generator(report, document, commaDecimal());

    EXPECT_FALSE(generator.generateNext(1));
    EXPECT_EQ(document.pageCount(), 1);
    EXPECT_FALSE(document.isFinished());
    // The document reports progress text while generation is unfinished.
    EXPECT_FALSE(document.statusText().isEmpty());
    EXPECT_FALSE(generator.generateNext(2));
    EXPECT_EQ(document.pageCount(), 3);

    EXPECT_TRUE(generator.generateNext(100));
    EXPECT_TRUE(document.isFinished());
    EXPECT_EQ(document.pageCount(), 8);
    // pageAdded fires once per page, eight in all, so pages can be shown as they are made.
    EXPECT_EQ(added.count(), 8);
}

} // namespace
