// The player state of a late-game player (every car level, a full board, every quest
// and tutorial record, every drone): one load plus one save, as each launch and each
// save moment does it; and a process start up to its first frame on the headless front
// end (the application, the boot scene with the launcher's creation, one frame).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/harness/Harness.h"
#include "engine/harness/TempFolder.h"
#include "engine/storage/Settings.h"
#include "game/GameState.h"
#include "game/data/StaticDatas.h"
#include "game/player/GameDataManager.h"
#include "game/player/UserData.h"
#include "game/scenes/BootScene.h"

namespace {

using namespace game;

// The shipped tables, and the state of a player who has seen all of them.
void MakeLateGameState() {
    GameDataManager::InitDatas();
    const int topLevel = int(StaticDatas::PlaneStaticDatas.size());
    UserData::UnlockedPlaneLevel = topLevel;
    UserData::ShowingCarLevel = topLevel;
    UserData::CurrentFightLevel = 120;
    UserData::CurrentCoin = 3.25e21;
    UserData::CurrentDiamond = 48211;
    UserData::VIPVideoSeenCount = 180;
    UserData::VIPLevel = int(StaticDatas::VIPDatas.size());
    int placeLevel = topLevel;
    for (auto& [id, place] : UserData::ParkingPlaceInfoDic) {
        place.Owned = true;
        place.PlaneLevel = placeLevel > 1 ? placeLevel-- : 1;
    }
    for (auto& [id, plane] : UserData::PlaneInfoDic) {
        plane.CreateIndex = 37;
        plane.CreateIndexDiamond = 4;
    }
    for (int level = 1; level <= topLevel; ++level) {
        UserData::LevelMergeTimes[level] = 400 - level * 7;
    }
    for (const QuestsStaticData& quest : StaticDatas::QuestsStaticDatas) {
        UserData::QuestsDynamicInfoDic.InsertOrAssign(quest.Id,
                                                      {quest.Id, QuestsState::Doing, quest.Id * 3, quest});
    }
    for (auto& [id, guide] : UserData::GuideInfoDic) {
        guide.GuideState = GuideState::Finished;
    }
    UserData::OwnedDroneIdList.clear();
    for (const DroneStaticData& drone : StaticDatas::DroneStaticDatas) {
        UserData::OwnedDroneIdList.push_back(drone.Id);
        UserData::DroneLevelDic.InsertOrAssign(drone.Id, 5);
    }
    UserData::ShownNewDroneIds = UserData::OwnedDroneIdList;
    UserData::SaveUsreData();
}

tw::HarnessOptions OptionsFor(const std::filesystem::path& folder) {
    tw::HarnessOptions options;
    options.app.dataDir = folder;
    return options;
}

void BM_PlayerStateLoadAndSave(benchmark::State& state) {
    tw::TempFolder folder("tidewell-bench");
    game::ResetProcessState();
    {
        tw::Harness harness(OptionsFor(folder.Path()));
        MakeLateGameState();
        for (auto _ : state) {
            UserData::LoadUserData();
            benchmark::DoNotOptimize(UserData::SaveUsreData());
        }
        state.counters["quests"] = double(UserData::QuestsDynamicInfoDic.size());
        state.counters["guides"] = double(UserData::GuideInfoDic.size());
    }
    game::ResetProcessState();
}
BENCHMARK(BM_PlayerStateLoadAndSave)->Unit(benchmark::kMillisecond);

// What a player waits for between starting the game and its first frame, with a
// late-game save on disk. The settings database is opened from disk each time.
void BM_ProcessStartToFirstFrame(benchmark::State& state) {
    setenv("TIDEWELL_LOG_LEVEL", "error", 0);  // the lines of each start are not the point here
    tw::TempFolder folder("tidewell-bench");
    game::ResetProcessState();
    {
        tw::Harness harness(OptionsFor(folder.Path()));
        MakeLateGameState();
    }
    for (auto _ : state) {
        game::ResetProcessState();
        tw::Harness harness(OptionsFor(folder.Path()));
        BootScene::Load();
        harness.Step();
        benchmark::DoNotOptimize(UserData::IsLoaded());
    }
    game::ResetProcessState();
}
BENCHMARK(BM_ProcessStartToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
