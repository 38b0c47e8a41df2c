// erpsql on PostgreSQL: --demo writes the rows the file demo gets for the same seed and scale, and
// refuses a database that has the server's objects already; statements then run as the settings'
// user on a server name without one. Skipped without the tests' PostgreSQL server.
#include "support/PostgresTestDatabase.h"
#include "support/TempDir.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// One erpsql run as the tests see it: the exit code, and stdout and stderr decoded as UTF-8.
struct Outcome {
    int exitCode;
    QString out;
    QString err;
};

class ErpsqlPostgresTest : public ::testing::Test {
protected:
    // The skip comes before the database is made, so postgres stays null in a skipped test; the
    // test body only runs after a SetUp that did not skip.
    void SetUp() override {
        if (PostgresTestDatabase::server().isEmpty()) GTEST_SKIP() << PostgresTestDatabase::skipReason();
        postgres = std::make_unique<PostgresTestDatabase>();
    }

    // Runs the built tool with these arguments and an environment that names the user and both
    // passwords. VANTO_SETTINGS points at none.ini in the temporary folder, which this fixture
    // never writes, so the values come from the environment alone.
    Outcome erpsql(const QStringList& arguments) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VANTO_SETTINGS"), dir.file(QStringLiteral("none.ini")));
        env.insert(QStringLiteral("VANTO_USER_NAME"), user);
        env.insert(QStringLiteral("VANTO_PASSWORD"), QStringLiteral("erpsql-pg-pw"));
        env.insert(QStringLiteral("VANTO_ROLE_PASSWORD"), QStringLiteral("ERPSQLPGROLE0123456789ABCD"));
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(ERPSQL_PATH), arguments);
        // This is an EXPECT and not an ASSERT, so a run that is still going after 300000 ms (five
        // minutes) is reported and its outcome is still read and returned.
        EXPECT_TRUE(process.waitForFinished(300000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    TempDir dir;
    // A login is the cluster's, shared by every test's database: one of its own.
    QString user = QStringLiteral("ERPSQL_") + QUuid::createUuid().toString(QUuid::Id128).left(8).toUpper();
    std::unique_ptr<PostgresTestDatabase> postgres;
};

// Writes the demo once to a file and once to the server with the same --seed 99 --scale 1, then
// runs the same read-only statements against both and compares the printed text.
TEST_F(ErpsqlPostgresTest, TheDemoHasTheRowsOfTheFileDemo) {
    const QStringList demo{QStringLiteral("--seed"), QStringLiteral("99"), QStringLiteral("--scale"),
                           QStringLiteral("1")};
    const QString file = dir.file(QStringLiteral("demo.db"));
    const Outcome onFile = erpsql(QStringList{QStringLiteral("--demo"), file} + demo);
    ASSERT_EQ(onFile.exitCode, 0) << onFile.err.toStdString();
    // The demo is written through adminServerName. The checks below read through serverName, the
    // name without a user, so they run as this fixture's VANTO_USER_NAME.
    const Outcome onPostgres =
        erpsql(QStringList{QStringLiteral("--demo"), postgres->adminServerName()} + demo);
    ASSERT_EQ(onPostgres.exitCode, 0) << onPostgres.err.toStdString();
    // "... with N rows": the same count.
    EXPECT_EQ(onPostgres.err.section(QStringLiteral(" with "), 1).toStdString(),
              onFile.err.section(QStringLiteral(" with "), 1).toStdString());

    // Every table's rows, summed and counted; texts and dates through their extremes.
    const QStringList checks{
        QStringLiteral("select count(*) n, sum(valor) v, min(data_emissao) e, max(data_vencimento) d, "
                       "sum(taxa_juros_dia) j from vanto_fin.titulo_receber"),
        QStringLiteral("select count(*) n, sum(valor_recebido) v, max(data_recebimento) d "
                       "from vanto_fin.recebimento_titulo"),
        QStringLiteral("select count(*) n, sum(valor) v, min(data_baixa) b from vanto_fin.titulo_pagar"),
        QStringLiteral("select count(*) n, sum(quantidade * custo_unitario) v, max(documento) d "
                       "from vanto_mat.movimento_estoque"),
        QStringLiteral("select count(*) n, sum(valor_debito - valor_credito) v from vanto_fin.saldo_conta"),
        QStringLiteral(
            "select codigo_empresa, razao_social, cidade, nvl2(logotipo, 1, 0) l from vanto_fis.empresa "
            "order by codigo_empresa"),
        QStringLiteral("select usuario, codigo_empresa from vanto.usuario_empresa order by 1, 2"),
    };
    for (const QString& check : checks) {
        SCOPED_TRACE(check.toStdString());
        const Outcome fromFile = erpsql({file, check});
        const Outcome fromPostgres = erpsql({postgres->serverName(), check});
        ASSERT_EQ(fromFile.exitCode, 0) << fromFile.err.toStdString();
        ASSERT_EQ(fromPostgres.exitCode, 0) << fromPostgres.err.toStdString();
        // More than one newline means a header and at least one row, so two empty results cannot
        // pass as equal.
        EXPECT_GT(fromFile.out.count(u'\n'), 1);
        EXPECT_EQ(fromPostgres.out.toStdString(), fromFile.out.toStdString());
    }
}

TEST_F(ErpsqlPostgresTest, TheDemoRefusesADatabaseThatHasTheObjectsAndWritesNothing) {
    // --init lays the server's objects down first, so the --demo that follows finds them there.
    const Outcome init = erpsql({QStringLiteral("--init"), postgres->adminServerName()});
    ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
    const Outcome demo = erpsql({QStringLiteral("--demo"), postgres->adminServerName()});
    EXPECT_EQ(demo.exitCode, 1);
    EXPECT_TRUE(demo.err.contains(QStringLiteral("already has the server's objects")))
        << demo.err.toStdString();
    // "N\n0\n" is the header and a zero count: the refused demo added no empresa rows.
    const Outcome count =
        erpsql({postgres->serverName(), QStringLiteral("select count(*) n from vanto_fis.empresa")});
    ASSERT_EQ(count.exitCode, 0) << count.err.toStdString();
    EXPECT_EQ(count.out.toStdString(), "N\n0\n");
}

} // namespace
