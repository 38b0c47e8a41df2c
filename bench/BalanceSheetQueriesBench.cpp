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

#include "ChainStatements.h"
#include "RunResource.h"

#include <QDir>
#include <QList>
#include <QSaveFile>
#include <QString>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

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
        m_file = demoFolder().filePath(QStringLiteral("demo-%1.db").arg(scale));
        const QString& file = m_file;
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

    // Closes the connection, asks the kernel to drop the file's pages from its cache (pages no
    // process maps; this process unmapped them by closing) and opens it again: the next run reads
    // the file from the disk, as the first report after a reboot would. Needs no privilege, unlike
    // dropping every cache of the machine.
    void reopenCold() {
        m_database->close();
        if (const int fd = ::open(QFile::encodeName(m_file).constData(), O_RDONLY); fd >= 0) {
            ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
            ::close(fd);
        }
        m_database->open();
        listEveryWarehouse();
    }

    static void listEveryWarehouse() { bench::listEveryWarehouse(kAlias); }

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
    QString m_file;
    int m_scale = 0;
};

// The demo's year of titles for one company (0: every company), every local company.
BalanceSheetParameters wholeYear(double empresa = 0) {
    return {empresa, 0, DateTime::fromDate(2025, 12, 1), DateTime::fromDate(2026, 11, 30),
            DateTime::fromDate(2026, 11, 30)};
}

// The companies the chain is measured for: every one, the biggest (company 1 issues about 45% of
// the titles), and one with no titles at all.
constexpr int kEveryCompany = 0;
constexpr int kBiggestCompany = 1;
constexpr int kCompanyWithoutTitles = 99;

// The three statements, chained as the form chains them.
class Chain {
public:
    Chain() {
        reports::balance_sheet::prepareQr_Relatorio(m_relatorio);
        reports::balance_sheet::prepareQr_Estoque(m_estoque);
        reports::balance_sheet::prepareQr_Passivo(m_passivo);
        m_relatorio.setAfterOpen([this](Query& opened) {
            reports::balance_sheet::Qr_RelatorioAfterOpen(opened, m_estoque, m_passivo, m_parameters);
        });
    }

    void run(const BalanceSheetParameters& parameters) {
        m_parameters = parameters;
        DemoServer::listEveryWarehouse();
        m_relatorio.close();
        reports::balance_sheet::bindParameters(m_relatorio, m_parameters);
        m_relatorio.open();
    }

    int lines() const {
        return m_relatorio.recordCount() + m_estoque.recordCount() + m_passivo.recordCount();
    }
    double totalOfAssets() const {
        return m_estoque.fieldByName(QStringLiteral("TOTAL_GERAL_ATIVO")).asFloat();
    }

    // Every line of the three results, each value as text and as a number to the last bit.
    void write(QTextStream& out) {
        for (Query* query : {&m_relatorio, &m_estoque, &m_passivo}) {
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
    }

private:
    BalanceSheetParameters m_parameters;
    Query m_relatorio;
    Query m_estoque;
    Query m_passivo;
};

// ERP_BENCH_DUMP=PREFIX writes PREFIX-SCALE.txt: the results for several choices of company, local
// company and period, so that two builds can be compared byte for byte.
void dumpResults(const QString& path) {
    const double december = DateTime::fromDate(2025, 12, 1);
    const double march = DateTime::fromDate(2026, 3, 1);
    const double may = DateTime::fromDate(2026, 5, 31);
    const double june = DateTime::fromDate(2026, 6, 15);
    const double november = DateTime::fromDate(2026, 11, 30);
    const BalanceSheetParameters choices[] = {
        wholeYear(kEveryCompany),
        wholeYear(kBiggestCompany),
        {2, 6, december, november, november},
        {0, 4, december, november, november},
        {3, 0, march, may, june},
        {0, 0, march, may, june},
        {1, 1, december, november, june},
        wholeYear(kCompanyWithoutTitles),
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return;
    QTextStream out(&file);
    Chain chain;
    for (const BalanceSheetParameters& choice : choices) {
        chain.run(choice);
        out << "== empresa " << choice.company << " local " << choice.localCompany << " from "
            << choice.startDate << " to " << choice.endDate << " at " << choice.baseDate << '\n';
        chain.write(out);
    }
    out.flush();
    file.commit();
}

// The chain for one company (range 1: 0 every company) on a warm file cache, or (range 2: 1) with
// the file's pages dropped from the cache before every run.
void BM_BalanceSheetChain(benchmark::State& state) {
    DemoServer& server = DemoServer::instance();
    server.use(int(state.range(0)));
    const BalanceSheetParameters parameters = wholeYear(double(state.range(1)));
    const bool cold = state.range(2) != 0;
    Chain chain;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            server.reopenCold();
            state.ResumeTiming();
        }
        chain.run(parameters);
    }
    state.counters["lines"] = double(chain.lines());
    state.counters["total_geral_ativo"] = chain.totalOfAssets();
    state.SetLabel(cold ? "cold" : "warm");
    if (const QString dump = qEnvironmentVariable("ERP_BENCH_DUMP");
        !dump.isEmpty() && state.range(1) == kEveryCompany && !cold)
        dumpResults(dump + QStringLiteral("-%1.txt").arg(state.range(0)));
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

// Reads the same tables once, summing their amounts, without a server function per row; on a warm
// file cache or (range 1: 1) a cold one, as the chain.
void BM_BareSumOfTheSameTables(benchmark::State& state) {
    DemoServer& server = DemoServer::instance();
    server.use(int(state.range(0)));
    const bool cold = state.range(1) != 0;
    Query query;
    query.setDatabaseName(kAlias);
    query.setSql(bench::bareSumStatement());
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            server.reopenCold();
            state.ResumeTiming();
        }
        DemoServer::listEveryWarehouse();
        query.close();
        query.open();
    }
    state.SetLabel(cold ? "cold" : "warm");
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

void coldAndWarmAtScales(benchmark::internal::Benchmark* benchmark) {
    for (const int scale : demoScales())
        for (const int cold : {0, 1})
            benchmark->Args({scale, cold});
}

void chainsAtScales(benchmark::internal::Benchmark* benchmark) {
    for (const int scale : demoScales())
        for (const int company : {kEveryCompany, kBiggestCompany, kCompanyWithoutTitles})
            for (const int cold : {0, 1})
                benchmark->Args({scale, company, cold});
}

void statementsAtScales(benchmark::internal::Benchmark* benchmark) {
    for (const int scale : demoScales())
        for (const Statement statement : {Statement::Relatorio, Statement::Estoque, Statement::Passivo})
            benchmark->Args({scale, int(statement)});
}

} // namespace

BENCHMARK(BM_BalanceSheetChain)->Apply(chainsAtScales)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareSumOfTheSameTables)
    ->Apply(coldAndWarmAtScales)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_BalanceSheetStatement)->Apply(statementsAtScales)->Unit(benchmark::kMillisecond)->UseRealTime();
