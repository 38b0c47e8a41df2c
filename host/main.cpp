// erp-host: the ERP host stand-in. Opens the database, hands its connection and session values to
// the balance-sheet plug-in, shows the report form, and unloads the plug-in.
#include "HostOptions.h"
#include "HostSession.h"
#include "PluginLibrary.h"
#include "platform/core/RuntimeDirectory.h"
#include "platform/db_embedded/EmbeddedServerRegistration.h"
#include "platform/db_postgres/PostgresRegistration.h"

#include <QApplication>
#include <QTextStream>

namespace {

QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

bool hasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// Runs one step; a failure is reported with the step's name and ends the host.
template <typename Step> void runStep(const char* name, Step&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(name) + ": " + e.what());
    }
}

} // namespace

int main(int argc, char** argv) {
    // The options are the host's own: Qt takes some names for itself (--plugin among them), so it
    // sees none of them.
    HostOptions options;
    try {
        options = HostOptions::fromCommandLine(argc, argv);
    } catch (const HostUsageError& e) {
        err() << "erp-host: " << e.what() << '\n' << HostOptions::usage();
        return 2;
    }
    if (!hasDisplay()) {
        err() << "erp-host shows windows and there is no display here.\n"
                 "Run it under a virtual display:  xvfb-run -a scripts/run\n";
        return 2;
    }
    const platform::RuntimeDirectory runtimeDirectory;
    int qtArgumentCount = 1;
    QApplication app(qtArgumentCount, argv);
    platform::db::registerEmbeddedServerDriver();
    platform::db::registerPostgresDriver();
    try {
        HostSession session(options, platform::DeploymentSettings::load());
        runStep("creating the demo database", [&] { session.createDemoDatabaseIfMissing(); });
        runStep("opening the database", [&] { session.open(); });
        runStep("writing the session values", [&] { session.writeSessionValues(); });

        PluginLibrary plugin(options.pluginPath.isEmpty() ? PluginLibrary::defaultPath() : options.pluginPath);
        // Whatever happens once the plug-in is loaded, it is told to release everything before unloading.
        std::exception_ptr failure;
        try {
            runStep("DBSync", [&] { plugin.dbSync(0, std::intptr_t(session.handle()), 0); });
            runStep("showing the balance sheet", [&] { plugin.showBalanceSheet(0, options.modeless ? 0 : 1, 0); });
            if (options.modeless) app.exec();
        } catch (...) {
            failure = std::current_exception();
        }
        runStep("LibExit", [&] { plugin.libExit(0, 0, 0); });
        if (failure) std::rethrow_exception(failure);
        return 0;
    } catch (const std::exception& e) {
        err() << "erp-host: " << e.what() << '\n';
        return 1;
    }
}
