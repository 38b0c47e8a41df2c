// How long a fresh demo database takes to create and fill, and how many rows a second that is.
#include "server/demo/DemoData.h"
#include "server/schema/Schema.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_CreateAndFillDemoDatabase(benchmark::State& state) {
    server::DemoOptions options;
    options.scale = int(state.range(0));
    qint64 rows = 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("demo.db"));
        server::createDatabase(path, {QStringLiteral("demo"), QStringLiteral("bench-password"),
                                      QStringLiteral("bench-role-password")});
        rows += server::fillDemoData(path, options).rows;
    }
    state.counters["rows"] = benchmark::Counter(double(rows));
    state.counters["rows_per_second"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_CreateAndFillDemoDatabase)
    ->Arg(1)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
