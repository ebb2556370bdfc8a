// Stored settings: one save of the whole player state in one transaction, the way the
// game saves on every pause, focus loss and car drop. The database lives in a fresh
// temporary folder on the machine's disk (write-ahead log, synchronous=NORMAL).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/harness/TempFolder.h"
#include "engine/storage/JsonSettings.h"
#include "engine/storage/SettingsStore.h"

namespace {

struct Place {
    int Id = 0;
    bool Owned = false;
    int PlaneLevel = 0;
};
TW_JSON_RECORD(Place, Id, Owned, PlaneLevel)

struct Quest {
    int Id = 0;
    int QuestsState = 0;
    int Progress = 0;
    std::string Title;
    std::string Description;
    int RewardType = 0;
    double RewardCount = 0;
};
TW_JSON_RECORD(Quest, Id, QuestsState, Progress, Title, Description, RewardType, RewardCount)

// About 20 KB of JSON text over five object-valued keys, like a mid-game player's board,
// quests and purchase counters.
struct ObjectState {
    nlohmann::ordered_map<int, Place> places;
    nlohmann::ordered_map<int, Quest> quests;
    nlohmann::ordered_map<int, int> mergeTimes;
    std::vector<std::string> drones;
    nlohmann::ordered_map<std::string, int> droneLevels;

    explicit ObjectState(int round) {
        for (int id = 0; id < 16; ++id) {
            places[id] = {id, id < 12, (id * 7 + round) % 40};
        }
        for (int id = 0; id < 115; ++id) {
            quests[id] = {id,
                          round % 4,
                          round + id,
                          "合成" + std::to_string(id) + "级车辆",
                          "每日任务说明文字，完成后领取奖励",
                          1,
                          1500.0 * id};
        }
        for (int level = 1; level <= 40; ++level) {
            mergeTimes[level] = level * 3 + round;
        }
        drones = {"Drone_01", "Drone_02", "Drone_03"};
        droneLevels = {{"Drone_01", round % 10}, {"Drone_02", 2}};
    }
};

std::size_t JsonBytes(const ObjectState& state) {
    return tw::JsonSettings::ToText(state.places)->size() + tw::JsonSettings::ToText(state.quests)->size() +
           tw::JsonSettings::ToText(state.mergeTimes)->size() +
           tw::JsonSettings::ToText(state.drones)->size() +
           tw::JsonSettings::ToText(state.droneLevels)->size();
}

// 40 keys: 35 plain ones (ints, floats, doubles and dates as text) and the five JSON ones.
bool SavePlayerState(tw::SettingsStore& store, const ObjectState& objects, int round) {
    tw::Settings::Transaction save(store);
    for (int i = 0; i < 20; ++i) {
        store.SetInt("PPKey_Int" + std::to_string(i), round + i);
    }
    for (int i = 0; i < 5; ++i) {
        store.SetFloat("PPKey_Float" + std::to_string(i), 1.7f + float(round % 100) + float(i));
    }
    for (int i = 0; i < 10; ++i) {
        store.SetString("PPKey_Text" + std::to_string(i), std::to_string(11000.5 * (round + i)));
    }
    tw::JsonSettings::Set(store, "PPKey_ParkingPlaceInfoDic", objects.places);
    tw::JsonSettings::Set(store, "PPKey_QuestsDynamicInfoDic", objects.quests);
    tw::JsonSettings::Set(store, "PPKey_LevelMergeTimes", objects.mergeTimes);
    tw::JsonSettings::Set(store, "PPKey_OwnedDroneId", objects.drones);
    tw::JsonSettings::Set(store, "PPKey_DroneLevelDic", objects.droneLevels);
    return save.Commit();
}

// Per-save wall time, with the median and the 99th percentile as counters (the goal is
// on the median of single saves).
void BM_SettingsAtomicSave40Keys(benchmark::State& state) {
    tw::TempFolder folder("tidewell-bench");
    tw::SettingsStore store(folder.Path());
    const ObjectState objects(0);
    std::vector<double> milliseconds;
    int round = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!SavePlayerState(store, objects, ++round)) {
            state.SkipWithError("the save failed");
            break;
        }
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    if (milliseconds.empty()) {
        return;
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["p99_ms"] = milliseconds[milliseconds.size() * 99 / 100];
    state.counters["json_KB"] = double(JsonBytes(objects)) / 1024.0;
    state.counters["goal_ms"] = 2;
}
BENCHMARK(BM_SettingsAtomicSave40Keys)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Loading at start: opening the database, checking it and reading every key.
void BM_SettingsOpenAndLoad(benchmark::State& state) {
    tw::TempFolder folder("tidewell-bench");
    {
        tw::SettingsStore store(folder.Path());
        SavePlayerState(store, ObjectState(0), 1);
    }
    for (auto _ : state) {
        tw::SettingsStore store(folder.Path());
        benchmark::DoNotOptimize(store.Count());
    }
}
BENCHMARK(BM_SettingsOpenAndLoad)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
