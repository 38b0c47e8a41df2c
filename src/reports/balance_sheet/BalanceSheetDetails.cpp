/*
 * Builds the SQL behind the balance sheet's drill-down: for each section a select over an inline
 * view detalhe plus its order clause, and a SectionStatement telling whether and where a line's
 * key goes. prepare joins the select, an optional line condition, the order-by marker and the
 * order into the query's lines, points the query at the library's database alias and binds the run
 * parameters the text names. prepareSectionDetails lists a whole section; prepareLineDetails
 * narrows sections with an account column to one line by conta and descricao_conta, binding both
 * after prepare has set the SQL.
 */
#include "reports/balance_sheet/BalanceSheetDetails.h"

#include "data/ClauseMarkers.h"
#include "data/U_Datamodule_Library.h"
#include "platform/db/Query.h"

using platform::db::Query;

namespace reports::balance_sheet {

namespace {

// Each statement is a select over one inline view `detalhe`, followed by its order; the details of
// one line put the line's key between the two. The inner parts repeat the chain's tests and values
// word for word, so that a row is listed exactly when the chain counts it.

// The open receivables of origin F/O with a value other than 0, as Qr_Relatorio step 1.
constexpr const char* kReceber = R"sql(select 0 ordem,
       detalhe.sequencial_titulo_receber,
       detalhe.numero_documento,
       detalhe.codigo_cliente,
       detalhe.data_emissao,
       detalhe.data_vencimento,
       detalhe.valor_original,
       detalhe.valor
  from (select t.sequencial_titulo_receber,
               t.numero_documento,
               t.codigo_cliente,
               t.data_emissao,
               t.data_vencimento,
               t.valor valor_original,
               vanto_fin.pkg_titulo_receber.valor_atualizado(t.sequencial_titulo_receber,:data_base) valor
          from vanto_fin.titulo_receber t
          join vanto_fin.especie_titulo e
            on e.sequencial_especie_titulo = t.sequencial_especie_titulo
         where t.origem in ('F','O')
           and ((t.data_baixa is null) or (t.data_baixa > :data_base))
           and t.codigo_empresa_local = decode(:codigo_empresa_local,0,t.codigo_empresa_local,:codigo_empresa_local)
           and t.data_emissao between :data_inicial and :data_final
           and t.codigo_empresa = decode(:codigo_empresa,0,t.codigo_empresa,:codigo_empresa)) detalhe
 where detalhe.valor <> 0)sql";
// Receivable rows come in title sequence order; prepare appends each order clause as the last
// line, after any line condition and the order-by marker.
constexpr const char* kReceberOrder = "order by detalhe.sequencial_titulo_receber";

// The parts of a bank account's balance, as Qr_Relatorio step 4: the balance before the end date,
// then each movement of that date, a debit leaving and a credit entering the account.
constexpr const char* kBanco = R"sql(select 1 ordem,
       detalhe.numero_conta,
       detalhe.descricao_conta,
       detalhe.sequencial_conta_corrente,
       detalhe.parte,
       detalhe.data,
       detalhe.valor_debito,
       detalhe.valor_credito,
       detalhe.valor
  from (select (c.numero_conta||decode(c.digito,null,null,'-')||c.digito) numero_conta,
               c.nome descricao_conta,
               c.sequencial_conta_corrente,
               parte.posicao,
               parte.parte,
               parte.data,
               parte.valor_debito,
               parte.valor_credito,
               parte.valor
          from vanto_fin.conta_corrente c
          join (select saldo.sequencial_conta_corrente,
                       0 posicao,
                       'SALDO ANTERIOR' parte,
                       :data_final data,
                       null valor_debito,
                       null valor_credito,
                       vanto_fin.saldo_anterior(saldo.sequencial_conta_corrente,:data_final) valor
                  from vanto_fin.conta_corrente saldo
                union all
                select s.sequencial_conta_corrente,
                       1 posicao,
                       'MOVIMENTO' parte,
                       s.data,
                       s.valor_debito,
                       s.valor_credito,
                       nvl(s.valor_credito,0) - nvl(s.valor_debito,0) valor
                  from vanto_fin.saldo_conta s
                 where s.sequencial_conta_corrente > 0
                   and s.data = :data_final) parte
            on parte.sequencial_conta_corrente = c.sequencial_conta_corrente
         where c.ativa = 'S'
           and c.incide_fluxo = 1
           and c.codigo_empresa = decode(:codigo_empresa,0,c.codigo_empresa,:codigo_empresa)) detalhe)sql";
// Accounts sort by name, number and sequence, and posicao puts each account's SALDO ANTERIOR row
// (0) before its end-date movements (1); movements of one account share posicao 1 and get no
// further order. A movement's VALOR is credit minus debit with nulls as 0, so a debit of 200 and
// no credit gives -200.
constexpr const char* kBancoOrder = "order by detalhe.descricao_conta, detalhe.numero_conta, "
                                    "detalhe.sequencial_conta_corrente, detalhe.posicao";

// Each material in each listed warehouse, valued as Qr_Estoque step 1.
constexpr const char* kEstoque = R"sql(select 0 ordem,
       detalhe.codigo_material,
       detalhe.descricao_material,
       detalhe.codigo_almoxarifado,
       detalhe.nome_almoxarifado,
       detalhe.quantidade,
       detalhe.custo_medio,
       round(nvl((detalhe.custo_medio * detalhe.quantidade),0),6) valor
  from (select m.codigo_material,
               m.descricao descricao_material,
               al.codigo_almoxarifado,
               al.nome nome_almoxarifado,
               vanto_mat.estoque_atual_almoxarifado(m.codigo_material,al.codigo_almoxarifado,to_date(:data_final)) quantidade,
               vanto_mat.custo_medio(m.codigo_material, to_date(:data_final), al.codigo_empresa) custo_medio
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
           and m.aplicacao_direta <> 1) detalhe)sql";
// Stock rows group by warehouse, then material; the warehouses come from key 1 of
// vanto.clausula_in, so that list must be filled for the run before the query opens. VALOR is cost
// times quantity rounded to six places: 3 units at 2.5 give 7.5, and a null cost gives 0.
constexpr const char* kEstoqueOrder = "order by detalhe.codigo_almoxarifado, detalhe.codigo_material";

// The receivables of origin D/T on commitments of asset groups with a positive updated value, per
// accounting account, as Qr_Estoque step 3.
constexpr const char* kOutroAtivo = R"sql(select 1 ordem,
       detalhe.conta,
       detalhe.descricao_conta,
       detalhe.sequencial_titulo_receber,
       detalhe.numero_documento,
       detalhe.codigo_cliente,
       detalhe.data_emissao,
       detalhe.data_vencimento,
       detalhe.valor_original,
       detalhe.valor
  from (select cc.conta,
               cc.descricao descricao_conta,
               t.sequencial_titulo_receber,
               t.numero_documento,
               t.codigo_cliente,
               t.data_emissao,
               t.data_vencimento,
               t.valor valor_original,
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
           and t.codigo_empresa = decode(:codigo_empresa,0,t.codigo_empresa,:codigo_empresa)) detalhe
 where detalhe.valor > 0)sql";
// Sorted by account name, then number, then title; in Oracle's ascending order nulls come last, so
// titles whose commitment has no accounting account, left-joined with null conta and name, follow
// the named accounts.
constexpr const char* kOutroAtivoOrder =
    "order by detalhe.descricao_conta, detalhe.conta, detalhe.sequencial_titulo_receber";

// The open payables of origin M/O, each once, as Qr_Passivo's payables line.
constexpr const char* kPagar = R"sql(select 0 ordem,
       detalhe.sequencial_titulo_pagar,
       detalhe.numero_documento,
       detalhe.codigo_fornecedor,
       detalhe.data_emissao,
       detalhe.data_vencimento,
       detalhe.valor_original,
       detalhe.valor
  from (select tit.sequencial_titulo_pagar,
               tit.numero_documento,
               tit.codigo_fornecedor,
               tit.data_emissao,
               tit.data_vencimento,
               tit.valor valor_original,
               vanto_fin.pkg_titulo_pagar.valor_aberto(tit.sequencial_titulo_pagar,:data_base) valor
          from vanto_fin.titulo_pagar tit
         where (tit.data_baixa > :data_base or tit.data_baixa is null)
           and tit.origem in ('M','O')
           and tit.codigo_empresa_local = decode(:codigo_empresa_local,0,tit.codigo_empresa_local,:codigo_empresa_local)
           and tit.sequencial_titulo_pagar > 0
           and tit.data_emissao between :data_inicial and :data_final
           and tit.codigo_empresa = decode(:codigo_empresa,0,tit.codigo_empresa,:codigo_empresa)) detalhe)sql";
// Payables by title sequence; the inner filter keeps only sequences above 0.
constexpr const char* kPagarOrder = "order by detalhe.sequencial_titulo_pagar";

// The payables of origin D/T with the share of each on a liability line, as Qr_Passivo: `parte` is
// the chain's share of each allocation, `linha` the line's figure as the chain rounds it. A title
// allocated twice to one account is one row with both shares. `rateado` rounds the running total
// of the shares in title order; a row's VALOR is what it adds to that rounded total, and the last
// row closes on the line's figure, so the rows add up to it exactly.
constexpr const char* kPassivo = R"sql(select 1 ordem,
       detalhe.conta,
       detalhe.descricao_conta,
       detalhe.sequencial_titulo_pagar,
       detalhe.numero_documento,
       detalhe.codigo_fornecedor,
       detalhe.data_emissao,
       detalhe.data_vencimento,
       detalhe.valor_original,
       detalhe.valor_aberto,
       detalhe.parte_exata,
       detalhe.valor
  from (select rateado.conta,
               rateado.descricao_conta,
               rateado.sequencial_titulo_pagar,
               tit.numero_documento,
               tit.codigo_fornecedor,
               tit.data_emissao,
               tit.data_vencimento,
               tit.valor valor_original,
               rateado.valor_aberto,
               rateado.parte_exata,
               (case when rateado.posicao = rateado.quantidade
                     then rateado.valor_linha
                     else round(rateado.acumulado,2)
                end) - nvl(round(rateado.acumulado_anterior,2),0) valor
          from (select titulo_linha.conta,
                       titulo_linha.descricao_conta,
                       titulo_linha.sequencial_titulo_pagar,
                       titulo_linha.valor_aberto,
                       titulo_linha.parte_exata,
                       titulo_linha.valor_linha,
                       sum(titulo_linha.parte_exata)over(partition by titulo_linha.descricao_conta, titulo_linha.conta
                                                         order by titulo_linha.sequencial_titulo_pagar
                                                         rows between unbounded preceding and current row) acumulado,
                       sum(titulo_linha.parte_exata)over(partition by titulo_linha.descricao_conta, titulo_linha.conta
                                                         order by titulo_linha.sequencial_titulo_pagar
                                                         rows between unbounded preceding and 1 preceding) acumulado_anterior,
                       row_number()over(partition by titulo_linha.descricao_conta, titulo_linha.conta
                                        order by titulo_linha.sequencial_titulo_pagar) posicao,
                       count(*)over(partition by titulo_linha.descricao_conta, titulo_linha.conta) quantidade
                  from (select linha.conta,
                               linha.descricao_conta,
                               linha.sequencial_titulo_pagar,
                               max(linha.aberto) valor_aberto,
                               sum(linha.valor) parte_exata,
                               max(linha.valor_linha) valor_linha
                          from (select parte.conta,
                                       parte.descricao_conta,
                                       parte.sequencial_titulo_pagar,
                                       parte.aberto,
                                       parte.valor,
                                       round(sum(parte.valor)over(partition by parte.descricao_conta, parte.conta),2) valor_linha
                                  from (select rateio.descricao_conta,
                                               rateio.conta,
                                               rateio.sequencial_titulo_pagar,
                                               rateio.aberto,
                                               case when rateio.total_rateio = 0
                                                    then rateio.aberto / rateio.quantidade_rateio
                                                    else rateio.aberto * rateio.valor_rateio / rateio.total_rateio
                                               end valor
                                          from (select cc.descricao descricao_conta,
                                                       cc.conta,
                                                       titulo.sequencial_titulo_pagar,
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
                                         where rateio.tipo = 'P') parte) linha
                         group by linha.descricao_conta, linha.conta, linha.sequencial_titulo_pagar) titulo_linha) rateado
          join vanto_fin.titulo_pagar tit
            on tit.sequencial_titulo_pagar = rateado.sequencial_titulo_pagar) detalhe)sql";
// Same order as kPassivo's windows (partition by name and number, order by title), so rows appear
// in running-total order. Example: shares 0.333, 0.333 and 0.334 make a line of 1.00; rounded
// running totals 0.33 and 0.67 give VALOR 0.33 and 0.34, and the last row takes 1.00 - 0.67 =
// 0.33, adding to 1.00. Before that, a title's open value is split by its cost shares, or evenly
// when they sum to 0.
constexpr const char* kPassivoOrder =
    "order by detalhe.descricao_conta, detalhe.conta, detalhe.sequencial_titulo_pagar";

// One section's statement; statementOf returns it by value, and its pointers refer to the string
// constants above, which live for the whole program.
struct SectionStatement {
    // A select over detalhe without its order; prepare splits it at each newline into the query's
    // lines.
    const char* select;
    const char* order;
    // lineCondition compares this column with :conta; for banks it is numero_conta, the number
    // joined with '-' and the digit, so 1234 with digit 5 gives 1234-5, and 1234 alone when the
    // digit is null.
    const char* keyColumn; // the line's account among the columns; nullptr for a section of one line
    // True only for kReceber and kOutroAtivo, whose outer query already filters on valor;
    // lineCondition then opens with and instead of where.
    bool endsOnWhere;      // the select ends on a where clause of its own
};

// Receivables, stock and payables are each a single line and carry no key; bank lines are told
// apart by account number and name, other assets and liabilities by accounting account number and
// name.
SectionStatement statementOf(BalanceSheetSection section) {
    switch (section) {
    case BalanceSheetSection::Receber:
        return {kReceber, kReceberOrder, nullptr, true};
    case BalanceSheetSection::Banco:
        return {kBanco, kBancoOrder, "numero_conta", false};
    case BalanceSheetSection::Estoque:
        return {kEstoque, kEstoqueOrder, nullptr, false};
    case BalanceSheetSection::OutroAtivo:
        return {kOutroAtivo, kOutroAtivoOrder, "conta", true};
    case BalanceSheetSection::Pagar:
        return {kPagar, kPagarOrder, nullptr, false};
    case BalanceSheetSection::Passivo:
        return {kPassivo, kPassivoOrder, "conta", false};
    }
    // Reached only for a value outside the enumeration; it falls back to the receivables
    // statement.
    return {kReceber, kReceberOrder, nullptr, true};
}

// decode matches a null with a null: the line without an account has both null.
QStringList lineCondition(const SectionStatement& statement) {
    // Two lines placed after the select's last line, so they filter the outer query over detalhe;
    // for Passivo they read " where decode(detalhe.conta,:conta,1,0) = 1" and "   and
    // decode(detalhe.descricao_conta,:descricao_conta,1,0) = 1". keyColumn must be non-null;
    // prepareLineDetails calls this only after checking it.
    return {
        (statement.endsOnWhere ? QStringLiteral("   and ") : QStringLiteral(" where ")) +
            QStringLiteral("decode(detalhe.%1,:conta,1,0) = 1").arg(QString::fromLatin1(statement.keyColumn)),
        QStringLiteral("   and decode(detalhe.descricao_conta,:descricao_conta,1,0) = 1")};
}

void prepare(Query& query, const SectionStatement& statement, const QStringList& condition,
             const BalanceSheetParameters& parameters) {
    // Lines go in as select, condition (possibly none), marker, order; the condition has to
    // precede the marker and order clause, or it would land after the ORDER BY.
    QStringList lines = QString::fromUtf8(statement.select).split(u'\n');
    lines << condition << clause_markers::orderByMarker() << QString::fromLatin1(statement.order);
    // Runs on the library data module's database alias.
    query.setDatabaseName(TDataModule_Library::alias());
    query.setSql(lines);
    // Each section takes the run's parameters it needs, never all five.
    const auto bind = [&query](const char* name, auto set) {
        // bind runs after setSql and looks each name up among the query's parameters at that
        // point; a name the section's text does not use is not found and skipped, so Banco and
        // Estoque get only CODIGO_EMPRESA and DATA_FINAL.
        if (platform::db::Param* param = query.params().find(QString::fromLatin1(name))) set(*param);
    };
    // A company or local company code of 0 selects every company: decode(0,0,t.codigo_empresa,0)
    // yields t.codigo_empresa, which each row with a non-null code matches. kEstoque also turns a
    // null company code into 0 through nvl.
    bind("CODIGO_EMPRESA", [&](platform::db::Param& p) { p.setAsFloat(parameters.company); });
    bind("CODIGO_EMPRESA_LOCAL", [&](platform::db::Param& p) { p.setAsFloat(parameters.localCompany); });
    // Start and end bound the titles' emission dates; the end date also dates bank balances and
    // stock; the base date decides which titles are still open and the value each is counted at.
    bind("DATA_INICIAL", [&](platform::db::Param& p) { p.setAsDateTime(parameters.startDate); });
    bind("DATA_FINAL", [&](platform::db::Param& p) { p.setAsDateTime(parameters.endDate); });
    bind("DATA_BASE", [&](platform::db::Param& p) { p.setAsDateTime(parameters.baseDate); });
}

} // namespace

// The whole section with no line condition, so a section of several lines lists the rows of all of
// them; CONTA and DESCRICAO_CONTA are not in the text and stay unbound.
void prepareSectionDetails(Query& query, BalanceSheetSection section,
                           const BalanceSheetParameters& parameters) {
    prepare(query, statementOf(section), {}, parameters);
}

void prepareLineDetails(Query& query, const BalanceSheetLine& line,
                        const BalanceSheetParameters& parameters) {
    // A section without a key column is one line, so its line's rows are the section's rows and
    // nothing more is bound.
    const SectionStatement statement = statementOf(line.section);
    if (!statement.keyColumn) {
        prepare(query, statement, {}, parameters);
        return;
    }
    // The condition goes in first: CONTA and DESCRICAO_CONTA appear in the SQL only through it,
    // and paramByName below looks them up.
    prepare(query, statement, lineCondition(statement), parameters);
    // A null (or empty) text goes as NULL, which is how the line without an account is named.
    query.paramByName(QStringLiteral("CONTA")).setAsString(line.conta);
    query.paramByName(QStringLiteral("DESCRICAO_CONTA")).setAsString(line.descricaoConta);
}

} // namespace reports::balance_sheet
