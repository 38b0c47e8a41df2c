// Passwords are taken out of a text where they stand in it, and nothing else of the text changes.
#include "platform/core/SecretRedaction.h"

#include <gtest/gtest.h>

namespace {

TEST(RedactSecrets, TakesOutWhatStandsWhereASecretStands) {
    const struct {
        const char* name;
        QString text;
        QString expected;
    } cases[] = {
        {"a password setting", "connect failed: SERVER NAME=x.db USER NAME=ana PASSWORD=1 (no route)",
         "connect failed: SERVER NAME=x.db USER NAME=ana PASSWORD=*** (no route)"},
        {"a two-word name, blanks around the sign, any case", "ROLE PASSWORD = papel-42; Senha Extra=extra-7",
         "ROLE PASSWORD = ***; Senha Extra=***"},
        {"names that only hold the word", "VANTO_PASSWORD=x pwd=y db_passwd='a b' user_senha=\"c, d\"",
         "VANTO_PASSWORD=*** pwd=*** db_passwd=*** user_senha=***"},
        {"a connect string", "ORA-12154 connecting as FINANCEIRO/VANTO_FIS@demo",
         "ORA-12154 connecting as FINANCEIRO/***@demo"},
        {"a quoted connect string password", "sqlplus ana/\"a b@c\"@db", "sqlplus ana/***@db"},
        {"a server address with a password", "could not connect to postgresql://ana:s3nha@host:5432/vanto",
         "could not connect to postgresql://ana:***@host:5432/vanto"},
        {"a quoted role password", "SET ROLE VANTO_USER IDENTIFIED BY \"Segredo 1\" failed",
         "SET ROLE VANTO_USER IDENTIFIED BY *** failed"},
        {"a bare one, any case, up to the end of the word", "set role x identified   by segredo; next",
         "set role x identified   by ***; next"},
        {"a quote left open", "IDENTIFIED BY 'abc", "IDENTIFIED BY ***"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::redactSecrets(c.text).toStdString(), c.expected.toStdString()) << c.name;
}

// A password may read like anything ("1", a schema name): only the place it stands in tells it.
TEST(RedactSecrets, LeavesEveryOtherPartOfTheTextAsItIs) {
    const QString texts[] = {
        "ORA-01017: invalid username/password; logon denied",
        "ORA-00942: table or view does not exist: VANTO_FIS.EMPRESA",
        "ORA-20001: Senha do usuário expirada.",
        "Statement: select * from vanto_fis.empresa where codigo_empresa = :1\n:1 = '1'",
        "the file /home/ana/relatorios/balanco@2026.pdf cannot be written",
        "ORA-01979: missing or invalid password for role 'VANTO_USER'",
        "",
    };
    for (const QString& text : texts)
        EXPECT_EQ(platform::redactSecrets(text).toStdString(), text.toStdString());
}

TEST(IsSecretName, AnyNameHoldingAPasswordWord) {
    for (const char* name : {"PASSWORD", "role_password", "Senha Extra", "PWD", "db_passwd"})
        EXPECT_TRUE(platform::isSecretName(QString::fromLatin1(name))) << name;
    for (const char* name : {"USER NAME", "SERVER NAME", "pass", "DEFAULT COMPANY"})
        EXPECT_FALSE(platform::isSecretName(QString::fromLatin1(name))) << name;
}

} // namespace
