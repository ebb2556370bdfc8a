// One frame of the main scene, headless: a full board of 12 cars (every place owned,
// every car open and lapping), every panel built, the speed-up and the UFO earning
// bonus running (so the speed tip, the earning glow and the faster board clock are
// live), the looping tweens of the scene (drone hover, VIP shake) and the lap labels
// and coin pulses the laps start. Layout, events, tweens and timers; no drawing.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/harness/Harness.h"
#include "engine/storage/Settings.h"
#include "engine/tween/Tweens.h"
#include "game/GameState.h"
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

void BM_MainSceneFrameFullBoard(benchmark::State& state) {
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
            place.PlaneLevel = level--;  // twelve different levels: nothing merges
        }
        UserData::UnlockedPlaneLevel = 24;
        UserData::CurrentCoin = 1e12;
        for (int i = 0; i < 4 && !(UIManager::Instance && UIManager::Instance->HasStarted()); ++i) {
            harness.Step();
        }
        UserData::SpeedUpTime = MathUtils::GetCurrentTimeSecond() + 1e6;
        Events::Send(Texts::EventUFOEarningUp, 60.0f);
        harness.RunFor(2.0);  // the scene settles: layouts done, first laps under way
        for (auto _ : state) {
            harness.Step(1, 1.0f / 60.0f);
        }
        state.counters["tweens"] = double(tw::Tweens::ActiveCount());
    }
    tw::Settings::Close();
    ResetProcessState();
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
}
BENCHMARK(BM_MainSceneFrameFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
