/*
 * Builds the role statement and runs the session set-up, each statement in a fresh query on the
 * named alias.
 */
#include "data/session/ServerSessionSetup.h"

#include "platform/db/Query.h"

#include <functional>
#include <stdexcept>

namespace data {

QString setRoleStatement(const QString& rolePassword) {
    for (const QChar c : rolePassword) {
        // Other_Control covers line breaks and the other C0 and C1 control characters; a password
        // such as a"b is refused as well.
        if (c == u'"' || c.category() == QChar::Other_Control)
            throw std::invalid_argument("A senha do papel VANTO_USER contém aspas ou caracteres de controle "
                                        "e não pode ser usada.");
    }
    // arg fills in the template only, so a %1 inside the password stays as typed.
    return QStringLiteral("SET ROLE VANTO_USER IDENTIFIED BY \"%1\"").arg(rolePassword);
}

namespace {

void run(const QString& alias, const QString& statement,
         const std::function<void(platform::db::Query&)>& bind = {}) {
    platform::db::Query query;
    query.setDatabaseName(alias);
    query.setSql(statement);
    if (bind) bind(query);
    query.execSql();
}

} // namespace

void prepareServerSession(const QString& alias, const QString& rolePassword, double company) {
    // run throws on failure, so the NLS call and the company follow only once the role has been
    // granted.
    run(alias, setRoleStatement(rolePassword));
    run(alias, QStringLiteral("BEGIN VANTO.SET_NLS_PARAMETERS; END;"));
    setSessionCompany(alias, company);
}

void setSessionCompany(const QString& alias, double company) {
    run(alias, QStringLiteral("BEGIN VANTO.PKG_VANTO.SET_EMPRESA(:empresa); END;"),
        [company](platform::db::Query& q) { q.paramByName(QStringLiteral("empresa")).setAsFloat(company); });
}

} // namespace data
