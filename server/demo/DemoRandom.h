#pragma once
#include <cstdint>
#include <random>

namespace server::demo {

// The generator's only source of chance. The draws are computed from the raw engine output
// (not through the standard distributions, whose results differ between library vendors), so a
// seed gives the same database on every build.
class DemoRandom {
public:
    explicit DemoRandom(std::uint32_t seed) : m_engine(seed) {}

    // An integer in [low, high].
    int between(int low, int high) {
        const std::uint64_t span = std::uint64_t(std::int64_t(high) - low + 1);
        return int(low + std::int64_t(m_engine() % span));
    }
    // True with the given chance, 0..1.
    bool chance(double p) { return unit() < p; }
    // A value in [0, 1).
    double unit() { return m_engine() / 4294967296.0; }
    // An amount in cents between low and high, as the server stores money.
    double money(double low, double high) {
        const int cents = between(int(low * 100), int(high * 100));
        return cents / 100.0;
    }

private:
    std::mt19937 m_engine;
};

} // namespace server::demo
