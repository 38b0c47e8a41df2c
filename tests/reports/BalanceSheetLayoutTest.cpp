// The balance sheet's printed pages: what each page shows, where, and in which order, generated
// from the three statements on the embedded server (or from rows in memory with the same fields).
// Expected positions are worked out from the designed ones: page margin + band top + element top.
#include "BalanceSheetFixture.h"

#include "platform/report/Document.h"
#include "platform/report/Generator.h"
#include "platform/report/Image.h"
#include "platform/report/Label.h"
#include "platform/report/MemoryPipeline.h"
#include "platform/report/PdfFileDevice.h"
#include "platform/report/TextMetrics.h"
#include "reports/balance_sheet/BalanceSheetLayout.h"

#include <QProcess>
#include <algorithm>
#include <cmath>

using namespace platform::report;
using platform::Variant;
using reports::balance_sheet::BalanceSheetLayout;

namespace {

// Page margin in millimetres; expected positions add it to the designed coordinates.
constexpr double kMargin = 6.35;
constexpr double kPageHeight = 279.4;
// 6.35 + 41.54 = 47.89 mm, where the body starts below the page header.
constexpr double kBodyTop = kMargin + 41.54;                 // below the page header
// 279.4 - 6.35 - 4.498 = 268.552 mm, the top of the page footer's band.
constexpr double kFooterTop = kPageHeight - kMargin - 4.498; // the page footer's band
constexpr double kTolerance = 1e-6;

// Comma for decimals and dot for thousands, so 1234.5 prints "1.234,50". The fixed print time
// keeps the footer's issue text the same on every run.
GenerationOptions commaDecimal() {
    GenerationOptions options;
    options.separators = {u',', u'.'};
    options.printTime = QDateTime(QDate(2026, 4, 2), QTime(9, 7));
    return options;
}

// Generates every page into a new document, with the comma-decimal options.
std::unique_ptr<Document> generate(Report& report) {
    auto document = std::make_unique<Document>();
    Generator(report, *document, commaDecimal()).generateAll();
    return document;
}

std::vector<TextRun> textRuns(const Page& page) {
    std::vector<TextRun> runs;
    for (const DrawItem& item : page.items)
        if (const auto* run = std::get_if<TextRun>(&item)) runs.push_back(*run);
    return runs;
}

// The page's texts in reading order: line by line from the top, each line from the left. Texts
// whose tops lie within half a millimetre share a line (a value may stand a little above its caption).
std::vector<TextRun> sortedRuns(const Page& page) {
    // Runs are first sorted by top, stably, so equal tops keep their draw order. Each line then
    // starts at the first unplaced run and takes every later run whose top is at most 0.5 mm below
    // it, sorted left to right. Tops 10.0, 10.3 and 10.6 give the lines {10.0, 10.3} and {10.6},
    // since the limit is measured from the line's first top.
    std::vector<TextRun> runs = textRuns(page);
    std::stable_sort(runs.begin(), runs.end(),
                     [](const TextRun& a, const TextRun& b) { return a.rect.top() < b.rect.top(); });
    std::vector<TextRun> sorted;
    for (auto line = runs.begin(); line != runs.end();) {
        const double lineTop = line->rect.top();
        const auto end = std::find_if(line, runs.end(),
                                      [&](const TextRun& run) { return run.rect.top() > lineTop + 0.5; });
        std::stable_sort(line, end,
                         [](const TextRun& a, const TextRun& b) { return a.rect.left() < b.rect.left(); });
        sorted.insert(sorted.end(), line, end);
        line = end;
    }
    return sorted;
}

// Lists compare as text, so that a failure shows which line differs.
std::string joined(const QStringList& texts) {
    return texts.join(u'\n').toStdString();
}

QStringList readingOrder(const Page& page) {
    QStringList texts;
    for (const TextRun& run : sortedRuns(page))
        texts << run.text;
    return texts;
}

// The texts of the body only: between the page header and the page footer.
QStringList bodyTexts(const Page& page) {
    QStringList texts;
    for (const TextRun& run : sortedRuns(page))
        if (run.rect.top() >= kBodyTop - kTolerance && run.rect.top() < kFooterTop - kTolerance)
            texts << run.text;
    return texts;
}

// Returns the first match in draw order, not in reading order.
std::optional<TextRun> findText(const Page& page, const QString& text) {
    for (const TextRun& run : textRuns(page))
        if (run.text == text) return run;
    return std::nullopt;
}

QString pdfText(const QString& path) {
    QProcess process;
    // With -layout and "-" as the output, pdftotext writes the page text to standard output and
    // ends each page with a form feed, which the page count below relies on.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // On failure, or after 30 seconds, it returns a marker that contains none of the expected
    // texts, so the test fails and prints the marker.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(process.readAllStandardOutput());
}

// What the form puts into the header and footer before every rendering.
void fillCaptions(BalanceSheetLayout& layout, const QImage& logo) {
    // The step runs before every rendering. It captures the layout by reference, so the layout
    // must outlive generation, and the logo by value.
    layout.ppReport.setBeforePrint([&layout, logo](Report&) {
        layout.ppImage1->setImage(logo);
        layout.ppEmpresaLocal->setCaption(QStringLiteral(" <Todas>"));
        layout.ppEmpresa->setCaption(QStringLiteral("( 01) Empresa Modelo Ltda"));
        layout.ppPeriodo->setCaption(QStringLiteral("01/03/2026 a 31/03/2026"));
        layout.ppDataBase->setCaption(QStringLiteral("31/03/2026"));
        layout.ppAlmoxarifado->setCaption(QStringLiteral("12,7"));
        layout.ppNomeUsuario->setCaption(QStringLiteral("TESTER"));
    });
}

QImage sampleLogo() {
    // A solid 40x20 image; only its presence matters, since it is stretched into the designed box.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    return logo;
}

// The header's texts in reading order, with the captions fillCaptions sets between the labels.
const QStringList kHeaderTexts{"Balanço Patrimonial",
                               "Empresa Local:",
                               " <Todas>",
                               "Empresa:",
                               "( 01) Empresa Modelo Ltda",
                               "Período:",
                               "01/03/2026 a 31/03/2026",
                               "Data Base:",
                               "31/03/2026",
                               "CTB004",
                               "Almoxarifado:",
                               "12,7"};

QStringList footerTexts(int page) {
    // The page number comes last, so the footer of each page of a long report can be told apart.
    return {"VELTRANA Software", "TESTER", "Emissão:", "02/04/2026 09:07", "Página:", QString::number(page)};
}

// Every text lies inside its page, the body's between header and footer, no two texts of a page
// overlap, and no text is wider than the box that would clip it.
void expectReadablePages(const Document& document) {
    // Widths are measured with the run's own font and given 0.01 mm of slack. Each text must also
    // stay within the 215.9 mm letter width less the margins, and every pair of texts on a page is
    // checked for overlap.
    TextMetrics metrics;
    for (int p = 0; p < document.pageCount(); ++p) {
        SCOPED_TRACE(p + 1);
        const std::vector<TextRun> runs = textRuns(document.page(p));
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const TextRun& run = runs[i];
            EXPECT_LE(metrics.width(run.font, run.text), run.rect.width() + 0.01)
                << run.text.toStdString() << " is clipped";
            EXPECT_GE(run.rect.left(), kMargin - kTolerance) << run.text.toStdString();
            EXPECT_LE(run.rect.right(), 215.9 - kMargin + kTolerance) << run.text.toStdString();
            const bool inFooter = run.rect.top() >= kFooterTop - kTolerance;
            // Header texts lie above kBodyTop and footer texts start at kFooterTop, so only body
            // texts are checked against the footer.
            if (!inFooter && run.rect.top() >= kBodyTop) {
                EXPECT_LE(run.rect.bottom(), kFooterTop + kTolerance)
                    << run.text.toStdString() << " reaches the footer";
            }
            for (std::size_t j = i + 1; j < runs.size(); ++j)
                EXPECT_FALSE(run.rect.intersects(runs[j].rect))
                    << run.text.toStdString() << " overlaps " << runs[j].text.toStdString();
        }
    }
}

// ----- Through the statements on the embedded server -----

class BalanceSheetLayoutTest : public BalanceSheetFixture {
protected:
    // An open receivable of origin D on a commitment of an asset group.
    void addAssetReceivable(int id, double valor, int empenho) {
        // Origin D with a commitment; once the commitment is in an "A" group, the value prints as
        // an asset account line.
        addReceivable({.id = id, .origem = "D", .valor = valor, .empenho = Variant(empenho)});
    }
    // An open payable of origin D allocated to a commitment of a liability group.
    void addLiabilityPayable(int id, double valor, int empenho) {
        // The allocation uses the payable's id both as its own id and as the title it allocates,
        // with the amount left null.
        addPayable({.id = id, .origem = "D", .valor = valor});
        addAllocation(id, id, empenho);
    }

    std::unique_ptr<Document> render() {
        // Opens the three statements for March with both company arguments at 0, then lays them
        // out.
        run(march());
        // Kept in a member, so the layout, and the reference that fillCaptions captures, live as
        // long as the test.
        layout = std::make_unique<BalanceSheetLayout>(relatorio, estoque, passivo);
        fillCaptions(*layout, sampleLogo());
        return generate(layout->ppReport);
    }

    std::unique_ptr<BalanceSheetLayout> layout;
};

TEST_F(BalanceSheetLayoutTest, EmptyLedgerPrintsOnePageWithEveryFigureZero) {
    const auto document = render();

    // Even with no ledger rows, every section prints once, on a single page, with zero figures.
    ASSERT_EQ(document->pageCount(), 1);
    const Page& page = document->page(0);
    EXPECT_EQ(page.sizeMm, QSizeF(215.9, 279.4)) << "letter paper, portrait";
    const QStringList body{"ATIVO",
                           "CONTAS A RECEBER",
                           "0,00",
                           "ESTOQUE",
                           "0,00",
                           "0,00",
                           "PASSIVO",
                           "CONTAS A PAGAR",
                           "0,00",
                           "0,00",
                           "PREJUÍZO ACUMULADO NO PERÍODO",
                           "0,00",
                           "Diferença de Balanço",
                           "0,00"};
    EXPECT_EQ(joined(readingOrder(page)), joined(kHeaderTexts + body + footerTexts(1)));
    expectReadablePages(*document);
}

// Each text's page position: the band's place on the page plus the designed position. In the
// empty report the assets title band starts at the body top + 1.806 (the section's top in the group
// footer), each band follows the one before, and the liabilities region starts 2.141 below the end
// of the assets.
TEST_F(BalanceSheetLayoutTest, EveryTextStandsWhereItIsDesigned) {
    const auto document = render();
    ASSERT_EQ(document->pageCount(), 1);
    const Page& page = document->page(0);

    // From kBodyTop = 47.89: assets title 49.696, assets row 57.105, assets summary 60.923, stock
    // row 65.943, stock summary 69.383 and end of assets 74.939.
    const double assetsTitle = kBodyTop + 1.806;
    const double assetsRow = assetsTitle + 7.409;
    const double assetsSummary = assetsRow + 3.818;
    const double stockRow = assetsSummary + 5.020;
    const double stockSummary = stockRow + 3.440;
    const double assetsEnd = stockSummary + 5.556;
    // 74.939 + 2.141 + 1.419 = 78.499, where the 1.419 (10.944 - 9.525) is the section's place in
    // its region.
    const double liabilitiesTitle = assetsEnd + 2.141 + (10.944 - 9.525);
    const double liabilitiesRow = liabilitiesTitle + 7.408;
    const double liabilitiesSummary = liabilitiesRow + 3.704;

    enum Edge { Left, Right };
    struct Expected {
        QString text;
        // Counts from 0 among the runs with this text; the seven "0,00" figures are numbered 0 to
        // 6 in reading order.
        int occurrence; // among equal texts, in reading order
        Edge edge;
        double x; // from the printable area's left
        double top;
        QFont font;
    };
    const QFont regular = TextStyle::arial(8);
    const QFont bold = TextStyle::arial(8, true);
    const QFont italic = TextStyle::arial(8, false, true);
    // For example, the title's right edge is 6.35 + 153.447 + 49.212 = 209.009 mm. Right-aligned
    // texts are placed by their right edge, left-aligned ones by their left edge.
    const std::vector<Expected> cases = {
        {"Balanço Patrimonial", 0, Right, 153.447 + 49.212, kMargin + 14.552, TextStyle::arial(14, true)},
        {"Empresa Local:", 0, Right, 30.692, kMargin + 22.490, italic},
        {" <Todas>", 0, Left, 31.329, kMargin + 22.490, italic},
        {"Empresa:", 0, Right, 30.692, kMargin + 26.228, italic},
        {"( 01) Empresa Modelo Ltda", 0, Left, 31.329, kMargin + 26.228, italic},
        {"Período:", 0, Right, 30.692, kMargin + 29.973, italic},
        {"01/03/2026 a 31/03/2026", 0, Left, 31.329, kMargin + 29.973, italic},
        {"Data Base:", 0, Right, 30.692, kMargin + 33.849, italic},
        {"31/03/2026", 0, Left, 31.329, kMargin + 33.849, italic},
        {"Almoxarifado:", 0, Right, 30.692, kMargin + 37.439, italic},
        {"12,7", 0, Left, 31.329, kMargin + 37.439, italic},
        {"CTB004", 0, Left, 189.402, kMargin + 36.771, TextStyle::arial(10, true)},
        {"ATIVO", 0, Left, 2.117, assetsTitle + 1.245, TextStyle::arial(9, true)},
        {"CONTAS A RECEBER", 0, Left, 1.588, assetsRow, regular},
        {"0,00", 0, Right, 114.601 + 33.680, assetsRow, regular},
        {"ESTOQUE", 0, Left, 1.523, stockRow, regular},
        {"0,00", 1, Right, 114.268 + 33.536, stockRow, regular},
        {"0,00", 2, Right, 114.346 + 33.458, stockSummary + 0.529, bold},
        {"PASSIVO", 0, Left, 2.381, liabilitiesTitle + 1.245, TextStyle::arial(9, true)},
        {"CONTAS A PAGAR", 0, Left, 2.315, liabilitiesRow, regular},
        {"0,00", 3, Right, 114.600 + 33.602, liabilitiesRow, regular},
        {"0,00", 4, Right, 114.565 + 33.602, liabilitiesSummary + 0.528, bold},
        {"PREJUÍZO ACUMULADO NO PERÍODO", 0, Left, 2.381, liabilitiesSummary + 7.144, bold},
        {"0,00", 5, Right, 114.565 + 33.602, liabilitiesSummary + 7.025, bold},
        {"Diferença de Balanço", 0, Left, 2.381, liabilitiesSummary + 10.583, bold},
        {"0,00", 6, Right, 114.565 + 33.602, liabilitiesSummary + 10.643, bold},
        {"VELTRANA Software", 0, Left, 2.646, kFooterTop + 0.529, regular},
        {"TESTER", 0, Left, 77.788, kFooterTop + 0.529, regular},
        {"Emissão:", 0, Left, 129.047, kFooterTop + 0.529, regular},
        {"02/04/2026 09:07", 0, Left, 141.745, kFooterTop + 0.529, regular},
        {"Página:", 0, Left, 189.197, kFooterTop + 0.529, regular},
        {"1", 0, Left, 199.250, kFooterTop + 0.529, regular},
    };

    const std::vector<TextRun> runs = sortedRuns(page);
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " #" + std::to_string(c.occurrence));
        std::vector<TextRun> matching;
        std::copy_if(runs.begin(), runs.end(), std::back_inserter(matching),
                     [&](const TextRun& run) { return run.text == c.text; });
        // The numbered occurrence must exist among the matching runs before it is indexed.
        ASSERT_GT(int(matching.size()), c.occurrence);
        const TextRun& run = matching[std::size_t(c.occurrence)];
        // Checks only the edge the text is aligned to, within 1e-6 mm.
        EXPECT_NEAR(c.edge == Left ? run.rect.left() : run.rect.right(), kMargin + c.x, 1e-6);
        EXPECT_NEAR(run.rect.top(), c.top, 1e-6);
        EXPECT_EQ(run.font, c.font);
        EXPECT_EQ(bool(run.alignment & Qt::AlignRight), c.edge == Right);
    }
}

TEST_F(BalanceSheetLayoutTest, RulesLogoAndGreyBoxKeepTheirDesign) {
    const auto document = render();
    const Page& page = document->page(0);

    std::vector<QLineF> rules;
    std::vector<RectRun> boxes;
    std::vector<ImageRun> images;
    for (const DrawItem& item : page.items) {
        if (const auto* line = std::get_if<LineRun>(&item)) {
            // Every rule on the page is drawn 0.75 pt wide.
            EXPECT_EQ(line->weightPt, 0.75);
            rules.push_back(line->line);
        }
        if (const auto* box = std::get_if<RectRun>(&item)) boxes.push_back(*box);
        if (const auto* image = std::get_if<ImageRun>(&item)) images.push_back(*image);
    }
    // The same chain as in the positions test: stock summary 69.383 and liabilities summary
    // 89.611.
    const double stockSummary = kBodyTop + 1.806 + 7.409 + 3.818 + 5.020 + 3.440;
    const double liabilitiesSummary = stockSummary + 5.556 + 2.141 + (10.944 - 9.525) + 7.408 + 3.704;
    // A horizontal rule starting at margin + left, at the given top.
    const auto rule = [](double left, double top, double length) {
        return QLineF(kMargin + left, top, kMargin + left + length, top);
    };
    std::vector<QLineF> expected = {
        rule(2.646, kMargin + 20.638, 200.228),           // under the logo and title
        rule(0.998, kMargin + 41.253, 201.864),           // closing the header
        rule(1.436, stockSummary + 0.265, 154.750),       // over the grand total of assets
        rule(2.049, liabilitiesSummary + 0.143, 154.635), // over the total of liabilities
        rule(2.646, kFooterTop, 210.414),                 // the page footer's
    };
    // Rules are sorted by top before comparing, so draw order does not matter; there must be
    // exactly five.
    const auto byTop = [](const QLineF& a, const QLineF& b) { return a.y1() < b.y1(); };
    std::sort(rules.begin(), rules.end(), byTop);
    ASSERT_EQ(rules.size(), expected.size());
    for (std::size_t i = 0; i < rules.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(rules[i].x1(), expected[i].x1(), 1e-6);
        EXPECT_NEAR(rules[i].x2(), expected[i].x2(), 1e-6);
        EXPECT_NEAR(rules[i].y1(), expected[i].y1(), 1e-6);
        EXPECT_NEAR(rules[i].y2(), expected[i].y2(), 1e-6);
    }

    ASSERT_EQ(boxes.size(), 1u);
    // Exactly one filled box, drawn with no border.
    EXPECT_EQ(boxes[0].rect, QRectF(kMargin + 188.107, kMargin + 36.314, 14.552, 5.027));
    EXPECT_EQ(boxes[0].fill, QColor(201, 201, 201)) << "colour 13224393";
    EXPECT_EQ(boxes[0].borderWidthPt, 0);

    ASSERT_EQ(images.size(), 1u);
    // The logo box starts at the top margin and stretches the image to fill it.
    EXPECT_EQ(images[0].rect, QRectF(kMargin + 2.646, kMargin, 51.858, 20.373));
    EXPECT_EQ(images[0].fit, ImageRun::Fit::Stretch);
}

// The figures as the statements compute them, each on its own line in query order.
TEST_F(BalanceSheetLayoutTest, PrintsTheStatementsFigures) {
    addReceivable({.id = 1, .valor = 1000.5});
    // An account with a check digit prints as number-digit, "4410-7"; one without a digit prints
    // its number alone, "120".
    addBankAccount(
        {.id = 1, .numero = "4410", .digito = Variant("7"), .nome = "Banco Beta", .saldoInicial = 2500});
    addBankAccount({.id = 2, .numero = "120", .nome = "Banco Alfa", .saldoInicial = -75.25});
    addAccount(1, "1.1.3", "Adiantamentos");
    addAccount(2, "2.1.1", "Empréstimos");
    // Groups of type "A" and "P" booked to accounts 1.1.3 and 2.1.1, so their lines show the
    // account's code and description.
    addCommitment(10, "A", Variant(1));
    addCommitment(20, "P", Variant(2));
    // The receivable on commitment 10 prints in the stock region after ESTOQUE, as "1.1.3",
    // "Adiantamentos", "300,00".
    addAssetReceivable(2, 300, 10);
    addPayable({.id = 1, .valor = 800});
    // The payable allocated to commitment 20 prints under the liabilities after CONTAS A PAGAR.
    addLiabilityPayable(2, 5000, 20);

    const auto document = render();

    ASSERT_EQ(document->pageCount(), 1);
    // Assets 1000.50 + 2500 - 75.25 + 300 = 3725.25; liabilities 5800; loss 3725.25 - 5800.
    EXPECT_EQ(joined(bodyTexts(document->page(0))), joined({"ATIVO",
                                                            "CONTAS A RECEBER",
                                                            "1.000,50",
                                                            "120",
                                                            "Banco Alfa",
                                                            "-75,25",
                                                            "4410-7",
                                                            "Banco Beta",
                                                            "2.500,00",
                                                            "ESTOQUE",
                                                            "0,00",
                                                            "1.1.3",
                                                            "Adiantamentos",
                                                            "300,00",
                                                            "3.725,25",
                                                            "PASSIVO",
                                                            "CONTAS A PAGAR",
                                                            "800,00",
                                                            "2.1.1",
                                                            "Empréstimos",
                                                            "5.000,00",
                                                            "5.800,00",
                                                            "PREJUÍZO ACUMULADO NO PERÍODO",
                                                            "-2.074,75",
                                                            "Diferença de Balanço",
                                                            "2.074,75"}));
    expectReadablePages(*document);
}

TEST_F(BalanceSheetLayoutTest, PdfHoldsTheReportsText) {
    // Rounded to two places with dot groups, it prints "1.234.567,89".
    addReceivable({.id = 1, .valor = 1234567.891});
    run(march());
    BalanceSheetLayout pdfLayout(relatorio, estoque, passivo);
    fillCaptions(pdfLayout, sampleLogo());
    const QString path = dir.file(QStringLiteral("balanco.pdf"));

    // The PDF is written with the same separators and print time that generate uses.
    PdfFileDevice(path).print(pdfLayout.ppReport, commaDecimal());

    const QString text = pdfText(path);
    for (const char* expected :
         {"Balanço Patrimonial", "Empresa Local:", "<Todas>", "Período:", "01/03/2026 a 31/03/2026", "CTB004",
          "ATIVO", "CONTAS A RECEBER", "1.234.567,89", "ESTOQUE", "PASSIVO", "CONTAS A PAGAR",
          "PREJUÍZO ACUMULADO NO PERÍODO", "Diferença de Balanço", "VELTRANA Software", "TESTER",
          "Emissão:", "02/04/2026 09:07", "Página:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // pdftotext ends each page with a form feed, so a count of one means one page.
    EXPECT_EQ(text.count(u'\f'), 1) << "one page";
}

// ----- Rows in memory -----

const QStringList kRelatorioFields{
    "NUMERO_CONTA", "DESCRICAO",         "DESCRICAO_CONTA", "DESCRICAO_CONTA_NUMERO_CONTA",
    "VALOR_TOTAL",  "SALDO_TOTAL_CONTA", "ORDEM",           "SALDO_TOTAL"};
// The order of each field list is the column order the rows in addRow follow.
const QStringList kEstoqueFields{"DESCRICAO",   "DESCRICAO_CONTA",   "VALOR", "ORDEM",
                                 "TOTAL_ATIVO", "TOTAL_GERAL_ATIVO", "CONTA"};
const QStringList kPassivoFields{"DESCRICAO",          "DESCRICAO_CONTA",   "VALOR", "ORDEM", "TOTAL_PASSIVO",
                                 "PREJUIZO_ACUMULADO", "DIFERENCA_BALANCO", "CONTA"};

// Pipelines with the statements' fields: relatorio and estoque hold one zero row each and passivo
// starts empty for tests to fill. They are declared before layout, so they already exist when
// layout is built over them.
struct MemoryLayout {
    MemoryPipeline relatorio{kRelatorioFields,
                             {{QVariant(), "CONTAS A RECEBER", QVariant(), " ", 0.0, 0.0, 0, 0.0}}};
    MemoryPipeline estoque{kEstoqueFields, {{"ESTOQUE", QVariant(), 0.0, 0, 0.0, 0.0, QVariant()}}};
    MemoryPipeline passivo{kPassivoFields};
    BalanceSheetLayout layout{relatorio, estoque, passivo};
};

// The accumulated loss keeps its sign; the balance difference below it is the same amount without.
TEST(BalanceSheetLayoutFigures, LossIsSignedAndDifferenceIsNot) {
    struct Case {
        double ativo;
        double passivo;
        const char* prejuizo;
        const char* diferenca;
    };
    // A loss of 1234.5 is signed in the loss line and unsigned in the difference; a gain prints
    // positive in both. 0.5 - 0.505 is about -0.005 and prints as "-0,01" and "0,01"; equal totals
    // print zero.
    const std::vector<Case> cases = {
        {100, 1334.5, "-1.234,50", "1.234,50"},
        {1234567.891, 0, "1.234.567,89", "1.234.567,89"},
        {0.5, 0.505, "-0,01", "0,01"},
        {10, 10, "0,00", "0,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prejuizo);
        MemoryLayout m;
        // Following kPassivoFields, loss goes in as PREJUIZO_ACUMULADO and its absolute value as
        // DIFERENCA_BALANCO.
        const double loss = c.ativo - c.passivo;
        m.passivo.addRow(
            {"CONTAS A PAGAR", QVariant(), c.passivo, 0, c.passivo, loss, std::abs(loss), QVariant()});
        fillCaptions(m.layout, sampleLogo());

        const auto document = generate(m.layout.ppReport);

        const Page& page = document->page(0);
        const auto lossLabel = findText(page, "PREJUÍZO ACUMULADO NO PERÍODO");
        const auto differenceLabel = findText(page, "Diferença de Balanço");
        ASSERT_TRUE(lossLabel && differenceLabel);
        // Texts on the label's line: tops within 0.2 mm of the label's top, with the label itself
        // left out.
        const auto onLineOf = [&](const TextRun& label) {
            QStringList texts;
            for (const TextRun& run : textRuns(page))
                if (run.text != label.text && std::abs(run.rect.top() - label.rect.top()) < 0.2)
                    texts << run.text;
            return texts;
        };
        EXPECT_EQ(joined(onLineOf(*lossLabel)), c.prejuizo);
        EXPECT_EQ(joined(onLineOf(*differenceLabel)), c.diferenca);
    }
}

// Enough bank accounts and liabilities for the sections to cross pages: every page has its header
// and footer, no line is lost or repeated, and the liabilities follow the assets on the same page.
TEST(BalanceSheetLayoutFigures, LongSectionsContinueOnNewPagesAndLiabilitiesFollowTheAssets) {
    constexpr int kBanks = 75;
    constexpr int kLiabilities = 60;
    // Numbers are padded to three digits ("Banco 007"), so the names sort as text in numeric
    // order.
    const auto banco = [](int i) { return QStringLiteral("Banco %1").arg(i, 3, 10, QChar(u'0')); };
    const auto conta = [](int i) { return QStringLiteral("2.1.%1").arg(i, 3, 10, QChar(u'0')); };
    const auto passivo = [](int i) { return QStringLiteral("Passivo %1").arg(i, 3, 10, QChar(u'0')); };
    // Assets are 10 + 20 + ... + 750 = 28500 and liabilities 100 + 200 + ... + 6000 = 183000, so
    // the loss is -154500.
    double assets = 0;
    for (int i = 1; i <= kBanks; ++i)
        assets += i * 10.0;
    double liabilities = 0;
    for (int i = 1; i <= kLiabilities; ++i)
        liabilities += i * 100.0;
    const double loss = assets - liabilities;

    MemoryLayout m;
    for (int i = 1; i <= kBanks; ++i)
        m.relatorio.addRow({QString::number(1000 + i), QVariant(), banco(i),
                            QString::number(1000 + i) + ' ' + banco(i), i * 10.0, assets, 1, assets});
    // The stock row carries 28500 as both TOTAL_ATIVO and TOTAL_GERAL_ATIVO; it prints as the
    // assets' grand total, "28.500,00".
    m.estoque = MemoryPipeline(kEstoqueFields, {{"ESTOQUE", QVariant(), 0.0, 0, assets, assets, QVariant()}});
    // One ORDEM 0 title row for the payables, then sixty ORDEM 1 rows, each with an account code,
    // a description and a value.
    m.passivo.addRow({"CONTAS A PAGAR", QVariant(), 0.0, 0, liabilities, loss, std::abs(loss), QVariant()});
    for (int i = 1; i <= kLiabilities; ++i)
        m.passivo.addRow({QVariant(), passivo(i), i * 100.0, 1, liabilities, loss, std::abs(loss), conta(i)});
    fillCaptions(m.layout, sampleLogo());

    const auto document = generate(m.layout.ppReport);

    ASSERT_GE(document->pageCount(), 2);
    QStringList body;
    int assetsEndPage = -1;
    int liabilitiesPage = -1;
    for (int p = 0; p < document->pageCount(); ++p) {
        SCOPED_TRACE(p + 1);
        const QStringList texts = readingOrder(document->page(p));
        // On every page the first 12 texts are the header, and the last six are the footer with
        // that page's number.
        EXPECT_EQ(joined(texts.mid(0, kHeaderTexts.size())), joined(kHeaderTexts));
        EXPECT_EQ(joined(texts.mid(texts.size() - 6)), joined(footerTexts(p + 1)));
        body << bodyTexts(document->page(p));
        // The page that shows ESTOQUE is where the assets end.
        if (texts.contains("ESTOQUE")) assetsEndPage = p;
        if (texts.contains("PASSIVO")) liabilitiesPage = p;
    }
    // The report's own format with comma decimals: 28500 becomes "28.500,00".
    const auto money = [](double value) { return formatValue(value, "##,#0.00", {u',', u'.'}); };
    QStringList expected{"ATIVO", "CONTAS A RECEBER", "0,00"};
    for (int i = 1; i <= kBanks; ++i)
        expected << QString::number(1000 + i) << banco(i) << money(i * 10.0);
    expected << "ESTOQUE"
             << "0,00" << money(assets) << "PASSIVO"
             << "CONTAS A PAGAR"
             << "0,00";
    for (int i = 1; i <= kLiabilities; ++i)
        expected << conta(i) << passivo(i) << money(i * 100.0);
    // The difference is -loss, here 154500, printed without a sign.
    expected << money(liabilities) << "PREJUÍZO ACUMULADO NO PERÍODO" << money(loss) << "Diferença de Balanço"
             << money(-loss);
    EXPECT_EQ(joined(body), joined(expected));

    ASSERT_GT(assetsEndPage, 0) << "the assets run past the first page";
    EXPECT_EQ(liabilitiesPage, assetsEndPage) << "the liabilities start right after the assets";
    const Page& page = document->page(assetsEndPage);
    const auto grandTotal = findText(page, money(assets));
    const auto title = findText(page, "PASSIVO");
    ASSERT_TRUE(grandTotal && title);
    // From the grand total's line to the liabilities title: the rest of the stock summary, the gap
    // between the regions, the section's place in its region and the title's place in its band.
    EXPECT_NEAR(title->rect.top() - grandTotal->rect.top(),
                (5.556 - 0.529) + 2.141 + (10.944 - 9.525) + 1.245, 1e-6);
    // The sixty liabilities rows cross at least one more page.
    EXPECT_GT(document->pageCount(), liabilitiesPage + 1) << "the liabilities too cross a page";
    expectReadablePages(*document);
}

// A logo that cannot be loaded leaves its box blank; nothing else on the page changes.
TEST(BalanceSheetLayoutFigures, MissingLogoLeavesTheRestUnchanged) {
    // Describes every text, rule and box with its position, but no images, so the pages with and
    // without a logo can be compared.
    const auto describe = [](const Page& page) {
        QStringList items;
        for (const DrawItem& item : page.items) {
            if (const auto* run = std::get_if<TextRun>(&item))
                items << QStringLiteral("text %1 %2,%3,%4,%5")
                             .arg(run->text)
                             .arg(run->rect.left())
                             .arg(run->rect.top())
                             .arg(run->rect.width())
                             .arg(run->rect.height());
            else if (const auto* line = std::get_if<LineRun>(&item))
                items << QStringLiteral("line %1,%2,%3,%4")
                             .arg(line->line.x1())
                             .arg(line->line.y1())
                             .arg(line->line.x2())
                             .arg(line->line.y2());
            else if (const auto* box = std::get_if<RectRun>(&item))
                items << QStringLiteral("box %1,%2").arg(box->rect.left()).arg(box->rect.top());
        }
        return items;
    };
    struct Case {
        const char* name;
        QImage logo;
        int images;
    };
    QStringList withLogo;
    // The logo case runs first, so withLogo is taken from it and the no-logo page is compared
    // against it.
    for (const Case& c : {Case{"logo", sampleLogo(), 1}, Case{"no logo", QImage(), 0}}) {
        SCOPED_TRACE(c.name);
        MemoryLayout m;
        // A payables row, so the liabilities part has data to print.
        m.passivo.addRow({"CONTAS A PAGAR", QVariant(), 0.0, 0, 0.0, 0.0, 0.0, QVariant()});
        fillCaptions(m.layout, c.logo);

        const auto document = generate(m.layout.ppReport);

        ASSERT_EQ(document->pageCount(), 1);
        const Page& page = document->page(0);
        // One image is drawn with the logo and none without it.
        EXPECT_EQ(std::count_if(page.items.begin(), page.items.end(),
                                [](const DrawItem& item) { return std::holds_alternative<ImageRun>(item); }),
                  c.images);
        if (withLogo.isEmpty())
            withLogo = describe(page);
        else
            EXPECT_EQ(joined(describe(page)), joined(withLogo));
    }
}

} // namespace
