/*
 * Builds the fixed list of commitments for each head office and lets writers draw one at random by
 * company and group type. The constructor numbers the commitments 1.. in company, group and
 * account order. It also indexes their codes under (company, type letter), and pick reads only
 * that index.
 */
#include "DemoCommitments.h"

#include "DemoMasterData.h"

#include <cstring>

namespace server::demo {
namespace {

// Accounting accounts per group type, by account code; 0 stands for "no account".
struct GroupAccounts {
    const char* type;
    std::vector<int> accounts;
};

// The entry with a null type matches only the group that has no type, because sameType treats two
// nulls as equal and one null as different.
const std::vector<GroupAccounts>& accountsByGroupType() {
    static const std::vector<GroupAccounts> table{
        {"A", {1, 2, 3, 0}},
        {"P", {4, 5, 6, 0}},
        {"R", {7, 8}},
        {nullptr, {8}},
    };
    return table;
}

bool sameType(const char* a, const char* b) {
    if (!a || !b) return a == b;
    return std::strcmp(a, b) == 0;
}

char typeCode(const char* type) {
    return type ? type[0] : 0;
}

} // namespace

DemoCommitments::DemoCommitments() {
    int code = 0;
    for (const DemoCompany& company : demoCompanies()) {
        if (company.headOffice != company.code) continue;
        for (const DemoCommitmentGroup& group : demoCommitmentGroups())
            for (const GroupAccounts& byType : accountsByGroupType())
                if (sameType(byType.type, group.type))
                    for (int account : byType.accounts) {
                        // With the four demo groups this makes 4 + 4 + 2 + 1 = 11 per head office,
                        // so company 1 holds codes 1 to 11 and its 'A' commitments are 1 to 4.
                        m_all.push_back({++code, company.code, group.code, account});
                        m_byCompanyAndType[{company.code, typeCode(group.type)}].push_back(code);
                    }
    }
}

int DemoCommitments::pick(DemoRandom& random, int company, char groupType) const {
    // at throws std::out_of_range for a branch, or for a type with no entry, because only head
    // offices are indexed.
    const std::vector<int>& candidates = m_byCompanyAndType.at({company, groupType});
    return candidates[std::size_t(random.between(0, int(candidates.size()) - 1))];
}

} // namespace server::demo
