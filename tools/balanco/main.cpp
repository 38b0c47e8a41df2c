// balanco: the balance sheet without a window, for scheduled runs and scripts.
#include "BalancoOptions.h"
#include "BalancoRun.h"
#include "Interruption.h"
#include "platform/core/RuntimeDirectory.h"
#include "platform/db_embedded/EmbeddedServerRegistration.h"
#include "platform/db_postgres/PostgresRegistration.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Installed before anything else, so a signal during parsing or startup sets the flag instead
    // of ending the process.
    interruption::install();
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    BalancoOptions options;
    try {
        options = BalancoOptions::fromArguments(arguments);
    } catch (const BalancoUsageError& e) {
        err << "balanco: " << e.what() << "\n\n" << BalancoOptions::usage();
        // Usage errors exit with 2, which keeps them apart from the 0 and 1 of a run and the 130
        // of an interruption.
        return 2;
    }
    if (options.help) {
        out << BalancoOptions::usage();
        return 0;
    }
    // The report is laid out and painted without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const platform::RuntimeDirectory runtimeDirectory;
    // Qt sees only the program name, so none of balanco's own arguments reach QApplication's
    // option parsing.
    int qtArgumentCount = 1;
    QApplication app(qtArgumentCount, argv);
    // The driver registrations live until runBalanco returns. They are declared after the
    // application, so they are destroyed before it.
    const platform::db::EmbeddedServerRegistration embeddedDriver;
    const platform::db::PostgresRegistration postgresDriver;
    return runBalanco(options, out, err);
}
