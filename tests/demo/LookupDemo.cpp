// Shows one of the search dialogs over a small throw-away server database, for a look at it on a
// display:  lookup_demo word|older|single|report
#include "lookup/C_PesquisaGlobal.h"
#include "lookup/C_PesquisaGlobal2.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "lookup/C_PesquisaGlobal5Report.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db_embedded/EmbeddedServerRegistration.h"
#include "server/schema/Schema.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace {

QString randomSecret() {
    return QString::number(QRandomGenerator::system()->generate64(), 36).toUpper() + QStringLiteral("X9a");
}

void addItems(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE VANTO__ITEM (CODIGO NUMBER, NOME VARCHAR2(60), ATIVO NUMBER);"
                 "INSERT INTO VANTO__ITEM VALUES (1, 'Caneta azul', 1), (2, 'Lápis preto', 1),"
                 " (3, 'Borracha', 0), (4, 'Caderno universitário', 1), (5, 'Régua 30 cm', 0),"
                 " (6, 'Cola branca', 1), (7, 'Tesoura', 1);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const platform::db::EmbeddedServerRegistration embeddedDriver;
    const QString kind = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("word");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("demo.db"));
    const server::Credentials account{QStringLiteral("demo"), randomSecret(), randomSecret()};
    server::createDatabase(path, account);
    addItems(path);

    platform::db::Database database(platform::db::Session::defaultSession());
    database.setDatabaseName(QStringLiteral("Data_Base"));
    database.setDriverName(QStringLiteral("ORACLE"));
    database.setParams({QStringLiteral("SERVER NAME=") + path, QStringLiteral("USER NAME=") + account.user,
                        QStringLiteral("PASSWORD=") + account.password});
    database.setAfterConnect([&](platform::db::Database&) {
        platform::db::Query role;
        role.setDatabaseName(QStringLiteral("Data_Base"));
        role.setSql(QStringLiteral("SET ROLE VANTO_USER IDENTIFIED BY \"%1\"").arg(account.rolePassword));
        role.execSql();
    });

    const QString items = QStringLiteral("select codigo \"Código\", nome \"Descrição\" from vanto.item");
    if (kind == QLatin1String("older")) {
        TF_PesquisaGlobal2 dialog;
        dialog.Open(items, 1, 2, 1, pgWordSearch);
    } else if (kind == QLatin1String("single")) {
        TF_PesquisaGlobal dialog;
        dialog.Query->setSql(
            QStringLiteral("select codigo, nome from vanto.item where upper(nome) like :WordSearch"));
        dialog.WordSearch = true;
        dialog.Open();
    } else if (kind == QLatin1String("report")) {
        TF_PesquisaGlobal5Report dialog;
        dialog.parametrosPesquisa.Sql = QStringLiteral("select 0 sel, codigo, nome, ativo from vanto.item");
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
        dialog.Open();
    } else {
        TF_PesquisaGlobal5 dialog;
        dialog.Open(items, 1, 2, 3, pgWordSearch, QStringLiteral("Código"));
    }
    return 0;
}
