// Statements a user may type that stray from what the plug-in sends: run through a session on a real
// database file, each must answer as the server does, never as the engine underneath would.
#include "ServerFixture.h"

namespace {

struct StatementCase {
    const char* sql;
    const char* rows; // the rows, or the server's error
};

class EngineQuirksTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        ASSERT_EQ(rows("insert into vanto_fis.conta_contabil (codigo_conta_contabil, conta, descricao) "
                       "values (1, '1.1', 'Caixa')"),
                  QString());
        ASSERT_EQ(rows("insert into vanto_fis.conta_contabil (codigo_conta_contabil, conta, descricao) "
                       "values (2, '1.2', 'Bancos')"),
                  QString());
    }
    // The rows as the failure messages can show them.
    std::string run(const QString& sql, const Binds& binds = {}) { return rows(sql, binds).toStdString(); }
    // Runs the cases in order: a case may change what a later one reads.
    void expectRows(std::initializer_list<StatementCase> cases) {
        for (const StatementCase& c : cases) {
            SCOPED_TRACE(c.sql);
            EXPECT_EQ(run(QString::fromUtf8(c.sql)), c.rows);
        }
    }
};

// The engine takes a double-quoted name that is no column for a text.
TEST_F(EngineQuirksTest, AQuotedNameIsAlwaysAName) {
    expectRows({
        {"delete from vanto_fis.conta_contabil where \"DESCRICAOX\" <> 'x'",
         "ORA-00904: \"DESCRICAOX\": invalid identifier"},
        {"select \"RAZAO_SOCAL\" from vanto_fis.empresa", "ORA-00904: \"RAZAO_SOCAL\": invalid identifier"},
        {"update vanto_fis.conta_contabil set descricao = \"X\"", "ORA-00904: \"X\": invalid identifier"},
        {"insert into vanto_fis.conta_contabil (codigo_conta_contabil, descricao) values (3, \"Caixa\")",
         "ORA-00904: \"Caixa\": invalid identifier"},
        {"select count(*) from vanto_fis.conta_contabil where descricao = \"Caixa\"",
         "ORA-00904: \"Caixa\": invalid identifier"},
        // Nothing above changed a row; a quoted name that is a column still reads it.
        {"select \"DESCRICAO\" from vanto_fis.conta_contabil order by 1", "Bancos;Caixa"},
        {"select c.\"CONTA\" \"Conta\" from vanto_fis.conta_contabil c where \"CODIGO_CONTA_CONTABIL\" = 1",
         "1.1"},
    });
}

} // namespace
