#include "StockBook.h"

#include "MovingAverageCost.h"

#include <QVarLengthArray>
#include <cmath>

namespace server::objects {
namespace {

constexpr const char* kStockCount = "SELECT COUNT(*) FROM VANTO_MAT__ESTOQUE";

// Every material's entries and exits up to the day, a material's in the order they happened, as the
// average cost's lookup reads them one material at a time (along the same covering index, unsorted).
constexpr const char* kEveryMovement =
    "SELECT m.CODIGO_MATERIAL, m.CODIGO_ALMOXARIFADO, m.TIPO_MOVIMENTO = 'E', m.QUANTIDADE, m.CUSTO_UNITARIO "
    "  FROM VANTO_MAT__MOVIMENTO_ESTOQUE m "
    " WHERE m.DATA_MOVIMENTO <= ?1 AND m.TIPO_MOVIMENTO IN ('E', 'S') "
    " ORDER BY m.CODIGO_MATERIAL, m.DATA_MOVIMENTO, m.SEQUENCIAL_MOVIMENTO";

constexpr const char* kWarehouseOwners =
    "SELECT a.CODIGO_ALMOXARIFADO, a.CODIGO_EMPRESA FROM VANTO_MAT__ALMOXARIFADO a";

// Whole numbers add exactly in a double, in any order, while every partial sum stays within 2^53.
constexpr double kExactWhole = 4503599627370496.0; // 2^52: a sum of two stays exact

bool isSmallWhole(double x) {
    return std::fabs(x) <= kExactWhole && std::trunc(x) == x;
}

} // namespace

qint64 StockBook::rowCount(Session& session, const DayBounds&, Section) {
    OwnStatement count(session, kStockCount);
    return count.next() ? qint64(count.number(0)) : 0;
}

std::optional<StockBook> StockBook::open(Session&, const DayBounds&) {
    return StockBook();
}

bool StockBook::read(Session& session, const DayBounds& day, Section) {
    // A key stored as text matches no number in the lookups: it is left out here too.
    std::map<double, double> companyOf; // warehouse -> company
    {
        OwnStatement rows(session, kWarehouseOwners);
        while (rows.next())
            if (rows.isNumber(0) && rows.isNumber(1)) companyOf.emplace(rows.number(0), rows.number(1));
    }

    // One material at a time: its quantity in each warehouse, and its cost in each company that has a
    // warehouse among its movements (a handful of each).
    struct OnHand {
        double warehouse;
        Quantity quantity;
    };
    QVarLengthArray<OnHand, 8> onHand;
    QVarLengthArray<std::pair<double, MovingAverageCost>, 8> costs;
    std::optional<double> material;
    const auto closeMaterial = [&] {
        for (const OnHand& stock : onHand)
            m_quantities.emplace(Key{*material, stock.warehouse}, stock.quantity);
        for (const auto& [company, cost] : costs)
            if (const auto average = cost.average()) m_averages.emplace(Key{*material, company}, *average);
        onHand.clear();
        costs.clear();
    };
    OwnStatement rows(session, kEveryMovement);
    rows.bindDate(1, day.end);
    while (rows.next()) {
        if (!rows.isNumber(0) || !rows.isNumber(1)) continue;
        const double rowMaterial = rows.number(0);
        const double warehouse = rows.number(1);
        const bool entry = rows.number(2) != 0;
        const double quantity = rows.number(3);
        if (material != rowMaterial) {
            if (material) closeMaterial();
            material = rowMaterial;
        }

        // The lookup sums the warehouse's quantities in another order: the book holds only sums it
        // knows to be exact, and leaves any other warehouse to the lookup.
        OnHand* stock = nullptr;
        for (OnHand& kept : onHand)
            if (kept.warehouse == warehouse) stock = &kept;
        if (!stock) stock = &onHand.emplace_back(OnHand{warehouse, {}});
        const double signedQuantity = entry ? quantity : -quantity;
        Quantity& sum = stock->quantity;
        sum.exact = sum.exact && rows.isNumber(3) && isSmallWhole(signedQuantity) &&
                    isSmallWhole(sum.sum + signedQuantity);
        sum.sum += signedQuantity;

        const auto owner = companyOf.find(warehouse);
        if (owner == companyOf.end()) continue; // no company's warehouse
        MovingAverageCost* cost = nullptr;
        for (auto& [company, companyCost] : costs)
            if (company == owner->second) cost = &companyCost;
        if (!cost) cost = &costs.emplace_back(owner->second, MovingAverageCost()).second;
        if (entry)
            cost->entry(quantity, rows.isNull(4) ? std::nullopt : std::optional(rows.number(4)));
        else
            cost->exit(quantity);
    }
    if (material) closeMaterial();
    m_read = true;
    return true;
}

std::optional<double> StockBook::quantity(double material, double warehouse) const {
    const auto found = m_quantities.find({material, warehouse});
    if (found == m_quantities.end()) return 0.0;
    if (!found->second.exact) return std::nullopt;
    return found->second.sum;
}

std::optional<double> StockBook::averageCost(double material, double company) const {
    const auto found = m_averages.find({material, company});
    if (found == m_averages.end()) return std::nullopt;
    return found->second;
}

} // namespace server::objects
