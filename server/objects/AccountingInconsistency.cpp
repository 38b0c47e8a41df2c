#include "ObjectSupport.h"
#include "Packages.h"

namespace server::objects {
namespace {

// VANTO_FIS.PKG_INCONSISTENCIA_CONTABIL
//
// An accounting routine that finds a fault notes it with ADICIONA_INCONSISTENCIA and, at the end,
// VERIFICA_INCONSISTENCIA fails the operation with an error marked CTB_ONLINE when any was noted.
// The noted faults belong to the connection and survive the failure; the client then publishes
// them with GRAVA_INCONSISTENCIA, shows VANTO_FIS.INCONSISTENCIA_CONTABILIZACAO, and clears both
// with ZERA_INCONSISTENCIA and a DELETE of that table.

// ADICIONA_INCONSISTENCIA(codigo_empresa, data, chave, especie, documento, descricao_erro)
void adicionaInconsistencia(sqlite3_context* ctx, sqlite3_value** argv) {
    Session& session = Session::from(ctx);
    OwnStatement insert(session, "INSERT INTO VANTO_FIS__INCONSISTENCIA_PENDENTE "
                                 "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
                                 "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    const SessionState& state = session.state();
    const auto date = dateArgument(argv[1], state);
    insert.bindNumber(1, numberArgument(argv[0], state));
    insert.bindDate(2, date);
    insert.bindNumber(3, numberArgument(argv[2], state));
    insert.bindText(4, textArgument(argv[3]));
    insert.bindText(5, textArgument(argv[4]));
    insert.bindText(6, textArgument(argv[5]));
    insert.run();
    sqlite3_result_null(ctx);
}

// VERIFICA_INCONSISTENCIA: fails with an error marked CTB_ONLINE when faults were noted.
void verificaInconsistencia(sqlite3_context* ctx, sqlite3_value**) {
    OwnStatement pending(Session::from(ctx), "SELECT COUNT(*) FROM VANTO_FIS__INCONSISTENCIA_PENDENTE");
    pending.next();
    if (pending.number(0) > 0)
        throw ServerError(
            QStringLiteral("ORA-20100: CTB_ONLINE - A contabilização encontrou inconsistências."));
    sqlite3_result_null(ctx);
}

// GRAVA_INCONSISTENCIA: publishes the noted faults, in the order they were noted.
void gravaInconsistencia(sqlite3_context* ctx, sqlite3_value**) {
    OwnStatement(Session::from(ctx), "INSERT INTO VANTO_FIS__INCONSISTENCIA_CONTABILIZACAO "
                                     "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
                                     "SELECT CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO "
                                     "FROM VANTO_FIS__INCONSISTENCIA_PENDENTE ORDER BY ROWID")
        .run();
    sqlite3_result_null(ctx);
}

// ZERA_INCONSISTENCIA: forgets the noted faults.
void zeraInconsistencia(sqlite3_context* ctx, sqlite3_value**) {
    OwnStatement(Session::from(ctx), "DELETE FROM VANTO_FIS__INCONSISTENCIA_PENDENTE").run();
    sqlite3_result_null(ctx);
}

} // namespace

void registerAccountingInconsistency(Session& session) {
    session.addFunction("VANTO_FIS__PKG_INCONSISTENCIA_CONTABIL__ADICIONA_INCONSISTENCIA", 6,
                        guarded<adicionaInconsistencia>);
    session.addFunction("VANTO_FIS__PKG_INCONSISTENCIA_CONTABIL__VERIFICA_INCONSISTENCIA", 0,
                        guarded<verificaInconsistencia>);
    session.addFunction("VANTO_FIS__PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA", 0,
                        guarded<gravaInconsistencia>);
    session.addFunction("VANTO_FIS__PKG_INCONSISTENCIA_CONTABIL__ZERA_INCONSISTENCIA", 0,
                        guarded<zeraInconsistencia>);
}

} // namespace server::objects
