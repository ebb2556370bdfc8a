// The amount text the counters and labels redraw many times a second: the unit text
// of coin amounts from small change to far past the trillions, each starting from the
// general decimal text.

#include <benchmark/benchmark.h>

#include <array>

#include "game/data/MathUtils.h"

namespace {

void BM_SpecialUnitNumber(benchmark::State& state) {
    const std::array<double, 6> amounts{7, 1234.5, 3851056.5, 98765432.125, 1.2345678901e15, 5.5e20};
    for (auto _ : state) {
        for (const double amount : amounts) {
            benchmark::DoNotOptimize(game::MathUtils::GetSpecialUnitNumber(amount));
        }
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(amounts.size()));
}
BENCHMARK(BM_SpecialUnitNumber);

}  // namespace
