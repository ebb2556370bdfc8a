#pragma once
// What the main-scene tests share: one run of the game on a fresh data folder with the
// shipped data, started through the boot scene into "Main" at a chosen wall-clock
// time, with a hook to shape the player state before the main scene is built, and
// small helpers to reach the board and to list what was played and sent.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PlayerTestSupport.h"
#include "engine/audio/Audio.h"
#include "engine/core/SceneManager.h"
#include "engine/harness/Harness.h"
#include "engine/storage/JsonSettings.h"
#include "game/GameState.h"
#include "game/board/MainPanel.h"
#include "game/board/ParkingManager.h"
#include "game/board/ParkingPlace.h"
#include "game/board/Plane.h"
#include "game/board/UIManager.h"
#include "game/data/DataSource.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/GuideManager.h"
#include "game/player/OrderedMapJson.h"
#include "game/player/PlayerRecords.h"
#include "game/player/UserData.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/FightScene.h"
#include "game/scenes/MainScene.h"
#include "game/services/Analytics.h"

namespace board_test {

struct RunOptions {
    tw::DateTime Time = tw::DateTime::FromCivil(2026, 6, 1, 12, 0, 0);
    tw::Vector2Int Screen{1080, 1920};
    // Runs once the player state is loaded, before "Main" is built.
    std::function<void()> Prepare;
    // A player past the tutorial (the default), so boxes drop and offers are made.
    bool SkipTutorial = true;
};

// Every tutorial step done.
inline void FinishTutorial() {
    for (auto& [id, guide] : game::UserData::GuideInfoDic) {
        guide.GuideState = game::GuideState::Finished;
    }
}

// Puts cars on owned places: {place id, level}, the rest of the board empty.
inline void SetBoard(std::initializer_list<std::pair<int, int>> cars) {
    for (auto& [id, place] : game::UserData::ParkingPlaceInfoDic) {
        place.PlaneLevel = 0;
    }
    for (const auto& [id, level] : cars) {
        auto& place = game::UserData::ParkingPlaceInfoDic[id];
        place.Owned = true;
        place.PlaneLevel = level;
    }
}

// The board as stored now: place id -> car level (0 for none).
inline std::map<int, int> StoredBoard() {
    std::map<int, int> board;
    const auto stored =
        tw::JsonSettings::Get<game::OrderedMap<int, game::ParkingPlaceInfo>>(game::Texts::PPKey_ParkingPlaceInfoDic);
    if (stored) {
        for (const auto& [id, place] : *stored) {
            board[id] = place.PlaneLevel;
        }
    }
    return board;
}

// The board as it stands in memory, in the same form.
inline std::map<int, int> BoardInMemory() {
    std::map<int, int> board;
    for (const auto& [id, place] : game::UserData::ParkingPlaceInfoDic) {
        board[id] = place.PlaneLevel;
    }
    return board;
}

class MainRun {
public:
    MainRun(const std::filesystem::path& dataDir, RunOptions options = {}) {
        game::ResetProcessState();
        game::GameHelper::ResetDataTextSource();
        analytics_ = game::Analytics::UseRecorder();
        tw::HarnessOptions harness;
        harness.app.dataDir = dataDir;
        harness.screenSize = options.Screen;
        harness.startTime = options.Time;
        harness_ = std::make_unique<tw::Harness>(std::move(harness));
        game::MainScene::Register();
        game::FightScene::Register();
        game::BootScene::Load();
        if (options.SkipTutorial) {
            FinishTutorial();
        }
        if (options.Prepare) {
            options.Prepare();
        }
        // The boot scene moves on to "Main" after its first frame; the main scene starts
        // in the next one.
        for (int i = 0; i < 4 && !Started(); ++i) {
            harness_->Step();
        }
        if (!Started()) {
            throw std::runtime_error("the main scene did not start");
        }
    }
    ~MainRun() {
        harness_.reset();
        game::ResetProcessState();
    }
    MainRun(const MainRun&) = delete;
    MainRun& operator=(const MainRun&) = delete;

    tw::Harness& H() { return *harness_; }
    game::UIManager& Controller() { return *game::UIManager::Instance; }
    game::ParkingManager& Board() { return *Controller().ParkingManager; }
    game::MainPanel& Panel() { return *Controller().MainPanel; }
    game::ParkingPlace& Place(int id) { return *Board().PlaceById(id); }
    game::Plane* Piece(int id) { return Place(id).PlaneInstance; }
    static std::string PlacePath(int id) { return "Canvas/Board/Place" + std::to_string(id); }
    static std::string PiecePath(int id) { return PlacePath(id) + "/Plane"; }
    const std::shared_ptr<game::AnalyticsRecorder>& Analytics() { return analytics_; }

    // Sounds played since the last call (paths, in order).
    std::vector<std::string> TakeSounds() {
        std::vector<std::string> sounds;
        auto& calls = harness_->Audio().calls;
        for (std::size_t i = soundsSeen_; i < calls.size(); ++i) {
            if (calls[i].kind == tw::RecordingAudio::Call::Kind::Sound) {
                sounds.push_back(calls[i].path);
            }
        }
        soundsSeen_ = calls.size();
        return sounds;
    }

    void Quit() { harness_->App().SendQuit(); }

private:
    static bool Started() { return game::UIManager::Instance && game::UIManager::Instance->HasStarted(); }

    std::shared_ptr<game::AnalyticsRecorder> analytics_;
    std::unique_ptr<tw::Harness> harness_;
    std::size_t soundsSeen_ = 0;
};

// Counts the deliveries of one event while it lives.
template <class... Payload>
class EventCounter {
public:
    explicit EventCounter(game::EventName<Payload...> event)
        : subscription_(game::Events::Listen(event, [this](const Payload&...) { ++count_; })) {}
    int Count() const { return count_; }

private:
    int count_ = 0;
    tw::Subscription subscription_;
};

}  // namespace board_test
