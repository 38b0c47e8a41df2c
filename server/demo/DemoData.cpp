#include "DemoData.h"

#include "../ServerError.h"
#include "BankWriter.h"
#include "CompanyWriter.h"
#include "DemoCommitments.h"
#include "DemoContext.h"
#include "LedgerWriter.h"
#include "PayableWriter.h"
#include "ReceivableWriter.h"
#include "StockWriter.h"

#include <stdexcept>

namespace server {
namespace {

QStringList databaseUsers(demo::DemoConnection& connection) {
    QStringList users;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(connection.handle(), "SELECT NAME FROM SYS_USERS ORDER BY NAME", -1, &stmt,
                           nullptr) != SQLITE_OK)
        connection.fail();
    while (sqlite3_step(stmt) == SQLITE_ROW)
        users << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return users;
}

} // namespace

DemoSummary fillDemoData(const QString& path, const DemoOptions& options) {
    if (options.scale < 1) throw std::invalid_argument("the demo scale must be at least 1");
    demo::DemoConnection connection(path);
    demo::DemoTransaction transaction(connection);
    const demo::DemoCalendar calendar(options.referenceDate);
    demo::DemoRandom random(options.seed);
    demo::DemoContext context{connection, calendar, random, options.scale};
    const demo::DemoCommitments commitments;

    writeCompanies(context, options.user.isEmpty() ? databaseUsers(connection) : QStringList{options.user});
    writeLedger(context, commitments);
    writeBankAccounts(context);
    writeStock(context);
    writeReceivables(context, commitments);
    writePayables(context, commitments);
    transaction.commit();
    return {connection.rowsWritten()};
}

} // namespace server
