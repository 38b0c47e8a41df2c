#include "platform/core/DeploymentSettings.h"

#include <QDir>
#include <QSettings>

namespace platform {
namespace {

QString pick(const char* environmentName, const QSettings& file, const char* key) {
    const QString fromEnvironment = qEnvironmentVariable(environmentName);
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    return file.value(QStringLiteral("connection/") + QLatin1String(key)).toString();
}

} // namespace

QString DeploymentSettings::settingsFilePath() {
    const QString explicitPath = qEnvironmentVariable("VANTO_SETTINGS");
    if (!explicitPath.isEmpty()) return explicitPath;
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty()) configHome = QDir::homePath() + QStringLiteral("/.config");
    return configHome + QStringLiteral("/vanto-erp/connection.ini");
}

DeploymentSettings DeploymentSettings::load() {
    const QSettings file(settingsFilePath(), QSettings::IniFormat);
    DeploymentSettings s;
    s.serverName = pick("VANTO_SERVER_NAME", file, "server_name");
    s.userName = pick("VANTO_USER_NAME", file, "user_name");
    s.password = pick("VANTO_PASSWORD", file, "password");
    s.rolePassword = pick("VANTO_ROLE_PASSWORD", file, "role_password");
    return s;
}

} // namespace platform
