// erp-host as a user starts it: the plug-in it is told to load, or a clear refusal.
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

// exitCode and standard error of one erp-host run; err is compared whole.
struct Outcome {
    int exitCode;
    std::string err;
};

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// Each test has its own temporary folder for the database, log and plug-in files, and a separate
// runtime folder.
class ErpHostTest : public ::testing::Test {
protected:
    // Starts the built erp-host with "--db" always first, an offscreen platform, a settings file
    // that does not exist, fixed credentials, and the log the recording plug-in writes to. The
    // working directory is the temporary folder, so relative names resolve there. The run is given
    // 60 seconds, then its exit code and standard error are returned.
    Outcome erpHost(const QStringList& arguments) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.file(QStringLiteral(".")));
        env.insert(QStringLiteral("VANTO_SETTINGS"), dir.file(QStringLiteral("none.ini")));
        env.insert(QStringLiteral("VANTO_USER_NAME"), QStringLiteral("HOST"));
        env.insert(QStringLiteral("VANTO_PASSWORD"), QStringLiteral("host-pw"));
        env.insert(QStringLiteral("VANTO_ROLE_PASSWORD"), QStringLiteral("HOSTROLE0123456789"));
        env.insert(QStringLiteral("RECORDING_PLUGIN_LOG"), log());
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(dir.file(QStringLiteral(".")));
        process.start(QStringLiteral(ERP_HOST_PATH), QStringList{QStringLiteral("--db"), db()} + arguments);
        process.waitForFinished(60000);
        return {process.exitCode(), process.readAllStandardError().toStdString()};
    }
    QString db() const { return dir.file(QStringLiteral("host.db")); }
    QString log() const { return dir.file(QStringLiteral("calls.log")); }
    // The absolute path a name takes inside the temporary folder, as erp-host should show it in a
    // refusal.
    QString inDir(const char* name) const {
        return QFileInfo(dir.file(QString::fromLatin1(name))).absoluteFilePath();
    }

    TempDir dir;
    TempDir runtimeDir; // owner-only, so that Qt has nothing to say about it
};

// The recording plug-in logs each export as it is called: DBSync, then the report export run
// modally, then LibExit.
TEST_F(ErpHostTest, LoadsThePlugInItIsGivenAndCallsItsExportsInOrder) {
    const Outcome run = erpHost({QStringLiteral("--plugin"), QStringLiteral(RECORDING_PLUGIN_COMPLETE)});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(contents(log()),
              QByteArray("DBSync with a connection\nEx_F_RBalancoPatrimonialFinanceiro modal\nLibExit\n"));
}

// Each file is refused with exit code 1 and one line naming its absolute path and reason. No log
// file may exist, so no export of it was called.
TEST_F(ErpHostTest, AFileThatIsNoUsablePlugInIsRefusedAndNoneOfItRuns) {
    writeFile(dir.file(QStringLiteral("notes.so")),
              QByteArray("This is a text file, not a library.\n").repeated(4));
    writeFile(dir.file(QStringLiteral("empty.so")), "");
    // The first 4096 bytes of a real plug-in: a valid header whose contents point past the end.
    writeFile(dir.file(QStringLiteral("cut.so")), contents(QStringLiteral(PLUGIN_PATH)).left(4096));
    QDir().mkpath(dir.file(QStringLiteral("folder.so")));
    const struct {
        const char* what;
        QString argument;
        QString shownPath;
        std::string reason; // what follows "is not a usable plug-in: "
    } cases[] = {
        {"a missing file", dir.file(QStringLiteral("missing.so")), inDir("missing.so"),
         "there is no such file"},
        {"a bare name is not searched for elsewhere", QStringLiteral("libc.so.6"), inDir("libc.so.6"),
         "there is no such file"},
        {"a folder", dir.file(QStringLiteral("folder.so")), inDir("folder.so"), "it is not a file"},
        {"a text file", dir.file(QStringLiteral("notes.so")), inDir("notes.so"),
         "it is not a shared library"},
        {"an empty file", dir.file(QStringLiteral("empty.so")), inDir("empty.so"),
         "it is not a shared library"},
        {"a library cut short", dir.file(QStringLiteral("cut.so")), inDir("cut.so"),
         "the file is cut short or damaged: its headers point past its end"},
        {"no DBSync", QStringLiteral(RECORDING_PLUGIN_WITHOUT_DBSYNC),
         QStringLiteral(RECORDING_PLUGIN_WITHOUT_DBSYNC), "it does not export DBSync"},
        {"no report export", QStringLiteral(RECORDING_PLUGIN_WITHOUT_SHOW),
         QStringLiteral(RECORDING_PLUGIN_WITHOUT_SHOW),
         "it does not export Ex_F_RBalancoPatrimonialFinanceiro"},
        {"no LibExit", QStringLiteral(RECORDING_PLUGIN_WITHOUT_LIBEXIT),
         QStringLiteral(RECORDING_PLUGIN_WITHOUT_LIBEXIT), "it does not export LibExit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome run = erpHost({QStringLiteral("--plugin"), c.argument});
        EXPECT_EQ(run.exitCode, 1);
        const std::string refusal = "erp-host: " + QFileInfo(c.shownPath).absoluteFilePath().toStdString() +
                                    " is not a usable plug-in: ";
        EXPECT_EQ(run.err, refusal + c.reason + "\n");
        EXPECT_FALSE(QFileInfo::exists(log())) << contents(log()).toStdString();
    }
}

// Usage errors exit with 2, unlike the 1 of a refused plug-in. Only the error's start is compared,
// and neither the database nor the log may exist afterwards.
TEST_F(ErpHostTest, OptionsQtWouldTakeAreRefusedBeforeAnythingHappens) {
    const struct {
        QStringList arguments;
        std::string error;
    } cases[] = {
        {{QStringLiteral("-plugin"), QStringLiteral(RECORDING_PLUGIN_COMPLETE)},
         "erp-host: unknown argument -plugin\n"},
        {{QStringLiteral("--style"), QStringLiteral("fusion")}, "erp-host: unknown argument --style\n"},
        {{QStringLiteral("--plugin")}, "erp-host: --plugin needs a value\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const Outcome run = erpHost(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err.substr(0, c.error.size()), c.error);
        EXPECT_FALSE(QFileInfo::exists(db()));
        EXPECT_FALSE(QFileInfo::exists(log()));
    }
}

} // namespace
