#pragma once
// Loads the real plug-in into the test process the way the host does: a server database, the
// host's own connection in the default session with its session rows, then dlopen and the exports.
#include "plugin/M51046_QX73018.h"
#include "support/TempDir.h"

#include "platform/db/Database.h"
#include "platform/db_embedded/EmbeddedServerRegistration.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class PluginFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void writeSessionRows(const std::vector<std::pair<QString, QString>>& nameValueRows);
    void load();
    void exitAndUnload();
    void unloadWithoutExit();

    void dbSync() { dbSyncWith(m_host->handle()); }
    void dbSyncWith(platform::db::Handle handle) { m_dbSync(0, std::intptr_t(handle), 0); }
    void show(bool modal) { m_show(0, modal ? 1 : 0, 0); }
    void libExit() { m_libExit(0, 0, 0); }

    // What the plug-in made, seen through the platform layers it shares with the process.
    static platform::db::Database& database1();
    static int activeLanguage();

    QString databaseFile() const { return m_dir.file(QStringLiteral("server.db")); }
    static QString password() { return QStringLiteral("senha-do-teste"); }
    static QString rolePassword() { return QStringLiteral("ROLE4TESTS0123456789ABCDEFGHI"); }

    std::optional<platform::db::EmbeddedServerRegistration> m_hostDriver;
    std::unique_ptr<platform::db::Database> m_host;

private:
    TempDir m_dir;
    void* m_library = nullptr;
    DBSyncFunction m_dbSync = nullptr;
    ShowReportFunction m_show = nullptr;
    LibExitFunction m_libExit = nullptr;
};
