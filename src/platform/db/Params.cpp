/*
 * Holds the statement's Param objects in a vector searched by name without case. rebuild replaces
 * the vector from a new name list and carries bound values over.
 */
#include "platform/db/Params.h"

#include "platform/db/DatabaseError.h"

namespace platform::db {

Param* Params::find(const QString& name) {
    for (auto& param : m_items)
        if (param.name().compare(name, Qt::CaseInsensitive) == 0) return &param;
    return nullptr;
}

const Param* Params::find(const QString& name) const {
    // The const lookup reuses the non-const search and does not modify anything.
    return const_cast<Params*>(this)->find(name);
}

Param& Params::byName(const QString& name) {
    if (Param* param = find(name)) return *param;
    throw DatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

void Params::rebuild(const QStringList& names) {
    std::vector<Param> rebuilt;
    rebuilt.reserve(names.size());
    for (const QString& name : names) {
        // A kept name takes the new spelling but the old value. An unbound parameter stays
        // unbound, so isBound keeps its meaning.
        if (const Param* old = find(name)) {
            Param kept(name);
            if (old->isBound()) kept.setValue(old->value());
            rebuilt.push_back(kept);
        } else {
            rebuilt.emplace_back(name);
        }
    }
    // Pointers from find() into the old list are invalid after this.
    m_items = std::move(rebuilt);
}

} // namespace platform::db
