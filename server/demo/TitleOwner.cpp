/*
 * Picks company 1, 2 or 3 with chances of 45, 35 and 20 percent. Two times in three the company
 * itself is the local company. Otherwise it is a branch drawn from those the master data lists
 * under that head office.
 */
#include "TitleOwner.h"

#include "DemoMasterData.h"

#include <vector>

namespace server::demo {

TitleOwner pickTitleOwner(DemoRandom& random) {
    const int draw = random.between(1, 100);
    const int company = draw <= 45 ? 1 : (draw <= 80 ? 2 : 3);
    if (!random.chance(1.0 / 3)) return {company, company};
    std::vector<int> branches;
    for (const DemoCompany& c : demoCompanies())
        if (c.headOffice == company && c.code != company) branches.push_back(c.code);
    return {company, branches[std::size_t(random.between(0, int(branches.size()) - 1))]};
}

} // namespace server::demo
