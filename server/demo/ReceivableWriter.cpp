#include "ReceivableWriter.h"

#include "TableWriter.h"
#include "TitleDraft.h"

#include <array>

namespace server::demo {
namespace {

constexpr qint64 kTitlesPerScale = 10000;

// Kinds: 1 trade bill, 2 invoice, 3 bank slip, 4 cheque, 5 receipt, 6 contract.
constexpr std::array kSalesKinds{1, 2, 3};
constexpr std::array kOtherKinds{4, 5};
constexpr std::array kCommitmentKinds{5, 6};

// 'F' invoicing, 'O' other receivables, 'D'/'T' titles of commitments.
const std::array kProfiles{
    OriginProfile{'F', 55, kSalesKinds, 80.0, 18000.0, "NF"},
    OriginProfile{'O', 20, kOtherKinds, 50.0, 5000.0, "REC"},
    OriginProfile{'D', 15, kCommitmentKinds, 1000.0, 60000.0, "DEP"},
    OriginProfile{'T', 10, kCommitmentKinds, 1000.0, 60000.0, "TRF"},
};

// Titles of commitments are mostly assets to realise; the rest are spread over the other groups
// so that the group type filter has something to leave out.
char commitmentGroupType(DemoRandom& random) {
    const int draw = random.between(1, 100);
    return draw <= 70 ? 'A' : (draw <= 80 ? 'P' : (draw <= 90 ? 'R' : 0));
}

} // namespace

void writeReceivables(DemoContext& context, const DemoCommitments& commitments) {
    TableWriter titles(context.connection, "VANTO_FIN__TITULO_RECEBER",
                       {"SEQUENCIAL_TITULO_RECEBER", "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_EMPRESA",
                        "CODIGO_EMPRESA_LOCAL", "CODIGO_EMPENHO", "CODIGO_CLIENTE", "ORIGEM",
                        "NUMERO_DOCUMENTO", "DATA_EMISSAO", "DATA_VENCIMENTO", "DATA_BAIXA", "VALOR",
                        "TAXA_JUROS_DIA", "PERCENTUAL_MULTA"});
    TableWriter receipts(
        context.connection, "VANTO_FIN__RECEBIMENTO_TITULO",
        {"SEQUENCIAL_RECEBIMENTO", "SEQUENCIAL_TITULO_RECEBER", "DATA_RECEBIMENTO", "VALOR_RECEBIDO"});
    const DemoCalendar& calendar = context.calendar;
    DemoRandom& random = context.random;
    qint64 receiptSequence = 0;
    const qint64 count = kTitlesPerScale * context.scale;
    for (qint64 sequence = 1; sequence <= count; ++sequence) {
        const TitleDraft t = draftTitle(random, calendar, kProfiles, sequence);
        const bool ofCommitment = t.profile->origin == 'D' || t.profile->origin == 'T';
        const Value commitment =
            ofCommitment
                ? Value{qint64(commitments.pick(random, t.owner.company, commitmentGroupType(random)))}
                : Value{};
        // Customers pay interest and a fine on overdue trade titles only.
        const bool charged = t.profile->origin == 'F' || t.profile->origin == 'O';
        titles.insert({sequence, qint64(t.titleKind), qint64(t.owner.company), qint64(t.owner.localCompany),
                       commitment, qint64(random.between(1, 400)), t.origin(), t.documentNumber,
                       calendar.date(t.issueDay), calendar.date(t.dueDay),
                       t.settlement.settled() ? Value{calendar.date(t.settlement.settledDay)} : Value{},
                       t.value, charged ? 0.033 : 0.0, charged ? 2.0 : 0.0});
        for (int i = 0; i < t.settlement.paymentCount; ++i) {
            const TitleSettlement::Payment& p = t.settlement.payments[std::size_t(i)];
            receipts.insert({++receiptSequence, sequence, calendar.date(p.day), p.amount});
        }
    }
}

} // namespace server::demo
