/*
 * Builds balance-sheet test data by inserting rows into the server's schema tables through one
 * insert helper that binds named parameters, and turns query rows and expected cells into " |
 * "-separated text so they compare as plain strings. SetUp adds the one title species every
 * payable refers to and prepares the three chain queries. Tests add their rows first, then call
 * run, which binds the parameters and opens relatorio with an after-open hook that also fills
 * estoque and passivo; only after that can lines, figure and sumWhere read results. Counters in
 * the fixture for commitment groups, stock movements and the material group keep generated keys
 * unique within one test.
 */
#include "BalanceSheetFixture.h"

#include "data/U_VANTO.h"
#include "platform/core/DateTime.h"

#include <cmath>

using platform::DateTime;
using platform::Variant;
using platform::db::FieldType;
using platform::db::Query;
using reports::balance_sheet::BalanceSheetParameters;

namespace {

std::string number(double value) {
    // Six decimals is what the stock line keeps; "-0" and "0" are the same figure.
    const double rounded = std::round(value * 1e6) / 1e6;
    QString text = QString::number(rounded == 0 ? 0.0 : rounded, 'f', 6);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
    return text.toStdString();
}

} // namespace

void BalanceSheetFixture::SetUp() {
    VantoServerFixture::SetUp();
    // Nothing is inserted when the server fixture skipped or failed, so the test stops without
    // further errors.
    if (IsSkipped() || HasFatalFailure()) return;
    // addPayable always uses species 1, so it has to exist before any payable is inserted.
    insert("vanto_fin.especie_titulo", {{"sequencial_especie_titulo", Variant(1)}, {"sigla", Variant("DP")}});
    reports::balance_sheet::prepareQr_Relatorio(relatorio);
    reports::balance_sheet::prepareQr_Estoque(estoque);
    reports::balance_sheet::prepareQr_Passivo(passivo);
}

Variant BalanceSheetFixture::day(int d, int m, int y) {
    return Variant::date(days(d, m, y));
}

double BalanceSheetFixture::days(int d, int m, int y) {
    return DateTime::fromDate(y, m, d);
}

BalanceSheetParameters BalanceSheetFixture::march(double empresa, double empresaLocal) {
    // The period runs over March, with both the end date and the base date on its last day.
    return {empresa, empresaLocal, days(1, 3), days(31, 3), days(31, 3)};
}

// Builds "insert into t (a, b) values (:a, :b)" from the pairs in their order and binds each value
// under its own name.
void BalanceSheetFixture::insert(const QString& table, const Binds& values) {
    QStringList names;
    QStringList marks;
    for (const auto& [name, value] : values) {
        names << name;
        marks << u':' + name;
    }
    exec(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, names.join(", "), marks.join(", ")),
         values);
}

void BalanceSheetFixture::addReceivable(const Receivable& r) {
    insert("vanto_fin.titulo_receber", {{"sequencial_titulo_receber", Variant(r.id)},
                                        {"sequencial_especie_titulo", Variant(r.especie)},
                                        {"codigo_empresa", Variant(r.empresa)},
                                        {"codigo_empresa_local", Variant(r.empresaLocal)},
                                        {"codigo_empenho", r.empenho},
                                        {"origem", Variant(r.origem)},
                                        {"data_emissao", r.emissao},
                                        {"data_vencimento", r.vencimento},
                                        {"data_baixa", r.baixa},
                                        {"valor", Variant(r.valor)},
                                        {"taxa_juros_dia", Variant(r.jurosDia)},
                                        {"percentual_multa", Variant(r.multa)}});
}

void BalanceSheetFixture::addReceipt(int id, int titulo, const Variant& data, double valor) {
    insert("vanto_fin.recebimento_titulo", {{"sequencial_recebimento", Variant(id)},
                                            {"sequencial_titulo_receber", Variant(titulo)},
                                            {"data_recebimento", data},
                                            {"valor_recebido", Variant(valor)}});
}

void BalanceSheetFixture::addPayable(const Payable& p) {
    insert("vanto_fin.titulo_pagar", {{"sequencial_titulo_pagar", Variant(p.id)},
                                      {"sequencial_especie_titulo", Variant(1)},
                                      {"codigo_empresa", Variant(p.empresa)},
                                      {"codigo_empresa_local", Variant(p.empresaLocal)},
                                      {"origem", Variant(p.origem)},
                                      {"data_emissao", p.emissao},
                                      {"data_vencimento", day(31, 12)},
                                      {"data_baixa", p.baixa},
                                      {"valor", Variant(p.valor)}});
}

void BalanceSheetFixture::addPayment(int id, int titulo, const Variant& data, double valor) {
    insert("vanto_fin.pagamento_titulo", {{"sequencial_pagamento", Variant(id)},
                                          {"sequencial_titulo_pagar", Variant(titulo)},
                                          {"data_pagamento", data},
                                          {"valor_pago", Variant(valor)}});
}

void BalanceSheetFixture::addAllocation(int id, int titulo, int empenho, const Variant& valor) {
    insert("vanto_fin.custo_titulo_pagar", {{"sequencial_custo_titulo_pagar", Variant(id)},
                                            {"sequencial_titulo_pagar", Variant(titulo)},
                                            {"codigo_empenho", Variant(empenho)},
                                            {"valor", valor}});
}

void BalanceSheetFixture::addCommitment(int empenho, const Variant& tipo, const Variant& conta) {
    // Each commitment gets a fresh group of its own, because the type is stored on the group
    // rather than on the commitment.
    const int grupo = ++m_nextGroup;
    insert("vanto_ger.grupo_empenho", {{"codigo_grupo_empenho", Variant(grupo)}, {"tipo", tipo}});
    insert("vanto_ger.empenho", {{"codigo_empenho", Variant(empenho)},
                                 {"codigo_grupo_empenho", Variant(grupo)},
                                 {"codigo_conta_contabil", conta}});
}

void BalanceSheetFixture::addAccount(int codigo, const QString& conta, const QString& descricao) {
    insert("vanto_fis.conta_contabil", {{"codigo_conta_contabil", Variant(codigo)},
                                        {"conta", Variant(conta)},
                                        {"descricao", Variant(descricao)}});
}

void BalanceSheetFixture::addBankAccount(const BankAccount& b) {
    insert("vanto_fin.conta_corrente", {{"sequencial_conta_corrente", Variant(b.id)},
                                        {"codigo_empresa", Variant(b.empresa)},
                                        {"numero_conta", Variant(b.numero)},
                                        {"digito", b.digito},
                                        {"nome", Variant(b.nome)},
                                        {"ativa", Variant(b.ativa)},
                                        {"incide_fluxo", Variant(b.incideFluxo)},
                                        {"saldo_inicial", Variant(b.saldoInicial)}});
}

void BalanceSheetFixture::addBankMovement(int conta, const Variant& data, double debito, double credito) {
    insert("vanto_fin.saldo_conta", {{"sequencial_conta_corrente", Variant(conta)},
                                     {"data", data},
                                     {"valor_debito", Variant(debito)},
                                     {"valor_credito", Variant(credito)}});
}

void BalanceSheetFixture::addWarehouse(int codigo, int empresa) {
    insert("vanto_mat.almoxarifado", {{"codigo_almoxarifado", Variant(codigo)},
                                      {"nome", Variant(QStringLiteral("Almoxarifado %1").arg(codigo))},
                                      {"codigo_empresa", Variant(empresa)}});
}

void BalanceSheetFixture::addMaterial(int codigo, const Variant& aplicacaoDireta, bool grupoExiste) {
    // Family 1 and its group 1 are created with the first material only; with grupoExiste false
    // the material points at group 99, which is never inserted.
    if (!m_materialGroup) {
        insert("vanto_mat.familia", {{"codigo_familia", Variant(1)}});
        insert("vanto_mat.grupo", {{"codigo_familia", Variant(1)}, {"codigo_grupo", Variant(1)}});
        m_materialGroup = true;
    }
    insert("vanto_mat.material", {{"codigo_material", Variant(codigo)},
                                  {"codigo_familia", Variant(1)},
                                  {"codigo_grupo", Variant(grupoExiste ? 1 : 99)},
                                  {"aplicacao_direta", aplicacaoDireta}});
}

void BalanceSheetFixture::addProduct(int codigo, int material) {
    insert("vanto_ven.produto",
           {{"codigo_produto", Variant(codigo)}, {"codigo_material", Variant(material)}});
}

void BalanceSheetFixture::addStockMovement(int almoxarifado, int material, const Variant& data,
                                           double quantidade, double custoUnitario) {
    // The stock row for a warehouse and material pair is created on the first movement only; the
    // count comes back as text, so "0" means there is none yet.
    const QStringList kept = column(QStringLiteral("select count(*) from vanto_mat.estoque where "
                                                   "codigo_almoxarifado = %1 and codigo_material = %2")
                                        .arg(almoxarifado)
                                        .arg(material));
    if (kept.value(0) == QLatin1String("0"))
        insert("vanto_mat.estoque",
               {{"codigo_almoxarifado", Variant(almoxarifado)}, {"codigo_material", Variant(material)}});
    // The sign picks an entry (E) or an exit (S), and the quantity is stored as its absolute
    // value; movements are numbered in insertion order.
    insert("vanto_mat.movimento_estoque", {{"sequencial_movimento", Variant(++m_movements)},
                                           {"codigo_almoxarifado", Variant(almoxarifado)},
                                           {"codigo_material", Variant(material)},
                                           {"data_movimento", data},
                                           {"tipo_movimento", Variant(quantidade > 0 ? "E" : "S")},
                                           {"quantidade", Variant(std::abs(quantidade))},
                                           {"custo_unitario", Variant(custoUnitario)}});
}

void BalanceSheetFixture::listWarehouse(int codigo) {
    // Only warehouses passed here take part; the stock detail test lists both.
    data::InserirClausulaIn(1, Variant(codigo));
}

void BalanceSheetFixture::run(const BalanceSheetParameters& parameters) {
    // Closing first lets the open below run again with the new parameters and fire the hook once
    // more; the hook copies the parameters, so it does not depend on the caller's object.
    relatorio.close();
    reports::balance_sheet::bindParameters(relatorio, parameters);
    relatorio.setAfterOpen([this, parameters](Query& opened) {
        reports::balance_sheet::Qr_RelatorioAfterOpen(opened, estoque, passivo, parameters);
    });
    relatorio.open();
}

std::vector<std::string> BalanceSheetFixture::lines(Query& query) {
    std::vector<std::string> result;
    // Cells are joined in field order; integer and float fields go through number(), so 7 and 7.0
    // print alike, and the query is rewound afterwards.
    for (query.first(); !query.eof(); query.next()) {
        std::string text;
        for (const auto* field : query.fields()) {
            if (!text.empty()) text += " | ";
            if (field->isNull())
                text += "null";
            else if (field->dataType() == FieldType::Float || field->dataType() == FieldType::Integer)
                text += number(field->asFloat());
            else
                text += field->asString().toStdString();
        }
        result.push_back(text);
    }
    query.first();
    return result;
}

std::string BalanceSheetFixture::line(std::initializer_list<QVariant> cells) {
    std::string text;
    // String cells print as they are and any other non-null cell goes through number(), matching
    // the formatting of lines().
    for (const QVariant& cell : cells) {
        if (!text.empty()) text += " | ";
        if (cell.isNull())
            text += "null";
        else if (cell.typeId() == QMetaType::QString)
            text += cell.toString().toStdString();
        else
            text += number(cell.toDouble());
    }
    return text;
}

// Adds the column only over rows whose ORDEM equals the given value, then rewinds.
double BalanceSheetFixture::sumWhere(Query& query, const QString& column, int ordem) {
    double sum = 0;
    for (query.first(); !query.eof(); query.next())
        if (query.fieldByName(QStringLiteral("ORDEM")).asInteger() == ordem)
            sum += query.fieldByName(column).asFloat();
    query.first();
    return sum;
}

double BalanceSheetFixture::figure(Query& query, const QString& column) {
    // Reads the current row; a null cell records a non-fatal failure, and its asFloat value is
    // still returned.
    const auto& field = query.fieldByName(column);
    EXPECT_FALSE(field.isNull()) << column.toStdString() << " is null";
    return field.asFloat();
}

std::string serverName(const ::testing::TestParamInfo<Server>& info) {
    return info.param == Server::Embedded ? "Embedded" : "Postgres";
}
