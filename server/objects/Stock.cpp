#include "ObjectSupport.h"
#include "Packages.h"

namespace server::objects {
namespace {

// VANTO_MAT.CUSTO_MEDIO(codigo_material, data, codigo_empresa): the weighted average unit cost of
// the material's entries, up to and including the date, into the warehouses of the company:
// total cost of the entries over their total quantity. NULL when there was no entry.
void custoMedio(sqlite3_context* ctx, sqlite3_value** argv) {
    Session& session = Session::from(ctx);
    const auto material = numberArgument(argv[0], session.state());
    const auto date = dateArgument(argv[1], session.state());
    const auto company = numberArgument(argv[2], session.state());
    if (!material || !date || !company) {
        sqlite3_result_null(ctx);
        return;
    }
    OwnStatement query(session,
                       "SELECT TOTAL(m.QUANTIDADE * IFNULL(m.CUSTO_UNITARIO, 0)), TOTAL(m.QUANTIDADE) "
                       "  FROM VANTO_MAT__ALMOXARIFADO a "
                       "  JOIN VANTO_MAT__MOVIMENTO_ESTOQUE m "
                       "    ON m.CODIGO_MATERIAL = ?1 AND m.CODIGO_ALMOXARIFADO = a.CODIGO_ALMOXARIFADO "
                       "   AND m.DATA_MOVIMENTO <= ?2 AND m.TIPO_MOVIMENTO = 'E' "
                       " WHERE a.CODIGO_EMPRESA = ?3");
    query.bindNumber(1, *material);
    query.bindDate(2, endOfDay(*date));
    query.bindNumber(3, *company);
    query.next();
    const double quantity = query.number(1);
    if (quantity > 0)
        resultNumber(ctx, query.number(0) / quantity);
    else
        sqlite3_result_null(ctx);
}

// VANTO_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(codigo_material, codigo_almoxarifado, data): the quantity
// in the warehouse at the end of the date: its entries less its exits up to and including the date.
void estoqueAtualAlmoxarifado(sqlite3_context* ctx, sqlite3_value** argv) {
    Session& session = Session::from(ctx);
    const auto material = numberArgument(argv[0], session.state());
    const auto warehouse = numberArgument(argv[1], session.state());
    const auto date = dateArgument(argv[2], session.state());
    if (!material || !warehouse || !date) {
        sqlite3_result_null(ctx);
        return;
    }
    OwnStatement query(
        session, "SELECT TOTAL(CASE m.TIPO_MOVIMENTO WHEN 'E' THEN m.QUANTIDADE "
                 "                                   WHEN 'S' THEN -m.QUANTIDADE END) "
                 "  FROM VANTO_MAT__MOVIMENTO_ESTOQUE m "
                 " WHERE m.CODIGO_MATERIAL = ?1 AND m.CODIGO_ALMOXARIFADO = ?2 AND m.DATA_MOVIMENTO <= ?3");
    query.bindNumber(1, *material);
    query.bindNumber(2, *warehouse);
    query.bindDate(3, endOfDay(*date));
    query.next();
    resultNumber(ctx, query.number(0));
}

} // namespace

void registerStock(Session& session) {
    session.addFunction("VANTO_MAT__CUSTO_MEDIO", 3, guarded<custoMedio>);
    session.addFunction("VANTO_MAT__ESTOQUE_ATUAL_ALMOXARIFADO", 3, guarded<estoqueAtualAlmoxarifado>);
}

} // namespace server::objects
