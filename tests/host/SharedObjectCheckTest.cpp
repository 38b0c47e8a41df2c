/*
 * Writes longer and longer leading parts of a real plug-in to one file and checks
 * sharedObjectDefect's verdict for each. Fewer bytes than a header give "not a shared library".
 * Anything from the 64-byte header up to one byte short gives the cut-short message. Only the
 * whole file returns the empty text that means no defect.
 */
#include "SharedObjectCheck.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// A library cut anywhere is refused before the loader maps it; the whole library passes.
TEST(SharedObjectCheck, ALibraryCutAnywhereIsRefusedAndTheWholeOnePasses) {
    QFile plugin(QStringLiteral(PLUGIN_PATH));
    ASSERT_TRUE(plugin.open(QIODevice::ReadOnly));
    const QByteArray library = plugin.readAll();
    const qsizetype size = library.size();
    const struct {
        const char* what;
        qsizetype length;
        const char* expected;
    } cases[] = {
        {"nothing", 0, "it is not a shared library"},
        {"part of the magic number", 3, "it is not a shared library"},
        {"the file header only", 64, "the file is cut short or damaged: its headers point past its end"},
        {"the first page", 4096, "the file is cut short or damaged: its headers point past its end"},
        {"half", size / 2, "the file is cut short or damaged: its headers point past its end"},
        {"all but the last byte", size - 1,
         "the file is cut short or damaged: its headers point past its end"},
        {"the whole library", size, ""},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same file is truncated and rewritten for each case, so no earlier, longer copy is
        // left over.
        const QString path = dir.file(QStringLiteral("cut.so"));
        QFile cut(path);
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly | QIODevice::Truncate));
        cut.write(library.left(c.length));
        cut.close();
        EXPECT_EQ(sharedObjectDefect(path).toStdString(), c.expected);
    }
}

} // namespace
