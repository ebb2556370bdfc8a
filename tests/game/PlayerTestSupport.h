#pragma once
// What the player-state, economy, launcher and remote-configuration tests share: a
// fresh data folder per test, the small valid data set, the analytics events as a list,
// and one "launch of the game" on a data folder at a chosen wall-clock time, with the
// analytics services recording in memory.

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
#include "engine/harness/TempFolder.h"
#include "engine/storage/Settings.h"
#include "game/GameState.h"
#include "game/data/DataSource.h"
#include "game/scenes/BootScene.h"
#include "game/services/AdServices.h"
#include "game/services/Analytics.h"

namespace player_test {

class TempFolder : public tw::TempFolder {
public:
    TempFolder() : tw::TempFolder("tidewell-player") {}
};

inline void UseSmallData() {
    game::GameHelper::SetDataTextSource(
        game::FolderTextSource(std::filesystem::path(TIDEWELL_TEST_DATA_DIR) / "small"));
}

// One analytics event as a caller sends it: the name and the flat key/value list.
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

// The custom events service A heard, in order (service B always hears the same).
inline std::vector<LoggedEvent> EventsOf(const game::AnalyticsRecorder& recorder) {
    std::vector<LoggedEvent> events;
    for (const game::AnalyticsRecord& record : recorder.Of("A", "event")) {
        LoggedEvent event{record.Name, {}};
        if (record.Parameters) {
            for (const auto& [key, value] : *record.Parameters) {
                event.Kvs.push_back(key);
                event.Kvs.push_back(value);
            }
        }
        events.push_back(std::move(event));
    }
    return events;
}

inline std::vector<std::string> EventNamesOf(const game::AnalyticsRecorder& recorder) {
    std::vector<std::string> names;
    for (const LoggedEvent& event : EventsOf(recorder)) {
        names.push_back(event.Name);
    }
    return names;
}

// Every service call of one service as "kind name", in order ("start ", "event LoginNewUser").
inline std::vector<std::string> CallsOf(const game::AnalyticsRecorder& recorder, std::string_view service) {
    std::vector<std::string> calls;
    for (const game::AnalyticsRecord& record : recorder.Of(service)) {
        calls.push_back(record.Kind + " " + record.Name);
    }
    return calls;
}

struct LaunchOptions {
    tw::DateTime Time = tw::DateTime::FromCivil(2026, 6, 1, 12, 0, 0);
    tw::Vector2Int Screen{1080, 1920};
    bool BootScene = true;  // start the game through the boot scene (the launcher)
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
        analytics_ = game::Analytics::UseRecorder();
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
    // What this run told the analytics services.
    const std::shared_ptr<game::AnalyticsRecorder>& Analytics() { return analytics_; }
    // The ad network of the boot scene's ad services.
    game::SimulatedAdNetwork& AdNetwork() {
        tw::GameObject* ads = harness_->Find(game::AdServices::ObjectName);
        if (!ads || !ads->GetComponent<game::SimulatedAdNetwork>()) {
            throw std::runtime_error("no ad services in this run");
        }
        return *ads->GetComponent<game::SimulatedAdNetwork>();
    }
    // Quits as the player would: the quit event, then the end of the process.
    void Quit() { harness_->App().SendQuit(); }

private:
    std::shared_ptr<game::AnalyticsRecorder> analytics_;
    std::unique_ptr<tw::Harness> harness_;
};

}  // namespace player_test
