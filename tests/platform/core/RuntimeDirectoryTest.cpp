// The runtime folder a program gets when it was started without one.
#include "platform/core/RuntimeDirectory.h"
#include "support/TempDir.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <optional>

namespace {

const char kVariable[] = "XDG_RUNTIME_DIR";

class RuntimeDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsSet(kVariable)) m_saved = qgetenv(kVariable);
    }
    void TearDown() override {
        if (m_saved)
            qputenv(kVariable, *m_saved);
        else
            qunsetenv(kVariable);
    }

private:
    std::optional<QByteArray> m_saved;
};

TEST_F(RuntimeDirectoryTest, WithoutOneAPrivateFolderIsMadeAndRemovedAgain) {
    for (const bool setButEmpty : {false, true}) {
        if (setButEmpty)
            qputenv(kVariable, QByteArray());
        else
            qunsetenv(kVariable);
        QString made;
        {
            const platform::RuntimeDirectory runtime;
            made = qEnvironmentVariable(kVariable);
            ASSERT_FALSE(made.isEmpty());
            const QFileInfo folder(made);
            EXPECT_TRUE(folder.isDir());
            // Qt takes a runtime folder only when its owner alone may use it.
            EXPECT_EQ(folder.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        EXPECT_FALSE(qEnvironmentVariableIsSet(kVariable));
        EXPECT_FALSE(QFileInfo::exists(made));
    }
}

TEST_F(RuntimeDirectoryTest, AFolderOfTheEnvironmentIsLeftAlone) {
    const TempDir own;
    const QString folder = own.file(QStringLiteral("runtime"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QByteArray path = QFile::encodeName(folder);
    qputenv(kVariable, path);
    {
        const platform::RuntimeDirectory runtime;
        EXPECT_EQ(qgetenv(kVariable), path);
    }
    EXPECT_EQ(qgetenv(kVariable), path);
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

} // namespace
