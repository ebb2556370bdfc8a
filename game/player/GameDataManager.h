#pragma once
// The process-wide run-time state that several parts of the game share (the flags of
// the fight and the ads, the counters of the current fight), the currency operations,
// and the entry points that load the static data and the player state and save it.
// Nothing here is stored; everything starts at zero when the process starts.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/data/Enums.h"
#include "game/data/OrderedMap.h"
#include "game/data/Records.h"

namespace tw {
class GameObject;
}

namespace game {

class GameDataManager {
public:
    // Interstitial ads are used (set by the remote configuration).
    static inline bool IsInsterstitial = false;
    // A fight runs: from the fight controller's creation until the main scene has paid
    // the board's coins for the fight's duration.
    static inline bool IsFighting = false;
    static inline bool IsInfinityFighting = false;  // the fight is the endless distance mode
    static inline float EnterFightTime = 0;         // game seconds when the Fight button was pressed
    static inline double FightCoin = 0;             // collected in the current fight
    static inline double FightDiamond = 0;
    static inline int FightKillNumber = 0;
    static inline int FightScore = 0;
    static inline int FightDistanceScore = 0;
    static inline int FightKillScore = 0;
    static inline int FightPropScore = 0;
    static inline int FightNormalBoxCount = 0;  // boxes won in the fight
    static inline int FightGoldBoxCount = 0;
    // The UFO's multiplied-earnings window is open: set by the main scene's controller,
    // read by the earning ratio.
    static inline bool IsUFOEarningUp = false;
    // The top bar's coin and diamond icons of the loaded main scene, where flying
    // currency lands (set by the scene; empty outside it).
    static inline tw::WeakRef<tw::GameObject> CoinCounterIcon;
    static inline tw::WeakRef<tw::GameObject> DiamondCounterIcon;
    // Their scene positions, or the origin when there is no main scene.
    static tw::Vector3 CoinCounterPosition();
    static tw::Vector3 DiamondCounterPosition();

    // The upgrade-shop steps by level, one map per shop (built by LoadShopOthersDatas).
    static inline OrderedMap<int, ShopOthersStaticData> BarCounterStaticDataDicByLevel;
    static inline OrderedMap<int, ShopOthersStaticData> DiscountStaticDataDicByLevel;

    // True exactly while the first fight level is the one to play.
    static bool IsFirstFightGuiding();

    // Every static data table and the lucky wheel's setup, then the player state. Throws
    // DataLoadError (naming the document, record and member) when the static data or the
    // wheel setup cannot be loaded; the player state is then left unloaded.
    static void InitDatas();
    // Writes the player state (UserData::SaveUsreData).
    static bool SaveUserDatas();

    // Currencies; a negative amount spends. Callers check affordability first.
    static void AddCoin(double additional);          // then "EventUpdateCoin"
    static void AddDiamond(double additional);       // then "EventUpdateDiamond"
    static void AddFightCoin(double additional);     // then "EventUpdateFightCoin"
    static void AddFightDiamond(double additional);  // then "EventUpdateFightDiamond"

    // The levels of the cars on the board, in board order.
    static std::vector<int> GetPlaneLevelList();
    // The spawn weight of an enemy kind at the current fight level: attackers, missiles
    // and roadblocks grow in until DifficultyLevel.
    static float GetDefaultEnemyProp(EnemyType enemyType);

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
