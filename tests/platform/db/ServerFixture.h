#pragma once
// A fresh embedded server database per test, with the table VANTO.ITEM of three rows, and the
// Database "Data_Base" of the default session set up to connect to it and enable the role.
#include "platform/db/Database.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>

class ServerFixture : public ::testing::Test {
protected:
    static constexpr const char* kUser = "tester";
    static constexpr const char* kPassword = "pw-Secret-1";
    static constexpr const char* kRolePassword = "ROLE0SECRET0VALUE";

    void SetUp() override;
    void TearDown() override;

    // Parameters that connect to the fixture's file.
    QStringList connectionParams() const;
    // A Database on the fixture's file in the given session, after-connect enabling the role.
    std::unique_ptr<platform::db::Database> makeDatabase(const QString& alias,
                                                         platform::db::Session& session);
    // Runs one statement on the alias through a throw-away query.
    static void exec(const QString& alias, const QString& sql);

    TempDir dir;
    QString path;
    std::unique_ptr<platform::db::Database> database; // "Data_Base", default session
    int afterConnectRuns = 0;
};
