#include "reports/balance_sheet/BalanceSheetLine.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace reports::balance_sheet {

namespace {

// Null stays null: the line without an account is told apart by it.
QString text(const platform::db::Query& query, const char* column) {
    const platform::db::Field& field = query.fieldByName(QString::fromLatin1(column));
    return field.isNull() ? QString() : field.asString();
}

BalanceSheetLine line(const platform::db::Query& query, BalanceSheetSection single,
                      BalanceSheetSection perAccount, const char* account, const char* figure) {
    const bool ofAccount = query.fieldByName(QStringLiteral("ORDEM")).asInteger() == 1;
    BalanceSheetLine result;
    result.section = ofAccount ? perAccount : single;
    if (ofAccount) {
        result.conta = text(query, account);
        result.descricaoConta = text(query, "DESCRICAO_CONTA");
    }
    result.valor = query.fieldByName(QString::fromLatin1(figure)).asFloat();
    return result;
}

} // namespace

BalanceSheetLine relatorioLine(const platform::db::Query& relatorio) {
    return line(relatorio, BalanceSheetSection::Receber, BalanceSheetSection::Banco, "NUMERO_CONTA",
                "VALOR_TOTAL");
}

BalanceSheetLine estoqueLine(const platform::db::Query& estoque) {
    return line(estoque, BalanceSheetSection::Estoque, BalanceSheetSection::OutroAtivo, "CONTA", "VALOR");
}

BalanceSheetLine passivoLine(const platform::db::Query& passivo) {
    return line(passivo, BalanceSheetSection::Pagar, BalanceSheetSection::Passivo, "CONTA", "VALOR");
}

} // namespace reports::balance_sheet
