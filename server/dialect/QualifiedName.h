#pragma once
#include "TokenCursor.h"
#include <QString>

namespace server {
class Catalog;
}

namespace server::dialect {

enum class NameRole {
    Plain,           // a column, alias or unqualified object: left as written
    SchemaObject,    // schema.name: a table, or a function the catalog knows
    PackageFunction, // schema.package.name: always a function
    PseudoColumn     // SYSDATE, USER: already rewritten into a call
};

struct MappedName {
    QString text;
    NameRole role = NameRole::Plain;
};

// Reads the identifier chain at the cursor (a.b.c, "x".y, t.*) and maps it to the name SQLite
// knows: schema-qualified names are joined with "__" because SQLite has no schemas of its own.
MappedName readQualifiedName(TokenCursor& cursor, const Catalog& catalog);

} // namespace server::dialect
