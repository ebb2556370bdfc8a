#pragma once
// The records kept inside the stored player state. Each is stored as a JSON object with
// one member per field in the order declared here, enumerations as their numbers; the
// static data records inside GuideInfo and QuestsDynamicInfo are stored as whole copies
// and read back as stored.

#include <string>

#include "engine/storage/JsonSettings.h"
#include "game/data/DataJson.h"
#include "game/data/Records.h"

namespace game {

// The numbers are stored; they never change.
enum class GuideState {
    Deactive = 0,
    Active = 1,
    Guiding = 2,
    Finished = 3,
    WaitFinished = 4,
};

enum class QuestsState {
    Unaccept = 0,
    Doing = 1,
    Finished = 2,
    Rewarded = 3,
};

// One place of the merge board.
struct ParkingPlaceInfo {
    int Id = 0;
    bool Owned = false;
    int PlaneLevel = 0;  // 0: empty, else the level of the car standing on it

    bool operator==(const ParkingPlaceInfo&) const = default;
};
TW_JSON_RECORD(ParkingPlaceInfo, Id, Owned, PlaneLevel)

// Purchase counters of one car, for its price growth.
struct PlaneInfo {
    std::string Id;
    int CreateIndex = 0;         // times bought with coins
    int CreateIndexDiamond = 0;  // times bought with diamonds

    bool operator==(const PlaneInfo&) const = default;
};
TW_JSON_RECORD(PlaneInfo, Id, CreateIndex, CreateIndexDiamond)

// A reward granted but not yet paid: its icons are still flying to the counter, or its
// message is still open. Kept in the stored state from the grant to the payment, so a
// game closed in between pays it at the next start of the board (see RewardLedger.h).
struct PendingReward {
    int Id = 0;
    RewardType Type = RewardType::Diamond;
    double Quantity = 0;  // seconds of total earnings (Coin), diamonds, or golden boxes
    float Duration = 0;   // seconds of a boost (CoinRatio, SpeedUp)

    bool operator==(const PendingReward&) const = default;
};
TW_JSON_RECORD(PendingReward, Id, Type, Quantity, Duration)

// A fight's result granted and not yet paid: the coins, diamonds and boxes of a won
// fight from the tap that takes them (or the video that triples them) to the payment.
// All zero: nothing is owed. See RewardLedger.h.
struct FightReward {
    double Coin = 0;
    double Diamond = 0;
    int NormalBox = 0;
    int GoldBox = 0;

    bool IsEmpty() const { return Coin == 0 && Diamond == 0 && NormalBox == 0 && GoldBox == 0; }
    bool operator==(const FightReward&) const = default;
};
TW_JSON_RECORD(FightReward, Coin, Diamond, NormalBox, GoldBox)

// The state of one tutorial step.
struct GuideInfo {
    int Id = 0;
    game::GuideState GuideState = game::GuideState::Deactive;
    GuideStaticData StaticData;

    bool operator==(const GuideInfo&) const = default;
};
TW_JSON_RECORD(GuideInfo, Id, GuideState, StaticData)

// The progress of one quest.
struct QuestsDynamicInfo {
    int Id = 0;
    game::QuestsState QuestsState = game::QuestsState::Unaccept;
    int Progress = 0;
    QuestsStaticData StaticData;

    bool operator==(const QuestsDynamicInfo&) const = default;
};
TW_JSON_RECORD(QuestsDynamicInfo, Id, QuestsState, Progress, StaticData)

}  // namespace game
