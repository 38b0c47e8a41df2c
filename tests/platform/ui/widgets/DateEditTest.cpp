/*
 * Drives the date edit by typed keys and by setDate. Only a full, real day-month-year date with a
 * four-digit year yields a date; anything else leaves date() empty. Letters are not taken at all,
 * so the field stays empty. The display pads day and month to two digits and joins the parts with
 * the separator that the process format settings hold when the edit is created.
 */
#include "platform/ui/widgets/DateEdit.h"

#include "platform/core/FormatSettings.h"

#include <QTest>
#include <gtest/gtest.h>

using platform::ui::DateEdit;

namespace {

TEST(DateEdit, ReadsWhatIsTyped) {
    struct Case {
        const char* typed;
        bool empty;
        std::optional<QDate> date;
    };
    // Each row types digits only, in day-month-year order, so the edit supplies the separators:
    // "31122026" reads as 31 December 2026.
    const Case cases[] = {
        {"", true, std::nullopt},
        {"31122026", false, QDate(2026, 12, 31)},
        {"01012000", false, QDate(2000, 1, 1)},
        {"29022024", false, QDate(2024, 2, 29)},
        {"29022023", false, std::nullopt}, // no such day
        {"31042026", false, std::nullopt},
        {"1312", false, std::nullopt},   // year missing
        {"150620", false, std::nullopt}, // two-digit year
        {"ab", true, std::nullopt},      // letters are refused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        DateEdit edit;
        edit.setFocus();
        // Puts the cursor at position 0 so every string is typed from the start of the field.
        edit.setCursorPosition(0);
        QTest::keyClicks(&edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit.isEmpty(), c.empty);
        EXPECT_EQ(edit.date(), c.date);
    }
}

TEST(DateEdit, ShowsDayMonthYearWithTheProcessSeparator) {
    // The settings are process-wide, so they are saved here and restored at the end. EXPECT_
    // failures don't return, so the restore still runs after one.
    const platform::FormatSettings saved = platform::FormatSettings::process();
    for (QChar separator : {QChar(u'/'), QChar(u'.'), QChar(u'-')}) {
        platform::FormatSettings::process().dateSeparator = separator;
        DateEdit edit;
        edit.setDate(QDate(2026, 3, 7));
        // 7 March 2026 shows as "07", "03" and "2026" joined by whichever separator was set before
        // the edit was built.
        EXPECT_EQ(edit.text(), QString("07") + separator + "03" + separator + "2026");
        EXPECT_EQ(edit.date(), QDate(2026, 3, 7));
        edit.setDate(std::nullopt);
        EXPECT_TRUE(edit.isEmpty());
        EXPECT_EQ(edit.date(), std::nullopt);
    }
    platform::FormatSettings::process() = saved;
}

} // namespace
