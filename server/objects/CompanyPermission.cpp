#include "ObjectSupport.h"
#include "Packages.h"

namespace server::objects {
namespace {

// VANTO.PERMISSAO_EMPRESA(code): 1 when VANTO.USUARIO_EMPRESA lets the session's user see the
// company, else 0 (also for NULL).
void permissaoEmpresa(sqlite3_context* ctx, sqlite3_value** argv) {
    Session& session = Session::from(ctx);
    const auto company = numberArgument(argv[0], session.state());
    bool permitted = false;
    if (company) {
        OwnStatement query(session,
                           "SELECT 1 FROM VANTO__USUARIO_EMPRESA WHERE USUARIO = ?1 AND CODIGO_EMPRESA = ?2");
        query.bindText(1, session.state().user);
        query.bindNumber(2, *company);
        permitted = query.next();
    }
    sqlite3_result_int(ctx, permitted ? 1 : 0);
}

} // namespace

void registerCompanyPermission(Session& session) {
    session.addFunction("VANTO__PERMISSAO_EMPRESA", 1, guarded<permissaoEmpresa>);
}

} // namespace server::objects
