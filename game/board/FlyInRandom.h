#pragma once
// The randomness of the currency fly-in (burst sizes, timings, swings): purely visual,
// so one generator for the process, seeded from the system; tests may seed it.

#include <random>

namespace game::FlyInRandom {

inline std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

inline void Seed(unsigned seed) {
    Generator().seed(seed);
}

// Uniform in [min, max].
inline float Range(float min, float max) {
    return std::uniform_real_distribution<float>(min, max)(Generator());
}

// Uniform over the integers min .. max, both included.
inline int Between(int min, int max) {
    return std::uniform_int_distribution<int>(min, max)(Generator());
}

}  // namespace game::FlyInRandom
