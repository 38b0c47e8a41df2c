#include "platform/core/FormatSettings.h"
#include "platform/core/TextConversion.h"

#include <gtest/gtest.h>

using platform::FormatSettings;

namespace {

class FormatSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { saved = FormatSettings::process(); }
    void TearDown() override { FormatSettings::process() = saved; }
    FormatSettings saved;
};

TEST_F(FormatSettingsTest, ReplacingTheProcessSettingsKeepsTextsOfItsOwnAndHandsBackThePreviousOnes) {
    FormatSettings before;
    before.shortDateFormat = QStringLiteral("yyyy/mm/dd");
    before.dateSeparator = u'-';
    FormatSettings::process() = before;

    // Texts that refer to literals, as a library's would: the process must not keep pointing at them.
    const QString dateFormat = QStringLiteral("dd/mm/yyyy");
    const QString timeFormat = QStringLiteral("hh:nn");
    FormatSettings wanted;
    wanted.shortDateFormat = dateFormat;
    wanted.longTimeFormat = timeFormat;
    wanted.dateSeparator = u'.';

    const FormatSettings previous = FormatSettings::replaceProcess(wanted);

    EXPECT_EQ(previous.shortDateFormat, QStringLiteral("yyyy/mm/dd"));
    EXPECT_EQ(previous.dateSeparator, u'-');
    const FormatSettings& now = FormatSettings::process();
    EXPECT_EQ(now.shortDateFormat, dateFormat);
    EXPECT_EQ(now.longTimeFormat, timeFormat);
    EXPECT_EQ(now.dateSeparator, u'.');
    EXPECT_NE(now.shortDateFormat.constData(), dateFormat.constData());
    EXPECT_NE(now.longTimeFormat.constData(), timeFormat.constData());
    EXPECT_EQ(platform::dateTimeToText(46006), QStringLiteral("15.12.2025"));
}

} // namespace
