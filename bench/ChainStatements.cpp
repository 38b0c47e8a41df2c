/*
 * Holds what the balance-sheet benchmarks run on either server: the list rewrite that starts each
 * request, and the bare sum. The rewrite deletes key 1 before inserting, so calling it again never
 * leaves duplicate warehouses under that key.
 */
#include "ChainStatements.h"

#include "platform/db/Query.h"

namespace bench {

void listEveryWarehouse(const QString& alias) {
    platform::db::Query query;
    query.setDatabaseName(alias);
    query.setSql(QStringLiteral("delete vanto.clausula_in where chave = 1"));
    query.execSql();
    query.setSql(QStringLiteral("insert into vanto.clausula_in (chave, numero) "
                                "select 1, codigo_almoxarifado from vanto_mat.almoxarifado"));
    query.execSql();
}

// A sum over no rows is null in SQL, and one null term makes the whole total null.
QStringList bareSumStatement() {
    return {
        QStringLiteral("select (select sum(t.valor) from vanto_fin.titulo_receber t)"),
        QStringLiteral("     + (select sum(p.valor) from vanto_fin.titulo_pagar p"),
        QStringLiteral("          left join vanto_fin.custo_titulo_pagar ctp"),
        QStringLiteral("            on ctp.sequencial_titulo_pagar = p.sequencial_titulo_pagar)"),
        QStringLiteral("     + (select sum(s.valor_credito - s.valor_debito) from vanto_fin.saldo_conta s)"),
        QStringLiteral(
            "     + (select sum(m.quantidade * m.custo_unitario) from vanto_mat.movimento_estoque m)"),
        QStringLiteral("       total"),
        QStringLiteral("  from vanto.dual"),
    };
}

} // namespace bench
