#pragma once
// The fixed part of the demo company group: what a finance user would recognise by name. The
// volumes (titles, movements, materials) are drawn at random around these.
#include "BitmapLogo.h"

#include <span>

namespace server::demo {

enum class LogoStyle { PlainBitmap, WithGraphicHeader, None };

// Head offices are the group's three companies; each has branches. Both are rows of the companies
// table, because a title's local company is a company code as well.
struct DemoCompany {
    int code;
    int headOffice; // its own code for a head office
    const char* name;
    const char* tradeName;
    const char* cnpj;
    const char* city;
    const char* state;
    const char* initials;
    Rgb logoFrom;
    Rgb logoTo;
    LogoStyle logo;
    bool visibleToDemoUser;
};

struct DemoWarehouse {
    int code;
    const char* name;
    int company;
    bool active;
};

struct DemoLedgerAccount {
    int code;
    const char* account;
    const char* description;
};

// Commitment group types: 'A' assets, 'P' liabilities, 'R' results; none counts as results.
struct DemoCommitmentGroup {
    int code;
    const char* description;
    const char* type; // nullptr: no type
};

struct DemoTitleKind {
    int code;
    const char* abbreviation;
    const char* description;
};

struct DemoBankAccount {
    int code;
    int company;
    int bank;
    const char* branch;
    const char* number;
    const char* checkDigit; // nullptr: the account has none
    const char* name;
    bool active;
    bool inCashFlow;
    double openingBalance;
};

struct DemoFamily {
    int code;
    const char* description;
    const char* unit;
    std::span<const char* const> groups;   // numbered 1.. within the family
    std::span<const char* const> articles; // material names of the family
};

std::span<const DemoCompany> demoCompanies();
std::span<const DemoWarehouse> demoWarehouses();
std::span<const DemoLedgerAccount> demoLedgerAccounts();
std::span<const DemoCommitmentGroup> demoCommitmentGroups();
std::span<const DemoTitleKind> demoTitleKinds();
std::span<const DemoBankAccount> demoBankAccounts();
std::span<const DemoFamily> demoFamilies();

} // namespace server::demo
