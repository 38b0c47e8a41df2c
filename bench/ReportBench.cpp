// The report engine on a 10,000-line report: how soon the first page is on screen, how long the
// whole PDF takes, and the process's peak memory after each.
#include "platform/report/DBText.h"
#include "platform/report/Label.h"
#include "platform/report/MemoryPipeline.h"
#include "platform/report/PdfFileDevice.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/report/ScreenDevice.h"
#include "platform/report/SystemVariable.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

using namespace platform::report;

namespace {

constexpr int detailLines = 10000;

// Peak resident memory of the process so far, in megabytes.
double peakMemoryMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// An A4 list of 10,000 lines: number, description, date and an amount in "##,#0.00", under a page
// header and over a "page N of M" footer.
struct LedgerReport {
    LedgerReport()
        : rows({QStringLiteral("NUMERO"), QStringLiteral("DESCRICAO"), QStringLiteral("DATA"),
                QStringLiteral("VALOR")}) {
        const QDate start(2024, 1, 1);
        for (int i = 1; i <= detailLines; ++i)
            rows.addRow(
                {i, QStringLiteral("Título a receber %1").arg(i), start.addDays(i % 365), i * 137.45});
        report.setPipeline(&rows);
        report.pageHeader().setHeight(12);
        report.pageHeader().add<Label>(QStringLiteral("Movimento financeiro")).setGeometry(0, 0, 120, 6);
        report.detail().setHeight(4.5);
        report.detail().add<DBText>(rows, QStringLiteral("NUMERO")).setGeometry(0, 0, 20, 4);
        report.detail().add<DBText>(rows, QStringLiteral("DESCRICAO")).setGeometry(22, 0, 90, 4);
        report.detail().add<DBText>(rows, QStringLiteral("DATA")).setGeometry(115, 0, 25, 4);
        DBText& amount =
            report.detail().add<DBText>(rows, QStringLiteral("VALOR"), QStringLiteral("##,#0.00"));
        amount.setGeometry(145, 0, 45, 4);
        amount.style().alignment = Qt::AlignRight;
        report.pageFooter().setHeight(6);
        report.pageFooter().add<SystemVariable>(SystemVariable::Kind::PageNOfM).setGeometry(150, 1, 40, 4);
    }

    MemoryPipeline rows;
    Report report;
};

void BM_FirstPageOnScreen(benchmark::State& state) {
    LedgerReport ledger;
    for (auto _ : state) {
        ReportViewer viewer;
        viewer.resize(1000, 800);
        ScreenDevice screen(viewer);
        // The first page is in the viewer when print() returns; the rest would follow from the
        // event loop, which this loop never runs.
        screen.print(ledger.report);
        if (viewer.pageCount() < 1) state.SkipWithError("no page on screen");
        benchmark::DoNotOptimize(viewer.currentPage());
    }
    state.counters["peak_MB"] = peakMemoryMb();
}

void BM_WholePdf(benchmark::State& state) {
    LedgerReport ledger;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ledger.pdf"));
    for (auto _ : state)
        PdfFileDevice(path).print(ledger.report);
    state.counters["pdf_MB"] = double(QFile(path).size()) / (1024 * 1024);
    state.counters["peak_MB"] = peakMemoryMb();
}

} // namespace

BENCHMARK(BM_FirstPageOnScreen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WholePdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
