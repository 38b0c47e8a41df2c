// After LibExit and unloading, the host goes on as before: nothing process-wide refers into the
// library's file any more.
#include "PluginFixture.h"

#include "platform/core/FormatSettings.h"
#include "platform/core/TextConversion.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/DriverRegistry.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"

#include <QApplication>

using platform::FormatSettings;

namespace {

// The driver name the fixture's m_hostDriver registers and that the library registers while
// loaded; the registry checks below look it up by this name.
const QString kDriverName = QStringLiteral("ORACLE");

// Looks for the library's form among top-level widgets by its window title, so a form that
// outlived the unload would still be found here.
bool balanceSheetExists() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle() == QStringLiteral("Balanço Patrimonial (Financeiro)")) return true;
    return false;
}

} // namespace

class PluginUnloadTest : public PluginFixture {
protected:
    // Saves the process-wide settings, then replaces them with a host set whose date format, date
    // separator and decimal separator all differ from the library's, so any library setting still
    // in force after unloading shows up as a mismatch.
    void SetUp() override {
        PluginFixture::SetUp();
        saved = FormatSettings::process();
        // The host's own conventions, unlike the library's.
        FormatSettings host;
        host.shortDateFormat = QStringLiteral("yyyy/mm/dd");
        host.dateSeparator = u'-';
        host.decimalSeparator = u',';
        FormatSettings::process() = host;
    }
    // Fixture teardown runs first, then the saved settings go back, so later tests start from the
    // process as it was, whatever a failed test left.
    void TearDown() override {
        PluginFixture::TearDown();
        FormatSettings::process() = saved;
    }

    // Names the fixture's database file, user and password directly, so a connection opens without
    // relying on anything the library set.
    QStringList ownConnectionParams() const {
        return {QStringLiteral("SERVER NAME=") + databaseFile(), QStringLiteral("USER NAME=TESTER"),
                QStringLiteral("PASSWORD=") + password()};
    }

    FormatSettings saved;
};

TEST_F(PluginUnloadTest, TheHostFormatsDatesAndNumbersAndOpensConnectionsAfterTheLibraryIsGone) {
    load();
    // While loaded, the library's own short date format is the process-wide one.
    EXPECT_EQ(FormatSettings::process().shortDateFormat, QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(platform::dateTimeToText(46006), QStringLiteral("15-12-2025"));
    dbSync();
    show(false); // a modeless form still open when the library goes
    // Unloads with the modeless form still open; the checks below require the form gone as well.
    exitAndUnload();

    // The host's format, both separators and the reverse conversion all come back once the library
    // is gone.
    EXPECT_EQ(FormatSettings::process().shortDateFormat, QStringLiteral("yyyy/mm/dd"));
    EXPECT_EQ(platform::dateTimeToText(46006), QStringLiteral("2025-12-15"));
    EXPECT_EQ(platform::floatToText(1234.5), QStringLiteral("1234,5"));
    EXPECT_EQ(platform::textToDateTime(u"2025-12-15"), 46006.0);
    EXPECT_EQ(platform::ui::Application::instance(), nullptr);
    EXPECT_FALSE(balanceSheetExists());

    // A connection the host opens on its own, through the same driver, after the unload.
    platform::db::Database after;
    after.setDatabaseName(QStringLiteral("AFTER"));
    after.setDriverName(kDriverName);
    after.setParams(ownConnectionParams());
    after.open();
    platform::db::Query query;
    query.setDatabaseName(QStringLiteral("AFTER"));
    query.setSql(QStringLiteral("select 7 x from dual"));
    query.open();
    EXPECT_EQ(query.fieldByName(QStringLiteral("X")).asFloat(), 7.0);
}

TEST_F(PluginUnloadTest, LoadingAgainStartsFromTheHostsSettings) {
    // The second round must load from the host's restored settings and still get the library's
    // rendering, then the host's again.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        load();
        dbSync();
        EXPECT_EQ(platform::dateTimeToText(46006), QStringLiteral("15-12-2025"));
        exitAndUnload();
        EXPECT_EQ(platform::dateTimeToText(46006), QStringLiteral("2025-12-15"));
    }
}

TEST_F(PluginUnloadTest, TheLibraryRegistersTheDriverItNeedsAndTakesItBackWhenUnloaded) {
    // Dropping the fixture's host and its driver registration leaves the library as the only thing
    // that can register the driver.
    m_host.reset();
    m_hostDriver.reset(); // a host that opens no connection of this kind itself
    ASSERT_FALSE(platform::db::isDriverRegistered(kDriverName));

    load();
    EXPECT_TRUE(platform::db::isDriverRegistered(kDriverName));
    database1().setParams(ownConnectionParams());
    database1().open(); // connects by itself, through the library's registration
    EXPECT_TRUE(database1().connected());
    exitAndUnload();
    // Nothing else registered the driver, so the library's unload takes the entry away.
    EXPECT_FALSE(platform::db::isDriverRegistered(kDriverName));
}

TEST_F(PluginUnloadTest, TheHostsOwnRegistrationOutlivesTheLibrarys) {
    load();
    // The fixture's own registration is kept here, so the driver must still be registered after
    // the library goes.
    exitAndUnload();
    EXPECT_TRUE(platform::db::isDriverRegistered(kDriverName));
}

TEST_F(PluginUnloadTest, AModalFormWhoseDisplayFailsIsFreed) {
    load();
    // No DBSync and no server: the form's first query fails while it is being displayed.
    database1().setParams({QStringLiteral("SERVER NAME=") + databaseFile() + QStringLiteral(".missing")});
    // The failing query's error reaches the caller through show(true), and by then the form must
    // already be destroyed.
    EXPECT_THROW(show(true), platform::db::DatabaseError);
    EXPECT_FALSE(balanceSheetExists());
}
