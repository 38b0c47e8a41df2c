/*
 * Runs one long report statement through the translator with the fake catalog and checks the
 * SQLite text it produces. The statement mixes nested inline views, DECODE, analytic sums,
 * concatenation, schema-qualified tables and a package function call, so many rewrites act on it
 * at once. The first test looks for fragments rather than the whole output, so the layout of
 * unchecked parts may change without failing it. The second test compares a short statement's full
 * output.
 */
#include "FakeCatalog.h"
#include "server/dialect/Translation.h"
#include <gtest/gtest.h>

namespace {

// The financial-assets statement of the balance sheet, as the report sends it.
const char* const kFinancialAssets = R"(
select ativos.numero_conta, ativos.descricao, ativos.descricao_conta, ativos.descricao_conta_numero_conta,
       ativos.valor_total, ativos.saldo_total_conta, ativos.ordem, sum(ativos.valor_total)over()Saldo_Total
  from (select movimento.numero_conta, movimento.descricao, movimento.descricao_conta,
               movimento.numero_conta||' '||movimento.descricao_conta descricao_conta_numero_conta,
               decode(movimento.ordem,0,sum(movimento.valor)over(),movimento.saldo_conta)valor_total,
               movimento.saldo_total_conta, movimento.ordem
          from (select null numero_conta, receber.descricao, null descricao_conta, sum(receber.valor) valor,
                       0 saldo_conta, 0 saldo_total_conta, receber.ordem
                  from (select vanto_fin.pkg_titulo_receber.valor_atualizado(t.sequencial_titulo_receber,:data_base) valor,
                               'CONTAS A RECEBER' descricao, 0 ordem
                          from vanto_fin.titulo_receber t, vanto_fin.especie_titulo e
                         where t.sequencial_especie_titulo = e.sequencial_especie_titulo
                           and t.origem in ('F','O')
                           and ((t.data_baixa is null) or (t.data_baixa > :data_base))
                           and t.codigo_empresa_local = decode(:codigo_empresa_local,0,t.codigo_empresa_local,:codigo_empresa_local)
                           and t.data_emissao between :data_inicial and :data_final
                           and t.codigo_empresa = decode(:codigo_empresa,0,t.codigo_empresa,:codigo_empresa)
                        union all
                        select 0 valor, 'CONTAS A RECEBER' descricao, 0 ordem from vanto.dual) receber
                 where receber.valor <> 0 or receber.ordem = 0
                 group by receber.ordem, receber.descricao
                union all
                select (c.numero_conta||decode(c.digito,null,null,'-')||c.digito) numero_conta, null descricao,
                       c.nome descricao_conta, 0 valor,
                       (vanto_fin.saldo_anterior(c.sequencial_conta_corrente,:data_final)- nvl(saldo_c.valor_debito,0) + nvl(saldo_c.valor_credito,0) ) saldo_conta,
                       sum(vanto_fin.saldo_anterior(c.sequencial_conta_corrente,:data_final)- nvl(saldo_c.valor_debito,0) + nvl(saldo_c.valor_credito,0))over() saldo_total_conta,
                       1 ordem
                  from vanto_fin.conta_corrente c
                  left join (select s.sequencial_conta_corrente, sum(s.valor_debito) valor_debito, sum(s.valor_credito) valor_credito
                               from vanto_fin.saldo_conta s
                              where s.sequencial_conta_corrente > 0 and s.data = :data_final
                              group by s.sequencial_conta_corrente) saldo_c
                    on saldo_c.sequencial_conta_corrente = c.sequencial_conta_corrente
                 where c.ativa = 'S' and c.incide_fluxo = 1
                   and c.codigo_empresa = decode(:codigo_empresa,0,c.codigo_empresa,:codigo_empresa)) movimento) ativos
 order by ativos.ordem, ativos.descricao_conta)";

// Fragments are matched with contains, so their relative order in the output is not checked, but
// each must match verbatim, spacing included.
TEST(TranslationOfReportStatement, RewritesEachExpressionOfTheFinancialAssets) {
    const FakeCatalog catalog;
    // A single SELECT must come back as exactly one statement.
    const QStringList statements = server::translate(kFinancialAssets, catalog).statements;
    // ASSERT ends the test here, so front() is never called on an empty list.
    ASSERT_EQ(statements.size(), 1);
    const QString& sqlite = statements.front();
    // In the range fragment, when :CODIGO_EMPRESA is 0, DECODE yields 1 and the bounds become
    // -9e999 and 9e999, which SQLite reads as infinities, so any non-NULL company passes. Any
    // other value makes both bounds that value, which amounts to equality while the column's index
    // stays usable. String literals such as 'F' and 'O' keep their case while names are
    // upper-cased.
    const char* const fragments[] = {
        // Columns of known kind keep their plain form, and their index; the other side is converted.
        "WHERE T.SEQUENCIAL_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO AND T.ORIGEM IN ('F', 'O')",
        // "column = decode(:b, 0, column, :b)": a range with bounds computed once per run.
        "(T.CODIGO_EMPRESA >= CASE DECODE(:CODIGO_EMPRESA,0,1,0) WHEN 1 THEN -9e999 ELSE "
        "ORA_AS_NUMBER(:CODIGO_EMPRESA) END AND T.CODIGO_EMPRESA <= "
        "CASE DECODE(:CODIGO_EMPRESA,0,1,0) WHEN 1 THEN 9e999 ELSE ORA_AS_NUMBER(:CODIGO_EMPRESA) END)",
        "((T.DATA_BAIXA IS NULL) OR (T.DATA_BAIXA > ORA_AS_DATE(:DATA_BASE)))",
        "T.DATA_EMISSAO BETWEEN ORA_AS_DATE(:DATA_INICIAL) AND ORA_AS_DATE(:DATA_FINAL)",
        "WHERE S.SEQUENCIAL_CONTA_CORRENTE > 0 AND S.DATA = ORA_AS_DATE(:DATA_FINAL)",
        "ON SALDO_C.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE WHERE C.ATIVA = 'S' AND "
        "C.INCIDE_FLUXO = 1",
        // An inline view's columns are of unknown kind: compared by the server's rules.
        "WHERE ORA_CMP(RECEBER.VALOR,0) <> 0 OR ORA_CMP(RECEBER.ORDEM,0) = 0",
        "VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER,:DATA_BASE) VALOR",
        "FROM VANTO_FIN__TITULO_RECEBER T, VANTO_FIN__ESPECIE_TITULO E WHERE",
        "FROM VANTO__DUAL AS DUAL) RECEBER",
        // DECODE computes only the result it chooses.
        "(ORA_CONCAT(ORA_CONCAT(C.NUMERO_CONTA,CASE DECODE(C.DIGITO,NULL,1,0) WHEN 1 THEN NULL ELSE '-' END),"
        "C.DIGITO)) NUMERO_CONTA",
        "(ORA_ADD(ORA_SUB(VANTO_FIN__SALDO_ANTERIOR(C.SEQUENCIAL_CONTA_CORRENTE,:DATA_FINAL),"
        "NVL(SALDO_C.VALOR_DEBITO,0)),NVL(SALDO_C.VALOR_CREDITO,0))) SALDO_CONTA",
        "ORA_CONCAT(ORA_CONCAT(MOVIMENTO.NUMERO_CONTA,' '),MOVIMENTO.DESCRICAO_CONTA) "
        "DESCRICAO_CONTA_NUMERO_CONTA",
        "CASE DECODE(MOVIMENTO.ORDEM,0,1,0) WHEN 1 THEN SUM(MOVIMENTO.VALOR) OVER () ELSE "
        "MOVIMENTO.SALDO_CONTA END VALOR_TOTAL",
        "SUM(ATIVOS.VALOR_TOTAL) OVER ()SALDO_TOTAL FROM (SELECT",
    };
    // On a miss the message shows the fragment and the whole translation.
    for (const char* fragment : fragments)
        EXPECT_TRUE(sqlite.contains(fragment)) << fragment << "\nnot in\n" << sqlite.toStdString();
    // Ascending keys gain NULLS LAST to place nulls as the server does. endsWith also proves
    // nothing follows the outer ORDER BY.
    EXPECT_TRUE(
        sqlite.endsWith(") ATIVOS ORDER BY ATIVOS.ORDEM NULLS LAST, ATIVOS.DESCRICAO_CONTA NULLS LAST"));
}

// PASSIVO and PAGAR are not in the catalog, so NVL stays a plain call and subtraction goes through
// ORA_SUB. The missing blank before each alias, as in "))PREJUIZO_ACUMULADO", is kept in the
// output.
TEST(TranslationOfReportStatement, RewritesTheLiabilitiesTotals) {
    const FakeCatalog catalog;
    const QString sql =
        "select (nvl(passivo.total_ativo,0)-nvl(passivo.total_passivo,0))prejuizo_acumulado,\n"
        "       nvl(sum(pagar.valor)over(),0)total_passivo from passivo, pagar";
    // The whole list is compared, so the text must match exactly.
    EXPECT_EQ(
        server::translate(sql, catalog).statements,
        QStringList{
            "SELECT (ORA_SUB(NVL(PASSIVO.TOTAL_ATIVO,0),NVL(PASSIVO.TOTAL_PASSIVO,0)))PREJUIZO_ACUMULADO, "
            "NVL(SUM(PAGAR.VALOR) OVER (),0)TOTAL_PASSIVO FROM PASSIVO, PAGAR"});
}

} // namespace
