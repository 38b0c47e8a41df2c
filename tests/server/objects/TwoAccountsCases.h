#pragma once
// Statement cases on each server with two accounts in the chart: 1 "Caixa" (1.1) and 2 "Bancos" (1.2).
#include "support/StatementCases.h"

#include <string>

class TwoAccountsCases : public StatementCasesTest {
protected:
    void SetUp() override {
        StatementCasesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        run({"insert into vanto_fis.conta_contabil (codigo_conta_contabil, conta, descricao) "
             "values (1, '1.1', 'Caixa')",
             "insert into vanto_fis.conta_contabil (codigo_conta_contabil, conta, descricao) "
             "values (2, '1.2', 'Bancos')"});
    }
    // The rows as the failure messages can show them.
    std::string text(const QString& sql, const Binds& binds = {}) { return rows(sql, binds).toStdString(); }
};
