#pragma once
// What makes up each figure of the balance sheet: one statement per section, with the chain's
// filters, parameters and server functions, whose rows' VALOR add up to the line's figure.
//
//   section     rows                                         keys of a row
//   Receber     the open receivables of origin F/O           SEQUENCIAL_TITULO_RECEBER
//   Banco       the balance before the end date, then each    SEQUENCIAL_CONTA_CORRENTE
//               movement of that date (VALOR credit - debit)
//   Estoque     each material in each listed warehouse        CODIGO_MATERIAL, CODIGO_ALMOXARIFADO
//   OutroAtivo  the receivables of origin D/T on asset        SEQUENCIAL_TITULO_RECEBER
//               commitments, with their updated values
//   Pagar       the open payables of origin M/O               SEQUENCIAL_TITULO_PAGAR
//   Passivo     each payable of origin D/T with its share     SEQUENCIAL_TITULO_PAGAR
//               on the line's account
//
// Every row begins with its line's key as the chain names it: ORDEM, then CONTA (NUMERO_CONTA for a
// bank account) and DESCRICAO_CONTA in the sections of one line per account. A liability line is
// rounded to cents once, as the chain rounds it; its rows' VALOR are the shares rounded so that they
// add up to that figure exactly (the running total of the shares, in title order, rounded to cents:
// each row takes what its title adds to the rounded running total, the last row what is left of the
// line's figure). PARTE_EXATA keeps the share before rounding.
//
// Usage, from a window over a line of an open report (the chain's parameters, and key 1 of
// VANTO.CLAUSULA_IN still holding the run's warehouses, as they do while its preview is open):
//
//   const BalanceSheetLine line = passivoLine(*form.Qr_Passivo); // on the line's row
//   Query details;
//   prepareLineDetails(details, line, parameters);
//   details.open(); // rows in the line's section's order; sum of VALOR == line.valor
//
// The statement carries the ORDER BY marker of the clause markers, so a title-click sort rewrites
// its order only.
#include "reports/balance_sheet/BalanceSheetLine.h"
#include "reports/balance_sheet/BalanceSheetQueries.h"

#include <array>

namespace platform::db {
class Query;
}

namespace reports::balance_sheet {

inline constexpr std::array kBalanceSheetSections{
    BalanceSheetSection::Receber,    BalanceSheetSection::Banco, BalanceSheetSection::Estoque,
    BalanceSheetSection::OutroAtivo, BalanceSheetSection::Pagar, BalanceSheetSection::Passivo};

// The details of one line: the query is pointed at the library's connection, given the statement of
// the line's section restricted to the line, and bound with the run's parameters and the line's key.
// It is left closed.
void prepareLineDetails(platform::db::Query& query, const BalanceSheetLine& line,
                        const BalanceSheetParameters& parameters);

// The details of every line of a section, ordered as the chain orders its lines; bound, left closed.
void prepareSectionDetails(platform::db::Query& query, BalanceSheetSection section,
                           const BalanceSheetParameters& parameters);

} // namespace reports::balance_sheet
