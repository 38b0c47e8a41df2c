#pragma once
#include "platform/core/DeploymentSettings.h"
#include "platform/db/Database.h"

#include <QString>

struct HostOptions;

// The host's own connection: opened in the default session with the deployment settings, prepared
// like every session the ERP opens, and used to hand the session values to the plug-in.
class HostSession {
public:
    HostSession(const HostOptions& options, const platform::DeploymentSettings& settings);

    // Creates the demo database at the configured path when there is none yet.
    void createDemoDatabaseIfMissing();
    // Connects and prepares the session (role, national-language settings, company).
    void open();
    // Writes the values the plug-in takes over at DBSync. The password is never among them.
    void writeSessionValues();

    platform::db::Handle handle() const { return m_database.handle(); }
    QString databaseFile() const { return m_databaseFile; }

private:
    const HostOptions& m_options;
    platform::DeploymentSettings m_settings;
    QString m_databaseFile;
    QString m_user;
    platform::db::Database m_database;
};
