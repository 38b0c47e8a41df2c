#pragma once
// One unattended run of the balance sheet: opens the database, drives the report form offscreen
// with the options, and writes what was asked for.
#include <QTextStream>

struct BalancoOptions;

// Returns the exit status: 0 done, 1 refused or failed (the reason written to err). Nothing is
// written unless the whole report was computed and every output completed.
int runBalanco(const BalancoOptions& options, QTextStream& out, QTextStream& err);
