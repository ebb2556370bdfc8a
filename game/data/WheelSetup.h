#pragma once
// The lucky wheel's authored setup, the resource "FortuneWheelSetup": the reward of each
// slice, the spin speed and duration range, and the easing curve of the spin. Member
// names are those of the document.

#include <string>
#include <string_view>
#include <vector>

#include "game/data/DataProblem.h"
#include "game/data/Enums.h"

namespace game {

enum class WheelTheme { Theme1 = 0, Theme2 = 1, Theme3 = 2, Theme4 = 3, Theme5 = 4 };

template <>
struct EnumTraits<WheelTheme> {
    static constexpr std::string_view Name = "WheelTheme";
    static constexpr int Count = 5;
};

// One key of an easing curve: a cubic Hermite segment runs between neighbouring keys.
struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    // Flat tangents when left out.
    static constexpr std::string_view OptionalMembers[] = {"inTangent", "outTangent"};

    template <class Self, class Visit>
    static void VisitMembers(Self& self, Visit&& visit) {
        visit("time", self.time);
        visit("value", self.value);
        visit("inTangent", self.inTangent);
        visit("outTangent", self.outTangent);
    }
    bool operator==(const CurveKey&) const = default;
};

// The curve's value at `time`; before the first key the first value, after the last
// key the last value; an empty curve is the identity.
float EvaluateCurve(const std::vector<CurveKey>& keys, float time);

// One slice's reward.
struct RewardItem {
    std::string rewardSprite;  // sprite resource path
    int rewardQuantity = 0;    // seconds of earnings (Coin), diamonds, or golden boxes
    RewardType rewardType = RewardType::Coin;
    float rewardDuration = 0;  // boost seconds (CoinRatio, SpeedUp)
    std::string rewardDesc;    // on the slice
    std::string messageDesc;   // in the prize message

    // A slice gives either a quantity or a boost duration (the check asks for the one it needs).
    static constexpr std::string_view OptionalMembers[] = {"rewardQuantity", "rewardDuration"};

    template <class Self, class Visit>
    static void VisitMembers(Self& self, Visit&& visit) {
        visit("rewardSprite", self.rewardSprite);
        visit("rewardQuantity", self.rewardQuantity);
        visit("rewardType", self.rewardType);
        visit("rewardDuration", self.rewardDuration);
        visit("rewardDesc", self.rewardDesc);
        visit("messageDesc", self.messageDesc);
    }
    bool operator==(const RewardItem&) const = default;
};

struct SpinWheelSetup {
    std::vector<RewardItem> rewarItem;  // slice i <-> entry i (the letters are the document's)
    int speed = 0;                      // whole revolutions per second of spin
    int spinDurationMin = 0;            // seconds, inclusive
    int spinDurationMax = 0;            // seconds, exclusive
    WheelTheme theme = WheelTheme::Theme1;
    int spinTurnCost = 300;
    bool freeTurn = false;
    bool paidTurn = false;
    std::vector<CurveKey> animationCurve;  // 0 at time 0 to 1 at time 1

    // Left out, these keep the values above.
    static constexpr std::string_view OptionalMembers[] = {"theme", "spinTurnCost", "freeTurn", "paidTurn"};

    template <class Self, class Visit>
    static void VisitMembers(Self& self, Visit&& visit) {
        visit("rewarItem", self.rewarItem);
        visit("speed", self.speed);
        visit("spinDurationMin", self.spinDurationMin);
        visit("spinDurationMax", self.spinDurationMax);
        visit("theme", self.theme);
        visit("spinTurnCost", self.spinTurnCost);
        visit("freeTurn", self.freeTurn);
        visit("paidTurn", self.paidTurn);
        visit("animationCurve", self.animationCurve);
    }
    bool operator==(const SpinWheelSetup&) const = default;
};

// The wheel draws its light chase over slices 0 to 7, so it needs at least 8.
inline constexpr std::size_t MinimumWheelSlices = 8;

// Reads "FortuneWheelSetup" through the data text source. Throws DataLoadError when it
// is missing, unreadable, or breaks what the wheel relies on (CheckSpinWheelSetup).
SpinWheelSetup LoadSpinWheelSetup();

std::vector<DataProblem> CheckSpinWheelSetup(const SpinWheelSetup& setup);

}  // namespace game
