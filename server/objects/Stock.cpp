#include "BookedRun.h"
#include "MovingAverageCost.h"
#include "ObjectSupport.h"
#include "Packages.h"
#include "StockBook.h"

#include <QVarLengthArray>

namespace server::objects {
namespace {

// The material's entries and exits up to the day, with their warehouse, in the order they happened
// (movements of the same second in the order they were recorded), read along their covering index.
constexpr const char* kMovements =
    "SELECT m.CODIGO_ALMOXARIFADO, m.TIPO_MOVIMENTO = 'E', m.QUANTIDADE, m.CUSTO_UNITARIO "
    "  FROM VANTO_MAT__MOVIMENTO_ESTOQUE m "
    " WHERE m.CODIGO_MATERIAL = ?1 AND m.DATA_MOVIMENTO <= ?2 "
    "   AND m.TIPO_MOVIMENTO IN ('E', 'S') "
    " ORDER BY m.DATA_MOVIMENTO, m.SEQUENCIAL_MOVIMENTO";

constexpr const char* kCompanyWarehouses =
    "SELECT a.CODIGO_ALMOXARIFADO FROM VANTO_MAT__ALMOXARIFADO a WHERE a.CODIGO_EMPRESA = ?1";

// The warehouses of a company, a handful: read once per call and searched in place, which costs less
// than having the engine join or list them for every movement.
QVarLengthArray<double, 8> companyWarehouses(Session& session, double company) {
    OwnStatement query(session, kCompanyWarehouses);
    query.bindNumber(1, company);
    QVarLengthArray<double, 8> warehouses;
    while (query.next())
        warehouses.append(query.number(0));
    return warehouses;
}

std::optional<double> lookUpAverageCost(Session& session, double material, const DayBounds& day,
                                        double company) {
    const QVarLengthArray<double, 8> warehouses = companyWarehouses(session, company);
    MovingAverageCost cost;
    if (!warehouses.isEmpty()) {
        OwnStatement query(session, kMovements);
        query.bindNumber(1, material);
        query.bindDate(2, day.end);
        while (query.next()) {
            if (!warehouses.contains(query.number(0))) continue;
            if (query.number(1) != 0)
                cost.entry(query.number(2), query.isNull(3) ? std::nullopt : std::optional(query.number(3)));
            else
                cost.exit(query.number(2));
        }
    }
    return cost.average();
}

double lookUpQuantity(Session& session, double material, double warehouse, const DayBounds& day) {
    OwnStatement query(
        session, "SELECT TOTAL(CASE m.TIPO_MOVIMENTO WHEN 'E' THEN m.QUANTIDADE "
                 "                                   WHEN 'S' THEN -m.QUANTIDADE END) "
                 "  FROM VANTO_MAT__MOVIMENTO_ESTOQUE m "
                 " WHERE m.CODIGO_MATERIAL = ?1 AND m.CODIGO_ALMOXARIFADO = ?2 AND m.DATA_MOVIMENTO <= ?3");
    query.bindNumber(1, material);
    query.bindNumber(2, warehouse);
    query.bindDate(3, day.end);
    query.next();
    return query.number(0);
}

// VANTO_MAT.CUSTO_MEDIO(codigo_material, data, codigo_empresa): the moving weighted average unit
// cost (MovingAverageCost) of the material over the warehouses of the company, at the end of the
// date. NULL when no entry with a unit cost came in by then. A statement that values the stock of
// many materials at one date answers from a StockBook once it has asked for enough of them.
void custoMedio(sqlite3_context* ctx, sqlite3_value** argv) {
    Session& session = Session::from(ctx);
    const auto material = numberArgument(argv[0], session.state());
    auto* run = bookedRun<StockBook>(ctx, argv, 1, session.state());
    const auto company = numberArgument(argv[2], session.state());
    if (!material || !run || !company) {
        sqlite3_result_null(ctx);
        return;
    }
    const StockBook* book = run->book(session);
    std::optional<double> average;
    if (book && book->has({})) {
        average = book->averageCost(*material, *company);
    } else {
        average = lookUpAverageCost(session, *material, run->day(), *company);
        run->lookedUp(session, {});
    }
    if (average)
        resultNumber(ctx, *average);
    else
        sqlite3_result_null(ctx);
}

// VANTO_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(codigo_material, codigo_almoxarifado, data): the quantity
// in the warehouse at the end of the date: its entries less its exits up to and including the date.
void estoqueAtualAlmoxarifado(sqlite3_context* ctx, sqlite3_value** argv) {
    Session& session = Session::from(ctx);
    const auto material = numberArgument(argv[0], session.state());
    const auto warehouse = numberArgument(argv[1], session.state());
    auto* run = bookedRun<StockBook>(ctx, argv, 2, session.state());
    if (!material || !warehouse || !run) {
        sqlite3_result_null(ctx);
        return;
    }
    const StockBook* book = run->book(session);
    if (book && book->has({})) {
        const auto booked = book->quantity(*material, *warehouse);
        resultNumber(ctx, booked ? *booked : lookUpQuantity(session, *material, *warehouse, run->day()));
        return;
    }
    resultNumber(ctx, lookUpQuantity(session, *material, *warehouse, run->day()));
    run->lookedUp(session, {});
}

} // namespace

void registerStock(Session& session) {
    session.addFunction("VANTO_MAT__CUSTO_MEDIO", 3, guarded<custoMedio>);
    session.addFunction("VANTO_MAT__ESTOQUE_ATUAL_ALMOXARIFADO", 3, guarded<estoqueAtualAlmoxarifado>);
}

} // namespace server::objects
