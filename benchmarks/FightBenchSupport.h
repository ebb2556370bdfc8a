#pragma once
// The fight booted headless for a benchmark, as the fight tests boot it.

#include <functional>
#include <string>

#include "engine/core/Input.h"
#include "engine/harness/Harness.h"
#include "engine/harness/TempFolder.h"
#include "engine/storage/Settings.h"
#include "game/GameState.h"
#include "game/data/DataSource.h"
#include "game/data/Texts.h"
#include "game/fight/FightController.h"
#include "game/fight/FightRandom.h"
#include "game/player/GameDataManager.h"
#include "game/player/PlayerRecords.h"
#include "game/player/UserData.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/FightScene.h"
#include "game/scenes/MainScene.h"
#include "game/services/Analytics.h"

namespace fight_bench {

// Boots straight into "Fight" on level 15 (or a distance race) with a car of the level, a
// finger held down, then runs `body`; `prepare` may shape the player state first.
inline void WithFight(tw::Vector2Int screen, bool distance, int carLevel, const std::function<void(tw::Harness&)>& body,
               const std::function<void()>& prepare = {}) {
    tw::TempFolder folder("tidewell-bench");
    game::ResetProcessState();
    game::GameHelper::ResetDataTextSource();
    game::Analytics::UseRecorder();
    {
        tw::HarnessOptions options;
        options.app.dataDir = folder.Path();
        options.screenSize = screen;
        tw::Harness harness(options);
        game::MainScene::Register();
        game::FightScene::Register();
        game::FightRandom::Seed(3);
        game::BootScene::Load(std::string(game::Texts::SceneNameFight));
        for (auto& [id, guide] : game::UserData::GuideInfoDic) {
            guide.GuideState = game::GuideState::Finished;
        }
        game::UserData::UnlockedPlaneLevel = carLevel;
        game::UserData::CurrentFightLevel = 15;
        game::GameDataManager::IsInfinityFighting = distance;
        if (prepare) {
            prepare();
        }
        for (int i = 0; i < 6 && !(game::FightController::Instance && game::FightController::Instance->HasStarted()); ++i) {
            harness.Step();
        }
        tw::Input::Push({tw::PointerSample::Kind::Down, {float(screen.x) / 2, float(screen.y) * 0.3f}});
        harness.Step(30);  // up to full speed
        body(harness);
    }
    tw::Settings::Close();
    game::ResetProcessState();
}

}  // namespace fight_bench
