// One analytics event as the game logs it (four pairs, to both services): appended as
// JSON lines to the two files of the data folder, and into the in-memory recorder for
// comparison. Events come a few per player action, so a logged event must stay far
// below a frame (goal: under 0.2 ms with both file appends).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/services/Analytics.h"

namespace {

const std::vector<std::string> pairs = {"tag",        "VideoBuyVIP", "level",    "12",
                                        "fightLevel", "7",           "vipLevel", "1"};

void BM_LogEventToFiles(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tidewell-analytics-bench";
    std::filesystem::remove_all(folder);
    game::Analytics::Install(std::make_unique<game::JournalServiceA>(
                                 std::make_shared<game::JsonLinesJournal>("analytics-a.jsonl", folder)),
                             std::make_unique<game::JournalServiceB>(
                                 std::make_shared<game::JsonLinesJournal>("analytics-b.jsonl", folder),
                                 game::JournalServiceB::DeviceIdStorage::Memory));
    for (auto _ : state) {
        game::GameHelper::LogEvent("RewardedVideoSucceedOldUser", pairs);
    }
    game::Analytics::ResetProcessState();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LogEventToFiles)->Unit(benchmark::kMicrosecond);

void BM_LogEventToRecorder(benchmark::State& state) {
    const std::shared_ptr<game::AnalyticsRecorder> recorder = game::Analytics::UseRecorder();
    for (auto _ : state) {
        game::GameHelper::LogEvent("RewardedVideoSucceedOldUser", pairs);
        if (recorder->Records.size() > 10000) {
            recorder->Clear();
        }
    }
    game::Analytics::ResetProcessState();
}
BENCHMARK(BM_LogEventToRecorder)->Unit(benchmark::kMicrosecond);

}  // namespace
