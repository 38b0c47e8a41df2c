/*
 * Reads the current row of any of the three chain statements into a BalanceSheetLine, whether the
 * row comes from an open Query or from a report pipeline. Both kinds of source are reduced to one
 * ColumnReader that yields a QVariant, with an invalid value for a null field. That lets a single
 * function choose the section by ORDEM and read the key and the figure. The six public overloads
 * differ only in the section pair and the column names they pass.
 */
#include "reports/balance_sheet/BalanceSheetLine.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/DataPipeline.h"

#include <functional>

namespace reports::balance_sheet {

namespace {

// A column of the row, null as an invalid value.
using ColumnReader = std::function<QVariant(const char* column)>;

BalanceSheetLine line(const ColumnReader& column, BalanceSheetSection single, BalanceSheetSection perAccount,
                      const char* account, const char* figure) {
    // Null stays null: the line without an account is told apart by it.
    const auto text = [&](const char* name) {
        const QVariant value = column(name);
        return value.isNull() ? QString() : value.toString();
    };
    const bool ofAccount = column("ORDEM").toInt() == 1;
    BalanceSheetLine result;
    result.section = ofAccount ? perAccount : single;
    if (ofAccount) {
        result.conta = text(account);
        result.descricaoConta = text("DESCRICAO_CONTA");
    }
    result.valor = column(figure).toDouble();
    return result;
}

// The reader keeps a reference to the query, so it must not outlive it. Non-string fields come
// back as float, so an integer ORDEM arrives as a double that toInt turns back into an integer.
ColumnReader readerOf(const platform::db::Query& query) {
    return [&query](const char* name) {
        const platform::db::Field& field = query.fieldByName(QString::fromLatin1(name));
        if (field.isNull()) return QVariant();
        return field.dataType() == platform::db::FieldType::String ? QVariant(field.asString())
                                                                   : QVariant(field.asFloat());
    };
}

ColumnReader readerOf(const platform::report::FieldSource& row) {
    return [&row](const char* name) { return row.value(QString::fromLatin1(name)); };
}

} // namespace

namespace {

// Bank-account lines are keyed by NUMERO_CONTA, and this statement's figure column is VALOR_TOTAL,
// not VALOR.
template <typename Row> BalanceSheetLine relatorio(const Row& row) {
    return line(readerOf(row), BalanceSheetSection::Receber, BalanceSheetSection::Banco, "NUMERO_CONTA",
                "VALOR_TOTAL");
}
template <typename Row> BalanceSheetLine estoque(const Row& row) {
    return line(readerOf(row), BalanceSheetSection::Estoque, BalanceSheetSection::OutroAtivo, "CONTA",
                "VALOR");
}
template <typename Row> BalanceSheetLine passivo(const Row& row) {
    return line(readerOf(row), BalanceSheetSection::Pagar, BalanceSheetSection::Passivo, "CONTA", "VALOR");
}

} // namespace

BalanceSheetLine relatorioLine(const platform::db::Query& query) {
    return relatorio(query);
}
BalanceSheetLine estoqueLine(const platform::db::Query& query) {
    return estoque(query);
}
BalanceSheetLine passivoLine(const platform::db::Query& query) {
    return passivo(query);
}
BalanceSheetLine relatorioLine(const platform::report::FieldSource& row) {
    return relatorio(row);
}
BalanceSheetLine estoqueLine(const platform::report::FieldSource& row) {
    return estoque(row);
}
BalanceSheetLine passivoLine(const platform::report::FieldSource& row) {
    return passivo(row);
}

} // namespace reports::balance_sheet
