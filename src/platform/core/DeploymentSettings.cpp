#include "platform/core/DeploymentSettings.h"

#include "platform/core/CoreDumpProtection.h"
#include "platform/core/SecretRedaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include <sys/stat.h>

namespace platform {
namespace {

const QString kSection = QStringLiteral("connection");

[[noreturn]] void fail(const QString& message) {
    throw SettingsError(message.toStdString());
}

QString decodeUtf8(const QByteArray& bytes, const QString& path) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // A byte that is not UTF-8 would silently become another character of a password.
    if (decoder.hasError()) fail(QStringLiteral("the settings file %1 is not UTF-8 text").arg(path));
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
}

// The path as a shell reads it back, for a command the user is told to type.
QString shellWord(const QString& path) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./+-]+$"));
    if (plain.match(path).hasMatch()) return path;
    const QString quote = QStringLiteral("'");
    return quote + QString(path).replace(quote, QStringLiteral("'\\''")) + quote;
}

// Passwords that other users can read are no longer secret: such a file is not used until its owner
// closes it. The mode is that of the file read, the one a link leads to.
void refuseIfReadableByOthers(const QFile& file, const QString& path, const QHash<QString, QString>& values) {
    bool holdsPassword = false;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        holdsPassword = holdsPassword || (isSecretName(it.key()) && !it.value().isEmpty());
    if (!holdsPassword) return;
    struct stat info {};
    if (::fstat(file.handle(), &info) != 0)
        fail(QStringLiteral("cannot read the settings file %1").arg(path));
    if ((info.st_mode & (S_IRGRP | S_IROTH)) == 0) return;
    fail(QStringLiteral("the settings file %1 holds passwords and other users can read it (permissions %2); "
                        "it is not used until only its owner can read it: chmod 600 %3")
             .arg(path, QStringLiteral("%1").arg(info.st_mode & 07777, 4, 8, QChar(u'0')), shellWord(path)));
}

// The keys of [connection], read by hand: a generic INI reader splits values on commas, strips
// quotes and blanks and interprets backslashes, which would change a password.
QHash<QString, QString> readConnectionSection(const QString& path) {
    QHash<QString, QString> values;
    QFileInfo info(path);
    if (!info.exists()) return values;
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read the settings file %1").arg(path));
    const QString text = decodeUtf8(file.readAll(), path);

    bool inSection = false;
    const QStringList lines = text.split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        if (line.endsWith(u'\r')) line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#')) continue;
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            inSection = trimmed.mid(1, trimmed.size() - 2).trimmed() == kSection;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            fail(QStringLiteral(
                     "line %1 of the settings file %2 is neither [section], key=value nor a comment")
                     .arg(n + 1)
                     .arg(path));
        if (!inSection) continue;
        const QString key = line.left(eq).trimmed();
        if (values.contains(key))
            fail(QStringLiteral("line %1 of the settings file %2 gives %3 a second time")
                     .arg(n + 1)
                     .arg(path, key));
        values.insert(key, line.mid(eq + 1));
    }
    refuseIfReadableByOthers(file, path, values);
    return values;
}

QString pick(const char* environmentName, const QHash<QString, QString>& file, const char* key) {
    const QString fromEnvironment = qEnvironmentVariable(environmentName);
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    return file.value(QLatin1String(key));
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
    const QHash<QString, QString> file = readConnectionSection(settingsFilePath());
    DeploymentSettings s;
    s.serverName = pick("VANTO_SERVER_NAME", file, "server_name");
    s.userName = pick("VANTO_USER_NAME", file, "user_name");
    s.password = pick("VANTO_PASSWORD", file, "password");
    s.rolePassword = pick("VANTO_ROLE_PASSWORD", file, "role_password");
    if (!s.password.isEmpty() || !s.rolePassword.isEmpty()) keepSecretsOutOfCoreDumps();
    return s;
}

} // namespace platform
