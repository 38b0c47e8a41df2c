#pragma once
#include "DemoRandom.h"

#include <map>
#include <utility>
#include <vector>

namespace server::demo {

// The commitments of each head office: per commitment group, one per accounting account of that
// kind, plus one without an account in the asset and liability groups (those print on their own
// line at the end of the balance sheet).
struct DemoCommitment {
    int code;
    int company;
    int group;
    int ledgerAccount; // 0: none
};

class DemoCommitments {
public:
    DemoCommitments();
    const std::vector<DemoCommitment>& all() const { return m_all; }
    // A commitment of the company whose group has the given type ('A', 'P', 'R'; 0 for the
    // group without a type).
    int pick(DemoRandom& random, int company, char groupType) const;

private:
    std::vector<DemoCommitment> m_all;
    std::map<std::pair<int, char>, std::vector<int>> m_byCompanyAndType;
};

} // namespace server::demo
