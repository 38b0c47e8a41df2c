// The error dialog hands the server the error's text as it came, and shows and copies it with the
// passwords taken out where they stand.
#include "ErrorsFixture.h"

#include "data/session/ServerSessionSetup.h"
#include "platform/db/Database.h"
#include "platform/ui/widgets/Memo.h"

#include <stdexcept>

using platform::db::Database;
using platform::db::DatabaseError;

class SecretsInErrorsTest : public ErrorsFixture {};

// A password may read like part of an error ("1" is in most codes, a schema name in object names):
// the server still finds the code and names it reads, whatever passwords the process holds.
TEST_F(SecretsInErrorsTest, AShortOrCommonPasswordChangesNothingTheServerReads) {
    Database other;
    other.setDatabaseName("Outra");
    other.setParams({"SERVER NAME=x.db", "USER NAME=fulano", "PASSWORD=1", "ROLE PASSWORD=VANTO_FIS"});
    const struct {
        const char* what;
        QString raw;
        QString shown;
    } cases[] = {
        {"a mapped code holding the password", "ORA-01017: invalid username/password; logon denied",
         QStringLiteral("Usuário ou senha inválidos. Acesso negado.")},
        {"the server's own text naming a schema",
         QStringLiteral("ORA-20001: Lançamento 1 bloqueado em VANTO_FIS.LANCAMENTO\nORA-06512: at line 1"),
         QStringLiteral("Lançamento 1 bloqueado em VANTO_FIS.LANCAMENTO")},
        {"a text without a code", QStringLiteral("Falha ao gravar VANTO_FIS.EMPRESA 1"),
         QStringLiteral("Falha ao gravar VANTO_FIS.EMPRESA 1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString memo;
        translate(std::runtime_error(c.raw.toStdString()), [&](QWidget*) {
            memo = dialog->Memo1->toPlainText();
            dialog->Copiarinformaestcnicas1->trigger();
        });
        EXPECT_EQ(memo, c.shown);
        EXPECT_EQ(dialog->technicalMessage(), c.raw);
        EXPECT_EQ(dialogs.clipboard().text(), technicalInformation(c.shown, c.raw));
    }
}

// Passwords that stand where a secret stands are neither shown nor copied; the technical text is
// kept as it came.
TEST_F(SecretsInErrorsTest, NeitherShownNorCopied) {
    const QString rolePassword = QStringLiteral("secret-Papel-9");
    const QString password = QStringLiteral("pw-Relatorio-7");

    // A connection of its own whose after-connect step enables the role with a wrong password.
    Database own;
    own.setDatabaseName("Conexao_Propria");
    own.setDriverName("ORACLE");
    own.setParams({"SERVER NAME=" + path, "USER NAME=relatorio", "PASSWORD=" + password});
    own.setAfterConnect([&](Database&) { data::prepareServerSession("Conexao_Propria", rolePassword, 1); });
    std::optional<DatabaseError> afterConnect;
    try {
        own.open();
    } catch (const DatabaseError& e) {
        afterConnect = e;
    }
    ASSERT_TRUE(afterConnect);
    own.close();

    // The server knows no code in these: it gives them back as they came, and so they are shown.
    const std::runtime_error echoed(("Falha ao conectar relatorio/" + password + "@" + path +
                                     " com USER NAME=relatorio PASSWORD=" + password +
                                     " e SET ROLE VANTO_USER IDENTIFIED BY \"" + rolePassword + "\"")
                                        .toStdString());
    const std::runtime_error mapped(
        ("ORA-00904: invalid identifier in SET ROLE VANTO_USER IDENTIFIED BY " + rolePassword).toStdString());
    const std::exception* errors[] = {&*afterConnect, &echoed, &mapped};
    for (const std::exception* error : errors) {
        SCOPED_TRACE(error->what());
        QString memo;
        translate(*error, [&](QWidget*) {
            memo = dialog->Memo1->toPlainText();
            dialog->Copiarinformaestcnicas1->trigger();
        });
        EXPECT_FALSE(memo.isEmpty());
        for (const QString& secret : {rolePassword, password}) {
            EXPECT_FALSE(memo.contains(secret)) << memo.toStdString();
            EXPECT_FALSE(dialogs.clipboard().text().contains(secret))
                << dialogs.clipboard().text().toStdString();
        }
        EXPECT_EQ(dialog->technicalMessage(), QString::fromUtf8(error->what()));
    }
    EXPECT_EQ(dialogs.clipboard().text(),
              technicalInformation(QStringLiteral("Nome de coluna inválido no comando enviado ao servidor."),
                                  "ORA-00904: invalid identifier in SET ROLE VANTO_USER IDENTIFIED BY ***"));
}
