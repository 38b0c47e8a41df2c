#include "AccessCheck.h"
#include "DialectErrors.h"
#include "QualifiedName.h"
#include "TokenCursor.h"
#include "server/AccessPolicy.h"
#include "server/Catalog.h"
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

// A name of a server table other than DUAL, written as the server writes it (vanto_fin.titulo) or as
// it is stored (VANTO_FIN__TITULO). Calls are left to the rewriter, which knows the functions.
bool namesServerTable(std::span<const Token> statement, const Catalog& catalog) {
    for (std::size_t i = 0; i < statement.size();) {
        if (!statement[i].isName()) {
            ++i;
            continue;
        }
        // "INSERT INTO t (columns)" names a table; any other name before "(" is a call.
        const bool afterInto = i > 0 && statement[i - 1].isWord(u"INTO");
        TokenCursor cursor(statement.subspan(i));
        const MappedName name = readQualifiedName(cursor, catalog);
        const QString mapped = cursor.position() == 1 ? statement[i].name() : name.text;
        i += cursor.position();
        if ((cursor.peek().isSymbol(u"(") && !afterInto) || catalog.isFunction(mapped.toUpper())) continue;
        if (access::isServerTable(mapped) && !access::isDual(mapped)) return true;
    }
    return false;
}

} // namespace

void checkAccess(std::span<const Token> statement, const Catalog& catalog) {
    const bool refused = (!statement.empty() && isCommandOutsideSessionRights(statement.front())) ||
                         std::any_of(statement.begin(), statement.end(), [](const Token& t) {
                             return t.isName() && access::isRestrictedName(t.name());
                         });
    if (refused) throw ServerError(access::kInsufficientPrivileges);
    if (!catalog.serverTablesGranted() && namesServerTable(statement, catalog))
        throw ServerError(errors::kTableDoesNotExist);
}

} // namespace server::dialect
