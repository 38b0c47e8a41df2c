// The word-search pick list on the embedded server, driven through keys and clicks.
#include "lookup/C_PesquisaGlobal5.h"

#include "LookupTestSupport.h"
#include "platform/db/Query.h"
#include "platform/ui/widgets/DataGrid.h"
#include "platform/ui/widgets/Panel.h"
#include "platform/ui/widgets/SpeedButton.h"
#include "support/QStringPrinter.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>

using platform::Variant;

namespace {

// Only codes 1 and 2 (Caneta, Lápis), under quoted, accented column titles.
const QString kItems = "select codigo \"Código\", nome \"Descrição\" from vanto.item where codigo < 3";
// How Open wraps kItems before any search or sort line is added.
const QStringList kWrappedItems{"SELECT * FROM (", kItems, ")", "/* Clausula WHERE */",
                                "/* Clausula ORDER BY */"};

class PesquisaGlobal5Test : public LookupFixture {
protected:
    // By default the second column's value is returned, with DefaultField 2 and DefaultOperator 1.
    Variant open(const std::function<void()>& act, const QString& sql = kItems, int resultField = 2,
                 pgStyle style = pgWordSearch, const QString& orderField = QString(), int defaultField = 2,
                 int defaultOperator = 1) {
        return whileShown(dialog, act, [&] {
            return dialog.Open(sql, resultField, defaultField, defaultOperator, style, orderField);
        });
    }
    // Types the text, then clicks the search button; the tests here rely on it running the search
    // at once.
    void search(const QString& text) {
        dialog.Word_Search->setText(text);
        dialog.B_Localiza->click();
    }

    TF_PesquisaGlobal5 dialog;
};

// One way of leaving the dialog, the style it runs under and whether that way accepts.
struct WayOut {
    const char* name;
    pgStyle style;
    std::function<void(TF_PesquisaGlobal5&)> act;
    bool accepted;
};

class WaysOutTest : public PesquisaGlobal5Test, public ::testing::WithParamInterface<WayOut> {};

// Each way of leaving is run once, named after its entry in waysOut.
TEST_P(WaysOutTest, AcceptReturnsTheCurrentRowsValueAndEveryOtherWayNull) {
    const WayOut& way = GetParam();
    const Variant result = open(
        [&] {
            // The second row is current when the user leaves.
            dialog.DBGrid1->setCurrentIndex(dialog.DBGrid1->model()->index(1, 0));
            way.act(dialog);
            // Every way out closes the dialog, whether it accepts or not.
            EXPECT_FALSE(dialog.isVisible());
        },
        kItems, 2, way.style, "Código");
    EXPECT_EQ(result, way.accepted ? Variant::string(QString::fromUtf8("Lápis")) : Variant::null());
    EXPECT_FALSE(dialog.Query->active());
}

// In the single style the grid has the focus, so Enter sent to the focus widget reaches the grid.
const WayOut waysOut[] = {
    {"OkButton", pgWordSearch, [](TF_PesquisaGlobal5& d) { d.B_OK->click(); }, true},
    {"EnterInGrid", pgWordSearch, [](TF_PesquisaGlobal5& d) { QTest::keyClick(d.DBGrid1, Qt::Key_Return); },
     true},
    {"EnterInSingleStyle", pgSingle,
     [](TF_PesquisaGlobal5& d) { QTest::keyClick(d.focusWidget(), Qt::Key_Return); }, true},
    {"DoubleClick", pgSingle,
     [](TF_PesquisaGlobal5& d) {
         QTest::mouseDClick(d.DBGrid1->viewport(), Qt::LeftButton, {}, cellCentre(*d.DBGrid1, 1, 1));
     },
     true},
    {"CancelButton", pgWordSearch, [](TF_PesquisaGlobal5& d) { d.B_Cancela->click(); }, false},
    {"EscInSearchBox", pgWordSearch,
     [](TF_PesquisaGlobal5& d) { QTest::keyClick(d.Word_Search, Qt::Key_Escape); }, false},
    {"EscInGrid", pgSingle, [](TF_PesquisaGlobal5& d) { QTest::keyClick(d.DBGrid1, Qt::Key_Escape); }, false},
    {"CloseBox", pgWordSearch, [](TF_PesquisaGlobal5& d) { d.close(); }, false},
};

INSTANTIATE_TEST_SUITE_P(Each, WaysOutTest, ::testing::ValuesIn(waysOut),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PesquisaGlobal5Test, ReturnsTheFieldsOwnTypeAndNullForANullOrAnEmptyList) {
    const QString sql = "select codigo, nome, data from vanto.item where codigo in (1, 3) order by codigo";
    // The code comes back as a floating-point value, the field's own numeric type.
    EXPECT_EQ(open([&] { dialog.B_OK->click(); }, sql, 1), Variant(1.0));
    const Variant date = open([&] { dialog.B_OK->click(); }, sql, 3);
    // The third column, data, keeps its date type in the result.
    EXPECT_EQ(date.baseType(), Variant::Date);
    // Row 1 is code 3, whose name is null, so accepting it gives null.
    EXPECT_EQ(open(
                  [&] {
                      dialog.DBGrid1->setCurrentIndex(dialog.DBGrid1->model()->index(1, 0));
                      dialog.B_OK->click();
                  },
                  sql, 2),
              Variant::null());
    // OK on an empty list gives null.
    EXPECT_EQ(open([&] { dialog.B_OK->click(); }, "select codigo from vanto.item where 1 = 0", 1),
              Variant::null());
}

TEST_F(PesquisaGlobal5Test, StatementLinesAfterOpenSearchesAndTitleClicks) {
    // "Contendo" upper-cases "a" and wraps it in %.
    const QString byName = "WHERE UPPER(\"Descrição\") LIKE '%A%' ";
    QList<QStringList> seen;
    QList<QStringList> shown;
    open(
        [&] {
            // Records the statement lines and the names shown after each step, checked after Open
            // returns.
            const auto note = [&] {
                seen << dialog.Query->sql();
                shown << shownColumn(*dialog.DBGrid1, 1);
            };
            note();
            dialog.ComboBox2->setCurrentIndex(2); // Contendo
            search("a");
            note();
            // A title click replaces the last line with an ORDER BY on that column and keeps the
            // search line.
            clickTitle(*dialog.DBGrid1->horizontalHeader(), 1);
            note();
            dialog.ComboBox1->setCurrentIndex(0);
            dialog.ComboBox2->setCurrentIndex(7); // >=
            // "0" under ">=" matches every code, so all five named rows come back.
            search("0");
            note();
            // Clicking the title already sorted by leaves the statement and the order as they
            // were.
            clickTitle(*dialog.DBGrid1->horizontalHeader(), 1);
            note();
        },
        "select codigo \"Código\", nome \"Descrição\" from vanto.item where codigo <> 3", 1, pgWordSearch,
        " Código ");
    const QString sql = "select codigo \"Código\", nome \"Descrição\" from vanto.item where codigo <> 3";
    const QStringList base{"SELECT * FROM (", sql, ")", "/* Clausula WHERE */", "/* Clausula ORDER BY */"};
    const QStringList expected[] = {
        base + QStringList{"ORDER BY \"Código\""},
        QStringList{base.mid(0, 4)} + QStringList{byName, "/* Clausula ORDER BY */", "ORDER BY \"Código\""},
        QStringList{base.mid(0, 4)} +
            QStringList{byName, "/* Clausula ORDER BY */", "ORDER BY \"Descrição\""},
        QStringList{base.mid(0, 4)} + QStringList{"WHERE UPPER(\"Código\") >= '0' ",
                                                  "/* Clausula ORDER BY */", "ORDER BY \"Descrição\""},
        QStringList{base.mid(0, 4)} + QStringList{"WHERE UPPER(\"Código\") >= '0' ",
                                                  "/* Clausula ORDER BY */", "ORDER BY \"Descrição\""},
    };
    ASSERT_EQ(seen.size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(seen[i], expected[i]) << "step " << i;
    EXPECT_EQ(shown[0], (QStringList{"Caneta", "Lápis", "AÇÃO", "Cadeira", QString::fromUtf8("d'Ávila")}));
    // 'LÁPIS' holds no plain A.
    EXPECT_EQ(shown[1], (QStringList{"Caneta", "AÇÃO", "Cadeira", "d'Ávila"}));
    EXPECT_EQ(shown[2], (QStringList{"AÇÃO", "Cadeira", "Caneta", "d'Ávila"}));
    EXPECT_EQ(shown[3], (QStringList{"AÇÃO", "Cadeira", "Caneta", "Lápis", QString::fromUtf8("d'Ávila")}));
    // The repeated title click changed nothing.
    EXPECT_EQ(shown[4], shown[3]);
}

TEST_F(PesquisaGlobal5Test, OneHitIsTheChoiceTwoRestOnTheFirstNoneLeavesAnEmptyGrid) {
    const QString sql = "select codigo, nome from vanto.item order by codigo";
    // Iniciado, upper case: "CA" starts Caneta and Cadeira; "LÁ" starts Lápis only.
    bool openAfterTwo = false;
    int currentAfterTwo = -1;
    EXPECT_EQ(open(
                  [&] {
                      // Row 3 is made current before the search, so the check after it shows the
                      // new list starts on its first row.
                      dialog.DBGrid1->setCurrentIndex(dialog.DBGrid1->model()->index(3, 1));
                      search("ca");
                      openAfterTwo = dialog.isVisible();
                      currentAfterTwo = dialog.DBGrid1->currentIndex().row();
                      EXPECT_EQ(shownColumn(*dialog.DBGrid1, 1), (QStringList{"Caneta", "Cadeira"}));
                      dialog.B_OK->click();
                  },
                  sql, 2),
              Variant::string("Caneta"));
    EXPECT_TRUE(openAfterTwo);
    EXPECT_EQ(currentAfterTwo, 0);

    // "LÁ" hits Lápis alone; one hit accepts at once and returns its code, 2.
    EXPECT_EQ(open([&] { search(QString::fromUtf8("LÁ")); }, sql, 1), Variant(2.0));

    bool openAfterNone = false;
    EXPECT_EQ(open(
                  [&] {
                      search("zz");
                      openAfterNone = dialog.isVisible();
                      EXPECT_EQ(dialog.DBGrid1->model()->rowCount(), 0);
                      // With no hit the query stays open on an empty grid, and OK then gives null.
                      EXPECT_TRUE(dialog.Query->active());
                      dialog.B_OK->click();
                  },
                  sql, 2),
              Variant::null());
    EXPECT_TRUE(openAfterNone);
}

struct CaseModeCase {
    const char* name;
    // The object name of the case-mode radio button to check.
    const char* button;
    const char* typed;
    bool found;
};

class CaseModeTest : public PesquisaGlobal5Test, public ::testing::WithParamInterface<CaseModeCase> {};

TEST_P(CaseModeTest, AccentedLettersAreSentAsTypedAgainstAnUpperCasedColumn) {
    const CaseModeCase& c = GetParam();
    // The column holds 'AÇÃO' in upper case; the operator is "=".
    bool stillOpen = false;
    const Variant result = open(
        [&] {
            // The radio button is found by its object name.
            dialog.findChild<QRadioButton*>(c.button)->setChecked(true);
            dialog.ComboBox2->setCurrentIndex(3);
            search(QString::fromUtf8(c.typed));
            stillOpen = dialog.isVisible();
        },
        "select codigo, nome from vanto.item", 1);
    // A single hit closes the dialog with code 4; otherwise it stays open until whileShown cancels
    // it, giving null.
    EXPECT_EQ(result, c.found ? Variant(4.0) : Variant::null());
    EXPECT_EQ(stillOpen, !c.found);
}

// In the upper mode "aÇÃo" is found while "ação" is not, so only the unaccented letters of the
// typed text change case; the identical mode compares exactly as typed.
const CaseModeCase caseModes[] = {
    {"UpperTypedLower", "RadioMaiuscula", "ação", false}, {"UpperTypedUpper", "RadioMaiuscula", "AÇÃO", true},
    {"UpperTypedMixed", "RadioMaiuscula", "aÇÃo", true},  {"LowerTypedLower", "RadioMinuscula", "ação", true},
    {"LowerTypedUpper", "RadioMinuscula", "AÇÃO", false}, {"AsTypedExact", "RadioIdentico", "AÇÃO", true},
    {"AsTypedLower", "RadioIdentico", "ação", false},
};

INSTANTIATE_TEST_SUITE_P(Each, CaseModeTest, ::testing::ValuesIn(caseModes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PesquisaGlobal5Test, RowIdIsHiddenAndLeftOutOfTheColumnListYetCounted) {
    QStringList columns;
    QList<bool> hidden;
    QString selected;
    const Variant result = open(
        [&] {
            for (int i = 0; i < dialog.ComboBox1->count(); ++i)
                columns << dialog.ComboBox1->itemText(i);
            for (int i = 0; i < dialog.DBGrid1->columnCount(); ++i)
                hidden << dialog.DBGrid1->isColumnHidden(i);
            selected = dialog.ComboBox1->currentText();
            // A search reopens the query: ROWID stays hidden.
            dialog.ComboBox1->setCurrentIndex(0);
            dialog.ComboBox2->setCurrentIndex(2);
            search("a"); // one hit: Caneta
            EXPECT_TRUE(dialog.DBGrid1->isColumnHidden(1));
        },
        "select nome, codigo \"RowId\", codigo from vanto.item where codigo in (1, 2) order by codigo", 3,
        pgWordSearch, QString(), 3);
    EXPECT_EQ(columns, (QStringList{"NOME", "CODIGO"}));
    EXPECT_EQ(hidden, (QList<bool>{false, true, false}));
    // The default column is the second listed one, since RowId is counted yet not listed.
    EXPECT_EQ(selected, "CODIGO"); // DefaultField 3 counts the ROWID column
    // The third column of Caneta's row is its code, 1.
    EXPECT_EQ(result, Variant(1.0));
}

TEST_F(PesquisaGlobal5Test, KeyboardCommandsOfTheSearchBoxAndTheGrid) {
    const QString all = "select codigo, nome from vanto.item order by codigo";
    open(
        [&] {
            // An empty box disables the button, yet F3 searches: "Iniciado" with nothing matches
            // every non-null name.
            dialog.Word_Search->clear();
            EXPECT_FALSE(dialog.B_Localiza->isEnabled());
            QTest::keyClick(dialog.Word_Search, Qt::Key_F3);
            // The empty text becomes the bare pattern '%'.
            EXPECT_EQ(dialog.Query->sql().at(4), "WHERE UPPER(\"NOME\") LIKE '%' ");
            // The null name of code 3 does not match LIKE, leaving five rows.
            EXPECT_EQ(dialog.DBGrid1->model()->rowCount(), 5);
            // F3 in the box keeps the focus there; Enter, below, moves it to the grid.
            EXPECT_EQ(dialog.focusWidget(), dialog.Word_Search);
            // Enter in the box searches and moves to the grid.
            QTest::keyClicks(dialog.Word_Search, "c");
            EXPECT_TRUE(dialog.B_Localiza->isEnabled());
            QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
            // "c" upper-cased as a prefix matches Caneta and Cadeira.
            EXPECT_EQ(shownColumn(*dialog.DBGrid1, 1), (QStringList{"Caneta", "Cadeira"}));
            EXPECT_EQ(dialog.focusWidget(), dialog.DBGrid1);
            // F3 in the grid searches too; Enter there accepts.
            dialog.Word_Search->setText("d");
            QTest::keyClick(dialog.DBGrid1, Qt::Key_F3);
            // "D" as a prefix matches only d'Ávila, since the column is upper-cased.
            EXPECT_EQ(shownColumn(*dialog.DBGrid1, 1), (QStringList{"d'Ávila"}));
        },
        all, 1);
    // Enter straight away accepts the first row, code 1.
    EXPECT_EQ(open([&] { QTest::keyClick(dialog.DBGrid1, Qt::Key_Return); }, all, 1), Variant(1.0));
}

TEST_F(PesquisaGlobal5Test, SingleStyleHidesTheSearchBarAndIgnoresF3) {
    open(
        [&] {
            EXPECT_FALSE(dialog.Panel1->isVisible());
            EXPECT_FALSE(dialog.B_Localiza->isVisible());
            EXPECT_EQ(dialog.focusWidget(), dialog.DBGrid1);
            const QStringList before = dialog.Query->sql();
            QTest::keyClick(dialog.DBGrid1, Qt::Key_F3);
            // F3 in the grid runs no search in this style: the statement lines stay the same.
            EXPECT_EQ(dialog.Query->sql(), before);
            EXPECT_TRUE(dialog.isVisible());
        },
        kItems, 1, pgSingle);
    // Tag stays 0 after a single-style Open, while a word-search Open leaves it at 1.
    EXPECT_EQ(dialog.Tag, 0);
}

TEST_F(PesquisaGlobal5Test, TheSearchTextSurvivesTheCallAndIsSelectedOnShow) {
    // The first call leaves "Lá" in the box when it is cancelled.
    open([&] { dialog.Word_Search->setText("Lá"); }, kItems);
    QString kept;
    bool selected = false;
    open(
        [&] {
            kept = dialog.Word_Search->text();
            // The kept text is fully selected when the dialog shows again.
            selected = dialog.Word_Search->selectedText() == kept;
            EXPECT_EQ(dialog.focusWidget(), dialog.Word_Search);
            EXPECT_TRUE(dialog.B_Localiza->isEnabled());
        },
        kItems);
    EXPECT_EQ(kept, "Lá");
    EXPECT_TRUE(selected);
    EXPECT_EQ(dialog.Tag, 1);
}

TEST_F(PesquisaGlobal5Test, AStatementTheServerRefusesThrowsBeforeTheDialogShows) {
    bool shown = false;
    // Records whether any modal widget appears before the throw.
    platform::ui::ModalWidgetWatcher watcher(
        [&](QWidget* modal) {
            shown = true;
            static_cast<QDialog*>(modal)->reject();
        },
        20);
    EXPECT_THROW(dialog.Open("select nada from tabela_inexistente", 1, 1, 1, pgWordSearch, QString()),
                 std::exception);
    // Lets pending events run, so a dialog shown late would still be seen.
    QTest::qWait(0);
    EXPECT_FALSE(shown);
}

TEST_F(PesquisaGlobal5Test, AFailedSearchIsReportedAndAcceptingAfterwardsThrowsOutOfOpen) {
    // A number column compared as typed with a text that is no number: ORA-01722.
    bool stillOpen = false;
    EXPECT_THROW(open(
                     [&] {
                         dialog.ComboBox1->setCurrentIndex(0);
                         // "=" on the number column Código, with the text sent as typed.
                         dialog.ComboBox2->setCurrentIndex(3);
                         dialog.RadioIdentico->setChecked(true);
                         search("x");
                         stillOpen = dialog.isVisible();
                         // The failed search leaves the query closed, the grid empty and no busy
                         // cursor behind.
                         EXPECT_FALSE(dialog.Query->active());
                         EXPECT_EQ(dialog.DBGrid1->model()->rowCount(), 0);
                         EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
                         // Accepting while the query is closed makes Open throw.
                         dialog.B_OK->click();
                     },
                     kItems),
                 std::exception);
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(dialogs.messages().messages().size(), 1);
    // The one message shown carries the server's error text.
    EXPECT_TRUE(dialogs.messages().messages()[0].text.contains("ORA-"));
}

TEST_F(PesquisaGlobal5Test, PredicadoQuotesTheValue) {
    // The surrounding spaces are dropped, the quote is doubled, "Contendo" adds % on both sides,
    // and the line always ends in a space.
    EXPECT_EQ(dialog.Predicado("Contendo", " O'Neil "), "LIKE '%O''Neil%' ");
    EXPECT_EQ(dialog.Predicado("<>", "x"), "<> 'x' ");
}

// Typed into the search box with every operator: the data stays as it was, the statement holds
// only the intended search line, and the server compares the text as a value.
TEST_F(PesquisaGlobal5Test, InjectionCorpusIsSearchedAsPlainValues) {
    const QStringList corpus{"'",
                             "''",
                             "x' OR '1'='1",
                             "'; DELETE vanto.item; --",
                             "a'--",
                             "/* x */",
                             "*/ OR 1=1 /*",
                             "; DROP TABLE vanto.item",
                             "%",
                             "_",
                             "%'||'",
                             "\\'",
                             ":WordSearch",
                             "\" OR \"x\"=\"x",
                             "Caneta' --"};
    // The rows before any search, compared at the end.
    const QStringList before = itemRows();
    for (const QString& text : corpus) {
        open(
            [&] {
                dialog.RadioIdentico->setChecked(true);
                dialog.ComboBox1->setCurrentIndex(1);
                // Every operator is tried with each text, in one Open per text.
                for (int op = 0; op < dialog.ComboBox2->count(); ++op) {
                    dialog.ComboBox2->setCurrentIndex(op);
                    search(text);
                    // In the identical mode the column is compared without UPPER.
                    const QString line =
                        "WHERE \"Descrição\" " + dialog.Predicado(dialog.ComboBox2->currentText(), text);
                    const QStringList expected =
                        kWrappedItems.mid(0, 4) + QStringList{line, "/* Clausula ORDER BY */"};
                    EXPECT_EQ(dialog.Query->sql(), expected) << text.toStdString();
                    // The query staying open shows the server took each text as a plain value.
                    ASSERT_TRUE(dialog.Query->active()) << text.toStdString();
                    if (dialog.ComboBox2->currentText() == "=") {
                        // No name among codes 1 and 2 equals any corpus text, so "=" finds
                        // nothing.
                        EXPECT_EQ(dialog.Query->recordCount(), 0) << text.toStdString();
                    }
                }
            },
            kItems);
    }
    EXPECT_EQ(itemRows(), before);
    // No search raised a message.
    EXPECT_TRUE(dialogs.messages().messages().isEmpty());
}

} // namespace
