/*
 * Supplies the part of StaticDatas that needs more than a header initialiser: the built-in tables,
 * the pass goals and drone firepower. The const tables are filled during static initialisation,
 * the bullet fan and the quest list by helper functions, and stay fixed afterwards. The goal
 * functions work out their value at each call from the guide state and the saved fight level.
 * Drone lookups read the loaded level lists, so they find nothing until a load has run.
 * ResetProcessState empties the loaded tables again and restores the replaceable settings.
 */
#include "game/data/StaticDatas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/data/BuildSettings.h"
#include "game/data/DataSource.h"
#include "game/player/GameDataManager.h"
#include "game/player/UserData.h"

namespace game {
namespace {

// Step -7 gives (-2.1, -0.7), step 0 gives (0, 0) and step 7 gives (2.1, -0.7), so the fan is
// symmetrical about its middle bullet.
std::vector<BulletSpawnInfo> MakeAttackUpBullet() {
    std::vector<BulletSpawnInfo> fan;
    for (int step = -7; step <= 7; ++step) {
        // From tenths, so each value is the float nearest to its decimal (-2.1, -0.7).
        const float x = float(step * 3) / 10.0f;
        const float y = float(-std::abs(step)) / 10.0f;
        fan.push_back({Vector3{x, y, 0}, 0});
    }
    return fan;
}

// One car-collection chain: the first quest opens by default, each later one when the
// quest before it is claimed; only the last ends the chain.
void AddCarChain(std::vector<QuestsStaticData>& quests, int firstId, int carLevel, std::vector<int> counts,
                 std::vector<int> diamonds) {
    // The two lists are paired by index without a check, so diamonds needs at least as many
    // entries as counts.
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const int id = firstId + int(i);
        QuestsStaticData quest;
        quest.Id = id;
        quest.Desc = "获得" + std::to_string(counts[i]) + "个" + std::to_string(carLevel) + "级车";
        quest.AcceptType = i == 0 ? AcceptType::Default : AcceptType::OtherComplete;
        // Links rely on consecutive ids: the chain from 2031 has quests 2031 to 2034, and 2033
        // waits for 2032. Chain starts lie ten apart, so a chain longer than ten would run into
        // the ids of the next one.
        quest.AccpetQuestsId = i == 0 ? 0 : id - 1;
        quest.CompleteType = CompleteType::GetSushiInScene;
        quest.CompleteCount = counts[i];
        quest.CompleteParam = carLevel;
        quest.RewardType = RewardType::Diamond;
        quest.RewardCount = diamonds[i];
        quest.IsOverQuests = i + 1 == counts.size();
        quests.push_back(quest);
    }
}

std::vector<QuestsStaticData> MakeQuests() {
    std::vector<QuestsStaticData> quests;
    // The daily quests stand alone: no quest before them (0), no parameter (0), and each is marked
    // as the end of its own chain.
    quests.push_back({1001, "完成5次合成", AcceptType::Daily, 0, CompleteType::MergeTimes, 5, 0,
                      RewardType::Coin, 20000, true});
    quests.push_back({1002, "观看3次视频", AcceptType::Daily, 0, CompleteType::WatchVideoTimes, 3, 0,
                      RewardType::Diamond, 5, true});
    AddCarChain(quests, 2011, 4, {5, 10}, {2, 2});
    AddCarChain(quests, 2021, 7, {5, 10, 20}, {2, 3, 4});
    AddCarChain(quests, 2031, 10, {5, 10, 20, 50}, {2, 3, 4, 5});
    AddCarChain(quests, 2041, 13, {5, 10, 20, 50}, {2, 3, 4, 5});
    AddCarChain(quests, 2051, 16, {5, 10, 20, 50}, {3, 4, 5, 6});
    AddCarChain(quests, 2061, 19, {5, 10, 20, 50}, {3, 4, 5, 6});
    AddCarChain(quests, 2071, 22, {5, 10, 20, 50}, {3, 4, 5, 6});
    AddCarChain(quests, 2081, 25, {5, 10, 20, 50}, {4, 5, 6, 7});
    AddCarChain(quests, 2091, 28, {5, 10, 20, 50}, {4, 5, 6, 7});
    struct Distance {
        int metres, diamonds;
    };
    const Distance distances[] = {{50, 1}, {100, 2}, {200, 3}, {500, 5}, {1000, 10}, {2000, 20}, {5000, 50}};
    // The 7 here and the 6 in the chain-end test below both follow the length of distances; change
    // them along with the table. The ids run from 3000 to 3006.
    for (int i = 0; i < 7; ++i) {
        QuestsStaticData quest;
        quest.Id = 3000 + i;
        quest.Desc = "距离赛达到" + std::to_string(distances[i].metres) + "米";
        quest.AcceptType = i == 0 ? AcceptType::Default : AcceptType::OtherComplete;
        quest.AccpetQuestsId = i == 0 ? 0 : quest.Id - 1;
        quest.CompleteType = CompleteType::InfinityMatchDistance;
        quest.CompleteCount = distances[i].metres;
        quest.RewardType = RewardType::Diamond;
        quest.RewardCount = distances[i].diamonds;
        quest.IsOverQuests = i == 6;
        quests.push_back(quest);
    }
    return quests;
}

}  // namespace

const std::string& StaticDatas::APP_ID() {
    return BuildSettings::Current().AppStoreId;
}

const std::vector<BulletSpawnInfo> StaticDatas::AttackUpBullet = MakeAttackUpBullet();

// The weights add up to 1.28, not 1, so as a relative weight NormalCar's share is 0.8 / 1.28 =
// 62.5%. BossCar has no entry.
const OrderedMap<EnemyType, float> StaticDatas::DefaultEnemyProb = {
    {EnemyType::NormalCar, 0.8f},     {EnemyType::OffensiveCar, 0.1f},  {EnemyType::ExplodeCar, 0.1f},
    {EnemyType::GuidedMissile, 0.1f}, {EnemyType::Roadblock, 0.1f},     {EnemyType::CoinCar, 0.02f},
    {EnemyType::DiamondCar, 0.02f},   {EnemyType::NormalBoxCar, 0.02f}, {EnemyType::GoldBoxCar, 0.02f},
};

const OrderedMap<DropPropType, float> StaticDatas::DropPropProb = {
    {DropPropType::Magnetism, 0.05f},       {DropPropType::Hp, 0.05f},
    {DropPropType::Sprint, 0.05f},          {DropPropType::AttackUp, 0.05f},
    {DropPropType::RemoveRoadblock, 0.05f}, {DropPropType::EnemyDisarm, 0.05f},
};

// Builds a new map at each call, so a reset gets the built-in values even after the live map was
// replaced. GuidedMissile and Roadblock have spawn weights but no hit points here.
OrderedMap<EnemyType, int> StaticDatas::DefaultEnemyDefaultHpByType() {
    return {
        {EnemyType::NormalCar, 5},     {EnemyType::ExplodeCar, 5},   {EnemyType::CoinCar, 5},
        {EnemyType::DiamondCar, 5},    {EnemyType::NormalBoxCar, 5}, {EnemyType::GoldBoxCar, 5},
        {EnemyType::OffensiveCar, 10}, {EnemyType::BossCar, 400},
    };
}

// The second number is the span in seconds (4 × 3600 = 14400) and has to agree with the hours or
// days written in the texts.
const std::vector<BoostsShopStaticData> StaticDatas::BoostShopStaticDatas = {
    {45, 14400, "4小时收益", "立即获得4小时收益", "UIAssets/Sprites/TimePropPanel/time_icon02"},
    {225, 86400, "1天收益", "立即获得1天收益", "UIAssets/Sprites/TimePropPanel/time_icon03"},
    {400, 172800, "2天收益", "立即获得2天收益", "UIAssets/Sprites/TimePropPanel/time_icon04"},
};

const std::vector<DiamondShopStaticData> StaticDatas::DiamondShopStaticDatas = {
    {1, 20, "UIAssets/Sprites/DiamondShopPanel/jewel_icon04"},
    {2, 45, "UIAssets/Sprites/DiamondShopPanel/jewel_icon05"},
    {3, 75, "UIAssets/Sprites/DiamondShopPanel/jewel_icon06"},
    {4, 105, "UIAssets/Sprites/DiamondShopPanel/jewel_icon10"},
    {5, 140, "UIAssets/Sprites/DiamondShopPanel/jewel_icon08"},
    {6, 180, "UIAssets/Sprites/DiamondShopPanel/jewel_icon09"},
};

// 42 quests in this order: 2 daily, 33 for collecting cars, 7 for distance.
const std::vector<QuestsStaticData> StaticDatas::QuestsStaticDatas = MakeQuests();

int StaticDatas::PassLevelKillEnemyNumber() {
    if (GameDataManager::IsFirstFightGuiding()) {
        return firstFightGuidePassKillEnemyNumber;
    }
    // Level 1 asks for 30 kills and level 11 for 80; the cap of 150 is reached at level 25 (30 + 5
    // × 24).
    return std::min(
        defaultPassLevelKillEnemyNumber + passLevelKillEnemyGrow * (UserData::CurrentFightLevel - 1),
        maxPassLevelKillEnemyNumber);
}

int StaticDatas::PassLevelScore() {
    if (GameDataManager::IsFirstFightGuiding()) {
        return firstFightGuidePassScore;
    }
    // Level 1 asks for 4000 points; the cap of 15000 is reached at level 23 (4000 + 500 × 22).
    return std::min(defaultPassLevelScore + passLevelScoreGrow * (UserData::CurrentFightLevel - 1),
                    maxPassLevelScore);
}

// Positions count from zero, so a list of ten answers levels 0 to 9. The pointer leads into
// DroneLevelDatasDic and must not be kept across a reload or a reset.
const DroneLevelData* StaticDatas::GetDroneLevelInfo(const std::string& droneId, int level) {
    const std::vector<DroneLevelData>* levels = DroneLevelDatasDic.Find(droneId);
    if (!levels || level < 0 || std::size_t(level) >= levels->size()) {
        return nullptr;
    }
    return &(*levels)[std::size_t(level)];
}

double StaticDatas::DroneFirepower(const DroneStaticData& drone, const DroneLevelData& level) {
    constexpr double bodies = 2;
    const double beat = double(DroneHitBeatSeconds);
    // A level attack of zero or less means the level sets none of its own.
    const double damage = level.Attack > 0 ? level.Attack : drone.Attack;
    // Handled before the fire rate check because the flame hits on every beat whatever its
    // FireRate: damage 3 gives 2 × 3 / 0.05 = 120.
    if (drone.DroneType == DroneType::Flamethrower) {
        return bodies * damage / beat;
    }
    // FireRate is the divisor below, the seconds from one shot to the next; zero or less counts as
    // no firepower.
    if (level.FireRate <= 0) {
        return 0;
    }
    if (drone.DroneType == DroneType::EMP) {
        // Rounding gives whole beats, since 0.05 is not exact in floating point: a hold of 1
        // second is 20 beats. With damage 3 and a FireRate of 2 the result is 2 × 3 × 20 / 2 = 60.
        return bodies * damage * std::round(double(level.EMPHoldTime) / beat) / double(level.FireRate);
    }
    const std::vector<BulletPattern>& patterns =
        level.BulletSpawnInfos.empty() ? drone.BulletSpawnInfos : level.BulletSpawnInfos;
    if (patterns.empty()) {
        return 0;
    }
    double shots = 0;
    for (const BulletPattern& pattern : patterns) {
        shots += double(pattern.size());
    }
    // Uses the average bullet count per pattern: patterns of 1 and 3 bullets average 2, so damage
    // 5 at a FireRate of 0.5 gives 2 × 5 × 2 / 0.5 = 40.
    return bodies * damage * shots / double(patterns.size()) / double(level.FireRate);
}

void StaticDatas::ResetProcessState() {
    // These values repeat the initialisers in the header; change both together, or a reset will
    // differ from a fresh start.
    ScaleType = Camera2DScalerType::FixWidth;
    OpenShowComment = false;
    CommentDiamond = 50;
    CommentMaxTimes = 2;
    CommentLevels = {4, 7};
    DifficultyLevel = 20;
    UnlockInfinityFightLevel = 10;
    EnemyDefaultHpByType = DefaultEnemyDefaultHpByType();

    // Lists and lookup maps are cleared together, so no map still answers for a record its list
    // has lost. Pointers from GetDroneLevelInfo are invalid from here on.
    ParkingPlaceStaticDatas.clear();
    PlaneStaticDatas.clear();
    PlaneStaticDataDic.clear();
    PlaneStaticDataDicByLevel.clear();
    CarCanBoughtLevelDic.clear();
    CarResourcesDatas.clear();
    CarResourcesDataDic.clear();
    EnemyStaticDatas.clear();
    EnemyStaticDataDic.clear();
    EnemyStaticDataDicByType.clear();
    EnemyResourceDatas.clear();
    EnemyResourceDataDic.clear();
    EnemyWeaponDatas.clear();
    EnemyWeaponDataDic.clear();
    DroneStaticDatas.clear();
    DroneStaticDataDic.clear();
    DroneLevelDatasDic.clear();
    ShopOthersStaticDatas.clear();
    GuideStaticDatas.clear();
    VIPDatas.clear();
    VIPLevelDataDic.clear();
    LevelAssignEnemySpawnDatasDic.clear();

    GameHelper::ResetDataTextSource();
}

}  // namespace game
