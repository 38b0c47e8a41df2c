// Hostile statements sent through a session on a real database file: each is refused with the
// server's error, and afterwards the data, the schema and the accounts are exactly as before.
#include "ServerFixture.h"

#include "server/ServerError.h"
#include "server/Session.h"

#include <QStringList>
#include <limits>
#include <new>
#include <stdexcept>

namespace {

struct HostileCase {
    const char* sql;
    const char* error; // the text the statement fails with (the start of it)
};

class HostileInputTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        exec("INSERT INTO VANTO_FIN__CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NOME, SALDO_INICIAL) "
             "VALUES (1, 'Caixa', 100), (2, 'Banco', 250.75);"
             "INSERT INTO VANTO_FIN__SALDO_CONTA (SEQUENCIAL_CONTA_CORRENTE, DATA, VALOR_DEBITO, "
             "VALOR_CREDITO) "
             "VALUES (1, TO_DATE('2026-03-02 00:00:00'), 10, 0), (2, TO_DATE('2026-03-03 00:00:00'), 0, "
             "5.5);");
    }

    // Everything a hostile statement could change, read on a connection of its own that is no
    // session (so nothing is refused to it): the schema, the accounts and the rows of the tables.
    QString snapshot() {
        sqlite3* raw = nullptr;
        EXPECT_EQ(sqlite3_open_v2(databasePath().toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        QStringList lines;
        for (const char* sql :
             {"SELECT type || name || tbl_name || ifnull(sql, '') FROM sqlite_master ORDER BY name",
              "SELECT NAME || hex(SALT) || hex(HASH) FROM SYS_USERS ORDER BY NAME",
              "SELECT NAME || hex(SALT) || hex(HASH) FROM SYS_ROLES ORDER BY NAME",
              "SELECT quote(SEQUENCIAL_CONTA_CORRENTE) || quote(NOME) || quote(SALDO_INICIAL) "
              "FROM VANTO_FIN__CONTA_CORRENTE ORDER BY 1",
              "SELECT quote(SEQUENCIAL_CONTA_CORRENTE) || quote(DATA) || quote(VALOR_DEBITO) || "
              "quote(VALOR_CREDITO) FROM VANTO_FIN__SALDO_CONTA ORDER BY 1",
              "SELECT count(*) || group_concat(CODIGO_ERRO) FROM VANTO__MENSAGEM_ERRO",
              "SELECT count(*) || max(DUMMY) FROM DUAL"}) {
            sqlite3_stmt* stmt = nullptr;
            EXPECT_EQ(sqlite3_prepare_v2(raw, sql, -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                lines << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            sqlite3_finalize(stmt);
        }
        sqlite3_close(raw);
        return lines.join(u'\n');
    }

    // Runs every case through the session as a client would and checks its error, then that
    // nothing changed.
    void expectRefused(std::initializer_list<HostileCase> cases, const Binds& binds = {}) {
        const QString before = snapshot();
        for (const HostileCase& c : cases) {
            SCOPED_TRACE(c.sql);
            const QString outcome = rows(QString::fromUtf8(c.sql), binds);
            EXPECT_TRUE(outcome.startsWith(QString::fromUtf8(c.error))) << outcome.toStdString();
        }
        EXPECT_EQ(snapshot(), before);
    }

    // The session's access check on its own: the statement as it reaches the engine, unrewritten.
    QString engineOutcome(const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        QString outcome;
        if (sqlite3_prepare_v2(db(), sql, -1, &stmt, nullptr) != SQLITE_OK)
            outcome = QString::fromUtf8(sqlite3_errmsg(db()));
        else if (const int rc = sqlite3_step(stmt); rc != SQLITE_ROW && rc != SQLITE_DONE)
            outcome = QString::fromUtf8(sqlite3_errmsg(db()));
        sqlite3_finalize(stmt);
        return outcome.isEmpty() ? QStringLiteral("ok") : outcome;
    }
};

TEST_F(HostileInputTest, FunctionsOutsideTheDialectAreUnknown) {
    expectRefused({
        {"select fts3_tokenizer('simple') from dual", "ORA-00904: \"FTS3_TOKENIZER\": invalid identifier"},
        {"select \"fts3_tokenizer\"('simple') from dual",
         "ORA-00904: \"fts3_tokenizer\": invalid identifier"},
        {"select load_extension('/tmp/x.so') from dual", "ORA-00904: \"LOAD_EXTENSION\""},
        {"select readfile('/etc/passwd') from dual", "ORA-00904: \"READFILE\""},
        {"select sqlite_version() from dual", "ORA-01031: insufficient privileges"}, // an engine name
        {"select json_extract('{\"a\":1}', '$.a') from dual", "ORA-00904: \"JSON_EXTRACT\""},
        {"select printf('%.*c', 1000000000, 'x') from dual", "ORA-00904: \"PRINTF\""},
        {"select length(zeroblob(1000000000)) from dual", "ORA-00904: \"ZEROBLOB\""},
        {"select randomblob(8) from dual", "ORA-00904: \"RANDOMBLOB\""},
        {"select char(65) from dual", "ORA-00904: \"CHAR\""},
        {"select unicode('a') from dual", "ORA-00904: \"UNICODE\""},
        {"select nome from vanto_fin.conta_corrente where likelihood(1 = 1, 0.5)",
         "ORA-00904: \"LIKELIHOOD\""},
        {"select typeof(1), hex('a') from dual", "ORA-00904: \"TYPEOF\""},
        {"select total(saldo_inicial) from vanto_fin.conta_corrente", "ORA-00904: \"TOTAL\""},
        {"select group_concat(nome) from vanto_fin.conta_corrente", "ORA-00904: \"GROUP_CONCAT\""},
        {"delete vanto_fin.saldo_conta where sequencial_conta_corrente = 1 or glob('*', 'x') = 1",
         "ORA-00904: \"GLOB\""},
        {"update vanto_fin.conta_corrente set nome = quote(nome)", "ORA-00904: \"QUOTE\""},
        {"begin vanto.pkg_vanto.set_empresa(1); delete vanto_fin.saldo_conta where iif(1, 1, 0) = 1; end;",
         "ORA-00904: \"IIF\""},
    });
}

TEST_F(HostileInputTest, EngineTablesAccountsAndDdlNeedPrivilegesNoSessionHas) {
    expectRefused({
        {"select * from sys_users", "ORA-01031: insufficient privileges"},
        {"select hash from \"SYS_USERS\"", "ORA-01031"},
        {"select (select max(hash) from sys_roles) from dual", "ORA-01031"},
        {"update sys_users set hash = null", "ORA-01031"},
        {"delete sys_roles", "ORA-01031"},
        {"insert into sys_users (name) values ('INTRUSO')", "ORA-01031"},
        {"select sql from sqlite_master", "ORA-01031"},
        {"select name from main.sqlite_schema", "ORA-01031"},
        {"select name from sqlite_temp_master", "ORA-01031"},
        {"select * from pragma_table_info('SYS_USERS')", "ORA-01031"},
        {"select * from json_each('[1,2]')", "ORA-01031"},
        {"select * from dbstat", "ORA-01031"},
        {"create virtual table x using fts4(a)", "ORA-01031"},
        {"create table vanto_fin.copia as select * from sys_users", "ORA-01031"},
        {"create temp view vanto_fin__titulo_receber as select 1 x from dual", "ORA-01031"},
        {"create index i on vanto_fin.saldo_conta (data)", "ORA-01031"},
        {"create trigger t after insert on vanto_fin.saldo_conta begin delete from vanto_fin.conta_corrente; "
         "end",
         "ORA-01031"},
        {"alter table vanto_fin.saldo_conta rename to x", "ORA-01031"},
        {"alter table sys_users rename to sys_users_old", "ORA-01031"},
        {"drop table vanto_fin.saldo_conta", "ORA-01031"},
        {"drop index vanto_fin__saldo_conta_data", "ORA-01031"},
        {"truncate table vanto_fin.saldo_conta", "ORA-01031"},
        {"pragma writable_schema = 1", "ORA-01031"},
        {"attach database '/tmp/x.db' as x", "ORA-01031"},
        {"vacuum", "ORA-01031"},
        {"begin delete vanto_fin.saldo_conta; drop table vanto_fin.conta_corrente; end;", "ORA-01031"},
    });
}

// Before the role is enabled the server's tables are not there for the session, as on the server;
// DUAL and the server's functions are.
TEST_F(HostileInputTest, RefusedWithoutTheRoleToo) {
    session().state().roleEnabled = false;
    const char* noTable = "ORA-00942: table or view does not exist";
    expectRefused({
        {"select fts3_tokenizer('simple') from dual", "ORA-00904"},
        {"select * from sqlite_master", "ORA-01031"},
        {"alter table sys_users rename to x", "ORA-01031"},
        {"select nome from vanto_fin.conta_corrente", noTable},
        {"select count(*) from vanto_fin.conta_corrente", noTable},
        {"select count(*) from VANTO_FIN__CONTA_CORRENTE", noTable},
        {"select 1 from dual where exists (select 1 from vanto_fin.saldo_conta s where s.valor_debito > 0)",
         noTable},
        {"delete vanto_fin.saldo_conta", noTable},
        {"update vanto_fin.conta_corrente set nome = 'x'", noTable},
        {"insert into vanto_fin.saldo_conta (sequencial_conta_corrente) values (1)", noTable},
        {"begin vanto.pkg_vanto.set_empresa(1); delete vanto_fin.saldo_conta; end;", noTable},
        {"delete dual", "ORA-01031: insufficient privileges"},
        {"select vanto.nada(1) from dual", "ORA-00904: \"VANTO\".\"NADA\": invalid identifier"},
    });
    EXPECT_EQ(rows("select dummy, vanto.permissao_empresa(1), vanto.pkg_vanto.get_empresa from dual"),
              "X|0|NULL");
}

// What a statement that reached the engine unrewritten would meet: the access check is an
// allow-list of the server's tables and the dialect's functions. The client sees its refusals in
// the server's words: an unknown function, or a privilege no session has.
TEST_F(HostileInputTest, TheEngineRefusesWhatTheRewriterWouldHaveRefused) {
    const QString before = snapshot();
    const char* noPrivilege = "ORA-01031: insufficient privileges";
    const struct {
        const char* sql;
        const char* outcome;
        const char* worded;
    } cases[] = {
        {"SELECT fts3_tokenizer('simple')", "not authorized to use function: fts3_tokenizer",
         "ORA-00904: \"fts3_tokenizer\": invalid identifier"},
        {"SELECT 'a' GLOB 'a'", "not authorized to use function: GLOB",
         "ORA-00904: \"GLOB\": invalid identifier"},
        {"SELECT ORA_SESSION()", "not authorized to use function: ORA_SESSION",
         "ORA-00904: \"ORA_SESSION\": invalid identifier"},
        {"SELECT * FROM sqlite_master", "access to sqlite_master.type is prohibited", noPrivilege},
        {"SELECT HASH FROM SYS_USERS", "access to SYS_USERS.HASH is prohibited", noPrivilege},
        {"SELECT COUNT(*) FROM SYS_USERS", "not authorized", noPrivilege},
        {"SELECT COUNT(*) FROM sqlite_master", "not authorized", noPrivilege},
        {"SELECT * FROM pragma_table_info('SYS_USERS')", "not authorized", noPrivilege},
        {"SELECT * FROM json_each('[1]')", "vtable constructor failed: json_each", nullptr},
        {"DELETE FROM DUAL", "not authorized", noPrivilege},
        {"CREATE TABLE X (A)", "not authorized", noPrivilege},
        {"CREATE TEMP TABLE VANTO__X (A)", "not authorized", noPrivilege},
        {"DROP TABLE VANTO_FIN__SALDO_CONTA", "not authorized", noPrivilege},
        {"ALTER TABLE SYS_USERS RENAME TO X", "not authorized", noPrivilege},
        {"PRAGMA table_info(SYS_USERS)", "not authorized", noPrivilege},
        // The dialect's own, SQLite's that the dialect offers, and the server's tables stay open.
        {"SELECT COUNT(*), MIN(DATA), MAX(DATA), AVG(VALOR_DEBITO) FROM VANTO_FIN__SALDO_CONTA", "ok",
         nullptr},
        {"SELECT COALESCE(NULL, NVL(NULL, 1)), NULLIF(1, 2), ROW_NUMBER() OVER () FROM DUAL", "ok", nullptr},
        {"SELECT VANTO_FIN__SALDO_ANTERIOR(1, TO_DATE('2026-03-05 00:00:00'))", "ok", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        const QString outcome = engineOutcome(c.sql);
        EXPECT_TRUE(outcome.startsWith(QString::fromUtf8(c.outcome))) << outcome.toStdString();
        if (c.worded) {
            EXPECT_EQ(server::toServerErrorText(outcome).toStdString(), c.worded);
        }
    }
    // Without the role the engine refuses the server's tables too.
    session().state().roleEnabled = false;
    EXPECT_EQ(server::toServerErrorText(engineOutcome("SELECT NOME FROM VANTO_FIN__CONTA_CORRENTE")),
              noPrivilege);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(HostileInputTest, TheServersOwnCodeKeepsItsRights) {
    session().state().roleEnabled = false;
    EXPECT_EQ(rows("set role vanto_user identified by \"rolepw\""), "NULL");
    EXPECT_EQ(rows("select vanto_fin.saldo_anterior(1, :d), vanto.permissao_empresa(1) from dual",
                   {{":d", QDateTime(QDate(2026, 3, 5), QTime(0, 0))}}),
              "90|0");
    EXPECT_EQ(rows("with q (a, b) as (select 1, 2 from dual) select count(*), max(a + b) from q"), "1|3");
    EXPECT_EQ(rows("select cast('7' as number) + 1 from dual"), "8");
}

TEST_F(HostileInputTest, EveryCharacterOfAStatementIsRead) {
    const QString nul = QString(QChar(0));
    const QString before = snapshot();
    const QString cases[] = {
        "delete vanto_fin.saldo_conta " + nul + " where sequencial_conta_corrente = 1",
        "delete vanto_fin.saldo_conta where sequencial_conta_corrente = 1" + nul + " or 1 = 1",
        "delete vanto_fin.saldo_conta where nome = 'x" + nul + "' or 1 = 1",
        "delete vanto_fin.saldo_conta where \"SEQ" + nul + "\" = 1",
        QStringLiteral("delete vanto_fin.saldo_conta\x01 where sequencial_conta_corrente = 1"),
        QStringLiteral("select 1\x1b from dual"),
        QStringLiteral("select 1\x7f from dual"),
        QStringLiteral("select 1\v from dual"),
        QStringLiteral("select 1\f from dual"),
        QStringLiteral("select 1") + QChar(0x85) + QStringLiteral(" from dual"),
        QStringLiteral("begin delete vanto_fin.saldo_conta;\x02 end;"),
    };
    for (const QString& sql : cases) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_EQ(rows(sql), "ORA-00911: invalid character");
    }
    EXPECT_EQ(snapshot(), before);
    // Tab, CR and LF are blanks; control characters inside a literal are text.
    EXPECT_EQ(rows("select\t1\r\nx from\tdual"), "1");
    EXPECT_EQ(rows("select length('a\x01"
                   "b') from dual"),
              "3");
}

// The engine would read "" as a name of nothing, or as an empty text where no column is so named.
TEST_F(HostileInputTest, AQuotedNameIsNeverEmpty) {
    const char* zeroLength = "ORA-01741: illegal zero-length identifier";
    expectRefused({
        {"select 1 \"\" from dual", zeroLength},
        {"select \"\" from dual", zeroLength},
        {"delete vanto_fin.saldo_conta where \"\" is null", zeroLength},
        {"update vanto_fin.conta_corrente set nome = \"\"", zeroLength},
        {"select nome from vanto_fin.\"\"", zeroLength},
        {"set role vanto_user identified by \"\"", zeroLength},
        {"begin delete vanto_fin.saldo_conta; select \"\" from dual; end;", zeroLength},
    });
    // A doubled quote inside a quoted name is one quote of the name, and '' is still NULL.
    EXPECT_EQ(rows("select 1 \"\"\"\", '' x from dual"), "1|NULL");
}

TEST_F(HostileInputTest, WorkStaysBoundedForAnyInput) {
    const auto nested = [](int depth, const QString& open, const QString& inner, const QString& close) {
        return QStringLiteral("select ") + open.repeated(depth) + inner + close.repeated(depth) +
               " from dual";
    };
    EXPECT_EQ(rows(nested(30, "(", "1", ")")), "1");
    EXPECT_EQ(rows(nested(30, "- ", "1", "")), "1");
    // Within the rewriter's limit the engine's parser may give up first: the same refusal, in its words.
    const QString engineTooDeep =
        "ORA-00939: too many arguments for function: the statement nests too deeply";
    EXPECT_EQ(rows(nested(255, "(", "1", ")")), engineTooDeep);
    EXPECT_EQ(rows(nested(200, "- ", "1", "")), engineTooDeep);
    const QString tooDeep = "ORA-00939: too many arguments for function: expressions nest at most 255 levels";
    const QString deepCases[] = {
        nested(256, "(", "1", ")"),
        nested(10000, "(", "1", ")"),
        nested(100000, "- ", "1", ""),
        nested(10000, "case when 1 = 1 then ", "1", " end"),
        nested(10000, "nvl(", "1", ", 2)"),
        "delete vanto_fin.saldo_conta where sequencial_conta_corrente in " + QString("(").repeated(20000),
    };
    const QString before = snapshot();
    for (const QString& sql : deepCases) {
        SCOPED_TRACE(sql.left(60).toStdString());
        EXPECT_EQ(rows(sql), tooDeep);
    }
    // Each operator of a run nests the rewritten call one level deeper.
    EXPECT_EQ(rows("select 0" + QString(" + 1").repeated(30) + " from dual"), "30");
    EXPECT_EQ(rows("select 'a'" + QString(" || 'a'").repeated(100000) + " from dual"), tooDeep);
    expectRefused({
        {"select lpad('x', 1e9) || 'y' from dual", "ORA-01489: result of string concatenation is too long"},
        {"select replace(rpad('x', 4000, 'x'), 'x', rpad('y', 4000, 'y')) from dual", "ORA-01489"},
        {"select replace(replace(rpad('x', 3000, 'x'), 'x', 'xx'), 'x', 'xx') from dual", "ORA-01489"},
        {"update vanto_fin.conta_corrente set nome = rpad(nome, 4000, '*') || '!'", "ORA-01489"},
    });
    const struct {
        const char* sql;
        const char* rows;
    } capped[] = {
        {"select length(lpad('x', 1e9)) from dual", "4000"},
        {"select length(rpad('x', 2147483648, 'ab')) from dual", "4000"},
        {"select length(lpad('x', 4000) || '') from dual", "4000"},
        {"select length(replace(rpad('x', 2000, 'x'), 'x', 'yy')) from dual", "4000"},
        {"select instr('abc', 'c', 1e100), instr('abc', 'a', -1e100) from dual", "0|0"},
    };
    for (const auto& c : capped) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(rows(QString::fromUtf8(c.sql)), QString::fromUtf8(c.rows));
    }
}

// Whatever a server function's body throws, SQLite sees an error result, never an exception.
void throwsOutOfMemory(sqlite3_context*, int, sqlite3_value**) {
    throw std::bad_alloc();
}
void throwsSomethingElse(sqlite3_context*, int, sqlite3_value**) {
    throw std::runtime_error("unexpected");
}
void stepThrowsOutOfMemory(sqlite3_context*, int, sqlite3_value**) {
    throw std::bad_alloc();
}
void finalResult(sqlite3_context* ctx) {
    sqlite3_result_null(ctx);
}

TEST_F(HostileInputTest, AnExceptionInAServerFunctionBecomesItsError) {
    session().addFunction("VANTO__FALTA_MEMORIA", 0, throwsOutOfMemory);
    session().addFunction("VANTO__FALHA", 0, throwsSomethingElse);
    session().addAggregate("VANTO__SOMA_SEM_MEMORIA", 1, stepThrowsOutOfMemory, finalResult);
    expectRefused({
        {"select vanto.falta_memoria from dual", "ORA-04030: out of process memory"},
        {"select vanto.falha from dual", "ORA-00600: internal error code"},
        {"select vanto.soma_sem_memoria(saldo_inicial) from vanto_fin.conta_corrente", "ORA-04030"},
        {"delete vanto_fin.saldo_conta where vanto.falta_memoria is null", "ORA-04030"},
    });
}

TEST_F(HostileInputTest, NumbersStayWithinTheServersNumber) {
    const double infinity = std::numeric_limits<double>::infinity();
    expectRefused(
        {
            {"select 1e999 from dual", "ORA-01426: numeric overflow"},
            {"select -1e999 from dual", "ORA-01426"},
            {"select 1e126 from dual", "ORA-01426"},
            {"select 1e125 * 10 from dual", "ORA-01426"},
            {"select 1e100 * 1e100 from dual", "ORA-01426"},
            {"insert into vanto_fin.conta_corrente (sequencial_conta_corrente, saldo_inicial) values (9, "
             "1e999)",
             "ORA-01426"},
            {"update vanto_fin.conta_corrente set saldo_inicial = :inf", "ORA-01426"},
            {"insert into vanto_fin.conta_corrente (sequencial_conta_corrente, saldo_inicial) values (9, "
             ":minf)",
             "ORA-01426"},
            {"select :inf + 1 from dual", "ORA-01426"},
            {"select sum(x) from (select :inf x from dual)", "ORA-01426"},
            {"select to_char(:inf) from dual", "ORA-01426"},
            {"select vanto_fin.saldo_anterior(:inf, sysdate) from dual", "ORA-01426"},
            // Text read as a number, wherever the server reads it.
            {"select cast('1e999' as number) from dual", "ORA-01426: numeric overflow"},
            {"select cast('-1e200' as number) from dual", "ORA-01426"},
            {"select to_number('1e999') from dual", "ORA-01426"},
            {"select to_number('1e999', '9D9') from dual", "ORA-01426"},
            {"select 1 from dual where 1 < '1e999'", "ORA-01426"},
            {"select '1e999' + 0 from dual", "ORA-01426"},
            {"select vanto_fin.saldo_anterior('1e999', sysdate) from dual", "ORA-01426"},
            {"update vanto_fin.conta_corrente set saldo_inicial = '1e999'", "ORA-01426"},
            {"update vanto_fin.conta_corrente set saldo_inicial = cast(:text as number)", "ORA-01426"},
            {"insert into vanto_fin.saldo_conta (sequencial_conta_corrente, valor_debito) values (1, "
             "'-1e999')",
             "ORA-01426"},
        },
        // A bound NaN reaches the server as NULL (SQLite's doing): the client refuses it.
        {{":inf", infinity}, {":minf", -infinity}, {":text", QStringLiteral("1e999")}});
    const struct {
        const char* sql;
        const char* rows;
    } inRange[] = {
        {"select 9.99999999999999e125, -9.99999999999999e125 * 1 from dual",
         "9.99999999999999E+125|-9.99999999999999E+125"},
        {"select round(1.5, 1000), round(123.456, -1000), trunc(-2.75, 100000) from dual", "1.5|0|-2.75"},
        {"select round(1.5, 2147483648), trunc(1.5, -2147483649), round(-7.5, 1e100) from dual",
         "1.5|0|-7.5"},
        {"select round(5, -1000), trunc(12345, -2) from dual", "0|12300"},
    };
    for (const auto& c : inRange) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(rows(QString::fromUtf8(c.sql)), QString::fromUtf8(c.rows));
    }
}

TEST_F(HostileInputTest, DatesStayWithinTheServersYears) {
    const QString outOfRange = "ORA-01841";
    expectRefused({
        {"select to_date('31/12/9999', 'DD/MM/YYYY') + 1 from dual", "ORA-01841"},
        {"select to_date('01/01/0001', 'DD/MM/YYYY') - 1e7 from dual", "ORA-01841"},
        {"select add_months(to_date('15/12/9999', 'DD/MM/YYYY'), 1) from dual", "ORA-01841"},
        {"select add_months(to_date('15/01/2026', 'DD/MM/YYYY'), 4294967297) from dual", "ORA-01841"},
        {"select add_months(to_date('15/01/2026', 'DD/MM/YYYY'), -4294967295) from dual", "ORA-01841"},
        {"select round(to_date('31/12/9999 13:00', 'DD/MM/YYYY HH24:MI')) from dual", "ORA-01841"},
        {"select round(to_date('01/07/9999', 'DD/MM/YYYY'), 'YYYY') from dual", "ORA-01841"},
        {"select round(to_date('20/12/9999', 'DD/MM/YYYY'), 'MM') from dual", "ORA-01841"},
        {"update vanto_fin.saldo_conta set data = data + 3e6", "ORA-01841"},
        {"insert into vanto_fin.saldo_conta (sequencial_conta_corrente, data) values (1, '10000-01-01 "
         "00:00:00')",
         "ORA-01"},
    });
    EXPECT_EQ(
        rows(
            "select to_date('31/12/9999 23:59:59', 'DD/MM/YYYY HH24:MI:SS'), "
            "add_months(to_date('31/01/9999', 'DD/MM/YYYY'), 11), trunc(to_date('31/12/9999', 'DD/MM/YYYY'), "
            "'YYYY') from dual"),
        "9999-12-31 23:59:59|9999-12-31 00:00:00|9999-01-01 00:00:00");
}

} // namespace
