/*
 * Reads the wheel's setup, rejects it when a rule is broken, and evaluates easing curves like the
 * one it carries. LoadSpinWheelSetup passes what it read to CheckSpinWheelSetup, which gathers
 * problems instead of stopping at the first, so a single DataLoadError reports them together.
 * EvaluateCurve validates nothing itself and relies on keys in ascending time, which the check
 * enforces.
 */
#include "game/data/WheelSetup.h"

#include <algorithm>

#include "game/data/DataDocuments.h"
#include "game/data/DataSource.h"

namespace game {

float EvaluateCurve(const std::vector<CurveKey>& keys, float time) {
    if (keys.empty()) {
        return time;
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // Finds the first key strictly later than time. The two early returns rule out both ends, so
    // next - 1 and next are valid. With keys at 0, 0.5 and 1, time 0.5 gives the segment from 0.5
    // to 1.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const CurveKey& key) { return t < key.time; });
    const CurveKey& a = *(next - 1);
    const CurveKey& b = *next;
    const float span = b.time - a.time;
    if (span <= 0) {
        return b.value;
    }
    const float t = (time - a.time) / span;
    const float t2 = t * t, t3 = t2 * t;
    // Tangents are slopes per unit of time, so span scales them to the segment. From value 0 to 1
    // with flat tangents, t = 0.25 gives 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * span * a.outTangent +
           (-2 * t3 + 3 * t2) * b.value + (t3 - t2) * span * b.inTangent;
}

std::vector<DataProblem> CheckSpinWheelSetup(const SpinWheelSetup& setup) {
    std::vector<DataProblem> problems;
    const std::string document(DataDocuments::FortuneWheelSetup);
    // The index stays -1 throughout this check; positions go into the member path, as in
    // "rewarItem[3].rewardType".
    const auto report = [&](int index, std::string member, std::string message) {
        problems.push_back({document, "", index, "", std::move(member), std::move(message)});
    };
    if (setup.rewarItem.size() < MinimumWheelSlices) {
        report(-1, "rewarItem",
               "the wheel needs at least " + std::to_string(MinimumWheelSlices) + " slices, found " +
                   std::to_string(setup.rewarItem.size()));
    }
    for (std::size_t i = 0; i < setup.rewarItem.size(); ++i) {
        const RewardItem& item = setup.rewarItem[i];
        const std::string member = "rewarItem[" + std::to_string(i) + "]";
        if (!IsDefinedEnumValue(item.rewardType)) {
            report(-1, member + ".rewardType",
                   std::to_string(int(item.rewardType)) + " is not a RewardType (0 to 4)");
        }
        if (item.rewardSprite.empty()) {
            report(-1, member + ".rewardSprite", "the slice has no picture");
        }
        const bool isBoost =
            item.rewardType == RewardType::CoinRatio || item.rewardType == RewardType::SpeedUp;
        // Only the field that matters for the type is tested: a SpeedUp slice with quantity 5 and
        // duration 0 is still reported.
        if (isBoost ? item.rewardDuration <= 0 : item.rewardQuantity <= 0) {
            report(-1, member + (isBoost ? ".rewardDuration" : ".rewardQuantity"), "the slice gives nothing");
        }
    }
    if (setup.speed <= 0) {
        report(-1, "speed", "the wheel must turn at least once per second of spin");
    }
    if (setup.spinDurationMin < 1 || setup.spinDurationMax <= setup.spinDurationMin) {
        report(-1, "spinDurationMax",
               "the spin lasts a whole number of seconds drawn from spinDurationMin up to but not including "
               "spinDurationMax, so 1 <= spinDurationMin < spinDurationMax");
    }
    const auto& curve = setup.animationCurve;
    // The size test comes first because front() and back() need a non-empty vector. End points are
    // compared exactly, so a last time of 0.999 is refused.
    if (curve.size() < 2 || curve.front().time != 0 || curve.front().value != 0 || curve.back().time != 1 ||
        curve.back().value != 1) {
        report(-1, "animationCurve", "the easing curve must go from value 0 at time 0 to value 1 at time 1");
    }
    for (std::size_t i = 1; i < curve.size(); ++i) {
        // Equal times are refused too, which keeps each segment's span above zero.
        if (curve[i].time <= curve[i - 1].time) {
            report(-1, "animationCurve[" + std::to_string(i) + "].time",
                   "curve keys must be in ascending time");
        }
    }
    return problems;
}

SpinWheelSetup LoadSpinWheelSetup() {
    SpinWheelSetup setup =
        GameHelper::ReadDataServiceRequest<SpinWheelSetup>(DataDocuments::FortuneWheelSetup);
    std::vector<DataProblem> problems = CheckSpinWheelSetup(setup);
    if (!problems.empty()) {
        throw DataLoadError(std::move(problems));
    }
    return setup;
}

}  // namespace game
