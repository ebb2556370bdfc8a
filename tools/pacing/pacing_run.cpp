// Six hours (or --hours H) of a steady player without videos on the shipped data,
// through the real main scene, headless, twice: as it comes ("plain") and spending its
// diamonds ("upgrades": it claims its quest rewards and buys the bar counter and discount
// steps and, while waiting for coins, boosts; see PacingBot.h). Prints when each car level
// was first reached and the longest wait for a purchase in each run; exits 1 when a run
// misses the pacing goals: car level 5 within 5 minutes, 10 within 1 hour, 15 within 6
// hours, and never more than 10 minutes of waiting for coins.
//
//   cmake --build build/release --target tidewell_pacing && build/release/tools/tidewell_pacing
//   options: --hours H, --frame SECONDS (default 0.25),
//            --chart FILE (draw both runs as a PNG chart: car level and coins over time),
//            --runs plain|upgrades|both (default both),
//            --keep DIR (one run, plain unless --runs upgrades, into the data folder DIR,
//            keeping the save; the play ends at the present moment of the system clock, so
//            the game opened on DIR right after finds a player who just left:
//            TIDEWELL_DATA_DIR=DIR tidewell ...),
//            --fight-level N (the player's fight level; the tutorial comes back at every
//            launch until the first fight is won, so a kept save for screenshots wants 2+)
//
// With --crash-child DIR it is instead the game half of the crash trials (see
// tools/crashloop and CrashPlay.h): it plays on DIR until it is killed.
//            --seed S, --start ISO-8601 wall-clock time, --frame SECONDS

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/WallClock.h"
#include "engine/harness/Harness.h"
#include "engine/storage/Settings.h"
#include "game/GameState.h"
#include "game/board/UIManager.h"
#include "game/data/DataSource.h"
#include "game/player/PlayerRecords.h"
#include "game/player/UserData.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/MainScene.h"
#include "game/services/Analytics.h"
#include "tools/pacing/CrashPlay.h"
#include "tools/pacing/PacingBot.h"
#include "tools/pacing/PacingChart.h"

namespace {

struct RunSettings {
    double Hours = 6;
    float Frame = 0.25f;
    std::string Keep;
    int FightLevel = 0;
};

// One run on a fresh data folder (or the kept one); none when the scene did not start.
std::optional<pacing::Report> PlayOnce(const RunSettings& settings, pacing::Options options) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tidewell-pacing-XXXXXX").string();
    if (!settings.Keep.empty()) {
        std::filesystem::create_directories(settings.Keep);
        pattern = settings.Keep;
    } else if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return std::nullopt;
    }
    const std::filesystem::path dataDir = pattern;
    std::optional<pacing::Report> report;
    {
        game::ResetProcessState();
        game::Analytics::UseRecorder();
        tw::HarnessOptions harnessOptions;
        harnessOptions.app.dataDir = dataDir;
        if (!settings.Keep.empty()) {
            harnessOptions.startTime = tw::SystemWallClock().Now().AddSeconds(-settings.Hours * 3600);
        }
        tw::Harness harness(harnessOptions);
        game::MainScene::Register();
        game::BootScene::Load();
        for (auto& [id, guide] : game::UserData::GuideInfoDic) {
            guide.GuideState = game::GuideState::Finished;  // past the tutorial
        }
        if (settings.FightLevel > 0) {
            game::UserData::CurrentFightLevel = settings.FightLevel;
        }
        for (int i = 0; i < 4 && !(game::UIManager::Instance && game::UIManager::Instance->HasStarted());
             ++i) {
            harness.Step();
        }
        if (game::UIManager::Instance) {
            game::UIManager::Instance->ParkingManager->SeedRandom(1);
            pacing::Bot bot(harness, settings.Frame, options);
            bot.PlayFor(settings.Hours * 3600);
            report = bot.Result();
            harness.App().SendQuit();  // saves, as a player leaving would
        } else {
            std::fprintf(stderr, "the main scene did not start\n");
        }
    }
    tw::Settings::Close();
    game::ResetProcessState();
    if (settings.Keep.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }
    return report;
}

// Each goal is judged once the run has lasted until its deadline.
bool MissesGoals(const pacing::Report& report, double hours) {
    auto missed = [&report, hours](int level, double seconds) {
        const auto at = report.ReachedAt(level);
        return hours * 3600 >= seconds && (!at || *at > seconds);
    };
    return missed(5, 300) || missed(10, 3600) || missed(15, 6 * 3600) || report.LongestWait > 600;
}

}  // namespace

int main(int argc, char** argv) {
    RunSettings settings;
    std::string chart;
    std::string runs = "both";
    std::optional<pacing::CrashChildOptions> crashChild;
    pacing::CrashChildOptions crash;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--crash-child") {
            crashChild = crash;
            crashChild->DataDir = argv[i + 1];
        } else if (option == "--seed") {
            crash.Seed = unsigned(std::strtoul(argv[i + 1], nullptr, 10));
        } else if (option == "--start") {
            crash.Start = argv[i + 1];
        } else if (option == "--hours") {
            settings.Hours = std::atof(argv[i + 1]);
        } else if (option == "--frame") {
            settings.Frame = float(std::atof(argv[i + 1]));
        } else if (option == "--fight-level") {
            settings.FightLevel = std::atoi(argv[i + 1]);
        } else if (option == "--keep") {
            settings.Keep = argv[i + 1];
        } else if (option == "--chart") {
            chart = argv[i + 1];
        } else if (option == "--runs") {
            runs = argv[i + 1];
        } else {
            std::fprintf(stderr, "unknown option %s\n", option.c_str());
            return 2;
        }
    }
    if (crashChild) {
        crash.DataDir = crashChild->DataDir;
        crash.Frame = settings.Frame;
        return pacing::RunCrashChild(crash);
    }
    if (runs != "plain" && runs != "upgrades" && runs != "both") {
        std::fprintf(stderr, "--runs takes plain, upgrades or both, not %s\n", runs.c_str());
        return 2;
    }
    if (!settings.Keep.empty() && runs == "both") {
        runs = "plain";  // one save to keep
    }
    struct Played {
        std::string Name;
        tw::Color Colour;
        pacing::Report Result;
    };
    std::vector<Played> played;
    for (const bool spend : {false, true}) {
        if ((spend && runs == "plain") || (!spend && runs == "upgrades")) {
            continue;
        }
        pacing::Options options;
        options.SpendDiamonds = spend;
        const std::optional<pacing::Report> report = PlayOnce(settings, options);
        if (!report) {
            return 2;
        }
        played.push_back({spend ? "with upgrades" : "without upgrades",
                          spend ? tw::Color{0.93f, 0.5f, 0.1f, 1} : tw::Color{0.15f, 0.4f, 0.85f, 1}, *report});
    }
    int failed = 0;
    for (const Played& run : played) {
        const bool missed = MissesGoals(run.Result, settings.Hours);
        std::printf("== %s\n%s%s\n", run.Name.c_str(), run.Result.Describe().c_str(),
                    missed ? "pacing goals MISSED" : "pacing goals met");
        failed |= missed ? 1 : 0;
    }
    if (!chart.empty()) {
        std::vector<pacing::ChartRun> lines;
        for (const Played& run : played) {
            lines.push_back({run.Name, run.Colour, &run.Result});
        }
        game::ResetProcessState();
        if (!pacing::Chart::Write(lines, settings.Hours, chart)) {
            std::fprintf(stderr, "could not write the chart %s\n", chart.c_str());
            return 2;
        }
        game::ResetProcessState();
        std::printf("chart written to %s\n", chart.c_str());
    }
    return failed;
}
