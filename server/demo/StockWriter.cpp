/*
 * Writes stock master data and a year of stock movements. Warehouses, and families with their
 * numbered groups, come from the fixed master data. Then 120 materials per unit of scale are
 * written, each with zero to two sale products, one or two stock rows and movements per warehouse.
 * Every draw is taken in turn from the context's one random source, so reordering calls or draws
 * changes every value after it. MovementWriter keeps a single movement sequence across all
 * materials, so movement numbers are unique in the table.
 */
#include "StockWriter.h"

#include "DemoMasterData.h"
#include "TableWriter.h"

#include <algorithm>
#include <cmath>

namespace server::demo {
namespace {

constexpr int kMaterialsPerScale = 120;

void writeWarehouses(DemoContext& context) {
    TableWriter warehouses(context.connection, "VANTO_MAT__ALMOXARIFADO",
                           {"CODIGO_ALMOXARIFADO", "NOME", "ATIVO", "CODIGO_EMPRESA"});
    for (const DemoWarehouse& w : demoWarehouses())
        warehouses.insert({qint64(w.code), text(w.name), qint64(w.active ? 1 : 0), qint64(w.company)});
}

void writeFamiliesAndGroups(DemoContext& context) {
    TableWriter families(context.connection, "VANTO_MAT__FAMILIA", {"CODIGO_FAMILIA", "DESCRICAO"});
    TableWriter groups(context.connection, "VANTO_MAT__GRUPO",
                       {"CODIGO_FAMILIA", "CODIGO_GRUPO", "DESCRICAO"});
    for (const DemoFamily& f : demoFamilies()) {
        families.insert({qint64(f.code), text(f.description)});
        // Groups are numbered from 1 within each family, by their position in the family's list.
        for (std::size_t g = 0; g < f.groups.size(); ++g)
            groups.insert({qint64(f.code), qint64(g + 1), text(f.groups[g])});
    }
}

// The movements of one material in one warehouse: an opening entry early in the year, then
// entries at drifting unit costs and exits that never take more than is in stock.
class MovementWriter {
public:
    explicit MovementWriter(DemoContext& context)
        : m_context(context),
          m_rows(context.connection, "VANTO_MAT__MOVIMENTO_ESTOQUE",
                 {"SEQUENCIAL_MOVIMENTO", "CODIGO_ALMOXARIFADO", "CODIGO_MATERIAL", "DATA_MOVIMENTO",
                  "TIPO_MOVIMENTO", "QUANTIDADE", "CUSTO_UNITARIO", "DOCUMENTO"}) {}

    // Opens with an entry of 50 to 500 units in the first 21 days. Then come 8 to 14 moves, each 5
    // to 40 days after the last, clamped to the calendar's last day, so late moves can pile up on
    // that day.
    void writeYear(int warehouse, qint64 material, double baseCost) {
        DemoRandom& random = m_context.random;
        const int lastDay = m_context.calendar.dayCount() - 1;
        int day = random.between(0, 20);
        qint64 balance = random.between(50, 500);
        entry(warehouse, material, day, balance, baseCost);
        const int moves = random.between(8, 14);
        for (int i = 0; i < moves; ++i) {
            day = std::min(lastDay, day + random.between(5, 40));
            // Besides the 0.4 chance, an entry is forced when the balance is below 2, so an exit
            // always finds stock.
            if (random.chance(0.4) || balance < 2) {
                const qint64 quantity = random.between(20, 300);
                entry(warehouse, material, day, quantity, baseCost * random.between(95, 110) / 100.0);
                balance += quantity;
            } else {
                // The exit takes 1 to balance*2/5+1 units, which never exceeds the balance.
                // Balance 10 allows 1 to 5, and balance 2 allows exactly 1, so the balance stays
                // at least 1.
                const qint64 quantity = random.between(1, int(balance * 2 / 5) + 1);
                // Exits carry a NULL unit cost. Their document number is the sequence value the
                // row is about to get.
                write(warehouse, material, day, "S", quantity, Value{},
                      "REQ " + QByteArray::number(m_sequence + 1));
                balance -= quantity;
            }
        }
    }

private:
    void entry(int warehouse, qint64 material, int day, qint64 quantity, double unitCost) {
        // Entry costs are rounded to four decimals. Later entries are drawn at 95% to 110% of the
        // base cost.
        write(warehouse, material, day, "E", quantity, std::round(unitCost * 10000.0) / 10000.0,
              "NFE " + QByteArray::number(m_sequence + 1));
    }
    void write(int warehouse, qint64 material, int day, const char* kind, qint64 quantity, Value unitCost,
               const QByteArray& document) {
        m_rows.insert({++m_sequence, qint64(warehouse), material, m_context.calendar.date(day), text(kind),
                       quantity, unitCost, document});
    }

    DemoContext& m_context;
    TableWriter m_rows;
    qint64 m_sequence = 0;
};

void writeMaterials(DemoContext& context) {
    TableWriter materials(context.connection, "VANTO_MAT__MATERIAL",
                          {"CODIGO_MATERIAL", "DESCRICAO", "CODIGO_FAMILIA", "CODIGO_GRUPO", "UNIDADE",
                           "APLICACAO_DIRETA", "ATIVO"});
    TableWriter products(context.connection, "VANTO_VEN__PRODUTO",
                         {"CODIGO_PRODUTO", "CODIGO_MATERIAL", "DESCRICAO", "PRECO_VENDA"});
    TableWriter stock(context.connection, "VANTO_MAT__ESTOQUE",
                      {"CODIGO_ALMOXARIFADO", "CODIGO_MATERIAL", "ESTOQUE_MINIMO", "ESTOQUE_MAXIMO"});
    MovementWriter movements(context);
    DemoRandom& random = context.random;
    const std::span<const DemoFamily> families = demoFamilies();
    const std::span<const DemoWarehouse> warehouses = demoWarehouses();
    qint64 productCode = 0;
    const qint64 count = qint64(kMaterialsPerScale) * context.scale;
    for (qint64 code = 1; code <= count; ++code) {
        const DemoFamily& family = families[std::size_t(random.between(0, int(families.size()) - 1))];
        const int group = random.between(1, int(family.groups.size()));
        const QByteArray name =
            QByteArray(family.articles[std::size_t(random.between(0, int(family.articles.size()) - 1))]) +
            " - Ref. " + QByteArray::number(code).rightJustified(5, '0');
        // Materials bought for immediate use are never valued as stock.
        const bool directUse = random.chance(0.08);
        materials.insert({code, name, qint64(family.code), qint64(group), text(family.unit),
                          qint64(directUse ? 1 : 0), qint64(1)});

        const double baseCost = random.money(0.5, 300);
        // Most materials are sold under one product; some under two packings, some not at all.
        const int draw = random.between(1, 100);
        // 30% of materials get no product, 60% get one and 10% get two. The second product is the
        // box of 12, priced at 18 times base cost against 1.6 times for the unit, both rounded to
        // cents.
        const int productRows = draw <= 30 ? 0 : (draw <= 90 ? 1 : 2);
        for (int p = 0; p < productRows; ++p)
            products.insert({++productCode, code, p == 0 ? name : name + " (Caixa c/ 12)",
                             std::round(baseCost * (p == 0 ? 1.6 : 18.0) * 100.0) / 100.0});

        const int first = random.between(0, int(warehouses.size()) - 1);
        // Adding an offset of 1 to n-1 modulo n always lands on a different warehouse. With 4
        // warehouses, first 3 and offset 2 give 1. A value of -1 means no second warehouse.
        const int second = random.chance(0.4) ? (first + random.between(1, int(warehouses.size()) - 1)) %
                                                    int(warehouses.size())
                                              : -1;
        for (int w : {first, second}) {
            if (w < 0) continue;
            const int warehouse = warehouses[std::size_t(w)].code;
            // Every stock row gets the same minimum of 10 and maximum of 1000.
            stock.insert({qint64(warehouse), code, qint64(10), qint64(1000)});
            movements.writeYear(warehouse, code, baseCost);
        }
    }
}

} // namespace

// Materials carry family and group codes, and stock rows carry warehouse codes, that the first two
// steps write.
void writeStock(DemoContext& context) {
    writeWarehouses(context);
    writeFamiliesAndGroups(context);
    writeMaterials(context);
}

} // namespace server::demo
