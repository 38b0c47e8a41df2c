// The single-pick dialog with its bound search word and its toggling title sort.
#include "lookup/C_PesquisaGlobal.h"

#include "LookupTestSupport.h"
#include "platform/db/Query.h"
#include "platform/ui/widgets/DataGrid.h"
#include "platform/ui/widgets/Panel.h"
#include "platform/ui/widgets/SpeedButton.h"
#include "support/QStringPrinter.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using platform::Variant;

namespace {

// The default statement. Its :WordSearch parameter receives the typed word, trimmed, upper-cased
// and put in the pattern of the checked mode, e.g. "a" with RadioButton1 binds "%A%".
const QString kSearched = "select codigo, nome from vanto.item\nwhere upper(nome) like :WordSearch";

class PesquisaGlobalTest : public LookupFixture {
protected:
    // Sets the statement, the 1-based result column and the word-search flag before Open. It then
    // hands act to whileShown with the Open call and returns Open's value, e.g. ResultField 2 on a
    // "codigo, nome" statement returns the name.
    Variant open(const std::function<void()>& act, const QString& sql = kSearched, int resultField = 2,
                 bool wordSearch = true) {
        dialog.Query->setSql(sql);
        dialog.ResultField = resultField;
        dialog.WordSearch = wordSearch;
        return whileShown(dialog, act, [&] { return dialog.Open(); });
    }
    // Column 1 of the grid is the second selected column, the name, for every statement these
    // tests give the dialog.
    QStringList names() const { return shownColumn(*dialog.DBGrid1, 1); }

    // One dialog per test, reused by every open call in it. Accepted results and the query state
    // therefore carry over from one open to the next.
    TF_PesquisaGlobal dialog;
};

struct ModeCase {
    const char* button;
    const char* typed;
    // Names the grid should list after the search, in grid order; empty when no row matches.
    QStringList expected;
};

// Runs all cases in order on one open dialog, so each search starts from the statement the
// previous one left. From the expectations: RadioButton1 matches anywhere in the name,
// RadioButton2 at its start and RadioButton3 at its end. The word is trimmed and upper-cased
// before binding. "ação" finds nothing while "AÇÃO" finds the row, so accented letters keep their
// case.
TEST_F(PesquisaGlobalTest, TheWordIsUpperCasedTrimmedAndBoundInTheModesPattern) {
    const ModeCase cases[] = {
        {"RadioButton1", "", {"Caneta", "Lápis", "AÇÃO", "Cadeira", "d'Ávila"}},
        {"RadioButton1", " ca ", {"Caneta", "Cadeira"}},
        {"RadioButton2", "ca", {"Caneta", "Cadeira"}},
        {"RadioButton3", "a", {"Caneta", "Cadeira", "d'Ávila"}},
        {"RadioButton1", "ação", {}},
        {"RadioButton1", "AÇÃO", {"AÇÃO"}},
        // Wildcards typed by the user act as such; a quote is just a character of the value.
        {"RadioButton2", "_A", {"Caneta", "Cadeira"}},
        {"RadioButton1", "D'", {"d'Ávila"}},
    };
    // Before any click the dialog lists every row, as the empty word in RadioButton1 does, and
    // puts the focus in the search box.
    open([&] {
        EXPECT_EQ(names(), cases[0].expected);
        EXPECT_EQ(dialog.focusWidget(), dialog.Word_Search);
        for (const ModeCase& c : cases) {
            dialog.findChild<QRadioButton*>(c.button)->setChecked(true);
            dialog.Word_Search->setText(QString::fromUtf8(c.typed));
            // B_Pesquisa rebinds the parameter and reruns the query; it neither accepts a row nor
            // closes the dialog.
            dialog.B_Pesquisa->click();
            EXPECT_EQ(names(), c.expected) << c.button << " " << c.typed;
        }
        // Searching never closes the dialog, whatever the mode or word.
        EXPECT_TRUE(dialog.isVisible());
    });
}

TEST_F(PesquisaGlobalTest, AcceptedRowsStayAvailableAndACancelKeepsThem) {
    // Ordered by codigo, so grid row 1 is codigo 2, "Lápis". The third column gives GetResults a
    // date value.
    const QString sql = "select codigo, nome, data from vanto.item where codigo in (1, 2) order by codigo";
    EXPECT_EQ(open(
                  [&] {
                      // Row 1 is made current, then Return in the grid accepts it, so Open returns
                      // field 2 of that row.
                      dialog.DBGrid1->setCurrentIndex(dialog.DBGrid1->model()->index(1, 0));
                      QTest::keyClick(dialog.DBGrid1, Qt::Key_Return);
                  },
                  sql, 2, false),
              Variant::string("Lápis"));
    // GetResults is 1-based over the accepted row: 1 is codigo, read back as the double 2.0, and 3
    // is the date. Index 0 and index 4, one past the three columns, give null.
    EXPECT_EQ(dialog.GetResults(1), Variant(2.0));
    EXPECT_EQ(dialog.GetResults(2), Variant::string("Lápis"));
    EXPECT_EQ(dialog.GetResults(3).baseType(), Variant::Date);
    EXPECT_EQ(dialog.GetResults(4), Variant::null());
    EXPECT_EQ(dialog.GetResults(0), Variant::null());

    // Three ways out without accepting: Escape in the grid, the cancel button and closing the
    // window. Each makes Open return null, yet GetResults still reports the row accepted earlier.
    for (const auto& leave : std::initializer_list<std::function<void()>>{
             [&] { QTest::keyClick(dialog.DBGrid1, Qt::Key_Escape); }, [&] { dialog.B_Cancela->click(); },
             [&] { dialog.close(); }}) {
        EXPECT_EQ(open(leave, sql, 1, false), Variant::null());
        EXPECT_EQ(dialog.GetResults(2), Variant::string("Lápis"));
    }
    // OK on a statement that yields no row returns null; after this Open the query is no longer
    // active.
    EXPECT_EQ(open([&] { dialog.B_OK->click(); }, "select codigo from vanto.item where 1 = 0", 1, false),
              Variant::null());
    EXPECT_FALSE(dialog.Query->active());
}

// Sets the fields by hand rather than through open, so the caller can bind :WordSearch to "L%"
// before Open. With word search off, that value must reach the query untouched.
TEST_F(PesquisaGlobalTest, WithoutWordSearchTheBarIsHiddenF3DoesNothingAndTheCallersValuesStay) {
    dialog.Query->setSql(kSearched);
    dialog.Query->paramByName("WordSearch").setAsString("L%");
    dialog.ResultField = 1;
    dialog.WordSearch = false;
    const Variant result = whileShown(
        dialog,
        [&] {
            // Panel1 holds the search bar; it is hidden when WordSearch is false.
            EXPECT_FALSE(dialog.Panel1->isVisible());
            EXPECT_EQ(names(), (QStringList{"Lápis"}));
            // F3 in the grid searches only when word search is on; here it leaves the caller's
            // "L%" bound.
            QTest::keyClick(dialog.DBGrid1, Qt::Key_F3);
            EXPECT_EQ(dialog.Query->paramByName("WordSearch").value(), Variant::string("L%"));
            QTest::keyClick(dialog.DBGrid1, Qt::Key_Return);
        },
        [&] { return dialog.Open(); });
    // ResultField is 1 here, so accepting Lápis returns its codigo, 2.0.
    EXPECT_EQ(result, Variant(2.0));
}

TEST_F(PesquisaGlobalTest, KeysOnTheSearchBarAndInTheGrid) {
    open([&] {
        dialog.Word_Search->setText("ca");
        // Return in the search box runs the search ("ca" anywhere gives two rows) and moves the
        // focus to the grid.
        QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
        EXPECT_EQ(names(), (QStringList{"Caneta", "Cadeira"}));
        EXPECT_EQ(dialog.focusWidget(), dialog.DBGrid1);
        // F3 and Esc do nothing on the bar.
        dialog.Word_Search->setFocus();
        dialog.Word_Search->setText("l");
        // The box now holds "l", but F3 there does not search, so the list still shows the "ca"
        // rows.
        QTest::keyClick(dialog.Word_Search, Qt::Key_F3);
        EXPECT_EQ(names(), (QStringList{"Caneta", "Cadeira"}));
        // Escape on a radio button leaves the dialog open.
        QTest::keyClick(dialog.RadioButton2, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());
        // In the grid F3 searches.
        QTest::keyClick(dialog.DBGrid1, Qt::Key_F3);
        // F3 in the grid uses the "l" still in the box: "%L%" matches LÁPIS and D'ÁVILA.
        EXPECT_EQ(names(), (QStringList{"Lápis", "d'Ávila"}));
    });
}

// A title click rewrites the statement into one entry and keeps the condition with :WordSearch in
// it. It appends an order by on the clicked column, and a marker comment records the direction the
// next click reads.
TEST_F(PesquisaGlobalTest, TitleClicksToggleTheSortAndKeepTheConditionAndTheWord) {
    open([&] {
        dialog.Word_Search->setText("a");
        dialog.B_Pesquisa->click();
        QHeaderView& titles = *dialog.DBGrid1->horizontalHeader();
        clickTitle(titles, 1);
        // The text before "where" is kept as it was, newline included. The condition follows "
        // where " and the quoted column follows " order by ".
        EXPECT_EQ(dialog.Query->sql(),
                  (QStringList{"select codigo, nome from vanto.item\n where upper(nome) like :WordSearch "
                               "order by \"NOME\" ASC /* ORDER ASC */"}));
        // Lápis is missing because "%A%" needs a plain A. The ascending order puts upper-case
        // letters before the lower-case "d".
        EXPECT_EQ(names(), (QStringList{"AÇÃO", "Cadeira", "Caneta", "d'Ávila"}));
        clickTitle(titles, 1);
        // The second click on the same title descends and the third ascends again.
        EXPECT_EQ(names(), (QStringList{"d'Ávila", "Caneta", "Cadeira", "AÇÃO"}));
        clickTitle(titles, 1);
        EXPECT_EQ(names(), (QStringList{"AÇÃO", "Cadeira", "Caneta", "d'Ávila"}));
        // Re-sorting reruns the query with the bound word unchanged.
        EXPECT_EQ(dialog.Query->paramByName("WordSearch").value(), Variant::string("%A%"));
        // The next search binds into the sorted statement.
        dialog.RadioButton2->setChecked(true);
        dialog.Word_Search->setText("c");
        dialog.B_Pesquisa->click();
        // RadioButton2 binds "C%" into the sorted statement, so the two rows keep the ascending
        // order.
        EXPECT_EQ(names(), (QStringList{"Cadeira", "Caneta"}));
    });
    // A sort the server accepts shows no message.
    EXPECT_TRUE(dialogs.messages().messages().isEmpty());
}

TEST_F(PesquisaGlobalTest, ASortTheServerRefusesShowsErroNoFiltroAndTheListAsItWas) {
    // The first "where" is inside a name, so the cut leaves a statement the server refuses.
    const QString sql = "select codigo somewhere, nome from vanto.item where upper(nome) like :WordSearch";
    open(
        [&] {
            dialog.Word_Search->setText("ca");
            dialog.B_Pesquisa->click();
            const QStringList before = names();
            // The cut statement fails on the server. The dialog restores the previous text and
            // rows, and the query stays active.
            clickTitle(*dialog.DBGrid1->horizontalHeader(), 1);
            EXPECT_TRUE(dialog.Query->active());
            EXPECT_EQ(names(), before);
            // The restored statement is one entry ending in "\r\n", the line end statementText
            // gives every line.
            EXPECT_EQ(dialog.Query->sql(), QStringList{sql + "\r\n"});
            EXPECT_EQ(dialog.Query->paramByName("WordSearch").value(), Variant::string("%CA%"));
        },
        sql);
    // The error is reported once, after the dialog closes, as an Error-kind message.
    ASSERT_EQ(dialogs.messages().messages().size(), 1);
    EXPECT_EQ(dialogs.messages().messages()[0].text, "Erro no filtro!");
    EXPECT_EQ(dialogs.messages().messages()[0].kind, platform::ui::MessageKind::Error);
}

TEST_F(PesquisaGlobalTest, OrdenarGridLeavesAGridWithoutAQueryAlone) {
    platform::ui::DataGrid grid;
    platform::ui::DataGrid* pointer = &grid;
    // OrdenarGrid is called on a grid that has no query and with a null grid pointer; neither call
    // throws.
    EXPECT_NO_THROW(OrdenarGrid(pointer, grid.column(0)));
    platform::ui::DataGrid* none = nullptr;
    EXPECT_NO_THROW(OrdenarGrid(none, grid.column(0)));
}

TEST_F(PesquisaGlobalTest, WordSearchWithoutTheParameterFailsOnShow) {
    // Word search is on but the statement has no :WordSearch. The query does not open, and the
    // single message shown names the missing parameter.
    open([&] { EXPECT_FALSE(dialog.Query->active()); }, "select codigo, nome from vanto.item");
    ASSERT_EQ(dialogs.messages().messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().messages()[0].text.contains("WordSearch"));
}

// Each text goes in as the bound value only. The statement text stays exactly kSearched after
// every search, and only the plain quote matches a row.
TEST_F(PesquisaGlobalTest, InjectionCorpusIsBoundAsAValue) {
    // Only a plain quote is in the data.
    const std::pair<QString, QStringList> corpus[] = {
        {"'", {"d'Ávila"}}, {"x' OR '1'='1", {}}, {"'; DELETE vanto.item; --", {}}, {"/* */", {}},
        {";", {}},          {":WordSearch", {}}};
    // The item rows are read before and after, which shows that no text in the corpus changed the
    // table.
    const QStringList before = itemRows();
    open([&] {
        for (const auto& [text, found] : corpus) {
            dialog.Word_Search->setText(text);
            dialog.B_Pesquisa->click();
            EXPECT_EQ(names(), found) << text.toStdString();
            EXPECT_EQ(dialog.Query->sql(), QStringList{kSearched});
        }
    });
    EXPECT_EQ(itemRows(), before);
}

} // namespace
