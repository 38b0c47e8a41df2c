#include "server/schema/Schema.h"
#include "server/ServerError.h"
#include "support/TempDir.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

const server::Credentials kCredentials{QStringLiteral("TESTER"), QStringLiteral("pw"),
                                       QStringLiteral("rolepw")};

// Reads the schema straight from the file, under no session, to see what createDatabase wrote.
class SchemaTest : public ::testing::Test {
protected:
    void SetUp() override {
        server::createDatabase(m_dir.file(QStringLiteral("s.db")), kCredentials);
        ASSERT_EQ(sqlite3_open(m_dir.file(QStringLiteral("s.db")).toUtf8().constData(), &m_db), SQLITE_OK);
    }
    void TearDown() override { sqlite3_close(m_db); }

    QStringList column(const QString& sql) {
        QStringList values;
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr), SQLITE_OK)
            << sql.toStdString();
        while (sqlite3_step(stmt) == SQLITE_ROW)
            values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return values;
    }

    TempDir m_dir;
    sqlite3* m_db = nullptr;
};

TEST_F(SchemaTest, EveryColumnHasADeclaredTypeTheCatalogUnderstands) {
    static const QRegularExpression known(QStringLiteral("^(NUMBER|DATE|BLOB|VARCHAR2\\(\\d+\\))$"));
    const QStringList tables =
        column("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE '%\\_\\_%' ESCAPE '\\'");
    ASSERT_FALSE(tables.isEmpty());
    for (const QString& table : tables) {
        for (const QString& type : column("SELECT type FROM pragma_table_info('" + table + "')")) {
            SCOPED_TRACE(table.toStdString());
            EXPECT_TRUE(known.match(type).hasMatch()) << type.toStdString();
        }
    }
}

TEST_F(SchemaTest, TablesCarryTheColumnsTheReportStatementsName) {
    const struct {
        const char* table;
        const char* columns;
    } expected[] = {
        {"VANTO_FIS__EMPRESA", "CODIGO_EMPRESA RAZAO_SOCIAL LOGOTIPO"},
        {"VANTO_FIS__CONTA_CONTABIL", "CODIGO_CONTA_CONTABIL CONTA DESCRICAO"},
        {"VANTO_FIN__TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER SEQUENCIAL_ESPECIE_TITULO ORIGEM DATA_BAIXA "
                                      "CODIGO_EMPRESA_LOCAL DATA_EMISSAO CODIGO_EMPRESA CODIGO_EMPENHO"},
        {"VANTO_FIN__TITULO_PAGAR",
         "SEQUENCIAL_TITULO_PAGAR ORIGEM DATA_BAIXA CODIGO_EMPRESA_LOCAL DATA_EMISSAO "
         "CODIGO_EMPRESA"},
        {"VANTO_FIN__ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO"},
        {"VANTO_FIN__CUSTO_TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR CODIGO_EMPENHO"},
        {"VANTO_FIN__CONTA_CORRENTE", "SEQUENCIAL_CONTA_CORRENTE NUMERO_CONTA DIGITO NOME ATIVA INCIDE_FLUXO "
                                      "CODIGO_EMPRESA"},
        {"VANTO_FIN__SALDO_CONTA", "SEQUENCIAL_CONTA_CORRENTE DATA VALOR_DEBITO VALOR_CREDITO"},
        {"VANTO_GER__EMPENHO", "CODIGO_EMPENHO CODIGO_GRUPO_EMPENHO CODIGO_CONTA_CONTABIL"},
        {"VANTO_GER__GRUPO_EMPENHO", "CODIGO_GRUPO_EMPENHO TIPO"},
        {"VANTO_MAT__MATERIAL", "CODIGO_MATERIAL CODIGO_GRUPO CODIGO_FAMILIA APLICACAO_DIRETA"},
        {"VANTO_MAT__FAMILIA", "CODIGO_FAMILIA"},
        {"VANTO_MAT__GRUPO", "CODIGO_GRUPO CODIGO_FAMILIA"},
        {"VANTO_MAT__ALMOXARIFADO", "CODIGO_ALMOXARIFADO NOME ATIVO CODIGO_EMPRESA"},
        {"VANTO_MAT__ESTOQUE", "CODIGO_ALMOXARIFADO CODIGO_MATERIAL"},
        {"VANTO_VEN__PRODUTO", "CODIGO_MATERIAL"},
    };
    for (const auto& t : expected) {
        SCOPED_TRACE(t.table);
        const QStringList present =
            column(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(t.table));
        for (const QString& name : QString::fromLatin1(t.columns).split(u' '))
            EXPECT_TRUE(present.contains(name)) << name.toStdString();
    }
}

TEST_F(SchemaTest, DualTablesHoldExactlyOneRow) {
    EXPECT_EQ(column("SELECT DUMMY FROM DUAL"), QStringList{"X"});
    EXPECT_EQ(column("SELECT DUMMY FROM VANTO__DUAL"), QStringList{"X"});
}

TEST(CreateDatabase, RefusesAnExistingFileAndLeavesItUntouched) {
    TempDir dir;
    const QString path = dir.file(QStringLiteral("existing.db"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();

    EXPECT_THROW(server::createDatabase(path, kCredentials), server::ServerError);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("keep me"));
}

} // namespace
