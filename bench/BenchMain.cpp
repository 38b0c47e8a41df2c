// erp_bench's entry point. The application object lives in main, so it is destroyed before the
// process's static objects: Qt's clean-up at its destruction still finds Qt's own globals alive.
#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    // Windows and viewers need an application object; the benchmarks need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
