// The win panel's timeline, headless: one frame of the fight scene after a win on level
// 15 while the panel runs its timeline (groups popping in, counts jumping, the triple
// button pulsing; the timeline starts over every 5.5 s so every measured frame is one of
// it), the frame that opens it (Init and every part reset, each iteration), and the same
// frame with the panel closed. The difference is the panel's share.

#include <benchmark/benchmark.h>

#include "FightBenchSupport.h"
#include "engine/core/GameObject.h"
#include "game/fight/GameWinPanel.h"

namespace {

using game::FightController;

constexpr float frameSeconds = 1.0f / 60.0f;
constexpr int timelineFrames = int(5.5f / frameSeconds);

enum class Panel { Closed, Timeline, Opening };

void WinPanelFrames(benchmark::State& state, Panel mode) {
    fight_bench::WithFight({1080, 1920}, false, 12, [&state, mode](tw::Harness& harness) {
        game::GameDataManager::FightCoin = 2.5e7;
        game::GameDataManager::FightDiamond = 12;
        game::GameDataManager::FightNormalBoxCount = 3;
        game::GameDataManager::FightGoldBoxCount = 1;
        game::GameDataManager::FightDistanceScore = 5200;
        game::GameDataManager::FightKillScore = 7300;
        game::GameDataManager::FightPropScore = 900;
        FightController& fight = *FightController::Instance;
        fight.StartSequence(fight.DoWin(0));
        harness.Step();
        auto* panel = harness.Require("Canvas/GameWinPanel").GetComponent<game::GameWinPanel>();
        if (mode == Panel::Closed) {
            panel->GetGameObject().SetActive(false);
        }
        int frame = 0;
        for (auto _ : state) {
            if (mode == Panel::Opening || (mode == Panel::Timeline && ++frame % timelineFrames == 0)) {
                panel->Init();
            }
            harness.Step(1, frameSeconds);
        }
    });
}

void BM_FightWinPanelTimelineFrame(benchmark::State& state) {
    WinPanelFrames(state, Panel::Timeline);
}
void BM_FightWinPanelOpeningFrame(benchmark::State& state) {
    WinPanelFrames(state, Panel::Opening);
}
void BM_FightAfterTheWinFrameWithoutPanel(benchmark::State& state) {
    WinPanelFrames(state, Panel::Closed);
}
BENCHMARK(BM_FightWinPanelTimelineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FightWinPanelOpeningFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FightAfterTheWinFrameWithoutPanel)->Unit(benchmark::kMicrosecond);

}  // namespace
