/*
 * Builds demo databases with server::createDatabase and server::fillDemoData in temporary
 * directories and reads them back through DemoDatabaseReader queries (number, texts, blob, tables,
 * tableDigest). A suite-wide fixture fills one database once with default options. The content
 * tests run lists of SQL checks against it, after their brace-wrapped dates are rewritten into the
 * stored BLOB form. Other tests build fresh databases to check that seeds are reproducible, that
 * scale changes row counts and that a failed fill rolls back. The last test calls planSettlement
 * directly with a seeded DemoRandom and needs no database.
 */
#include "DemoDatabaseReader.h"
#include "support/TempDir.h"

#include "server/ServerError.h"
#include "server/StoredDate.h"
#include "server/demo/DemoData.h"
#include "server/demo/DemoRandom.h"
#include "server/demo/TitleSettlement.h"
#include "server/schema/Schema.h"

#include <QImage>
#include <QRegularExpression>
#include <QtEndian>
#include <gtest/gtest.h>
#include <memory>

using server::DemoOptions;

namespace {

// The cases read a bare SQLite file, which has no date functions of the server: a date is written
// {YYYY-MM-DD HH:MM:SS} and becomes the BLOB literal of its stored form.
QString withStoredDates(const char* sql) {
    // The capture takes everything between a brace and the next closing brace, so "{2026-11-30
    // 23:59:59}" yields the text "2026-11-30 23:59:59". Braces cannot nest.
    static const QRegularExpression date(QStringLiteral("\\{([^}]*)\\}"));
    QString text = QString::fromUtf8(sql);
    // Each pass searches again from the start of the edited text, because a replacement changes
    // its length and moves every later offset. The loop ends because the inserted X'..' literal
    // contains no braces, so each pass removes one pair.
    for (auto match = date.match(text); match.hasMatch(); match = date.match(text)) {
        // The format requires seconds, so each braced date in the queries must be written in full,
        // as in "{2026-11-30 00:00:00}".
        const QDateTime dt = QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QByteArray stored = server::encodeDate(server::plainDateTime(dt));
        // The whole match, braces included, is replaced by a SQLite BLOB literal: X' followed by
        // the hex of the encoded bytes and a closing quote. This lets a comparison such as
        // DATA_BAIXA <= ... compare against the bytes the server stores.
        text.replace(match.capturedStart(), match.capturedLength(),
                     "X'" + QString::fromLatin1(stored.toHex()) + "'");
    }
    return text;
}

// Every database created here uses these three strings, so fills and readers in different tests
// all open databases set up the same way.
const server::Credentials kCredentials{QStringLiteral("demo"), QStringLiteral("demo-password"),
                                       QStringLiteral("role-password")};

// The database is created before it is filled. A fill on a path that was never created throws, as
// AFailedFillLeavesTheDatabaseAsItWas shows. The default options are the ones the shared fixture
// uses.
QString makeDemoDatabase(const TempDir& dir, const QString& name, const DemoOptions& options = {}) {
    const QString path = dir.file(name);
    server::createDatabase(path, kCredentials);
    server::fillDemoData(path, options);
    return path;
}

// One demo database at scale 1 serves every read-only check.
class DemoDataContent : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the costly fill happens a single time.
    // s_dir keeps the directory alive until TearDownTestSuite releases it.
    static void SetUpTestSuite() {
        s_dir = std::make_unique<TempDir>();
        s_path = makeDemoDatabase(*s_dir, QStringLiteral("demo.db"));
    }
    static void TearDownTestSuite() { s_dir.reset(); }
    // Each test object opens its own reader on the shared file. This works because SetUpTestSuite
    // has already set s_path before any test object is constructed.
    DemoDatabaseReader db{s_path};

    // The static inline members are defined inside the class, so the suite state needs no separate
    // definition outside it.
    static inline std::unique_ptr<TempDir> s_dir;
    static inline QString s_path;
};

// The label is passed to SCOPED_TRACE so a failure names the check. The SQL may contain braced
// dates for withStoredDates.
struct SqlCase {
    const char* what;
    const char* sql;
};

// Each query counts rows that a finance user would call wrong; every count must be 0.
const SqlCase kNoViolations[] = {
    {"receivable of an unknown title kind",
     "SELECT count(*) FROM VANTO_FIN__TITULO_RECEBER t WHERE NOT EXISTS (SELECT 1 FROM "
     "VANTO_FIN__ESPECIE_TITULO e "
     "WHERE e.SEQUENCIAL_ESPECIE_TITULO = t.SEQUENCIAL_ESPECIE_TITULO)"},
    {"payable of an unknown title kind", "SELECT count(*) FROM VANTO_FIN__TITULO_PAGAR t WHERE NOT EXISTS "
                                         "(SELECT 1 FROM VANTO_FIN__ESPECIE_TITULO e "
                                         "WHERE e.SEQUENCIAL_ESPECIE_TITULO = t.SEQUENCIAL_ESPECIE_TITULO)"},
    {"receivable of an unknown company or local company",
     "SELECT count(*) FROM VANTO_FIN__TITULO_RECEBER t WHERE t.CODIGO_EMPRESA NOT IN (SELECT CODIGO_EMPRESA "
     "FROM "
     "VANTO_FIS__EMPRESA) OR t.CODIGO_EMPRESA_LOCAL NOT IN (SELECT CODIGO_EMPRESA FROM VANTO_FIS__EMPRESA)"},
    {"payable of an unknown company or local company",
     "SELECT count(*) FROM VANTO_FIN__TITULO_PAGAR t WHERE t.CODIGO_EMPRESA NOT IN (SELECT CODIGO_EMPRESA "
     "FROM "
     "VANTO_FIS__EMPRESA) OR t.CODIGO_EMPRESA_LOCAL NOT IN (SELECT CODIGO_EMPRESA FROM VANTO_FIS__EMPRESA)"},
    {"receivable settled on or before its issue date",
     "SELECT count(*) FROM VANTO_FIN__TITULO_RECEBER WHERE DATA_BAIXA IS NOT NULL AND DATA_BAIXA <= "
     "DATA_EMISSAO"},
    {"payable settled on or before its issue date", "SELECT count(*) FROM VANTO_FIN__TITULO_PAGAR WHERE "
                                                    "DATA_BAIXA IS NOT NULL AND DATA_BAIXA <= DATA_EMISSAO"},
    {"settled receivable whose receipts do not add up to its value, or end on another day",
     "SELECT count(*) FROM VANTO_FIN__TITULO_RECEBER t WHERE t.DATA_BAIXA IS NOT NULL AND ("
     "abs((SELECT total(VALOR_RECEBIDO) FROM VANTO_FIN__RECEBIMENTO_TITULO r WHERE "
     "r.SEQUENCIAL_TITULO_RECEBER = "
     "t.SEQUENCIAL_TITULO_RECEBER) - t.VALOR) > 0.005 OR t.DATA_BAIXA <> (SELECT max(DATA_RECEBIMENTO) FROM "
     "VANTO_FIN__RECEBIMENTO_TITULO r WHERE r.SEQUENCIAL_TITULO_RECEBER = t.SEQUENCIAL_TITULO_RECEBER))"},
    {"open receivable received in full or more",
     "SELECT count(*) FROM VANTO_FIN__TITULO_RECEBER t WHERE t.DATA_BAIXA IS NULL AND (SELECT "
     "total(VALOR_RECEBIDO) "
     "FROM VANTO_FIN__RECEBIMENTO_TITULO r WHERE r.SEQUENCIAL_TITULO_RECEBER = t.SEQUENCIAL_TITULO_RECEBER) "
     ">= "
     "t.VALOR"},
    {"payment before the issue date or after the reference date",
     "SELECT count(*) FROM VANTO_FIN__PAGAMENTO_TITULO p JOIN VANTO_FIN__TITULO_PAGAR t USING "
     "(SEQUENCIAL_TITULO_PAGAR) WHERE p.DATA_PAGAMENTO <= t.DATA_EMISSAO OR p.DATA_PAGAMENTO > {2026-11-30 "
     "23:59:59}"},
    {"title issued outside the twelve months before the reference date",
     "SELECT count(*) FROM VANTO_FIN__TITULO_RECEBER WHERE DATA_EMISSAO < {2025-12-01 00:00:00} OR "
     "DATA_EMISSAO > "
     "{2026-11-30 00:00:00}"},
    {"allocations of a payable that do not add up to its value",
     "SELECT count(*) FROM (SELECT c.SEQUENCIAL_TITULO_PAGAR FROM VANTO_FIN__CUSTO_TITULO_PAGAR c JOIN "
     "VANTO_FIN__TITULO_PAGAR t USING (SEQUENCIAL_TITULO_PAGAR) GROUP BY c.SEQUENCIAL_TITULO_PAGAR HAVING "
     "abs(sum(c.VALOR) - max(t.VALOR)) > 0.005)"},
    {"commitment or allocation pointing nowhere",
     "SELECT (SELECT count(*) FROM VANTO_FIN__CUSTO_TITULO_PAGAR WHERE CODIGO_EMPENHO NOT IN (SELECT "
     "CODIGO_EMPENHO "
     "FROM VANTO_GER__EMPENHO)) + (SELECT count(*) FROM VANTO_GER__EMPENHO WHERE CODIGO_GRUPO_EMPENHO NOT IN "
     "(SELECT "
     "CODIGO_GRUPO_EMPENHO FROM VANTO_GER__GRUPO_EMPENHO) OR CODIGO_CONTA_CONTABIL NOT IN (SELECT "
     "CODIGO_CONTA_CONTABIL FROM VANTO_FIS__CONTA_CONTABIL))"},
    {"commitment title of another company's commitment",
     "SELECT count(*) FROM VANTO_FIN__TITULO_RECEBER t JOIN VANTO_GER__EMPENHO e USING (CODIGO_EMPENHO) "
     "WHERE "
     "e.CODIGO_EMPRESA <> t.CODIGO_EMPRESA"},
    {"material whose group is not of its family",
     "SELECT count(*) FROM VANTO_MAT__MATERIAL m WHERE NOT EXISTS (SELECT 1 FROM VANTO_MAT__GRUPO g WHERE "
     "g.CODIGO_GRUPO = m.CODIGO_GRUPO AND g.CODIGO_FAMILIA = m.CODIGO_FAMILIA)"},
    {"stock quantity below zero at some movement",
     "SELECT count(*) FROM (SELECT sum(CASE TIPO_MOVIMENTO WHEN 'E' THEN QUANTIDADE ELSE -QUANTIDADE END) "
     "OVER "
     "(PARTITION BY CODIGO_ALMOXARIFADO, CODIGO_MATERIAL ORDER BY SEQUENCIAL_MOVIMENTO) AS saldo FROM "
     "VANTO_MAT__MOVIMENTO_ESTOQUE) WHERE saldo < 0"},
    {"stock entry without a unit cost", "SELECT count(*) FROM VANTO_MAT__MOVIMENTO_ESTOQUE WHERE "
                                        "TIPO_MOVIMENTO = 'E' AND NOT CUSTO_UNITARIO > 0"},
    {"movement of a material the warehouse does not keep",
     "SELECT count(*) FROM VANTO_MAT__MOVIMENTO_ESTOQUE m WHERE NOT EXISTS (SELECT 1 FROM VANTO_MAT__ESTOQUE "
     "e WHERE "
     "e.CODIGO_ALMOXARIFADO = m.CODIGO_ALMOXARIFADO AND e.CODIGO_MATERIAL = m.CODIGO_MATERIAL)"},
    {"bank movement of an unknown account",
     "SELECT count(*) FROM VANTO_FIN__SALDO_CONTA WHERE SEQUENCIAL_CONTA_CORRENTE NOT IN (SELECT "
     "SEQUENCIAL_CONTA_CORRENTE FROM VANTO_FIN__CONTA_CORRENTE)"},
    {"date not in the server's stored form (an 8-byte BLOB)",
     "SELECT (SELECT count(*) FROM VANTO_FIN__TITULO_RECEBER WHERE typeof(DATA_EMISSAO) <> 'blob' OR "
     "length(DATA_EMISSAO) <> 8 OR typeof(DATA_VENCIMENTO) <> 'blob' OR length(DATA_VENCIMENTO) <> 8 OR "
     "typeof(DATA_BAIXA) NOT IN ('blob', 'null') OR length(DATA_BAIXA) <> 8) + (SELECT count(*) FROM "
     "VANTO_FIN__SALDO_CONTA WHERE typeof(DATA) <> 'blob' OR length(DATA) <> 8)"},
};

// Each query counts the rows of one case the balance sheet distinguishes; every case must occur.
const SqlCase kVarietiesPresent[] = {
    {"receivable origins F, O, D, T", "SELECT count(DISTINCT ORIGEM) = 4 AND sum(ORIGEM NOT IN "
                                      "('F','O','D','T')) = 0 FROM VANTO_FIN__TITULO_RECEBER"},
    {"payable origins M, O, D, T", "SELECT count(DISTINCT ORIGEM) = 4 AND sum(ORIGEM NOT IN "
                                   "('M','O','D','T')) = 0 FROM VANTO_FIN__TITULO_PAGAR"},
    {"settled receivables", "SELECT count(*) FROM VANTO_FIN__TITULO_RECEBER WHERE DATA_BAIXA IS NOT NULL"},
    {"partially received open receivables",
     "SELECT count(*) FROM VANTO_FIN__TITULO_RECEBER t WHERE DATA_BAIXA IS NULL AND EXISTS (SELECT 1 FROM "
     "VANTO_FIN__RECEBIMENTO_TITULO r WHERE r.SEQUENCIAL_TITULO_RECEBER = t.SEQUENCIAL_TITULO_RECEBER)"},
    {"untouched open receivables",
     "SELECT count(*) FROM VANTO_FIN__TITULO_RECEBER t WHERE DATA_BAIXA IS NULL AND NOT EXISTS (SELECT 1 "
     "FROM "
     "VANTO_FIN__RECEBIMENTO_TITULO r WHERE r.SEQUENCIAL_TITULO_RECEBER = t.SEQUENCIAL_TITULO_RECEBER)"},
    {"partially paid open payables",
     "SELECT count(*) FROM VANTO_FIN__TITULO_PAGAR t WHERE DATA_BAIXA IS NULL AND EXISTS (SELECT 1 FROM "
     "VANTO_FIN__PAGAMENTO_TITULO p WHERE p.SEQUENCIAL_TITULO_PAGAR = t.SEQUENCIAL_TITULO_PAGAR)"},
    {"payables with two allocations", "SELECT count(*) FROM (SELECT 1 FROM VANTO_FIN__CUSTO_TITULO_PAGAR "
                                      "GROUP BY SEQUENCIAL_TITULO_PAGAR HAVING "
                                      "count(*) = 2)"},
    {"commitment groups of types A, P, R and none", "SELECT sum(TIPO = 'A') > 0 AND sum(TIPO = 'P') > 0 AND "
                                                    "sum(TIPO = 'R') > 0 AND sum(TIPO IS NULL) > 0 FROM "
                                                    "VANTO_GER__GRUPO_EMPENHO"},
    {"open D/T receivables of asset commitments",
     "SELECT count(*) FROM VANTO_FIN__TITULO_RECEBER t JOIN VANTO_GER__EMPENHO e USING (CODIGO_EMPENHO) JOIN "
     "VANTO_GER__GRUPO_EMPENHO g USING (CODIGO_GRUPO_EMPENHO) WHERE g.TIPO = 'A' AND t.DATA_BAIXA IS NULL"},
    {"open D/T payables allocated to liability commitments without an accounting account",
     "SELECT count(*) FROM VANTO_FIN__TITULO_PAGAR t JOIN VANTO_FIN__CUSTO_TITULO_PAGAR c USING "
     "(SEQUENCIAL_TITULO_PAGAR) JOIN VANTO_GER__EMPENHO e ON e.CODIGO_EMPENHO = c.CODIGO_EMPENHO JOIN "
     "VANTO_GER__GRUPO_EMPENHO g USING (CODIGO_GRUPO_EMPENHO) WHERE g.TIPO = 'P' AND e.CODIGO_CONTA_CONTABIL "
     "IS "
     "NULL AND t.ORIGEM IN ('D','T') AND t.DATA_BAIXA IS NULL"},
    {"five warehouses, exactly one inactive",
     "SELECT count(*) = 5 AND sum(ATIVO = 0) = 1 FROM VANTO_MAT__ALMOXARIFADO"},
    {"materials with two product rows",
     "SELECT count(*) FROM (SELECT 1 FROM VANTO_VEN__PRODUTO GROUP BY CODIGO_MATERIAL HAVING count(*) = 2)"},
    {"materials of direct use", "SELECT count(*) FROM VANTO_MAT__MATERIAL WHERE APLICACAO_DIRETA = 1"},
    {"stock exits", "SELECT count(*) FROM VANTO_MAT__MOVIMENTO_ESTOQUE WHERE TIPO_MOVIMENTO = 'S'"},
    {"bank accounts with and without check digit, in and out of the cash flow, active and not",
     "SELECT sum(DIGITO IS NULL) > 0 AND sum(DIGITO IS NOT NULL) > 0 AND sum(INCIDE_FLUXO = 0) > 0 AND "
     "sum(ATIVA = "
     "'N') > 0 AND sum(ATIVA = 'S' AND INCIDE_FLUXO = 1) > 1 FROM VANTO_FIN__CONTA_CORRENTE"},
    {"bank movements on the reference date",
     "SELECT count(*) FROM VANTO_FIN__SALDO_CONTA WHERE DATA = {2026-11-30 00:00:00}"},
    {"company names with accented lower-case letters",
     "SELECT count(*) FROM VANTO_FIS__EMPRESA WHERE RAZAO_SOCIAL LIKE '%é%' OR RAZAO_SOCIAL LIKE '%ã%'"},
};

} // namespace

// Each check only expects a count of zero, so every query in the list still runs after one fails,
// and each failure is reported under its own label.
TEST_F(DemoDataContent, NothingAFinanceUserWouldCallWrong) {
    for (const SqlCase& c : kNoViolations) {
        SCOPED_TRACE(c.what);
        // The dates are rewritten on every call. The query text is built fresh each time and
        // nothing is cached.
        EXPECT_EQ(db.number(withStoredDates(c.sql)), 0);
    }
}

// Some entries return a count and others return the result of an AND of conditions, which SQLite
// gives as 1 or 0. Expecting more than zero therefore means "at least one row" for the first kind
// and "every condition holds" for the second.
TEST_F(DemoDataContent, EveryCaseTheBalanceSheetDistinguishesOccurs) {
    for (const SqlCase& c : kVarietiesPresent) {
        SCOPED_TRACE(c.what);
        EXPECT_GT(db.number(withStoredDates(c.sql)), 0);
    }
}

TEST_F(DemoDataContent, DemoUserSeesTheFirstTwoCompaniesButNotTheThird) {
    // The query matches the literal user name 'DEMO'. The result comes back as strings, so the
    // codes are compared as text.
    const QStringList visible = db.texts(QStringLiteral(
        "SELECT CODIGO_EMPRESA FROM VANTO__USUARIO_EMPRESA WHERE USUARIO = 'DEMO' ORDER BY CODIGO_EMPRESA"));
    // The checks use contains, so the ORDER BY in the query does not affect them.
    EXPECT_TRUE(visible.contains(QStringLiteral("1")));
    EXPECT_TRUE(visible.contains(QStringLiteral("2")));
    EXPECT_FALSE(visible.contains(QStringLiteral("3")));
    // The third company has titles, so hiding it changes what the user's balance sheet shows.
    EXPECT_GT(
        db.number(QStringLiteral("SELECT count(*) FROM VANTO_FIN__TITULO_RECEBER WHERE CODIGO_EMPRESA = 3")),
        0);
}

// Company 1 stores a bare bitmap, company 2 stores the same kind of bitmap behind an 8-byte
// header, and company 3 has no logo at all.
TEST_F(DemoDataContent, LogosAreBitmapsPlainOrBehindTheGraphicHeaderOrMissing) {
    // The reader returns an optional. An empty optional is what the check for company 3 expects.
    const auto logo = [this](int company) {
        return db.blob(
            QStringLiteral("SELECT LOGOTIPO FROM VANTO_FIS__EMPRESA WHERE CODIGO_EMPRESA = %1").arg(company));
    };
    const std::optional<QByteArray> plain = logo(1);
    const std::optional<QByteArray> wrapped = logo(2);
    // The check is an ASSERT so that plain and wrapped are never dereferenced when empty.
    ASSERT_TRUE(plain && wrapped);
    EXPECT_FALSE(logo(3).has_value());

    // The blob must be longer than the header so that mid(8) below has bitmap bytes left to
    // decode.
    ASSERT_GT(wrapped->size(), 8);
    // The header holds two 16-bit little-endian fields equal to 1 and 256, then a 32-bit length.
    // For a 5008-byte blob, that length must be 5000, the bytes after the header.
    EXPECT_EQ(qFromLittleEndian<quint16>(wrapped->constData()), 1);
    EXPECT_EQ(qFromLittleEndian<quint16>(wrapped->constData() + 2), 256);
    EXPECT_EQ(qFromLittleEndian<quint32>(wrapped->constData() + 4), quint32(wrapped->size() - 8));

    // Both images are checked the same way: the plain blob as stored, and the wrapped blob with
    // its 8-byte header removed.
    for (const QByteArray& bitmap : {*plain, wrapped->mid(8)}) {
        // The check for the BMP signature comes before decoding, so a failure tells a bad
        // container apart from a bad image.
        ASSERT_TRUE(bitmap.startsWith("BM"));
        const QImage image = QImage::fromData(bitmap, "BMP");
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(120, 60));
        // A gradient behind white initials: the two ends differ and some pixels are white.
        EXPECT_NE(image.pixel(0, 0), image.pixel(119, 0));
        // The loop counts exactly white pixels over all 120×60 = 7200 of them. More than 100 must
        // be white to show that initials were drawn.
        int white = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                white += image.pixel(x, y) == qRgb(255, 255, 255);
        EXPECT_GT(white, 100);
    }
}

// Two fills with default options must produce identical tables, compared through a digest of each
// table. A fill with seed 7 must produce different receivables.
TEST(DemoData, SameSeedGivesIdenticalTablesAndAnotherSeedDoesNot) {
    TempDir dir;
    const DemoDatabaseReader first(makeDemoDatabase(dir, QStringLiteral("a.db")));
    const DemoDatabaseReader second(makeDemoDatabase(dir, QStringLiteral("b.db")));
    DemoOptions reseeded;
    reseeded.seed = 7;
    const DemoDatabaseReader third(makeDemoDatabase(dir, QStringLiteral("c.db"), reseeded));

    const QStringList tables = first.tables();
    // The check is an ASSERT, so table digests are compared only when both databases have the same
    // list of tables.
    ASSERT_EQ(tables, second.tables());
    for (const QString& table : tables) {
        // The accounts carry a random salt by design; they are not demo data.
        if (table.startsWith(QStringLiteral("SYS_"))) continue;
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(first.tableDigest(table), second.tableDigest(table));
    }
    // Only the receivables table must differ with the new seed. Other tables may happen to match.
    EXPECT_NE(first.tableDigest(QStringLiteral("VANTO_FIN__TITULO_RECEBER")),
              third.tableDigest(QStringLiteral("VANTO_FIN__TITULO_RECEBER")));
}

// An empty database built the same way gives the baseline row count. Fills at scale 1 and scale 2
// are then compared with each other and with the row totals each fill reported.
TEST(DemoData, ScaleMultipliesVolumesButNotTheCompanies) {
    TempDir dir;
    const QString emptyPath = dir.file(QStringLiteral("empty.db"));
    server::createDatabase(emptyPath, kCredentials);
    const DemoDatabaseReader empty(emptyPath);
    // The lambda sums count(*) over every table, system tables included. The baseline subtraction
    // below therefore leaves only the rows the fill added.
    const auto totalRows = [](const DemoDatabaseReader& db) {
        qint64 rows = 0;
        for (const QString& table : db.tables())
            rows += db.number(QStringLiteral("SELECT count(*) FROM %1").arg(table));
        return rows;
    };

    struct Fill {
        int scale;
        QString path;
        qint64 reported;
    };
    // reported starts at zero and is set by the fill loop below.
    Fill fills[] = {{1, dir.file(QStringLiteral("x1.db")), 0}, {2, dir.file(QStringLiteral("x2.db")), 0}};
    for (Fill& f : fills) {
        server::createDatabase(f.path, kCredentials);
        DemoOptions options;
        options.scale = f.scale;
        // The rows field of the fill's result is the number that the summary checks below compare
        // with the real row totals.
        f.reported = server::fillDemoData(f.path, options).rows;
    }
    const DemoDatabaseReader one(fills[0].path);
    const DemoDatabaseReader two(fills[1].path);
    const auto count = [](const DemoDatabaseReader& db, const char* table) {
        return db.number(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table)));
    };
    // Scale 1 must give exactly 10000 receivables. Scale 2 must then give exactly 20000, by the
    // doubling check below.
    EXPECT_EQ(count(one, "VANTO_FIN__TITULO_RECEBER"), 10000);
    for (const char* scaled :
         {"VANTO_FIN__TITULO_RECEBER", "VANTO_FIN__TITULO_PAGAR", "VANTO_MAT__MATERIAL"}) {
        SCOPED_TRACE(scaled);
        EXPECT_EQ(count(two, scaled), 2 * count(one, scaled));
    }
    EXPECT_EQ(count(two, "VANTO_FIS__EMPRESA"), count(one, "VANTO_FIS__EMPRESA"));
    // Bank movements only have to grow with scale; they need not double.
    EXPECT_GT(count(two, "VANTO_FIN__SALDO_CONTA"), count(one, "VANTO_FIN__SALDO_CONTA"));

    // The summary counts exactly the rows the fill added.
    EXPECT_EQ(fills[0].reported, totalRows(one) - totalRows(empty));
    // For example, if the empty database has E rows and x2.db has T rows, the fill at scale 2 must
    // report exactly T − E.
    EXPECT_EQ(fills[1].reported, totalRows(two) - totalRows(empty));
}

// A fill that throws must leave an existing database's rows unchanged. On a path that does not
// exist it must throw without creating the file.
TEST(DemoData, AFailedFillLeavesTheDatabaseAsItWas) {
    TempDir dir;
    const QString path = makeDemoDatabase(dir, QStringLiteral("demo.db"));
    // Each call opens a new reader, so the count taken after the failed fill reads the file as it
    // is at that moment.
    const auto receivables = [&path] {
        return DemoDatabaseReader(path).number(
            QStringLiteral("SELECT count(*) FROM VANTO_FIN__TITULO_RECEBER"));
    };
    const qint64 before = receivables();
    DemoOptions bigger;
    bigger.scale = 2;
    // The companies exist already, so the second fill stops at its first row and rolls back.
    EXPECT_THROW(server::fillDemoData(path, bigger), server::ServerError);
    EXPECT_EQ(receivables(), before);
    // missing.db is never created, so this fill fails for a different reason than the one above.
    EXPECT_THROW(server::fillDemoData(dir.file(QStringLiteral("missing.db")), {}), server::ServerError);
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("missing.db"))));
}

// DemoRandom is seeded with 42 and fed to planSettlement directly, with no database involved. Days
// run from 0 to 364, and each of 5000 titles is checked.
TEST(TitleSettlement, PaymentsFollowTheIssueAndSettleExactlyTheValue) {
    server::demo::DemoRandom random(42);
    const int lastDay = 364;
    int settled = 0, partial = 0, open = 0;
    for (int i = 0; i < 5000; ++i) {
        const int issue = random.between(0, lastDay);
        // The due day can be up to 90 days after issue, so it may fall past lastDay. The plan
        // still must not pay after lastDay.
        const int due = issue + random.between(0, 90);
        const double value = random.money(10, 1000);
        const server::demo::TitleSettlement plan =
            server::demo::planSettlement(random, issue, due, lastDay, value);
        double paid = 0;
        // Only the first paymentCount entries of payments are read. Each must fall strictly after
        // the issue day, no later than lastDay, and have a positive amount.
        for (int p = 0; p < plan.paymentCount; ++p) {
            const auto& payment = plan.payments[std::size_t(p)];
            ASSERT_GT(payment.day, issue);
            ASSERT_LE(payment.day, lastDay);
            ASSERT_GT(payment.amount, 0);
            paid += payment.amount;
        }
        if (plan.settled()) {
            ++settled;
            // A settled plan must pay the value to within half a cent, and its settlement day must
            // equal the day of its last payment.
            ASSERT_NEAR(paid, value, 0.005);
            ASSERT_EQ(plan.settledDay, plan.payments[std::size_t(plan.paymentCount - 1)].day);
        } else if (plan.paymentCount > 0) {
            ++partial;
            // A plan that has payments but is not settled must have paid less than the value.
            ASSERT_LT(paid, value);
        } else {
            ++open;
        }
        // A title issued on day 364 would need a payment day above 364 and at most 364, which
        // cannot exist, so its plan must have no payments.
        if (issue == lastDay) {
            ASSERT_EQ(plan.paymentCount, 0) << "nothing can be paid after the last day";
        }
    }
    // With a fixed seed, these counts are the same on every run. Each of the three outcomes must
    // occur at least once among the 5000 titles.
    EXPECT_GT(settled, 0);
    EXPECT_GT(partial, 0);
    EXPECT_GT(open, 0);
}
