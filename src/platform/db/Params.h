#pragma once
#include "platform/db/Param.h"

#include <QStringList>
#include <vector>

namespace platform::db {

// The bind variables of a statement, in order of first appearance. Names compare without case.
class Params {
public:
    int count() const { return int(m_items.size()); }
    Param& at(int index) { return m_items.at(index); }
    const Param& at(int index) const { return m_items.at(index); }
    Param* find(const QString& name);
    const Param* find(const QString& name) const;
    // Throws DatabaseError "Parameter 'X' not found".
    Param& byName(const QString& name);

    // Replaces the list by these names; a name that stays keeps the value it had.
    void rebuild(const QStringList& names);

private:
    std::vector<Param> m_items;
};

} // namespace platform::db
