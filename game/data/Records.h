#pragma once
// The records of the static data documents ("Datas/CarData" and the others) and of the
// built-in tables. Each is a plain struct whose public members carry the names the JSON
// documents use; VisitMembers lists them once, in declaration order, for the JSON
// reader and writer (DataJson.h) and the validating reader of the data checks.
//
// JSON form: member name -> value; enumerations as their numbers; a 3D point as
// {"x","y","z"}. Every member must be given except those a record lists in
// OptionalMembers, whose zero value is meaningful ("none", "no offset"); the data reader
// names any other missing member.

#include <string>
#include <string_view>
#include <vector>

#include "game/Base.h"
#include "game/data/Enums.h"

namespace game {

// One bullet of a shot pattern.
struct BulletSpawnInfo {
    Vector3 Offset;   // start offset from the firing point
    float Angle = 0;  // degrees about the axis pointing out of the screen

    // A bullet left without them starts at the firing point and flies straight.
    static constexpr std::string_view OptionalMembers[] = {"Offset", "Angle"};

    template <class Self, class Visit>
    static void VisitMembers(Self& self, Visit&& visit) {
        visit("Offset", self.Offset);
        visit("Angle", self.Angle);
    }
    bool operator==(const BulletSpawnInfo&) const = default;
};

// A shot: every bullet of one pattern fires together; a weapon cycles its patterns.
using BulletPattern = std::vector<BulletSpawnInfo>;

// One timed effect of a drone level.
struct EffectInfo {
    float Delay = 0;
    std::string Path;
    float Life = 0;
    float Interval = 0;

    // Members a document may leave out: their zero value means "none".
    static constexpr std::string_view OptionalMembers[] = {"Delay"};

    template <class Self, class Visit>
    static void VisitMembers(Self& self, Visit&& visit) {
        visit("Delay", self.Delay);
        visit("Path", self.Path);
        visit("Life", self.Life);
        visit("Interval", self.Interval);
    }
    bool operator==(const EffectInfo&) const = default;
};

// One parking place of the merge board; record n of the list has Id n.
struct ParkingPlaceStaticData {
    int Id = 0;
    double Price = 0;  // 0 or less: owned from the first start
    bool IsVIPExclusive = false;

    // Members a document may leave out: their zero value means "none".
    static constexpr std::string_view OptionalMembers[] = {"IsVIPExclusive"};

    template <class Self, class Visit>
    static void VisitMembers(Self& self, Visit&& visit) {
        visit("Id", self.Id);
        visit("Price", self.Price);
        visit("IsVIPExclusive", self.IsVIPExclusive);
    }
    bool operator==(const ParkingPlaceStaticData&) const = default;
};

// One car level (the board's car piece keeps its old name, "plane").
struct PlaneStaticData {
    std::string Id;
    int Level = 0;
    int UnlockLevel = 0;           // shown unlocked in the shop from this highest level
    int CanBoughtByCoinLevel = 0;  // sold for coins from this highest level
    double DefaultPrice = 0;
    double DefaultDiamondPrice = 0;
    double DefaultEarnings = 0;  // coins per lap
    float OneRoundDuration = 0;  // seconds per lap
    int AUTOSpawnLevel = 0;      // level of the free box while this is the highest level
    double DefaultHp = 0;
    double DefaultAttack = 0;
    float FireRate = 0;  // seconds between shots in a fight
    std::vector<BulletPattern> BulletSpawnInfos;
    std::string ResourcesId;

    template <class Self, class Visit>
    static void VisitMembers(Self& self, Visit&& visit) {
        visit("Id", self.Id);
        visit("Level", self.Level);
        visit("UnlockLevel", self.UnlockLevel);
        visit("CanBoughtByCoinLevel", self.CanBoughtByCoinLevel);
        visit("DefaultPrice", self.DefaultPrice);
        visit("DefaultDiamondPrice", self.DefaultDiamondPrice);
        visit("DefaultEarnings", self.DefaultEarnings);
        visit("OneRoundDuration", self.OneRoundDuration);
        visit("AUTOSpawnLevel", self.AUTOSpawnLevel);
        visit("DefaultHp", self.DefaultHp);
        visit("DefaultAttack", self.DefaultAttack);
        visit("FireRate", self.FireRate);
        visit("BulletSpawnInfos", self.BulletSpawnInfos);
        visit("ResourcesId", self.ResourcesId);
    }
    bool operator==(const PlaneStaticData&) const = default;
};

// Per-look extras of a car in a fight.
struct CarResourceData {
    std::string Id;  // a PlaneStaticData::ResourcesId
    std::vector<float> SprintEffectsOffsetY;

    template <class Self, class Visit>
    static void VisitMembers(Self& self, Visit&& visit) {
        visit("Id", self.Id);
        visit("SprintEffectsOffsetY", self.SprintEffectsOffsetY);
    }
    bool operator==(const CarResourceData&) const = default;
};

// One enemy kind; Id also names its template under "FightAssets/EnemyPrefab/".
struct EnemyStaticData {
    std::string Id;
    EnemyType Type = EnemyType::NormalCar;
    int DefaultHp = 0;
    int DefaultAttack = 0;
    int DefaultCoin = 0;
    float UsePointTime = 0;  // seconds its spawn point stays taken
    std::vector<std::string> ResourceIds;
    std::vector<std::string> WeaponIds;

    // Kinds that are no cars have no looks; most kinds carry no weapon.
    static constexpr std::string_view OptionalMembers[] = {"ResourceIds", "WeaponIds"};

    template <class Self, class Visit>
    static void VisitMembers(Self& self, Visit&& visit) {
        visit("Id", self.Id);
        visit("Type", self.Type);
        visit("DefaultHp", self.DefaultHp);
        visit("DefaultAttack", self.DefaultAttack);
        visit("DefaultCoin", self.DefaultCoin);
        visit("UsePointTime", self.UsePointTime);
        visit("ResourceIds", self.ResourceIds);
        visit("WeaponIds", self.WeaponIds);
    }
    bool operator==(const EnemyStaticData&) const = default;
};

// Layout of one enemy look.
struct EnemyResourceData {
    std::string Id;
    float ShotParentY = 0;
    float ColliderSizeX = 0;
    float ColliderSizeY = 0;
    float LocalScale = 0;
    float OffsetY = 0;

    // Members a document may leave out: their zero value means "none".
    static constexpr std::string_view OptionalMembers[] = {"OffsetY"};

    template <class Self, class Visit>
    static void VisitMembers(Self& self, Visit&& visit) {
        visit("Id", self.Id);
        visit("ShotParentY", self.ShotParentY);
        visit("ColliderSizeX", self.ColliderSizeX);
        visit("ColliderSizeY", self.ColliderSizeY);
        visit("LocalScale", self.LocalScale);
        visit("OffsetY", self.OffsetY);
    }
    bool operator==(const EnemyResourceData&) const = default;
};

// One enemy weapon; Id also names its template under "FightAssets/EnemyWeaponPrefab/".
struct EnemyWeaponData {
    std::string Id;
    double Attack = 0;

    template <class Self, class Visit>
    static void VisitMembers(Self& self, Visit&& visit) {
        visit("Id", self.Id);
        visit("Attack", self.Attack);
    }
    bool operator==(const EnemyWeaponData&) const = default;
};

// One drone kind.
struct DroneStaticData {
    std::string Id;
    float ShotPosYOffset = 0;
    double Attack = 0;
    float FireRate = 0;
    std::vector<BulletPattern> BulletSpawnInfos;
    std::string FireMuzzlePath;
    std::string BulletPath;
    std::string HitPath;
    int UnlockLevel = 0;  // fight level to reach
    double Coins = 0;
    double Diamond = 0;
    game::DroneType DroneType = game::DroneType::None;
    std::string Desc;
    std::string FireSoundPath;
    std::string HitSoundPath;

    // Members a document may leave out: no offset, effect or sound, not sold for that
    // currency, and the weapon's fallbacks for levels that give no damage or pattern.
    static constexpr std::string_view OptionalMembers[] = {
        "ShotPosYOffset", "Attack", "FireRate", "BulletSpawnInfos", "FireMuzzlePath",
        "HitPath",        "Coins",  "Diamond",  "FireSoundPath",    "HitSoundPath"};

    template <class Self, class Visit>
    static void VisitMembers(Self& self, Visit&& visit) {
        visit("Id", self.Id);
        visit("ShotPosYOffset", self.ShotPosYOffset);
        visit("Attack", self.Attack);
        visit("FireRate", self.FireRate);
        visit("BulletSpawnInfos", self.BulletSpawnInfos);
        visit("FireMuzzlePath", self.FireMuzzlePath);
        visit("BulletPath", self.BulletPath);
        visit("HitPath", self.HitPath);
        visit("UnlockLevel", self.UnlockLevel);
        visit("Coins", self.Coins);
        visit("Diamond", self.Diamond);
        visit("DroneType", self.DroneType);
        visit("Desc", self.Desc);
        visit("FireSoundPath", self.FireSoundPath);
        visit("HitSoundPath", self.HitSoundPath);
    }
    bool operator==(const DroneStaticData&) const = default;
};

// One level of one drone; the list of a drone is indexed by level, from 0.
struct DroneLevelData {
    int Level = 0;
    double Coins = 0;    // price of the upgrade from this level to the next
    double Diamond = 0;  // likewise
    double Attack = 0;
    double Strength = 0;  // shown in the hangar only
    float FireRate = 0;
    float FireOffset = 0;
    std::vector<BulletPattern> BulletSpawnInfos;
    float TrackRate = 0;
    float TrackRadius = 0;
    float TrackAngle = 0;
    float TrackAngleSpeed = 0;
    float EMPScalX = 0;
    float EMPHoldTime = 0;
    float FlamethrowerRadius = 0;
    float FlamethrowerAngle = 0;
    float FlamethrowerWidth = 0;
    float ThunderScale = 0;
    float HurtInterval = 0;
    int SplitCount = 0;
    std::vector<EffectInfo> Effects;

    // Members a document may leave out: the weapon parameters of the other drone kinds (the
    // data check asks for those of the drone's own kind), no price in a currency, no
    // spread, the drone's own patterns, no effects.
    static constexpr std::string_view OptionalMembers[] = {"Coins",
                                                           "Diamond",
                                                           "FireOffset",
                                                           "BulletSpawnInfos",
                                                           "TrackRate",
                                                           "TrackRadius",
                                                           "TrackAngle",
                                                           "TrackAngleSpeed",
                                                           "EMPScalX",
                                                           "EMPHoldTime",
                                                           "FlamethrowerRadius",
                                                           "FlamethrowerAngle",
                                                           "FlamethrowerWidth",
                                                           "ThunderScale",
                                                           "HurtInterval",
                                                           "SplitCount",
                                                           "Effects"};

    template <class Self, class Visit>
    static void VisitMembers(Self& self, Visit&& visit) {
        visit("Level", self.Level);
        visit("Coins", self.Coins);
        visit("Diamond", self.Diamond);
        visit("Attack", self.Attack);
        visit("Strength", self.Strength);
        visit("FireRate", self.FireRate);
        visit("FireOffset", self.FireOffset);
        visit("BulletSpawnInfos", self.BulletSpawnInfos);
        visit("TrackRate", self.TrackRate);
        visit("TrackRadius", self.TrackRadius);
        visit("TrackAngle", self.TrackAngle);
        visit("TrackAngleSpeed", self.TrackAngleSpeed);
        visit("EMPScalX", self.EMPScalX);
        visit("EMPHoldTime", self.EMPHoldTime);
        visit("FlamethrowerRadius", self.FlamethrowerRadius);
        visit("FlamethrowerAngle", self.FlamethrowerAngle);
        visit("FlamethrowerWidth", self.FlamethrowerWidth);
        visit("ThunderScale", self.ThunderScale);
        visit("HurtInterval", self.HurtInterval);
        visit("SplitCount", self.SplitCount);
        visit("Effects", self.Effects);
    }
    bool operator==(const DroneLevelData&) const = default;
};

// One step of an upgrade shop.
struct ShopOthersStaticData {
    std::string Id;  // also the icon name under "UIAssets/Sprites/ShopOthers/"
    int Level = 0;
    float Number = 0;  // the step's bonus as a fraction (0.1 = 10 %)
    ShopOthersType Type = ShopOthersType::BarCounter;
    double Price = 0;  // paid in diamonds by the upgrade shop

    template <class Self, class Visit>
    static void VisitMembers(Self& self, Visit&& visit) {
        visit("Id", self.Id);
        visit("Level", self.Level);
        visit("Number", self.Number);
        visit("Type", self.Type);
        visit("Price", self.Price);
    }
    bool operator==(const ShopOthersStaticData&) const = default;
};

// One tutorial step.
struct GuideStaticData {
    int Id = 0;
    int PreId = 0;  // 0 or less: no predecessor
    std::vector<GuideEvent> TriggerEvent;
    std::vector<GuideEvent> CompleteEvent;
    std::string GuidePrefabPath;
    game::GuideObject GuideObject = game::GuideObject::None;
    GuideObjectEventType PassEventType = GuideObjectEventType::None;
    GuideSpecialAction SpecialAction = GuideSpecialAction::None;
    std::vector<int> CloseIds;

    // Members a document may leave out: their zero value means "none".
    static constexpr std::string_view OptionalMembers[] = {"PreId",         "GuidePrefabPath", "GuideObject",
                                                           "PassEventType", "SpecialAction",   "CloseIds"};

    template <class Self, class Visit>
    static void VisitMembers(Self& self, Visit&& visit) {
        visit("Id", self.Id);
        visit("PreId", self.PreId);
        visit("TriggerEvent", self.TriggerEvent);
        visit("CompleteEvent", self.CompleteEvent);
        visit("GuidePrefabPath", self.GuidePrefabPath);
        visit("GuideObject", self.GuideObject);
        visit("PassEventType", self.PassEventType);
        visit("SpecialAction", self.SpecialAction);
        visit("CloseIds", self.CloseIds);
    }
    bool operator==(const GuideStaticData&) const = default;
};

// One VIP level.
struct VIPData {
    int Level = 0;
    int VideoCost = 0;  // cumulative videos needed
    int Diamond = 0;
    float Speed = 0;           // lap speed bonus, a fraction
    float OfflineEarning = 0;  // offline-earning bonus, a fraction
    int Vacancy = 0;
    int VacancyId = 0;  // the VIP-exclusive place granted

    // Members a document may leave out: their zero value means "none".
    static constexpr std::string_view OptionalMembers[] = {"Vacancy", "VacancyId"};

    template <class Self, class Visit>
    static void VisitMembers(Self& self, Visit&& visit) {
        visit("Level", self.Level);
        visit("VideoCost", self.VideoCost);
        visit("Diamond", self.Diamond);
        visit("Speed", self.Speed);
        visit("OfflineEarning", self.OfflineEarning);
        visit("Vacancy", self.Vacancy);
        visit("VacancyId", self.VacancyId);
    }
    bool operator==(const VIPData&) const = default;
};

// One entry of a scripted fight level; the entries of a level are in ascending Time.
struct AssignEnemySpawnData {
    float Time = 0;
    std::string EnemyId;  // empty: nothing spawns
    int SpawnPointIndex = 0;
    std::string TriggerEvent;  // empty: no event

    // Members a document may leave out: their zero value means "none".
    static constexpr std::string_view OptionalMembers[] = {"EnemyId", "SpawnPointIndex", "TriggerEvent"};

    template <class Self, class Visit>
    static void VisitMembers(Self& self, Visit&& visit) {
        visit("Time", self.Time);
        visit("EnemyId", self.EnemyId);
        visit("SpawnPointIndex", self.SpawnPointIndex);
        visit("TriggerEvent", self.TriggerEvent);
    }
    bool operator==(const AssignEnemySpawnData&) const = default;
};

// Built-in tables (StaticDatas).

struct BoostsShopStaticData {
    int DiamondPrice = 0;
    float Seconds = 0;
    std::string Desc1;
    std::string Desc2;
    std::string IconPath;

    template <class Self, class Visit>
    static void VisitMembers(Self& self, Visit&& visit) {
        visit("DiamondPrice", self.DiamondPrice);
        visit("Seconds", self.Seconds);
        visit("Desc1", self.Desc1);
        visit("Desc2", self.Desc2);
        visit("IconPath", self.IconPath);
    }
    bool operator==(const BoostsShopStaticData&) const = default;
};

struct DiamondShopStaticData {
    int VideoCount = 0;
    int DiamondCount = 0;
    std::string IconPath;

    template <class Self, class Visit>
    static void VisitMembers(Self& self, Visit&& visit) {
        visit("VideoCount", self.VideoCount);
        visit("DiamondCount", self.DiamondCount);
        visit("IconPath", self.IconPath);
    }
    bool operator==(const DiamondShopStaticData&) const = default;
};

struct QuestsStaticData {
    int Id = 0;
    std::string Desc;
    game::AcceptType AcceptType = game::AcceptType::Default;
    int AccpetQuestsId = 0;  // the letters are the stored member name
    game::CompleteType CompleteType = game::CompleteType::MergeTimes;
    int CompleteCount = 0;
    int CompleteParam = 0;
    game::RewardType RewardType = game::RewardType::Coin;
    int RewardCount = 0;
    bool IsOverQuests = false;

    template <class Self, class Visit>
    static void VisitMembers(Self& self, Visit&& visit) {
        visit("Id", self.Id);
        visit("Desc", self.Desc);
        visit("AcceptType", self.AcceptType);
        visit("AccpetQuestsId", self.AccpetQuestsId);
        visit("CompleteType", self.CompleteType);
        visit("CompleteCount", self.CompleteCount);
        visit("CompleteParam", self.CompleteParam);
        visit("RewardType", self.RewardType);
        visit("RewardCount", self.RewardCount);
        visit("IsOverQuests", self.IsOverQuests);
    }
    bool operator==(const QuestsStaticData&) const = default;
};

}  // namespace game
