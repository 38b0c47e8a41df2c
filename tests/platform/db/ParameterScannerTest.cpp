/*
 * Checks the text-only helpers behind Query. parameterNames gives each distinct :name once, in the
 * spelling first seen, skipping quoted text, quoted identifiers and comments. scanParameters
 * reports every occurrence with its start and length. Params keeps values across a rebuild and
 * finds names without regard to case. describeStatement builds the error context with parameter
 * values but masks secrets.
 */
#include "platform/db/ParameterScanner.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Params.h"
#include "platform/db/StatementContext.h"

#include <gtest/gtest.h>

using namespace platform::db;

// The cases cover the following. Three spellings of chave give one name, "Chave". A "::" cast and
// a ":=" assignment are not parameters. Names may be digits or hold _, # and $.
TEST(ParameterScannerTest, FindsParametersOnlyOutsideLiteralsIdentifiersAndComments) {
    struct Case {
        QString sql;
        QStringList names;
    } cases[] = {
        {"select * from t where a = :a and b = :b", {"a", "b"}},
        {"select ':x' from dual where c = :c", {"c"}},
        {"select 'it''s :x' from dual where c = :c", {"c"}},
        {"select \"a:b\" from t where c = :c", {"c"}},
        {"select 1 /* :y */ from t where c = :c", {"c"}},
        {"select 1 -- :y\nfrom t where c = :c", {"c"}},
        {"where a = :Chave or b = :CHAVE or c = :chave", {"Chave"}},
        {"values (:1, :2)", {"1", "2"}},
        {"select a::text, :v_1#$ from t", {"v_1#$"}},
        {"begin x := :out; end;", {"out"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        EXPECT_EQ(parameterNames(c.sql), c.names);
    }
}

TEST(ParameterScannerTest, ReportsEveryOccurrenceWithItsPosition) {
    const QString sql = "a = :X or b = :x";
    const auto found = scanParameters(sql);
    ASSERT_EQ(found.size(), 2);
    // Each occurrence's length covers the colon as well as the name.
    EXPECT_EQ(sql.mid(found[0].start, found[0].length), ":X");
    EXPECT_EQ(sql.mid(found[1].start, found[1].length), ":x");
}

TEST(ParamsTest, RebuildKeepsValuesOfNamesThatStayAndLookupIgnoresCase) {
    Params params;
    params.rebuild({"EMPRESA", "DATA"});
    params.byName("empresa").setAsFloat(7);
    // "Empresa" matches the old "EMPRESA" without regard to case, so its 7 survives. "OUTRO" is
    // new and unbound, and "DATA" is gone, so looking it up throws.
    params.rebuild({"Empresa", "OUTRO"});
    EXPECT_TRUE(params.byName("EMPRESA").isBound());
    EXPECT_EQ(params.byName("EMPRESA").value(), platform::Variant(7.0));
    EXPECT_FALSE(params.byName("OUTRO").isBound());
    try {
        params.byName("DATA");
        ADD_FAILURE() << "no exception";
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), "Parameter 'DATA' not found");
    }
}

TEST(StatementContextTest, NamesStatementAndParametersButNoSecret) {
    Params params;
    params.rebuild({"CODIGO", "SENHA", "NEW_PASSWORD", "NADA"});
    params.byName("CODIGO").setAsInteger(42);
    params.byName("SENHA").setAsString("s3nha");
    params.byName("NEW_PASSWORD").setAsString("pw9");
    // Parameters are listed by their upper-case name with the value in quotes, or marked
    // unassigned. The values of SENHA and NEW_PASSWORD must not appear in the text.
    const QString context = describeStatement({"", "  select * from t", "where c = :codigo"}, params);
    EXPECT_TRUE(context.contains("select * from t"));
    EXPECT_TRUE(context.contains(":CODIGO = '42'"));
    EXPECT_TRUE(context.contains(":NADA = (unassigned)"));
    EXPECT_TRUE(context.contains(":SENHA = ***"));
    EXPECT_FALSE(context.contains("s3nha"));
    EXPECT_FALSE(context.contains("pw9"));

    const QString role =
        describeStatement({"SET ROLE VANTO_USER", "identified   by \"TopSecret\""}, Params());
    EXPECT_FALSE(role.contains("TopSecret"));
    EXPECT_FALSE(role.contains("SET ROLE"));
}
