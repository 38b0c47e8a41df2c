// Texts compared as a reader compares them when looking for one in a report.
#include "platform/report/TextSearch.h"

#include "support/QStringPrinter.h"
#include <gtest/gtest.h>

using platform::report::searchKey;

// Each case pairs a report text with what a reader types; found says whether the folded text
// should contain the folded query.
TEST(TextSearch, CaseAndAccentsDoNotCount) {
    const struct {
        const char* text;
        const char* looked;
        bool found;
    } cases[] = {
        {"Balanço Patrimonial", "balanco", true},
        {"CONTAS A RECEBER", "a receber", true},
        {"Almoxarifado Não Listado", "NAO LIST", true},
        {"Ação", "acao", true},
        {"Total: 1.234,56", "1.234,56", true},
        {"Total: 1.234,56", "1234", false},
        {"Bancos", "balanco", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Both sides go through searchKey, so "NAO LIST" and "Almoxarifado Não Listado" meet as
        // the same folded text, while the separators of "1.234,56" are kept, so "1234" misses.
        EXPECT_EQ(searchKey(QString::fromUtf8(c.text)).contains(searchKey(QString::fromUtf8(c.looked))), c.found);
    }
}
