// The difficulty table: the fight bot plays N fights for each pair of car level and
// fight level on the shipped data, through the real fight scene, headless, and prints
// the win rate, the mean duration and the mean score of each pair, then how the cars
// died. Against the steady player's schedule (tools/data/steady_player.json: which car
// level a player has when each fight level comes up) it marks the pairs that matter.
//
//   cmake --build build/release --target tidewell_fight_table
//   build/release/tools/tidewell_fight_table --cars 1,5,10 --levels 1-5 --runs 10 --jobs 4
//   options: --cars LIST, --levels LIST (comma lists, ranges as A-B), --runs N,
//            --jobs N (pairs played side by side in child processes, default 1),
//            --heatmap FILE (the win rates as a PNG heat map, car level by fight level),
//            --distance (distance races instead of level fights, by the player's fight
//            level, which weighs the kinds of enemies), --frame SECONDS
//            (default 0.02), --seed N, --max-seconds S (a fight's time limit, default 600),
//            --drone ID --drone-level N|cap (the escort and its stored level, counted from
//            0; cap: the highest the car allows, car level - 2; default no drone),
//            --assets DIR (play another copy of the data, to try a change side by side),
//            --steady FILE (the schedule, default tools/data/steady_player.json),
//            --screenshot FILE --at SECONDS (one picture of the first fight, then stop),
//            --score N (the level's score carried from earlier tries: the boss comes sooner)

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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
#include "tools/chart/ChartCanvas.h"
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

struct Options {
    std::vector<int> cars{1, 5, 10};
    std::vector<int> levels{1, 2, 3, 4, 5};
    int runs = 5;
    int jobs = 1;
    bool distance = false;
    float frame = 0.02f;
    unsigned seed = 1;
    double maxSeconds = 600;
    std::string drone;
    int droneLevel = 0;  // stored level; below 0: the highest the car allows (car level - 2)
    std::string assets;
    std::string steady = "tools/data/steady_player.json";
    std::string heatmap;
    std::string screenshot;
    double at = 20;
    int carriedScore = 0;  // the level's score carried from earlier tries (brings the boss sooner)
};

// What the N fights of one pair of car level and fight level came to.
struct PairResult {
    int Car = 0;
    int Level = 0;
    int Runs = 0;
    int Wins = 0;
    double Seconds = 0, Score = 0, Distance = 0, Pickups = 0;  // sums over the runs
    std::map<std::string, int> Deaths;            // how the car died, by source

    double WinRate() const { return Runs > 0 ? double(Wins) / Runs : 0; }

    // One line, for a child process to hand its result over.
    std::string Encode() const {
        std::ostringstream out;
        out << Runs << ' ' << Wins << ' ' << Seconds << ' ' << Score << ' ' << Distance << ' ' << Pickups;
        for (const auto& [source, count] : Deaths) {
            out << ' ' << source << ' ' << count;
        }
        return out.str();
    }
    bool Decode(const std::string& line) {
        std::istringstream in(line);
        if (!(in >> Runs >> Wins >> Seconds >> Score >> Distance >> Pickups)) {
            return false;
        }
        std::string source;
        int count = 0;
        while (in >> source >> count) {
            Deaths[source] += count;
        }
        return true;
    }
};

// The car level a steady player has when each fight level comes up, from the schedule.
std::map<int, int> ReadSteadyCarLevels(const std::string& file) {
    std::map<int, int> cars;
    std::ifstream in(file);
    if (!in) {
        return cars;
    }
    try {
        const nlohmann::json schedule = nlohmann::json::parse(in);
        for (const auto& [level, car] : schedule.at("CarLevelByFightLevel").items()) {
            cars[std::stoi(level)] = car.get<int>();
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s (the steady player's car levels are not marked)\n", file.c_str(), error.what());
        cars.clear();
    }
    return cars;
}

fightbot::Outcome PlayOne(const std::filesystem::path& dataDir, const Options& options, int car, int level,
                          unsigned seed, bool picture, std::map<std::string, int>& deaths) {
    game::ResetProcessState();
    const std::shared_ptr<game::AnalyticsRecorder> recorder = game::Analytics::UseRecorder();
    tw::HarnessOptions harnessOptions;
    harnessOptions.app.dataDir = dataDir;
    if (!options.assets.empty()) {
        harnessOptions.app.assetsDir = options.assets;
    }
    tw::Harness harness(harnessOptions);
    game::MainScene::Register();
    game::FightScene::Register();
    game::FightRandom::Seed(seed);
    game::BootScene::Load(std::string(game::Texts::SceneNameFight));
    for (auto& [id, guide] : game::UserData::GuideInfoDic) {
        guide.GuideState = game::GuideState::Finished;
    }
    game::UserData::UnlockedPlaneLevel = car;
    game::UserData::CurrentFightLevel = level;
    game::UserData::FightScore = options.carriedScore;
    game::UserData::CurrentDroneId = options.drone;
    if (!options.drone.empty()) {
        game::UserData::OwnedDroneIdList = {options.drone};
        game::UserData::DroneLevelDic[options.drone] = options.droneLevel >= 0 ? options.droneLevel
                                                                               : std::max(0, car - 2);
    }
    game::GameDataManager::IsInfinityFighting = options.distance;
    for (int i = 0; i < 6 && !(game::FightController::Instance && game::FightController::Instance->HasStarted());
         ++i) {
        harness.Step();
    }
    fightbot::FightBot bot(harness, options.frame);
    fightbot::Outcome outcome;
    if (picture) {
        outcome = bot.PlayToEnd(options.at);
        harness.Screenshot(options.screenshot);
        std::printf("screenshot: %s\n", options.screenshot.c_str());
    } else {
        outcome = bot.PlayToEnd(options.maxSeconds);
    }
    if (game::BGScroller::Instance) {
        outcome.Distance = game::BGScroller::Instance->Distance();
    }
    for (const game::AnalyticsRecord& record : recorder->Of("A", "event")) {
        if (record.Name == game::Texts::StatisticsEventDeadSource && record.Parameters) {
            for (const auto& [key, value] : *record.Parameters) {
                if (key == "source") {
                    ++deaths[value];
                }
            }
        }
    }
    return outcome;
}

PairResult PlayPair(const std::filesystem::path& dataDir, const Options& options, int car, int level) {
    PairResult result;
    result.Car = car;
    result.Level = level;
    for (int run = 0; run < options.runs; ++run) {
        const unsigned seed = options.seed + unsigned(run * 7919 + car * 31 + level);
        const fightbot::Outcome outcome = PlayOne(dataDir, options, car, level, seed, false, result.Deaths);
        ++result.Runs;
        result.Wins += outcome.Won ? 1 : 0;
        result.Seconds += outcome.Seconds;
        result.Score += outcome.Score;
        result.Distance += outcome.Distance;
        result.Pickups += outcome.Pickups;
    }
    game::ResetProcessState();
    return result;
}

void PrintPair(const PairResult& result, const Options& options, const std::map<int, int>& steady) {
    const double n = result.Runs > 0 ? result.Runs : 1;
    if (options.distance) {
        std::printf("%9d  %11d  %4d  %12.1f  %12.0f  %10.0f  %12.1f\n", result.Car, result.Level, result.Runs,
                    result.Seconds / n, result.Distance / n, result.Score / n, result.Pickups / n);
    } else {
        const auto at = steady.find(result.Level);
        const bool mark = at != steady.end() && at->second == result.Car;
        std::printf("%9d  %11d  %2d/%-2d  %7.0f%%  %12.1f  %10.0f  %12.1f%s\n", result.Car, result.Level,
                    result.Wins, result.Runs, 100.0 * result.WinRate(), result.Seconds / n, result.Score / n,
                    result.Pickups / n, mark ? "  <- steady player" : "");
    }
    std::fflush(stdout);
}

// Plays every pair, `options.jobs` at a time in child processes (the game's state is
// one per process), and prints each pair in order as soon as it and those before it are done.
std::vector<PairResult> PlayAll(const std::filesystem::path& dataDir, const Options& options,
                                const std::vector<std::pair<int, int>>& pairs, const std::map<int, int>& steady) {
    std::vector<std::optional<PairResult>> results(pairs.size());
    std::size_t printed = 0;
    auto printReady = [&results, &printed, &options, &steady] {
        while (printed < results.size() && results[printed]) {
            PrintPair(*results[printed++], options, steady);
        }
    };
    if (options.jobs <= 1) {
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            results[i] = PlayPair(dataDir, options, pairs[i].first, pairs[i].second);
            printReady();
        }
    } else {
        struct Child {
            pid_t Pid;
            int Pipe;
            std::size_t Index;
        };
        std::vector<Child> running;
        std::size_t next = 0;
        while (next < pairs.size() || !running.empty()) {
            while (next < pairs.size() && int(running.size()) < options.jobs) {
                int ends[2];
                if (pipe(ends) != 0) {
                    std::perror("pipe");
                    std::exit(2);
                }
                std::fflush(stdout);
                const pid_t pid = fork();
                if (pid < 0) {
                    std::perror("fork");
                    std::exit(2);
                }
                if (pid == 0) {
                    close(ends[0]);
                    const std::filesystem::path own = dataDir / ("pair-" + std::to_string(next));
                    std::filesystem::create_directories(own);
                    const std::string line =
                        PlayPair(own, options, pairs[next].first, pairs[next].second).Encode() + "\n";
                    const bool written = write(ends[1], line.data(), line.size()) == ssize_t(line.size());
                    close(ends[1]);
                    _exit(written ? 0 : 1);
                }
                close(ends[1]);
                running.push_back({pid, ends[0], next++});
            }
            int status = 0;
            const pid_t done = waitpid(-1, &status, 0);
            for (auto child = running.begin(); child != running.end(); ++child) {
                if (child->Pid != done) {
                    continue;
                }
                std::string line;
                char buffer[4096];
                for (ssize_t got; (got = read(child->Pipe, buffer, sizeof buffer)) > 0;) {
                    line.append(buffer, std::size_t(got));
                }
                close(child->Pipe);
                PairResult result;
                if (!result.Decode(line)) {
                    std::fprintf(stderr, "the fights of car %d on level %d failed (exit status %d)\n",
                                 pairs[child->Index].first, pairs[child->Index].second, status);
                    std::exit(2);
                }
                result.Car = pairs[child->Index].first;
                result.Level = pairs[child->Index].second;
                results[child->Index] = result;
                running.erase(child);
                break;
            }
            printReady();
        }
    }
    std::vector<PairResult> all;
    for (auto& result : results) {
        all.push_back(*result);
    }
    return all;
}

// Red through yellow to green, by win rate.
tw::Color HeatColour(double rate) {
    const tw::Color lost{0.84f, 0.24f, 0.2f, 1}, even{0.96f, 0.8f, 0.26f, 1}, won{0.24f, 0.66f, 0.34f, 1};
    auto mix = [](tw::Color a, tw::Color b, float t) {
        return tw::Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
    };
    return rate < 0.5 ? mix(lost, even, float(rate * 2)) : mix(even, won, float(rate * 2 - 1));
}

// The table as a heat map: a row per car level (the lowest at the top), a column per
// fight level, the win rate written in each cell; the steady player's car at each
// fight level is framed.
bool WriteHeatmap(const std::string& file, const Options& options, const std::vector<PairResult>& results,
                  const std::map<int, int>& steady) {
    constexpr float cellW = 74, cellH = 46, left = 170, bottom = 80, topMargin = 150, rightMargin = 40;
    const float rows = float(options.cars.size()), columns = float(options.levels.size());
    const tw::Vector2 size{left + columns * cellW + rightMargin, bottom + rows * cellH + topMargin};
    return chart::ChartCanvas::Write(size, file, [&](chart::ChartCanvas& canvas) {
        const tw::Color ink{0.15f, 0.15f, 0.2f, 1};
        const float top = size.y - topMargin;
        auto cell = [&](std::size_t row, std::size_t column) {
            return tw::Vector2{left + float(column) * cellW, top - float(row + 1) * cellH};
        };
        for (const PairResult& result : results) {
            const std::size_t row = std::size_t(
                std::find(options.cars.begin(), options.cars.end(), result.Car) - options.cars.begin());
            const std::size_t column = std::size_t(
                std::find(options.levels.begin(), options.levels.end(), result.Level) - options.levels.begin());
            const tw::Vector2 corner = cell(row, column);
            canvas.Box(corner + tw::Vector2{1, 1}, {cellW - 2, cellH - 2}, HeatColour(result.WinRate()));
            canvas.Label(std::to_string(int(result.WinRate() * 100 + 0.5)), corner + tw::Vector2{cellW / 2, cellH / 2},
                         22, ink, true);
            const auto at = steady.find(result.Level);
            if (at != steady.end() && at->second == result.Car) {
                const tw::Vector2 a = corner + tw::Vector2{3, 3}, b = corner + tw::Vector2{cellW - 3, cellH - 3};
                for (const auto& [from, to] : {std::pair{a, tw::Vector2{b.x, a.y}}, std::pair{tw::Vector2{b.x, a.y}, b},
                                               std::pair{b, tw::Vector2{a.x, b.y}}, std::pair{tw::Vector2{a.x, b.y}, a}}) {
                    canvas.Line(from, to, 4, ink);
                }
            }
        }
        for (std::size_t row = 0; row < options.cars.size(); ++row) {
            canvas.Label("car " + std::to_string(options.cars[row]), cell(row, 0) + tw::Vector2{-150, cellH / 2}, 22,
                         ink, false);
        }
        for (std::size_t column = 0; column < options.levels.size(); ++column) {
            canvas.Label(std::to_string(options.levels[column]), cell(0, column) + tw::Vector2{cellW / 2, cellH + 22},
                         22, ink, true);
        }
        canvas.Label("fight level", {left + columns * cellW / 2, top + 62}, 24, ink, true);
        const std::string drone =
            options.drone.empty() ? ", no drone"
                                  : ", drone " + options.drone + " at " +
                                        (options.droneLevel >= 0 ? "stored level " + std::to_string(options.droneLevel)
                                                                 : std::string("its cap (car level - 2)"));
        canvas.Label("Fight bot win rate (%) by car level and fight level, " + std::to_string(options.runs) +
                         " fights each" + drone,
                     {size.x / 2, size.y - 40}, 28, ink, true, size.x - 40);
        canvas.Label("framed: the car a steady player has when the level comes up", {left, bottom / 2}, 22, ink,
                     false, 1000);
    });
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const std::string value = i + 1 < argc ? argv[i + 1] : "";
        if (option == "--cars") {
            options.cars = ParseList(value), ++i;
        } else if (option == "--levels") {
            options.levels = ParseList(value), ++i;
        } else if (option == "--runs") {
            options.runs = std::atoi(value.c_str()), ++i;
        } else if (option == "--jobs") {
            options.jobs = std::atoi(value.c_str()), ++i;
        } else if (option == "--distance") {
            options.distance = true;
        } else if (option == "--frame") {
            options.frame = float(std::atof(value.c_str())), ++i;
        } else if (option == "--seed") {
            options.seed = unsigned(std::atoi(value.c_str())), ++i;
        } else if (option == "--max-seconds") {
            options.maxSeconds = std::atof(value.c_str()), ++i;
        } else if (option == "--drone") {
            options.drone = value, ++i;
        } else if (option == "--drone-level") {
            options.droneLevel = value == "cap" ? -1 : std::atoi(value.c_str()), ++i;
        } else if (option == "--assets") {
            options.assets = value, ++i;
        } else if (option == "--steady") {
            options.steady = value, ++i;
        } else if (option == "--heatmap") {
            options.heatmap = value, ++i;
        } else if (option == "--screenshot") {
            options.screenshot = value, ++i;
        } else if (option == "--score") {
            options.carriedScore = std::atoi(value.c_str()), ++i;
        } else if (option == "--at") {
            options.at = std::atof(value.c_str()), ++i;
        } else {
            std::fprintf(stderr, "unknown option %s\n", option.c_str());
            return 2;
        }
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "tidewell-fight-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 2;
    }
    const std::filesystem::path dataDir = pattern;
    if (!options.screenshot.empty()) {
        std::map<std::string, int> deaths;
        PlayOne(dataDir, options, options.cars.front(), options.levels.front(), options.seed, true, deaths);
        game::ResetProcessState();
        std::filesystem::remove_all(dataDir);
        return 0;
    }
    const std::map<int, int> steady = ReadSteadyCarLevels(options.steady);
    std::vector<std::pair<int, int>> pairs;
    for (int car : options.cars) {
        for (int level : options.levels) {
            pairs.emplace_back(car, level);
        }
    }
    std::printf("%s\n", options.distance
                            ? "distance race: car level, fight level, runs, mean seconds, mean distance, mean score, "
                              "mean pickups"
                            : "car level  fight level  wins  win rate  mean seconds  mean score  mean pickups");
    const std::vector<PairResult> results = PlayAll(dataDir, options, pairs, steady);
    std::map<std::string, int> deaths;
    for (const PairResult& result : results) {
        for (const auto& [source, count] : result.Deaths) {
            deaths[source] += count;
        }
    }
    std::printf("deaths by source:");
    for (const auto& [source, count] : deaths) {
        std::printf(" %s %d", source.c_str(), count);
    }
    std::printf("\n");
    std::filesystem::remove_all(dataDir);
    if (!options.heatmap.empty() && !options.distance) {
        if (!WriteHeatmap(options.heatmap, options, results, steady)) {
            std::fprintf(stderr, "could not write the heat map %s\n", options.heatmap.c_str());
            return 2;
        }
        game::ResetProcessState();
        std::printf("heat map written to %s\n", options.heatmap.c_str());
    }
    return 0;
}
