// The statements the search dialogs write (the caller's statement wrapped, a search line, a title
// click's sort) run as the dialogs send them, on each server, with the same rows.
#include "lookup/SearchStatement.h"
#include "lookup/ToggledSort.h"
#include "support/QStringPrinter.h"
#include "support/StatementCases.h"

namespace {

using lookup::CaseMode;

// Runs on each server through INSTANTIATE_ON_BOTH_SERVERS. The same expected rows and error texts
// hold for both.
class SearchStatementsOnBothServersTest : public StatementCasesTest {
protected:
    void SetUp() override {
        StatementCasesTest::SetUp();
        // The rows are inserted only when the base setup neither skipped the test nor failed
        // fatally.
        if (IsSkipped() || HasFatalFailure()) return;
        // Six rows: code 3 has a NULL name and code 6 holds a quote, written doubled in the
        // literal.
        run({"insert into vanto_fis.empresa (codigo_empresa, razao_social) values (1, 'Caneta')",
             "insert into vanto_fis.empresa (codigo_empresa, razao_social) values (2, 'Lápis')",
             "insert into vanto_fis.empresa (codigo_empresa, razao_social) values (3, NULL)",
             "insert into vanto_fis.empresa (codigo_empresa, razao_social) values (4, 'AÇÃO')",
             "insert into vanto_fis.empresa (codigo_empresa, razao_social) values (5, 'Cadeira')",
             "insert into vanto_fis.empresa (codigo_empresa, razao_social) values (6, 'd''Ávila')"});
    }

    // The wrapped statement is ordered by code, so each expected row list below is in code order.
    static QStringList wrapped() {
        return lookup::wrappedStatement(
            QStringLiteral("select codigo_empresa, razao_social from vanto_fis.empresa"),
            QStringLiteral("CODIGO_EMPRESA"));
    }
    // Joins the edited lines with newlines into one statement, the form the dialogs send, and
    // returns its rows as rows() renders them.
    QString searched(const QString& column, CaseMode mode, const QString& operatorItem,
                     const QString& value) {
        return rows(lookup::withSearchLine(wrapped(), lookup::searchLine(column, mode, operatorItem, value))
                        .join(u'\n'));
    }
    static QString text(const char* utf8) { return QString::fromUtf8(utf8); }
};

TEST_P(SearchStatementsOnBothServersTest, SearchesFindTheRowsTheirLineSays) {
    const QString name = QStringLiteral("RAZAO_SOCIAL");
    const QString code = QStringLiteral("CODIGO_EMPRESA");
    const struct {
        QString column;
        CaseMode mode;
        const char* operatorItem;
        const char* value;
        // "code|name" pairs joined by ";", empty when no row matches, or the server's error text
        // when it refuses the statement.
        const char* rows;
    } cases[] = {
        {name, CaseMode::Upper, "Contendo", "ca", "1|Caneta;5|Cadeira"},
        {name, CaseMode::Upper, "Iniciado", " a ", "4|AÇÃO"},
        // Only a to z change case: the accented letters typed in lower case find nothing.
        {name, CaseMode::Upper, "Iniciado", "ação", ""},
        {name, CaseMode::AsTyped, "=", "Lápis", "2|Lápis"},
        {name, CaseMode::AsTyped, "<>", "Lápis", "1|Caneta;4|AÇÃO;5|Cadeira;6|d'Ávila"},
        {name, CaseMode::Lower, "Finalizado", "VILA", "6|d'Ávila"},
        {name, CaseMode::AsTyped, "Contendo", "x' or '1' = '1", ""},
        {code, CaseMode::AsTyped, ">", "4", "5|Cadeira;6|d'Ávila"},
        {code, CaseMode::AsTyped, "=", "quatro", "ORA-01722: invalid number"},
        // A stale column name is refused, never a filter on a constant.
        {QStringLiteral("razao_social"), CaseMode::Upper, "Contendo", "ca",
         "ORA-00904: \"razao_social\": invalid identifier"},
        {QStringLiteral("RAZAO"), CaseMode::Upper, "Contendo", "ca",
         "ORA-00904: \"RAZAO\": invalid identifier"},
    };
    // The trace names the operator and value, so a failing case can be found in the loop. The "<>"
    // case leaves out code 3, since a comparison with a NULL name is never true.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.operatorItem) + " " + c.value);
        // Searching the numeric code for "quatro" fails with an invalid number. A quoted
        // lower-case or partial column name fails as an invalid identifier instead of matching
        // rows.
        EXPECT_EQ(searched(c.column, c.mode, QString::fromUtf8(c.operatorItem), QString::fromUtf8(c.value)),
                  text(c.rows));
    }
}

TEST_P(SearchStatementsOnBothServersTest, TitleClicksSortAscendingThenDescendingWithNullsLastAscending) {
    // The caller's statement is given as statementText, one line ending in "\r\n", as the
    // single-pick dialog holds it.
    const QString ascending = lookup::toggledSortStatement(
        lookup::statementText({QStringLiteral("select codigo_empresa, razao_social from vanto_fis.empresa")}),
        QStringLiteral("RAZAO_SOCIAL"));
    // Ascending order puts the NULL name last and "d'Ávila" after the upper-case names.
    EXPECT_EQ(rows(ascending), text("4|AÇÃO;5|Cadeira;1|Caneta;2|Lápis;6|d'Ávila;3|NULL"));
    // Applying the rewrite to the ascending statement for the same column gives descending, with
    // the NULL row first.
    const QString descending = lookup::toggledSortStatement(ascending, QStringLiteral("RAZAO_SOCIAL"));
    EXPECT_EQ(rows(descending), text("3|NULL;6|d'Ávila;2|Lápis;1|Caneta;5|Cadeira;4|AÇÃO"));
    // The column is quoted, so a lower-case name does not match the upper-case column and the
    // server refuses it.
    EXPECT_EQ(rows(lookup::toggledSortStatement(ascending, QStringLiteral("razao_social"))),
              QStringLiteral("ORA-00904: \"razao_social\": invalid identifier"));
}

// The dialogs leave a ROWID column out of the list; a caller's statement may select it and find its
// row again by it.
TEST_P(SearchStatementsOnBothServersTest, ARowIdFindsItsRowAgain) {
    // The count of distinct rowids equals the six rows, and each lookup by rowid returns the row
    // it was taken from.
    expectRows({
        {"select count(distinct rowid) from vanto_fis.empresa where rowid is not null", "6"},
        {"select e.codigo_empresa from vanto_fis.empresa e where e.rowid = "
         "(select rowid from vanto_fis.empresa where codigo_empresa = 2)",
         "2"},
        {"select razao_social from (select rowid, razao_social from vanto_fis.empresa where codigo_empresa = "
         "5)",
         "Cadeira"},
    });
}

INSTANTIATE_ON_BOTH_SERVERS(SearchStatementsOnBothServersTest);

} // namespace
