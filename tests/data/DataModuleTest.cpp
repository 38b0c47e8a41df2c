/*
 * Tests that TDataModule_Library builds its connection from the VANTO_ environment settings and
 * translates grid texts. SetUp creates an embedded server file for user MODULO and points the
 * environment at it before any module is built. TearDown removes those variables so later tests
 * see none of them. currentCompany reads the session company through the module's alias, which
 * connects on first use.
 */
#include "data/U_Datamodule_Library.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db_embedded/EmbeddedServerRegistration.h"
#include "platform/i18n/GridLocalizer.h"
#include "server/schema/Schema.h"
#include "support/TempDir.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class DataModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::db::registerEmbeddedServerDriver(); // the program's part: the library names "ORACLE"
        server::createDatabase(file(), {QStringLiteral("MODULO"), QStringLiteral("pw"), kRolePassword});
        // The settings file is only named inside the temporary directory, not created here.
        qputenv("VANTO_SETTINGS", dir.file(QStringLiteral("none.ini")).toUtf8());
        qputenv("VANTO_SERVER_NAME", file().toUtf8());
        qputenv("VANTO_USER_NAME", "MODULO");
        qputenv("VANTO_PASSWORD", "pw");
        qputenv("VANTO_ROLE_PASSWORD", kRolePassword.toUtf8());
    }
    void TearDown() override {
        for (const char* name : {"VANTO_SETTINGS", "VANTO_SERVER_NAME", "VANTO_USER_NAME", "VANTO_PASSWORD",
                                 "VANTO_ROLE_PASSWORD"})
            qunsetenv(name);
    }
    QString file() const { return dir.file(QStringLiteral("modulo.db")); }

    // Get_Empresa is read back as a floating value, so the tests compare it with EXPECT_DOUBLE_EQ.
    static double currentCompany() {
        platform::db::Query q;
        q.setDatabaseName(TDataModule_Library::alias());
        q.setSql(QStringLiteral("select VANTO.PKG_VANTO.Get_Empresa EMPRESA from dual"));
        q.open();
        return q.fieldByName(QStringLiteral("EMPRESA")).asFloat();
    }

    inline static const QString kRolePassword = QStringLiteral("MODULEROLE0123456789ABCDEFGHI");
    TempDir dir;
};

TEST_F(DataModuleTest, ConnectsWithTheDeploymentSettingsAndSetsTheCompany) {
    TDataModule_Library module;
    const QStringList params = module.Database1->params();
    EXPECT_TRUE(params.contains(QStringLiteral("SERVER NAME=") + file()));
    EXPECT_TRUE(params.contains(QStringLiteral("DEFAULT COMPANY=1")));
    // Building the module only sets its parameters; nothing connects until the first query.
    EXPECT_FALSE(module.Database1->connected());

    EXPECT_DOUBLE_EQ(currentCompany(), 1.0); // the first query connects and runs the after-connect step
    // SetEmpresa switches the company of the session that is already connected, and the next query
    // reads back 5.
    module.SetEmpresa(5);
    EXPECT_DOUBLE_EQ(currentCompany(), 5.0);
}

TEST_F(DataModuleTest, TranslationFileBesideTheExecutableTranslatesTheGridTexts) {
    // The build puts the sample file beside the executables.
    ASSERT_TRUE(QFileInfo::exists(TDataModule_Library::translationFilePath()));
    TDataModule_Library module;
    EXPECT_TRUE(module.cxLocalizer->isActive());
    EXPECT_EQ(module.cxLocalizer->text(platform::i18n::GridTexts::NoData), QStringLiteral("Nenhum dado para exibir"));
}

} // namespace
