#pragma once
// The persistent player state: currencies, progress, the merge board, purchase counters,
// boosts, VIP progress, quests, tutorial progress, drones, settings and a few dates.
//
// Loaded once from the stored settings when the launcher starts (LoadUserData), then the
// values in memory are the only truth: every part of the game reads and writes them here
// directly, and SaveUsreData writes them all back, as one transaction, at the save
// moments (pause, focus loss, quit, the fight buttons, a dropped car, every rewarded
// video). Before LoadUserData the values are zero and must not be used.
//
// Each stored property is one row of a table in UserData.cpp (key, member, default,
// valid range) that loading, saving, the reset and the range check walk. A stored value
// that cannot be read (a damaged database row, text that is no number or date, JSON that
// does not fit) or lies outside its valid range (levels within the tables, counts and
// amounts not negative, numbers finite) never costs the player the rest of the save: the
// database is first copied aside once (settings.db.backup-<timestamp>), the key is
// logged, and that one property takes its default; in a map or list only the entries
// outside their range take theirs (a board car beyond the car table leaves its place
// empty).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/Base.h"
#include "game/data/OrderedMap.h"
#include "game/player/PlayerRecords.h"

namespace game {

class UserData {
public:
    // Stored properties, in load order; keys, defaults and ranges in UserData.cpp.
    static inline bool IsNewUser = false;  // the calendar day of the first launch is today
    static inline DateTime RegisterTime;
    static inline DateTime LastLoginDate;  // day of the last daily login report
    static inline double CurrentCoin = 0;
    static inline double CurrentDiamond = 0;
    static inline int UnlockedPlaneLevel = 0;
    static inline int ShowingCarLevel = 0;
    static inline int UnlockedBarCounterLevel = 0;
    static inline int UnlockedDiscountLevel = 0;
    static inline int CurrentFightLevel = 0;
    static inline double SpeedUpTime = 0;  // end of the speed-up boost, in clock seconds
    static inline double OfflineTime = 0;  // last moment the game was known to run
    static inline int VIPVideoSeenCount = 0;
    static inline int VIPLevel = 0;
    static inline bool MusicOn = false;
    static inline bool SoundOn = false;
    static inline int DiamondShopVideoSeenCount = 0;
    static inline int CycleRewardVideoSeenCount = 0;
    static inline DateTime LastOnlineDay;
    static inline std::string CurrentDroneId;
    static inline int GoldenBoxRemain = 0;
    static inline int NormalBoxRemain = 0;
    static inline int CurrentInfinityTicket = 0;
    static inline int FightKillEnemyCount = 0;
    static inline int FightScore = 0;
    static inline DateTime LastRecoverInfinityTicketDate;
    static inline float PlayerCtrlDragSpeed = 0;
    static inline float InfinityMatchBestDistance = 0;
    static inline int LastBuyCarLevel = 0;
    static inline bool OpenSmartBuyCar = false;
    static inline bool IsCommentShown = false;
    static inline int CommentShowTimes = 0;
    static inline OrderedMap<int, int> LevelMergeTimes;  // car pieces created per level
    static inline OrderedMap<int, QuestsDynamicInfo> QuestsDynamicInfoDic;
    static inline OrderedMap<int, ParkingPlaceInfo> ParkingPlaceInfoDic;  // board order
    static inline OrderedMap<std::string, PlaneInfo> PlaneInfoDic;
    static inline std::vector<std::string> OwnedDroneIdList;
    static inline OrderedMap<std::string, int> DroneLevelDic;
    static inline OrderedMap<int, GuideInfo> GuideInfoDic;
    static inline std::vector<std::string> ShownNewDroneIds;
    // Rewards granted and not yet paid (RewardLedger).
    static inline std::vector<PendingReward> PendingRewards;
    // A won fight's result between its grant and its payment (RewardLedger).
    static inline FightReward PendingFightReward;

    // How many saves this player state has had: raised by every save and written three
    // times in it (first, in the middle, last; Texts::PPKey_SaveGeneration...), so that a
    // stored state can be told to be one save, whole.
    static inline int SaveGeneration = 0;

    // Run-time members, never stored.
    static inline bool IsPlayAd = false;  // an advertisement is on screen
    // The speed-up boost runs: its end time lies ahead of the clock.
    static bool IsSpeedUp();

    // Loads every property from the stored settings (after the static data is loaded),
    // fills what a new or older save lacks, and brings the quests up to date.
    static void LoadUserData();
    // Writes every property as one transaction: all of it is stored, or none of it and the
    // previous save stands. False when nothing was stored (logged), or when the state was
    // never loaded: a zero state must not overwrite a save.
    static bool SaveUsreData();
    static bool IsLoaded() { return loaded; }
    // The key of every stored property, in load order (the generation marks aside).
    static std::vector<std::string_view> StoredKeys();

    // The three generation marks as they stand in the stored settings (none for a mark
    // that is absent or unreadable), and whether they agree.
    struct StoredGenerationMarks {
        std::optional<int> First, Middle, Last;
        bool Agree() const { return First && First == Middle && Middle == Last; }
    };
    static StoredGenerationMarks ReadStoredGenerationMarks();

    // Economy rules (UserDataEconomy.cpp).

    // Coin price of the next purchase of a car (floor, with growth and discount).
    static double GetCurrentPriceById(const std::string& id);
    static double GetCurrentDiamondPriceById(const std::string& id);
    static void AddPlaneIndex(const std::string& id);
    static void AddPlaneIndexDiamond(const std::string& id);
    static float GetDiscountRatio();

    static float GetSpeedRatio();
    static float GetBarCounterRatio();
    static double GetTotalEarningPerSec();
    static float GetOfflineEarningRate();

    static int CalculateVIPLevel(int count);
    static bool CheckNewVIPLevel();
    static void AddVIPVideoTimes();
    static void ShowVIPLevelUpMessage();
    static void GetVIPReward(Vector3 startPos);

    static void OnCreateNewSushi(int level);

    static int GetDroneLevel(const std::string& droneId);
    static bool CheckDroneMaxLevel(const std::string& droneId, int compareLevel);
    static bool CheckDroneCanUpgrade(const std::string& droneId);
    static void UpdateDroneLevel(const std::string& droneId, int level);
    static bool CheckDroneCanUnlock(const std::string& droneId);
    static void UnlockDrone(const std::string& droneId);
    static bool IsDroneOwned(const std::string& droneId);
    // Puts an owned drone in use (saved with the player state); false for a locked one.
    static bool SelectDrone(const std::string& droneId);
    // One level up for coins or diamonds, as the current level's row prices it, and saved:
    // a drone, counted from 1, stays below the best car's level.
    enum class DroneUpgrade { Done, AtCarLevel, NotAffordable };
    static DroneUpgrade UpgradeDrone(const std::string& droneId);

    // Back to the zero state of a process that has not loaded the player state.
    static void ResetProcessState();

private:
    static inline bool loaded = false;
};

}  // namespace game
