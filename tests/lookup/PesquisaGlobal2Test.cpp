// The older word-search pick list: what differs from TF_PesquisaGlobal5.
#include "lookup/C_PesquisaGlobal2.h"

#include "LookupTestSupport.h"
#include "platform/db/Query.h"
#include "platform/ui/widgets/DataGrid.h"
#include "platform/ui/widgets/Panel.h"
#include "platform/ui/widgets/SpeedButton.h"
#include "support/QStringPrinter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using platform::Variant;

namespace {

// Only rows with a name are returned, so code 3 is left out and five rows come back; the third
// column repeats the code under the name ROWID.
const QString kItems =
    "select codigo, nome, codigo rowid from vanto.item where nome is not null order by codigo";

class PesquisaGlobal2Test : public LookupFixture {
protected:
    // resultField picks which column's value Open returns; with the default 2 the accepted row's
    // NOME comes back, as the first test's AÇÃO shows.
    Variant open(const std::function<void()>& act, pgStyle style = pgWordSearch, int resultField = 2) {
        return whileShown(dialog, act, [&] { return dialog.Open(kItems, resultField, 2, 1, style); });
    }
    TF_PesquisaGlobal2 dialog;
};

TEST_F(PesquisaGlobal2Test, StatementOperatorsRowIdAndNoClosingOnOneHit) {
    const Variant result = open([&] {
        EXPECT_EQ(dialog.Query->sql(), (QStringList{"SELECT * FROM (", kItems, ")", "/* Clausula WHERE */",
                                                    "/* Clausula ORDER BY */"}));
        EXPECT_EQ(dialog.ComboBox2->currentText(), "Contendo");
        QStringList columns;
        for (int i = 0; i < dialog.ComboBox1->count(); ++i)
            columns << dialog.ComboBox1->itemText(i);
        EXPECT_EQ(columns, (QStringList{"CODIGO", "NOME", "ROWID"}));
        // Unlike TF_PesquisaGlobal5, this dialog lists the ROWID column among the searchable ones
        // and keeps it shown.
        EXPECT_FALSE(dialog.DBGrid1->isColumnHidden(2));
        EXPECT_EQ(dialog.focusWidget(), dialog.Word_Search);
        // Enter on the bar searches ("Contendo"), stays open on one hit and goes to the grid.
        dialog.Word_Search->setText("ne");
        QTest::keyClick(dialog.ComboBox2, Qt::Key_Return);
        // With "Contendo" the text is upper-cased and wrapped in %, so "ne" becomes '%NE%'; among
        // the five names only Caneta holds NE.
        EXPECT_EQ(dialog.Query->sql().at(4), "WHERE UPPER(\"NOME\") LIKE '%NE%' ");
        EXPECT_EQ(shownColumn(*dialog.DBGrid1, 1), QStringList{"Caneta"});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.focusWidget(), dialog.DBGrid1);
        // F3 in the grid searches too, with the empty box (the button is always enabled).
        dialog.Word_Search->clear();
        EXPECT_TRUE(dialog.B_Pesquisa->isEnabled());
        QTest::keyClick(dialog.DBGrid1, Qt::Key_F3);
        // An empty box with "Contendo" becomes '%%', which matches every one of the five named
        // rows.
        EXPECT_EQ(dialog.DBGrid1->model()->rowCount(), 5);
        clickTitle(*dialog.DBGrid1->horizontalHeader(), 1);
        // Sorting by NOME puts AÇÃO on the first row, which is the current one when Enter accepts,
        // hence the result below.
        EXPECT_EQ(dialog.Query->sql().last(), "ORDER BY \"NOME\"");
        QTest::keyClick(dialog.DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(result, Variant::string("AÇÃO"));
}

TEST_F(PesquisaGlobal2Test, SingleStyleHidesTheBarAndEscCancels) {
    const Variant result = open(
        [&] {
            EXPECT_FALSE(dialog.Panel1->isVisible());
            // In the single style both the search bar and the search action are unavailable.
            EXPECT_FALSE(dialog.Pesquisar1->isEnabled());
            QTest::keyClick(dialog.DBGrid1, Qt::Key_Escape);
        },
        pgSingle);
    // Esc gives null, and the query is closed again once Open has returned.
    EXPECT_EQ(result, Variant::null());
    EXPECT_FALSE(dialog.Query->active());
}

} // namespace
