// Any text handed to the statement rewriter either becomes statements or fails with a server
// error; nothing else may come out of it (a crash, another exception, unbounded work).
#include "server/Catalog.h"
#include "server/ServerError.h"
#include "server/dialect/Tokenizer.h"
#include "server/dialect/Translation.h"

#include <QSet>
#include <cstddef>
#include <cstdint>

namespace {

class FuzzCatalog final : public server::Catalog {
public:
    explicit FuzzCatalog(bool roleEnabled) : roleEnabled_(roleEnabled) {}

    bool isSchema(const QString& upperName) const override {
        static const QSet<QString> schemas{"VANTO", "VANTO_FIS", "VANTO_FIN", "VANTO_MAT", "VANTO_VEN", "VANTO_GER"};
        return schemas.contains(upperName);
    }
    // The server's objects and the built-ins the seeds call, so calls are rewritten, not refused.
    bool isFunction(const QString& mappedName) const override {
        static const QSet<QString> builtins{"NVL",   "DECODE", "TO_CHAR", "TO_DATE", "TO_NUMBER", "SUM",  "COUNT",
                                            "ROUND", "TRUNC",  "SUBSTR",  "UPPER",   "LPAD",      "MIN",  "MAX",
                                            "ABS",   "LENGTH", "REPLACE", "INSTR",   "GREATEST",  "LEAST"};
        return mappedName.startsWith(u"VANTO") || builtins.contains(mappedName);
    }
    ColumnKind columnKind(const QString&, const QString& upperColumn) const override {
        if (upperColumn.startsWith(u"DATA")) return ColumnKind::Date;
        if (upperColumn.startsWith(u"VALOR") || upperColumn.startsWith(u"CODIGO")) return ColumnKind::Number;
        return ColumnKind::Unknown;
    }
    bool serverTablesGranted() const override { return roleEnabled_; }

private:
    bool roleEnabled_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    // A session with its role and one before it: the second also looks for the server's tables.
    static const FuzzCatalog catalogs[] = {FuzzCatalog(true), FuzzCatalog(false)};
    for (const FuzzCatalog& catalog : catalogs) {
        try {
            server::dialect::tokenize(sql);
            server::translate(sql, catalog);
        } catch (const server::ServerError&) {
            // refused with the server's wording: the expected way out for bad text
        }
    }
    return 0;
}
