/*
 * Runs a whole demo fill inside one transaction, with one calendar, one seeded random source and
 * the writers called one after another.
 */
#include "DemoData.h"

#include "BankWriter.h"
#include "CompanyWriter.h"
#include "DemoCommitments.h"
#include "DemoContext.h"
#include "LedgerWriter.h"
#include "PayableWriter.h"
#include "ReceivableWriter.h"
#include "SqliteDemoConnection.h"
#include "StockWriter.h"

#include <stdexcept>

namespace server {

// The scale is checked before the file is opened, so an invalid scale touches no database; compact
// runs only after a fill that committed.
DemoSummary fillDemoData(const QString& path, const DemoOptions& options) {
    if (options.scale < 1) throw std::invalid_argument("the demo scale must be at least 1");
    demo::SqliteDemoConnection connection(path);
    const DemoSummary summary = fillDemoData(connection, options);
    connection.compact();
    return summary;
}

DemoSummary fillDemoData(demo::DemoConnection& connection, const DemoOptions& options) {
    if (options.scale < 1) throw std::invalid_argument("the demo scale must be at least 1");
    demo::DemoTransaction transaction(connection);
    const demo::DemoCalendar calendar(options.referenceDate);
    demo::DemoRandom random(options.seed);
    demo::DemoContext context{connection, calendar, random, options.scale};
    const demo::DemoCommitments commitments;

    // The writers draw from the same random source in turn, so reordering these calls changes
    // every later row for a given seed. If any of them throws, the transaction's destructor rolls
    // everything back.
    writeCompanies(context, options.user.isEmpty() ? connection.users() : QStringList{options.user});
    writeLedger(context, commitments);
    writeBankAccounts(context);
    writeStock(context);
    writeReceivables(context, commitments);
    writePayables(context, commitments);
    transaction.commit();
    return {connection.rowsWritten()};
}

} // namespace server
