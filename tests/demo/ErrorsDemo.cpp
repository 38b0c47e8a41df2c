// Shows the error dialog or the accounting inconsistency report over a small throw-away server
// database, for a look at them on a display:  errors_demo dialog|report
#include "DemoDatabase.h"
#include "errors/U_Erro.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db_embedded/EmbeddedServerRegistration.h"
#include "platform/ui/Application.h"

#include <QApplication>

namespace {

// Runs one statement on the "Data_Base" connection; a server error leaves as a DatabaseError.
void run(const QString& sql) {
    platform::db::Query query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.setSql(sql);
    query.execSql();
}

// The error the server raises for the statement.
platform::db::DatabaseError failureOf(const QString& sql) {
    // Only DatabaseError is caught. If the statement succeeds, a DatabaseError with a fixed note
    // is returned instead, so Translate always gets an error.
    try {
        run(sql);
    } catch (const platform::db::DatabaseError& e) {
        return e;
    }
    return platform::db::DatabaseError(QStringLiteral("(o servidor não falhou)"));
}

void noteInconsistencies() {
    // Company 1 is added before the inconsistencies that refer to it.
    run(QStringLiteral(
        "insert into vanto_fis.empresa (codigo_empresa, razao_social) values (1, 'Comercial Alfa Ltda')"));
    // Each entry is the argument list of ADICIONA_INCONSISTENCIA: company, date, a number, a
    // document kind, a document code and the message. The second message is long.
    const char* const rows[] = {
        "1, to_date('04/03/2024','DD/MM/YYYY'), 1201, 'NF-E SAÍDA', '000.123', 'Conta contábil do cliente "
        "não "
        "cadastrada no plano de contas da empresa.'",
        "1, to_date('04/03/2024','DD/MM/YYYY'), 1202, 'DUPLICATA', '000.124/1', 'Centro de custo 4.1.02 "
        "inativo "
        "desde 01/01/2024: o lançamento de receita não pode ser contabilizado sem um centro de custo ativo. "
        "Revise o cadastro do produto e o parâmetro de contabilização da operação fiscal antes de "
        "reprocessar "
        "o documento; enquanto isso, o documento fica pendente de contabilização no período.'",
        "1, to_date('05/03/2024','DD/MM/YYYY'), 1203, 'BAIXA TÍTULO', '000.125', 'Histórico padrão 17 sem "
        "conta "
        "de contrapartida.'",
    };
    for (const char* row : rows)
        run(QStringLiteral("BEGIN VANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.ADICIONA_INCONSISTENCIA(%1); END;")
                .arg(QString::fromUtf8(row)));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The registration object keeps the embedded driver registered until main ends, from before
    // the database is built.
    const platform::db::EmbeddedServerRegistration embeddedDriver;
    const QString kind = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("dialog");
    const DemoDatabase database;
    platform::FormatSettings::process().shortDateFormat = QStringLiteral("dd/mm/yyyy");

    platform::ui::Application library;
    F_Erro = library.create<TF_Erro>();
    if (kind == QLatin1String("report")) {
        // In report mode the verification call fails over the noted rows, and that error goes to
        // Translate; any other argument takes the dialog path with a query on a table that does
        // not exist.
        noteInconsistencies();
        F_Erro->Translate(nullptr,
                          failureOf(QStringLiteral(
                              "BEGIN VANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.VERIFICA_INCONSISTENCIA; END;")));
    } else {
        F_Erro->Translate(nullptr, failureOf(QStringLiteral("select * from vanto.tabela_inexistente")));
    }
    // No event loop is started; the program ends once Translate returns.
    return 0;
}
