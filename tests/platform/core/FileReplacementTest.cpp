// Documents written all or nothing: what may be replaced, the permissions the finished file gets,
// and what a killed run leaves for the next one to clear.
#include "platform/core/FileReplacement.h"
#include "support/ScopedUmask.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::FileReplacement;

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

mode_t modeOf(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Sets a file's modification time to seconds from now.
void age(const QString& path, int seconds) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const timespec times[2] = {{now.tv_sec + seconds, 0}, {now.tv_sec + seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

class FileReplacementTest : public ::testing::Test {
protected:
    QString file(const QString& name) const { return dir.file(name); }
    QStringList entries() const {
        return QDir(dir.file(QString()))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    // Replaces target with bytes; the error when it fails.
    QString replace(const QString& target, const QByteArray& bytes) {
        FileReplacement replacement(target);
        if (!replacement.open()) return replacement.errorString();
        writeFile(replacement.temporaryPath(), bytes);
        return replacement.commit() ? QString() : replacement.errorString();
    }

    TempDir dir;
};

TEST_F(FileReplacementTest, ANewDocumentGetsWhatTheUmaskGivesANewFile) {
    const struct {
        mode_t umask;
        mode_t mode;
    } cases[] = {{022, 0644}, {002, 0664}, {027, 0640}, {077, 0600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.umask);
        const ScopedUmask umask(c.umask);
        const QString target = file(QStringLiteral("relatorio-%1.pdf").arg(c.umask, 0, 8));
        EXPECT_EQ(replace(target, "%PDF"), QString());
        EXPECT_EQ(contents(target), QByteArray("%PDF"));
        EXPECT_EQ(modeOf(target), c.mode);
    }
}

TEST_F(FileReplacementTest, TheTemporaryFileIsHiddenBesideTheTargetAndTheOwnersOnly) {
    const ScopedUmask umask(0);
    FileReplacement replacement(file(QStringLiteral("balanco.pdf")));
    ASSERT_TRUE(replacement.open());
    const QFileInfo temporary(replacement.temporaryPath());
    EXPECT_EQ(temporary.dir(), QDir(file(QString())));
    EXPECT_TRUE(temporary.fileName().startsWith(QStringLiteral(".balanco.pdf.tmp-")));
    EXPECT_EQ(modeOf(replacement.temporaryPath()), 0600u);
}

TEST_F(FileReplacementTest, AReplacedDocumentKeepsItsPermissions) {
    const ScopedUmask umask(022);
    const QString target = file(QStringLiteral("planilha.xlsx"));
    writeFile(target, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    EXPECT_EQ(replace(target, "new"), QString());
    EXPECT_EQ(contents(target), QByteArray("new"));
    EXPECT_EQ(modeOf(target), 0640u);
}

TEST_F(FileReplacementTest, ADroppedReplacementLeavesTheTargetAndNoTemporary) {
    const QString target = file(QStringLiteral("rel.csv"));
    writeFile(target, "earlier");
    {
        FileReplacement replacement(target);
        ASSERT_TRUE(replacement.open());
        writeFile(replacement.temporaryPath(), "half");
    }
    EXPECT_EQ(contents(target), QByteArray("earlier"));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("rel.csv")});
}

TEST_F(FileReplacementTest, WhatIsNotADocumentIsRefusedAndLeftAsItWas) {
    ASSERT_TRUE(QDir().mkpath(file(QStringLiteral("folder"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(file(QStringLiteral("fifo"))).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("nowhere"), file(QStringLiteral("dangling"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("folder"), file(QStringLiteral("to-folder"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("fifo"), file(QStringLiteral("to-fifo"))));
    const QStringList before = entries();
    const struct {
        const char* name;
        mode_t type;
    } cases[] = {{"folder", S_IFDIR},
                 {"fifo", S_IFIFO},
                 {"dangling", S_IFLNK},
                 {"to-folder", S_IFLNK},
                 {"to-fifo", S_IFLNK}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = file(QString::fromLatin1(c.name));
        FileReplacement replacement(target);
        EXPECT_FALSE(replacement.open());
        EXPECT_FALSE(replacement.errorString().isEmpty());
        EXPECT_FALSE(replacement.commit());
        struct stat info {};
        ASSERT_EQ(::lstat(QFile::encodeName(target).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & S_IFMT, c.type);
    }
    EXPECT_EQ(entries(), before);
}

TEST_F(FileReplacementTest, ALinkToADocumentReplacesTheDocumentAndTheLinkStays) {
    ASSERT_TRUE(QDir().mkpath(file(QStringLiteral("shared"))));
    const QString document = file(QStringLiteral("shared/balanco.pdf"));
    const QString link = file(QStringLiteral("balanco.pdf"));
    writeFile(document, "earlier");
    ASSERT_TRUE(QFile::link(QStringLiteral("shared/balanco.pdf"), link));
    EXPECT_EQ(replace(link, "new"), QString());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contents(document), QByteArray("new"));
    EXPECT_EQ(QDir(file(QStringLiteral("shared"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("balanco.pdf")});
}

TEST_F(FileReplacementTest, ATargetThatBecomesAFolderWhileWrittenIsNotReplaced) {
    const QString target = file(QStringLiteral("estoque.csv"));
    FileReplacement replacement(target);
    ASSERT_TRUE(replacement.open());
    writeFile(replacement.temporaryPath(), "new");
    ASSERT_TRUE(QDir().mkpath(target));
    EXPECT_FALSE(replacement.prepare());
    EXPECT_FALSE(replacement.errorString().isEmpty());
    EXPECT_TRUE(QFileInfo(target).isDir());
    EXPECT_EQ(entries(), QStringList{QStringLiteral("estoque.csv")});
}

TEST_F(FileReplacementTest, ABackslashIsACharacterOfTheName) {
    const QString target = file(QStringLiteral("a\\b.pdf"));
    EXPECT_EQ(replace(target, "%PDF"), QString());
    EXPECT_EQ(entries(), QStringList{QStringLiteral("a\\b.pdf")});
    EXPECT_EQ(contents(target), QByteArray("%PDF"));
}

TEST_F(FileReplacementTest, TemporariesAKilledRunLeftAreRemovedAndNoOtherFile) {
    const QString target = file(QStringLiteral("rel.csv"));
    // A replacement still writing: its file is old, but held.
    FileReplacement live(target);
    ASSERT_TRUE(live.open());
    age(live.temporaryPath(), -3600);
    const QString liveName = QFileInfo(live.temporaryPath()).fileName();

    const struct {
        const char* name;
        int age;
        bool stays;
    } cases[] = {
        {".rel.csv.tmp-AbC123", -3600, false}, // a killed run's
        {".rel.csv.tmp-Xy_987", -7200, false},
        {".rel.csv.tmp-Later1", 60, true},     // a run that started after this one
        {".rel.csv.tmp-AbC1234", -3600, true}, // not a name of ours
        {".rel.csv.tmp-AbC12", -3600, true},
        {".outro.csv.tmp-AbC123", -3600, true}, // another target's
        {"rel.csv.tmp-AbC123", -3600, true},
        {"rel.csv", -3600, true},
    };
    for (const auto& c : cases) {
        writeFile(file(QString::fromLatin1(c.name)), "x");
        age(file(QString::fromLatin1(c.name)), c.age);
    }

    FileReplacement next(target);
    ASSERT_TRUE(next.open());
    for (const auto& c : cases)
        EXPECT_EQ(QFileInfo::exists(file(QString::fromLatin1(c.name))), c.stays) << c.name;
    EXPECT_TRUE(QFileInfo::exists(live.temporaryPath())) << liveName.toStdString();
}

} // namespace
