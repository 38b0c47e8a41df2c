/*
 * Tests session-scoped server functions called from plain SELECTs on the fixture connection: the
 * national settings switch, the company held by the session, company permission by session user,
 * raw-error rewording, and the accounting inconsistency functions. Those functions collect faults
 * privately, publish them into a table and reset. The last test opens a second connection to the
 * same file to check that published rows and session values stay with the connection that wrote
 * them.
 */
#include "ServerFixture.h"

#include "server/schema/Schema.h"

namespace {

// Doubles each apostrophe and wraps the text, so it's becomes 'it''s', a valid SQL literal.
QString quoted(const QString& text) {
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

using SessionObjectsTest = ServerFixture;

TEST_F(SessionObjectsTest, NlsParametersSwitchTheSessionToBrazilianSettings) {
    // Checked first so that the switch is seen as a change, not as the fixture's own setting.
    EXPECT_NE(session().state().dateFormat, QStringLiteral("DD/MM/YYYY"));
    exec("SELECT VANTO__SET_NLS_PARAMETERS()");
    EXPECT_EQ(session().state().dateFormat, QStringLiteral("DD/MM/YYYY"));
    EXPECT_EQ(session().state().decimalSeparator, u',');
    EXPECT_EQ(session().state().groupSeparator, u'.');
}

TEST_F(SessionObjectsTest, CurrentCompanyIsWhatWasLastSet) {
    // SET returns NULL, so "SET(...) IS NULL AND GET() = n" gives 1 only when the call succeeded
    // and the value stuck. The text '8' is read as the number 8, and NULL clears the value.
    expectNumbers({
        {"nothing set yet", "SELECT VANTO__PKG_VANTO__GET_EMPRESA()", std::nullopt},
        {"set 7", "SELECT VANTO__PKG_VANTO__SET_EMPRESA(7) IS NULL AND VANTO__PKG_VANTO__GET_EMPRESA() = 7",
         1},
        {"text read as a number",
         "SELECT VANTO__PKG_VANTO__SET_EMPRESA('8') IS NULL AND VANTO__PKG_VANTO__GET_EMPRESA() = 8", 1},
        {"NULL forgets it",
         "SELECT VANTO__PKG_VANTO__SET_EMPRESA(NULL) IS NULL AND VANTO__PKG_VANTO__GET_EMPRESA() IS NULL", 1},
    });
    // Text that does not read as a number fails the call instead of being stored.
    EXPECT_TRUE(errorOf("SELECT VANTO__PKG_VANTO__SET_EMPRESA('matriz')").contains("ORA-01722"));
}

TEST_F(SessionObjectsTest, CompanyPermissionFollowsTheSessionUser) {
    // One row each for TESTER and OUTRO. Permission is 1 only when the session user has a row for
    // that company; NULL gives 0, not NULL.
    exec("INSERT INTO VANTO__USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('TESTER', 1), ('OUTRO', 2)");
    expectNumbers({
        {"permitted", "SELECT VANTO__PERMISSAO_EMPRESA(1)", 1},
        {"another user's company", "SELECT VANTO__PERMISSAO_EMPRESA(2)", 0},
        {"unknown company", "SELECT VANTO__PERMISSAO_EMPRESA(3)", 0},
        {"null", "SELECT VANTO__PERMISSAO_EMPRESA(NULL)", 0},
    });
    // Changing state().user directly changes whom the function checks, without attaching again.
    session().state().user = QStringLiteral("OUTRO");
    EXPECT_EQ(number("SELECT VANTO__PERMISSAO_EMPRESA(2)"), 1.0);
    EXPECT_EQ(number("SELECT VANTO__PERMISSAO_EMPRESA(1)"), 0.0);
}

TEST_F(SessionObjectsTest, ErrorMessageGivesTheUserTextForARawError) {
    const struct {
        const char* raw;
        const char* expected;
    } cases[] = {
        {"ORA-00942: table or view does not exist", "Tabela ou visão inexistente."},
        {"ORA-00001: unique constraint (VANTO_FIN.PK) violated",
         "Registro já cadastrado: a operação viola uma restrição de chave única."},
        {"Erro ao abrir: ORA-01476: divisor is equal to zero", "Divisão por zero."},
        {"ORA-20001: Título já baixado.\nORA-06512: at line 1", "Título já baixado."},
        {"ORA-20100: CTB_ONLINE - falta conta", "CTB_ONLINE - falta conta"},
        {"ORA-01555: snapshot too old", "ORA-01555: snapshot too old"},
        {"'12a' is not a valid integer value", "'12a' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(text("SELECT VANTO__PKG_ERRO__MENSAGEM_ERRO(" + quoted(QString::fromUtf8(c.raw)) + ")"),
                  QString::fromUtf8(c.expected));
    }
    // A NULL raw error gives NULL, not an empty text.
    EXPECT_EQ(text("SELECT VANTO__PKG_ERRO__MENSAGEM_ERRO(NULL)"), std::nullopt);
}

class AccountingInconsistencyTest : public ServerFixture {
protected:
    // Always notes a fault for company 1 on the same date, key 55 and kind 'NF'. document and
    // description go into the SQL unescaped, so they must not contain apostrophes.
    void note(const char* document, const char* description) {
        exec(QStringLiteral("SELECT VANTO_FIS__PKG_INCONSISTENCIA_CONTABIL__ADICIONA_INCONSISTENCIA("
                            "1, '2026-03-02 00:00:00', 55, 'NF', '%1', '%2')")
                 .arg(QLatin1String(document), QLatin1String(description)));
    }
    std::optional<double> published() {
        return number("SELECT COUNT(*) FROM VANTO_FIS__INCONSISTENCIA_CONTABILIZACAO");
    }
    // Empty while no fault is pending; otherwise the verify call's error.
    QString check() {
        return errorOf("SELECT VANTO_FIS__PKG_INCONSISTENCIA_CONTABIL__VERIFICA_INCONSISTENCIA()");
    }
};

// Order matters. Noting makes check fail but writes nothing. Only GRAVA publishes the pending
// faults. ZERA clears them, so a later check passes and a later GRAVA adds no rows.
TEST_F(AccountingInconsistencyTest, NotedFaultsFailTheOperationAndArePublishedUntilReset) {
    EXPECT_EQ(check(), QString());
    note("123", "Conta contabil nao informada");
    note("124", "Historico nao cadastrado");
    EXPECT_TRUE(check().contains("CTB_ONLINE"));
    EXPECT_EQ(published(), 0.0) << "noted faults stay private until published";

    exec("SELECT VANTO_FIS__PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA()");
    EXPECT_EQ(published(), 2.0);
    EXPECT_EQ(text("SELECT group_concat(CODIGO_EMPRESA || '|' || TO_CHAR(DATA) || '|' || CHAVE || '|' || "
                   "ESPECIE || '|' || "
                   "DOCUMENTO || '|' || DESCRICAO_ERRO, ';') FROM VANTO_FIS__INCONSISTENCIA_CONTABILIZACAO"),
              QStringLiteral("1|2026-03-02 00:00:00|55|NF|123|Conta contabil nao informada;"
                             "1|2026-03-02 00:00:00|55|NF|124|Historico nao cadastrado"));

    // The error dialog's clean-up.
    exec("SELECT VANTO_FIS__PKG_INCONSISTENCIA_CONTABIL__ZERA_INCONSISTENCIA();"
         "DELETE FROM VANTO_FIS__INCONSISTENCIA_CONTABILIZACAO;");
    EXPECT_EQ(check(), QString());
    exec("SELECT VANTO_FIS__PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA()");
    EXPECT_EQ(published(), 0.0);
}

// One fault is published and one session value stored on the fixture connection, then a second
// connection to the same file counts both tables.
TEST_F(AccountingInconsistencyTest, InconsistenciesAndSessionValuesBelongToTheConnection) {
    note("123", "Conta contabil nao informada");
    exec("SELECT VANTO_FIS__PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA();"
         "INSERT INTO VANTO__VANTO_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*PASSWORD', 'segredo', 1);");

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(databasePath().toUtf8().constData(), &other), SQLITE_OK);
    // The second connection needs its own session with the role enabled before the server's table
    // names resolve on it.
    server::Session::attach(other, QStringLiteral("TESTER"), QStringLiteral("pw")).state().roleEnabled = true;
    for (const char* sql : {"SELECT COUNT(*) FROM VANTO_FIS__INCONSISTENCIA_CONTABILIZACAO",
                            "SELECT COUNT(*) FROM VANTO__VANTO_SESSION"}) {
        SCOPED_TRACE(sql);
        sqlite3_stmt* stmt = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(other, sql, -1, &stmt, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        // Zero on the other connection, while 453 still sees 1 on the first: both tables belong to
        // the connection that wrote them.
        EXPECT_EQ(sqlite3_column_int(stmt, 0), 0);
        sqlite3_finalize(stmt);
    }
    // The session table is absent from the main schema, so no session value can reach the database
    // file.
    EXPECT_TRUE(errorOf("SELECT 1 FROM main.VANTO__VANTO_SESSION").contains("no such table"))
        << "session values must never be written to the database file";
    // Closed before the test ends; the close fails if either loop iteration left its statement
    // open.
    EXPECT_EQ(sqlite3_close(other), SQLITE_OK);
    EXPECT_EQ(published(), 1.0);
}

} // namespace
