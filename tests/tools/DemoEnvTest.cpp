// The settings file scripts/run writes and keeps: owner-only, whole, and never rewritten.
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace {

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

        QProcess script;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VANTO_SETTINGS"), settings);
        env.insert(QStringLiteral("VANTO_SERVER_NAME"), database);
        script.setProcessEnvironment(env);
        script.setWorkingDirectory(QStringLiteral(SOURCE_DIR));
        script.start(
            QStringLiteral("bash"),
            {QStringLiteral("-c"), QStringLiteral("umask 022; set -euo pipefail; source scripts/demo-env")});
        ASSERT_TRUE(script.waitForFinished(60000));
        EXPECT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();

        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(settings).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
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

} // namespace
