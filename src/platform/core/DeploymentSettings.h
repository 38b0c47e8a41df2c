#pragma once
#include <QString>

namespace platform {

// Where this installation's database is and how to log on to it. Read from the environment
// (VANTO_SERVER_NAME, VANTO_USER_NAME, VANTO_PASSWORD, VANTO_ROLE_PASSWORD) and, for what the
// environment leaves unset, from the settings file: $VANTO_SETTINGS, else
// $XDG_CONFIG_HOME/vanto-erp/connection.ini (~/.config/... when XDG_CONFIG_HOME is unset), section
// [connection], keys server_name, user_name, password, role_password.
// The secrets are never logged or shown; keep the file readable by its owner only.
struct DeploymentSettings {
    QString serverName; // the database: for the embedded server, the path of its file
    QString userName;
    QString password;
    QString rolePassword; // enables the role VANTO_USER

    static DeploymentSettings load();
    static QString settingsFilePath();
};

} // namespace platform
