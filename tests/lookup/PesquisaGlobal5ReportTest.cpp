// The multi-select report search on the embedded server: marks, the situation filter, the column
// layout and the reset of the parameter record.
#include "lookup/C_PesquisaGlobal5Report.h"

#include "LookupTestSupport.h"
#include "platform/db/Query.h"
#include "platform/ui/widgets/Panel.h"
#include "platform/ui/widgets/SpeedButton.h"
#include "support/QStringPrinter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

#include <memory>

using platform::Variant;
using platform::ui::GridTableView;

namespace {

// Codes 1 and 4 are inactive; code 3 (no name) is left out.
const QString kMarked = "select 0 sel, codigo, nome, decode(codigo, 1, 0, 4, 0, 1) ativo from vanto.item "
                        "where nome is not null order by codigo";
// The same five named rows as kMarked, with neither the mark column nor a situation column.
const QString kPlain = "select codigo, nome from vanto.item where nome is not null order by codigo";

class ReportSearchTest : public LookupFixture {
protected:
    // Open resets the parameter record on every way out, so the record is filled again before each
    // call; the result is null when nothing was chosen and a list of texts otherwise.
    std::unique_ptr<QStringList> open(const std::function<void()>& act, const QString& sql, bool marks,
                                      const QString& flag = QString()) {
        dialog.parametrosPesquisa.Sql = sql;
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = marks;
        dialog.parametrosPesquisa.nomeCampoAtivo = flag;
        return whileShown(dialog, act, [&] { return dialog.Open(); });
    }
    GridTableView& view() { return *dialog.cxGrid1DBTableView1; }
    // A click on the cell in column 0 toggles that row's mark.
    void clickCheck(int row) {
        QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, cellCentre(view(), row, 0));
    }
    // The values the parameter record must hold after every Open: ResultField 1, DefaultField 2,
    // DefaultOperator 3, the word-search style, no marks, and an empty statement and flag name.
    static void expectDefaults(const TParametrosPesquisa& p) {
        EXPECT_EQ(p.Sql, QString());
        EXPECT_EQ(p.ResultField, Variant(1));
        EXPECT_EQ(p.DefaultField, Variant(2));
        EXPECT_EQ(p.DefaultOperator, Variant(3));
        EXPECT_EQ(p.nomeCampoAtivo, QString());
        EXPECT_EQ(p.Style, pgWordSearch);
        EXPECT_FALSE(p.utilizaMultiplasSelecao);
    }

    TF_PesquisaGlobal5Report dialog;
};

// Each way out is tried in turn on the same dialog, so each case also shows that the previous one
// left nothing behind.
TEST_F(ReportSearchTest, EveryWayOutGivesItsListAndLeavesTheDefaults) {
    struct Case {
        const char* name;
        bool marks;
        std::function<void(TF_PesquisaGlobal5Report&)> act;
        std::optional<QStringList> expected;
    };
    const Case cases[] = {
        {"cancel", true, [](auto& d) { d.B_Cancela->click(); }, std::nullopt},
        {"esc", false, [](auto& d) { QTest::keyClick(d.Word_Search, Qt::Key_Escape); }, std::nullopt},
        {"close box", true, [](auto& d) { d.close(); }, std::nullopt},
        {"ok, no marks", true, [](auto& d) { d.B_OK->click(); }, QStringList{}},
        {"ok, current row", false,
         [](auto& d) {
             // kPlain holds codes 1, 2, 4, 5, 6, so row 2 is code 4; ResultField keeps its default
             // 1, the code, which comes back as the text "4".
             d.cxGrid1DBTableView1->setCurrentIndex(d.cxGrid1DBTableView1->model()->index(2, 1));
             QTest::keyClick(d.cxGrid1DBTableView1, Qt::Key_Return);
         },
         QStringList{"4"}},
    };
    for (const Case& c : cases) {
        // DefaultField is set away from its default 2 before each round, so expectDefaults proves
        // Open puts it back rather than leaving it untouched.
        dialog.parametrosPesquisa.DefaultField = 1;
        const auto chosen = open([&] { c.act(dialog); }, c.marks ? kMarked : kPlain, c.marks);
        // A null list means the dialog was cancelled; OK with marks on and nothing marked gives an
        // empty list, not null.
        ASSERT_EQ(bool(chosen), c.expected.has_value()) << c.name;
        if (chosen) {
            EXPECT_EQ(*chosen, *c.expected) << c.name;
        }
        expectDefaults(dialog.parametrosPesquisa);
        EXPECT_FALSE(dialog.Query->active());
    }
}

TEST_F(ReportSearchTest, MarksChooseTheRowsAndEverySearchDropsThem) {
    // ResultField counts only the data columns, so 2 means NOME even though SEL comes first in
    // kMarked.
    dialog.parametrosPesquisa.ResultField = 2; // NOME, counted without SEL
    const auto chosen = open(
        [&] {
            EXPECT_TRUE(dialog.pnlMultiplasSelecao->isVisible());
            EXPECT_FALSE(view().isColumnHidden(0));
            // Only active rows are listed at first (chkAtivos starts checked), which leaves out
            // codes 1 and 4.
            dialog.chkInativos->click(); // both situations: all five rows
            ASSERT_EQ(view().model()->rowCount(), 5);
            clickCheck(0);
            clickCheck(3);
            EXPECT_EQ(view().model()->index(0, 0).data(Qt::CheckStateRole), Qt::Checked);
            // A search drops the marks.
            dialog.Pesquisar1->trigger();
            // The search reloads the list with every mark cleared, including rows 0 and 3 marked
            // just before.
            EXPECT_EQ(view().model()->index(0, 0).data(Qt::CheckStateRole), Qt::Unchecked);
            dialog.b_SelecionarTodos->click();
            dialog.b_InverterSelecao->click();
            clickCheck(1);
            clickCheck(4);
            // Select all then invert leaves nothing marked; marking rows 1 and 4 and inverting
            // again marks rows 0, 2 and 3.
            dialog.b_InverterSelecao->click(); // all but rows 1 and 4
            clickCheck(0);                     // row 0 off again
            view().setCurrentIndex(view().model()->index(4, 2));
            // The double click on row 4 accepts and brings d'Ávila into the list beside the
            // still-marked rows 2 and 3.
            QTest::mouseDClick(view().viewport(), Qt::LeftButton, {}, cellCentre(view(), 4, 2));
        },
        kMarked, true);
    ASSERT_TRUE(chosen);
    // The names come in grid order: rows 2, 3 and 4.
    EXPECT_EQ(*chosen, (QStringList{"AÇÃO", "Cadeira", "d'Ávila"}));
    expectDefaults(dialog.parametrosPesquisa);
}

TEST_F(ReportSearchTest, AOneRowListGivesItsRowMarkedOrNot) {
    const auto chosen = open(
        [&] {
            // Code 2 alone is selected, so the grid holds one unmarked row.
            EXPECT_EQ(view().model()->rowCount(), 1);
            EXPECT_TRUE(dialog.isVisible()); // the first search does not close on one row
            EXPECT_EQ(view().model()->index(0, 0).data(Qt::CheckStateRole), Qt::Unchecked);
            dialog.B_OK->click();
        },
        "select 0 sel, codigo, nome from vanto.item where codigo = 2", true);
    ASSERT_TRUE(chosen);
    // OK with that one row unmarked still returns its code, ResultField 1.
    EXPECT_EQ(*chosen, (QStringList{"2"}));
}

TEST_F(ReportSearchTest, TheSituationFilter) {
    struct Step {
        bool ativos;
        bool inativos;
        QStringList expected;
        const char* lastLine;
    };
    const Step steps[] = {
        {true, false, {"Lápis", "Cadeira", "d'Ávila"}, " AND ATIVO = 1 "},
        {false, true, {"Caneta", "AÇÃO"}, " AND ATIVO = 0 "},
        {true, true, {"Caneta", "Lápis", "AÇÃO", "Cadeira", "d'Ávila"}, ""},
    };
    open(
        [&] {
            EXPECT_TRUE(dialog.pnlAtivo->isVisible());
            EXPECT_TRUE(dialog.chkAtivos->isChecked());
            EXPECT_FALSE(dialog.chkInativos->isChecked());
            for (const Step& s : steps) {
                dialog.chkAtivos->setChecked(s.ativos);
                dialog.chkInativos->setChecked(s.inativos);
                dialog.Pesquisar1->trigger();
                EXPECT_EQ(shownColumn(view(), 2), s.expected);
                EXPECT_EQ(dialog.Query->sql().last(), s.lastLine);
            }
            // Neither: the box, and the list stays.
            dialog.chkAtivos->setChecked(false);
            // Unchecking the last checked box by a click raises one information message and does
            // not reload, so the list of the third step stays.
            dialog.chkInativos->click();
            EXPECT_EQ(shownColumn(view(), 2), steps[2].expected);
            ASSERT_EQ(dialogs.messages().messages().size(), 1);
            EXPECT_EQ(dialogs.messages().messages()[0].text,
                      "Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
            EXPECT_EQ(dialogs.messages().messages()[0].kind, platform::ui::MessageKind::Information);
        },
        // The flag is found by its name in the statement.
        "select codigo, nome, decode(codigo, 1, 0, 4, 0, 1) ativo from vanto.item where nome is not null "
        "order by codigo",
        false);
}

TEST_F(ReportSearchTest, ColumnLayoutFollowsTheStatement) {
    struct Case {
        QString sql;
        bool marks;
        QStringList searchable;
        QList<bool> hidden; // columns 0 to 10
        bool autoWidth;
    };
    // The view always has eleven columns; the unused ones are hidden, and without marks column 0
    // is hidden too.
    const Case cases[] = {
        {kPlain, false, {"CODIGO", "NOME"}, {1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1}, true},
        {kMarked, true, {"CODIGO", "NOME"}, {0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1}, true},
        // Four entries with the mark column: content widths. A previous call's hidden columns return.
        {"select 0 sel, codigo, nome, codigo c2 from vanto.item",
         true,
         {"CODIGO", "NOME", "C2"},
         {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1},
         false},
        // A flag before the last column shows; the last data column is hidden.
        {"select codigo, ativo, nome from (select codigo, nome, 1 ativo from vanto.item)",
         false,
         {"CODIGO", "NOME"},
         {1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1},
         true},
    };
    // All cases run on one dialog, so a case with fewer columns also checks that columns hidden by
    // an earlier case are shown again where needed.
    for (const Case& c : cases) {
        open(
            [&] {
                QStringList searchable;
                for (int i = 0; i < dialog.ComboBox1->count(); ++i)
                    searchable << dialog.ComboBox1->itemText(i);
                EXPECT_EQ(searchable, c.searchable) << c.sql.toStdString();
                QList<bool> hidden;
                for (int i = 0; i < view().columnCount(); ++i)
                    hidden << view().isColumnHidden(i);
                EXPECT_EQ(hidden, c.hidden) << c.sql.toStdString();
                EXPECT_EQ(view().autoWidth(), c.autoWidth) << c.sql.toStdString();
                if (c.marks) {
                    // The mark column carries no title.
                    EXPECT_EQ(view().model()->headerData(0, Qt::Horizontal).toString(), "");
                }
                // Column 1 always shows the code here, after SEL with marks or after the hidden
                // column 0 without.
                EXPECT_EQ(view().model()->headerData(1, Qt::Horizontal).toString(), "CODIGO");
            },
            c.sql, c.marks);
    }
}

TEST_F(ReportSearchTest, TooManyColumnsOrABadStatementGiveNoListSilently) {
    // Eleven data columns without marks, or twelve columns counting SEL, are more than the view
    // takes; ten data columns without marks still fit.
    const QString eleven = "select 1 a, 2 b, 3 c, 4 d, 5 e, 6 f, 7 g, 8 h, 9 i, 10 j, 11 k from dual";
    const QString ten = "select 1 a, 2 b, 3 c, 4 d, 5 e, 6 f, 7 g, 8 h, 9 i, 10 j from dual";
    const QString twelve = "select 0 sel, 1 a, 2 b, 3 c, 4 d, 5 e, 6 f, 7 g, 8 h, 9 i, 10 j, 11 k from dual";
    for (const auto& [sql, marks] : {std::pair{eleven, false}, std::pair{twelve, true},
                                     std::pair{QString("select * from nada"), false}}) {
        dialog.parametrosPesquisa.Sql = sql;
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = marks;
        // Any modal widget that does appear is rejected, so a dialog shown by mistake cannot keep
        // the test waiting.
        platform::ui::ModalWidgetWatcher watcher(
            [](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); }, 20);
        // Open gives no list for each statement, with no message box (checked after the loop), and
        // still resets the record.
        EXPECT_EQ(dialog.Open(), nullptr) << sql.toStdString();
        expectDefaults(dialog.parametrosPesquisa);
    }
    EXPECT_TRUE(dialogs.messages().messages().isEmpty());
    // Ten without marks still fit (the last one on the flag's place).
    const auto chosen = open([&] { dialog.B_OK->click(); }, ten, false);
    ASSERT_TRUE(chosen);
    // The first of the ten columns is returned as the text "1".
    EXPECT_EQ(*chosen, QStringList{"1"});
}

TEST_F(ReportSearchTest, RowColours) {
    struct Case {
        int row;
        bool selected;
        bool filterShown;
        QColor text;
        QColor background;
    };
    open(
        [&] {
            // kMarked flags codes 1 and 4 as inactive, and with both situations shown they are
            // rows 0 and 2.
            dialog.chkInativos->click(); // all rows; rows 0 and 2 are inactive
            const Case cases[] = {
                {0, false, true, Qt::red, QColor()},
                {1, false, true, Qt::black, QColor()},
                {0, true, true, Qt::white, QColor(10, 36, 106)},
                {2, false, false, Qt::black, QColor()},
            };
            for (const Case& c : cases) {
                dialog.pnlAtivo->setVisible(c.filterShown);
                // The image starts green, so the yellow or selection colour found at its centre
                // shows the handler filled the cell: with the painter's own brush unless the row
                // is selected.
                QImage image(40, 20, QImage::Format_RGB32);
                image.fill(Qt::green);
                QPainter painter(&image);
                painter.setBrush(Qt::yellow);
                bool done = false;
                dialog.cxGrid1DBTableView1CustomDrawCell(&view(), &painter,
                                                         {c.row, 2, QRect(0, 0, 40, 20), c.selected}, done);
                EXPECT_EQ(painter.pen().color(), c.text) << c.row;
                painter.end();
                const QColor filled = c.background.isValid() ? c.background : QColor(Qt::yellow);
                EXPECT_EQ(image.pixelColor(20, 10), filled) << c.row;
                // The handler leaves done false in every case here.
                EXPECT_FALSE(done);
            }
        },
        kMarked, true);
}

TEST_F(ReportSearchTest, TheCaseModesAndTheInjectionCorpusAsInTheWordSearch) {
    const QStringList before = itemRows();
    const QStringList corpus{"'",     "x' OR '1'='1", "'; DELETE vanto.item; --", "*/ OR 1=1 /*",
                             "%' --", "ATIVO = 1"};
    open(
        [&] {
            dialog.chkInativos->click();
            dialog.ComboBox1->setCurrentIndex(1); // NOME
            // Index 3 of ComboBox2 is "=", as in the word search.
            dialog.ComboBox2->setCurrentIndex(3); // =
            for (const QString& text : corpus) {
                dialog.Word_Search->setText(text);
                dialog.Pesquisar1->trigger();
                EXPECT_EQ(dialog.Query->sql().at(4),
                          "WHERE UPPER(\"NOME\") " + dialog.Predicado("=", lookup::upperAscii(text)));
                EXPECT_EQ(view().model()->rowCount(), 0) << text.toStdString();
            }
            dialog.Word_Search->setText("ação");
            dialog.Pesquisar1->trigger();
            // As in the word search, only the unaccented letters of the typed text are
            // upper-cased, so "ação" matches nothing while the column is upper-cased.
            EXPECT_EQ(view().model()->rowCount(), 0);
            dialog.Word_Search->setText("AÇÃO");
            // Unlike the first search on opening, a later search with a single hit accepts and
            // closes the dialog.
            dialog.Pesquisar1->trigger(); // one hit: accepted
            EXPECT_FALSE(dialog.isVisible());
        },
        kMarked, true);
    // None of the corpus texts changed the table's rows.
    EXPECT_EQ(itemRows(), before);
}

} // namespace
