// The difficulty table: the fight bot plays N fights for each pair of car level and
// fight level on the shipped data, through the real fight scene, headless, and prints
// the win rate, the mean duration and the mean score of each pair.
//
//   cmake --build build/release --target tidewell_fight_table
//   build/release/tools/tidewell_fight_table --cars 1,5,10 --levels 1-5 --runs 10
//   options: --cars LIST, --levels LIST (comma lists, ranges as A-B), --runs N,
//            --distance (distance races instead of level fights), --frame SECONDS
//            (default 0.02), --seed N, --max-seconds S (a fight's time limit, default 600),
//            --screenshot FILE --at SECONDS (one picture of the first fight, then stop),
//            --score N (the level's score carried from earlier tries: the boss comes sooner)

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/harness/Harness.h"
#include "game/GameState.h"
#include "game/data/DataSource.h"
#include "game/fight/BGScroller.h"
#include "game/fight/FightRandom.h"
#include "game/player/PlayerRecords.h"
#include "game/player/UserData.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/FightScene.h"
#include "game/scenes/MainScene.h"
#include "game/services/Analytics.h"
#include "tools/fightbot/FightBot.h"

namespace {

// Turns a list such as "1,3-5" into 1, 3, 4, 5, in the order written and with repeats kept. Empty
// items are skipped, so an empty text gives an empty list, and text that is not a number counts as
// 0 through atoi.
std::vector<int> ParseList(const std::string& text) {
    std::vector<int> values;
    std::stringstream stream(text);
    std::string item;
    while (std::getline(stream, item, ',')) {
        const auto dash = item.find('-');
        // A dash counts as a range only after the first character, so "-3" is read as the number
        // -3. A range that runs downwards, such as "5-1", adds nothing.
        if (dash != std::string::npos && dash > 0) {
            for (int v = std::atoi(item.substr(0, dash).c_str()); v <= std::atoi(item.substr(dash + 1).c_str()); ++v) {
                values.push_back(v);
            }
        } else if (!item.empty()) {
            values.push_back(std::atoi(item.c_str()));
        }
    }
    return values;
}

// The command line's settings. Left alone they make 3 cars by 5 levels by 5 runs, which is 75
// fights.
struct Options {
    std::vector<int> cars{1, 5, 10};
    std::vector<int> levels{1, 2, 3, 4, 5};
    int runs = 5;
    bool distance = false;
    float frame = 0.02f;
    unsigned seed = 1;
    double maxSeconds = 600;
    std::string screenshot;
    // Game seconds played before the picture is taken; read only when a screenshot file is given.
    double at = 20;
    int carriedScore = 0;  // the level's score carried from earlier tries (brings the boss sooner)
};

// How the bot's cars died, by source, over the whole table (tuning the data wants it).
std::map<std::string, int>& DeathSources() {
    // Lives for the whole process, so the counts add up over all fights although each one resets
    // the game. The map is ordered, so the sources print alphabetically.
    static std::map<std::string, int> sources;
    return sources;
}

// Plays one fight in a freshly reset game and returns its outcome. The harness lives only for this
// call, so whatever is wanted from the scene has to be read before the return.
fightbot::Outcome PlayOne(const std::filesystem::path& dataDir, const Options& options, int car, int level,
                          unsigned seed, bool picture) {
    game::ResetProcessState();
    // Held until the end of the fight, when the death records are read from it.
    const std::shared_ptr<game::AnalyticsRecorder> recorder = game::Analytics::UseRecorder();
    tw::HarnessOptions harnessOptions;
    harnessOptions.app.dataDir = dataDir;
    tw::Harness harness(harnessOptions);
    game::MainScene::Register();
    game::FightScene::Register();
    // Seeded before the scene loads, so that draws made while the fight starts also follow from
    // the seed.
    game::FightRandom::Seed(seed);
    game::BootScene::Load(std::string(game::Texts::SceneNameFight));
    // Set after the load, which brings in the stored player state, and before the first frame
    // runs. Every fight shares one data directory, so the car, level, score and mode are set each
    // time and do not depend on what an earlier fight left there.
    for (auto& [id, guide] : game::UserData::GuideInfoDic) {
        guide.GuideState = game::GuideState::Finished;
    }
    game::UserData::UnlockedPlaneLevel = car;
    game::UserData::CurrentFightLevel = level;
    game::UserData::FightScore = options.carriedScore;
    game::GameDataManager::IsInfinityFighting = options.distance;
    // Gives the fight up to six frames to start. If it still has not, play goes on anyway: the bot
    // only advances frames until the fight is in its fighting state.
    for (int i = 0; i < 6 && !(game::FightController::Instance && game::FightController::Instance->HasStarted());
         ++i) {
        harness.Step();
    }
    // Declared after the harness it refers to, so it is destroyed first.
    fightbot::FightBot bot(harness, options.frame);
    fightbot::Outcome outcome;
    if (picture) {
        // The fight may end before this time; the picture then shows the scene as it stands at
        // that point.
        outcome = bot.PlayToEnd(options.at);
        harness.Screenshot(options.screenshot);
        std::printf("screenshot: %s\n", options.screenshot.c_str());
    } else {
        outcome = bot.PlayToEnd(options.maxSeconds);
    }
    // PlayToEnd leaves Distance at 0, so it is filled in here while the scene still exists.
    if (game::BGScroller::Instance) {
        outcome.Distance = game::BGScroller::Instance->Distance();
    }
    for (const game::AnalyticsRecord& record : recorder->Of("A", "event")) {
        // Records without parameters are passed over; the others add one to the count of the
        // source they name.
        if (record.Name == game::Texts::StatisticsEventDeadSource && record.Parameters) {
            for (const auto& [key, value] : *record.Parameters) {
                if (key == "source") {
                    ++DeathSources()[value];
                }
            }
        }
    }
    return outcome;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // An option given last without a value gets an empty text, which the numeric options read
        // as 0. Options that take a value also step over it; --distance takes none, and unknown
        // words are ignored.
        const std::string value = i + 1 < argc ? argv[i + 1] : "";
        if (option == "--cars") {
            options.cars = ParseList(value), ++i;
        } else if (option == "--levels") {
            options.levels = ParseList(value), ++i;
        } else if (option == "--runs") {
            options.runs = std::atoi(value.c_str()), ++i;
        } else if (option == "--distance") {
            options.distance = true;
        } else if (option == "--frame") {
            options.frame = float(std::atof(value.c_str())), ++i;
        } else if (option == "--seed") {
            options.seed = unsigned(std::atoi(value.c_str())), ++i;
        } else if (option == "--max-seconds") {
            options.maxSeconds = std::atof(value.c_str()), ++i;
        } else if (option == "--screenshot") {
            options.screenshot = value, ++i;
        } else if (option == "--score") {
            options.carriedScore = std::atoi(value.c_str()), ++i;
        } else if (option == "--at") {
            options.at = std::atof(value.c_str()), ++i;
        }
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "tidewell-fight-XXXXXX").string();
    // Replaces the X's inside the string itself with a unique name, so afterwards the string holds
    // the path of the new directory.
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 2;
    }
    const std::filesystem::path dataDir = pattern;
    // Picture mode plays just the first car against the first level and prints no table.
    if (!options.screenshot.empty()) {
        PlayOne(dataDir, options, options.cars.front(), options.levels.front(), options.seed, true);
        std::filesystem::remove_all(dataDir);
        return 0;
    }
    std::printf("%s\n", options.distance ? "distance race: car level, runs, mean seconds, mean distance, mean score"
                                         : "car level  fight level  wins  win rate  mean seconds  mean score");
    for (int car : options.cars) {
        // A distance race has no level to vary, so each car gets a single row, played as level 1.
        for (int level : options.distance ? std::vector<int>{1} : options.levels) {
            int wins = 0;
            double seconds = 0, score = 0, distance = 0;
            for (int run = 0; run < options.runs; ++run) {
                // The seed depends on the run, car and level themselves, not on their place in the
                // lists, so a smaller table repeats the seeds of a larger one. With --seed 1, run
                // 2, car 5 and level 3 give 1 + 15838 + 155 + 3 = 15997.
                const fightbot::Outcome outcome =
                    PlayOne(dataDir, options, car, level, options.seed + unsigned(run * 7919 + car * 31 + level), false);
                wins += outcome.Won ? 1 : 0;
                seconds += outcome.Seconds;
                score += outcome.Score;
                distance += outcome.Distance;
            }
            // With no runs the sums are all 0, and dividing by 1 prints zeros instead of dividing
            // by zero.
            const double n = options.runs > 0 ? options.runs : 1;
            if (options.distance) {
                std::printf("%9d  %4d  %12.1f  %12.0f  %10.0f\n", car, options.runs, seconds / n, distance / n, score / n);
            } else {
                std::printf("%9d  %11d  %2d/%-2d  %7.0f%%  %12.1f  %10.0f\n", car, level, wins, options.runs,
                            100.0 * wins / n, seconds / n, score / n);
            }
            // Shows each row as soon as its fights are done, also when the output goes to a file
            // or a pipe.
            std::fflush(stdout);
        }
    }
    std::printf("deaths by source:");
    for (const auto& [source, count] : DeathSources()) {
        std::printf(" %s %d", source.c_str(), count);
    }
    std::printf("\n");
    // PlayOne resets the game at its start, not its end, so the last fight's state is still in
    // place here.
    game::ResetProcessState();
    std::filesystem::remove_all(dataDir);
    return 0;
}
