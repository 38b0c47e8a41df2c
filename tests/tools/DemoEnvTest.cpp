// The settings file scripts/run writes and keeps: owner-only, whole, and never rewritten.
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace {

struct ScriptRun {
    int exitCode;
    QString err;
};

// Sources the script as scripts/run does, on the given settings file, with a database present so
// that it creates none.
ScriptRun sourceDemoEnv(const QString& settings, const QString& database) {
    QProcess script;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VANTO_SETTINGS"), settings);
    env.insert(QStringLiteral("VANTO_SERVER_NAME"), database);
    script.setProcessEnvironment(env);
    script.setWorkingDirectory(QStringLiteral(SOURCE_DIR));
    script.start(
        QStringLiteral("bash"),
        {QStringLiteral("-c"), QStringLiteral("umask 022; set -euo pipefail; source scripts/demo-env")});
    if (!script.waitForFinished(60000)) return {-1, QStringLiteral("the script did not finish")};
    return {script.exitStatus() == QProcess::NormalExit ? script.exitCode() : -1,
            QString::fromUtf8(script.readAllStandardError())};
}

mode_t modeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(DemoEnv, TheSettingsFileIsReadableByItsOwnerOnlyAndAnExistingOneKeepsItsText) {
    const struct {
        const char* what;
        std::optional<QByteArray> existing; // nullopt: no settings file yet
        mode_t existingMode;
    } cases[] = {
        {"written the first time", std::nullopt, 0},
        {"an existing file left readable by others",
         QByteArray("[connection]\npassword= mine, as written \n"), 0644},
        {"an existing file of the owner only", QByteArray("[connection]\nuser_name=ANA\n"), 0600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const QString settings = dir.file(QStringLiteral("config/vanto-erp/connection.ini"));
        const QString database = dir.file(QStringLiteral("present.db"));
        QFile(database).open(QIODevice::WriteOnly); // present: the script creates no database
        if (c.existing) {
            QDir().mkpath(dir.file(QStringLiteral("config/vanto-erp")));
            QFile file(settings);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*c.existing);
            file.close();
            ::chmod(QFile::encodeName(settings).constData(), c.existingMode);
        }

        const ScriptRun run = sourceDemoEnv(settings, database);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(modeOf(settings), 0600u);
        QFile file(settings);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        if (c.existing) {
            EXPECT_EQ(text, *c.existing);
        } else {
            static const QRegularExpression written(
                QStringLiteral("^\\[connection\\]\nserver_name=.+\nuser_name=FINANCEIRO\npassword=[A-Z0-9]{"
                               "20}\nrole_password=[A-Z0-9]{29}\n$"));
            EXPECT_TRUE(written.match(QString::fromUtf8(text)).hasMatch()) << text.toStdString();
        }
        EXPECT_EQ(QDir(dir.file(QStringLiteral("config/vanto-erp"))).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("connection.ini")});
    }
}

// A settings file that is a link leads to a file of the user's own choosing: the script never changes
// that file's mode. One that others can read is refused with the command that mends it, and a link
// to nothing stops the script with the reason.
TEST(DemoEnv, ALinkedSettingsFileKeepsItsTargetsModeAndALinkToNothingStops) {
    const QByteArray text("[connection]\nuser_name=ANA\npassword=segredo\n");
    const struct {
        const char* what;
        std::optional<mode_t> targetMode; // nullopt: the link leads to nothing
        bool accepted;
        const char* said; // in what the script says when it stops
    } cases[] = {
        {"a target of the owner only", 0600, true, ""},
        {"a read-only target of the owner", 0400, true, ""},
        {"a target everyone can read", 0644, false, "which other users can read"},
        {"a target its group can read", 0640, false, "which other users can read"},
        {"a link to nothing", std::nullopt, false, "which does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const QString target = dir.file(QStringLiteral("shared/connection.ini"));
        const QString settings = dir.file(QStringLiteral("config/connection.ini"));
        const QString database = dir.file(QStringLiteral("present.db"));
        QFile(database).open(QIODevice::WriteOnly);
        QDir().mkpath(dir.file(QStringLiteral("shared")));
        QDir().mkpath(dir.file(QStringLiteral("config")));
        if (c.targetMode) {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text);
            file.close();
            ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), *c.targetMode), 0);
        }
        ASSERT_TRUE(QFile::link(target, settings));

        const ScriptRun run = sourceDemoEnv(settings, database);
        if (c.accepted) {
            EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        } else {
            EXPECT_NE(run.exitCode, 0);
            EXPECT_TRUE(run.err.contains(settings)) << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(QLatin1String(c.said))) << run.err.toStdString();
        }
        if (c.targetMode && !c.accepted) {
            EXPECT_TRUE(
                run.err.contains(QStringLiteral("chmod 600 ") + QFileInfo(target).canonicalFilePath()))
                << run.err.toStdString();
        }

        // The link is left as it was, and so is what it leads to.
        EXPECT_EQ(QFileInfo(settings).symLinkTarget(), target);
        if (c.targetMode) {
            EXPECT_EQ(modeOf(target), *c.targetMode);
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), text);
        } else {
            EXPECT_FALSE(QFileInfo::exists(target));
        }
        EXPECT_EQ(QDir(dir.file(QStringLiteral("config")))
                      .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                  QStringList{QStringLiteral("connection.ini")});
    }
}

} // namespace
