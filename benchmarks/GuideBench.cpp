// What the tutorial and the quests cost: one main-scene frame while a tutorial step is on
// screen (the overlay's coverage raycast, the spotlight, the merge-partner search and the
// hand run every frame), and one quest progress report (every merge and every car made).

#include <benchmark/benchmark.h>

#include "MainSceneBenchSupport.h"
#include "game/meta/GuideManager.h"
#include "game/meta/QuestsManager.h"

namespace {

using namespace game;

enum class Shown { Nothing, BuyStep, MergeStep };

// A fresh install in the main scene with the first tutorial step (buy a car) on screen,
// the second (drag the new car onto the first one), or no tutorial at all.
template <class Body>
void WithFreshMainScene(Shown shown, Body body) {
    bench_support::WithMainScene(
        [shown] {
            if (shown == Shown::Nothing) {
                bench_support::FinishTutorial();
            }
        },
        [&](tw::Harness& harness) {
            harness.RunFor(0.5);
            if (shown == Shown::MergeStep) {
                harness.TapScreen(
                    harness.ScreenCenterOf("Canvas/MainPanel/BtnCreate"));  // through the overlay
            }
            harness.RunFor(1.0);  // the spotlight has closed in
            body(harness);
        });
}

void BM_MainSceneFrameWithTutorialStep(benchmark::State& state) {
    WithFreshMainScene(Shown(state.range(0)), [&](tw::Harness& harness) {
        for (auto _ : state) {
            harness.Step(1, 1.0f / 60.0f);
        }
        state.counters["step"] = GuideManager::Instance().CurrentGuideId();
    });
}
// shown: 0 no tutorial (the baseline), 1 the buy step, 2 the merge step.
BENCHMARK(BM_MainSceneFrameWithTutorialStep)
    ->DenseRange(0, 2)
    ->ArgNames({"shown"})
    ->Unit(benchmark::kMicrosecond);

void BM_QuestsCheck(benchmark::State& state) {
    WithFreshMainScene(Shown::Nothing, [&](tw::Harness&) {
        for (auto _ : state) {
            QuestsManager::Instance().Check(CompleteType::GetSushiInScene, 4, 0);
        }
    });
}
BENCHMARK(BM_QuestsCheck);

}  // namespace
