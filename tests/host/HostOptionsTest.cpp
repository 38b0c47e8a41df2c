/*
 * Runs HostOptions::parse over a table of argument lists. An accepted list must give the expected
 * fields, and a refused one must throw HostUsageError with exactly the expected message. With no
 * arguments it yields empty paths and user, language 1, company 1 and modeless false. A repeated
 * option keeps its last value, and a value after --plugin is taken even when it begins with a
 * dash.
 */
#include "HostOptions.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// The fields expected from an accepted parse, in the order they are compared.
struct Parsed {
    QString databaseFile;
    QString user;
    int language;
    int company;
    bool modeless;
    QString pluginPath;
};

TEST(HostOptions, EveryOptionIsTheHostsOwnAndAnythingElseIsRefused) {
    const struct {
        const char* what;
        QStringList arguments;
        std::optional<Parsed> expected; // nullopt: refused
        const char* error;
    } cases[] = {
        {"nothing", {}, Parsed{{}, {}, 1, 1, false, {}}, ""},
        {"all of them",
         {"--db", "/srv/x.db", "--user", "ana", "--language", "3", "--company", "12", "--modeless",
          "--plugin", "./p.so"},
         Parsed{"/srv/x.db", "ana", 3, 12, true, "./p.so"},
         ""},
        {"a plug-in path with blanks and a leading dash",
         {"--plugin", "-odd name.so"},
         Parsed{{}, {}, 1, 1, false, "-odd name.so"},
         ""},
        {"the last of a repeated option",
         {"--company", "2", "--company", "5"},
         Parsed{{}, {}, 1, 5, false, {}},
         ""},
        {"--plugin without a path", {"--plugin"}, std::nullopt, "--plugin needs a value"},
        {"a Qt option", {"-platform", "offscreen"}, std::nullopt, "unknown argument -platform"},
        {"a Qt option with two dashes", {"--style", "fusion"}, std::nullopt, "unknown argument --style"},
        {"a single-dash plug-in option", {"-plugin", "p.so"}, std::nullopt, "unknown argument -plugin"},
        {"language out of range",
         {"--language", "4"},
         std::nullopt,
         "--language takes a whole number from 1 to 3"},
        {"company not a number",
         {"--company", "1e3"},
         std::nullopt,
         "--company takes a whole number from 0 to 999999"},
        {"a stray word", {"demo.db"}, std::nullopt, "unknown argument demo.db"},
    };
    // An accepted case that was meant to be refused stops the whole test at the ASSERT. A refused
    // case that was meant to be accepted fails in the catch.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            const HostOptions o = HostOptions::parse(c.arguments);
            ASSERT_TRUE(c.expected.has_value()) << "accepted";
            EXPECT_EQ(o.databaseFile, c.expected->databaseFile);
            EXPECT_EQ(o.user, c.expected->user);
            EXPECT_EQ(o.language, c.expected->language);
            EXPECT_EQ(o.company, c.expected->company);
            EXPECT_EQ(o.modeless, c.expected->modeless);
            EXPECT_EQ(o.pluginPath, c.expected->pluginPath);
        } catch (const HostUsageError& e) {
            EXPECT_FALSE(c.expected.has_value()) << e.what();
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

} // namespace
