// A GROUP BY whose keys are the same literal in every row of its subquery, as the reports total their
// titles: one group of every row, and none when there is no row, on each server.
#include "ServerFixture.h"

#include "TwoAccountsCases.h"

namespace {

class ConstantGroupTest : public TwoAccountsCases {};

// The accounts' codes are 1 and 2; DUAL adds a row of its own.
TEST_P(ConstantGroupTest, KeysConstantInEveryRowMakeOneGroupOrNone) {
    expectRows({
        {"select r.ordem, r.descricao, sum(r.valor) valor, count(*) n "
         "  from (select c.codigo_conta_contabil valor, 'CONTAS' descricao, 0 ordem from "
         "vanto_fis.conta_contabil c "
         "        union all select 0 valor, 'CONTAS' descricao, 0 ordem from dual) r "
         " group by r.ordem, r.descricao",
         "0|CONTAS|3|3"},
        // No row in the subquery, or none past the query's own condition: no group at all.
        {"select r.ordem, sum(r.valor) from (select c.codigo_conta_contabil valor, 0 ordem "
         "  from vanto_fis.conta_contabil c where c.conta = 'x') r group by r.ordem",
         ""},
        {"select r.ordem, count(*) from (select c.codigo_conta_contabil valor, 0 ordem "
         "  from vanto_fis.conta_contabil c) r where r.valor > 5 group by r.ordem",
         ""},
        // NULL keys make one group; the other arms' columns go by position, whatever their names.
        {"select nvl(r.k, 'nulo'), count(*) from (select null k from vanto_fis.conta_contabil "
         "  union all select null k from dual) r group by r.k",
         "nulo|3"},
        {"select r.ordem, count(*), max(r.conta) from (select 0 ordem, c.conta from vanto_fis.conta_contabil "
         "c "
         "  union all select 0 x, '1.9' y from dual) r group by r.ordem order by r.ordem",
         "0|3|1.9"},
        {"select r.ordem, sum(r.valor) from (select c.codigo_conta_contabil valor, 0 ordem "
         "  from vanto_fis.conta_contabil c) r group by r.ordem "
         "union all select 9, 9 from dual",
         "0|3;9|9"},
        // Keys that differ between rows group as written.
        {"select r.ordem, count(*) from (select 0 ordem from vanto_fis.conta_contabil "
         "  union all select 1 ordem from dual) r group by r.ordem order by r.ordem",
         "0|2;1|1"},
        {"select r.conta, count(*) from (select c.conta, 0 ordem from vanto_fis.conta_contabil c "
         "  union all select '1.1', 0 from dual) r group by r.conta order by r.conta",
         "1.1|2;1.2|1"},
        {"select r.ordem, count(*) from (select 0 ordem from vanto_fis.conta_contabil "
         "  union all select 0 ordem from dual) r group by r.ordem having count(*) > 5",
         ""},
    });
}

INSTANTIATE_ON_BOTH_SERVERS(ConstantGroupTest);

// Which clauses the embedded server aggregates without sorting: the engine's concern alone.
class ConstantGroupEmbeddedTest : public ServerFixture {};

TEST_F(ConstantGroupEmbeddedTest, OnlyKeysConstantInEveryArmOfTheOnlyFromItemLoseTheirSort) {
    const QString arms = QStringLiteral("(select c.codigo_conta_contabil valor, 0 ordem from "
                                        "vanto_fis.conta_contabil c union all select 0, 0 from dual) r");
    struct Case {
        const char* query; // %1: the subquery with its alias r
        bool unsorted;
    };
    const Case cases[] = {
        {"select sum(r.valor) from %1 group by r.ordem", true},
        {"select sum(r.valor) from %1 where r.valor > 0 group by ordem order by 1", true},
        // HAVING, another FROM item, a column that varies
        {"select sum(r.valor) from %1 group by r.ordem having count(*) > 1", false},
        {"select sum(r.valor) from %1, vanto_fis.conta_contabil c group by r.ordem", false},
        {"select sum(r.valor) from %1 group by r.ordem, r.valor", false},
        // arms whose columns the items do not tell, or that give the key as different literals
        {"select count(*) from (select c.*, 0 ordem from vanto_fis.conta_contabil c) r group by r.ordem",
         false},
        {"select count(*) from (select 0 ordem from dual union all select 0.0 from dual) r group by r.ordem",
         false},
        {"select count(*) from (select 'a' k from dual union all select 'b' from dual) r group by r.k",
         false},
    };
    for (const Case& c : cases) {
        const QString sql = QString::fromUtf8(c.query).arg(arms);
        SCOPED_TRACE(sql.toStdString());
        const QString steps = plan(sql);
        ASSERT_TRUE(steps.contains(QLatin1String("SCAN"))) << steps.toStdString();
        EXPECT_EQ(!steps.contains(QLatin1String("FOR GROUP BY")), c.unsorted) << steps.toStdString();
    }
}

} // namespace
