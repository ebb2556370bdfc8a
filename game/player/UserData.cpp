// The player state's storage: one stored setting per property, read in a fixed order
// with the defaults of a new player, written back as one transaction.
//
// Stored forms: int and bool (1/0) as int settings, float as float settings, double as
// its general decimal text (at most 15 significant digits: 11000, 1234.5, 1.5E+20), a
// date as ISO-8601 local text, a string as itself, maps, lists and records as JSON text
// (maps as objects in insertion order, records with their members in declaration order).

#include "game/player/UserData.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/storage/JsonSettings.h"
#include "engine/storage/Settings.h"
#include "game/data/MathUtils.h"
#include "game/data/NumberText.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/QuestsManager.h"
#include "game/player/OrderedMapJson.h"

namespace game {
namespace {

using tw::SettingRead;
using tw::Settings;

// Reads one key at a time. A key that is absent gives the default; a key whose value
// cannot be read gives the default too, after the database was copied aside (once) and
// the key was logged, so the player keeps everything else and nothing is lost for good.
class StoredReader {
public:
    int Int(std::string_view key, int fallback) {
        return Checked(key, Settings::TryGetInt(key)).value_or(fallback);
    }

    bool Bool(std::string_view key, bool fallback) {
        const std::optional<int> stored = Checked(key, Settings::TryGetInt(key));
        return stored ? *stored != 0 : fallback;
    }

    float Float(std::string_view key, float fallback) {
        return Checked(key, Settings::TryGetFloat(key)).value_or(fallback);
    }

    // `fallbackText` is the default as stored text, read like a stored value.
    double Double(std::string_view key, const std::string& fallbackText) {
        const std::optional<std::string> stored = Checked(key, Settings::TryGetString(key));
        if (stored) {
            const std::optional<double> value = NumberText::ParseDouble(*stored);
            // Not a number, or infinity / NaN, which would lock a player out of every
            // price comparison for good.
            if (value && std::isfinite(*value)) {
                return *value;
            }
            Unreadable(key, "the text '" + *stored + "' is not a finite number");
        }
        return NumberText::ParseDouble(fallbackText).value_or(0);
    }

    DateTime Date(std::string_view key, DateTime fallback) {
        const std::optional<std::string> stored = Checked(key, Settings::TryGetString(key));
        if (stored) {
            if (const std::optional<DateTime> value = DateTime::ParseIso8601(*stored)) {
                return *value;
            }
            Unreadable(key, "the text '" + *stored + "' is not a date");
        }
        return fallback;
    }

    std::string String(std::string_view key) {
        return Checked(key, Settings::TryGetString(key)).value_or("");
    }

    // None when absent or unreadable.
    template <class T>
    std::optional<T> Json(std::string_view key) {
        return Checked(key, tw::JsonSettings::Get<T>(key));
    }

private:
    template <class T>
    std::optional<T> Checked(std::string_view key, SettingRead<T> read) {
        if (read || read.IsMissing()) {
            return std::move(read).ToOptional();
        }
        Unreadable(key, read.Error().empty() ? std::string(tw::ToString(read.Status())) : read.Error());
        return std::nullopt;
    }

    void Unreadable(std::string_view key, const std::string& why) {
        const std::optional<std::filesystem::path> backup = Settings::BackUpOnce();
        tw::Log::Warn(
            "player state: the stored value of {} cannot be read ({}); it starts from its default. {}", key,
            why,
            backup ? "The save as it was is kept at " + backup->string()
                   : std::string("The save could not be copied aside."));
    }
};

// Writes one key at a time into the open transaction.
struct StoredWriter {
    static void Int(std::string_view key, int value) { Settings::SetInt(key, value); }
    static void Bool(std::string_view key, bool value) { Settings::SetInt(key, value ? 1 : 0); }
    static void Float(std::string_view key, float value) { Settings::SetFloat(key, value); }
    static void Double(std::string_view key, double value) {
        Settings::SetString(key, NumberText::General(value));
    }
    static void Date(std::string_view key, DateTime value) { Settings::SetString(key, value.ToIso8601()); }
    static void String(std::string_view key, const std::string& value) { Settings::SetString(key, value); }
    // An object that cannot become JSON keeps its previous stored value (logged).
    template <class T>
    static void Json(std::string_view key, const T& value) {
        tw::JsonSettings::Set(key, value);
    }
};

// Times as the true clock tells them. Testers may move the clock on within a run (the
// debug menu); the save must not carry that into a later run without the offset, where
// an offline time stored a day ahead would withhold every offline earning. So while the
// clock runs ahead, no stored time lies beyond the true clock, and a running boost keeps
// the time it has left.
class TrueTimes {
public:
    TrueTimes()
        : moved_(tw::Clock::OffsetSeconds() != 0), now_(tw::Clock::Now()), trueNow_(tw::Clock::TrueNow()) {}

    // A moment that has passed, in clock seconds (MathUtils::GetCurrentTimeSecond).
    double Past(double clockSeconds) const {
        return moved_ ? std::min(clockSeconds, trueNow_.TotalSeconds()) : clockSeconds;
    }
    DateTime Past(DateTime moment) const {
        return moved_ && trueNow_.Ticks() < moment.Ticks() ? trueNow_ : moment;
    }
    DateTime Day(DateTime day) const { return Past(day).Date(); }
    // The end of a boost, in clock seconds: what is left of it counts from the true now.
    double End(double clockSeconds) const {
        if (!moved_ || clockSeconds <= now_.TotalSeconds()) {
            return Past(clockSeconds);
        }
        return trueNow_.TotalSeconds() + (clockSeconds - now_.TotalSeconds());
    }

private:
    bool moved_;
    DateTime now_;
    DateTime trueNow_;
};

// The tutorial from its first step: a step without a predecessor is offered, the others
// wait for theirs.
OrderedMap<int, GuideInfo> NewGuideInfos() {
    OrderedMap<int, GuideInfo> guides;
    for (const GuideStaticData& step : StaticDatas::GuideStaticDatas) {
        const GuideState state = step.PreId < 1 ? GuideState::Active : GuideState::Deactive;
        guides.InsertOrAssign(step.Id, GuideInfo{step.Id, state, step});
    }
    return guides;
}

// Every unfinished step waits again, and is offered when its predecessor is finished (or
// it has none), so a step that was on screen when the game stopped comes back.
void RearmGuideInfos(OrderedMap<int, GuideInfo>& guides) {
    for (auto& [id, guide] : guides) {
        if (guide.GuideState != GuideState::Finished) {
            guide.GuideState = GuideState::Deactive;
        }
    }
    for (auto& [id, guide] : guides) {
        if (guide.GuideState == GuideState::Finished) {
            continue;
        }
        if (const GuideInfo* previous = guides.Find(guide.StaticData.PreId)) {
            if (previous->GuideState == GuideState::Finished) {
                guide.GuideState = GuideState::Active;
            }
        } else if (guide.StaticData.PreId < 1) {
            guide.GuideState = GuideState::Active;
        }
    }
}

// Places the static data gained since the save was written: owned when free, empty, and
// the first place starts with a level-1 car.
void AddMissingParkingPlaces(OrderedMap<int, ParkingPlaceInfo>& places) {
    for (const ParkingPlaceStaticData& place : StaticDatas::ParkingPlaceStaticDatas) {
        if (places.Contains(place.Id)) {
            continue;
        }
        ParkingPlaceInfo& added =
            places.InsertOrAssign(place.Id, ParkingPlaceInfo{place.Id, place.Price <= 0, 0});
        if (place.Id == 0) {
            added.PlaneLevel = 1;
        }
    }
}

// Every VIP place of a claimed level is owned: a save converted from before VIP levels
// were stored, or written between a claim and its place, gets the places it earned.
void OwnClaimedVIPPlaces(OrderedMap<int, ParkingPlaceInfo>& places, int vipLevel) {
    for (const VIPData& level : StaticDatas::VIPDatas) {
        if (level.Level > vipLevel || level.VacancyId <= 0) {
            continue;
        }
        if (ParkingPlaceInfo* place = places.Find(level.VacancyId); place && !place->Owned) {
            tw::Log::Info("player state: VIP place {} of claimed level {} was not owned; owned now",
                          level.VacancyId, level.Level);
            place->Owned = true;
        }
    }
}

void AddMissingPlaneInfos(OrderedMap<std::string, PlaneInfo>& planes) {
    for (const PlaneStaticData& car : StaticDatas::PlaneStaticDatas) {
        if (!planes.Contains(car.Id)) {
            planes.InsertOrAssign(car.Id, PlaneInfo{car.Id, 0, 0});
        }
    }
}

}  // namespace

UserData::StoredGenerationMarks UserData::ReadStoredGenerationMarks() {
    auto mark = [](std::string_view key) { return Settings::TryGetInt(key).ToOptional(); };
    return {mark(Texts::PPKey_SaveGeneration), mark(Texts::PPKey_SaveGenerationMiddle),
            mark(Texts::PPKey_SaveGenerationEnd)};
}

namespace {

// The generation the next save counts on from. Marks that disagree cannot come from one
// of our saves (each is one transaction): the store was changed behind the game's back.
int LoadSaveGeneration() {
    const UserData::StoredGenerationMarks marks = UserData::ReadStoredGenerationMarks();
    if (!marks.Agree() && (marks.First || marks.Middle || marks.Last)) {
        auto text = [](const std::optional<int>& mark) { return mark ? std::to_string(*mark) : "none"; };
        tw::Log::Warn(
            "player state: the save's generation marks disagree ({}, {}, {}); it was not stored whole",
            text(marks.First), text(marks.Middle), text(marks.Last));
    }
    return std::max({marks.First.value_or(0), marks.Middle.value_or(0), marks.Last.value_or(0)});
}

}  // namespace

bool UserData::IsSpeedUp() {
    return SpeedUpTime - MathUtils::GetCurrentTimeSecond() > 0;
}

void UserData::LoadUserData() {
    StoredReader read;
    const DateTime today = tw::Clock::Today();
    SaveGeneration = LoadSaveGeneration();

    IsNewUser = read.Bool(Texts::PPKey_IsNewUser, true);
    RegisterTime = read.Date(Texts::PPKey_RegisterTime, tw::Clock::Now());
    if (IsNewUser && RegisterTime.Date() != today) {
        IsNewUser = false;
    }
    LastLoginDate = read.Date(Texts::PPKey_LastLoginDate, today.AddDays(-1));
    CurrentCoin = read.Double(Texts::PPKey_CurrentCoin, std::to_string(StaticDatas::InitCoin));
    CurrentDiamond = read.Double(Texts::PPKey_CurrentDiamond, "0");
    UnlockedPlaneLevel = read.Int(Texts::PPKey_UnlockedPlaneLevel, 1);
    ShowingCarLevel = read.Int(Texts::PPKey_ShowingCarLevel, UnlockedPlaneLevel);
    UnlockedBarCounterLevel = read.Int(Texts::PPKey_UnlockedBarCounterLevel, 0);
    UnlockedDiscountLevel = read.Int(Texts::PPKey_UnlockedDiscountLevel, 0);
    CurrentFightLevel = read.Int(Texts::PPKey_CurrentFightLevel, 1);
    SpeedUpTime = read.Double(Texts::PPKey_SpeedUpTimeRemain, "0");
    OfflineTime =
        read.Double(Texts::PPKey_OfflineTime, NumberText::General(MathUtils::GetCurrentTimeSecond()));
    VIPVideoSeenCount = read.Int(Texts::PPKey_VIPVideoSeenCount, 0);
    // Saves from before VIP levels were stored convert their video count once.
    const int vipFromOldSave =
        VIPVideoSeenCount < StaticDatas::VIPVideoCost ? 0 : StaticDatas::VIPOldToNewLevel;
    VIPLevel = read.Int(Texts::PPKey_VIPLevel, vipFromOldSave);
    MusicOn = read.Bool(Texts::PPKey_MusicOn, true);
    SoundOn = read.Bool(Texts::PPKey_SoundOn, true);
    DiamondShopVideoSeenCount = read.Int(Texts::PPKey_DiamondShopVideoSeenCount, 0);
    CycleRewardVideoSeenCount = read.Int(Texts::PPKey_CycleRewardVideoSeenCount, 0);
    LastOnlineDay = read.Date(Texts::PPKey_LastOnlineDay, DateTime::MinValue());
    CurrentDroneId = read.String(Texts::PPKey_CurrentDroneId);
    GoldenBoxRemain = read.Int(Texts::PPKey_GoldenBoxRemain, 0);
    NormalBoxRemain = read.Int(Texts::PPKey_NormalBoxRemain, 0);
    CurrentInfinityTicket = read.Int(Texts::PPKey_CurrentInfinityTicket, StaticDatas::MaxInfinityFightTicket);
    FightKillEnemyCount = read.Int(Texts::PPKey_FightKillEnemyCount, 0);
    FightScore = read.Int(Texts::PPKey_FightScore, 0);
    LastRecoverInfinityTicketDate = read.Date(Texts::PPkey_LastRecoverInfinityTicketDate, today);
    PlayerCtrlDragSpeed =
        read.Float(Texts::PPKey_PlayerCtrlDragSpeed, StaticDatas::DefaultPlayerCtrlDragSpeed);
    InfinityMatchBestDistance = read.Float(Texts::PPKey_InfinityMatchBestDistance, 0);
    LastBuyCarLevel = read.Int(Texts::PPKey_LastBuyCarLevel, 1);
    OpenSmartBuyCar = read.Bool(Texts::PPKey_OpenSmartBuyCar, true);
    IsCommentShown = read.Bool(Texts::PPKey_IsCommentShown, false);
    CommentShowTimes = read.Int(Texts::PPKey_CommentShowTimes, 0);

    LevelMergeTimes =
        read.Json<OrderedMap<int, int>>(Texts::PPKey_LevelMergeTimes).value_or(OrderedMap<int, int>{});
    QuestsDynamicInfoDic = read.Json<OrderedMap<int, QuestsDynamicInfo>>(Texts::PPKey_QuestsDynamicInfoDic)
                               .value_or(OrderedMap<int, QuestsDynamicInfo>{});
    ParkingPlaceInfoDic = read.Json<OrderedMap<int, ParkingPlaceInfo>>(Texts::PPKey_ParkingPlaceInfoDic)
                              .value_or(OrderedMap<int, ParkingPlaceInfo>{});
    AddMissingParkingPlaces(ParkingPlaceInfoDic);
    OwnClaimedVIPPlaces(ParkingPlaceInfoDic, VIPLevel);
    PlaneInfoDic = read.Json<OrderedMap<std::string, PlaneInfo>>(Texts::PPKey_PlaneInfoDic)
                       .value_or(OrderedMap<std::string, PlaneInfo>{});
    AddMissingPlaneInfos(PlaneInfoDic);
    if (auto owned = read.Json<std::vector<std::string>>(Texts::PPKey_OwnedDroneId)) {
        OwnedDroneIdList = std::move(*owned);
    } else {
        OwnedDroneIdList = {std::string(StaticDatas::DefaultDroneId)};
        CurrentDroneId = std::string(StaticDatas::DefaultDroneId);
    }
    DroneLevelDic = read.Json<OrderedMap<std::string, int>>(Texts::PPKey_DroneLevelDic)
                        .value_or(OrderedMap<std::string, int>{});
    // The tutorial starts over at every launch until the first fight level is won.
    std::optional<OrderedMap<int, GuideInfo>> guides =
        read.Json<OrderedMap<int, GuideInfo>>(Texts::PPKey_GuideInfoDic);
    if (!guides || guides->empty() || CurrentFightLevel == 1) {
        GuideInfoDic = NewGuideInfos();
    } else {
        GuideInfoDic = std::move(*guides);
        RearmGuideInfos(GuideInfoDic);
    }
    ShownNewDroneIds = read.Json<std::vector<std::string>>(Texts::PPKey_ShownNewDroneIds)
                           .value_or(std::vector<std::string>{std::string(StaticDatas::DefaultDroneId)});
    PendingRewards = read.Json<std::vector<PendingReward>>(Texts::PPKey_PendingRewards)
                         .value_or(std::vector<PendingReward>{});

    loaded = true;
    QuestsManager::Instance().Init();  // brings the quest progress up to date
}

bool UserData::SaveUsreData() {
    if (!loaded) {
        tw::Log::Warn(
            "player state: not saved, it was never loaded (a zero state must not replace the save)");
        return false;
    }
    using W = StoredWriter;
    const TrueTimes trueTimes;
    const int generation = SaveGeneration + 1;
    Settings::Transaction save;
    W::Int(Texts::PPKey_SaveGeneration, generation);
    W::Bool(Texts::PPKey_IsNewUser, IsNewUser);
    W::Date(Texts::PPKey_RegisterTime, trueTimes.Past(RegisterTime));
    W::Double(Texts::PPKey_CurrentCoin, CurrentCoin);
    W::Double(Texts::PPKey_CurrentDiamond, CurrentDiamond);
    W::Int(Texts::PPKey_UnlockedPlaneLevel, UnlockedPlaneLevel);
    W::Int(Texts::PPKey_ShowingCarLevel, ShowingCarLevel);
    W::Int(Texts::PPKey_UnlockedBarCounterLevel, UnlockedBarCounterLevel);
    W::Int(Texts::PPKey_UnlockedDiscountLevel, UnlockedDiscountLevel);
    W::Int(Texts::PPKey_CurrentFightLevel, CurrentFightLevel);
    W::Double(Texts::PPKey_SpeedUpTimeRemain, trueTimes.End(SpeedUpTime));
    W::Double(Texts::PPKey_OfflineTime, trueTimes.Past(OfflineTime));
    W::Int(Texts::PPKey_VIPVideoSeenCount, VIPVideoSeenCount);
    W::Int(Texts::PPKey_VIPLevel, VIPLevel);
    W::Int(Texts::PPKey_DiamondShopVideoSeenCount, DiamondShopVideoSeenCount);
    W::Int(Texts::PPKey_CycleRewardVideoSeenCount, CycleRewardVideoSeenCount);
    W::Bool(Texts::PPKey_MusicOn, MusicOn);
    W::Bool(Texts::PPKey_SoundOn, SoundOn);
    W::Date(Texts::PPKey_LastOnlineDay, trueTimes.Day(LastOnlineDay));
    W::Json(Texts::PPKey_LevelMergeTimes, LevelMergeTimes);
    W::Json(Texts::PPKey_QuestsDynamicInfoDic, QuestsDynamicInfoDic);
    W::Json(Texts::PPKey_ParkingPlaceInfoDic, ParkingPlaceInfoDic);
    W::Int(Texts::PPKey_SaveGenerationMiddle, generation);
    W::Json(Texts::PPKey_PlaneInfoDic, PlaneInfoDic);
    W::String(Texts::PPKey_CurrentDroneId, CurrentDroneId);
    W::Json(Texts::PPKey_OwnedDroneId, OwnedDroneIdList);
    W::Json(Texts::PPKey_DroneLevelDic, DroneLevelDic);
    W::Int(Texts::PPKey_GoldenBoxRemain, GoldenBoxRemain);
    W::Int(Texts::PPKey_NormalBoxRemain, NormalBoxRemain);
    W::Int(Texts::PPKey_CurrentInfinityTicket, CurrentInfinityTicket);
    W::Int(Texts::PPKey_FightKillEnemyCount, FightKillEnemyCount);
    W::Int(Texts::PPKey_FightScore, FightScore);
    W::Date(Texts::PPkey_LastRecoverInfinityTicketDate, trueTimes.Day(LastRecoverInfinityTicketDate));
    W::Float(Texts::PPKey_PlayerCtrlDragSpeed, PlayerCtrlDragSpeed);
    W::Float(Texts::PPKey_InfinityMatchBestDistance, InfinityMatchBestDistance);
    W::Json(Texts::PPKey_GuideInfoDic, GuideInfoDic);
    W::Json(Texts::PPKey_ShownNewDroneIds, ShownNewDroneIds);
    W::Json(Texts::PPKey_PendingRewards, PendingRewards);
    W::Int(Texts::PPKey_LastBuyCarLevel, LastBuyCarLevel);
    W::Bool(Texts::PPKey_OpenSmartBuyCar, OpenSmartBuyCar);
    W::Bool(Texts::PPKey_IsCommentShown, IsCommentShown);
    W::Int(Texts::PPKey_CommentShowTimes, CommentShowTimes);
    W::Date(Texts::PPKey_LastLoginDate, trueTimes.Day(LastLoginDate));
    W::Int(Texts::PPKey_SaveGenerationEnd, generation);
    if (!save.Commit()) {
        tw::Log::Error("player state: the save failed and was rolled back; the previous save stands");
        return false;
    }
    SaveGeneration = generation;
    return true;
}

void UserData::ResetProcessState() {
    IsNewUser = false;
    RegisterTime = {};
    LastLoginDate = {};
    CurrentCoin = 0;
    CurrentDiamond = 0;
    UnlockedPlaneLevel = 0;
    ShowingCarLevel = 0;
    UnlockedBarCounterLevel = 0;
    UnlockedDiscountLevel = 0;
    CurrentFightLevel = 0;
    SpeedUpTime = 0;
    OfflineTime = 0;
    VIPVideoSeenCount = 0;
    VIPLevel = 0;
    MusicOn = false;
    SoundOn = false;
    DiamondShopVideoSeenCount = 0;
    CycleRewardVideoSeenCount = 0;
    LastOnlineDay = {};
    CurrentDroneId.clear();
    GoldenBoxRemain = 0;
    NormalBoxRemain = 0;
    CurrentInfinityTicket = 0;
    FightKillEnemyCount = 0;
    FightScore = 0;
    LastRecoverInfinityTicketDate = {};
    PlayerCtrlDragSpeed = 0;
    InfinityMatchBestDistance = 0;
    LastBuyCarLevel = 0;
    OpenSmartBuyCar = false;
    IsCommentShown = false;
    CommentShowTimes = 0;
    LevelMergeTimes.clear();
    QuestsDynamicInfoDic.clear();
    ParkingPlaceInfoDic.clear();
    PlaneInfoDic.clear();
    OwnedDroneIdList.clear();
    DroneLevelDic.clear();
    GuideInfoDic.clear();
    ShownNewDroneIds.clear();
    PendingRewards.clear();
    SaveGeneration = 0;
    IsPlayAd = false;
    loaded = false;
}

}  // namespace game
