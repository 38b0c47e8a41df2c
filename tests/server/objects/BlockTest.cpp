// Anonymous blocks as a client sends them, on each server: all or nothing, but the accounting
// package's state outlives a block that fails.
#include "TwoAccountsCases.h"

#include "platform/db/Query.h"
#include "support/QStringPrinter.h"

#include <QStringList>

namespace {

using platform::Variant;
using platform::db::Query;

QStringList g_warnings;
void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg) g_warnings.append(message);
}

class BlockTest : public TwoAccountsCases {};

// A block whose statement fails leaves nothing of the statements before it, as the server rolls back
// a block that ends in an unhandled exception.
TEST_P(BlockTest, ABlockIsAllOrNothing) {
    const QString descriptions = QStringLiteral("select descricao from vanto_fis.conta_contabil order by 1");
    expectRows({
        {"begin update vanto_fis.conta_contabil set descricao = 'X' where codigo_conta_contabil = 1; "
         "update vanto_fis.conta_contabil set codigo_conta_contabil = 'abc' where codigo_conta_contabil = 2; "
         "end;",
         "ORA-01722: invalid number"},
        {"select descricao from vanto_fis.conta_contabil order by 1", "Bancos;Caixa"},
        {"begin delete vanto_fis.conta_contabil where codigo_conta_contabil = 2; "
         "insert into vanto_fis.conta_contabil (codigo_conta_contabil) values (1); end;",
         "ORA-00001: unique constraint (VANTO_FIS.CONTA_CONTABIL.CODIGO_CONTA_CONTABIL) violated"},
        {"begin delete vanto_fis.conta_contabil where codigo_conta_contabil = 2; "
         "vanto_fis.pkg_titulo_inexistente.calcula(1); end;",
         "ORA-00904: \"VANTO_FIS\".\"PKG_TITULO_INEXISTENTE\".\"CALCULA\": invalid identifier"},
        {"select count(*) from vanto_fis.conta_contabil", "2"},
        // A query in a block has nowhere to put its rows; the runner is no function of the dialect.
        {"begin delete vanto_fis.conta_contabil; select 1 from dual; end;",
         "ORA-06550: line 1, column 1:\nPLS-00428: an INTO clause is expected in this SELECT statement"},
        {"select ora_run_block(1, 'delete from vanto_fis__conta_contabil') from dual",
         "ORA-00904: \"ORA_RUN_BLOCK\": invalid identifier"},
        {"select count(*) from vanto_fis.conta_contabil", "2"},
    });

    // A block that succeeds keeps every change; its binds reach each statement that names them.
    const Binds binds{{":descricao", Variant("Caixa geral")}, {":chave", Variant(1)}};
    EXPECT_EQ(
        text("begin update vanto_fis.conta_contabil set descricao = :descricao where codigo_conta_contabil = "
             ":chave; update vanto_fis.conta_contabil set descricao = :descricao || ' 2' where "
             "codigo_conta_contabil = :chave + 1; end;",
             binds),
        "");
    EXPECT_EQ(text(descriptions), "Caixa geral;Caixa geral 2");
}

// A block asked for its rows gives none, whatever its last statement: what the engine answers for a
// procedure call is no row of the user's.
TEST_P(BlockTest, ABlockGivesNoRows) {
    Query query;
    query.setDatabaseName(QString::fromLatin1(kAlias));
    for (const char* block :
         {"begin vanto.set_nls_parameters; end;",
          "/* a comment first */ BEGIN update vanto_fis.conta_contabil set descricao = 'Z' "
          "where codigo_conta_contabil = 1; vanto.set_nls_parameters; end;",
          "begin vanto.set_nls_parameters; vanto.set_nls_parameters; end;"}) {
        query.setSql(QString::fromUtf8(block));
        EXPECT_FALSE(query.execute()) << block;
    }
    EXPECT_EQ(text("select descricao from vanto_fis.conta_contabil order by 1"), "Bancos;Z");
}

// The faults the accounting package noted are its state, which the block's rollback leaves alone.
TEST_P(BlockTest, AFailedBlockKeepsThePackagesNotedFaults) {
    // Nothing of the failed block is left for the engine to complain about afterwards.
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    EXPECT_EQ(text("begin delete vanto_fis.conta_contabil; "
                   "vanto_fis.pkg_inconsistencia_contabil.adiciona_inconsistencia(1, sysdate, 77, 'NF-E', "
                   "'1', 'x'); "
                   "vanto_fis.pkg_inconsistencia_contabil.verifica_inconsistencia; end;"),
              "ORA-20100: CTB_ONLINE - A contabilização encontrou inconsistências.");
    qInstallMessageHandler(previous);
    EXPECT_EQ(g_warnings, QStringList());
    EXPECT_EQ(text("select count(*) from vanto_fis.conta_contabil"), "2");
    EXPECT_EQ(text("select chave, especie from vanto_fis.inconsistencia_pendente"), "77|NF-E");

    // Faults noted before the block stay, in the order noted; a reset in a failed block holds too.
    run({"begin vanto_fis.pkg_inconsistencia_contabil.adiciona_inconsistencia(1, sysdate, 78, 'NF-E', '2', "
         "'y'); "
         "end;"});
    EXPECT_EQ(
        text("begin vanto_fis.pkg_inconsistencia_contabil.adiciona_inconsistencia(1, sysdate, 79, 'CT-E', "
             "'3', 'z'); delete vanto_fis.conta_contabil; "
             "vanto_fis.pkg_inconsistencia_contabil.verifica_inconsistencia; end;"),
        "ORA-20100: CTB_ONLINE - A contabilização encontrou inconsistências.");
    EXPECT_EQ(text("select chave, especie, documento from vanto_fis.inconsistencia_pendente"),
              "77|NF-E|1;78|NF-E|2;79|CT-E|3");
    EXPECT_EQ(text("begin vanto_fis.pkg_inconsistencia_contabil.zera_inconsistencia; delete "
                   "vanto_fis.conta_contabil; "
                   "insert into vanto_fis.conta_contabil (codigo_conta_contabil) values ('x'); end;"),
              "ORA-01722: invalid number");
    EXPECT_EQ(text("select count(*) from vanto_fis.inconsistencia_pendente"), "0");
    EXPECT_EQ(text("select count(*) from vanto_fis.conta_contabil"), "2");
}
INSTANTIATE_ON_BOTH_SERVERS(BlockTest);

} // namespace
