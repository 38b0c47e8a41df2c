/*
 * Sets up and drives the host's own database connection under the alias ERP_HOST. The constructor
 * picks the database file and user from the options or, when those are empty, from the deployment
 * settings. main then calls createDemoDatabaseIfMissing, open and writeSessionValues in that
 * order. writeSessionValues needs the opened connection, because its query runs on the same alias.
 */
#include "HostSession.h"

#include "HostOptions.h"
#include "data/session/ServerSessionSetup.h"
#include "platform/db/DriverRegistry.h"
#include "platform/db/Query.h"
#include "server/demo/DemoData.h"
#include "server/schema/Schema.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

namespace {
const QString kAlias = QStringLiteral("ERP_HOST");
}

// m_options is kept by reference, so the options passed in must outlive the session; the settings
// are copied.
HostSession::HostSession(const HostOptions& options, const platform::DeploymentSettings& settings)
    : m_options(options), m_settings(settings),
      m_databaseFile(options.databaseFile.isEmpty() ? settings.serverName : options.databaseFile),
      m_user(options.user.isEmpty() ? settings.userName : options.user) {
    if (m_databaseFile.isEmpty())
        throw std::runtime_error("no database given: pass --db FILE or set VANTO_SERVER_NAME (or server_name in " +
                                 platform::DeploymentSettings::settingsFilePath().toStdString() + ")");
    m_database.setDatabaseName(kAlias);
    m_database.setDriverName(QStringLiteral("ORACLE"));
}

void HostSession::createDemoDatabaseIfMissing() {
    // A server database is made by its administrator (erpsql --demo postgresql://...).
    if (platform::db::isServerAddress(m_databaseFile) || QFileInfo::exists(m_databaseFile)) return;
    // The accounts of the new database come from the settings' user name, not from --user, and all
    // three settings must be set.
    if (m_settings.userName.isEmpty() || m_settings.password.isEmpty() || m_settings.rolePassword.isEmpty())
        throw std::runtime_error("cannot create the demo database: the user name, password and role password are "
                                 "not set (see the README, \"Settings\")");
    // Makes the folder that will hold the file, so a path into a folder that does not exist yet
    // still works.
    QDir().mkpath(QFileInfo(m_databaseFile).absolutePath());
    server::createDatabase(m_databaseFile, {m_settings.userName, m_settings.password, m_settings.rolePassword},
                           [](const QString& unfinished) { server::fillDemoData(unfinished, {}); });
}

void HostSession::open() {
    m_database.setParams({QStringLiteral("SERVER NAME=") + m_databaseFile, QStringLiteral("USER NAME=") + m_user,
                          QStringLiteral("PASSWORD=") + m_settings.password});
    // Installed before open so that the session is prepared as part of connecting; it reads the
    // role password and company through this session object.
    m_database.setAfterConnect([this](platform::db::Database&) {
        data::prepareServerSession(kAlias, m_settings.rolePassword, m_options.company);
    });
    m_database.open();
}

void HostSession::writeSessionValues() {
    const QList<std::pair<QString, QString>> values{
        {QStringLiteral("LANGUAGE"), QString::number(m_options.language)},
        {QStringLiteral("DEFAULT COMPANY"), QString::number(m_options.company)},
        {QStringLiteral("SERVER NAME"), m_databaseFile},
        {QStringLiteral("USER NAME"), m_user},
    };
    // One query is set up once and re-bound for each value, giving one insert per row.
    platform::db::Query insert;
    insert.setDatabaseName(kAlias);
    insert.setSql(QStringLiteral("insert into vanto.vanto_session (name, c_value, n_value) values (:name, :valor, :ordem)"));
    // Each value gets its position, 1 to 4, in n_value, and its name is prefixed "*BDE*": with
    // --language 2 the first row is "*BDE*LANGUAGE", c_value "2", n_value 1.
    int order = 0;
    for (const auto& [name, value] : values) {
        insert.paramByName(QStringLiteral("name")).setAsString(QStringLiteral("*BDE*") + name);
        insert.paramByName(QStringLiteral("valor")).setAsString(value);
        insert.paramByName(QStringLiteral("ordem")).setAsInteger(++order);
        insert.execSql();
    }
}
