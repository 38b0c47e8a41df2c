// The bind-variable scanner must find only real ":name" occurrences, inside the text's bounds,
// whatever quotes and comments surround them.
#include "platform/db/ParameterScanner.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    qsizetype previousEnd = 0;
    for (const auto& p : platform::db::scanParameters(sql)) {
        const bool inside = p.start >= previousEnd && p.length >= 2 && p.start + p.length <= sql.size();
        if (!inside || sql[p.start] != u':' || sql.mid(p.start + 1, p.length - 1) != p.name) std::abort();
        previousEnd = p.start + p.length;
    }
    platform::db::parameterNames(sql);
    return 0;
}
