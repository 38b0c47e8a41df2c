/*
 * Holds the demo group's fixed reference data as static arrays and hands them out as spans that
 * stay valid for the whole program. The tables refer to one another only by integer codes. A code
 * changed in one table must change wherever it is used, including DemoCommitments.cpp's account
 * table and PayableWriter.cpp's kind lists.
 */
#include "DemoMasterData.h"

#include <array>

namespace server::demo {
namespace {

// Gradient pairs, used as the from and to colours: each head office and its branches share one
// pair, so the logos of one group look alike.
constexpr Rgb kGreen{0x1B, 0x5E, 0x20};
constexpr Rgb kLime{0x9C, 0xCC, 0x65};
constexpr Rgb kNavy{0x0D, 0x47, 0xA1};
constexpr Rgb kSky{0x4F, 0xC3, 0xF7};
constexpr Rgb kRust{0xBF, 0x36, 0x0C};
constexpr Rgb kSand{0xFF, 0xCC, 0x80};

// Codes 1 to 3 are head offices, whose headOffice equals their code; 4 to 7 are branches pointing
// at them. DemoCommitments builds commitments only for head offices, so only codes 1 to 3 have
// any. The last head office and its branch carry no logo and are not visible to the demo user, so
// they get no permission rows.
const std::array kCompanies{
    DemoCompany{1, 1, "Comércio de Alimentos Ipê Ltda", "Ipê Alimentos", "12.345.678/0001-90", "São Paulo",
                "SP", "IA", kGreen, kLime, LogoStyle::PlainBitmap, true},
    DemoCompany{2, 2, "Distribuidora São João de Bebidas S.A.", "São João Bebidas", "23.456.789/0001-01",
                "Belo Horizonte", "MG", "SJ", kNavy, kSky, LogoStyle::WithGraphicHeader, true},
    DemoCompany{3, 3, "Indústria Metalúrgica Araucária Ltda", "Metalúrgica Araucária", "34.567.890/0001-12",
                "Curitiba", "PR", "MA", kRust, kSand, LogoStyle::None, false},
    DemoCompany{4, 1, "Comércio de Alimentos Ipê Ltda - Filial Campinas", "Ipê Campinas",
                "12.345.678/0002-71", "Campinas", "SP", "IC", kGreen, kLime, LogoStyle::PlainBitmap, true},
    DemoCompany{5, 1, "Comércio de Alimentos Ipê Ltda - Filial Santos", "Ipê Santos", "12.345.678/0003-52",
                "Santos", "SP", "IS", kGreen, kLime, LogoStyle::PlainBitmap, true},
    DemoCompany{6, 2, "Distribuidora São João de Bebidas S.A. - Filial Uberlândia", "São João Uberlândia",
                "23.456.789/0002-92", "Uberlândia", "MG", "SU", kNavy, kSky, LogoStyle::WithGraphicHeader,
                true},
    DemoCompany{7, 3, "Indústria Metalúrgica Araucária Ltda - Filial Joinville", "Araucária Joinville",
                "34.567.890/0002-03", "Joinville", "SC", "MJ", kRust, kSand, LogoStyle::None, false},
};

// The third field is the owning company's code; warehouse 4 is the only inactive row.
const std::array kWarehouses{
    DemoWarehouse{1, "Almoxarifado Central", 1, true},
    DemoWarehouse{2, "Depósito de Campinas", 1, true},
    DemoWarehouse{3, "Centro de Distribuição Contagem", 2, true},
    DemoWarehouse{4, "Depósito Antigo Betim (desativado)", 2, false},
    DemoWarehouse{5, "Almoxarifado da Fábrica", 3, true},
};

// Codes 1 to 8 are the ones DemoCommitments.cpp groups by type: 1 to 3 under 'A', 4 to 6 under
// 'P', 7 and 8 under 'R', and 8 again for the group without a type.
const std::array kLedgerAccounts{
    DemoLedgerAccount{1, "1.1.2.01", "Adiantamentos a Fornecedores"},
    DemoLedgerAccount{2, "1.1.2.05", "Impostos a Recuperar"},
    DemoLedgerAccount{3, "1.2.1.03", "Depósitos Judiciais"},
    DemoLedgerAccount{4, "2.1.1.03", "Salários e Encargos a Pagar"},
    DemoLedgerAccount{5, "2.1.2.01", "Empréstimos e Financiamentos"},
    DemoLedgerAccount{6, "2.1.3.02", "Impostos e Contribuições a Recolher"},
    DemoLedgerAccount{7, "3.1.1.01", "Receita Bruta de Vendas"},
    DemoLedgerAccount{8, "4.1.2.04", "Despesas Administrativas"},
};

// The codes and types here must match the keys of accountsByGroupType; the last group's nullptr
// type is written as NULL.
const std::array kCommitmentGroups{
    DemoCommitmentGroup{1, "Créditos Realizáveis", "A"},
    DemoCommitmentGroup{2, "Obrigações de Curto Prazo", "P"},
    DemoCommitmentGroup{3, "Despesas Operacionais", "R"},
    DemoCommitmentGroup{4, "Diversos", nullptr},
};

// Codes 1 to 6 are the numbers PayableWriter's kind lists refer to.
const std::array kTitleKinds{
    DemoTitleKind{1, "DUP", "Duplicata Mercantil"},
    DemoTitleKind{2, "NF", "Nota Fiscal"},
    DemoTitleKind{3, "BOL", "Boleto Bancário"},
    DemoTitleKind{4, "CH", "Cheque"},
    DemoTitleKind{5, "REC", "Recibo"},
    DemoTitleKind{6, "CT", "Contrato"},
};

// Fields in order: code, company, bank, branch, number, check digit, name, active, in cash flow,
// opening balance. Check digits are text, so a letter fits. Account 5 is inactive with a zero
// balance, and account 3 is kept out of the cash flow.
const std::array kBankAccounts{
    DemoBankAccount{1, 1, 1, "1234-5", "45871", "3", "Banco do Brasil - Movimento", true, true, 85000.00},
    DemoBankAccount{2, 1, 341, "0457", "10233", "7", "Itaú - Cobrança", true, true, 42000.00},
    DemoBankAccount{3, 1, 104, "0921", "300125", nullptr, "Caixa - Aplicação Automática", true, false,
                    250000.00},
    DemoBankAccount{4, 2, 237, "3310-2", "88012", "1", "Bradesco - Movimento", true, true, 67000.00},
    DemoBankAccount{5, 2, 33, "1500", "130045", "9", "Santander - Conta Encerrada", false, true, 0.00},
    DemoBankAccount{6, 2, 748, "0116", "55120", nullptr, "Sicredi - Movimento", true, true, 28500.00},
    DemoBankAccount{7, 3, 1, "2877-0", "77801", "X", "Banco do Brasil - Fábrica", true, true, 120000.00},
    DemoBankAccount{8, 3, 104, "1602", "2201", nullptr, "Caixa Econômica - Folha", true, true, 35000.00},
};

// Each list's declared size must equal its number of names: fewer names would leave nullptr
// entries, which the family spans would then expose.
constexpr std::array<const char*, 3> kRawMaterialGroups{"Grãos e Farinhas", "Açúcares e Adoçantes",
                                                        "Óleos e Gorduras"};
constexpr std::array<const char*, 8> kRawMaterials{
    "Farinha de Trigo Tipo 1", "Arroz Agulhinha", "Feijão Carioca", "Açúcar Cristal", "Óleo de Soja",
    "Milho em Grão",           "Café em Grãos",   "Fubá Mimoso"};
constexpr std::array<const char*, 2> kPackagingGroups{"Embalagens Plásticas", "Caixas de Papelão"};
constexpr std::array<const char*, 6> kPackaging{
    "Filme Stretch",   "Saco Plástico 5 kg", "Caixa de Papelão Ondulado",
    "Garrafa PET 2 L", "Tampa Rosqueável",   "Rótulo Adesivo"};
constexpr std::array<const char*, 2> kOfficeGroups{"Papelaria", "Suprimentos de Informática"};
constexpr std::array<const char*, 6> kOffice{"Papel A4 Resma",        "Caneta Esferográfica Azul",
                                             "Toner para Impressora", "Pasta Suspensa",
                                             "Grampeador de Mesa",    "Etiqueta Térmica"};
constexpr std::array<const char*, 3> kProductGroups{"Bebidas", "Mercearia", "Peças Metálicas"};
constexpr std::array<const char*, 8> kProducts{
    "Refrigerante Guaraná 2 L", "Suco de Laranja Integral", "Biscoito Água e Sal", "Chapa de Aço Galvanizado",
    "Parafuso Sextavado M8",    "Água Mineral sem Gás",     "Cerveja Pilsen Lata", "Perfil de Alumínio"};

// Each family pairs a unit with a group span and an article span; both view the static arrays
// above.
const std::array kFamilies{
    DemoFamily{1, "Matéria-Prima", "KG", kRawMaterialGroups, kRawMaterials},
    DemoFamily{2, "Embalagens", "UN", kPackagingGroups, kPackaging},
    DemoFamily{3, "Material de Escritório", "UN", kOfficeGroups, kOffice},
    DemoFamily{4, "Produtos Acabados", "CX", kProductGroups, kProducts},
};

} // namespace

std::span<const DemoCompany> demoCompanies() {
    return kCompanies;
}
std::span<const DemoWarehouse> demoWarehouses() {
    return kWarehouses;
}
std::span<const DemoLedgerAccount> demoLedgerAccounts() {
    return kLedgerAccounts;
}
std::span<const DemoCommitmentGroup> demoCommitmentGroups() {
    return kCommitmentGroups;
}
std::span<const DemoTitleKind> demoTitleKinds() {
    return kTitleKinds;
}
std::span<const DemoBankAccount> demoBankAccounts() {
    return kBankAccounts;
}
std::span<const DemoFamily> demoFamilies() {
    return kFamilies;
}

} // namespace server::demo
