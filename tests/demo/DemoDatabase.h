#pragma once
// For the demo programs: a throw-away server database with an account of random passwords, and
// the library's connection "Data_Base" of the default session on it, prepared as the library
// prepares its sessions (role, language settings, company 1) when it first connects.
#include "platform/db/Database.h"
#include "server/schema/Schema.h"

#include <QTemporaryDir>
#include <functional>

class DemoDatabase {
public:
    // fill runs on the finished file before anything connects, for rows a demo writes directly.
    explicit DemoDatabase(const std::function<void(const QString& path)>& fill = {});

private:
    QTemporaryDir m_dir;
    server::Credentials m_account;
    platform::db::Database m_database;
};
