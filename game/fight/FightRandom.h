#pragma once
// The randomness of the fight (waves, records, spawn lanes, weapon behaviour, mover
// variation): one generator for the process, seeded from the system; the fight bot,
// tests and benchmarks seed it so a run can be repeated.

#include <random>

namespace game::FightRandom {

inline std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

inline void Seed(unsigned seed) {
    Generator().seed(seed);
}

// Uniform in [min, max] (both included, like the engine the game was balanced in).
inline float Range(float min, float max) {
    if (!(max > min)) {
        return min;
    }
    return std::uniform_real_distribution<float>(min, max)(Generator());
}

// Uniform in [0, 1].
inline float Value() {
    return Range(0.0f, 1.0f);
}

// Uniform over min .. max - 1; min when the range is empty.
inline int RangeInt(int min, int maxExclusive) {
    if (maxExclusive <= min + 1) {
        return min;
    }
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Generator());
}

}  // namespace game::FightRandom
