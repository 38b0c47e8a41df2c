#include "platform/db_postgres/PostgresDialectCatalog.h"

namespace platform::db {

bool PostgresDialectCatalog::isFunction(const QString& mappedName) const {
    const qsizetype split = mappedName.indexOf(QStringLiteral("__"));
    return split > 0 && m_catalog.isFunction(mappedName.left(split), mappedName.mid(split + 2));
}

} // namespace platform::db
