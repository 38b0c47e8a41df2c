#pragma once
#include "DemoRandom.h"

namespace server::demo {

// The company a title belongs to and the local company (head office or branch) that issued it.
struct TitleOwner {
    int company;
    int localCompany;
};

// The bigger companies of the group issue more titles; a branch issues about a third of its
// company's titles.
TitleOwner pickTitleOwner(DemoRandom& random);

} // namespace server::demo
