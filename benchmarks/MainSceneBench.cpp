// One frame of the main scene, headless: a full board of 12 cars (every place owned,
// every car open and lapping), every panel built, the speed-up and the UFO earning
// bonus running (so the speed tip, the earning glow and the faster board clock are
// live), the looping tweens of the scene (drone hover, VIP shake) and the lap labels
// and coin pulses the laps start. Layout, events, tweens and timers; no drawing.

#include <benchmark/benchmark.h>

#include "MainSceneBenchSupport.h"
#include "engine/tween/Tweens.h"
#include "game/data/MathUtils.h"
#include "game/data/Texts.h"

namespace {

using namespace game;

void BM_MainSceneFrameFullBoard(benchmark::State& state) {
    bench_support::WithMainScene(
        [] {
            bench_support::FinishTutorial();
            bench_support::FillBoardWithDifferentLevels(24);
            UserData::CurrentCoin = 1e12;
        },
        [&](tw::Harness& harness) {
            UserData::SpeedUpTime = MathUtils::GetCurrentTimeSecond() + 1e6;
            Events::Send(Texts::EventUFOEarningUp, 60.0f);
            harness.RunFor(2.0);  // the scene settles: layouts done, first laps under way
            for (auto _ : state) {
                harness.Step(1, 1.0f / 60.0f);
            }
            state.counters["tweens"] = double(tw::Tweens::ActiveCount());
        });
}
BENCHMARK(BM_MainSceneFrameFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
