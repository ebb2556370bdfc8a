// A main-scene frame with the meta features busy, headless: the lucky wheel turning (its
// sequence sets the wheel's angle every frame; a spin long enough for the whole run) and
// a UFO flying over the full board, against the same board with neither.

#include <benchmark/benchmark.h>

#include "MainSceneBenchSupport.h"
#include "game/board/UIManager.h"
#include "game/data/Texts.h"
#include "game/meta/SpinWheel.h"
#include "game/meta/UFOFlight.h"

namespace {

using namespace game;

void MetaFrames(benchmark::State& state, bool busy) {
    bench_support::WithMainScene(
        [] {
            bench_support::FinishTutorial();
            bench_support::FillBoardWithDifferentLevels(24);
        },
        [&](tw::Harness& harness) {
            harness.RunFor(2.0);
            GroupUFO* ufo = harness.Require("Canvas/GroupUFO").GetComponent<GroupUFO>();
            SpinWheel* wheel = UIManager::Instance->SpinWheelPanel.Get();
            if (busy) {
                harness.RunFor(59.0);  // the first UFO sets off after a minute
                Events::Send(Texts::EventShowSpinWheelPanel);
                wheel->StartSpin({3600, 3});
            }
            int frames = 0;
            int flying = 0;
            for (auto _ : state) {
                if (busy && !ufo->UFO()) {
                    // A flight lasts 12 s of the minute: skip, untimed, to the next one.
                    state.PauseTiming();
                    for (int i = 0; i < 60 * 60 && !ufo->UFO(); ++i) {
                        harness.Step(1, 1.0f / 60.0f);
                    }
                    state.ResumeTiming();
                }
                harness.Step(1, 1.0f / 60.0f);
                ++frames;
                flying += ufo->UFO() ? 1 : 0;
            }
            state.counters["ufo"] = frames ? double(flying) / frames : 0;
            state.counters["spinning"] = wheel->Spinning() ? 1 : 0;
        });
}

void BM_MainSceneFrameWithoutWheelOrUFO(benchmark::State& state) {
    MetaFrames(state, false);
}
void BM_MainSceneFrameWheelSpinningAndUFOFlying(benchmark::State& state) {
    MetaFrames(state, true);
}
BENCHMARK(BM_MainSceneFrameWithoutWheelOrUFO)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainSceneFrameWheelSpinningAndUFOFlying)->Unit(benchmark::kMicrosecond);

}  // namespace
