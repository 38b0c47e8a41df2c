/*
 * Keeps the balance sheet's three report statements as raw SQL text, with the steps that put them
 * to work on caller-owned queries. Each prepare function loads one statement on the library
 * connection. bindParameters gives it the five choices all three share, and Qr_RelatorioAfterOpen
 * chains the rest. The chain is strictly ordered. The financial-assets statement must be open
 * before the stock statement can take its total, and the stock statement must be open before the
 * liabilities statement can take the grand total of assets. Nothing is kept between calls: every
 * figure travels through the queries' parameters and fields.
 */
#include "reports/balance_sheet/BalanceSheetQueries.h"

#include "data/U_Datamodule_Library.h"
#include "platform/db/Query.h"

using platform::db::Query;

namespace reports::balance_sheet {

namespace {

// Financial assets: one line with the open receivables of origin F/O and one line per active bank
// account that counts in the cash flow, whatever its balance. A bank balance is the balance before
// the end date less that day's debits plus its credits; it ignores the local company and the period.
// A seed line from vanto.dual keeps the receivables line when nothing qualifies.
constexpr const char* kRelatorio = R"sql(select ativos.numero_conta,
       ativos.descricao,
       ativos.descricao_conta,
       ativos.descricao_conta_numero_conta,
       ativos.valor_total,
       ativos.saldo_total_conta,
       ativos.ordem,
       sum(ativos.valor_total)over()Saldo_Total
  from (select movimento.numero_conta,
               movimento.descricao,
               movimento.descricao_conta,
               movimento.numero_conta||' '||movimento.descricao_conta descricao_conta_numero_conta,
               decode(movimento.ordem,0,sum(movimento.valor)over(),movimento.saldo_conta)valor_total,
               movimento.saldo_total_conta,
               movimento.ordem
          from (select null numero_conta,
                       contas_receber.descricao,
                       null descricao_conta,
                       sum(contas_receber.valor) valor,
                       0 saldo_conta,
                       0 saldo_total_conta,
                       contas_receber.ordem
                  from (select receber.valor, 'CONTAS A RECEBER' descricao, 0 ordem
                          from (select vanto_fin.pkg_titulo_receber.valor_atualizado(t.sequencial_titulo_receber,:data_base) valor
                                  from vanto_fin.titulo_receber t
                                  join vanto_fin.especie_titulo e
                                    on e.sequencial_especie_titulo = t.sequencial_especie_titulo
                                 where t.origem in ('F','O')
                                   and ((t.data_baixa is null) or (t.data_baixa > :data_base))
                                   and t.codigo_empresa_local = decode(:codigo_empresa_local,0,t.codigo_empresa_local,:codigo_empresa_local)
                                   and t.data_emissao between :data_inicial and :data_final
                                   and t.codigo_empresa = decode(:codigo_empresa,0,t.codigo_empresa,:codigo_empresa)) receber
                         where receber.valor <> 0
                        union all
                        select 0 valor, 'CONTAS A RECEBER' descricao, 0 ordem
                          from vanto.dual) contas_receber
                 group by contas_receber.ordem, contas_receber.descricao
                union all
                select conta.numero_conta,
                       null descricao,
                       conta.descricao_conta,
                       0 valor,
                       conta.saldo_conta,
                       sum(conta.saldo_conta)over() saldo_total_conta,
                       1 ordem
                  from (select (c.numero_conta||decode(c.digito,null,null,'-')||c.digito) numero_conta,
                               c.nome descricao_conta,
                               (vanto_fin.saldo_anterior(c.sequencial_conta_corrente,:data_final)- nvl(saldo_c.valor_debito,0) + nvl(saldo_c.valor_credito,0) ) saldo_conta
                          from vanto_fin.conta_corrente c
                          left join (select s.sequencial_conta_corrente,
                                            sum(s.valor_debito) valor_debito,
                                            sum(s.valor_credito) valor_credito
                                       from vanto_fin.saldo_conta s
                                      where s.sequencial_conta_corrente > 0
                                        and s.data = :data_final
                                      group by s.sequencial_conta_corrente) saldo_c
                            on saldo_c.sequencial_conta_corrente = c.sequencial_conta_corrente
                         where c.ativa = 'S'
                           and c.incide_fluxo = 1
                           and c.codigo_empresa = decode(:codigo_empresa,0,c.codigo_empresa,:codigo_empresa)) conta
               ) movimento
       ) ativos
 order by ativos.ordem, ativos.descricao_conta)sql";

// Stock and other assets. The stock is valued at the end date in the warehouses listed under key 1
// of the list table, each material once per warehouse: products are not joined, since a material
// sold as several products is still one stock. Other assets are the positive updated values of the
// receivables of origin D/T whose commitment group is an asset, per accounting account. The total
// of assets adds the financial assets handed in as :total_ativo_receber.
constexpr const char* kEstoque = R"sql(select ativos.descricao,
       ativos.descricao_conta,
       ativos.valor,
       ativos.ordem,
       ativos.total_ativo,
       sum(ativos.Valor)over()+sum(ativos.total_ativo)over() total_geral_Ativo,
       ativos.conta
  from (select estoque.descricao,
               estoque.descricao_conta,
               sum(estoque.valor) valor,
               estoque.ordem,
               :total_ativo_receber total_ativo,
               null conta
          from (select 'ESTOQUE' descricao,
                       null descricao_conta,
                       round(nvl((vanto_mat.custo_medio(m.codigo_material, to_date(:data_final), al.codigo_empresa) * vanto_mat.estoque_atual_almoxarifado(m.codigo_material,al.codigo_almoxarifado,to_date(:data_final))),0),6) valor,
                       0 ordem
                  from vanto_mat.almoxarifado al
                  join vanto_mat.estoque es
                    on es.codigo_almoxarifado = al.codigo_almoxarifado
                  join vanto_mat.material m
                    on m.codigo_material = es.codigo_material
                  join vanto_mat.grupo g
                    on g.codigo_grupo = m.codigo_grupo
                   and g.codigo_familia = m.codigo_familia
                  join vanto_mat.familia f
                    on f.codigo_familia = g.codigo_familia
                 where al.codigo_almoxarifado in (select numero from vanto.clausula_in c where c.chave = 1)
                   and al.codigo_empresa = decode(nvl(:codigo_empresa,0),0,al.codigo_empresa,:codigo_empresa)
                   and m.aplicacao_direta <> 1
                union all
                select 'ESTOQUE' descricao, null descricao_conta, 0 valor, 0 ordem
                  from vanto.dual) estoque
         group by estoque.descricao, estoque.descricao_conta, estoque.ordem
        union all
        select null descricao,
               tmp.descricao_conta,
               sum(tmp.valor) Valor,
               tmp.ordem,
               0 total_ativo,
               tmp.conta
          from (select 1 ordem,
                       cc.descricao descricao_conta,
                       cc.conta,
                       vanto_fin.pkg_titulo_receber.valor_atualizado(t.sequencial_titulo_receber,:data_base) valor
                  from vanto_fin.titulo_receber t
                  join vanto_ger.empenho emp
                    on emp.codigo_empenho = t.codigo_empenho
                  join vanto_ger.grupo_empenho ge
                    on ge.codigo_grupo_empenho = emp.codigo_grupo_empenho
                  join vanto_fin.especie_titulo e
                    on e.sequencial_especie_titulo = t.sequencial_especie_titulo
                  left join vanto_fis.conta_contabil cc
                    on cc.codigo_conta_contabil = emp.codigo_conta_contabil
                 where nvl(ge.tipo,'R') = 'A'
                   and t.origem in ('D','T')
                   and ((t.data_baixa is null) or (t.data_baixa > :data_base))
                   and t.codigo_empresa_local = decode(:codigo_empresa_local,0,t.codigo_empresa_local,:codigo_empresa_local)
                   and t.data_emissao between :data_inicial and :data_final
                   and t.codigo_empresa = decode(:codigo_empresa,0,t.codigo_empresa,:codigo_empresa)) tmp
         where tmp.valor > 0
         group by tmp.ordem, tmp.descricao_conta, tmp.conta) ativos
 order by ativos.ordem, ativos.descricao, ativos.descricao_conta)sql";

// Liabilities. The payables line takes each open payable of origin M/O once: its cost allocations
// say nothing about it, and joining them would repeat its value once per allocation. An open
// payable of origin D/T is shared among all its cost allocations in proportion to their amounts
// (equally when the amounts are all null or add up to zero): 4000 open, allocated 5000/3000, is
// 2500 and 1500. A liability line takes the shares of the allocations whose commitment group is a
// liability and whose commitment is booked to its account, rounded to cents once per line, so the
// printed lines add up to the total. The accumulated loss is the total of assets handed in as
// :total_ativo less the liabilities.
constexpr const char* kPassivo = R"sql(select passivo.descricao,
       passivo.descricao_conta,
       passivo.valor,
       passivo.ordem,
       passivo.total_passivo,
       (nvl(passivo.total_ativo,0)-nvl(passivo.total_passivo,0))prejuizo_acumulado,
       abs(nvl(passivo.total_ativo,0)-nvl(passivo.total_passivo,0))diferenca_balanco,
       passivo.conta
  from (select pagar.descricao,
               pagar.descricao_conta,
               nvl(pagar.valor,0)valor,
               pagar.ordem,
               pagar.conta,
               pagar.total_ativo,
               nvl(sum(pagar.valor)over(),0)total_passivo
          from (select titulos.descricao,
                       titulos.descricao_conta,
                       titulos.ordem,
                       titulos.conta,
                       sum(titulos.valor) valor,
                       :total_ativo total_ativo
                  from (select 'CONTAS A PAGAR' descricao, null descricao_conta, 0 ordem, null conta, 0 valor
                          from vanto.dual
                        union all
                        select 'CONTAS A PAGAR' descricao,
                               null descricao_conta,
                               0 ordem,
                               null conta,
                               vanto_fin.pkg_titulo_pagar.valor_aberto(tit.sequencial_titulo_pagar,:data_base) valor
                          from vanto_fin.titulo_pagar tit
                         where (tit.data_baixa > :data_base or tit.data_baixa is null)
                           and tit.origem in ('M','O')
                           and tit.codigo_empresa_local = decode(:codigo_empresa_local,0,tit.codigo_empresa_local,:codigo_empresa_local)
                           and tit.sequencial_titulo_pagar > 0
                           and tit.data_emissao between :data_inicial and :data_final
                           and tit.codigo_empresa = decode(:codigo_empresa,0,tit.codigo_empresa,:codigo_empresa)
                        union all
                        select null descricao,
                               parte.descricao_conta,
                               1 ordem,
                               parte.conta,
                               round(sum(parte.valor),2) valor
                          from (select rateio.descricao_conta,
                                       rateio.conta,
                                       rateio.tipo,
                                       case when rateio.total_rateio = 0
                                            then rateio.aberto / rateio.quantidade_rateio
                                            else rateio.aberto * rateio.valor_rateio / rateio.total_rateio
                                       end valor
                                  from (select cc.descricao descricao_conta,
                                               cc.conta,
                                               nvl(ge.tipo,'R') tipo,
                                               titulo.aberto,
                                               nvl(ctp.valor,0) valor_rateio,
                                               sum(nvl(ctp.valor,0))over(partition by ctp.sequencial_titulo_pagar) total_rateio,
                                               count(*)over(partition by ctp.sequencial_titulo_pagar) quantidade_rateio
                                          from (select tit.sequencial_titulo_pagar,
                                                       vanto_fin.pkg_titulo_pagar.valor_aberto(tit.sequencial_titulo_pagar,:data_base) aberto
                                                  from vanto_fin.titulo_pagar tit
                                                 where (tit.data_baixa > :data_base or tit.data_baixa is null)
                                                   and tit.origem in ('D','T')
                                                   and tit.codigo_empresa_local = decode(:codigo_empresa_local,0,tit.codigo_empresa_local,:codigo_empresa_local)
                                                   and tit.sequencial_titulo_pagar > 0
                                                   and tit.data_emissao between :data_inicial and :data_final
                                                   and tit.codigo_empresa = decode(:codigo_empresa,0,tit.codigo_empresa,:codigo_empresa)) titulo
                                          join vanto_fin.custo_titulo_pagar ctp
                                            on ctp.sequencial_titulo_pagar = titulo.sequencial_titulo_pagar
                                          left join vanto_ger.empenho e
                                            on e.codigo_empenho = ctp.codigo_empenho
                                          left join vanto_ger.grupo_empenho ge
                                            on ge.codigo_grupo_empenho = e.codigo_grupo_empenho
                                          left join vanto_fis.conta_contabil cc
                                            on cc.codigo_conta_contabil = e.codigo_conta_contabil) rateio
                                 where rateio.tipo = 'P') parte
                         group by parte.descricao_conta, parte.conta
                       ) titulos
                 group by titulos.descricao, titulos.descricao_conta, titulos.ordem, titulos.conta) pagar
       ) passivo
 order by passivo.ordem, passivo.descricao_conta)sql";

// Shared by the three prepare functions, so every statement goes to the same connection alias.
// Each is handed over as a list of lines, split at every newline of the raw string.
void prepare(Query& query, const char* statement) {
    // Every table and function in the statements is qualified with its schema (vanto, vanto_fin,
    // vanto_mat, vanto_ger, vanto_fis), so the text does not depend on the connection's default
    // schema.
    query.setDatabaseName(TDataModule_Library::alias());
    query.setSql(QString::fromUtf8(statement).split(u'\n'));
}

} // namespace

// After one of these, the statement still needs bindParameters before it opens. Qr_Estoque and
// Qr_Passivo also need the total that Qr_RelatorioAfterOpen binds.
void prepareQr_Relatorio(Query& query) {
    prepare(query, kRelatorio);
}
// Its total_geral_ativo adds the handed-in financial total exactly once. Only the stock row
// carries :total_ativo_receber, and the other-assets rows carry 0. With stock 300, other assets
// 200 and a handed-in 1000, the grand total is 1500 on every row.
void prepareQr_Estoque(Query& query) {
    prepare(query, kEstoque);
}
// Its prejuizo_acumulado is the handed-in assets total less the sum of all liability lines, and
// diferenca_balanco is the same without sign. Total assets of 1500 against liabilities of 1800
// give -300 and 300.
void prepareQr_Passivo(Query& query) {
    prepare(query, kPassivo);
}

// A code of 0 means no filter: the statements compare each code column with
// decode(:code,0,column,:code), so 0 matches every row. The dates are day counts as the form
// builds them, and issue dates are filtered with between, inclusive at both ends.
void bindParameters(Query& query, const BalanceSheetParameters& parameters) {
    // The same code also filters the warehouses in Qr_Estoque, which reads a null code there as 0.
    query.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(parameters.company);
    // The start date only bounds issue dates of titles; bank balances and stock are taken at the
    // end date whatever the start date is.
    query.paramByName(QStringLiteral("DATA_INICIAL")).setAsDateTime(parameters.startDate);
    query.paramByName(QStringLiteral("DATA_FINAL")).setAsDateTime(parameters.endDate);
    // A title counts as open when it has no settlement date or was settled after this date, and
    // each is valued at it. A base date before the end date therefore still counts titles issued
    // up to the end date.
    query.paramByName(QStringLiteral("DATA_BASE")).setAsDateTime(parameters.baseDate);
    query.paramByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).setAsFloat(parameters.localCompany);
}

// Called from Qr_Relatorio's after-open handler, so reading its current row is enough. SALDO_TOTAL
// is an analytic sum over every row and holds the same total on each. For example, receivables of
// 800 and bank balances of 150 and -50 give 900 on all three rows.
void Qr_RelatorioAfterOpen(const Query& relatorio, Query& estoque, Query& passivo,
                           const BalanceSheetParameters& parameters) {
    // Field::asFloat reads null as 0, which is how an absent total is passed on.
    estoque.close();
    // Rebinding after the close gives the stock statement this run's choices. The caller binds
    // only Qr_Relatorio, so without this the stock and liabilities statements would run with
    // earlier values.
    bindParameters(estoque, parameters);
    estoque.paramByName(QStringLiteral("TOTAL_ATIVO_RECEBER"))
        .setAsFloat(relatorio.fieldByName(QStringLiteral("SALDO_TOTAL")).asFloat());
    // Opening also runs Qr_Estoque's own after-open handler. TOTAL_GERAL_ATIVO is then read from
    // its current row; as a sum over every row, it is the same on each.
    estoque.open();

    // The same close, bind and open sequence for the liabilities. It has to follow the stock
    // statement's open, because its :total_ativo is that statement's grand total.
    passivo.close();
    bindParameters(passivo, parameters);
    passivo.paramByName(QStringLiteral("TOTAL_ATIVO"))
        .setAsFloat(estoque.fieldByName(QStringLiteral("TOTAL_GERAL_ATIVO")).asFloat());
    // If this open fails, the error leaves this function with Qr_Estoque already open on this
    // run's figures.
    passivo.open();
}

} // namespace reports::balance_sheet
