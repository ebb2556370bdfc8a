// The panels' share of a main-scene frame, headless: the speed-up panel open over the
// full board (its timer text changes every second) with currency bursts in the air (a
// new burst of 8 to 11 icons every half second, so two overlap), against the same
// board with nothing open.

#include <benchmark/benchmark.h>

#include "MainSceneBenchSupport.h"
#include "game/data/EasyDiamondParameter.h"
#include "game/data/MathUtils.h"
#include "game/data/Texts.h"
#include "game/player/GameDataManager.h"

namespace {

using namespace game;

void MainSceneFrames(benchmark::State& state, bool panelsBusy) {
    bench_support::WithMainScene(
        [] {
            bench_support::FinishTutorial();
            bench_support::FillBoardWithDifferentLevels(24);
        },
        [&](tw::Harness& harness) {
            UserData::SpeedUpTime = MathUtils::GetCurrentTimeSecond() + 1e6;
            if (panelsBusy) {
                Events::Send(Texts::EventShowSpeedUpPanel);
            }
            harness.RunFor(2.0);
            const tw::Vector3 target = GameDataManager::CoinCounterPosition();
            int frame = 0;
            for (auto _ : state) {
                if (panelsBusy && frame++ % 30 == 0) {
                    Events::Send(Texts::EventSpawnUIDiamonds,
                                 EasyDiamondParameter{{0, -2, 0}, target, DiamondSpawnerType::Coin});
                }
                harness.Step(1, 1.0f / 60.0f);
            }
        });
}

void BM_MainSceneFrameQuiet(benchmark::State& state) {
    MainSceneFrames(state, false);
}
void BM_MainSceneFrameSpeedUpPanelAndBursts(benchmark::State& state) {
    MainSceneFrames(state, true);
}
BENCHMARK(BM_MainSceneFrameQuiet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainSceneFrameSpeedUpPanelAndBursts)->Unit(benchmark::kMicrosecond);

}  // namespace
