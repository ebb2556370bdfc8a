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
            int frame = 0;
            for (auto _ : state) {
                // The UFO's flight lasts 12 s: a new one keeps the sky busy.
                if (busy && ++frame % 600 == 0 && !ufo->UFO()) {
                    harness.RunFor(60.0);
                }
                harness.Step(1, 1.0f / 60.0f);
            }
            state.counters["ufo"] = ufo->UFO() ? 1 : 0;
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
