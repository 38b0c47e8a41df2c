#pragma once
// What the balance-sheet benchmarks run on either server, written once.
#include <QString>
#include <QStringList>

namespace bench {

// Key 1 of the list table (it belongs to the connection) rewritten with every warehouse, as the
// form does before every request; the write also ends what the server keeps from the run before.
void listEveryWarehouse(const QString& alias);

// One statement summing the amounts of the chain's tables in a single pass, without server
// functions: the floor for the chain.
QStringList bareSumStatement();

} // namespace bench
