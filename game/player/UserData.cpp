// The player state's storage. Every stored property is one row of the table below: its
// key, its member, its default and its valid range. Loading, saving, the reset and the
// range check all walk that table, so a property is described once.
//
// Stored forms follow the member's type (see StoredValue.h): int and bool (1/0) as int
// settings, float as float settings, double as its general decimal text, a date as
// ISO-8601 local text, a string as itself, maps, lists and records as JSON text.

#include "game/player/UserData.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/storage/Settings.h"
#include "game/data/MathUtils.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/QuestsManager.h"
#include "game/player/GameDataManager.h"
#include "game/player/SaveStatus.h"
#include "game/player/StoredValue.h"

namespace game {
namespace {

using tw::Settings;
using tw::SettingsStore;

// Counts far above anything play reaches, with room to keep counting without overflow.
constexpr int MaxCount = 1'000'000'000;
// Fight levels have no table (the road goes on); this bound keeps the level formulas
// (kills and score to pass grow with the level) far from overflowing.
constexpr int MaxFightLevel = 1'000'000;

struct IntRange {
    int low = 0;
    int high = 0;
    bool Contains(int value) const { return value >= low && value <= high; }
    std::string ToString() const { return fmt::format("{}..{}", low, high); }
};

template <class Key, class Value>
int HighestKey(const OrderedMap<Key, Value>& table) {
    int highest = 0;
    for (const auto& [key, value] : table) {
        highest = std::max(highest, key);
    }
    return highest;
}

IntRange Counts() {
    return {0, MaxCount};
}
IntRange CarLevels() {
    return {1, HighestKey(StaticDatas::PlaneStaticDataDicByLevel)};
}
// A place of the board: empty (0) or a car of the table.
IntRange BoardCarLevels() {
    return {0, CarLevels().high};
}
// Steps bought of a table of levels (the upgrade shops, VIP): none yet, or one of them.
template <class Value>
std::function<IntRange()> StepsOf(const OrderedMap<int, Value>& table) {
    return [&table] { return IntRange{0, HighestKey(table)}; };
}
IntRange FightLevels() {
    return {1, MaxFightLevel};
}
// The levels a drone can have: one per row of its level table.
IntRange DroneLevels(const std::string& droneId) {
    const std::vector<DroneLevelData>* levels = StaticDatas::DroneLevelDatasDic.Find(droneId);
    return {0, levels && !levels->empty() ? int(levels->size()) - 1 : 0};
}

// A range check looks at a value read from storage and says what is outside its valid
// range (empty when all of it is inside). A single value outside its range takes the
// property's default. A collection keeps its entries: the check gives each entry or
// field outside its range the default of that entry (an empty place, a zero count), so
// one bad car does not cost the player the whole board.
template <class T>
using RangeCheck = std::function<std::string(T&)>;

template <class T>
constexpr bool IsCollection =
    !std::is_arithmetic_v<T> && !std::is_same_v<T, std::string> && !std::is_same_v<T, DateTime>;

void AddFinding(std::string& findings, const std::string& finding) {
    findings += findings.empty() ? finding : "; " + finding;
}

RangeCheck<int> Within(std::function<IntRange()> range) {
    return [range = std::move(range)](int& value) {
        const IntRange valid = range();
        return valid.Contains(value) ? std::string()
                                     : fmt::format("{} is outside {}", value, valid.ToString());
    };
}

// An amount: finite and not negative.
template <class T>
RangeCheck<T> Amount() {
    return [](T& value) {
        return std::isfinite(value) && value >= 0 ? std::string() : fmt::format("{} is below 0", value);
    };
}

// The state numbers a record may hold, from the first to the last of the enumeration.
template <class Enum>
bool IsKnown(Enum value, Enum last) {
    return int(value) >= 0 && int(value) <= int(last);
}

RangeCheck<OrderedMap<int, ParkingPlaceInfo>> BoardInRange() {
    return [](OrderedMap<int, ParkingPlaceInfo>& places) {
        std::string findings;
        const IntRange levels = BoardCarLevels();
        for (auto& [id, place] : places) {
            if (!levels.Contains(place.PlaneLevel)) {
                AddFinding(findings,
                           fmt::format("place {} holds a car of level {}, outside {}; the place is empty", id,
                                       place.PlaneLevel, levels.ToString()));
                place.PlaneLevel = 0;
            }
        }
        return findings;
    };
}

RangeCheck<OrderedMap<std::string, PlaneInfo>> PurchaseCountsInRange() {
    return [](OrderedMap<std::string, PlaneInfo>& planes) {
        std::string findings;
        for (auto& [id, plane] : planes) {
            for (int* count : {&plane.CreateIndex, &plane.CreateIndexDiamond}) {
                if (!Counts().Contains(*count)) {
                    AddFinding(findings, fmt::format("car {} has a purchase count of {}; it counts from 0",
                                                     id, *count));
                    *count = 0;
                }
            }
        }
        return findings;
    };
}

// Drops the entries `outOfRange` describes (a missing entry is the default), keeping the
// order of the others.
template <class Key, class Value, class Describe>
std::string DropEntries(OrderedMap<Key, Value>& map, Describe outOfRange) {
    std::string findings;
    std::vector<Key> dropped;
    for (const auto& [key, value] : map) {
        if (const std::string finding = outOfRange(key, value); !finding.empty()) {
            AddFinding(findings, finding);
            dropped.push_back(key);
        }
    }
    for (const Key& key : dropped) {
        map.Erase(key);
    }
    return findings;
}

RangeCheck<OrderedMap<int, int>> MergeCountsInRange() {
    return [](OrderedMap<int, int>& counts) {
        return DropEntries(counts, [](int level, int count) {
            return Counts().Contains(count)
                       ? std::string()
                       : fmt::format("level {} has a count of {}; it counts from 0", level, count);
        });
    };
}

RangeCheck<OrderedMap<std::string, int>> DroneLevelsInRange() {
    return [](OrderedMap<std::string, int>& levels) {
        return DropEntries(levels, [](const std::string& droneId, int level) {
            const IntRange valid = DroneLevels(droneId);
            return valid.Contains(level)
                       ? std::string()
                       : fmt::format("drone {} is at level {}, outside {}; it is at level 0", droneId, level,
                                     valid.ToString());
        });
    };
}

RangeCheck<OrderedMap<int, QuestsDynamicInfo>> QuestsInRange() {
    return [](OrderedMap<int, QuestsDynamicInfo>& quests) {
        std::string findings;
        for (auto& [id, quest] : quests) {
            if (!IsKnown(quest.QuestsState, QuestsState::Rewarded)) {
                AddFinding(findings, fmt::format("quest {} has the unknown state {}; it is not accepted yet",
                                                 id, int(quest.QuestsState)));
                quest.QuestsState = QuestsState::Unaccept;
            }
            if (!Counts().Contains(quest.Progress)) {
                AddFinding(findings, fmt::format("quest {} has a progress of {}; it starts from 0", id,
                                                 quest.Progress));
                quest.Progress = 0;
            }
        }
        return findings;
    };
}

RangeCheck<OrderedMap<int, GuideInfo>> GuidesInRange() {
    return [](OrderedMap<int, GuideInfo>& guides) {
        std::string findings;
        for (auto& [id, guide] : guides) {
            if (!IsKnown(guide.GuideState, GuideState::WaitFinished)) {
                AddFinding(findings, fmt::format("tutorial step {} has the unknown state {}; it waits again",
                                                 id, int(guide.GuideState)));
                guide.GuideState = GuideState::Deactive;
            }
        }
        return findings;
    };
}

// A reward owed with a negative or endless amount is no reward: it is dropped.
RangeCheck<std::vector<PendingReward>> PendingRewardsInRange() {
    return [](std::vector<PendingReward>& rewards) {
        std::string findings;
        std::erase_if(rewards, [&findings](const PendingReward& reward) {
            const bool inRange = std::isfinite(reward.Quantity) && reward.Quantity >= 0 &&
                                 std::isfinite(reward.Duration) && reward.Duration >= 0;
            if (!inRange) {
                AddFinding(findings, fmt::format("reward {} of {} for {} s is no amount; it is dropped",
                                                 reward.Id, reward.Quantity, reward.Duration));
            }
            return !inRange;
        });
        return findings;
    };
}

// A part of an owed fight result that is negative or endless is no amount: that part is
// dropped, the rest stays owed.
RangeCheck<FightReward> FightRewardInRange() {
    return [](FightReward& reward) {
        std::string findings;
        const auto check = [&findings](auto& part, const char* what) {
            if (!(std::isfinite(double(part)) && part >= 0)) {
                AddFinding(findings, fmt::format("{} {} owed from a fight is no amount; it is dropped", part, what));
                part = 0;
            }
        };
        check(reward.Coin, "coins");
        check(reward.Diamond, "diamonds");
        check(reward.NormalBox, "normal boxes");
        check(reward.GoldBox, "gold boxes");
        return findings;
    };
}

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

// One stored property of the player state.
template <class T>
struct StoredProperty {
    std::string_view key;
    T* member;
    std::function<T()> fallback;  // the value when the key is absent, unreadable or out of range
    RangeCheck<T> range;          // none: every readable value is valid
    // The value as it is stored, for times kept to the true clock; none: as it is.
    std::function<T(const T&, const TrueTimes&)> asStored = nullptr;
};

using AnyStoredProperty = std::variant<
    StoredProperty<bool>, StoredProperty<int>, StoredProperty<float>, StoredProperty<double>,
    StoredProperty<DateTime>, StoredProperty<std::string>, StoredProperty<std::vector<std::string>>,
    StoredProperty<OrderedMap<int, int>>, StoredProperty<OrderedMap<std::string, int>>,
    StoredProperty<OrderedMap<int, QuestsDynamicInfo>>, StoredProperty<OrderedMap<int, ParkingPlaceInfo>>,
    StoredProperty<OrderedMap<std::string, PlaneInfo>>, StoredProperty<OrderedMap<int, GuideInfo>>,
    StoredProperty<std::vector<PendingReward>>, StoredProperty<FightReward>>;

template <class T>
AnyStoredProperty Row(std::string_view key, T& member, std::type_identity_t<std::function<T()>> fallback,
                      std::type_identity_t<RangeCheck<T>> range = {}) {
    return StoredProperty<T>{key, &member, std::move(fallback), std::move(range)};
}

// A time stored as the true clock tells it (see TrueTimes).
template <class T>
AnyStoredProperty TimeRow(std::string_view key, T& member, std::type_identity_t<std::function<T()>> fallback,
                          std::type_identity_t<RangeCheck<T>> range,
                          std::type_identity_t<std::function<T(const T&, const TrueTimes&)>> asStored) {
    return StoredProperty<T>{key, &member, std::move(fallback), std::move(range), std::move(asStored)};
}

const auto PastMoment = [](const auto& moment, const TrueTimes& times) { return times.Past(moment); };
const auto PastDay = [](const DateTime& day, const TrueTimes& times) { return times.Day(day); };
const auto BoostEnd = [](const double& end, const TrueTimes& times) { return times.End(end); };

std::vector<std::string> DefaultDroneList() {
    return {std::string(StaticDatas::DefaultDroneId)};
}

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

// Every stored property, in load order. A default may build on the values loaded before
// it: the shown car defaults to the unlocked level, the VIP level of an old save to its
// video count.
const std::vector<AnyStoredProperty>& StoredProperties() {
    using K = Texts;
    using U = UserData;
    static const std::vector<AnyStoredProperty> rows = {
        Row(K::PPKey_IsNewUser, U::IsNewUser, [] { return true; }),
        TimeRow(
            K::PPKey_RegisterTime, U::RegisterTime, [] { return tw::Clock::Now(); }, {}, PastMoment),
        TimeRow(
            K::PPKey_LastLoginDate, U::LastLoginDate, [] { return tw::Clock::Today().AddDays(-1); }, {},
            PastDay),
        Row(
            K::PPKey_CurrentCoin, U::CurrentCoin, [] { return double(StaticDatas::InitCoin); },
            Amount<double>()),
        Row(
            K::PPKey_CurrentDiamond, U::CurrentDiamond, [] { return 0.0; }, Amount<double>()),
        Row(
            K::PPKey_UnlockedPlaneLevel, U::UnlockedPlaneLevel, [] { return 1; }, Within(CarLevels)),
        Row(
            K::PPKey_ShowingCarLevel, U::ShowingCarLevel, [] { return U::UnlockedPlaneLevel; },
            Within(CarLevels)),
        Row(
            K::PPKey_UnlockedBarCounterLevel, U::UnlockedBarCounterLevel, [] { return 0; },
            Within(StepsOf(GameDataManager::BarCounterStaticDataDicByLevel))),
        Row(
            K::PPKey_UnlockedDiscountLevel, U::UnlockedDiscountLevel, [] { return 0; },
            Within(StepsOf(GameDataManager::DiscountStaticDataDicByLevel))),
        Row(
            K::PPKey_CurrentFightLevel, U::CurrentFightLevel, [] { return 1; }, Within(FightLevels)),
        TimeRow(
            K::PPKey_SpeedUpTimeRemain, U::SpeedUpTime, [] { return 0.0; }, Amount<double>(), BoostEnd),
        TimeRow(
            K::PPKey_OfflineTime, U::OfflineTime, [] { return MathUtils::GetCurrentTimeSecond(); },
            Amount<double>(), PastMoment),
        Row(
            K::PPKey_VIPVideoSeenCount, U::VIPVideoSeenCount, [] { return 0; }, Within(Counts)),
        // Saves from before VIP levels were stored convert their video count once.
        Row(
            K::PPKey_VIPLevel, U::VIPLevel,
            [] {
                return U::VIPVideoSeenCount < StaticDatas::VIPVideoCost ? 0 : StaticDatas::VIPOldToNewLevel;
            },
            Within(StepsOf(StaticDatas::VIPLevelDataDic))),
        Row(K::PPKey_MusicOn, U::MusicOn, [] { return true; }),
        Row(K::PPKey_SoundOn, U::SoundOn, [] { return true; }),
        Row(
            K::PPKey_DiamondShopVideoSeenCount, U::DiamondShopVideoSeenCount, [] { return 0; },
            Within(Counts)),
        Row(
            K::PPKey_CycleRewardVideoSeenCount, U::CycleRewardVideoSeenCount, [] { return 0; },
            Within(Counts)),
        TimeRow(
            K::PPKey_LastOnlineDay, U::LastOnlineDay, [] { return DateTime::MinValue(); }, {}, PastDay),
        Row(K::PPKey_CurrentDroneId, U::CurrentDroneId, [] { return std::string(); }),
        Row(
            K::PPKey_GoldenBoxRemain, U::GoldenBoxRemain, [] { return 0; }, Within(Counts)),
        Row(
            K::PPKey_NormalBoxRemain, U::NormalBoxRemain, [] { return 0; }, Within(Counts)),
        Row(
            K::PPKey_CurrentInfinityTicket, U::CurrentInfinityTicket,
            [] { return StaticDatas::MaxInfinityFightTicket; }, Within(Counts)),
        Row(
            K::PPKey_FightKillEnemyCount, U::FightKillEnemyCount, [] { return 0; }, Within(Counts)),
        Row(
            K::PPKey_FightScore, U::FightScore, [] { return 0; }, Within(Counts)),
        TimeRow(
            K::PPkey_LastRecoverInfinityTicketDate, U::LastRecoverInfinityTicketDate,
            [] { return tw::Clock::Today(); }, {}, PastDay),
        Row(
            K::PPKey_PlayerCtrlDragSpeed, U::PlayerCtrlDragSpeed,
            [] { return StaticDatas::DefaultPlayerCtrlDragSpeed; }, Amount<float>()),
        Row(
            K::PPKey_InfinityMatchBestDistance, U::InfinityMatchBestDistance, [] { return 0.0f; },
            Amount<float>()),
        Row(
            K::PPKey_LastBuyCarLevel, U::LastBuyCarLevel, [] { return 1; }, Within(CarLevels)),
        Row(K::PPKey_OpenSmartBuyCar, U::OpenSmartBuyCar, [] { return true; }),
        Row(K::PPKey_IsCommentShown, U::IsCommentShown, [] { return false; }),
        Row(
            K::PPKey_CommentShowTimes, U::CommentShowTimes, [] { return 0; }, Within(Counts)),
        Row(
            K::PPKey_LevelMergeTimes, U::LevelMergeTimes, [] { return OrderedMap<int, int>(); },
            MergeCountsInRange()),
        Row(
            K::PPKey_QuestsDynamicInfoDic, U::QuestsDynamicInfoDic,
            [] { return OrderedMap<int, QuestsDynamicInfo>(); }, QuestsInRange()),
        // Filled up with the places the data gained after loading.
        Row(
            K::PPKey_ParkingPlaceInfoDic, U::ParkingPlaceInfoDic,
            [] { return OrderedMap<int, ParkingPlaceInfo>(); }, BoardInRange()),
        Row(
            K::PPKey_PlaneInfoDic, U::PlaneInfoDic, [] { return OrderedMap<std::string, PlaneInfo>(); },
            PurchaseCountsInRange()),
        Row(K::PPKey_OwnedDroneId, U::OwnedDroneIdList, DefaultDroneList),
        Row(
            K::PPKey_DroneLevelDic, U::DroneLevelDic, [] { return OrderedMap<std::string, int>(); },
            DroneLevelsInRange()),
        Row(K::PPKey_GuideInfoDic, U::GuideInfoDic, NewGuideInfos, GuidesInRange()),
        Row(K::PPKey_ShownNewDroneIds, U::ShownNewDroneIds, DefaultDroneList),
        Row(
            K::PPKey_PendingRewards, U::PendingRewards, [] { return std::vector<PendingReward>(); },
            PendingRewardsInRange()),
        Row(
            K::PPKey_PendingFightReward, U::PendingFightReward, [] { return FightReward(); },
            FightRewardInRange()),
    };
    return rows;
}

// Loads one property at a time: its stored value when it is readable and in range, else
// its default. Anything not taken as stored costs the player that value alone, never the
// rest of the save: the database is first copied aside (once) and the key is logged.
class PropertyLoader {
public:
    explicit PropertyLoader(SettingsStore& store) : store_(store) {}

    template <class T>
    void operator()(const StoredProperty<T>& property) {
        T& member = *property.member;
        tw::SettingRead<T> read = StoredValue::Read<T>(store_, property.key);
        if (!read) {
            if (!read.IsMissing()) {
                const std::string why =
                    read.Error().empty() ? std::string(tw::ToString(read.Status())) : read.Error();
                Report(property.key, "cannot be read", why, "it starts from its default");
            }
            UseDefault(property);
            return;
        }
        member = *std::move(read);
        const std::string outside = property.range ? property.range(member) : std::string();
        if (outside.empty()) {
            return;
        }
        if constexpr (IsCollection<T>) {
            Report(property.key, "is partly out of range", outside, "the rest of it is kept");
        } else {
            Report(property.key, "is out of range", outside, "it starts from its default");
            UseDefault(property);
        }
    }

    // The key was absent, unreadable or out of range: the property took its default.
    bool UsedDefault(std::string_view key) const { return Contains(defaulted_, key); }
    // The key held something that could not be used (logged and copied aside).
    bool WasDamaged(std::string_view key) const { return Contains(damaged_, key); }

private:
    template <class T>
    void UseDefault(const StoredProperty<T>& property) {
        *property.member = property.fallback();
        defaulted_.push_back(property.key);
    }

    static bool Contains(const std::vector<std::string_view>& keys, std::string_view key) {
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    }

    void Report(std::string_view key, std::string_view problem, const std::string& why,
                std::string_view outcome) {
        damaged_.push_back(key);
        const std::optional<std::filesystem::path> backup = store_.BackUpOnce();
        tw::Log::Warn("player state: the stored value of {} {} ({}); {}. {}", key, problem, why, outcome,
                      backup ? "The save as it was is kept at " + backup->string()
                             : std::string("The save could not be copied aside."));
    }

    SettingsStore& store_;
    std::vector<std::string_view> defaulted_;
    std::vector<std::string_view> damaged_;
};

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

std::vector<std::string_view> UserData::StoredKeys() {
    std::vector<std::string_view> keys;
    for (const AnyStoredProperty& property : StoredProperties()) {
        keys.push_back(std::visit([](const auto& row) { return row.key; }, property));
    }
    return keys;
}

bool UserData::IsSpeedUp() {
    return SpeedUpTime - MathUtils::GetCurrentTimeSecond() > 0;
}

void UserData::LoadUserData() {
    SaveGeneration = LoadSaveGeneration();
    PropertyLoader load(Settings::Store());
    for (const AnyStoredProperty& property : StoredProperties()) {
        std::visit(load, property);
    }

    // The rules that reach beyond one property.
    // A player is new on the day of the first launch only. A registration time that was
    // stored but cannot be used tells no day: that player is not new (its default, now,
    // would make every such player new again).
    if (IsNewUser &&
        (RegisterTime.Date() != tw::Clock::Today() || load.WasDamaged(Texts::PPKey_RegisterTime))) {
        IsNewUser = false;
    }
    AddMissingParkingPlaces(ParkingPlaceInfoDic);
    OwnClaimedVIPPlaces(ParkingPlaceInfoDic, VIPLevel);
    AddMissingPlaneInfos(PlaneInfoDic);
    if (load.UsedDefault(Texts::PPKey_OwnedDroneId)) {
        CurrentDroneId = std::string(StaticDatas::DefaultDroneId);
    }
    // The tutorial starts over at every launch until the first fight level is won.
    if (load.UsedDefault(Texts::PPKey_GuideInfoDic) || GuideInfoDic.empty() || CurrentFightLevel == 1) {
        GuideInfoDic = NewGuideInfos();
    } else {
        RearmGuideInfos(GuideInfoDic);
    }

    loaded = true;
    QuestsManager::Instance().Init();  // brings the quest progress up to date
    if (!Settings::Store().IsWritable()) {
        // Played on from what could be read; saves wait until the file can be written.
        SaveStatus::Record(false);
    }
}

bool UserData::SaveUsreData() {
    if (!loaded) {
        tw::Log::Warn(
            "player state: not saved, it was never loaded (a zero state must not replace the save)");
        return false;
    }
    // The generation is written first, in the middle and last: a stored state whose three
    // marks agree is one save, whole.
    const TrueTimes trueTimes;
    const int generation = SaveGeneration + 1;
    const std::vector<AnyStoredProperty>& properties = StoredProperties();
    Settings::Transaction save;
    SettingsStore& store = Settings::Store();
    store.SetInt(Texts::PPKey_SaveGeneration, generation);
    for (std::size_t i = 0; i < properties.size(); ++i) {
        if (i == properties.size() / 2) {
            store.SetInt(Texts::PPKey_SaveGenerationMiddle, generation);
        }
        std::visit(
            [&](const auto& row) {
                StoredValue::Write(store, row.key,
                                   row.asStored ? row.asStored(*row.member, trueTimes) : *row.member);
            },
            properties[i]);
    }
    store.SetInt(Texts::PPKey_SaveGenerationEnd, generation);
    const bool stored = save.Commit();
    if (stored) {
        SaveGeneration = generation;
    }
    if (!stored && !SaveStatus::IsFailing()) {
        // Logged when saves start failing; the retries that follow fail quietly.
        tw::Log::Error("player state: the save failed and was rolled back; the previous save stands");
    }
    SaveStatus::Record(stored);
    return stored;
}

void UserData::ResetProcessState() {
    for (const AnyStoredProperty& property : StoredProperties()) {
        std::visit([](const auto& row) { *row.member = std::remove_reference_t<decltype(*row.member)>{}; },
                   property);
    }
    SaveGeneration = 0;
    IsPlayAd = false;
    loaded = false;
}

}  // namespace game
