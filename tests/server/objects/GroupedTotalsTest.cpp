// Totals grouped over a subquery of arms, as the reports total their titles: keys that are the same
// literal in every row make one group, or none when there is no row; arms whose literals differ
// never share a group. The same rows on each server.
#include "ServerFixture.h"

#include "TwoAccountsCases.h"

namespace {

class GroupedTotalsTest : public TwoAccountsCases {};

// The accounts' codes are 1 and 2; DUAL adds a row of its own.
TEST_P(GroupedTotalsTest, KeysConstantInEveryRowMakeOneGroupOrNone) {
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

// As the liabilities total their titles (ordem 0) and their allocations by account (ordem 1).
TEST_P(GroupedTotalsTest, ArmsWithDifferentLiteralsGroupApart) {
    const char* const totals =
        "select g.descricao, g.ordem, g.valor, g.n from (select t.descricao, t.ordem, sum(t.valor) valor, "
        "count(*) n from (select 'TOTAL' descricao, 0 ordem, 0 valor from dual "
        "  union all select 'TOTAL', 0, c.codigo_conta_contabil from vanto_fis.conta_contabil c "
        "  union all select c.conta descricao, 1 ordem, c.codigo_conta_contabil * 10 valor "
        "    from vanto_fis.conta_contabil c%1) t "
        " group by t.descricao, t.ordem) g order by g.ordem, g.descricao";
    expectRows({
        {QString::fromUtf8(totals).arg(QString()).toUtf8().constData(), "TOTAL|0|3|3;1.1|1|10|1;1.2|1|20|1"},
        // An arm without rows makes no group.
        {QString::fromUtf8(totals).arg(" where 1 = 0").toUtf8().constData(), "TOTAL|0|3|3"},
        // NULL is a value of its own; '' is NULL, and 0.0 is 0: one group each.
        {"select nvl(to_char(g.k), 'nulo'), g.v from (select t.k, sum(t.v) v from (select null k, 1 v from "
         "dual "
         "  union all select 0 k, 2 v from dual union all select null, 4 from dual) t group by t.k) g order "
         "by 1",
         "0|2;nulo|5"},
        {"select g.k, g.n from (select t.k, count(*) n from (select 0 k from dual union all select 0.0 k "
         "from dual "
         "  union all select 1 k from dual) t group by t.k) g order by 1",
         "0|2;1|1"},
        {"select g.n from (select count(*) n from (select '' k from dual union all select null k from dual) "
         "t "
         "  group by t.k) g",
         "2"},
        // Arms that name the columns otherwise, and a window over every group.
        {"select g.ordem, g.n from (select t.ordem, count(*) n from (select 0 ordem from dual "
         "  union all select 1 x from dual) t group by t.ordem) g order by 1",
         "0|1;1|1"},
        {"select g.ordem, g.n, g.todos from (select t.ordem, count(*) n, sum(count(*)) over () todos "
         "  from (select 0 ordem from dual union all select 1 from dual union all select 1 from dual) t "
         " group by t.ordem) g order by 1",
         "0|1|3;1|2|3"},
    });
}

INSTANTIATE_ON_BOTH_SERVERS(GroupedTotalsTest);

// Which clauses the embedded server aggregates without sorting: the engine's concern alone.
class GroupedTotalsEmbeddedTest : public ServerFixture {};

TEST_F(GroupedTotalsEmbeddedTest, OnlyKeysConstantInEveryArmOfTheOnlyFromItemLoseTheirSort) {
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

// The arms split by a key's literal, and each set whose keys are then constant aggregated without
// its sort; anything that could change the rows is left whole.
TEST_F(GroupedTotalsEmbeddedTest, OnlyAWholeFromItemIsSplitByTheLiteralsOfItsArms) {
    struct Case {
        const char* query;
        bool split;
    };
    const Case cases[] = {
        {"select * from (select t.d, t.o, sum(t.v) from (select 'A' d, 0 o, 1 v from dual union all "
         "select 'A', 0, 2 from dual union all select c.conta d, 1 o, 3 v from vanto_fis.conta_contabil c) t "
         "group by t.d, t.o) g",
         true},
        // a set of arms whose first names the columns otherwise
        {"select * from (select t.d, t.o, sum(t.v) from (select 'A' d, 0 o, 1 v from dual union all "
         "select 'A', 0, 2 from dual union all select c.conta, 1, 3 from vanto_fis.conta_contabil c) t "
         "group by t.d, t.o) g",
         false},
        // a WHERE, DISTINCT, a window, ROWNUM, a limited compound, UNION without ALL
        {"select * from (select t.o, sum(t.v) from (select 0 o, 1 v from dual union all select 1, 2 from "
         "dual) t "
         "where t.v > 0 group by t.o) g",
         false},
        {"select * from (select distinct sum(t.v) from (select 0 o, 1 v from dual union all select 1, 1 from "
         "dual) t "
         "group by t.o) g",
         false},
        {"select * from (select t.o, sum(sum(t.v)) over () from (select 0 o, 1 v from dual union all "
         "select 1, 2 from dual) t group by t.o) g",
         false},
        {"select * from (select t.o, max(rownum) from (select 0 o, 1 v from dual union all select 1, 2 from "
         "dual) t "
         "group by t.o) g",
         false},
        {"select * from (select t.o, sum(t.v) from (select 0 o, 1 v from dual union all select 1, 2 from "
         "dual "
         "fetch first 1 rows only) t group by t.o) g",
         false},
        {"select * from (select t.o, sum(t.v) from (select 0 o, 1 v from dual union select 1, 2 from dual) t "
         "group by t.o) g",
         false},
        // inside a select list, which names an unaliased column after the expression as written
        {"select (select max(g.s) from (select t.o, sum(t.v) s from (select 0 o, 1 v from dual union all "
         "select 1, 2 from dual) t group by t.o) g) from dual",
         false},
        // the query itself, not an item of a FROM clause
        {"select t.o, sum(t.v) from (select 0 o, 1 v from dual union all select 1, 2 from dual) t group by "
         "t.o",
         false},
        {"select 1 from dual where 3 in (select sum(t.v) from (select 0 o, 1 v from dual union all "
         "select 1, 2 from dual) t group by t.o)",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        const QString sql = session().translate(QString::fromUtf8(c.query)).statements.value(0);
        EXPECT_EQ(sql.contains(QLatin1String("HAVING COUNT(*) > 0")), c.split) << sql.toStdString();
    }
}

// A split repeats the query's select list once per set of arms: a statement grows to a few times its
// length at most, and is left as written beyond that.
TEST_F(GroupedTotalsEmbeddedTest, ASplitThatWouldMultiplyTheStatementIsLeftOut) {
    QStringList terms;
    for (int i = 0; i < 100; ++i)
        terms << QStringLiteral("sum(t.v) s%1").arg(i);
    const auto statement = [&](int arms) {
        QStringList selects;
        for (int i = 0; i < arms; ++i)
            selects << QStringLiteral("select %1 o, %1 v from dual").arg(i);
        return QStringLiteral("select g.o, g.s99 from (select t.o, %1 from (%2) t group by t.o) g")
            .arg(terms.join(QStringLiteral(", ")), selects.join(QStringLiteral(" union all ")));
    };
    const QString few = session().translate(statement(3)).statements.value(0);
    const QString many = session().translate(statement(10)).statements.value(0);
    EXPECT_TRUE(few.contains(QLatin1String("HAVING COUNT(*) > 0"))) << few.toStdString();
    EXPECT_FALSE(many.contains(QLatin1String("HAVING COUNT(*) > 0"))) << many.toStdString();
    const QString result = rows(statement(10) + QStringLiteral(" order by 1"));
    // The sums as the query gives them, split or not.
    EXPECT_EQ(result, QStringLiteral("0|0;1|1;2|2;3|3;4|4;5|5;6|6;7|7;8|8;9|9"));
}

} // namespace
