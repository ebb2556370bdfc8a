#pragma once
// What the panel, rewarded-video and fly-in tests share: one launch of the game on a
// fresh data folder with the shipped data, the ad network switched to the scripted
// player, and a plain stage (camera, canvas, background) to build panels on the way the
// main scene builds them. Until the main-scene controller is in the scene, the stage
// stands in for its panel stack: "EventOnPanelClose" hides the panel and is counted.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlayerTestSupport.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/data/DataSource.h"
#include "game/data/Texts.h"
#include "game/data/MessageBoxParameter.h"
#include "game/meta/Panel.h"
#include "game/player/UserData.h"
#include "game/scenes/UiKit.h"

namespace panel_test {

using player_test::TempFolder;

// A plain scene to show panels on: a main camera of the game's 10.8 x 19.2 units and a
// canvas of the reference resolution over a soft background.
class Stage {
public:
    Stage() {
        tw::GameObject* cameraObject = tw::GameObject::Create("Main Camera");
        cameraObject->Tag = std::string(game::Texts::TagMainCamera);
        camera_ = cameraObject->AddComponent<tw::Camera>();
        camera_->OrthographicSize = 9.6f;
        camera_->BackgroundColor = {0.55f, 0.78f, 0.95f, 1};
        tw::GameObject* canvasObject = tw::GameObject::Create("Canvas");
        canvas_ = canvasObject->AddComponent<tw::Canvas>();
        closes_ = game::Events::Listen(game::Texts::EventOnPanelClose, [this](tw::GameObject* const& panel) {
            Closed.push_back(panel->Name);
            panel->SetActive(false);
        });
    }

    tw::Transform* Root() { return &canvas_->GetTransform(); }

    // Builds under the canvas the way a scene load does: the whole tree first, then it wakes.
    template <class Build>
    auto Assemble(Build&& build) {
        tw::World::Staging staging(tw::Application::Current().GetWorld());
        return build(Root());
    }

    // The names of the panels that asked the stack to close them, in order.
    std::vector<std::string> Closed;

private:
    tw::Camera* camera_ = nullptr;
    tw::Canvas* canvas_ = nullptr;
    tw::Subscription closes_;
};

// A run of the game with the shipped data (the full car table) on a fresh data folder,
// started through the boot scene (the launcher, the ad services) but staying there, so
// the test builds what it needs on a plain stage; rewarded videos scripted by the test.
class GameRun {
public:
    GameRun() {
        game::ResetProcessState();
        game::GameHelper::ResetDataTextSource();
        analytics_ = game::Analytics::UseRecorder();
        tw::HarnessOptions options;
        options.app.dataDir = folder_.Path();
        harness_ = std::make_unique<tw::Harness>(std::move(options));
        game::BootScene::Load(std::string(stayInBoot));
        game::SimulatedAdNetwork::Settings& ads = AdNetwork().Setup();
        ads = game::SimulatedAdNetwork::Settings{};
        ads.LoadDelay = 0.1f;
        ads.Player = game::SimulatedAdNetwork::Player::Scripted;
        Harness().Step();  // the launcher's first frame: it preloads a video
        messages_ =
            game::Events::Listen(game::Texts::EventShowMessageBoxPanel,
                                 [this](const game::MessageBoxParameter& p) { Messages.push_back(p); });
        loading_ = game::Events::Listen(game::Texts::EventShowLoading,
                                        [this](const bool& show) { Loading.push_back(show); });
    }
    ~GameRun() {
        messages_.Reset();
        loading_.Reset();
        harness_.reset();
        game::ResetProcessState();
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    tw::Harness& Harness() { return *harness_; }
    game::SimulatedAdNetwork& AdNetwork() {
        return *harness_->Require(game::AdServices::ObjectName).GetComponent<game::SimulatedAdNetwork>();
    }
    game::AnalyticsRecorder& Analytics() { return *analytics_; }
    const std::filesystem::path& DataFolder() const { return folder_.Path(); }

    // Lets the preloaded video arrive.
    void LoadVideo() { Harness().RunFor(0.2); }

    // The sounds played so far, by path.
    std::vector<std::string> Sounds() {
        std::vector<std::string> sounds;
        for (const auto& call : Harness().Audio().calls) {
            if (call.kind == tw::RecordingAudio::Call::Kind::Sound) {
                sounds.push_back(call.path);
            }
        }
        return sounds;
    }
    // The music volume set last, or -1 when none was set.
    float LastMusicVolume() {
        float volume = -1;
        for (const auto& call : Harness().Audio().calls) {
            if (call.kind == tw::RecordingAudio::Call::Kind::MusicVolume) {
                volume = call.volume;
            }
        }
        return volume;
    }
    void ForgetAudio() { Harness().Audio().calls.clear(); }

    std::vector<game::MessageBoxParameter> Messages;
    std::vector<bool> Loading;

private:
    // No scene of that name: the run stays in the boot scene whatever this test program registered.
    static constexpr std::string_view stayInBoot = "PanelTestStage";

    TempFolder folder_;
    std::shared_ptr<game::AnalyticsRecorder> analytics_;
    std::unique_ptr<tw::Harness> harness_;
    tw::Subscription messages_;
    tw::Subscription loading_;
};

// A test of one panel built on the stage the way the main scene builds it.
class PanelTest : public ::testing::Test {
protected:
    // Builds the panel and opens it as the controller would; the sounds so far are forgotten.
    template <class PanelType>
    PanelType& Open(PanelType* (*build)(tw::Transform*)) {
        PanelType* panel = stage.Assemble(build);
        panel->Show();
        run.Harness().Step();
        run.ForgetAudio();
        return *panel;
    }

    static std::string PathOf(const game::Panel& panel, const std::string& child) {
        return "Canvas/" + panel.GetGameObject().Name + "/Window/" + child;
    }

    GameRun run;  // first: the stage is built in its application
    Stage stage;
};

inline int CountOf(const std::vector<std::string>& items, const std::string& item) {
    return int(std::count(items.begin(), items.end(), item));
}

inline const std::string Click{game::Texts::SoundPath_BtnClick};

}  // namespace panel_test
