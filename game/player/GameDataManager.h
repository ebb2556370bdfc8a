#pragma once
// Run-time flags and the static-data entry point. For now only the loader and what the
// static data needs; currencies, fight counters and the other flags come with the
// player-state work.

#include "game/data/OrderedMap.h"
#include "game/data/Records.h"

namespace game {

class GameDataManager {
public:
    // The upgrade-shop steps by level, one map per shop (built by LoadShopOthersDatas).
    static inline OrderedMap<int, ShopOthersStaticData> BarCounterStaticDataDicByLevel;
    static inline OrderedMap<int, ShopOthersStaticData> DiscountStaticDataDicByLevel;

    // True exactly while the first fight level is the one to play.
    static bool IsFirstFightGuiding();

    // Reads every static data document, in this order, into StaticDatas and builds the
    // lookup maps. Throws DataLoadError naming the document, record and member of the
    // first problem: a document that is missing, not JSON, or has a member of the wrong
    // type, or tables that break what the game relies on (see DataChecks.h).
    static void LoadStaticDatas();

    static void LoadParkingPlaceDatas();
    static void LoadCarStaticDatas();
    static void LoadCarResourceDatas();
    static void LoadEnemyStaticDatas();
    static void LoadEnemyResourceDatas();
    static void LoadEnemyWeaponDatas();
    static void LoadDroneStaticDatas();
    static void LoadDroneLevelDatas();
    static void LoadShopOthersDatas();
    static void LoadGuideStaticDatas();
    static void LoadVIPDatas();
    static void LoadLevelAssignEnemySpawnDatasDic();

    static void ResetProcessState();
};

}  // namespace game
