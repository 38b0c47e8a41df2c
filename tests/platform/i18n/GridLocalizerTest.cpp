/*
 * Tests GridLocalizer, which loads per-language grid texts from an INI file, lets a caller pick a
 * language by index and, once activated, answers lookups with the translation or the built-in
 * English text. Most tests load the file shipped beside the test executables, then select a
 * language, activate, and query text or the static translate. A loaded but inactive localizer
 * still returns built-ins, so activate must come before translations show. Activation belongs to
 * one instance at a time: activating another deactivates the first, and destroying the active one
 * makes translate fall back. The last test checks IniDocument parsing directly.
 */
#include "platform/i18n/GridLocalizer.h"
#include "platform/i18n/IniDocument.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <memory>

using namespace platform::i18n;

namespace {

// The build puts the shipped file beside the executables, where the host has it.
QString shippedFile() {
    // Resolves against the running executable's directory, not the working directory, so the tests
    // find the file wherever they are launched from.
    return QDir(QCoreApplication::applicationDirPath()).filePath("traducaodevexpress.ini");
}

// A GridText carries a UTF-16 id and its built-in text, which is what every lookup here expects
// whenever no translation applies.
QString builtIn(const GridText& t) {
    return QString::fromUtf16(t.builtIn);
}

// The texts the coverage and missing-file loops check; a text left out of this list escapes those
// checks.
const GridText allTexts[] = {GridTexts::NoData,       GridTexts::SortAscending, GridTexts::SortDescending,
                             GridTexts::ClearSorting, GridTexts::Filter,        GridTexts::DateToday,
                             GridTexts::DateClear};

// Each test gets a fresh localizer that has loaded nothing.
class GridLocalizerTest : public ::testing::Test {
protected:
    GridLocalizer localizer;
};

TEST_F(GridLocalizerTest, ShippedFileTranslatesToPortugueseAtIndexOne) {
    ASSERT_TRUE(localizer.loadFromFile(shippedFile()));
    // Index 0 is English and index 1 Portuguese, so selecting 1 is what switches the grid texts.
    ASSERT_EQ(localizer.languageCount(), 2);
    EXPECT_EQ(localizer.languageName(0), "English");
    EXPECT_EQ(localizer.languageName(1), "Português");

    localizer.selectLanguage(1);
    // Only after activate does text translate, and the same activation makes the static translate
    // answer from this instance, as the last check shows.
    localizer.activate();
    EXPECT_EQ(localizer.text(GridTexts::NoData), "Nenhum dado para exibir");
    EXPECT_EQ(localizer.text(GridTexts::DateToday), "Hoje");
    EXPECT_EQ(localizer.text(GridTexts::DateClear), "Limpar");
    EXPECT_EQ(localizer.text(GridTexts::SortAscending), "Ordenar crescente");
    EXPECT_EQ(localizer.text(GridTexts::SortDescending), "Ordenar decrescente");
    EXPECT_EQ(GridLocalizer::translate(GridTexts::NoData), "Nenhum dado para exibir");
}

// Every id the widgets ask for is in the file, and the English language repeats the built-ins.
TEST_F(GridLocalizerTest, ShippedFileCoversEveryIdInBothLanguages) {
    ASSERT_TRUE(localizer.loadFromFile(shippedFile()));
    localizer.activate();
    for (const GridText& t : allTexts) {
        SCOPED_TRACE(QString::fromUtf16(t.id).toStdString());
        // A language switch after activation takes effect on the next lookup, without activating
        // again.
        localizer.selectLanguage(0);
        EXPECT_EQ(localizer.text(t), builtIn(t));
        localizer.selectLanguage(1);
        // Differing from the built-in proves the Portuguese section has its own entry for the id
        // instead of falling back.
        EXPECT_NE(localizer.text(t), builtIn(t));
    }
}

TEST_F(GridLocalizerTest, SelectionIsClampedToTheLoadedLanguages) {
    ASSERT_TRUE(localizer.loadFromFile(shippedFile()));
    // Requests above the last index clamp to it and negatives to 0: with two languages, 5 selects
    // 1 and -3 selects 0.
    const struct { int requested, selected; } cases[] = {{0, 0}, {1, 1}, {2, 1}, {5, 1}, {-3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested);
        localizer.selectLanguage(c.requested);
        EXPECT_EQ(localizer.selectedLanguage(), c.selected);
    }
}

TEST_F(GridLocalizerTest, BuiltInTextWhenInactiveOrIdMissing) {
    ASSERT_TRUE(localizer.loadFromFile(shippedFile()));
    localizer.selectLanguage(1);
    EXPECT_EQ(localizer.text(GridTexts::DateToday), "Today"); // loaded, not yet active

    localizer.activate();
    // An id absent from the file yields the default passed with it, even while active.
    EXPECT_EQ(localizer.text("Grid.Unknown", "Group By Box"), "Group By Box");

    // Activating a second instance takes activation from the first, which goes back to built-ins
    // though its language stays selected.
    GridLocalizer other;
    other.activate();
    EXPECT_FALSE(localizer.isActive());
    EXPECT_EQ(localizer.text(GridTexts::DateToday), "Today");
}

TEST_F(GridLocalizerTest, MissingFileLeavesBuiltInTexts) {
    TempDir dir;
    // A nonexistent file fails to load and leaves zero languages; selection then stays at -1
    // whatever is asked, and activation still serves built-ins.
    EXPECT_FALSE(localizer.loadFromFile(dir.file("traducaodevexpress.ini")));
    EXPECT_EQ(localizer.languageCount(), 0);
    localizer.selectLanguage(1);
    EXPECT_EQ(localizer.selectedLanguage(), -1);
    localizer.activate();
    for (const GridText& t : allTexts)
        EXPECT_EQ(localizer.text(t), builtIn(t));
}

TEST(GridLocalizerTranslate, FallsBackWhenTheActiveLocalizerIsGone) {
    auto localizer = std::make_unique<GridLocalizer>();
    ASSERT_TRUE(localizer->loadFromFile(shippedFile()));
    localizer->selectLanguage(1);
    localizer->activate();
    EXPECT_EQ(GridLocalizer::translate(GridTexts::DateClear), "Limpar");
    // Destroying the active localizer must clear the static activation, so translate returns the
    // built-in text afterwards.
    localizer.reset();
    EXPECT_EQ(GridLocalizer::translate(GridTexts::DateClear), "Clear");
}

TEST(GridLocalizerFile, ListedLanguageWithoutSectionFallsBack) {
    TempDir dir;
    QFile file(dir.file("t.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The leading byte order mark must not hide the [Languages] section, and the non-ASCII names
    // must read back as UTF-8.
    file.write("\xEF\xBB\xBF[Languages]\nCount=3\n0=English\n1=Español\n2=Português\n"
               "[Português]\nDateEdit.Today=Hoje\n");
    file.close();

    GridLocalizer localizer;
    ASSERT_TRUE(localizer.loadFromFile(file.fileName()));
    ASSERT_EQ(localizer.languageCount(), 3);
    EXPECT_EQ(localizer.languageName(1), "Español");
    localizer.activate();
    localizer.selectLanguage(1);
    // A listed language without a section gives built-in texts, not empty text; here activate
    // precedes selectLanguage, the reverse of the other tests.
    EXPECT_EQ(localizer.text(GridTexts::DateToday), "Today");
    localizer.selectLanguage(2);
    EXPECT_EQ(localizer.text(GridTexts::DateToday), "Hoje");
}

TEST(IniDocument, ReadsSectionsKeysAndLiteralValues) {
    // Keys before any section are not readable under an empty section name, comment lines and
    // lines without a key or an = are dropped, names are trimmed, a value keeps everything after
    // the first = with only its ends trimmed, and the last duplicate wins.
    const auto doc = IniDocument::parse("orphan=1\n"
                                        "; comment\n"
                                        "# another\n"
                                        "[ Português ]\r\n"
                                        "  Grid.NoData = Nenhum dado, nada = vazio  \r\n"
                                        "=no key\n"
                                        "no equals sign\n"
                                        "Dup=first\n"
                                        "Dup=second\n");
    EXPECT_FALSE(doc.value("", "orphan").has_value());
    EXPECT_EQ(doc.value("Português", "Grid.NoData"), QString("Nenhum dado, nada = vazio"));
    EXPECT_EQ(doc.value("Português", "Dup"), QString("second"));
    EXPECT_EQ(doc.section("Português").size(), 2);
    EXPECT_FALSE(doc.value("Português", "no equals sign").has_value());
    EXPECT_FALSE(doc.value("English", "Grid.NoData").has_value());
}

} // namespace
