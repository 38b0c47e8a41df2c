#pragma once
// A fresh server database per test and the Database "Data_Base" of the default session, opened the
// way the library opens its own connection (role, language settings, company 1): an embedded server
// file, or, for a fixture whose onPostgres() says so, a database of its own on the tests'
// PostgreSQL server with the server's objects (skipped without one). The process format settings
// are those the library sets at start-up, with a decimal comma to match the server session's.
#include "platform/core/FormatSettings.h"
#include "platform/core/Variant.h"
#include "platform/db/Database.h"
#include "support/PostgresTestDatabase.h"
#include "support/TempDir.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <gtest/gtest.h>
#include <memory>

class VantoServerFixture : public ::testing::Test {
protected:
    using Binds = QList<QPair<QString, platform::Variant>>;

    void SetUp() override;
    void TearDown() override;
    virtual bool onPostgres() const { return false; }

    // Runs one statement of the server's dialect on Data_Base.
    static void exec(const QString& sql, const Binds& binds = {});
    // The first column of every row, as display texts.
    static QStringList column(const QString& sql);

    void addCompany(int code, const QString& name);
    // Writes the logo straight into the file: the dialect has no literal for bytes.
    void storeLogo(int code, const QByteArray& bytes);

    TempDir dir;
    QString path; // the embedded server's file
    std::unique_ptr<PostgresTestDatabase> postgres;
    std::unique_ptr<platform::db::Database> database;
    platform::FormatSettings savedFormat;
};
