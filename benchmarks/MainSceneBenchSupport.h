#pragma once
// What the main-scene benchmarks share: the real main scene, booted headless on a fresh
// temporary data folder with analytics recording in memory, handed to the benchmark once
// the controller has started; everything is reset and removed afterwards.

#include "engine/harness/Harness.h"
#include "engine/harness/TempFolder.h"
#include "engine/storage/Settings.h"
#include "game/GameState.h"
#include "game/board/UIManager.h"
#include "game/data/DataSource.h"
#include "game/player/PlayerRecords.h"
#include "game/player/UserData.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/MainScene.h"
#include "game/services/Analytics.h"

namespace bench_support {

// The tutorial as done, so no step is on screen.
inline void FinishTutorial() {
    for (auto& [id, guide] : game::UserData::GuideInfoDic) {
        guide.GuideState = game::GuideState::Finished;
    }
}

// Every place owned and holding a car, twelve different levels counting down from
// `topLevel`, so nothing merges; that level is the highest unlocked one.
inline void FillBoardWithDifferentLevels(int topLevel) {
    int level = topLevel;
    for (auto& [id, place] : game::UserData::ParkingPlaceInfoDic) {
        place.Owned = true;
        place.PlaneLevel = level--;
    }
    game::UserData::UnlockedPlaneLevel = topLevel;
}

// Boots into "Main"; `prepare()` changes the loaded player state before the scene starts,
// then `body(harness)` runs with the controller started.
template <class Prepare, class Body>
void WithMainScene(Prepare prepare, Body body) {
    tw::TempFolder folder("tidewell-bench");
    game::ResetProcessState();
    game::GameHelper::ResetDataTextSource();
    game::Analytics::UseRecorder();
    {
        tw::HarnessOptions options;
        options.app.dataDir = folder.Path();
        tw::Harness harness(options);
        game::MainScene::Register();
        game::BootScene::Load();
        prepare();
        for (int i = 0; i < 4 && !(game::UIManager::Instance && game::UIManager::Instance->HasStarted());
             ++i) {
            harness.Step();
        }
        body(harness);
    }
    tw::Settings::Close();
    game::ResetProcessState();
}

}  // namespace bench_support
