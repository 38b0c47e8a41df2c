#include "ObjectSupport.h"
#include "Packages.h"

namespace server::objects {
namespace {

// VANTO.SET_NLS_PARAMETERS: the Brazilian settings every client of the system works with.
void setNlsParameters(sqlite3_context* ctx, sqlite3_value**) {
    SessionState& state = Session::from(ctx).state();
    state.dateFormat = QStringLiteral("DD/MM/YYYY");
    state.decimalSeparator = u',';
    state.groupSeparator = u'.';
    sqlite3_result_null(ctx);
}

// VANTO.PKG_VANTO.SET_EMPRESA(code): the company the session works for; NULL forgets it.
void setEmpresa(sqlite3_context* ctx, sqlite3_value** argv) {
    SessionState& state = Session::from(ctx).state();
    state.company = numberArgument(argv[0], state);
    sqlite3_result_null(ctx);
}

// VANTO.PKG_VANTO.GET_EMPRESA: the company last set, NULL before any.
void getEmpresa(sqlite3_context* ctx, sqlite3_value**) {
    const SessionState& state = Session::from(ctx).state();
    if (state.company)
        resultNumber(ctx, *state.company);
    else
        sqlite3_result_null(ctx);
}

} // namespace

void registerSessionSettings(Session& session) {
    session.addFunction("VANTO__SET_NLS_PARAMETERS", 0, guarded<setNlsParameters>);
    session.addFunction("VANTO__PKG_VANTO__SET_EMPRESA", 1, guarded<setEmpresa>);
    session.addFunction("VANTO__PKG_VANTO__GET_EMPRESA", 0, guarded<getEmpresa>);
}

} // namespace server::objects
