// The settings file read on disk, with the environment cleared, exactly as a user wrote it.
#include "platform/core/DeploymentSettings.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <optional>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every variable that load() may read. The fixture clears them all so values from the machine
// running the tests cannot reach load().
const char* const kVariables[] = {"VANTO_SETTINGS", "VANTO_SERVER_NAME", "VANTO_USER_NAME", "VANTO_PASSWORD",
                                  "VANTO_ROLE_PASSWORD"};

class DeploymentSettingsTest : public ::testing::Test {
protected:
    // Saves each variable that is set before unsetting it. It then points VANTO_SETTINGS at the
    // test's own file, which load() reads.
    void SetUp() override {
        for (const char* name : kVariables) {
            if (qEnvironmentVariableIsSet(name)) m_saved.emplace_back(name, qgetenv(name));
            qunsetenv(name);
        }
        qputenv("VANTO_SETTINGS", QFile::encodeName(settingsFile()));
    }
    // Unsets all of them, the VANTO_SETTINGS set in SetUp included, then puts the saved values
    // back.
    void TearDown() override {
        for (const char* name : kVariables)
            qunsetenv(name);
        for (const auto& [name, value] : m_saved)
            qputenv(name, value);
    }

    // One fixed file in the test's temporary directory; each writeSettings overwrites it.
    QString settingsFile() const { return m_dir.file(QStringLiteral("connection.ini")); }
    // Written readable by its owner only, as a file holding passwords must be.
    void writeSettings(const QByteArray& contents, mode_t mode = 0600) {
        writeFile(settingsFile(), contents, mode);
    }
    // An ASSERT failing here returns only from this helper; the calling test goes on.
    static void writeFile(const QString& path, const QByteArray& contents, mode_t mode) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();
        // The mode is set after writing so the file has exactly the mode asked for.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
    }
    // Reads the file back, so tests can show load() left it byte-for-byte as written; empty when
    // it cannot be opened.
    QByteArray writtenSettings() const {
        QFile file(settingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The error load() refuses the file with; nullopt when it reads it.
    std::optional<std::string> loadError(platform::DeploymentSettings& settings) {
        // settings is assigned only when load() succeeds, so after a refusal it keeps what the
        // caller gave it.
        try {
            settings = platform::DeploymentSettings::load();
        } catch (const platform::SettingsError& e) {
            return std::string(e.what());
        }
        return std::nullopt;
    }

    TempDir m_dir;
    // The names point into kVariables, which lives for the whole run.
    std::vector<std::pair<const char*, QByteArray>> m_saved;
};

TEST_F(DeploymentSettingsTest, APasswordIsReadExactlyAsWrittenWhateverItHolds) {
    // Separators, quotes, escapes, comment marks, blanks at either end and non-ASCII text. Each
    // must come back verbatim: no unquoting, trimming or escape handling is applied to a value.
    const char* const passwords[] = {
        "a,b,c",
        "semi;colon",
        "back\\slash\\n",
        "\"quoted\"",
        "\"unbalanced",
        " leading",
        "trailing ",
        "  both  ",
        "\t tab\t",
        "equals=in=it",
        "#hash",
        ";semicolon first",
        "%U0041%20",
        "[bracket]",
        "açúcar ñ €",
        "'single'",
        "a \"mix\", of; \\ all ",
    };
    for (const char* password : passwords) {
        SCOPED_TRACE(password);
        // Both password keys get the same text, so each must be read on its own without one
        // affecting the other.
        const QByteArray contents =
            QByteArray("[connection]\nserver_name=/srv/db/vanto.db\nuser_name=FINANCEIRO\n") +
            "password=" + password + "\nrole_password=" + password + "\n";
        writeSettings(contents);
        platform::DeploymentSettings settings;
        ASSERT_EQ(loadError(settings), std::nullopt);
        EXPECT_EQ(settings.password.toStdString(), password);
        EXPECT_EQ(settings.rolePassword.toStdString(), password);
        EXPECT_EQ(settings.serverName, QStringLiteral("/srv/db/vanto.db"));
        EXPECT_EQ(settings.userName, QStringLiteral("FINANCEIRO"));

        // The environment gives the same value for the same text.
        qputenv("VANTO_PASSWORD", password);
        // VANTO_PASSWORD set to the same bytes must yield the same QString as the file.
        const platform::DeploymentSettings fromEnvironment = platform::DeploymentSettings::load();
        qunsetenv("VANTO_PASSWORD");
        EXPECT_EQ(fromEnvironment.password, settings.password);
        // Loading never rewrites the file.
        EXPECT_EQ(writtenSettings(), contents);
    }
}

// Each case rewrites the file and checks only password and serverName. An empty string means unset
// or not read.
TEST_F(DeploymentSettingsTest, TheFileIsReadByItsLinesSectionsAndComments) {
    const struct {
        const char* what;
        const char* contents;
        const char* password;
        const char* server;
    } cases[] = {
        {"Windows line ends", "[connection]\r\npassword=pw \r\nserver_name=x.db\r\n", "pw ", "x.db"},
        {"no line end at the end", "[connection]\npassword=pw", "pw", ""},
        {"a byte-order mark", "\xEF\xBB\xBF[connection]\npassword=pw\n", "pw", ""},
        {"comments and blank lines", "; top\n# also\n\n[connection]\n  ; indented comment\npassword=pw\n",
         "pw", ""},
        {"blanks around the key", "[connection]\n  password  =pw\n", "pw", ""},
        {"blanks around the section name", "[ connection ]\npassword=pw\n", "pw", ""},
        {"other sections are not read",
         "[other]\npassword=no\n[connection]\npassword=pw\n[more]\npassword=no\n", "pw", ""},
        {"keys outside any section are not read", "password=no\n[connection]\nserver_name=x.db\n", "",
         "x.db"},
        {"an empty value is unset", "[connection]\npassword=\n", "", ""},
        {"keys are case-sensitive", "[connection]\nPassword=no\n", "", ""},
        {"a missing file", nullptr, "", ""},
    };
    // The trace names the case, so a failing one can be found in the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removed first so the missing-file case really has no file, and every case starts from
        // nothing.
        QFile::remove(settingsFile());
        if (c.contents) writeSettings(c.contents);
        platform::DeploymentSettings settings;
        ASSERT_EQ(loadError(settings), std::nullopt);
        EXPECT_EQ(settings.password.toStdString(), c.password);
        EXPECT_EQ(settings.serverName.toStdString(), c.server);
    }
}

// A refusal names the line, the file's path and for a repeated key the key, but never a value.
// Reading a file does not change it.
TEST_F(DeploymentSettingsTest, AFileThatCannotBeReadAsWrittenIsRefusedWithoutShowingItsValues) {
    const struct {
        const char* what;
        QByteArray contents;
        std::string error; // after the file's path
    } cases[] = {
        {"a line that is no key=value", "[connection]\npassword secret\n",
         "line 2 of the settings file %1 is neither [section], key=value nor a comment"},
        {"a key given twice", "[connection]\npassword=secret\nuser_name=U\npassword=other\n",
         "line 4 of the settings file %1 gives password a second time"},
        {"a key given again in a second section of the same name",
         "[connection]\npassword=secret\n[connection]\npassword=other\n",
         "line 4 of the settings file %1 gives password a second time"},
        {"bytes that are not UTF-8", "[connection]\npassword=secr\xE9t\n",
         "the settings file %1 is not UTF-8 text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeSettings(c.contents);
        platform::DeploymentSettings settings;
        const auto error = loadError(settings);
        ASSERT_TRUE(error.has_value());
        // The %1 in the expected text is replaced by the settings path.
        EXPECT_EQ(*error, QString::fromStdString(c.error).arg(settingsFile()).toStdString());
        // "secr" also covers the value that is not valid UTF-8; neither value may appear in the
        // message.
        EXPECT_EQ(error->find("secr"), std::string::npos);
        EXPECT_EQ(error->find("other"), std::string::npos);
        EXPECT_EQ(writtenSettings(), c.contents);
    }
}

TEST_F(DeploymentSettingsTest, ASettingsPathThatIsNoReadableFileIsRefused) {
    // A directory made at the settings path gives the "cannot read" refusal, not a missing-file
    // default.
    QDir().mkpath(settingsFile());
    platform::DeploymentSettings settings;
    EXPECT_EQ(loadError(settings), "cannot read the settings file " + settingsFile().toStdString());
}

// Each variable replaces only its own value. The rest still comes from the file, and the
// environment value is not trimmed.
TEST_F(DeploymentSettingsTest, TheEnvironmentOverridesTheFileValueByValue) {
    writeSettings(
        "[connection]\nserver_name=file.db\nuser_name=FILE\npassword=file-pw\nrole_password=file-role\n");
    qputenv("VANTO_USER_NAME", "ENV");
    qputenv("VANTO_ROLE_PASSWORD", " env role ");
    const platform::DeploymentSettings settings = platform::DeploymentSettings::load();
    EXPECT_EQ(settings.serverName, QStringLiteral("file.db"));
    EXPECT_EQ(settings.userName, QStringLiteral("ENV"));
    EXPECT_EQ(settings.password, QStringLiteral("file-pw"));
    EXPECT_EQ(settings.rolePassword, QStringLiteral(" env role "));
}

// Like a private key: a file whose passwords others can read is not used, and the message says how
// to mend it.
TEST_F(DeploymentSettingsTest, AFileWithPasswordsThatOthersCanReadIsRefusedWithTheMend) {
    const QByteArray withPassword = "[connection]\nuser_name=ANA\npassword=segredo-1\n";
    const QByteArray withRolePassword = "[connection]\nrole_password=papel-2\n";
    const QString blank = m_dir.file(QStringLiteral("my settings.ini"));
    const QString link = m_dir.file(QStringLiteral("link.ini"));
    const struct {
        const char* what;
        QString path; // what VANTO_SETTINGS names
        QByteArray contents;
        mode_t mode;
        // For a refused file, the permission digits the message must quote.
        const char* permissions; // nullptr: the file is read
    } cases[] = {
        {"readable by everyone", settingsFile(), withPassword, 0644, "0644"},
        {"readable by its group", settingsFile(), withPassword, 0640, "0640"},
        {"readable by others only", settingsFile(), withRolePassword, 0604, "0604"},
        {"a path the shell must have quoted", blank, withPassword, 0644, "0644"},
        {"a link to a file others can read", link, withPassword, 0644, "0644"},
        {"owner only", settingsFile(), withPassword, 0600, nullptr},
        {"read-only for its owner", settingsFile(), withRolePassword, 0400, nullptr},
        {"no password in it", settingsFile(), "[connection]\nserver_name=x.db\npassword=\n", 0644, nullptr},
        {"a link to a file of the owner only", link, withPassword, 0600, nullptr},
    };
    // A file holding a non-empty password or role_password is refused when its group or others can
    // read it. Read-only for the owner is accepted. An empty password counts as none, so that file
    // may be world-readable.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // For the link cases the real file is settingsFile(), and VANTO_SETTINGS names the link to
        // it.
        const QString written = c.path == link ? settingsFile() : c.path;
        writeFile(written, c.contents, c.mode);
        // The link of a previous case is removed before it may be made again.
        QFile::remove(link);
        if (c.path == link) {
            ASSERT_TRUE(QFile::link(settingsFile(), link));
        }
        qputenv("VANTO_SETTINGS", QFile::encodeName(c.path));

        platform::DeploymentSettings settings;
        const auto error = loadError(settings);
        if (!c.permissions) {
            EXPECT_EQ(error, std::nullopt);
            continue;
        }
        ASSERT_TRUE(error.has_value());
        // The permissions checked are those of the file the link points to. The message quotes the
        // path as VANTO_SETTINGS gave it, single-quoted in the chmod suggestion only when it holds
        // a blank.
        const QString shellPath = c.path == blank ? "'" + c.path + "'" : c.path;
        EXPECT_EQ(*error, QStringLiteral("the settings file %1 holds passwords and other users can read it "
                                         "(permissions %2); it is not used until only its owner can read "
                                         "it: chmod 600 %3")
                              .arg(c.path, QLatin1String(c.permissions), shellPath)
                              .toStdString());
        EXPECT_EQ(error->find("segredo"), std::string::npos);
        EXPECT_EQ(error->find("papel"), std::string::npos);
        // Nothing is changed on the user's behalf.
        struct stat info {};
        // The mode of the real file is read back to show load() left it as written.
        ASSERT_EQ(::stat(QFile::encodeName(written).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.mode);
    }
}

// Once a password is held, a core dump of the process or another process of the user could read it.
TEST_F(DeploymentSettingsTest, ReadingAPasswordMakesTheProcessUndumpable) {
    // The dumpable flag is process-wide, so its value is saved here and put back after the cases.
    const int dumpableBefore = ::prctl(PR_GET_DUMPABLE);
    const struct {
        const char* what;
        QByteArray contents;
        const char* rolePasswordVariable;
        int dumpable;
    } cases[] = {
        {"no password anywhere", "[connection]\nuser_name=ANA\n", nullptr, 1},
        {"a password from the file", "[connection]\npassword=1\n", nullptr, 0},
        {"a role password from the environment", "[connection]\nuser_name=ANA\n", "role", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset to dumpable before each case, since an earlier case may have cleared it.
        ASSERT_EQ(::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0), 0);
        writeSettings(c.contents);
        if (c.rolePasswordVariable) qputenv("VANTO_ROLE_PASSWORD", c.rolePasswordVariable);
        platform::DeploymentSettings settings;
        EXPECT_EQ(loadError(settings), std::nullopt);
        qunsetenv("VANTO_ROLE_PASSWORD");
        // The flag is cleared once a password comes from the file or the environment, and stays
        // set when neither holds one.
        EXPECT_EQ(::prctl(PR_GET_DUMPABLE), c.dumpable);
    }
    ::prctl(PR_SET_DUMPABLE, dumpableBefore, 0, 0, 0);
}

} // namespace
