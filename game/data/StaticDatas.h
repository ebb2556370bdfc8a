#pragma once
// Every tuning constant of the game, the small tables built into the code, the tables
// loaded from the data documents with their lookup maps, and the pass goals of a fight
// level. The constants are fixed, except the few the remote configuration may replace
// (OpenShowComment, CommentDiamond, CommentLevels, CommentMaxTimes, DifficultyLevel,
// UnlockInfinityFightLevel, EnemyDefaultHpByType) and ScaleType, which the launcher sets.
// Ratios and durations are single-precision floats, as the economy was balanced with.

#include <string>
#include <vector>

#include "game/data/Enums.h"
#include "game/data/OrderedMap.h"
#include "game/data/Records.h"

namespace game {

class StaticDatas {
public:
    // The store application id (10 digits), a build setting: the review link uses it.
    static const std::string& APP_ID();

    static constexpr int InitCoin = 11000;
    static constexpr float DevWidth = 10.8f;
    static constexpr float DevHeight = 19.2f;
    static inline Camera2DScalerType ScaleType = Camera2DScalerType::FixWidth;
    static constexpr float PlanePriceIndexGrow = 1.07f;
    static constexpr float PlanePriceIndexGrowDiamond = 1.5f;
    static constexpr int SpeedUpCostDiamond = 10;
    static constexpr float SpeedUpOnceAddTime = 250;
    static constexpr float OfflineEarningRate = 0.1f;
    static constexpr float OfflineMinTime = 60;
    static constexpr float AUTOSpawnSushiInterval = 30;
    static constexpr float UFOSpawnInterval = 60;
    static constexpr int UFOManyTimesEarningsTimes = 5;
    static constexpr float UFOManyTimesEarningsDuration = 60;
    static constexpr int UFODiamondsCount = 40;
    static constexpr int UFOGoldenBoxCount = 4;
    static constexpr int UFOGoldenBoxUpLevel = 2;
    static constexpr int BuySushiFreeUpInterval = 3;
    static constexpr int BuySushiFreeUpLevel = 2;
    static constexpr int VIPVideoCost = 15;
    static constexpr int VIPOldToNewLevel = 4;
    static constexpr int CycleRewardVideoCount = 20;
    static constexpr int CycleRewardDiamond = 400;
    static constexpr int CycleRewardCoinSeconds = 259200;
    static constexpr float EnemyBossGrowFactor = 20;
    static constexpr std::string_view DefaultDroneId = "Drone_01";
    static inline bool OpenShowComment = false;
    static inline int CommentDiamond = 50;
    static inline int CommentMaxTimes = 2;
    static inline std::vector<int> CommentLevels = {4, 7};
    static inline int DifficultyLevel = 20;
    static constexpr int DistanceScoreFactor = 1;
    static constexpr int KillEnemyScoreFactor = 50;
    static constexpr int PropScoreFactor = 10;
    static constexpr float DefaultMinSpawnEnemyInterval = 2;
    static constexpr float DefaultMaxSpawnEnemyInterval = 3;
    static constexpr int DefaultEnemyCountMin = 3;
    static constexpr int DefaultEnemyCountMax = 5;  // exclusive
    static constexpr int BossLevelInterval = 1;
    static constexpr int OneBossHpBarStorage = 100;
    static constexpr int MaxInfinityFightTicket = 3;
    static constexpr float DefaultBGScrollSpeed = -10;
    static inline int UnlockInfinityFightLevel = 10;
    static constexpr float DefaultMagnetismDuration = 5;
    static constexpr float DefaultSprintDuration = 10;
    static constexpr float DefaultSprintSpeedFactor = 1;
    static constexpr float MaxTimeSpeedFactor = 2;
    static constexpr float DefaultAttackUpDuration = 5;
    static constexpr float DefaultRemoveRoadblockDuration = 5;
    static constexpr float DefaultEnemyDisarmDuration = 5;
    static constexpr float DefaultPlayerCtrlDragSpeed = 1.7f;
    static constexpr int LevelDiamond = 10;
    static constexpr int DisableBossAimLevel = 5;
    // The fight road's enemy spawn points, left to right; the level scripts name them by
    // index (0 to EnemySpawnPointCount - 1).
    static constexpr int EnemySpawnPointCount = 5;

    // Built-in tables.

    // The 15-bullet fan fired while attack-up runs: x from -2.1 to 2.1 in steps of 0.3,
    // y = -|x| / 3, angle 0.
    static const std::vector<BulletSpawnInfo> AttackUpBullet;
    // Relative weights of the kinds of a spawned enemy, walked in this order.
    static const OrderedMap<EnemyType, float> DefaultEnemyProb;
    // Chance of each power-up drop, in this order.
    static const OrderedMap<DropPropType, float> DropPropProb;
    // Base hit points by kind (the remote configuration may replace the whole map).
    static OrderedMap<EnemyType, int> DefaultEnemyDefaultHpByType();
    static inline OrderedMap<EnemyType, int> EnemyDefaultHpByType = DefaultEnemyDefaultHpByType();
    // Fight levels played from the scripted spawn entries instead of random waves.
    static inline const std::vector<int> AssignLevelInfoList = {1};
    static const std::vector<BoostsShopStaticData> BoostShopStaticDatas;
    static const std::vector<DiamondShopStaticData> DiamondShopStaticDatas;
    static const std::vector<QuestsStaticData> QuestsStaticDatas;

    // Loaded tables (GameDataManager::LoadStaticDatas), in document order, and their
    // lookup maps; a later record with the same key replaces an earlier one.
    static inline std::vector<ParkingPlaceStaticData> ParkingPlaceStaticDatas;
    static inline std::vector<PlaneStaticData> PlaneStaticDatas;
    static inline OrderedMap<std::string, PlaneStaticData> PlaneStaticDataDic;
    static inline OrderedMap<int, PlaneStaticData> PlaneStaticDataDicByLevel;
    // Highest unlocked car level -> highest car level buyable for coins then.
    static inline OrderedMap<int, int> CarCanBoughtLevelDic;
    static inline std::vector<CarResourceData> CarResourcesDatas;
    static inline OrderedMap<std::string, CarResourceData> CarResourcesDataDic;
    static inline std::vector<EnemyStaticData> EnemyStaticDatas;
    static inline OrderedMap<std::string, EnemyStaticData> EnemyStaticDataDic;
    static inline OrderedMap<EnemyType, std::vector<EnemyStaticData>> EnemyStaticDataDicByType;
    static inline std::vector<EnemyResourceData> EnemyResourceDatas;
    static inline OrderedMap<std::string, EnemyResourceData> EnemyResourceDataDic;
    static inline std::vector<EnemyWeaponData> EnemyWeaponDatas;
    static inline OrderedMap<std::string, EnemyWeaponData> EnemyWeaponDataDic;
    static inline std::vector<DroneStaticData> DroneStaticDatas;
    static inline OrderedMap<std::string, DroneStaticData> DroneStaticDataDic;
    static inline OrderedMap<std::string, std::vector<DroneLevelData>> DroneLevelDatasDic;
    static inline std::vector<ShopOthersStaticData> ShopOthersStaticDatas;
    static inline std::vector<GuideStaticData> GuideStaticDatas;
    static inline std::vector<VIPData> VIPDatas;
    static inline OrderedMap<int, VIPData> VIPLevelDataDic;
    static inline OrderedMap<int, std::vector<AssignEnemySpawnData>> LevelAssignEnemySpawnDatasDic;

    // Kills shown as the goal of the current fight level.
    static int PassLevelKillEnemyNumber();
    // Score needed to pass the current fight level.
    static int PassLevelScore();

    // The record at position `level` of the drone's level list; none when the drone has
    // no list, or when the level lies outside it (a save from a longer list).
    static const DroneLevelData* GetDroneLevelInfo(const std::string& droneId, int level);
    // The hue turn (0..1 of the colour wheel) that tints a drone's images at a level:
    // ((level - 1) mod 10) / 10, the remainder taking the dividend's sign, so levels
    // one to ten run round the wheel and every tenth level looks alike.
    static float DroneHue(int level) { return float((level - 1) % 10) / 10.0f; }
    // Seconds between two hits of a lasting drone shot (the EMP field, the flame).
    static constexpr float DroneHitBeatSeconds = 0.05f;
    // A drone level's damage a second on one enemy in reach, both bodies together (the
    // hangar's 火力): bullets by their patterns and fire rate, the EMP field by its beats
    // while it holds, the flame by its beats. The level's own damage and patterns, else
    // the drone's.
    static double DroneFirepower(const DroneStaticData& drone, const DroneLevelData& level);

    // Back to the state of a fresh process: loaded tables empty, remote settings and the
    // screen-fit mode at their built-in values, the default data text source.
    static void ResetProcessState();

private:
    static constexpr int defaultPassLevelKillEnemyNumber = 30;
    static constexpr int maxPassLevelKillEnemyNumber = 150;
    static constexpr int passLevelKillEnemyGrow = 5;
    static constexpr int firstFightGuidePassKillEnemyNumber = 20;
    static constexpr int defaultPassLevelScore = 4000;
    static constexpr int maxPassLevelScore = 15000;
    static constexpr int passLevelScoreGrow = 500;
    static constexpr int firstFightGuidePassScore = 3000;
};

}  // namespace game
