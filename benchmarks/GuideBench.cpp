// What the tutorial and the quests cost: one main-scene frame while a tutorial step is on
// screen (the overlay's coverage raycast, the spotlight, the merge-partner search and the
// hand run every frame), and one quest progress report (every merge and every car made).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/harness/Harness.h"
#include "engine/storage/Settings.h"
#include "game/GameState.h"
#include "game/board/UIManager.h"
#include "game/data/DataSource.h"
#include "game/meta/GuideManager.h"
#include "game/meta/QuestsManager.h"
#include "game/player/PlayerRecords.h"
#include "game/player/UserData.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/MainScene.h"
#include "game/services/Analytics.h"

namespace {

using namespace game;

enum class Shown { Nothing, BuyStep, MergeStep };

// A fresh install in the main scene with the first tutorial step (buy a car) on screen,
// the second (drag the new car onto the first one), or no tutorial at all.
template <class Body>
void WithFreshMainScene(Shown shown, Body body) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tidewell-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::abort();
    }
    ResetProcessState();
    GameHelper::ResetDataTextSource();
    Analytics::UseRecorder();
    {
        tw::HarnessOptions options;
        options.app.dataDir = pattern;
        tw::Harness harness(options);
        MainScene::Register();
        BootScene::Load();
        if (shown == Shown::Nothing) {
            for (auto& [id, guide] : UserData::GuideInfoDic) {
                guide.GuideState = GuideState::Finished;
            }
        }
        for (int i = 0; i < 4 && !(UIManager::Instance && UIManager::Instance->HasStarted()); ++i) {
            harness.Step();
        }
        harness.RunFor(0.5);
        if (shown == Shown::MergeStep) {
            harness.TapScreen(harness.ScreenCenterOf("Canvas/MainPanel/BtnCreate"));  // through the overlay
        }
        harness.RunFor(1.0);  // the spotlight has closed in
        body(harness);
    }
    tw::Settings::Close();
    ResetProcessState();
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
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
