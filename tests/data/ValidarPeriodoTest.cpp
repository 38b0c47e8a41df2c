/*
 * Tests ValidarPeriodo, which takes start and end dates as day numbers, warns about the first
 * problem it finds and moves focus to the control to correct. Each row of the shared case table
 * gives an input pair, the expected warning text and the expected focus target. An empty message
 * means the period is accepted and the call returns true. The fixture shows a real window with
 * three line edits so focus changes take effect, and ScriptedDialogs records each message box
 * instead of showing it.
 */
#include "data/U_VANTO.h"
#include "support/ui/ScriptedDialogs.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using platform::ui::MessageButton;
using platform::ui::MessageButtons;
using platform::ui::MessageKind;

namespace {

const QString kFaltaInicio = QStringLiteral("ATENÇÃO: É necessário informar a data inicial.");
const QString kFaltaFim = QStringLiteral("ATENÇÃO: É necessário informar a data final.");
const QString kOrdem = QStringLiteral("ATENÇÃO: A data final deve ser maior ou igual a data inicial.");

enum class Focus { Unchanged, Start, End };

struct Case {
    const char* name;
    double inicio;
    double fim;
    QString message; // empty: accepted
    Focus focus;
};

// Zero and negative values count as missing. The fraction is the time of day, so an end of
// 46000.25 against a start of 46000.75 is still an end before the start. An order error sends
// focus to the start control.
const Case kCases[] = {
    {"both empty: only the start is reported", 0, 0, kFaltaInicio, Focus::Start},
    {"negative start", -1, 46000, kFaltaInicio, Focus::Start},
    {"empty end", 46000, 0, kFaltaFim, Focus::End},
    {"end a day before the start", 46001, 46000, kOrdem, Focus::Start},
    {"end earlier on the same day", 46000.75, 46000.25, kOrdem, Focus::Start},
    {"equal dates", 46000, 46000, QString(), Focus::Unchanged},
    {"end after the start", 46000, 46031, QString(), Focus::Unchanged},
};

class ValidarPeriodoTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        for (QLineEdit* edit : {&elsewhere, &inicio, &fim})
            layout->addWidget(edit);
        window.show();
        window.activateWindow();
        // hasFocus reports true only inside an active window, so the focus checks need the window
        // activated first.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget window;
    QLineEdit elsewhere{&window};
    QLineEdit inicio{&window};
    QLineEdit fim{&window};
    platform::ui::ScriptedDialogs dialogs;
};

TEST_F(ValidarPeriodoTest, WarnsAndFocusesTheOffendingControl) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Focus starts on a third control in each round, so an accepted period can be seen to
        // leave focus where it was.
        elsewhere.setFocus();
        dialogs.messages().clear();

        EXPECT_EQ(data::ValidarPeriodo(c.inicio, c.fim, &inicio, &fim), c.message.isEmpty());

        if (c.message.isEmpty()) {
            EXPECT_TRUE(dialogs.messages().messages().isEmpty());
        } else {
            ASSERT_EQ(dialogs.messages().messages().size(), 1);
            const auto& box = dialogs.messages().messages().first();
            EXPECT_EQ(box.kind, MessageKind::Warning);
            EXPECT_EQ(box.caption, QStringLiteral("Warning"));
            EXPECT_EQ(box.text, c.message);
            // Each warning must be a single Warning box captioned "Warning" with an Ok button
            // alone.
            EXPECT_EQ(box.buttons, MessageButtons(MessageButton::Ok));
        }
        EXPECT_EQ(inicio.hasFocus(), c.focus == Focus::Start);
        EXPECT_EQ(fim.hasFocus(), c.focus == Focus::End);
        EXPECT_EQ(elsewhere.hasFocus(), c.focus == Focus::Unchanged);
    }
}

TEST(ValidarPeriodoWithoutControlsTest, StillWarnsAndAnswers) {
    platform::ui::ScriptedDialogs dialogs;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        dialogs.messages().clear();
        // With null controls there is nowhere to put focus, yet the same text must be shown and
        // the same answer returned.
        EXPECT_EQ(data::ValidarPeriodo(c.inicio, c.fim, nullptr, nullptr), c.message.isEmpty());
        const QStringList shown = [&] {
            QStringList texts;
            for (const auto& box : dialogs.messages().messages())
                texts << box.text;
            return texts;
        }();
        EXPECT_EQ(shown, c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
}

} // namespace
