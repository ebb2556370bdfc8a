#pragma once
// What the fight tests share: one run of the game on a fresh data folder with the
// shipped data, started through the boot scene straight into "Fight", with a hook to
// shape the player state (car level, fight level, distance race) before the fight is
// built, the fight's random draws seeded, and small helpers to reach the fight's parts.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "PlayerTestSupport.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/harness/Harness.h"
#include "game/GameState.h"
#include "game/data/Texts.h"
#include "game/fight/FightController.h"
#include "game/fight/FightRandom.h"
#include "game/fight/PlayerController.h"
#include "game/player/GameDataManager.h"
#include "game/player/PlayerRecords.h"
#include "game/player/UserData.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/FightScene.h"
#include "game/scenes/MainScene.h"
#include "game/services/Analytics.h"

namespace fight_test {

struct FightOptions {
    int CarLevel = 5;
    int FightLevel = 2;
    bool Distance = false;
    unsigned Seed = 7;
    tw::Vector2Int Screen{1080, 1920};
    // Runs once the player state is loaded, before "Fight" is built.
    std::function<void()> Prepare;
};

class FightRun {
public:
    FightRun(const std::filesystem::path& dataDir, FightOptions options = {}) {
        game::ResetProcessState();
        game::GameHelper::ResetDataTextSource();
        analytics_ = game::Analytics::UseRecorder();
        tw::HarnessOptions harness;
        harness.app.dataDir = dataDir;
        harness.screenSize = options.Screen;
        harness_ = std::make_unique<tw::Harness>(std::move(harness));
        game::MainScene::Register();
        game::FightScene::Register();
        game::FightRandom::Seed(options.Seed);
        game::BootScene::Load(std::string(game::Texts::SceneNameFight));
        for (auto& [id, guide] : game::UserData::GuideInfoDic) {
            guide.GuideState = game::GuideState::Finished;
        }
        game::UserData::UnlockedPlaneLevel = options.CarLevel;
        game::UserData::CurrentFightLevel = options.FightLevel;
        game::GameDataManager::IsInfinityFighting = options.Distance;
        if (options.Prepare) {
            options.Prepare();
        }
        for (int i = 0; i < 6 && !Started(); ++i) {
            harness_->Step();
        }
        if (!Started()) {
            throw std::runtime_error("the fight did not start");
        }
    }
    ~FightRun() {
        harness_.reset();
        game::ResetProcessState();
    }
    FightRun(const FightRun&) = delete;
    FightRun& operator=(const FightRun&) = delete;

    tw::Harness& H() { return *harness_; }
    game::FightController& Fight() { return *game::FightController::Instance; }
    game::PlayerController* Player() { return Fight().PlayerController.Get(); }
    game::PlayerPlane* Car() {
        game::PlayerController* player = Player();
        return player && !player->planes.empty() ? player->planes.front().Get() : nullptr;
    }
    const std::shared_ptr<game::AnalyticsRecorder>& Analytics() { return analytics_; }

    // A finger on the middle of the screen that stays down.
    void FingerDown() { tw::Input::Push({tw::PointerSample::Kind::Down, Middle()}); }
    void FingerUp() { tw::Input::Push({tw::PointerSample::Kind::Up, Middle()}); }
    // Steps frames of `delta` until `seconds` of game time have passed.
    void RunGameSeconds(double seconds, float delta = 1.0f / 50.0f) {
        const double end = tw::Time::GameTime() + seconds;
        while (tw::Time::GameTime() < end) {
            harness_->Step(1, delta);
        }
    }

private:
    static bool Started() {
        return game::FightController::Instance && game::FightController::Instance->HasStarted();
    }
    tw::Vector2 Middle() const {
        return {float(harness_->FrontEnd().ScreenSize().x) / 2, float(harness_->FrontEnd().ScreenSize().y) / 2};
    }

    std::shared_ptr<game::AnalyticsRecorder> analytics_;
    std::unique_ptr<tw::Harness> harness_;
};

}  // namespace fight_test
