#include "AccessCheck.h"
#include "server/AccessPolicy.h"
#include "server/ServerError.h"
#include <algorithm>

namespace server::dialect {
namespace {

bool isCommandOutsideSessionRights(const Token& first) {
    static const QStringView commands[] = {u"CREATE",  u"ALTER",  u"DROP",    u"TRUNCATE", u"RENAME",
                                           u"GRANT",   u"REVOKE", u"COMMENT", u"ANALYZE",  u"VACUUM",
                                           u"REINDEX", u"PRAGMA", u"ATTACH",  u"DETACH"};
    return std::any_of(std::begin(commands), std::end(commands),
                       [&first](QStringView command) { return first.isWord(command); });
}

} // namespace

void checkAccess(std::span<const Token> statement) {
    const bool refused = (!statement.empty() && isCommandOutsideSessionRights(statement.front())) ||
                         std::any_of(statement.begin(), statement.end(), [](const Token& t) {
                             return t.isName() && access::isRestrictedName(t.name());
                         });
    if (refused) throw ServerError(access::kInsufficientPrivileges);
}

} // namespace server::dialect
