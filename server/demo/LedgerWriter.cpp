/*
 * Writes the accounting reference tables and the commitments from the master data: accounts,
 * commitment groups, commitments, then title kinds. Only writeCommitments draws from the random
 * source, one amount per commitment, in the order DemoCommitments built them.
 */
#include "LedgerWriter.h"

#include "DemoMasterData.h"
#include "TableWriter.h"

namespace server::demo {
namespace {

// Returns nullptr for code 0, which marks a commitment without an account, so callers must test
// the result.
const DemoLedgerAccount* ledgerAccount(int code) {
    for (const DemoLedgerAccount& a : demoLedgerAccounts())
        if (a.code == code) return &a;
    return nullptr;
}

// Callers pass only codes taken from demoCommitmentGroups, as the commitments' group codes are; no
// error is raised for any other code.
const DemoCommitmentGroup& commitmentGroup(int code) {
    for (const DemoCommitmentGroup& g : demoCommitmentGroups())
        if (g.code == code) return g;
    Q_UNREACHABLE();
}

void writeAccounts(DemoContext& context) {
    // One chart of accounts shared by the group: no company on the rows.
    TableWriter accounts(context.connection, "VANTO_FIS__CONTA_CONTABIL",
                         {"CODIGO_CONTA_CONTABIL", "CONTA", "DESCRICAO", "CODIGO_EMPRESA"});
    for (const DemoLedgerAccount& a : demoLedgerAccounts())
        accounts.insert({qint64(a.code), text(a.account), text(a.description), {}});
}

void writeCommitmentGroups(DemoContext& context) {
    TableWriter groups(context.connection, "VANTO_GER__GRUPO_EMPENHO",
                       {"CODIGO_GRUPO_EMPENHO", "DESCRICAO", "TIPO"});
    for (const DemoCommitmentGroup& g : demoCommitmentGroups())
        groups.insert({qint64(g.code), text(g.description), g.type ? text(g.type) : Value{}});
}

void writeCommitments(DemoContext& context, const DemoCommitments& commitments) {
    TableWriter rows(context.connection, "VANTO_GER__EMPENHO",
                     {"CODIGO_EMPENHO", "CODIGO_GRUPO_EMPENHO", "CODIGO_CONTA_CONTABIL", "CODIGO_EMPRESA",
                      "DESCRICAO", "DATA_EMPENHO", "VALOR"});
    for (const DemoCommitment& c : commitments.all()) {
        const DemoLedgerAccount* account = ledgerAccount(c.ledgerAccount);
        // A commitment without an account gets the fixed text for none, e.g. "Créditos Realizáveis
        // - Sem conta contábil"; the group without a type has account 8, so it never ends that
        // way.
        const QString description = QStringLiteral("%1 - %2").arg(
            QString::fromUtf8(commitmentGroup(c.group).description),
            account ? QString::fromUtf8(account->description) : QStringLiteral("Sem conta contábil"));
        // Every commitment is dated on the calendar's first day and valued between 50,000.00 and
        // 500,000.00 in whole cents.
        rows.insert({qint64(c.code), qint64(c.group), account ? Value{qint64(account->code)} : Value{},
                     qint64(c.company), text(description), context.calendar.date(0),
                     context.random.money(50000, 500000)});
    }
}

void writeTitleKinds(DemoContext& context) {
    TableWriter kinds(context.connection, "VANTO_FIN__ESPECIE_TITULO",
                      {"SEQUENCIAL_ESPECIE_TITULO", "SIGLA", "DESCRICAO"});
    for (const DemoTitleKind& k : demoTitleKinds())
        kinds.insert({qint64(k.code), text(k.abbreviation), text(k.description)});
}

} // namespace

void writeLedger(DemoContext& context, const DemoCommitments& commitments) {
    writeAccounts(context);
    writeCommitmentGroups(context);
    writeCommitments(context, commitments);
    writeTitleKinds(context);
}

} // namespace server::demo
