#pragma once
#include <QString>
#include <stdexcept>

namespace platform {

// Where this installation's database is and how to log on to it. Read from the environment
// (VANTO_SERVER_NAME, VANTO_USER_NAME, VANTO_PASSWORD, VANTO_ROLE_PASSWORD) and, for what the
// environment leaves unset, from the settings file: $VANTO_SETTINGS, else
// $XDG_CONFIG_HOME/vanto-erp/connection.ini (~/.config/... when XDG_CONFIG_HOME is unset), section
// [connection], keys server_name, user_name, password, role_password.
//
// The file is UTF-8 text, one "key=value" a line. A value is everything after the first '=' up to
// the end of the line, exactly as written: blanks at either end, quotes, commas, semicolons and
// backslashes are part of it, so a password reads the same from the file as from the environment.
// Lines starting with ';' or '#' are comments; "[name]" starts a section.
// The secrets are never logged or shown. A file holding a password that its group or other users
// can read is refused (chmod 600 mends it). Once a password is read the process can no longer be
// dumped or inspected by other processes.
struct DeploymentSettings {
    QString serverName; // the database: for the embedded server, the path of its file
    QString userName;
    QString password;
    QString rolePassword; // enables the role VANTO_USER

    // Throws SettingsError when the settings file exists but cannot be read, is not UTF-8 text, has
    // a line that is neither a section, a key=value nor a comment, gives a key of [connection] twice,
    // or holds a password and is readable by others than its owner.
    static DeploymentSettings load();
    static QString settingsFilePath();
};

// A settings file that cannot be read as written. The message names the file and the line, never a value.
struct SettingsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace platform
