/*
 * Generates kTitlesPerScale payable titles per unit of scale, each with its payments and, for
 * some, an allocation to commitments. draftTitle shapes a title from the profiles, and this writer
 * adds the supplier and the allocations. The draws from the shared random source follow a fixed
 * order per title, so adding or moving one changes every later title.
 */
#include "PayableWriter.h"

#include "TableWriter.h"
#include "TitleDraft.h"

#include <array>
#include <cmath>

namespace server::demo {
namespace {

// Scale 100 gives 500,000 titles.
constexpr qint64 kTitlesPerScale = 5000;

// Kinds: 1 trade bill, 2 invoice, 3 bank slip, 4 cheque, 5 receipt, 6 contract.
constexpr std::array kPurchaseKinds{1, 2, 3};
constexpr std::array kOtherKinds{3, 4, 5};
constexpr std::array kCommitmentKinds{5, 6};

// 'M' purchases of materials, 'O' other payables, 'D'/'T' titles of commitments.
const std::array kProfiles{
    OriginProfile{'M', 45, kPurchaseKinds, 120.0, 35000.0, "NFE"},
    OriginProfile{'O', 25, kOtherKinds, 60.0, 8000.0, "DOC"},
    OriginProfile{'D', 18, kCommitmentKinds, 1500.0, 90000.0, "DEP"},
    OriginProfile{'T', 12, kCommitmentKinds, 1500.0, 90000.0, "TRF"},
};

// Titles of commitments are mostly liabilities; purchases are charged to cost centres (results).
char commitmentGroupType(DemoRandom& random, bool ofCommitment) {
    // Titles that are not of a commitment return 'R' without a draw. Otherwise draws 1 to 70 give
    // 'P' (70%), 71 to 85 'R' (15%), 86 to 90 'A' (5%) and 91 to 100 the group without a type
    // (10%).
    if (!ofCommitment) return 'R';
    const int draw = random.between(1, 100);
    return draw <= 70 ? 'P' : (draw <= 85 ? 'R' : (draw <= 90 ? 'A' : 0));
}

} // namespace

void writePayables(DemoContext& context, const DemoCommitments& commitments) {
    TableWriter titles(context.connection, "VANTO_FIN__TITULO_PAGAR",
                       {"SEQUENCIAL_TITULO_PAGAR", "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_EMPRESA",
                        "CODIGO_EMPRESA_LOCAL", "CODIGO_FORNECEDOR", "ORIGEM", "NUMERO_DOCUMENTO",
                        "DATA_EMISSAO", "DATA_VENCIMENTO", "DATA_BAIXA", "VALOR"});
    TableWriter payments(context.connection, "VANTO_FIN__PAGAMENTO_TITULO",
                         {"SEQUENCIAL_PAGAMENTO", "SEQUENCIAL_TITULO_PAGAR", "DATA_PAGAMENTO", "VALOR_PAGO"});
    TableWriter allocations(
        context.connection, "VANTO_FIN__CUSTO_TITULO_PAGAR",
        {"SEQUENCIAL_CUSTO_TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR", "CODIGO_EMPENHO", "VALOR"});
    const DemoCalendar& calendar = context.calendar;
    DemoRandom& random = context.random;
    // Payment and allocation numbers run on across all titles and do not restart per title.
    qint64 paymentSequence = 0;
    qint64 allocationSequence = 0;
    const qint64 count = kTitlesPerScale * context.scale;
    for (qint64 sequence = 1; sequence <= count; ++sequence) {
        const TitleDraft t = draftTitle(random, calendar, kProfiles, sequence);
        // The supplier is drawn after draftTitle has made its draws, and DATA_BAIXA stays NULL
        // while the title is unsettled.
        titles.insert({sequence, qint64(t.titleKind), qint64(t.owner.company), qint64(t.owner.localCompany),
                       qint64(random.between(1, 250)), t.origin(), t.documentNumber,
                       calendar.date(t.issueDay), calendar.date(t.dueDay),
                       t.settlement.settled() ? Value{calendar.date(t.settlement.settledDay)} : Value{},
                       t.value});
        for (int i = 0; i < t.settlement.paymentCount; ++i) {
            const TitleSettlement::Payment& p = t.settlement.payments[std::size_t(i)];
            payments.insert({++paymentSequence, sequence, calendar.date(p.day), p.amount});
        }

        const bool ofCommitment = t.profile->origin == 'D' || t.profile->origin == 'T';
        // Titles of commitments always get allocations; other titles get them 30% of the time, and
        // that chance is drawn only for them.
        if (!ofCommitment && !random.chance(0.3)) continue;
        // Some titles are split between two commitments.
        const int parts = random.chance(0.15) ? 2 : 1;
        double rest = t.value;
        for (int part = 1; part <= parts; ++part) {
            // The first of two parts takes 30 to 70% of the value and the last part takes what
            // remains, each rounded to cents, so the shares add up to the value. For 1000.00 and a
            // draw of 42: 420.00, then 580.00.
            const double share =
                std::round((part == parts ? rest : t.value * random.between(30, 70) / 100.0) * 100.0) / 100.0;
            rest -= share;
            // The commitment belongs to the title's company; pick throws when that company has no
            // commitment of the drawn type.
            const int commitment =
                commitments.pick(random, t.owner.company, commitmentGroupType(random, ofCommitment));
            allocations.insert({++allocationSequence, sequence, qint64(commitment), share});
        }
    }
}

} // namespace server::demo
