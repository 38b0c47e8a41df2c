// What a user waits for when the host opens the balance sheet: from loading the plug-in to its form
// on screen (load, DBSync, the export, the form exposed), beside a bare Qt window shown by the same
// process, which is the floor any window pays.
#include "data/session/ServerSessionSetup.h"
#include "platform/db/Database.h"
#include "platform/db_embedded/EmbeddedServerRegistration.h"
#include "plugin/M51046_QX73018.h"
#include "server/schema/Schema.h"

#include "RunResource.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <memory>

namespace {

// The alias the host's connection is opened under; the session setup after connecting is given the
// same name.
const QString kHostAlias = QStringLiteral("BENCH_HOST");

// A server database and the host's connection to it, made once for the run.
struct HostConnection {
    // Declared before the connection, so the folder exists first and, since members are destroyed
    // in reverse order, is removed only after the connection is gone.
    QTemporaryDir dir;
    std::unique_ptr<platform::db::Database> database;

    HostConnection() {
        const QString file = dir.filePath(QStringLiteral("bench.db"));
        const QString password = QStringLiteral("bench-password");
        const QString rolePassword = QStringLiteral("BENCHROLE0123456789ABCDEFGHIJ");
        server::createDatabase(file, {QStringLiteral("BENCH"), password, rolePassword});
        platform::db::registerEmbeddedServerDriver();
        database = std::make_unique<platform::db::Database>();
        database->setDatabaseName(kHostAlias);
        database->setDriverName(QStringLiteral("ORACLE"));
        database->setParams({QStringLiteral("SERVER NAME=") + file, QStringLiteral("USER NAME=BENCH"),
                             QStringLiteral("PASSWORD=") + password});
        database->setAfterConnect([rolePassword](platform::db::Database&) {
            data::prepareServerSession(kHostAlias, rolePassword, 1);
        });
        database->open();
    }
};

// Finds the plug-in's form among the visible top-level windows by its title. It returns null when
// none matches, so a changed title makes the benchmark skip instead of waiting.
QWidget* exposedBalanceSheet() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Balanço Patrimonial (Financeiro)")) return w;
    return nullptr;
}

void BM_PluginLoadToFormShown(benchmark::State& state) {
    HostConnection& host = runResource<HostConnection>();
    for (auto _ : state) {
        // RTLD_NOW binds every symbol at load, so the timed load includes that binding.
        void* library = dlopen(PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            state.SkipWithError(dlerror());
            return;
        }
        auto dbSync = reinterpret_cast<DBSyncFunction>(dlsym(library, "DBSync"));
        auto show = reinterpret_cast<ShowReportFunction>(dlsym(library, "Ex_F_RBalancoPatrimonialFinanceiro"));
        auto libExit = reinterpret_cast<LibExitFunction>(dlsym(library, "LibExit"));
        dbSync(0, std::intptr_t(host.database->handle()), 0);
        show(0, 0, 0);
        QWidget* form = exposedBalanceSheet();
        // The wait for exposure is timed, so each figure ends when the form can be drawn, not when
        // the export returns.
        if (!form || !QTest::qWaitForWindowExposed(form)) state.SkipWithError("the form was not shown");

        // LibExit runs while the library is still loaded. Both steps are left out of the timing,
        // so each iteration times one load and one show.
        state.PauseTiming();
        libExit(0, 0, 0);
        dlclose(library);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PluginLoadToFormShown)->Unit(benchmark::kMillisecond);

void BM_BareWindowShown(benchmark::State& state) {
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        window->setWindowTitle(QStringLiteral("bare"));
        window->resize(542, 271);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) state.SkipWithError("the window was not shown");
        // Destroying the window is untimed, as unloading is in the plug-in benchmark, so both
        // figures stop at exposure.
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareWindowShown)->Unit(benchmark::kMillisecond);

} // namespace
