#pragma once
// Whole-number keys that lie close together (sequences), as indexes into flat arrays.
#include <QtGlobal>
#include <optional>

namespace server {
class Session;
}

namespace server::objects {

class KeySlots {
public:
    // The slots of the keys from first to last of a table of `rows` rows; nullopt when they are too
    // sparse for an array (more than twice as many slots as rows, beyond a small margin).
    static std::optional<KeySlots> between(qint64 first, qint64 last, qint64 rows);

    // The slots of a table's keys, from a statement of the server's own code that returns the least
    // key, the greatest and the number of rows; nullopt as above, or for keys that are not whole.
    static std::optional<KeySlots> ofTable(Session& session, const char* leastGreatestCountSql);

    qint64 size() const { return m_size; }
    // The slot of a key; -1 for a key that is not a whole number or lies outside the range.
    qint64 slot(double key) const;

private:
    qint64 m_first = 0;
    qint64 m_size = 0;
};

} // namespace server::objects
