// erpsql as scripts use it: a fresh database, statements on the command line, text on stdout.
#include "support/TempDir.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode;
    QString out;
    QString err;
};

class ErpsqlTest : public ::testing::Test {
protected:
    Outcome erpsql(const QStringList& arguments) const {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VANTO_SETTINGS"), dir.file(QStringLiteral("none.ini")));
        env.insert(QStringLiteral("VANTO_USER_NAME"), QStringLiteral("SCRIPT"));
        env.insert(QStringLiteral("VANTO_PASSWORD"), QStringLiteral("script-pw"));
        env.insert(QStringLiteral("VANTO_ROLE_PASSWORD"), QStringLiteral("SCRIPTROLE0123456789ABCDEFGHI"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(ERPSQL_PATH), arguments);
        process.waitForFinished(60000);
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    QString db() const { return dir.file(QStringLiteral("script.db")); }

    TempDir dir;
};

TEST_F(ErpsqlTest, PrintsRowsAsTabSeparatedTextInTheServersTerms) {
    ASSERT_EQ(erpsql({QStringLiteral("--init"), db()}).exitCode, 0);
    const Outcome run = erpsql(
        {db(), QStringLiteral("--param"), QStringLiteral("quando=d:31/12/2026"), QStringLiteral("--param"),
         QStringLiteral("quanto=n:12.5"),
         QStringLiteral("select 7/2 metade, 10 inteiro, '' vazio, 'a'||chr_tab.t||'b' texto, :quando dia, "
                        ":quanto valor, to_date('01/02/2026 13:04:05', 'DD/MM/YYYY HH24:MI:SS') momento "
                        "from dual, (select '\t' t from dual) chr_tab"),
         QStringLiteral("select 1 um from dual where 1 = 0")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("METADE\tINTEIRO\tVAZIO\tTEXTO\tDIA\tVALOR\tMOMENTO\n"
                                      "3.5\t10\t\\N\ta\\tb\t2026-12-31 00:00:00\t12.5\t2026-02-01 13:04:05\n"
                                      "UM\n"));
}

TEST_F(ErpsqlTest, TextThatLooksLikeADatePrintsAsWrittenAndDatesInOneForm) {
    ASSERT_EQ(erpsql({QStringLiteral("--init"), db()}).exitCode, 0);
    const Outcome run = erpsql(
        {db(),
         QStringLiteral("insert into vanto.clausula_in (chave, caracter, data) values (1, "
                        "'2024-03-05 00:00:00', to_date('05/03/2024 10:20:30', 'DD/MM/YYYY HH24:MI:SS'))"),
         QStringLiteral("select caracter, length(caracter) n, caracter || '!' junto, data, data - 1 antes, "
                        "'31/12/2026' literal from vanto.clausula_in")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("CARACTER\tN\tJUNTO\tDATA\tANTES\tLITERAL\n"
                                      "2024-03-05 00:00:00\t19\t2024-03-05 00:00:00!\t2024-03-05 10:20:30\t"
                                      "2024-03-04 10:20:30\t31/12/2026\n"));
}

TEST_F(ErpsqlTest, AFailingStatementPrintsTheServersErrorAndExitsNonZero) {
    ASSERT_EQ(erpsql({QStringLiteral("--init"), db()}).exitCode, 0);
    const Outcome run =
        erpsql({db(), QStringLiteral("select 1 x from dual"), QStringLiteral("select * from nada")});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.out, QStringLiteral("X\n1\n")); // the statements before it ran
    EXPECT_TRUE(run.err.contains(QStringLiteral("ORA-00942: table or view does not exist")))
        << run.err.toStdString();
}

TEST_F(ErpsqlTest, RefusesToCreateOverAnExistingDatabaseOrToOpenAMissingOne) {
    ASSERT_EQ(erpsql({QStringLiteral("--init"), db()}).exitCode, 0);
    EXPECT_NE(erpsql({QStringLiteral("--init"), db()}).exitCode, 0);
    EXPECT_NE(erpsql({dir.file(QStringLiteral("missing.db")), QStringLiteral("select 1 from dual")}).exitCode,
              0);
}

TEST_F(ErpsqlTest, HostileParametersAndStatementsEndInAClearErrorAndChangeNothing) {
    ASSERT_EQ(erpsql({QStringLiteral("--init"), db()}).exitCode, 0);
    const QString count = QStringLiteral("select count(*) n from vanto.mensagem_erro");
    const Outcome before = erpsql({db(), count});
    ASSERT_EQ(before.exitCode, 0) << before.err.toStdString();
    struct Case {
        QStringList arguments;
        const char* error;
    };
    const Case cases[] = {
        {{QStringLiteral("--param"), QStringLiteral("x=n:inf"), QStringLiteral("select :x from dual")},
         "'inf' is not a number"},
        {{QStringLiteral("--param"), QStringLiteral("x=n:-inf"), QStringLiteral("select :x from dual")},
         "'-inf' is not a number"},
        {{QStringLiteral("--param"), QStringLiteral("x=n:nan"), QStringLiteral("select :x from dual")},
         "'nan' is not a number"},
        {{QStringLiteral("--param"), QStringLiteral("x=n:1e999"), QStringLiteral("select :x from dual")},
         "'1e999' is not a number"},
        {{QStringLiteral("--param"), QStringLiteral("x=n:1e200"), QStringLiteral("select :x from dual")},
         "ORA-01426: numeric overflow"},
        {{QStringLiteral("select 1e999 from dual")}, "ORA-01426: numeric overflow"},
        {{QStringLiteral("select fts3_tokenizer('simple') from dual")},
         "ORA-00904: \"FTS3_TOKENIZER\": invalid identifier"},
        {{QStringLiteral("select * from sys_users")}, "ORA-01031: insufficient privileges"},
        {{QStringLiteral("delete vanto.mensagem_erro where 1 = 0 or exists (select 1 from sqlite_master)")},
         "ORA-01031: insufficient privileges"},
        {{QStringLiteral("drop table vanto.mensagem_erro")}, "ORA-01031: insufficient privileges"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const Outcome run = erpsql(QStringList{db()} + c.arguments);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.error))) << run.err.toStdString();
    }
    EXPECT_EQ(erpsql({db(), count}).out, before.out);
}

} // namespace
