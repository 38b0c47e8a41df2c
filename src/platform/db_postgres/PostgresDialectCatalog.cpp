/*
 * Answers the server's catalog questions for mapped names of the form schema__name. Each name is
 * split at its first "__" and looked up in the PostgresCatalog, and a name with nothing before
 * "__" is no function and has only Unknown columns.
 */
#include "platform/db_postgres/PostgresDialectCatalog.h"

namespace platform::db {

bool PostgresDialectCatalog::isFunction(const QString& mappedName) const {
    const qsizetype split = mappedName.indexOf(QStringLiteral("__"));
    return split > 0 && m_catalog.isFunction(mappedName.left(split), mappedName.mid(split + 2));
}

server::Catalog::ColumnKind PostgresDialectCatalog::columnKind(const QString& mappedTable,
                                                               const QString& upperColumn) const {
    const qsizetype split = mappedTable.indexOf(QStringLiteral("__"));
    if (split <= 0) return ColumnKind::Unknown;
    for (const PostgresCatalog::Column& column :
         m_catalog.columns(mappedTable.left(split), mappedTable.mid(split + 2))) {
        if (column.name != upperColumn) continue;
        // Other and a missing column both give Unknown.
        switch (column.kind) {
        case PostgresCatalog::Kind::Number:
            return ColumnKind::Number;
        case PostgresCatalog::Kind::Date:
            return ColumnKind::Date;
        case PostgresCatalog::Kind::Text:
            return ColumnKind::Text;
        case PostgresCatalog::Kind::Other:
            return ColumnKind::Unknown;
        }
    }
    return ColumnKind::Unknown;
}

} // namespace platform::db
