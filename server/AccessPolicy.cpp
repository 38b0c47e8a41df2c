/*
 * Name tests for the session access policy. Each test is a case-insensitive match of the name
 * against fixed lists, either of whole names or of prefixes.
 */
#include "AccessPolicy.h"

#include <QStringList>
#include <algorithm>

namespace server::access {
namespace {

bool startsWithAny(QStringView name, std::initializer_list<QStringView> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [name](QStringView p) { return name.startsWith(p, Qt::CaseInsensitive); });
}

bool equalsAny(QStringView name, std::initializer_list<QStringView> names) {
    return std::any_of(names.begin(), names.end(),
                       [name](QStringView n) { return name.compare(n, Qt::CaseInsensitive) == 0; });
}

} // namespace

bool isEngineFunctionOffered(QStringView name) {
    return equalsAny(name, {u"COUNT", u"MIN", u"MAX", u"AVG", u"COALESCE", u"NULLIF", u"ROW_NUMBER", u"RANK",
                            u"DENSE_RANK", u"PERCENT_RANK", u"CUME_DIST", u"NTILE", u"LAG", u"LEAD",
                            u"FIRST_VALUE", u"LAST_VALUE", u"NTH_VALUE"});
}

// Each prefix ends in the double underscore, so "vanto_fin__titulo" is a server table while a name
// like "VANTO_FINX__T" is not. Plain DUAL has no prefix and is accepted through isDual.
bool isServerTable(QStringView table) {
    // Every table of the server is named SCHEMA__NAME after one of its schemas.
    return startsWithAny(table, {u"VANTO__", u"VANTO_FIS__", u"VANTO_FIN__", u"VANTO_MAT__", u"VANTO_VEN__",
                                 u"VANTO_GER__"}) ||
           isDual(table);
}

bool isDual(QStringView table) {
    return equalsAny(table, {u"DUAL", u"VANTO__DUAL"});
}

bool isRestrictedName(QStringView name) {
    // Prefixes catch whole families, such as every SYS_ or SQLITE_ name, while the rest must match
    // one of the listed names exactly.
    return startsWithAny(name, {u"SYS_", u"SQLITE_", u"PRAGMA_"}) ||
           equalsAny(name, {u"JSON_EACH", u"JSON_TREE", u"DBSTAT", u"FTS3", u"FTS4", u"FTS5", u"FTS3TOKENIZE",
                            u"FTS4AUX", u"FTS5VOCAB", u"RTREE", u"RTREE_I32", u"GENERATE_SERIES", u"CARRAY",
                            u"COMPLETION", u"BYTECODE", u"TABLES_USED", u"ZIPFILE", u"FSDIR"});
}

} // namespace server::access
