/*
 * Prepares each plug-in test. It creates a server database file in a temporary folder, exports the
 * connection settings the plug-in reads from the environment, and opens the host's own connection
 * under the HOST alias, whose after-connect step prepares the server session. load opens the
 * shared library and resolves its three exports. TearDown runs LibExit and unloads if a library is
 * still open, then drops the host connection and driver, resets both clocks and removes the
 * variables. The plug-in's own objects are found through process-wide lookups.
 */
#include "PluginFixture.h"

#include "data/session/ServerSessionSetup.h"
#include "platform/core/LocalClock.h"
#include "platform/db/Query.h"
#include "platform/i18n/LanguageDispatcher.h"
#include "platform/ui/Application.h"
#include "server/Clock.h"
#include "server/schema/Schema.h"

#include <dlfcn.h>

namespace {
const QString kHostAlias = QStringLiteral("HOST");
}

void PluginFixture::SetUp() {
    m_hostDriver.emplace(); // the host registers the driver it opens its connection with
    // The database exists with user TESTER and the fixture's passwords before anything connects to
    // it.
    server::createDatabase(databaseFile(), {QStringLiteral("TESTER"), password(), rolePassword()});
    // The deployment settings the plug-in's own connection would use.
    qputenv("VANTO_SETTINGS", m_dir.file(QStringLiteral("none.ini")).toUtf8());
    qputenv("VANTO_SERVER_NAME", databaseFile().toUtf8());
    qputenv("VANTO_USER_NAME", "TESTER");
    qputenv("VANTO_PASSWORD", password().toUtf8());
    qputenv("VANTO_ROLE_PASSWORD", rolePassword().toUtf8());

    m_host = std::make_unique<platform::db::Database>();
    m_host->setDatabaseName(kHostAlias);
    m_host->setDriverName(QStringLiteral("ORACLE"));
    m_host->setParams({QStringLiteral("SERVER NAME=") + databaseFile(), QStringLiteral("USER NAME=TESTER"),
                       QStringLiteral("PASSWORD=") + password()});
    m_host->setAfterConnect(
        [](platform::db::Database&) { data::prepareServerSession(kHostAlias, rolePassword(), 1); });
    m_host->open();
}

void PluginFixture::TearDown() {
    // Teardown goes in reverse of setup: the library first, then the host connection, then its
    // driver.
    if (m_library) exitAndUnload();
    m_host.reset();
    m_hostDriver.reset();
    server::setServerClock({});
    platform::setLocalClock({});
    for (const char* name : {"VANTO_SETTINGS", "VANTO_SERVER_NAME", "VANTO_USER_NAME", "VANTO_PASSWORD",
                             "VANTO_ROLE_PASSWORD"})
        qunsetenv(name);
}

void PluginFixture::writeSessionRows(const std::vector<std::pair<QString, QString>>& rows) {
    platform::db::Query insert;
    insert.setDatabaseName(kHostAlias);
    insert.setSql(QStringLiteral("insert into vanto.vanto_session (name, c_value, n_value) values (:n, :v, :o)"));
    int order = 0;
    for (const auto& [name, value] : rows) {
        insert.paramByName(QStringLiteral("n")).setAsString(name);
        insert.paramByName(QStringLiteral("v")).setAsString(value);
        // n_value numbers the rows 1, 2, 3 in the order given, and the plug-in is expected to read
        // them back in that order.
        insert.paramByName(QStringLiteral("o")).setAsInteger(++order);
        insert.execSql();
    }
}

void PluginFixture::load() {
    // RTLD_NOW resolves every symbol at load, so an unresolved one fails here. RTLD_LOCAL keeps
    // the plug-in's symbols out of the global namespace.
    m_library = dlopen(PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(m_library, nullptr) << dlerror();
    m_dbSync = reinterpret_cast<DBSyncFunction>(dlsym(m_library, "DBSync"));
    m_show = reinterpret_cast<ShowReportFunction>(dlsym(m_library, "Ex_F_RBalancoPatrimonialFinanceiro"));
    m_libExit = reinterpret_cast<LibExitFunction>(dlsym(m_library, "LibExit"));
    // The test fails unless all three exports were found.
    ASSERT_TRUE(m_dbSync && m_show && m_libExit);
}

void PluginFixture::exitAndUnload() {
    m_libExit(0, 0, 0);
    unloadWithoutExit();
}

void PluginFixture::unloadWithoutExit() {
    ASSERT_EQ(dlclose(m_library), 0);
    // Clearing the handle stops TearDown from unloading a second time.
    m_library = nullptr;
}

platform::db::Database& PluginFixture::database1() {
    // Finds the plug-in's Data_Base by name in the process-wide registry, and throws if there is
    // none.
    auto* database = platform::db::Database::find(QStringLiteral("Data_Base"));
    if (!database) throw std::runtime_error("the plug-in has no Data_Base");
    return *database;
}

int PluginFixture::activeLanguage() {
    // The dispatcher is searched for among the application object's children.
    auto* dispatcher = platform::ui::Application::instance()->findChild<platform::i18n::LanguageDispatcher*>();
    if (!dispatcher) throw std::runtime_error("the plug-in has no language dispatcher");
    return dispatcher->activeLanguage();
}
