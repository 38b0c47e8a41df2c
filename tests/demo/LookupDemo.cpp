// Shows one of the search dialogs over a small throw-away server database, for a look at it on a
// display:  lookup_demo word|older|single|report
#include "DemoDatabase.h"
#include "lookup/C_PesquisaGlobal.h"
#include "lookup/C_PesquisaGlobal2.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "lookup/C_PesquisaGlobal5Report.h"
#include "platform/db_embedded/EmbeddedServerRegistration.h"

#include <QApplication>
#include <sqlite3.h>

namespace {

// Writes the table straight into the file before anything connects. VANTO__ITEM is what the
// queries below reach as vanto.item, with items 3 and 5 marked ATIVO 0.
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
    // addItems is the fill callback, so it runs on the new file before the connection is
    // configured.
    const DemoDatabase database(addItems);

    // The quoted aliases become the column captions the dialogs show.
    const QString items = QStringLiteral("select codigo \"Código\", nome \"Descrição\" from vanto.item");
    if (kind == QLatin1String("older")) {
        TF_PesquisaGlobal2 dialog;
        dialog.Open(items, 1, 2, 1, pgWordSearch);
    } else if (kind == QLatin1String("single")) {
        TF_PesquisaGlobal dialog;
        // This dialog takes its query directly, with a :WordSearch parameter in the filter, and
        // WordSearch switched on.
        dialog.Query->setSql(
            QStringLiteral("select codigo, nome from vanto.item where upper(nome) like :WordSearch"));
        dialog.WordSearch = true;
        dialog.Open();
    } else if (kind == QLatin1String("report")) {
        TF_PesquisaGlobal5Report dialog;
        // Every row of this query starts with a sel column of 0, used together with multiple
        // selection.
        dialog.parametrosPesquisa.Sql = QStringLiteral("select 0 sel, codigo, nome, ativo from vanto.item");
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
        dialog.Open();
    } else {
        // "word", no argument and any unknown argument open TF_PesquisaGlobal5 on the same query
        // as "older", with "Código" as the last argument.
        TF_PesquisaGlobal5 dialog;
        dialog.Open(items, 1, 2, 3, pgWordSearch, QStringLiteral("Código"));
    }
    // No event loop is started; the program ends when the chosen dialog's Open returns.
    return 0;
}
