// Six hours (or --hours H) of a steady player without videos on the shipped data,
// through the real main scene, headless. Prints when each car level was first reached
// and the longest wait for a purchase; exits 1 when the pacing goals are missed:
// car level 5 within 5 minutes, 10 within 1 hour, 15 within 6 hours, and never more
// than 10 minutes of waiting for coins.
//
//   cmake --build build/release --target tidewell_pacing && build/release/tools/tidewell_pacing
//   options: --hours H, --frame SECONDS (default 0.25),
//            --keep DIR (play into the data folder DIR and keep the save; the play ends at
//            the present moment of the system clock, so the game opened on DIR right after
//            finds a player who just left: TIDEWELL_DATA_DIR=DIR tidewell ...),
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

int main(int argc, char** argv) {
    double hours = 6;
    float frame = 0.25f;
    std::string keep;
    int fightLevel = 0;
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
            hours = std::atof(argv[i + 1]);
        } else if (option == "--frame") {
            frame = float(std::atof(argv[i + 1]));
        } else if (option == "--fight-level") {
            fightLevel = std::atoi(argv[i + 1]);
        } else if (option == "--keep") {
            keep = argv[i + 1];
        }
    }
    if (crashChild) {
        crash.DataDir = crashChild->DataDir;
        crash.Frame = frame;
        return pacing::RunCrashChild(crash);
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "tidewell-pacing-XXXXXX").string();
    if (!keep.empty()) {
        std::filesystem::create_directories(keep);
        pattern = keep;
    } else if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 2;
    }
    const std::filesystem::path dataDir = pattern;
    int failed = 0;
    {
        game::ResetProcessState();
        game::Analytics::UseRecorder();
        tw::HarnessOptions options;
        options.app.dataDir = dataDir;
        if (!keep.empty()) {
            options.startTime = tw::SystemWallClock().Now().AddSeconds(-hours * 3600);
        }
        tw::Harness harness(options);
        game::MainScene::Register();
        game::BootScene::Load();
        for (auto& [id, guide] : game::UserData::GuideInfoDic) {
            guide.GuideState = game::GuideState::Finished;  // past the tutorial
        }
        if (fightLevel > 0) {
            game::UserData::CurrentFightLevel = fightLevel;
        }
        for (int i = 0; i < 4 && !(game::UIManager::Instance && game::UIManager::Instance->HasStarted());
             ++i) {
            harness.Step();
        }
        if (!game::UIManager::Instance) {
            std::fprintf(stderr, "the main scene did not start\n");
            return 2;
        }
        game::UIManager::Instance->ParkingManager->SeedRandom(1);
        pacing::Bot bot(harness, frame);
        bot.PlayFor(hours * 3600);
        const pacing::Report& report = bot.Result();
        std::printf("%s", report.Describe().c_str());
        // Each goal is judged once the run has lasted until its deadline.
        auto missed = [&report, hours](int level, double seconds) {
            const auto at = report.ReachedAt(level);
            return hours * 3600 >= seconds && (!at || *at > seconds);
        };
        failed = missed(5, 300) || missed(10, 3600) || missed(15, 6 * 3600) || report.LongestWait > 600;
        std::printf("%s\n", failed ? "pacing goals MISSED" : "pacing goals met");
        harness.App().SendQuit();  // saves, as a player leaving would
    }
    tw::Settings::Close();
    game::ResetProcessState();
    if (keep.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }
    return failed;
}
