// The rules that turn the player state and the tables into money: car prices, earning
// ratios and rates, VIP levels and rewards, the count of created cars, drone checks.
//
// Single precision where the economy was balanced with it, and exactly there: the price
// growth factor is the float 1.07f raised in double, 1 - discount is taken in float and
// then widened, the ratios are floats and their product is a float.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/sequence/Timers.h"
#include "game/data/EasyDiamondParameter.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/GuideManager.h"
#include "game/data/MessageBoxParameter.h"
#include "game/meta/QuestsManager.h"
#include "game/player/GameDataManager.h"
#include "game/player/GameLauncher.h"
#include "game/player/RewardLedger.h"
#include "game/player/UserData.h"
#include "game/services/Analytics.h"

namespace game {
namespace {

// A null can still come back after the failure is reported, so both price functions test the
// result before they read the row.
const PlaneStaticData* FindCar(const std::string& id) {
    const PlaneStaticData* car = StaticDatas::PlaneStaticDataDic.Find(id);
    if (!car) {
        tw::FailProgrammingError("no car with the id '" + id + "'");
    }
    return car;
}

// Gives the purchase record for writing and sets its Id on each call, so a record made by this
// lookup carries its own key. The price functions read with Find instead, which lets a car that
// was never bought stay without a record.
PlaneInfo& PlaneInfoOf(const std::string& id) {
    PlaneInfo& info = UserData::PlaneInfoDic[id];
    info.Id = id;
    return info;
}

// Null for a level the table lacks, level 0 included if it has no row; callers test the result.
const VIPData* VIPRecord(int level) {
    return StaticDatas::VIPLevelDataDic.Find(level);
}

// The event name of a New/Old user pair.
std::string ByUserAge(std::string_view newUserName, std::string_view oldUserName) {
    return std::string(UserData::IsNewUser ? newUserName : oldUserName);
}

}  // namespace

// Price = floor(base price * growth^bought * (1 - discount)). With base price 100, growth 1.07,
// two bought and a discount of 0.1: 100 * 1.1449 * 0.9 = 103.04, so 103 coins.
double UserData::GetCurrentPriceById(const std::string& id) {
    const PlaneStaticData* car = FindCar(id);
    if (!car) {
        return std::numeric_limits<double>::infinity();  // never affordable
    }
    const PlaneInfo* info = PlaneInfoDic.Find(id);
    // No record means none bought: the growth factor is then 1 and the base price applies.
    const int bought = info ? info->CreateIndex : 0;
    const double growth = std::pow(double(StaticDatas::PlanePriceIndexGrow), bought);
    // Keep this a float. With a discount of 0.1f it is slightly under 0.9, so a base price of 100
    // floors to 89, where double arithmetic would give 90.
    const float keep = 1.0f - GetDiscountRatio();
    return std::floor(car->DefaultPrice * growth * double(keep));
}

// Diamond purchases have their own counter and growth factor, so buying with coins does not raise
// this price. The shop discount is not applied here.
double UserData::GetCurrentDiamondPriceById(const std::string& id) {
    const PlaneStaticData* car = FindCar(id);
    if (!car) {
        return std::numeric_limits<double>::infinity();
    }
    const PlaneInfo* info = PlaneInfoDic.Find(id);
    const int bought = info ? info->CreateIndexDiamond : 0;
    return std::floor(car->DefaultDiamondPrice *
                      std::pow(double(StaticDatas::PlanePriceIndexGrowDiamond), bought));
}

// Raises the coin price of the next purchase only; charging the player and saving are left to the
// caller.
void UserData::AddPlaneIndex(const std::string& id) {
    ++PlaneInfoOf(id).CreateIndex;
}

void UserData::AddPlaneIndexDiamond(const std::string& id) {
    ++PlaneInfoOf(id).CreateIndexDiamond;
}

// The fraction taken off a coin price, 0 for none. Level 0 returns before the lookup, so a player
// without a discount step causes no warning.
float UserData::GetDiscountRatio() {
    if (UnlockedDiscountLevel <= 0) {
        return 0;
    }
    if (const ShopOthersStaticData* step =
            GameDataManager::DiscountStaticDataDicByLevel.Find(UnlockedDiscountLevel)) {
        return step->Number;
    }
    tw::Log::WarnOnce("discount-level", "the discount shop has no step " +
                                            std::to_string(UnlockedDiscountLevel) +
                                            "; cars are sold without discount");
    return 0;
}

// The bonuses multiply: the boost together with a VIP Speed of 0.5 gives 2 * 1.5 = 3. A VIP level
// without a row leaves the ratio as it is.
float UserData::GetSpeedRatio() {
    float ratio = IsSpeedUp() ? 2.0f : 1.0f;
    if (VIPLevel > 0) {
        if (const VIPData* vip = VIPRecord(VIPLevel)) {
            ratio *= 1.0f + vip->Speed;
        }
    }
    return ratio;
}

float UserData::GetBarCounterRatio() {
    float ratio = 1.0f;
    if (UnlockedBarCounterLevel > 0) {
        if (const ShopOthersStaticData* step =
                GameDataManager::BarCounterStaticDataDicByLevel.Find(UnlockedBarCounterLevel)) {
            // This assigns the ratio, so it must come before the UFO factor, which multiplies it;
            // in the other order the UFO bonus would be lost.
            ratio = 1.0f + step->Number;
        }
    }
    if (GameDataManager::IsUFOEarningUp) {
        ratio *= float(StaticDatas::UFOManyTimesEarningsTimes);
    }
    return ratio;
}

// Sums the cars' earnings, then applies both ratios once. Cars earning 10 and 20 with a speed
// ratio of 2 and a counter ratio of 1.5 give 30 * 3 = 90.
double UserData::GetTotalEarningPerSec() {
    // Every car on the board counts, one still in its gift box too, with its per-lap
    // earnings as they stand.
    double earnings = 0;
    for (const auto& [id, place] : ParkingPlaceInfoDic) {
        // Level 0 marks an empty place.
        if (place.PlaneLevel <= 0) {
            continue;
        }
        if (const PlaneStaticData* car = StaticDatas::PlaneStaticDataDicByLevel.Find(place.PlaneLevel)) {
            earnings += car->DefaultEarnings;
        }
    }
    const float ratio = GetSpeedRatio() * GetBarCounterRatio();
    return earnings * double(ratio);
}

// The VIP bonus scales the base rate instead of being added to it: 0.5 with a bonus of 0.2 gives
// 0.6, not 0.7.
float UserData::GetOfflineEarningRate() {
    float rate = StaticDatas::OfflineEarningRate;
    if (VIPLevel > 0) {
        if (const VIPData* vip = VIPRecord(VIPLevel)) {
            rate *= 1.0f + vip->OfflineEarning;
        }
    }
    return rate;
}

// The last row whose cost is met wins, so the rows must stand in ascending order of cost. With
// costs 5, 10 and 20 for levels 1 to 3, a count of 12 gives level 2; a count below 5 gives 0.
int UserData::CalculateVIPLevel(int count) {
    int level = 0;
    for (const VIPData& vip : StaticDatas::VIPDatas) {
        if (vip.VideoCost <= count) {
            level = vip.Level;
        }
    }
    return level;
}

// Compares the level earned by videos with the level collected; VIPLevel itself rises only when
// GetVIPReward collects.
bool UserData::CheckNewVIPLevel() {
    return CalculateVIPLevel(VIPVideoSeenCount) > VIPLevel;
}

// The message returns with each further video for as long as an earned level remains uncollected.
void UserData::AddVIPVideoTimes() {
    ++VIPVideoSeenCount;
    if (CheckNewVIPLevel()) {
        ShowVIPLevelUpMessage();
    }
}

// Announces the level after the collected one, even when several are earned. It does not test that
// this level is earned, so callers check CheckNewVIPLevel first.
void UserData::ShowVIPLevelUpMessage() {
    if (GameDataManager::IsFighting || GuideManager::Instance().IsGuiding) {
        return;  // the main scene checks again when it starts
    }
    const VIPData* next = VIPRecord(VIPLevel + 1);
    if (!next) {
        tw::Log::Warn("VIP: no level {} to announce", VIPLevel + 1);
        return;
    }
    MessageBoxParameter message;
    message.Title = std::string(Texts::String_VIPCONGRATULATIONS);
    message.Sprite = tw::Resources::LoadSprite(Texts::VIPRewardIconPath);
    // Appended rather than "X" + text: GCC 12 warns wrongly about that form (-Wrestrict).
    message.Desc = "X";
    message.Desc += std::to_string(next->Diamond);
    message.BtnText = std::string(Texts::String_GoToGet);
    message.ReplenishDesc = std::string(Texts::String_Reward);
    message.OnClose = [] { Events::Send(Texts::EventShowVIPPanel); };
    Events::Send(Texts::EventShowMessageBoxPanel, std::move(message));
    Events::Send(Texts::EventUpdateMainPanelVIPTip);
}

// Collects one earned level per call. At level 1 with videos enough for level 3, two calls reach 2
// and then 3, and a third returns at the first test.
void UserData::GetVIPReward(Vector3 startPos) {
    if (VIPLevel >= CalculateVIPLevel(VIPVideoSeenCount) || GameDataManager::IsFighting) {
        return;
    }
    // Fetched before the level rises, so the diamonds owed below are those of the level being
    // reached.
    const VIPData* next = VIPRecord(VIPLevel + 1);
    if (!next) {
        tw::Log::Warn("VIP: no level {} to reward", VIPLevel + 1);
        return;
    }
    Events::Send(Texts::EventSpawnUIDiamonds,
                 EasyDiamondParameter{startPos, GameDataManager::DiamondCounterPosition(), DiamondSpawnerType::Diamond});
    ++VIPLevel;  // one level per collect, even when several are earned
    if (const VIPData* reached = VIPRecord(VIPLevel)) {
        Events::Send(Texts::EventOnBoughtVIP, reached->VacancyId);  // its VIP place, if any
    }
    // The level, its place and the diamonds it owes are saved together; the diamonds land
    // when the flying icons arrive.
    RewardLedger::PayAfter(RewardLedger::Owe(RewardType::Diamond, next->Diamond), RewardLedger::FlightSeconds);
}

// Quests receive the running total for this level, including the car just created.
void UserData::OnCreateNewSushi(int level) {
    const int created = ++LevelMergeTimes[level];
    QuestsManager::Instance().Check(CompleteType::GetSushiInScene, level, created);
}

// A drone without an entry is at level 0, the first row of its level table.
int UserData::GetDroneLevel(const std::string& droneId) {
    const int* level = DroneLevelDic.Find(droneId);
    return level ? *level : 0;
}

// Levels count from 0, so five rows end at level 4. An unknown drone has no rows and counts as
// being at its maximum.
bool UserData::CheckDroneMaxLevel(const std::string& droneId, int compareLevel) {
    const std::vector<DroneLevelData>* levels = StaticDatas::DroneLevelDatasDic.Find(droneId);
    const int count = levels ? int(levels->size()) : 0;
    return compareLevel >= count - 1;
}

// Both prices must be covered at once. The last level has a row too, so finding one does not prove
// that a further level exists. The car level limit is tested in UpgradeDrone.
bool UserData::CheckDroneCanUpgrade(const std::string& droneId) {
    const int level = GetDroneLevel(droneId);
    // The record of the current level holds the price of the next upgrade.
    const DroneLevelData* current = StaticDatas::GetDroneLevelInfo(droneId, level);
    if (!current || CheckDroneMaxLevel(droneId, level)) {
        return false;
    }
    return current->Diamond <= CurrentDiamond && current->Coins <= CurrentCoin;
}

// Sets the level and logs the event; UpgradeDrone does the checks, the payment and the save around
// it.
void UserData::UpdateDroneLevel(const std::string& droneId, int level) {
    DroneLevelDic.InsertOrAssign(droneId, level);
    GameHelper::LogEvent(ByUserAge(Texts::StatisticsEventUpgradeDroneLevelNewUser,
                                   Texts::StatisticsEventUpgradeDroneLevelOldUser),
                         {"droneId", droneId, "level", std::to_string(level)});
}

// Needs the fight level and both prices together. Ownership is not considered, and nothing is
// charged.
bool UserData::CheckDroneCanUnlock(const std::string& droneId) {
    const DroneStaticData* drone = StaticDatas::DroneStaticDataDic.Find(droneId);
    if (!drone) {
        return false;
    }
    return CurrentFightLevel >= drone->UnlockLevel && drone->Diamond <= CurrentDiamond &&
           drone->Coins <= CurrentCoin;
}

// An owned drone returns early, which keeps the list free of duplicates and logs the unlock once.
// Conditions and payment are up to the caller.
void UserData::UnlockDrone(const std::string& droneId) {
    if (std::find(OwnedDroneIdList.begin(), OwnedDroneIdList.end(), droneId) != OwnedDroneIdList.end()) {
        return;
    }
    OwnedDroneIdList.push_back(droneId);
    GameHelper::LogEvent(
        ByUserAge(Texts::StatisticsEventUnlockDroneNewUser, Texts::StatisticsEventUnlockDroneOldUser),
        {"droneId", droneId});
}

bool UserData::IsDroneOwned(const std::string& droneId) {
    return std::find(OwnedDroneIdList.begin(), OwnedDroneIdList.end(), droneId) != OwnedDroneIdList.end();
}

bool UserData::SelectDrone(const std::string& droneId) {
    if (!IsDroneOwned(droneId)) {
        return false;
    }
    CurrentDroneId = droneId;
    SaveUsreData();
    return true;
}

UserData::DroneUpgrade UserData::UpgradeDrone(const std::string& droneId) {
    const int level = GetDroneLevel(droneId);
    // With UnlockedPlaneLevel 5, a stored level of 3 gives 4 and may go on; a stored level of 4
    // gives 5 and stops here.
    if (level + 1 >= UnlockedPlaneLevel) {
        return DroneUpgrade::AtCarLevel;
    }
    const DroneLevelData* row = StaticDatas::GetDroneLevelInfo(droneId, level);
    // NotAffordable also covers a drone without a row and one already at its last level.
    if (!row || !CheckDroneCanUpgrade(droneId)) {
        return DroneUpgrade::NotAffordable;
    }
    // The price is that of the level being left, so it is taken from the row read before the
    // update.
    const double coins = row->Coins;
    const double diamonds = row->Diamond;
    UpdateDroneLevel(droneId, level + 1);
    GameDataManager::AddCoin(-coins);
    GameDataManager::AddDiamond(-diamonds);
    // Saved last, so that the new level and both payments go into the same transaction.
    SaveUsreData();
    return DroneUpgrade::Done;
}

}  // namespace game
