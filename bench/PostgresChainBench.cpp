// The balance sheet's chain on PostgreSQL, over the demo's whole year for every company and every
// warehouse, beside PostgreSQL's bare single-pass SUM over the same tables in the same run. Needs
// the server that scripts/pg starts (VANTO_TEST_PG_SERVER); without one the benchmarks say so and
// are skipped. Each scale's database is made with erpsql --demo, the same rows as the file demo.
#include "data/session/ServerSessionSetup.h"
#include "platform/core/DateTime.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db_embedded/EmbeddedServerRegistration.h"
#include "platform/db_postgres/PostgresRegistration.h"
#include "reports/balance_sheet/BalanceSheetQueries.h"

#include "ChainStatements.h"
#include "RunResource.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QUuid>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

using platform::DateTime;
using platform::db::Query;
using reports::balance_sheet::BalanceSheetParameters;

const QString kAlias = QStringLiteral("PG_Bench");
const QString kUser = QStringLiteral("BENCH");
const QString kPassword = QStringLiteral("bench-password");
const QString kRolePassword = QStringLiteral("BENCHROLE0123456789ABCDEFGHIJ");

// postgresql://SUPERUSER@/DB?host=DIR, as scripts/pg names its server.
QRegularExpressionMatch serverParts() {
    static const QRegularExpression form(QStringLiteral("^postgresql://([^@/]*)@/([^?]+)\\?host=(.+)$"));
    return form.match(qEnvironmentVariable("VANTO_TEST_PG_SERVER"));
}

bool superuserExec(const QString& sql) {
    const QRegularExpressionMatch m = serverParts();
    const QString name = QStringLiteral("pg-bench-") + QUuid::createUuid().toString(QUuid::Id128);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setUserName(m.captured(1));
        db.setDatabaseName(m.captured(2));
        db.setHostName(m.captured(3));
        ok = db.open() && QSqlQuery(db).exec(sql);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// One demo database per scale on the server, made the first time a benchmark asks for it and
// dropped at the end of the run, and the library's connection to the one in use.
class PostgresDemoServer {
public:
    static PostgresDemoServer& instance() { return runResource<PostgresDemoServer>(); }

    ~PostgresDemoServer() {
        if (m_database) m_database->close();
        for (const auto& [scale, name] : m_databases)
            superuserExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    }

    // Empty when the scale's database is ready; else why it is not.
    QString use(int scale) {
        if (!serverParts().hasMatch())
            return QStringLiteral("VANTO_TEST_PG_SERVER is not set (bash scripts/pg run ...)");
        if (scale == m_scale) return {};
        if (m_database) m_database->close();
        if (!m_databases.contains(scale)) {
            const QString name = QStringLiteral("vanto_bench_%1_%2")
                                     .arg(scale)
                                     .arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
            if (!superuserExec(QStringLiteral("CREATE DATABASE %1").arg(name)))
                return QStringLiteral("the database could not be created");
            m_databases[scale] = name;
            QProcess erpsql;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("VANTO_USER_NAME"), kUser);
            env.insert(QStringLiteral("VANTO_PASSWORD"), kPassword);
            env.insert(QStringLiteral("VANTO_ROLE_PASSWORD"), kRolePassword);
            erpsql.setProcessEnvironment(env);
            erpsql.start(QStringLiteral(ERPSQL_PATH), {QStringLiteral("--demo"), serverName(name, true),
                                                       QStringLiteral("--scale"), QString::number(scale)});
            if (!erpsql.waitForFinished(-1) || erpsql.exitCode() != 0)
                return QStringLiteral("erpsql --demo failed: ") +
                       QString::fromUtf8(erpsql.readAllStandardError());
        }
        platform::db::registerEmbeddedServerDriver();
        platform::db::registerPostgresDriver();
        m_database = std::make_unique<platform::db::Database>();
        m_database->setDatabaseName(kAlias);
        m_database->setDriverName(QStringLiteral("ORACLE"));
        m_database->setParams({QStringLiteral("SERVER NAME=") + serverName(m_databases[scale], false),
                               QStringLiteral("USER NAME=") + kUser,
                               QStringLiteral("PASSWORD=") + kPassword});
        m_database->setAfterConnect(
            [](platform::db::Database&) { data::prepareServerSession(kAlias, kRolePassword, 1); });
        m_database->open();
        m_scale = scale;
        return {};
    }

    static void listEveryWarehouse() { bench::listEveryWarehouse(kAlias); }

private:
    static QString serverName(const QString& database, bool asOwner) {
        const QRegularExpressionMatch m = serverParts();
        return QStringLiteral("postgresql://%1/%2?host=%3")
            .arg(asOwner ? m.captured(1) + u'@' : QString(), database, m.captured(3));
    }

    std::map<int, QString> m_databases;
    std::unique_ptr<platform::db::Database> m_database;
    int m_scale = 0;
};

BalanceSheetParameters wholeYear() {
    return {0, 0, DateTime::fromDate(2025, 12, 1), DateTime::fromDate(2026, 11, 30),
            DateTime::fromDate(2026, 11, 30)};
}

void BM_PostgresBalanceSheetChain(benchmark::State& state) {
    if (const QString why = PostgresDemoServer::instance().use(int(state.range(0))); !why.isEmpty()) {
        state.SkipWithError(why.toStdString().c_str());
        return;
    }
    const BalanceSheetParameters parameters = wholeYear();
    Query relatorio;
    Query estoque;
    Query passivo;
    reports::balance_sheet::prepareQr_Relatorio(relatorio);
    reports::balance_sheet::prepareQr_Estoque(estoque);
    reports::balance_sheet::prepareQr_Passivo(passivo);
    // The statements name the library's connection; here they run on this benchmark's.
    for (Query* query : {&relatorio, &estoque, &passivo})
        query->setDatabaseName(kAlias);
    relatorio.setAfterOpen([&](Query& opened) {
        reports::balance_sheet::Qr_RelatorioAfterOpen(opened, estoque, passivo, parameters);
    });
    for (auto _ : state) {
        PostgresDemoServer::listEveryWarehouse();
        relatorio.close();
        reports::balance_sheet::bindParameters(relatorio, parameters);
        relatorio.open();
    }
    state.counters["lines"] = double(relatorio.recordCount() + estoque.recordCount() + passivo.recordCount());
    state.counters["total_geral_ativo"] = estoque.fieldByName(QStringLiteral("TOTAL_GERAL_ATIVO")).asFloat();
}

// The same tables read once, summing their amounts, without a server function per row.
void BM_PostgresBareSumOfTheSameTables(benchmark::State& state) {
    if (const QString why = PostgresDemoServer::instance().use(int(state.range(0))); !why.isEmpty()) {
        state.SkipWithError(why.toStdString().c_str());
        return;
    }
    Query query;
    query.setDatabaseName(kAlias);
    query.setSql(bench::bareSumStatement());
    for (auto _ : state) {
        PostgresDemoServer::listEveryWarehouse();
        query.close();
        query.open();
    }
    state.counters["total"] = query.fieldByName(QStringLiteral("TOTAL")).asFloat();
}

// Scales 1 and 10; ERP_BENCH_SCALES="1,10,100" asks for others.
void scales(benchmark::internal::Benchmark* benchmark) {
    for (const QString& part : qEnvironmentVariable("ERP_BENCH_SCALES", QStringLiteral("1,10")).split(u','))
        if (const int scale = part.trimmed().toInt(); scale > 0) benchmark->Arg(scale);
}

} // namespace

BENCHMARK(BM_PostgresBalanceSheetChain)->Apply(scales)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PostgresBareSumOfTheSameTables)->Apply(scales)->Unit(benchmark::kMillisecond)->UseRealTime();
