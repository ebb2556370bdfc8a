#pragma once
// What the player-state, economy, launcher and remote-configuration tests share: a
// fresh data folder per test, the small valid data set, recorders for the calls into
// analytics and the ad bridge, and one "launch of the game" on a data folder at a
// chosen wall-clock time.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/harness/Harness.h"
#include "engine/storage/Settings.h"
#include "game/GameState.h"
#include "game/data/DataSource.h"
#include "game/player/GameSeams.h"
#include "game/scenes/BootScene.h"

namespace player_test {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tidewell-player-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::abort();
        }
        path_ = pattern;
    }
    ~TempFolder() {
        tw::Settings::Close();
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    std::vector<std::filesystem::path> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            if (entry.path().filename().string().rfind(prefix, 0) == 0) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

private:
    std::filesystem::path path_;
};

inline void UseSmallData() {
    game::GameHelper::SetDataTextSource(
        game::FolderTextSource(std::filesystem::path(TIDEWELL_TEST_DATA_DIR) / "small"));
}

struct LoggedEvent {
    std::string Name;
    std::vector<std::string> Kvs;
    bool operator==(const LoggedEvent&) const = default;
};

inline void PrintTo(const LoggedEvent& event, std::ostream* out) {
    *out << event.Name << "{";
    for (const std::string& kv : event.Kvs) {
        *out << kv << ",";
    }
    *out << "}";
}

// Records what goes to analytics and the ad bridge. Install() puts it in the seams
// (a Launch given the recorder does that after its reset); game::ResetProcessState and
// the recorder's end take it out.
struct ServiceRecorder {
    std::vector<LoggedEvent> Events;
    std::vector<std::string> Calls;  // everything else, in order
    game::InterstitialListeners Interstitial;

    ServiceRecorder() = default;
    void Install() {
        using game::GameSeams;
        GameSeams::LogEvent = [this](const std::string& name, std::vector<std::string> kvs) {
            Events.push_back({name, std::move(kvs)});
        };
        GameSeams::StartAnalyticsA = [this](const std::string& key, const std::string& channel,
                                            bool logging) {
            Calls.push_back("StartAnalyticsA " + std::to_string(key.size()) + " " + channel +
                            (logging ? " logging" : ""));
        };
        GameSeams::SetAnalyticsAUserLevel = [this](int level) {
            Calls.push_back("SetAnalyticsAUserLevel " + std::to_string(level));
        };
        GameSeams::StartAnalyticsB = [this](const std::string& id, const std::string& channel) {
            Calls.push_back("StartAnalyticsB " + std::to_string(id.size()) + " " + channel);
        };
        GameSeams::CreateAnalyticsBAccount = [this](int level) {
            Calls.push_back("CreateAnalyticsBAccount " + std::to_string(level));
            return std::shared_ptr<game::AnalyticsAccount>();
        };
        GameSeams::StopAnalyticsB = [this] { Calls.push_back("StopAnalyticsB"); };
        GameSeams::LoadInterstitial = [this] { Calls.push_back("LoadInterstitial"); };
        GameSeams::LoadRewardedVideo = [this] { Calls.push_back("LoadRewardedVideo"); };
        GameSeams::SubscribeInterstitialEvents = [this](game::InterstitialListeners listeners) {
            Calls.push_back("SubscribeInterstitialEvents");
            Interstitial = std::move(listeners);
        };
    }
    ~ServiceRecorder() { game::GameSeams::Reset(); }
    ServiceRecorder(const ServiceRecorder&) = delete;
    ServiceRecorder& operator=(const ServiceRecorder&) = delete;

    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const LoggedEvent& event : Events) {
            names.push_back(event.Name);
        }
        return names;
    }
    int Count(const std::string& call) const { return int(std::count(Calls.begin(), Calls.end(), call)); }
};

struct LaunchOptions {
    tw::DateTime Time = tw::DateTime::FromCivil(2026, 6, 1, 12, 0, 0);
    tw::Vector2Int Screen{1080, 1920};
    bool BootScene = true;  // start the game through the boot scene (the launcher)
    ServiceRecorder* Services = nullptr;
    // Runs after the reset, with the application up, before the boot scene is built.
    std::function<void()> Prepare;
};

// One run of the game on a data folder: the harness at the given time, the small data
// set, and (by default) the boot scene built as the game builds it at start. Destroying
// it ends the run; the process-wide state is reset so the next run starts like a new
// process on the same data folder.
class Launch {
public:
    Launch(const std::filesystem::path& dataDir, LaunchOptions options = {}) {
        game::ResetProcessState();
        UseSmallData();
        if (options.Services) {
            options.Services->Install();
        }
        tw::HarnessOptions harness;
        harness.app.dataDir = dataDir;
        harness.screenSize = options.Screen;
        harness.startTime = options.Time;
        harness_ = std::make_unique<tw::Harness>(std::move(harness));
        if (options.Prepare) {
            options.Prepare();
        }
        if (options.BootScene) {
            game::BootScene::Load();
        }
    }
    ~Launch() {
        harness_.reset();
        game::ResetProcessState();
    }
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    tw::Harness& Harness() { return *harness_; }
    // Quits as the player would: the quit event, then the end of the process.
    void Quit() { harness_->App().SendQuit(); }

private:
    std::unique_ptr<tw::Harness> harness_;
};

}  // namespace player_test
