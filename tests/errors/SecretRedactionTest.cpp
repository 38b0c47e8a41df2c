// Passwords never reach the error dialog's screen, clipboard or technical text.
#include "ErrorsFixture.h"

#include "data/session/ServerSessionSetup.h"
#include "errors/SecretRedaction.h"
#include "platform/db/Database.h"
#include "platform/ui/widgets/Memo.h"

#include <stdexcept>

using errors::redactSecrets;
using platform::db::Database;
using platform::db::DatabaseError;

TEST(RedactSecrets, TakesOutKnownSecretsAndWhatFollowsIdentifiedBy) {
    struct Case {
        const char* name;
        QString text;
        QStringList secrets;
        QString expected;
    };
    const Case cases[] = {
        {"no secret in the text",
         "ORA-00942: table or view does not exist",
         {"s3nha"},
         "ORA-00942: table or view does not exist"},
        {"every occurrence",
         "ORA-00904: \"s3nha\": invalid identifier (s3nha)",
         {"s3nha"},
         "ORA-00904: \"***\": invalid identifier (***)"},
        {"the longer of two overlapping secrets first", "x abc-123 y", {"abc", "abc-123"}, "x *** y"},
        {"empty secrets are ignored", "texto", {"", "outra"}, "texto"},
        {"a quoted role password",
         "SET ROLE VANTO_USER IDENTIFIED BY \"Segredo 1\" failed",
         {},
         "SET ROLE VANTO_USER IDENTIFIED BY *** failed"},
        {"a bare one, any case, up to the end of the word",
         "set role x identified   by segredo; next",
         {},
         "set role x identified   by ***; next"},
        {"a quote left open", "IDENTIFIED BY 'abc", {}, "IDENTIFIED BY ***"},
        {"case matters for known secrets", "Senha SENHA", {"SENHA"}, "Senha ***"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(redactSecrets(c.text, c.secrets), c.expected) << c.name;
}

class SecretsInErrorsTest : public ErrorsFixture {};

TEST_F(SecretsInErrorsTest, KnownSecretsAreThoseOfTheSessionsPasswordParameters) {
    Database other;
    other.setDatabaseName("Outra");
    other.setParams(
        {"SERVER NAME=x.db", "USER NAME=fulano", "ROLE PASSWORD=papel-42", "Senha Extra=extra-7"});
    const QStringList secrets = errors::knownSecrets();
    EXPECT_TRUE(secrets.contains("pw-Relatorio-7"));
    EXPECT_TRUE(secrets.contains("papel-42"));
    EXPECT_TRUE(secrets.contains("extra-7"));
    EXPECT_FALSE(secrets.contains("fulano"));
    EXPECT_FALSE(secrets.contains("x.db"));
}

// The text shown, the technical text and the clipboard of an error hold no secret.
TEST_F(SecretsInErrorsTest, NeitherShownNorCopiedNorKept) {
    const QString rolePassword = QStringLiteral("secret-Papel-9");

    // A connection of its own whose after-connect step enables the role with a wrong password.
    Database own;
    own.setDatabaseName("Conexao_Propria");
    own.setDriverName("ORACLE");
    own.setParams({"SERVER NAME=" + path, "USER NAME=relatorio", "PASSWORD=pw-Relatorio-7"});
    own.setAfterConnect([&](Database&) { data::prepareServerSession("Conexao_Propria", rolePassword, 1); });
    std::optional<DatabaseError> afterConnect;
    try {
        own.open();
    } catch (const DatabaseError& e) {
        afterConnect = e;
    }
    ASSERT_TRUE(afterConnect);
    own.close();

    const std::runtime_error echoed(
        "ORA-00904: \"pw-Relatorio-7\": invalid identifier in SET ROLE VANTO_USER IDENTIFIED BY \"" +
        rolePassword.toStdString() + "\"");
    const std::exception* errors[] = {&*afterConnect, &echoed};
    for (const std::exception* error : errors) {
        SCOPED_TRACE(error->what());
        QString memo;
        translate(*error, [&](QWidget*) {
            memo = dialog->Memo1->toPlainText();
            dialog->Copiarinformaestcnicas1->trigger();
        });
        for (const QString& secret : {rolePassword, QStringLiteral("pw-Relatorio-7")}) {
            EXPECT_FALSE(memo.contains(secret)) << memo.toStdString();
            EXPECT_FALSE(dialog->mensagemTecnica().contains(secret))
                << dialog->mensagemTecnica().toStdString();
            EXPECT_FALSE(dialogs.clipboard().text().contains(secret));
        }
        EXPECT_FALSE(memo.isEmpty());
    }
}
