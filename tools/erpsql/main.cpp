// erpsql: creates server databases and runs statements of the server's dialect on one connection.
#include "CommandLine.h"
#include "PostgresDemo.h"
#include "PostgresInit.h"
#include "ResultPrinter.h"
#include "StatementWatch.h"

#include "data/session/ServerSessionSetup.h"
#include "platform/core/DeploymentSettings.h"
#include "platform/db/Database.h"
#include "platform/db/DriverRegistry.h"
#include "platform/db/Query.h"
#include "platform/db_embedded/EmbeddedServerRegistration.h"
#include "platform/db_postgres/PostgresRegistration.h"
#include "server/demo/DemoData.h"
#include "server/schema/Schema.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>
#include <unistd.h>

namespace {

// The alias ties the Query objects built in runStatement to the Database opened in runSession.
const QString kAlias = QStringLiteral("ERPSQL");
// The exit status after Ctrl+C, as shells report a program ended by it.
constexpr int kInterruptedStatus = 130;

// A single stream on stderr for the whole run, built on first use, so messages from every mode
// share its buffer.
QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

server::Credentials credentialsFromSettings(const platform::DeploymentSettings& settings) {
    // Only the Init and Demo modes call this; a missing value is reported as a usage error, which
    // main turns into exit status 2.
    if (settings.userName.isEmpty() || settings.password.isEmpty() || settings.rolePassword.isEmpty())
        throw erpsql::UsageError(
            QStringLiteral("the user name, password and role password must be set (VANTO_USER_NAME, VANTO_PASSWORD, "
                           "VANTO_ROLE_PASSWORD, or the settings file %1)")
                .arg(platform::DeploymentSettings::settingsFilePath())
                .toStdString());
    return {settings.userName, settings.password, settings.rolePassword};
}

// Runs one statement under the watch; prints its rows as they are read.
void runStatement(const QString& statement, const erpsql::CommandLine& cl, QTextStream& out,
                  erpsql::StatementWatch& watch) {
    platform::db::Query query;
    query.setDatabaseName(kAlias);
    query.setForwardOnly(true); // rows are printed as they are read, in bounded memory
    query.setSql(statement);
    // Parameters the statement does not have are ignored, and each given value is set on the one
    // with a matching name.
    for (const auto& [name, value] : cl.params) {
        if (auto* param = query.params().find(name)) param->setValue(value);
    }
    // Running lives until the function returns, so the time limit and Ctrl+C cover both execution
    // and printing of rows.
    const erpsql::StatementWatch::Running running(watch);
    if (query.execute()) erpsql::printResult(query, out);
}

int runSession(const erpsql::CommandLine& cl, const platform::DeploymentSettings& settings) {
    // A server address skips the file check; a missing file ends with status 2 before any
    // connection is tried.
    if (!platform::db::isServerAddress(cl.file) && !QFileInfo::exists(cl.file)) {
        err() << "erpsql: no database at " << cl.file << '\n';
        return 2;
    }
    platform::db::Database database;
    database.setDatabaseName(kAlias);
    database.setDriverName(QStringLiteral("ORACLE"));
    // A user given on the command line overrides the settings' user, while the password always
    // comes from the settings.
    database.setParams({QStringLiteral("SERVER NAME=") + cl.file,
                        QStringLiteral("USER NAME=") + (cl.user.isEmpty() ? settings.userName : cl.user),
                        QStringLiteral("PASSWORD=") + settings.password});
    // Runs once the connection is open, so the session is prepared with the role password and
    // cl.company before any statement.
    database.setAfterConnect([&](platform::db::Database&) {
        data::prepareServerSession(kAlias, settings.rolePassword, cl.company);
    });
    database.open();

    // Declared after database, so it is destroyed first and its thread stops before the database
    // it cancels on goes away.
    erpsql::StatementWatch watch(database, cl.timeoutSeconds);
    // After Ctrl+C the status is 130 whatever the statements gave; for example, an interrupted
    // statement that failed with 1 still ends the run with 130.
    const auto finalStatus = [](int status) {
        return erpsql::StatementWatch::interrupted() ? kInterruptedStatus : status;
    };
    QTextStream out(stdout);
    if (!cl.statements.isEmpty()) {
        for (const QString& statement : cl.statements) {
            // Statements after a Ctrl+C are not started.
            if (erpsql::StatementWatch::interrupted()) break;
            try {
                runStatement(statement, cl, out, watch);
            } catch (const std::exception& e) {
                // stdout is flushed first so that a partial result appears ahead of the error
                // message.
                out.flush();
                err() << QString::fromUtf8(e.what()) << '\n';
                // With statements given on the command line, the first failure ends the run.
                return finalStatus(1);
            }
        }
        return finalStatus(0);
    }
    // Interactive: one statement per line; a failing one is reported and the session goes on.
    const bool interactive = isatty(STDIN_FILENO);
    QTextStream in(stdin);
    int status = 0;
    while (!erpsql::StatementWatch::interrupted()) {
        if (interactive) err() << "SQL> " << Qt::flush;
        // While the program is blocked reading, Ctrl+C ends it instead of only setting the flag.
        erpsql::StatementWatch::atPrompt(true);
        const QString line = in.readLine();
        erpsql::StatementWatch::atPrompt(false);
        // A null line means end of input.
        if (line.isNull() || (interactive && line.trimmed().isEmpty())) break;
        if (line.trimmed().isEmpty()) continue;
        try {
            runStatement(line, cl, out, watch);
        } catch (const std::exception& e) {
            out.flush();
            err() << QString::fromUtf8(e.what()) << '\n' << Qt::flush;
            status = 1;
        }
    }
    return finalStatus(status);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    platform::db::registerEmbeddedServerDriver();
    platform::db::registerPostgresDriver();
    try {
        // The program name is dropped before parsing.
        const erpsql::CommandLine cl = erpsql::CommandLine::parse(app.arguments().mid(1));
        const platform::DeploymentSettings settings = platform::DeploymentSettings::load();
        switch (cl.mode) {
        case erpsql::CommandLine::Mode::Init:
            if (erpsql::isPostgresServerName(cl.file))
                return erpsql::initPostgres(cl.file, credentialsFromSettings(settings), err());
            server::createDatabase(cl.file, credentialsFromSettings(settings));
            return 0;
        case erpsql::CommandLine::Mode::Demo: {
            const server::DemoOptions options{.scale = cl.scale, .seed = cl.seed, .user = {}};
            if (erpsql::isPostgresServerName(cl.file))
                return erpsql::demoPostgres(cl.file, credentialsFromSettings(settings), options, err());
            server::DemoSummary summary;
            // fillDemoData works on the unfinished database that createDatabase passes to the
            // callback, and summary keeps its row count for the message below.
            server::createDatabase(
                cl.file, credentialsFromSettings(settings),
                [&](const QString& unfinished) { summary = server::fillDemoData(unfinished, options); });
            err() << "erpsql: demo database " << cl.file << " with " << summary.rows << " rows\n";
            return 0;
        }
        case erpsql::CommandLine::Mode::Run:
            return runSession(cl, settings);
        }
    } catch (const erpsql::UsageError& e) {
        // A usage error adds the usage text and gives status 2; any other failure gives status 1.
        err() << "erpsql: " << QString::fromUtf8(e.what()) << '\n' << erpsql::usage();
        return 2;
    } catch (const std::exception& e) {
        err() << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
    // Reached only if cl.mode holds none of the enum's values.
    return 0;
}
