/*
 * Maps whole-number keys of a narrow range onto array indexes: ofTable() reads the least key, the
 * greatest key and the row count from one row, between() rejects sparse ranges, and slot() gives a
 * key's offset from the first key.
 */
#include "KeySlots.h"

#include "ObjectSupport.h"

#include <cmath>

namespace server::objects {
namespace {

// Keys a double argument holds exactly; beyond them a key and an argument compare by rounding.
constexpr qint64 kExactKeys = qint64(1) << 53;

} // namespace

std::optional<KeySlots> KeySlots::between(qint64 first, qint64 last, qint64 rows) {
    constexpr qint64 kMargin = 1024;
    if (first < -kExactKeys || last > kExactKeys || last < first || rows < 0) return std::nullopt;
    // With 1000 rows, keys 1 to 3024 give 3024 slots; keys 1 to 3025 are rejected.
    if (last - first >= 2 * rows + kMargin) return std::nullopt;
    KeySlots keys;
    keys.m_first = first;
    keys.m_size = last - first + 1;
    return keys;
}

std::optional<KeySlots> KeySlots::ofTable(Session& session, const char* leastGreatestCountSql) {
    OwnStatement range(session, leastGreatestCountSql);
    if (!range.next()) return std::nullopt;
    const auto first = range.wholeNumber(0);
    const auto last = range.wholeNumber(1);
    if (!first || !last) return std::nullopt;
    return between(*first, *last, qint64(range.number(2)));
}

qint64 KeySlots::slot(double key) const {
    // The negated test also rejects NaN.
    if (!(std::fabs(key) <= double(kExactKeys)) || std::trunc(key) != key) return -1;
    const qint64 whole = qint64(key);
    if (whole < m_first || whole - m_first >= m_size) return -1;
    return whole - m_first;
}

} // namespace server::objects
