// The rows of a query as the unattended export writes them, read back by an independent reader.
#include "forms/QueryWorkbook.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Driver.h"
#include "platform/db/DriverRegistry.h"
#include "platform/db/Query.h"
#include "platform/db/ServerFixture.h"
#include "platform/xlsx/WorkbookError.h"
#include "support/WorkbookReadBack.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using platform::db::Query;

namespace {

QStringList folderEntries(const QString& dir) {
    // Hidden entries are included and the list is sorted by name, so a leftover temporary file
    // beside the target would appear in the comparison.
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

class QueryWorkbookTest : public ServerFixture {
protected:
    // Opens the query on the fixture's "Data_Base" connection and returns it already open, so
    // write() has rows to read.
    std::unique_ptr<Query> openQuery(const QString& sql) {
        auto query = std::make_unique<Query>();
        query->setDatabaseName(QStringLiteral("Data_Base"));
        query->setSql(sql);
        query->open();
        return query;
    }
    // The target lies inside the fixture's directory, which starts out without this file.
    QString target = dir.file(QStringLiteral("relatorio.xlsx"));
};

TEST_F(QueryWorkbookTest, HeaderAndRowsTypedByTheFieldsType) {
    const auto query = openQuery(QStringLiteral(
        "select codigo, nome, data, foto, case when codigo = 3 then null else codigo / 4 end as fracao "
        "from vanto.item order by codigo"));
    query->next(); // the rows are read whole wherever the query stands
    QueryWorkbook::write(*query, target);
    // The cursor was moved to row 2 before writing. write() reads every row from the first, and is
    // expected to leave the cursor back where it was.
    EXPECT_EQ(query->recNo(), 2);

    const QList<ReadSheet> sheets = readWorkbook(target);
    // The workbook always has two sheets: the rows go in the first, and the second stays empty.
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_EQ(sheets[0].name, QStringLiteral("Relatório"));
    EXPECT_TRUE(sheets[1].cells.isEmpty());
    const ReadSheet& sheet = sheets[0];
    // One header row plus the three rows of vanto.item.
    EXPECT_EQ(sheet.rowCount(), 4);

    struct Expected {
        int column, row;
        const char* type;
        QVariant value;
    };
    // Only the listed cells are checked. Each cell's type follows its field's type. In row 3 the
    // null fraction comes back as the int 0, and the null date is written as the zero date-time,
    // which reads back as a time.
    const Expected cells[] = {
        {0, 0, "text", QStringLiteral("CODIGO")},
        {1, 0, "text", QStringLiteral("NOME")},
        {2, 0, "text", QStringLiteral("DATA")},
        {3, 0, "text", QStringLiteral("FOTO")},
        {4, 0, "text", QStringLiteral("FRACAO")},
        {0, 1, "int", 1},
        {1, 1, "text", QStringLiteral("Caneta")},
        {2, 1, "datetime", QStringLiteral("2026-01-15T00:00:00")},
        {4, 1, "float", 0.25},
        {1, 2, "text", QStringLiteral("Lápis")},
        {2, 2, "datetime", QStringLiteral("2026-02-01T08:30:00")},
        {3, 2, "text", QStringLiteral("(BLOB)")},
        {4, 2, "float", 0.5},
        {0, 3, "int", 3},
        {2, 3, "time", QStringLiteral("00:00:00")}, // the date-time 0
        {4, 3, "int", 0},
    };
    for (const Expected& e : cells) {
        SCOPED_TRACE(testing::Message() << "column " << e.column << ", row " << e.row);
        const ReadCell* cell = sheet.at(e.column, e.row);
        // at() returns null for an empty cell. The assertion stops this case before the
        // dereference below.
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->type, QString::fromLatin1(e.type));
        EXPECT_EQ(cell->value, e.value);
    }
    // Null texts are empty cells.
    EXPECT_EQ(sheet.at(3, 1), nullptr);
    EXPECT_EQ(sheet.at(1, 3), nullptr);
    EXPECT_EQ(sheet.at(3, 3), nullptr);
}

TEST_F(QueryWorkbookTest, AnEmptyQueryGivesTheHeaderOnly) {
    // No row has a code above 99, so only the header should be written.
    const auto query = openQuery(QStringLiteral("select codigo, nome from vanto.item where codigo > 99"));
    QueryWorkbook::write(*query, target);
    const QList<ReadSheet> sheets = readWorkbook(target);
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_EQ(sheets[0].rowCount(), 1);
    // One cell per column of the header, and nothing more.
    EXPECT_EQ(sheets[0].cells.size(), 2);
    EXPECT_EQ(sheets[0].at(1, 0)->value, QStringLiteral("NOME"));
}

TEST_F(QueryWorkbookTest, AClosedQueryWritesNothing) {
    Query query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.setSql(QStringLiteral("select codigo from vanto.item"));
    // An unopened query makes write() throw DatabaseError before any file is created at the
    // target.
    EXPECT_THROW(QueryWorkbook::write(query, target), platform::db::DatabaseError);
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(QueryWorkbookTest, AFileThatCannotBeReplacedStaysAndNoTemporaryFileRemains) {
    const QString folder = dir.file(QStringLiteral("out"));
    // A non-empty folder stands at the target name, so a file cannot replace it.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/relatorio.xlsx/inside")));
    const auto query = openQuery(QStringLiteral("select codigo from vanto.item"));
    EXPECT_THROW(QueryWorkbook::write(*query, folder + QStringLiteral("/relatorio.xlsx")),
                 platform::xlsx::WorkbookError);
    // After the failure the folder is the only entry, so no temporary file was left beside it.
    EXPECT_EQ(folderEntries(folder), QStringList{QStringLiteral("relatorio.xlsx")});
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/relatorio.xlsx")).isDir());
}

// The embedded server reads every number as a float; a server that hands integers over gives
// integer fields, which this driver over a plain in-memory database stands in for.
class IntegerDriver : public platform::db::Driver {
public:
    QString qtDriverName() const override { return QStringLiteral("QSQLITE"); }
    void open(QSqlDatabase& db, const platform::db::ConnectionSettings&) override {
        // ":memory:" gives this connection its own empty SQLite database, so the query needs no
        // tables.
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (!db.open()) throw platform::db::DatabaseError(db.lastError().text());
    }
    void watchCancel(QSqlDatabase&, const platform::db::CancelRequest&) override {} // nothing runs long
    QStringList translate(const QSqlDatabase&, const QString& sql) const override { return {sql}; }
    // Every bound value is passed to SQLite as its string form.
    QVariant toBindValue(const platform::Variant& value) const override { return value.toString(); }
    // A null becomes an empty ColumnValue. Int and LongLong become Integer fields, and anything
    // else is read as a string.
    platform::db::ColumnValue fromColumnValue(const QVariant& value) const override {
        if (value.isNull()) return {};
        if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
            return {platform::db::FieldType::Integer, value.toLongLong()};
        return {platform::db::FieldType::String, value.toString()};
    }
    QString errorText(const QSqlError& error) const override { return error.text(); }
};

std::unique_ptr<platform::db::Driver> createIntegerDriver() {
    return std::make_unique<IntegerDriver>();
}

TEST_F(QueryWorkbookTest, IntegerFieldsAreIntegersAndANullIsZero) {
    // Registered before the Database names the driver. It is unregistered only after the inner
    // scope ends, when the Query and Database are already destroyed.
    platform::db::registerDriver(QStringLiteral("INTEGERS"), &createIntegerDriver);
    {
        platform::db::Database database;
        database.setDatabaseName(QStringLiteral("INTEGER_TEST"));
        database.setDriverName(QStringLiteral("INTEGERS"));
        Query query;
        query.setDatabaseName(QStringLiteral("INTEGER_TEST"));
        // Three rows: 7, a null, and 2^40, a value too large for 32 bits, so a narrowing
        // conversion would show up.
        query.setSql(QStringLiteral("select 7 as n union all select null union all select 1099511627776"));
        query.open();
        // Checks that the field really is Integer before writing, so the int cells below come from
        // the field type.
        ASSERT_EQ(query.fields()[0]->dataType(), platform::db::FieldType::Integer);
        QueryWorkbook::write(query, target);
    }
    platform::db::unregisterDriver(QStringLiteral("INTEGERS"), &createIntegerDriver);
    const QList<ReadSheet> sheets = readWorkbook(target);
    ASSERT_EQ(sheets.size(), 2);
    // The null in row 2 is expected as the integer 0.
    const qlonglong expected[] = {7, 0, 1099511627776LL};
    for (int row = 1; row <= 3; ++row) {
        const ReadCell* cell = sheets[0].at(0, row);
        ASSERT_NE(cell, nullptr) << row;
        EXPECT_EQ(cell->type, QStringLiteral("int"));
        EXPECT_EQ(cell->value.toLongLong(), expected[row - 1]);
    }
}

} // namespace
