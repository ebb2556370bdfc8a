/*
 * Plays the game from the save in a given directory, in a loop that ends only when the process is
 * killed, and reports on stdout what the store holds. It first prints what was restored, before a
 * frame has run, then steps the bot and now and then takes focus away or pauses the app. After
 * each action that may save, the save generation is compared with the last one reported, and a
 * change prints a commit line. Restored and commit lines share one digest, so a later start's
 * restored line can be matched to a commit printed before the kill.
 */
#include "tools/pacing/CrashPlay.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>

#include "engine/core/WallClock.h"
#include "engine/harness/Harness.h"
#include "engine/storage/Settings.h"
#include "game/GameState.h"
#include "game/board/OfflineEarningPanel.h"
#include "game/board/UIManager.h"
#include "game/data/NumberText.h"
#include "game/data/Texts.h"
#include "game/player/PlayerRecords.h"
#include "game/player/UserData.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/MainScene.h"
#include "game/services/Analytics.h"
#include "tools/pacing/PacingBot.h"

namespace pacing {
namespace {

using game::UserData;

void Say(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);  // a kill must not take a line that was said
}

// The coins in memory, which can differ from StoredCoins until the next save.
std::string Coins() {
    return game::NumberText::General(UserData::CurrentCoin);
}

std::string StoredCoins() {
    return tw::Settings::GetString(game::Texts::PPKey_CurrentCoin, "none");
}

// What the store holds now (the last save stored whole), as a short fingerprint.
std::string StoredDigest() {
    std::string stored = std::to_string(tw::Settings::GetInt(game::Texts::PPKey_UnlockedPlaneLevel, -1));
    for (std::string_view key :
         {game::Texts::PPKey_CurrentCoin, game::Texts::PPKey_CurrentDiamond,
          game::Texts::PPKey_ParkingPlaceInfoDic, game::Texts::PPKey_LevelMergeTimes}) {
        stored += "|" + tw::Settings::GetString(key, "none");
    }
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    // Bytes are taken unsigned, so one above 127 is not sign-extended before the xor. The product
    // wraps at 64 bits, as the hash expects.
    for (const unsigned char c : stored) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    // Sixteen hex digits, padded with zeros, and the closing null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// A mark that is absent prints as -1.
std::string Mark(const std::optional<int>& mark) {
    return std::to_string(mark.value_or(-1));
}

std::string Clock() {
    return tw::Clock::Now().ToIso8601();
}

// Has to run after the load and before the first frame, while the store still holds what the
// previous process left.
void SayRestored() {
    const UserData::StoredGenerationMarks marks = UserData::ReadStoredGenerationMarks();
    Say("restored gen=" + std::to_string(UserData::SaveGeneration) + " marks=" + Mark(marks.First) + "," +
        Mark(marks.Middle) + "," + Mark(marks.Last) + " coins=" + StoredCoins() +
        " registered=" + UserData::RegisterTime.ToIso8601() + " digest=" + StoredDigest());
}

}  // namespace

// Returns only when the main scene fails to start, with 2; otherwise it plays until killed.
int RunCrashChild(const CrashChildOptions& options) {
    game::ResetProcessState();
    game::Analytics::UseRecorder();
    tw::HarnessOptions harnessOptions;
    harnessOptions.app.dataDir = options.DataDir;
    harnessOptions.startTime = tw::SystemWallClock().Now();
    if (!options.Start.empty()) {
        // A start time that cannot be parsed is passed over, leaving the system time set above.
        if (const std::optional<tw::DateTime> start = tw::DateTime::ParseIso8601(options.Start)) {
            harnessOptions.startTime = *start;
        }
    }
    tw::Harness harness(harnessOptions);
    game::MainScene::Register();
    game::BootScene::Load();  // loads the player state; nothing has saved yet
    SayRestored();
    for (auto& [id, guide] : UserData::GuideInfoDic) {
        guide.GuideState = game::GuideState::Finished;  // a player past the tutorial
    }
    for (int i = 0; i < 4 && !(game::UIManager::Instance && game::UIManager::Instance->HasStarted()); ++i) {
        harness.Step();
    }
    game::UIManager* controller = game::UIManager::Instance;
    if (!controller) {
        std::fprintf(stderr, "the main scene did not start\n");
        return 2;
    }
    controller->ParkingManager->SeedRandom(options.Seed);
    // A generator of its own, so the interruptions do not shift the parking manager's draws
    // although both use the same seed.
    std::mt19937 random(options.Seed);
    std::uniform_int_distribution<int> percent(0, 99);
    Bot bot(harness, options.Frame);
    // Differs from a generation of 0 or more, so the first call prints a commit line even before
    // this run has saved.
    int reported = -1;
    // Several saves between two calls give one line, for the latest generation, which is why it is
    // called after each action and not once per loop.
    auto reportCommits = [&reported] {
        if (UserData::SaveGeneration != reported) {
            reported = UserData::SaveGeneration;
            Say("commit gen=" + std::to_string(reported) + " coins=" + StoredCoins() + " clock=" + Clock() +
                " digest=" + StoredDigest());
        }
    };
    for (long step = 0;; ++step) {
        reportCommits();
        bot.StepAndAct();
        reportCommits();
        if (game::OfflineEarningPanel* offline = controller->OfflineEarningPanel.Get();
            offline && offline->IsShown()) {
            offline->OnClickBtnGet();
            reportCommits();
        }
        // Now and then the player switches away, or the phone pauses the game: those
        // saves also sync to disk.
        const int roll = percent(random);
        // Rolls run from 0 to 99, so focus loss and pause each come about once in 100 steps. The
        // report between leaving and returning prints the save made on leaving before the return
        // can cause another.
        if (roll == 0) {
            harness.App().SendFocus(false);
            reportCommits();
            harness.App().SendFocus(true);
        } else if (roll == 1) {
            harness.App().SendPause(true);
            reportCommits();
            harness.App().SendPause(false);
        }
        reportCommits();
        // Steps 0, 4, 8 and so on print the coins in memory, which may be ahead of the last commit
        // line.
        if (step % 4 == 0) {
            Say("state coins=" + Coins() + " clock=" + Clock() +
                " rate=" + game::NumberText::General(UserData::GetTotalEarningPerSec()));
        }
    }
}

}  // namespace pacing
