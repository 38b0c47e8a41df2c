#include "ServerFixture.h"

#include "server/StoredDate.h"

#include <QDate>
#include <map>
#include <memory>
#include <tuple>

namespace {

const QDate kStockDay(2026, 3, 20);

// Three thousand stock movements of 149 materials in five warehouses (two of company 1, one of
// company 2, one of company 3, one of no company), before, on and after the day of valuation:
// entries with and without a unit cost, exits, movements of another kind, whole and fractional
// quantities. A statement valuing every material of every warehouse reads them in one go after its
// first few lookups.
class ManyMaterialsValuationTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        exec("INSERT INTO VANTO_MAT__ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, CODIGO_EMPRESA) VALUES "
             "(1, 'A', 1), (2, 'B', 1), (3, 'C', 2), (4, 'D', NULL), (5, 'E', 3);"
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
             "INSERT INTO VANTO_MAT__MOVIMENTO_ESTOQUE (SEQUENCIAL_MOVIMENTO, CODIGO_ALMOXARIFADO, "
             "CODIGO_MATERIAL, DATA_MOVIMENTO, TIPO_MOVIMENTO, QUANTIDADE, CUSTO_UNITARIO) "
             "SELECT 3001 - i, i % 5 + 1, i % 149 + 1, "
             "       ORA_ADD(TO_DATE('2026-03-01 08:00:00'), (i % 40) + (i % 3) * 0.25), "
             "       CASE WHEN i % 13 = 0 THEN 'X' WHEN i % 4 = 0 THEN 'S' ELSE 'E' END, "
             "       CASE WHEN i % 17 = 0 THEN (i % 9) * 0.1 + 0.3 ELSE i % 9 + 1 END, "
             "       CASE WHEN i % 7 = 0 THEN NULL WHEN i % 11 = 0 THEN 0 ELSE (i % 23) * 1.25 + 0.5 END "
             "  FROM n;"
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
             "INSERT INTO VANTO_MAT__ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) "
             "SELECT i % 5 + 1, (i - 1) / 5 + 1 FROM n;");
    }

    // material, warehouse, company -> average cost, quantity
    using Key = std::tuple<double, double, double>;
    using Figures = std::map<Key, std::pair<std::optional<double>, std::optional<double>>>;

    // Every material (and two unknown ones) in every warehouse (and an unknown one), each with a
    // company (0 has no warehouse), valued in one statement at the day, bound as the reports bind it;
    // `statement` keeps the prepared statement to run it again. As the reports do, the statement
    // reads a table, unless `fromConstantsOnly`.
    Figures together(sqlite3_stmt*& statement, bool fromConstantsOnly = false) {
        if (!statement) {
            const QByteArray sql =
                QByteArray("WITH RECURSIVE m(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM m WHERE i < 152), "
                           "w(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM w WHERE j < 6) "
                           "SELECT i, j, j % 4, VANTO_MAT__CUSTO_MEDIO(i, ?1, j % 4), "
                           "       VANTO_MAT__ESTOQUE_ATUAL_ALMOXARIFADO(i, j, ?1) FROM w, m") +
                (fromConstantsOnly ? "" : ", DUAL");
            EXPECT_EQ(sqlite3_prepare_v2(db(), sql.constData(), -1, &statement, nullptr), SQLITE_OK);
        }
        const QByteArray stored = server::encodeDate(server::plainDateTime(kStockDay));
        sqlite3_bind_blob(statement, 1, stored.constData(), int(stored.size()), SQLITE_TRANSIENT);
        Figures figures;
        const auto value = [&](int column) {
            return sqlite3_column_type(statement, column) == SQLITE_NULL
                       ? std::nullopt
                       : std::optional(sqlite3_column_double(statement, column));
        };
        while (sqlite3_step(statement) == SQLITE_ROW)
            figures[{sqlite3_column_double(statement, 0), sqlite3_column_double(statement, 1),
                     sqlite3_column_double(statement, 2)}] = {value(3), value(4)};
        sqlite3_reset(statement);
        return figures;
    }

    std::pair<std::optional<double>, std::optional<double>> alone(const Key& key) {
        const auto [material, warehouse, company] = key;
        const QString day = kStockDay.toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
        return {number(QStringLiteral("SELECT VANTO_MAT__CUSTO_MEDIO(%1, '%2', %3)")
                           .arg(material)
                           .arg(day)
                           .arg(company)),
                number(QStringLiteral("SELECT VANTO_MAT__ESTOQUE_ATUAL_ALMOXARIFADO(%1, %2, '%3')")
                           .arg(material)
                           .arg(warehouse)
                           .arg(day))};
    }

    // Compares each material's figures in one statement with the ones it gets alone; reports the
    // first few differences.
    void expectEachMaterialsOwnFigures(const Figures& figures) {
        const auto shown = [](const std::optional<double>& v) {
            return v ? QString::number(*v, 'g', 17).toStdString() : std::string("NULL");
        };
        int differences = 0;
        for (const auto& [key, figure] : figures) {
            const auto own = alone(key);
            if (figure != own && differences++ < 5)
                ADD_FAILURE() << "material " << std::get<0>(key) << " warehouse " << std::get<1>(key)
                              << " company " << std::get<2>(key) << ": " << shown(figure.first) << " / "
                              << shown(figure.second) << " in one statement, " << shown(own.first) << " / "
                              << shown(own.second) << " alone";
        }
        EXPECT_EQ(differences, 0);
    }
};

// Every material valued in one statement gets the average cost and the quantity it gets alone, to
// the last bit: fractional quantities, entries without cost, exits below zero, movements of
// warehouses of no company and of another kind included.
TEST_F(ManyMaterialsValuationTest, EveryMaterialValuedInOneStatementGetsItsOwnFigures) {
    sqlite3_stmt* statement = nullptr;
    const Figures figures = together(statement);
    sqlite3_finalize(statement);
    ASSERT_EQ(figures.size(), 152u * 6u);
    int costed = 0;
    int fractional = 0;
    for (const auto& [key, figure] : figures) {
        costed += figure.first.has_value();
        fractional += figure.second && *figure.second != std::trunc(*figure.second);
    }
    EXPECT_GT(costed, 400);    // the figures are not all NULL...
    EXPECT_GT(fractional, 20); // ...and some quantities are not whole
    expectEachMaterialsOwnFigures(figures);
}

// Nothing read for one run outlives the data it was read from: a movement written between two runs,
// by this connection or another, shows in the next run's figures, also in a statement that reads no
// table (which holds no read transaction in which another connection's writes would show).
TEST_F(ManyMaterialsValuationTest, WritesBetweenRunsShowInTheNextRun) {
    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;
    sqlite3_stmt* prepared = nullptr;
    const Figures first = together(prepared);
    const Statement statement(prepared, sqlite3_finalize);
    const Key watched{10, 1, 1}; // material 10 in warehouse 1 of company 1
    ASSERT_TRUE(first.at(watched).first && first.at(watched).second);

    exec("INSERT INTO VANTO_MAT__MOVIMENTO_ESTOQUE (SEQUENCIAL_MOVIMENTO, CODIGO_ALMOXARIFADO, "
         "CODIGO_MATERIAL, "
         "DATA_MOVIMENTO, TIPO_MOVIMENTO, QUANTIDADE, CUSTO_UNITARIO) "
         "VALUES (90001, 1, 10, TO_DATE('2026-03-19'), 'E', 1000, 999)");
    const Figures afterOwnWrite = together(prepared);
    EXPECT_EQ(*afterOwnWrite.at(watched).second, *first.at(watched).second + 1000);
    EXPECT_GT(*afterOwnWrite.at(watched).first, *first.at(watched).first);
    EXPECT_EQ(afterOwnWrite.at(watched), alone(watched));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(databasePath().toUtf8().constData(), &other), SQLITE_OK);
    const QByteArray day = server::encodeDate(server::plainDateTime(QDate(2026, 3, 18)));
    sqlite3_stmt* write = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(
                  other,
                  "INSERT INTO VANTO_MAT__MOVIMENTO_ESTOQUE (SEQUENCIAL_MOVIMENTO, "
                  "CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, DATA_MOVIMENTO, TIPO_MOVIMENTO, QUANTIDADE) "
                  "VALUES (90002, 1, 10, ?1, 'S', 400)",
                  -1, &write, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(other);
    sqlite3_bind_blob(write, 1, day.constData(), int(day.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(write), SQLITE_DONE) << sqlite3_errmsg(other);
    sqlite3_finalize(write);
    sqlite3_close(other);

    sqlite3_stmt* constantsOnly = nullptr;
    const Figures fromConstants = together(constantsOnly, true);
    sqlite3_finalize(constantsOnly);
    EXPECT_EQ(*fromConstants.at(watched).second, *afterOwnWrite.at(watched).second - 400);
    EXPECT_EQ(fromConstants.at(watched), alone(watched));
    const Figures afterOtherWrite = together(prepared);
    EXPECT_EQ(afterOtherWrite, fromConstants);
}

} // namespace
