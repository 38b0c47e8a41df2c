// The balance sheet's three chained statements on the demo database, over its whole year of titles
// for every company, beside a bare single-pass SUM over the same tables in the same run (the floor
// of reading the rows without the per-row server functions), and each statement alone to show
// where the chain's time goes.
#include "data/session/ServerSessionSetup.h"
#include "platform/core/DateTime.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db_embedded/EmbeddedServerRegistration.h"
#include "reports/balance_sheet/BalanceSheetQueries.h"
#include "server/demo/DemoData.h"
#include "server/schema/Schema.h"

#include "RunResource.h"

#include <QDir>
#include <QList>
#include <QSaveFile>
#include <QTextStream>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

using platform::DateTime;
using platform::db::Query;
using reports::balance_sheet::BalanceSheetParameters;

const QString kAlias = QStringLiteral("Data_Base");

// One demo database per scale, made the first time a benchmark asks for it, and the library's
// connection to the one in use. ERP_BENCH_DEMO_DIR names a folder that keeps the databases from one
// run to the next (the demo's fixed seed makes them the same): scale 100 takes minutes to create.
class DemoServer {
public:
    static DemoServer& instance() { return runResource<DemoServer>(); }

    void use(int scale) {
        if (scale == m_scale) return;
        if (m_database) m_database->close();
        const QString file = demoFolder().filePath(QStringLiteral("demo-%1.db").arg(scale));
        if (!QFile::exists(file)) {
            server::createDatabase(file, {QStringLiteral("BENCH"), kPassword, kRolePassword});
            server::DemoOptions options;
            options.scale = scale;
            server::fillDemoData(file, options);
        }
        platform::db::registerEmbeddedServerDriver();
        m_database = std::make_unique<platform::db::Database>();
        m_database->setDatabaseName(kAlias);
        m_database->setDriverName(QStringLiteral("ORACLE"));
        m_database->setParams({QStringLiteral("SERVER NAME=") + file, QStringLiteral("USER NAME=BENCH"),
                               QStringLiteral("PASSWORD=") + kPassword});
        m_database->setAfterConnect(
            [](platform::db::Database&) { data::prepareServerSession(kAlias, kRolePassword, 1); });
        m_database->open();
        listEveryWarehouse();
        m_scale = scale;
    }

    // Key 1 of the list table (it belongs to the connection) rewritten, as the form does before
    // every request. The write also ends what the server keeps from the run before, so that
    // every run pays for its own reads, as a user's request does.
    static void listEveryWarehouse() {
        Query query;
        query.setDatabaseName(kAlias);
        query.setSql(QStringLiteral("delete vanto.clausula_in where chave = 1"));
        query.execSql();
        query.setSql(QStringLiteral("insert into vanto.clausula_in (chave, numero) "
                                    "select 1, codigo_almoxarifado from vanto_mat.almoxarifado"));
        query.execSql();
    }

private:
    static inline const QString kPassword = QStringLiteral("bench-password");
    static inline const QString kRolePassword = QStringLiteral("BENCHROLE0123456789ABCDEFGHIJ");

    QDir demoFolder() const {
        const QString kept = qEnvironmentVariable("ERP_BENCH_DEMO_DIR");
        if (kept.isEmpty()) return QDir(m_dir.path());
        QDir().mkpath(kept);
        return QDir(kept);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<platform::db::Database> m_database;
    int m_scale = 0;
};

// The demo's year of titles, every company and local company.
BalanceSheetParameters wholeYear() {
    return {0, 0, DateTime::fromDate(2025, 12, 1), DateTime::fromDate(2026, 11, 30),
            DateTime::fromDate(2026, 11, 30)};
}

// Every line of the results, each value as text and as a number to the last bit, so that two runs
// can be compared byte for byte (ERP_BENCH_DUMP=PREFIX writes PREFIX-SCALE.txt).
void dumpResults(const QString& path, std::initializer_list<Query*> queries) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return;
    QTextStream out(&file);
    for (Query* query : queries) {
        out << "--\n";
        for (query->first(); !query->eof(); query->next()) {
            for (const auto* field : query->fields()) {
                out << field->name() << '=';
                if (field->isNull())
                    out << "NULL ";
                else if (field->dataType() == platform::db::FieldType::Float)
                    out << QString::number(field->asFloat(), 'g', 17) << ' ';
                else
                    out << field->asString() << ' ';
            }
            out << '\n';
        }
    }
    file.commit();
}

void BM_BalanceSheetChain(benchmark::State& state) {
    DemoServer::instance().use(int(state.range(0)));
    const BalanceSheetParameters parameters = wholeYear();
    Query relatorio;
    Query estoque;
    Query passivo;
    reports::balance_sheet::prepareQr_Relatorio(relatorio);
    reports::balance_sheet::prepareQr_Estoque(estoque);
    reports::balance_sheet::prepareQr_Passivo(passivo);
    relatorio.setAfterOpen([&](Query& opened) {
        reports::balance_sheet::Qr_RelatorioAfterOpen(opened, estoque, passivo, parameters);
    });
    for (auto _ : state) {
        DemoServer::listEveryWarehouse();
        relatorio.close();
        reports::balance_sheet::bindParameters(relatorio, parameters);
        relatorio.open();
    }
    state.counters["lines"] = double(relatorio.recordCount() + estoque.recordCount() + passivo.recordCount());
    if (const QString dump = qEnvironmentVariable("ERP_BENCH_DUMP"); !dump.isEmpty())
        dumpResults(dump + QStringLiteral("-%1.txt").arg(state.range(0)), {&relatorio, &estoque, &passivo});
    state.counters["total_geral_ativo"] = estoque.fieldByName(QStringLiteral("TOTAL_GERAL_ATIVO")).asFloat();
}

// One statement alone, with the totals it would receive fixed at 0.
enum class Statement { Relatorio, Estoque, Passivo };

void BM_BalanceSheetStatement(benchmark::State& state) {
    DemoServer::instance().use(int(state.range(0)));
    const auto statement = Statement(state.range(1));
    Query query;
    switch (statement) {
    case Statement::Relatorio:
        reports::balance_sheet::prepareQr_Relatorio(query);
        break;
    case Statement::Estoque:
        reports::balance_sheet::prepareQr_Estoque(query);
        query.paramByName(QStringLiteral("TOTAL_ATIVO_RECEBER")).setAsFloat(0);
        break;
    case Statement::Passivo:
        reports::balance_sheet::prepareQr_Passivo(query);
        query.paramByName(QStringLiteral("TOTAL_ATIVO")).setAsFloat(0);
        break;
    }
    reports::balance_sheet::bindParameters(query, wholeYear());
    for (auto _ : state) {
        DemoServer::listEveryWarehouse();
        query.close();
        query.open();
    }
    state.SetLabel(statement == Statement::Relatorio ? "Qr_Relatorio"
                   : statement == Statement::Estoque ? "Qr_Estoque"
                                                     : "Qr_Passivo");
}

// Reads the same tables once, summing their amounts, without a server function per row.
void BM_BareSumOfTheSameTables(benchmark::State& state) {
    DemoServer::instance().use(int(state.range(0)));
    Query query;
    query.setDatabaseName(kAlias);
    query.setSql(QStringList{
        QStringLiteral("select (select sum(t.valor) from vanto_fin.titulo_receber t)"),
        QStringLiteral("     + (select sum(p.valor) from vanto_fin.titulo_pagar p"),
        QStringLiteral("          left join vanto_fin.custo_titulo_pagar ctp"),
        QStringLiteral("            on ctp.sequencial_titulo_pagar = p.sequencial_titulo_pagar)"),
        QStringLiteral("     + (select sum(s.valor_credito - s.valor_debito) from vanto_fin.saldo_conta s)"),
        QStringLiteral(
            "     + (select sum(m.quantidade * m.custo_unitario) from vanto_mat.movimento_estoque m)"),
        QStringLiteral("       total"),
        QStringLiteral("  from vanto.dual"),
    });
    for (auto _ : state) {
        DemoServer::listEveryWarehouse();
        query.close();
        query.open();
    }
    state.counters["total"] = query.fieldByName(QStringLiteral("TOTAL")).asFloat();
}

// Scales 1 and 10; ERP_BENCH_SCALES="1,10,100" asks for others (scale 100, about a million
// receivables, takes a few minutes to create).
QList<int> demoScales() {
    QList<int> scales;
    for (const QString& part : qEnvironmentVariable("ERP_BENCH_SCALES", QStringLiteral("1,10")).split(u','))
        if (const int scale = part.trimmed().toInt(); scale > 0) scales.append(scale);
    return scales;
}

void scales(benchmark::internal::Benchmark* benchmark) {
    for (const int scale : demoScales())
        benchmark->Arg(scale);
}

void statementsAtScales(benchmark::internal::Benchmark* benchmark) {
    for (const int scale : demoScales())
        for (const Statement statement : {Statement::Relatorio, Statement::Estoque, Statement::Passivo})
            benchmark->Args({scale, int(statement)});
}

} // namespace

BENCHMARK(BM_BalanceSheetChain)->Apply(scales)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareSumOfTheSameTables)->Apply(scales)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BalanceSheetStatement)->Apply(statementsAtScales)->Unit(benchmark::kMillisecond)->UseRealTime();
