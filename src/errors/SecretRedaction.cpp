#include "errors/SecretRedaction.h"

#include "platform/core/DeploymentSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/db/StatementContext.h"

#include <QRegularExpression>

#include <algorithm>

namespace errors {

namespace {

const QString kMask = QStringLiteral("***");

// The role password of "SET ROLE ... IDENTIFIED BY x", quoted or not, wherever a text quotes it.
const QRegularExpression& identifiedBy() {
    static const QRegularExpression pattern(
        QStringLiteral(R"((IDENTIFIED\s+BY\s+)("[^"]*"?|'[^']*'?|[^\s;,)]+))"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

} // namespace

QString redactSecrets(const QString& text, const QStringList& secrets) {
    QStringList ordered = secrets;
    ordered.removeAll(QString());
    // The longest first, so that a secret inside another one never leaves the rest of it behind.
    std::sort(ordered.begin(), ordered.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    QString result = text;
    for (const QString& secret : ordered)
        result.replace(secret, kMask);
    result.replace(identifiedBy(), QStringLiteral("\\1") + kMask);
    return result;
}

QStringList knownSecrets() {
    QStringList secrets;
    for (const platform::db::Database* database : platform::db::Session::defaultSession().databases()) {
        for (const QString& line : database->params()) {
            const qsizetype equals = line.indexOf(u'=');
            if (equals > 0 && platform::db::isSecretName(line.left(equals))) secrets << line.mid(equals + 1);
        }
    }
    try {
        const platform::DeploymentSettings settings = platform::DeploymentSettings::load();
        secrets << settings.password << settings.rolePassword;
    } catch (const platform::SettingsError&) {
        // A settings file that cannot be read holds no secret this process uses.
    }
    secrets.removeAll(QString());
    secrets.removeDuplicates();
    return secrets;
}

} // namespace errors
