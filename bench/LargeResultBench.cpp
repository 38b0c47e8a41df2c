// A million wide rows (a number and a text of 1,000 characters: about 2 GB as the client holds
// text) read to the end through the data layer's forward-only query and printed by erpsql, with the
// peak resident memory of each: reading a result of any size needs a bounded part of it in memory.
#include "data/session/ServerSessionSetup.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db_embedded/EmbeddedServerRegistration.h"
#include "server/schema/Schema.h"

#include "RunResource.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sys/resource.h>

namespace {

const QString kAlias = QStringLiteral("BENCH_WIDE");
const QString kUser = QStringLiteral("BENCH");
const QString kPassword = QStringLiteral("bench-password");
const QString kRolePassword = QStringLiteral("BENCHROLE0123456789ABCDEFGHIJ");
constexpr int kRows = 1000000;

const QString kWideRows =
    QStringLiteral("with n (i) as (select 1 from dual union all select i + 1 from n where i < %1) "
                   "select i, rpad(to_char(i), 1000, 'x') texto from n")
        .arg(kRows);

// An empty server database in a folder of its own, for the run.
class WideServer {
public:
    WideServer() : m_file(m_dir.filePath(QStringLiteral("wide.db"))) {
        server::createDatabase(m_file, {kUser, kPassword, kRolePassword});
        platform::db::registerEmbeddedServerDriver();
        m_database.setDatabaseName(kAlias);
        m_database.setDriverName(QStringLiteral("ORACLE"));
        m_database.setParams({QStringLiteral("SERVER NAME=") + m_file, QStringLiteral("USER NAME=") + kUser,
                              QStringLiteral("PASSWORD=") + kPassword});
        m_database.setAfterConnect(
            [](platform::db::Database&) { data::prepareServerSession(kAlias, kRolePassword, 1); });
        m_database.open();
    }
    static WideServer& instance() { return runResource<WideServer>(); }
    QString file() const { return m_file; }

private:
    QTemporaryDir m_dir;
    QString m_file;
    platform::db::Database m_database;
};

double residentMb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// Starts the process's peak anew (Linux: "5" resets the high-water mark), so the figure is this
// benchmark's own whatever ran before it.
void resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

void BM_WideRowsThroughForwardOnlyQuery(benchmark::State& state) {
    WideServer::instance();
    resetPeak();
    const double before = residentMb("VmRSS:");
    qint64 rows = 0;
    qint64 characters = 0;
    for (auto _ : state) {
        platform::db::Query query;
        query.setDatabaseName(kAlias);
        query.setForwardOnly(true);
        query.setSql(kWideRows);
        query.open();
        platform::db::Field& texto = query.fieldByName(QStringLiteral("TEXTO"));
        for (; !query.eof(); query.next()) {
            characters += texto.asString().size();
            ++rows;
        }
    }
    state.counters["rows"] = double(rows) / double(state.iterations());
    state.counters["text_MB"] = double(characters) * 2 / (1 << 20) / double(state.iterations());
    state.counters["start_MB"] = before;
    state.counters["peak_MB"] = residentMb("VmHWM:");
}
BENCHMARK(BM_WideRowsThroughForwardOnlyQuery)->Unit(benchmark::kSecond)->Iterations(1);

void BM_WideRowsPrintedByErpsql(benchmark::State& state) {
    const QString file = WideServer::instance().file();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VANTO_USER_NAME"), kUser);
    env.insert(QStringLiteral("VANTO_PASSWORD"), kPassword);
    env.insert(QStringLiteral("VANTO_ROLE_PASSWORD"), kRolePassword);
    qint64 lines = 0;
    int exitCode = 0;
    for (auto _ : state) {
        QProcess erpsql;
        erpsql.setProcessEnvironment(env);
        erpsql.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        erpsql.start(QStringLiteral(ERPSQL_PATH), {file, kWideRows});
        // Read as it prints, keeping nothing: the figure is erpsql's memory, not ours.
        while (erpsql.waitForReadyRead(-1) || erpsql.bytesAvailable() > 0) {
            while (erpsql.canReadLine())
                if (!erpsql.readLine().isEmpty()) ++lines;
        }
        erpsql.waitForFinished(-1);
        exitCode = erpsql.exitCode();
    }
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    state.counters["lines"] = double(lines) / double(state.iterations());
    state.counters["exit_code"] = exitCode;
    state.counters["erpsql_peak_MB"] = double(usage.ru_maxrss) / 1024; // the largest child so far
}
BENCHMARK(BM_WideRowsPrintedByErpsql)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
