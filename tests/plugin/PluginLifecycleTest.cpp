/*
 * Exercises the loaded plug-in through its exports. DBSync hands over the host's connection and
 * session rows. The report is shown modally or modelessly, and a server-clock check can refuse it.
 * The search dialogs live from load to LibExit, errors go to an error dialog, and unloading
 * without LibExit raises a warning. Windows are found among top-level widgets by title or object
 * name. ModalWidgetWatcher closes modal ones so show(true) can return, and the clocks replaced
 * here are reset by the fixture's TearDown.
 */
#include "PluginFixture.h"

#include "platform/core/LocalClock.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/ui/EventDispatcher.h"
#include "server/Clock.h"
#include "support/ui/ModalWidgetWatcher.h"
#include "support/ui/ScriptedDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QTest>

namespace {

QWidget* balanceSheetWindow() {
    // Counts any top-level report window, visible or not, so a form that is hidden but not yet
    // deleted still shows up.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle() == QStringLiteral("Balanço Patrimonial (Financeiro)")) return w;
    return nullptr;
}

QList<QWidget*> visibleBalanceSheetWindows() {
    QList<QWidget*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Balanço Patrimonial (Financeiro)"))
            found.append(w);
    return found;
}

double companyOfPluginSession() {
    platform::db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    // Asks the Data_Base session which company it was prepared with.
    q.setSql(QStringLiteral("select VANTO.PKG_VANTO.Get_Empresa EMPRESA from dual"));
    q.open();
    return q.fieldByName(QStringLiteral("EMPRESA")).asFloat();
}

} // namespace

using PluginTest = PluginFixture;

TEST_F(PluginTest, DBSyncTakesTheHostSessionValuesAsTheParameterListInOrder) {
    // The X-prefixed row doesn't start with *BDE* and is left out. The others become NAME=value
    // with the prefix removed, in n_value order.
    writeSessionRows({{"*BDE*USER NAME", "TESTER"},
                      {"*BDE*LANGUAGE", "1"},
                      {"*BDE*DEFAULT COMPANY", "7"},
                      {"X*BDE*SERVER NAME", "not for us"}});
    load();
    dbSync();
    EXPECT_TRUE(database1().connected());
    EXPECT_EQ(database1().params(), (QStringList{"USER NAME=TESTER", "LANGUAGE=1", "DEFAULT COMPANY=7"}));
    // Changing the parameters of a connected database throws.
    EXPECT_THROW(database1().setParams({}), platform::db::DatabaseError);

    // The rows were deleted once read: a second handoff finds none and empties the list.
    dbSync();
    EXPECT_TRUE(database1().connected());
    EXPECT_TRUE(database1().params().isEmpty());
}

TEST_F(PluginTest, DBSyncAdoptsTheHostConnectionWithoutRunningItsOwnSetUpAndNeverClosesIt) {
    load();
    dbSync();
    // The plug-in's Data_Base carries the very handle of the host's connection.
    EXPECT_EQ(database1().handle(), m_host->handle());
    EXPECT_DOUBLE_EQ(companyOfPluginSession(), 1.0); // the host's session, as the host prepared it
    // Once LibExit has run and the library is unloaded, the host connection must still be open and
    // able to run a query.
    exitAndUnload();
    EXPECT_TRUE(m_host->connected());
    platform::db::Query stillWorks;
    stillWorks.setDatabaseName(QStringLiteral("HOST"));
    stillWorks.setSql(QStringLiteral("select 1 x from dual"));
    EXPECT_NO_THROW(stillWorks.open());
}

TEST_F(PluginTest, LanguageComesFromTheSessionValues) {
    const struct {
        const char* rows; // value of LANGUAGE, or nullptr for no row
        int expected;
    } cases[] = {{"2", 2}, {"3", 3}, {nullptr, 1}, {"dois", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows ? c.rows : "(no row)");
        // Each case writes only its own row, because DBSync deletes the rows it reads. Each case
        // also loads and exits anew.
        if (c.rows) writeSessionRows({{"*BDE*LANGUAGE", c.rows}});
        load();
        dbSync();
        EXPECT_EQ(activeLanguage(), c.expected);
        exitAndUnload();
    }
}

TEST_F(PluginTest, HandleOfAnotherSessionReachesTheHostAsAnErrorAndTheHostConnectionSurvives) {
    // A connection opened in a second session gives a handle DBSync must refuse by throwing back
    // to the caller. The refusal closes neither connection.
    platform::db::Session other(QStringLiteral("Other"));
    platform::db::Database foreign(other);
    foreign.setDatabaseName(QStringLiteral("FOREIGN"));
    foreign.setDriverName(QStringLiteral("ORACLE"));
    foreign.setParams({QStringLiteral("SERVER NAME=") + databaseFile(), QStringLiteral("USER NAME=TESTER"),
                       QStringLiteral("PASSWORD=") + password()});
    foreign.open();
    load();
    try {
        dbSyncWith(foreign.handle());
        ADD_FAILURE() << "DBSync accepted a handle of another session";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Database handle owned by a different session");
    }
    EXPECT_TRUE(m_host->connected());
    EXPECT_TRUE(foreign.connected());
}

TEST_F(PluginTest, SelfOpenedConnectionRunsTheAfterConnectStepWithTheDefaultCompany) {
    const struct {
        const char* defaultCompany; // nullptr: no such parameter
        double expected;
    } cases[] = {{"7", 7}, {nullptr, 1}, {"sete", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.defaultCompany ? c.defaultCompany : "(none)");
        load();
        QStringList params{QStringLiteral("SERVER NAME=") + databaseFile(),
                           QStringLiteral("USER NAME=TESTER"), QStringLiteral("PASSWORD=") + password()};
        if (c.defaultCompany) params << QStringLiteral("DEFAULT COMPANY=") + c.defaultCompany;
        // Setting the parameters is allowed here because nothing has connected Data_Base yet.
        database1().setParams(params);
        // No DBSync: the first query connects by itself.
        EXPECT_DOUBLE_EQ(companyOfPluginSession(), c.expected);
        exitAndUnload();
    }
}

TEST_F(PluginTest, ModalDisplayReturnsAfterTheFormClosedAndFreesIt) {
    load();
    dbSync();
    // The watcher rejects the dialog as soon as it appears, which lets show(true) return. The form
    // is then expected to be deleted.
    platform::ui::ModalWidgetWatcher closer([](QWidget* modal) {
        EXPECT_EQ(modal->windowTitle(), QStringLiteral("Balanço Patrimonial (Financeiro)"));
        static_cast<QDialog*>(modal)->reject();
    });
    show(true);
    EXPECT_TRUE(closer.handled());
    EXPECT_EQ(balanceSheetWindow(), nullptr);
}

TEST_F(PluginTest, ModelessDisplayReturnsAtOnceAndEachCallMakesItsOwnForm) {
    load();
    dbSync();
    // Each modeless call returns at once and leaves its own visible form.
    show(false);
    show(false);
    const QList<QWidget*> forms = visibleBalanceSheetWindows();
    ASSERT_EQ(forms.size(), 2);
    forms.first()->close();
    EXPECT_TRUE(forms.last()->isVisible()); // closing one closes only that one
    exitAndUnload();
    EXPECT_EQ(balanceSheetWindow(), nullptr); // gone with the library
}

TEST_F(PluginTest, ServerClockThreeHoursAwayPassesOneSecondMoreIsRefused) {
    const QDateTime local(QDate(2026, 12, 15), QTime(12, 0, 0));
    const struct {
        qint64 serverOffsetSeconds;
        bool shown;
    } cases[] = {
        {3 * 3600, true}, {-3 * 3600, true}, {3 * 3600 + 1, false}, {-3 * 3600 - 1, false}, {0, true}};
    load();
    dbSync();
    platform::setLocalClock([local] { return local; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serverOffsetSeconds);
        server::setServerClock([&] { return local.addSecs(c.serverOffsetSeconds); });
        // A fresh ScriptedDialogs per case, so each case sees only its own messages.
        platform::ui::ScriptedDialogs dialogs;
        bool shown = false;
        platform::ui::ModalWidgetWatcher closer(
            [&shown](QWidget* modal) {
                shown = true;
                static_cast<QDialog*>(modal)->reject();
            },
            c.shown ? 500 : 20);
        show(true);
        // Processes pending events once before checking that no form appeared.
        if (!c.shown) QTest::qWait(0);
        EXPECT_EQ(shown, c.shown);
        if (c.shown) {
            EXPECT_TRUE(dialogs.messages().messages().isEmpty());
        } else {
            ASSERT_EQ(dialogs.messages().messages().size(), 1);
            EXPECT_EQ(dialogs.messages().messages().first().text,
                      QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        }
        // Whether shown and rejected or refused, no report window stays behind.
        EXPECT_EQ(balanceSheetWindow(), nullptr);
    }
}

namespace {
QStringList g_critical;
void recordCritical(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Keeps only critical-level messages; all others are dropped while this handler is installed.
    if (type == QtCriticalMsg) g_critical.append(message);
}
} // namespace

TEST_F(PluginTest, UnloadWithoutLibExitIsReportedAndWithLibExitIsSilent) {
    g_critical.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordCritical);
    load();
    dbSync();
    exitAndUnload();
    EXPECT_TRUE(g_critical.isEmpty());

    load();
    unloadWithoutExit();
    // The previous handler goes back before the check, so a failed expectation doesn't leave this
    // one installed.
    qInstallMessageHandler(previous);
    // Unloading without LibExit produces exactly this one critical message.
    EXPECT_EQ(g_critical, QStringList{QStringLiteral("Need call dxFinalize before free library!")});
}

namespace {
QStringList searchDialogsAlive() {
    QStringList names;
    // Collects top-level widgets whose object name starts with F_PesquisaGlobal, sorted so the
    // list compares stably.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName().startsWith(QStringLiteral("F_PesquisaGlobal"))) names << w->objectName();
    names.sort();
    return names;
}
} // namespace

TEST_F(PluginTest, TheFourSearchDialogsLiveFromLoadToLibExit) {
    ASSERT_TRUE(searchDialogsAlive().isEmpty());
    load();
    // Loading alone, with no DBSync, creates all four.
    EXPECT_EQ(searchDialogsAlive(), (QStringList{"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5",
                                                 "F_PesquisaGlobal5Report"}));
    exitAndUnload();
    EXPECT_TRUE(searchDialogsAlive().isEmpty());
}

TEST_F(PluginTest, DBSyncHandsFormErrorsToTheErrorDialogUntilLibExit) {
    platform::ui::ScriptedDialogs dialogs;
    // Throws a DatabaseError inside dispatch, as a form's handler would.
    const auto failingHandler = [] {
        platform::ui::dispatch(
            [] { throw platform::db::DatabaseError("ORA-00942: table or view does not exist"); });
    };
    load();
    dbSync();
    QString shownName;
    QString shownText;
    platform::ui::ModalWidgetWatcher watcher([&](QWidget* modal) {
        shownName = modal->objectName();
        if (const auto* memo = modal->findChild<QPlainTextEdit*>("Memo1")) shownText = memo->toPlainText();
        static_cast<QDialog*>(modal)->reject();
    });
    failingHandler();
    EXPECT_EQ(shownName, QStringLiteral("F_Erro"));
    // The dialog's Memo1 holds its own text for this server error rather than the raw message, and
    // the plain message box gets nothing.
    EXPECT_EQ(shownText, QStringLiteral("Tabela ou visão inexistente."));
    EXPECT_TRUE(dialogs.messages().messages().isEmpty());

    // Once the dialog is destroyed the plain error box takes over; nothing reaches the dialog.
    libExit();
    // After libExit the same error goes to the plain message box with the raw server text.
    failingHandler();
    ASSERT_EQ(dialogs.messages().messages().size(), 1);
    EXPECT_EQ(dialogs.messages().messages().front().text,
              QStringLiteral("ORA-00942: table or view does not exist"));
    // LibExit already ran, so only dlclose remains, and TearDown finds no library.
    unloadWithoutExit();
}
