#include "ObjectSupport.h"
#include "Packages.h"

namespace server::objects {

// Tables whose rows belong to one connection, as temporary tables do on the server:
//  - the session values the host hands to the plug-in, among them the connection's password,
//    which must never reach the database file nor another connection;
//  - the accounting inconsistencies: the package keeps those of the failing operation apart
//    (INCONSISTENCIA_PENDENTE) until GRAVA_INCONSISTENCIA publishes them to the report table,
//    and the error dialog's clean-up "DELETE VANTO_FIS.INCONSISTENCIA_CONTABILIZACAO" may then
//    clear the whole table without touching other users' rows.
void createSessionTables(Session& session) {
    static const char* const ddl =
        "CREATE TEMP TABLE IF NOT EXISTS VANTO__VANTO_SESSION "
        "(NAME VARCHAR2(100), C_VALUE VARCHAR2(4000), N_VALUE NUMBER);"
        "CREATE TEMP TABLE IF NOT EXISTS VANTO_FIS__INCONSISTENCIA_CONTABILIZACAO "
        "(CODIGO_EMPRESA NUMBER, DATA DATE, CHAVE NUMBER, ESPECIE VARCHAR2(30), DOCUMENTO VARCHAR2(60), "
        "DESCRICAO_ERRO VARCHAR2(4000));"
        "CREATE TEMP TABLE IF NOT EXISTS VANTO_FIS__INCONSISTENCIA_PENDENTE "
        "(CODIGO_EMPRESA NUMBER, DATA DATE, CHAVE NUMBER, ESPECIE VARCHAR2(30), DOCUMENTO VARCHAR2(60), "
        "DESCRICAO_ERRO VARCHAR2(4000));";
    execOwn(session, ddl);
}

} // namespace server::objects
