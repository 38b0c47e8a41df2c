// The base form family and the report form base, driven through real keys and clicks.
#include "forms/C_Consult_Form5.h"
#include "forms/C_Form5.h"
#include "forms/C_Print_Form5.h"

#include "platform/ui/widgets/DataGrid.h"
#include "platform/ui/widgets/Memo.h"
#include "platform/ui/widgets/SpeedButton.h"
#include "support/ui/ScriptedDialogs.h"

#include "support/QStringPrinter.h"
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using platform::ui::DataGrid;
using platform::ui::Form;
using platform::ui::Memo;
using platform::ui::ScriptedDialogs;

namespace {

// The controls a parameter area holds, in tab order: two edits, a memo, a grid of three columns.
struct Controls {
    QLineEdit* first;
    QLineEdit* second;
    Memo* memo;
    DataGrid* grid;
};

// The layout puts the widgets into the form's client area, which then owns them; the model of 2
// rows and 3 columns belongs to the grid.
Controls addControls(Form& form) {
    auto* layout = new QVBoxLayout(form.clientArea());
    Controls c{new QLineEdit, new QLineEdit, new Memo, new DataGrid};
    auto* model = new QStandardItemModel(2, 3, c.grid);
    c.grid->setModel(model);
    // The order they are added in is the tab order the Enter test relies on.
    for (QWidget* w : {static_cast<QWidget*>(c.first), static_cast<QWidget*>(c.second),
                       static_cast<QWidget*>(c.memo), static_cast<QWidget*>(c.grid)})
        layout->addWidget(w);
    return c;
}

using FormFactory = std::function<std::unique_ptr<Form>()>;

struct FamilyMember {
    const char* name;
    FormFactory make;
};

// The three forms of the family that the Enter test runs on, one instance each.
const FamilyMember familyMembers[] = {
    {"Single", [] { return std::unique_ptr<Form>(new TF_Single_Form5); }},
    {"Consult", [] { return std::unique_ptr<Form>(new TF_Consult_Form5); }},
    {"Print", [] { return std::unique_ptr<Form>(new TF_Print_Form5); }},
};

// Key clicks reach a form only once its window is active.
void showActive(Form& form) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

// The member lives for the whole test, so any dialog a form opens meets the scripted answers.
class EnterKeyTest : public ::testing::TestWithParam<FamilyMember> {
protected:
    ScriptedDialogs dialogs;
};

TEST_P(EnterKeyTest, MovesOnInEditsNextColumnInGridsLineBreakInMemos) {
    std::unique_ptr<Form> form = GetParam().make();
    const Controls c = addControls(*form);
    showActive(*form);

    c.first->setFocus();
    // Return in an edit moves the focus on and types nothing.
    QTest::keyClick(c.first, Qt::Key_Return);
    EXPECT_EQ(form->focusWidget(), c.second);
    EXPECT_EQ(c.first->text(), "");
    // Keypad Enter behaves the same as Return.
    QTest::keyClick(c.second, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(form->focusWidget(), c.memo);

    QTest::keyClicks(c.memo, "12");
    // In a memo Return breaks the line and the focus stays put, so "12", Return, "7" gives two
    // lines.
    QTest::keyClick(c.memo, Qt::Key_Return);
    QTest::keyClicks(c.memo, "7");
    EXPECT_EQ(c.memo->lines(), (QStringList{"12", "7"}));
    EXPECT_EQ(form->focusWidget(), c.memo);

    c.grid->setFocus();
    // Starting at row 1, column 1, Return gives columns 2, then 0, then 1, and the row never
    // changes.
    c.grid->setCurrentIndex(c.grid->model()->index(1, 1));
    const int expectedColumns[] = {2, 0, 1};
    for (int expected : expectedColumns) {
        QTest::keyClick(c.grid, Qt::Key_Return);
        EXPECT_EQ(c.grid->selectedIndex(), expected);
        EXPECT_EQ(c.grid->currentIndex().row(), 1);
        EXPECT_EQ(form->focusWidget(), c.grid);
    }
}

// Each instance is named after its member, e.g. Family/EnterKeyTest.…/Single.
INSTANTIATE_TEST_SUITE_P(Family, EnterKeyTest, ::testing::ValuesIn(familyMembers),
                         [](const auto& info) { return std::string(info.param.name); });

// A consultation form whose own resource binds another handler to B_Sair.
class ReboundExitForm : public TF_Consult_Form5 {
public:
    // The handler counts, keeps its sender and closes the form, so Esc closing it shows the key
    // goes through B_Sair's current handler.
    ReboundExitForm() {
        B_Sair->OnClick = [this](QObject* Sender) {
            ++reboundClicks;
            sender = Sender;
            close();
        };
    }
    int reboundClicks = 0;
    QObject* sender = nullptr;
};

TEST(EscKey, ClosesEveryFormOfTheFamilyThroughItsExitButton) {
    ScriptedDialogs dialogs;
    // Single and Consult plus the rebound form; the report base is left out because Esc leaves it
    // open.
    const FamilyMember members[] = {familyMembers[0],
                                    familyMembers[1],
                                    {"Rebound", [] { return std::unique_ptr<Form>(new ReboundExitForm); }}};
    for (const FamilyMember& member : members) {
        SCOPED_TRACE(member.name);
        std::unique_ptr<Form> form = member.make();
        const Controls c = addControls(*form);
        showActive(*form);
        c.second->setFocus();
        QTest::keyClick(c.second, Qt::Key_Escape);
        EXPECT_FALSE(form->isVisible());
        if (auto* rebound = dynamic_cast<ReboundExitForm*>(form.get())) {
            EXPECT_EQ(rebound->reboundClicks, 1);
            // The handler was called with the button as sender.
            EXPECT_EQ(rebound->sender, rebound->B_Sair);
        }
    }
    // Closing by Esc brought up no message box.
    EXPECT_TRUE(dialogs.messages().messages().isEmpty());
}

TEST(EscKey, LeavesTheReportFormBaseOpen) {
    // The report base has no Esc item: the key must not close it as a plain dialog would.
    ScriptedDialogs dialogs;
    TF_Print_Form5 form;
    const Controls c = addControls(form);
    showActive(form);
    c.first->setFocus();
    QTest::keyClick(c.first, Qt::Key_Escape);
    // Esc does not close the report base.
    EXPECT_TRUE(form.isVisible());
}

TEST(Accelerator, AltLetterClicksTheVisibleButton) {
    ScriptedDialogs dialogs;
    TF_Consult_Form5 form;
    const Controls c = addControls(form);
    int searches = 0;
    form.B_Localiza->OnClick = [&](QObject*) { ++searches; };
    int charts = 0;
    form.b_grafico->OnClick = [&](QObject*) { ++charts; };
    showActive(form);
    c.first->setFocus();
    // Alt+L clicks B_Localiza; Alt+G reaches the hidden b_grafico and must do nothing.
    QTest::keyClick(c.first, Qt::Key_L, Qt::AltModifier);
    QTest::keyClick(c.first, Qt::Key_G, Qt::AltModifier); // hidden button
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(charts, 0);
    EXPECT_TRUE(form.isVisible());
    // Alt+S closes the form.
    QTest::keyClick(c.first, Qt::Key_S, Qt::AltModifier);
    EXPECT_FALSE(form.isVisible());
}

TEST(ConsultForm, LocalizaTakesTheFocusFromTheControl) {
    ScriptedDialogs dialogs;
    TF_Consult_Form5 form;
    const Controls c = addControls(form);
    showActive(form);
    c.first->setFocus();
    ASSERT_TRUE(c.first->hasFocus());
    form.B_Localiza->click();
    // Clicking B_Localiza takes the focus away from the edit.
    EXPECT_FALSE(c.first->hasFocus());
}

TEST(FamilyLayout, HiddenButtonsStayHiddenAndCaptionsFit) {
    ScriptedDialogs dialogs;
    TF_Consult_Form5 consult;
    TF_Print_Form5 report;
    showActive(consult);
    showActive(report);
    EXPECT_FALSE(consult.b_grafico->isVisible());
    EXPECT_FALSE(report.B_Exportar->isVisible());
    EXPECT_FALSE(report.B_Envia->isVisible());
    for (platform::ui::SpeedButton* button :
         {consult.B_Sair, consult.B_Localiza, consult.b_detalhe, consult.b_imprime, report.B_Visualiza,
          report.B_Imprime, report.B_Sair}) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_TRUE(button->isVisible());
        // The caption fits: the button is at least as large as its size hint.
        EXPECT_GE(button->width(), button->sizeHint().width());
        EXPECT_GE(button->height(), button->sizeHint().height());
        EXPECT_TRUE(button->font().bold());
    }
    // The visible report buttons close up where the hidden ones would be.
    EXPECT_EQ(report.B_Sair->x(), report.B_Imprime->x() + report.B_Imprime->width());
}

} // namespace
