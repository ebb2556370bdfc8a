// Loading every static data document of the shipped assets, as the launcher does once
// at start (goal: at most 10 ms).

#include <benchmark/benchmark.h>

#include "game/data/DataSource.h"
#include "game/data/StaticDatas.h"
#include "game/player/GameDataManager.h"

namespace {

void BM_LoadStaticDatas(benchmark::State& state) {
    game::GameHelper::SetDataTextSource(game::FolderTextSource(TIDEWELL_DEFAULT_ASSETS_DIR));
    for (auto _ : state) {
        game::GameDataManager::LoadStaticDatas();
        benchmark::DoNotOptimize(game::StaticDatas::PlaneStaticDataDicByLevel.size());
    }
    game::StaticDatas::ResetProcessState();
    game::GameDataManager::ResetProcessState();
}
BENCHMARK(BM_LoadStaticDatas)->Unit(benchmark::kMillisecond);

}  // namespace
