// The panels' share of a main-scene frame, headless: the speed-up panel open over the
// full board (its timer text changes every second) with currency bursts in the air (a
// new burst of 8 to 11 icons every half second, so two overlap), against the same
// board with nothing open.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/harness/Harness.h"
#include "engine/storage/Settings.h"
#include "game/GameState.h"
#include "game/board/EasyDiamondParameter.h"
#include "game/board/UIManager.h"
#include "game/data/DataSource.h"
#include "game/data/MathUtils.h"
#include "game/data/Texts.h"
#include "game/player/PlayerRecords.h"
#include "game/player/UserData.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/MainScene.h"
#include "game/services/Analytics.h"

namespace {

using namespace game;

void MainSceneFrames(benchmark::State& state, bool panelsBusy) {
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
        for (auto& [id, guide] : UserData::GuideInfoDic) {
            guide.GuideState = GuideState::Finished;
        }
        int level = 24;
        for (auto& [id, place] : UserData::ParkingPlaceInfoDic) {
            place.Owned = true;
            place.PlaneLevel = level--;
        }
        UserData::UnlockedPlaneLevel = 24;
        for (int i = 0; i < 4 && !(UIManager::Instance && UIManager::Instance->HasStarted()); ++i) {
            harness.Step();
        }
        UserData::SpeedUpTime = MathUtils::GetCurrentTimeSecond() + 1e6;
        if (panelsBusy) {
            Events::Send(Texts::EventShowSpeedUpPanel);
        }
        harness.RunFor(2.0);
        const tw::Vector3 target = UIManager::Instance->TopCoinTransform()->Position();
        int frame = 0;
        for (auto _ : state) {
            if (panelsBusy && frame++ % 30 == 0) {
                Events::Send(Texts::EventSpawnUIDiamonds,
                             EasyDiamondParameter{{0, -2, 0}, target, DiamondSpawnerType::Coin});
            }
            harness.Step(1, 1.0f / 60.0f);
        }
    }
    tw::Settings::Close();
    ResetProcessState();
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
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
