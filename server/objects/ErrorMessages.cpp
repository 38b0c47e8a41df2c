#include "ObjectSupport.h"
#include "Packages.h"

#include <QRegularExpression>

namespace server::objects {
namespace {

const QRegularExpression& errorCode() {
    static const QRegularExpression code(QStringLiteral("ORA-(\\d{5})"));
    return code;
}

// Errors ORA-20000 to ORA-20999 are raised by the server's own code with a text meant for the
// user: the text after the code, up to the error stack that may follow it ("ORA-06512: at ...").
std::optional<QString> ownProcedureText(const QString& raw, const QRegularExpressionMatch& match) {
    const int code = match.captured(1).toInt();
    if (code < 20000 || code > 20999) return std::nullopt;
    qsizetype start = match.capturedEnd(0);
    if (start < raw.size() && raw.at(start) == u':') ++start;
    const auto stack = errorCode().match(raw, start);
    const qsizetype end = stack.hasMatch() ? stack.capturedStart(0) : raw.size();
    const QString text = raw.mid(start, end - start).trimmed();
    if (text.isEmpty()) return std::nullopt;
    return text;
}

// VANTO.PKG_ERRO.MENSAGEM_ERRO(raw text): the user text for an error. The first "ORA-NNNNN" code
// of the raw text is looked up in VANTO.MENSAGEM_ERRO; an error the table does not know, or a
// text without a code, is returned as it came, so the user always reads something.
void mensagemErro(sqlite3_context* ctx, sqlite3_value** argv) {
    const auto raw = textArgument(argv[0]);
    if (!raw) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto match = errorCode().match(*raw);
    if (!match.hasMatch()) {
        resultText(ctx, *raw);
        return;
    }
    if (const auto own = ownProcedureText(*raw, match)) {
        resultText(ctx, *own);
        return;
    }
    OwnStatement query(Session::from(ctx),
                       "SELECT MENSAGEM FROM VANTO__MENSAGEM_ERRO WHERE CODIGO_ERRO = ?1");
    query.bindText(1, match.captured(0));
    resultText(ctx, query.next() ? query.text(0).value_or(*raw) : *raw);
}

} // namespace

void registerErrorMessages(Session& session) {
    session.addFunction("VANTO__PKG_ERRO__MENSAGEM_ERRO", 1, guarded<mensagemErro>);
}

} // namespace server::objects
