// GameDataManager's static data loader: reads the twelve documents in order into
// StaticDatas and builds the lookup maps. A later record under a key already present
// replaces the earlier one (the last record with a key wins).

#include <array>
#include <utility>

#include "game/data/DataChecks.h"
#include "game/data/DataDocuments.h"
#include "game/data/DataSource.h"
#include "game/data/StaticDatas.h"
#include "game/player/GameDataManager.h"

namespace game {
namespace {

using ProblemSink = std::vector<DataProblem>*;

// With a sink, problems are collected and what could be read is kept (the data check);
// without one, the first document with problems stops the load.
template <class T>
T ReadDocument(std::string_view name, ProblemSink sink) {
    if (sink) {
        return GameHelper::ReadDataDocument<T>(name, *sink);
    }
    return GameHelper::ReadDataServiceRequest<T>(name);
}

template <class Record>
OrderedMap<std::string, Record> IndexById(const std::vector<Record>& records) {
    OrderedMap<std::string, Record> map;
    for (const Record& record : records) {
        map.InsertOrAssign(record.Id, record);
    }
    return map;
}

void LoadParkingPlaces(ProblemSink sink) {
    StaticDatas::ParkingPlaceStaticDatas =
        ReadDocument<std::vector<ParkingPlaceStaticData>>(DataDocuments::ParkingPlaceData, sink);
}

void LoadCars(ProblemSink sink) {
    StaticDatas::PlaneStaticDatas = ReadDocument<std::vector<PlaneStaticData>>(DataDocuments::CarData, sink);
    StaticDatas::PlaneStaticDataDic.clear();
    StaticDatas::PlaneStaticDataDicByLevel.clear();
    StaticDatas::CarCanBoughtLevelDic.clear();
    auto& canBought = StaticDatas::CarCanBoughtLevelDic;
    // First every car level maps to 1 (no car of its own becomes coin-buyable there) ...
    for (const PlaneStaticData& car : StaticDatas::PlaneStaticDatas) {
        canBought.InsertOrAssign(car.Level, 1);
    }
    // ... then each level from which a car is coin-buyable maps to the highest such car.
    for (const PlaneStaticData& car : StaticDatas::PlaneStaticDatas) {
        StaticDatas::PlaneStaticDataDic.InsertOrAssign(car.Id, car);
        StaticDatas::PlaneStaticDataDicByLevel.InsertOrAssign(car.Level, car);
        const int* highest = canBought.Find(car.CanBoughtByCoinLevel);
        if (!highest || *highest < car.Level) {
            canBought.InsertOrAssign(car.CanBoughtByCoinLevel, car.Level);
        }
    }
}

void LoadCarResources(ProblemSink sink) {
    StaticDatas::CarResourcesDatas =
        ReadDocument<std::vector<CarResourceData>>(DataDocuments::CarResourceData, sink);
    StaticDatas::CarResourcesDataDic = IndexById(StaticDatas::CarResourcesDatas);
}

void LoadEnemies(ProblemSink sink) {
    StaticDatas::EnemyStaticDatas =
        ReadDocument<std::vector<EnemyStaticData>>(DataDocuments::EnemyData, sink);
    StaticDatas::EnemyStaticDataDic = IndexById(StaticDatas::EnemyStaticDatas);
    StaticDatas::EnemyStaticDataDicByType.clear();
    for (const EnemyStaticData& enemy : StaticDatas::EnemyStaticDatas) {
        // operator[] puts an empty list under a new type; each list keeps document order.
        StaticDatas::EnemyStaticDataDicByType[enemy.Type].push_back(enemy);
    }
}

void LoadEnemyResources(ProblemSink sink) {
    StaticDatas::EnemyResourceDatas =
        ReadDocument<std::vector<EnemyResourceData>>(DataDocuments::EnemyResourceData, sink);
    StaticDatas::EnemyResourceDataDic = IndexById(StaticDatas::EnemyResourceDatas);
}

void LoadEnemyWeapons(ProblemSink sink) {
    StaticDatas::EnemyWeaponDatas =
        ReadDocument<std::vector<EnemyWeaponData>>(DataDocuments::EnemyWeaponData, sink);
    StaticDatas::EnemyWeaponDataDic = IndexById(StaticDatas::EnemyWeaponDatas);
}

void LoadDrones(ProblemSink sink) {
    StaticDatas::DroneStaticDatas =
        ReadDocument<std::vector<DroneStaticData>>(DataDocuments::DroneData, sink);
    StaticDatas::DroneStaticDataDic = IndexById(StaticDatas::DroneStaticDatas);
}

void LoadDroneLevels(ProblemSink sink) {
    StaticDatas::DroneLevelDatasDic = ReadDocument<OrderedMap<std::string, std::vector<DroneLevelData>>>(
        DataDocuments::DroneLevelData, sink);
}

void LoadShopOthers(ProblemSink sink) {
    StaticDatas::ShopOthersStaticDatas =
        ReadDocument<std::vector<ShopOthersStaticData>>(DataDocuments::ShopOthersData, sink);
    GameDataManager::BarCounterStaticDataDicByLevel.clear();
    GameDataManager::DiscountStaticDataDicByLevel.clear();
    for (const ShopOthersStaticData& step : StaticDatas::ShopOthersStaticDatas) {
        if (step.Type == ShopOthersType::Discount) {
            GameDataManager::DiscountStaticDataDicByLevel.InsertOrAssign(step.Level, step);
        } else if (step.Type == ShopOthersType::BarCounter) {
            GameDataManager::BarCounterStaticDataDicByLevel.InsertOrAssign(step.Level, step);
        }
        // Any other type belongs to neither shop.
    }
}

void LoadGuides(ProblemSink sink) {
    StaticDatas::GuideStaticDatas =
        ReadDocument<std::vector<GuideStaticData>>(DataDocuments::GuideData, sink);
}

void LoadVIP(ProblemSink sink) {
    StaticDatas::VIPDatas = ReadDocument<std::vector<VIPData>>(DataDocuments::VIPData, sink);
    StaticDatas::VIPLevelDataDic.clear();
    for (const VIPData& level : StaticDatas::VIPDatas) {
        StaticDatas::VIPLevelDataDic.InsertOrAssign(level.Level, level);
    }
}

void LoadLevelScripts(ProblemSink sink) {
    StaticDatas::LevelAssignEnemySpawnDatasDic =
        ReadDocument<OrderedMap<int, std::vector<AssignEnemySpawnData>>>(DataDocuments::AssignEnemySpawnData,
                                                                         sink);
}

using LoadStep = void (*)(ProblemSink);

// In load order, with the document each step reads.
constexpr std::array<std::pair<std::string_view, LoadStep>, 12> loadSteps = {{
    {DataDocuments::ParkingPlaceData, LoadParkingPlaces},
    {DataDocuments::CarData, LoadCars},
    {DataDocuments::CarResourceData, LoadCarResources},
    {DataDocuments::EnemyData, LoadEnemies},
    {DataDocuments::EnemyResourceData, LoadEnemyResources},
    {DataDocuments::EnemyWeaponData, LoadEnemyWeapons},
    {DataDocuments::DroneData, LoadDrones},
    {DataDocuments::DroneLevelData, LoadDroneLevels},
    {DataDocuments::ShopOthersData, LoadShopOthers},
    {DataDocuments::GuideData, LoadGuides},
    {DataDocuments::VIPData, LoadVIP},
    {DataDocuments::AssignEnemySpawnData, LoadLevelScripts},
}};

}  // namespace

void GameDataManager::LoadParkingPlaceDatas() {
    LoadParkingPlaces(nullptr);
}
void GameDataManager::LoadCarStaticDatas() {
    LoadCars(nullptr);
}
void GameDataManager::LoadCarResourceDatas() {
    LoadCarResources(nullptr);
}
void GameDataManager::LoadEnemyStaticDatas() {
    LoadEnemies(nullptr);
}
void GameDataManager::LoadEnemyResourceDatas() {
    LoadEnemyResources(nullptr);
}
void GameDataManager::LoadEnemyWeaponDatas() {
    LoadEnemyWeapons(nullptr);
}
void GameDataManager::LoadDroneStaticDatas() {
    LoadDrones(nullptr);
}
void GameDataManager::LoadDroneLevelDatas() {
    LoadDroneLevels(nullptr);
}
void GameDataManager::LoadShopOthersDatas() {
    LoadShopOthers(nullptr);
}
void GameDataManager::LoadGuideStaticDatas() {
    LoadGuides(nullptr);
}
void GameDataManager::LoadVIPDatas() {
    LoadVIP(nullptr);
}
void GameDataManager::LoadLevelAssignEnemySpawnDatasDic() {
    LoadLevelScripts(nullptr);
}

void GameDataManager::LoadStaticDatas() {
    for (const auto& [document, step] : loadSteps) {
        step(nullptr);
    }
    // Tables that read well but break what the game relies on stop the launch as well:
    // better a clear message now than a missing record in the middle of a fight.
    std::vector<DataProblem> problems = CheckStaticDatas({});
    if (!problems.empty()) {
        throw DataLoadError(std::move(problems));
    }
}

std::vector<std::string_view> LoadStaticDatasCollectingProblems(std::vector<DataProblem>& problems) {
    std::vector<std::string_view> unreadable;
    for (const auto& [document, step] : loadSteps) {
        const std::size_t before = problems.size();
        step(&problems);
        if (problems.size() != before) {
            unreadable.push_back(document);
        }
    }
    return unreadable;
}

}  // namespace game
