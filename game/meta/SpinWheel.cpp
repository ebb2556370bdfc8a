/*
 * Runs a spin from the button to the payment. OnClickStartSpin plays the video, StartSpin draws
 * the outcome, records the debt and starts Spin, and Spin ends in ShowReward, whose message calls
 * RewardPlayer when it closes. In between, selectedReward and owedPrize carry the result, and
 * spinning blocks a second start. The light patterns and the turn are sequences held in anim1 to
 * anim3, so they can be stopped before another one takes over the lights.
 */
#include "game/meta/SpinWheel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/EasyDiamondParameter.h"
#include "game/data/DataProblem.h"
#include "game/data/MathUtils.h"
#include "game/data/Texts.h"
#include "game/data/MessageBoxParameter.h"
#include "game/meta/PanelParts.h"
#include "game/player/GameDataManager.h"
#include "game/player/RewardLedger.h"
#include "game/player/UserData.h"
#include "game/scenes/UiKit.h"
#include "game/services/RewardVideo.h"

namespace game {
void ChunkSlice::SetLit(bool lit) const {
    panel_parts::SetShown(spRend, lit);
}

SpinWheel::Draw SpinWheel::DrawOutcome(const SpinWheelSetup& wheel, std::mt19937& random) {
    Draw draw;
    // The distribution includes both ends, so one is taken off to leave the maximum out: 3 and 6
    // give 3 to 5 seconds. With 4 and 4 the max() keeps the range valid and gives 4.
    const int longest = std::max(wheel.spinDurationMin, wheel.spinDurationMax - 1);
    draw.seconds = std::uniform_int_distribution<int>(wheel.spinDurationMin, longest)(random);
    // Needs at least one reward, otherwise the upper bound is -1. The seconds are drawn first;
    // swapping the two draws would change the outcomes a given seed produces.
    draw.reward = std::uniform_int_distribution<int>(0, int(wheel.rewarItem.size()) - 1)(random);
    return draw;
}

// With speed 2, 4 seconds, slice 3 and 45 degrees per item this is 2880 + 135 = 3015, which is
// eight full turns and a rest at 135 degrees.
float SpinWheel::TargetAngle(const SpinWheelSetup& wheel, int perItem, const Draw& draw) {
    return float(wheel.speed * draw.seconds * 360 + draw.reward * perItem);
}

void SpinWheel::Awake() {
    try {
        setup = LoadSpinWheelSetup();
    } catch (const DataLoadError& error) {
        // The launch refuses a broken setup; this only guards a wheel built without it.
        tw::Log::Error("lucky wheel: {}; the wheel does not spin", error.what());
        return;
    }
    const int slices = int(setup->rewarItem.size());
    // Whole degrees: 8 rewards give 45. The same number places the slices and computes the stop,
    // so the two agree.
    anglePerItem = 360 / slices;
    for (int i = 0; i < int(chunkSlices.size()); ++i) {
        ChunkSlice& slice = chunkSlices[std::size_t(i)];
        slice.myIndex = i;
        if (slice.root) {
            // Slices are laid out in the negative direction, so turning the wheel by +i *
            // anglePerItem brings slice i to angle zero.
            slice.root->SetLocalRotationZ(-float(i * anglePerItem));
        }
        // A slice beyond the reward list is still placed and numbered for the light patterns, but
        // keeps the picture and text of the layout.
        if (i >= slices) {
            continue;
        }
        const RewardItem& item = setup->rewarItem[std::size_t(i)];
        slice.rewardType = item.rewardType;
        panel_parts::SetSprite(slice.iconSpRend, ui::LoadSprite(item.rewardSprite));
        panel_parts::SetText(slice.valueText, item.rewardDesc);
    }
}

void SpinWheel::OnEnable() {
    panel_parts::SetShown(BtnBack, !spinning);
    panel_parts::SetShown(EffectReward, false);
    if (!spinning) {
        anim1 = StartSequence(IdleLights());
    }
}

void SpinWheel::OnDisable() {
    // The object's sequences stop with it; the lights go dark.
    anim1 = anim2 = anim3 = {};
    AllLightsOff();
}

float SpinWheel::Angle() const {
    return RotateWheel ? RotateWheel->LocalRotationZ() : 0.0f;
}

void SpinWheel::SetSelectedReward(int index) {
    const int last = setup ? int(setup->rewarItem.size()) : 0;
    selectedReward = std::clamp(index, 0, last);
}

void SpinWheel::AllLightsOff() {
    for (const ChunkSlice& slice : chunkSlices) {
        slice.SetLit(false);
    }
}

// Also ends anim2, the turn itself, so it must not be called while the wheel spins: StartSpin
// calls it before starting the turn, and RewardPlayer checks spinning first.
void SpinWheel::StopLights() {
    for (tw::SequenceHandle* handle : {&anim1, &anim2, &anim3}) {
        if (*handle) {
            StopSequence(*handle);
            *handle = {};
        }
    }
    AllLightsOff();
}

// Has no end of its own; it runs until StopLights stops it or the object is disabled.
tw::Sequence SpinWheel::IdleLights() {
    AllLightsOff();
    bool evens = false;
    bool odds = true;
    for (;;) {
        co_await tw::WaitSeconds(0.2f);
        ++count;
        for (const ChunkSlice& slice : chunkSlices) {
            slice.SetLit(slice.myIndex % 2 == 0 ? evens : odds);
        }
        // The limit is drawn anew at each 0.2 second step. Counts up to 9 always alternate and 24
        // always ends the alternation, so from a count of zero the chase starts after 2 to 4.8
        // seconds.
        const int turns = std::uniform_int_distribution<int>(10, 24)(random);
        if (count < turns) {
            std::swap(evens, odds);
            continue;
        }
        // The chase around the first eight slices, then the alternation again.
        AllLightsOff();
        for (int k = 0; k <= 7 && k < int(chunkSlices.size()); ++k) {
            chunkSlices[std::size_t(k)].SetLit(true);
            co_await tw::WaitSeconds(0.1f);
            chunkSlices[std::size_t(k)].SetLit(false);
            co_await tw::NextFrame();
        }
        count = 0;
        evens = false;
        odds = true;
    }
}

void SpinWheel::OnClickStartSpin() {
    ui::PlayClickSound();
    if (spinning || !setup) {
        return;
    }
    // The wheel may be destroyed while the video plays, so the callback holds a weak reference and
    // tests spinning again when it runs.
    tw::WeakRef<SpinWheel> self(this);
    GameHelper::PlayRewardVideo(
        [self] {
            if (SpinWheel* wheel = self.Get(); wheel && !wheel->spinning) {
                wheel->StartSpin();
            }
        },
        {}, {}, Texts::VideoParameterStartSpin);
}

// Reads setup without a test; OnClickStartSpin has already turned away a wheel that has none.
void SpinWheel::StartSpin() {
    StartSpin(DrawOutcome(*setup, random));
}

void SpinWheel::StartSpin(const Draw& draw) {
    if (!setup || spinning) {
        return;
    }
    SetSelectedReward(draw.reward);
    const RewardItem& item = setup->rewarItem[std::size_t(selectedReward)];
    // Owed from the draw on: a game closed mid-turn pays it at its next start.
    owedPrize = RewardLedger::Owe(item.rewardType, item.rewardQuantity, item.rewardDuration);
    // Has to precede the new anim2, or it would stop the turn just started.
    StopLights();
    spinning = true;
    panel_parts::SetShown(BtnBack, false);
    anim2 = StartSequence(Spin(float(draw.seconds), TargetAngle(*setup, anglePerItem, draw)));
}

tw::Sequence SpinWheel::Spin(float seconds, float target) {
    const float start = Angle();
    // The target is an absolute angle, so the wheel stops on the drawn slice wherever the last
    // spin left it: from 135 to 3015 it turns 2880 degrees.
    const float span = target - start;
    float t = 0;
    while (t < seconds) {
        RotateWheel->SetLocalRotationZ(start + span * EvaluateCurve(setup->animationCurve, t / seconds));
        co_await tw::NextFrame();
        t += tw::Time::DeltaTime();
    }
    // The last frame rarely falls exactly on the end time, so the final angle is set outright.
    // With a duration of zero the loop is skipped and no division takes place.
    RotateWheel->SetLocalRotationZ(start + span);
    ShowReward();
    spinning = false;
    panel_parts::SetShown(BtnBack, true);
}

void SpinWheel::ShowReward() {
    tw::Log::Info("You have won {}", selectedReward);
    // The handle is kept so that RewardPlayer can end the blink through StopLights. The handle of
    // Celebrate is dropped, so closing the message does not cut the effect short.
    anim3 = StartSequence(Blink(selectedReward));
    StartSequence(Celebrate());

    const RewardItem& item = setup->rewarItem[std::size_t(selectedReward)];
    std::string message = item.messageDesc;
    if (item.rewardType == RewardType::Coin) {
        // A coin prize is counted in seconds of earnings: 1000 per second and a quantity of 60
        // show 60000. The amount is worked out now, while the ledger uses the rate at payment, so
        // the two can differ.
        message += MathUtils::GetSpecialUnitNumber(UserData::GetTotalEarningPerSec() * item.rewardQuantity);
    }
    MessageBoxParameter parameter;  // the reward message: "获得奖励", "确定"
    parameter.Sprite = ui::LoadSprite(item.rewardSprite);
    parameter.Desc = std::move(message);
    tw::WeakRef<SpinWheel> self(this);
    // Copied into the callback because owedPrize goes away with the wheel.
    const int prize = owedPrize;
    parameter.OnClose = [self, prize] {
        if (SpinWheel* wheel = self.Get()) {
            wheel->RewardPlayer();
        } else {
            RewardLedger::Pay(prize);  // the wheel is gone; the prize is still the player's
        }
    };
    Events::Send(Texts::EventShowMessageBoxPanel, std::move(parameter));
}

tw::Sequence SpinWheel::Celebrate() {
    // Off until the end of the frame, then on, so an effect still showing from an earlier prize
    // starts afresh.
    panel_parts::SetShown(EffectReward, false);
    co_await tw::EndOfFrame();
    panel_parts::SetShown(EffectReward, true);
    co_await tw::WaitSeconds(1.5f);
    panel_parts::SetShown(EffectReward, false);
}

tw::Sequence SpinWheel::Blink(int index) {
    // The layout may have fewer slices than there are rewards; then there is no light to blink.
    if (index >= int(chunkSlices.size())) {
        co_return;
    }
    const ChunkSlice& slice = chunkSlices[std::size_t(index)];
    slice.SetLit(true);
    // One blink of 0.3 seconds per reward, so 8 rewards take 2.4 seconds. The slice stays lit
    // afterwards, until the lights are next cleared.
    for (std::size_t i = 0; i < setup->rewarItem.size(); ++i) {
        co_await tw::WaitSeconds(0.15f);
        slice.SetLit(false);
        co_await tw::WaitSeconds(0.15f);
        slice.SetLit(true);
    }
}

void SpinWheel::RewardPlayer() {
    // The id is taken and cleared in one step, so when both the message and the button lead here,
    // the second call finds 0 and pays nothing.
    const int prize = std::exchange(owedPrize, 0);
    if (prize && RewardLedger::IsOwed(prize)) {
        PayWithFlight(prize);
    }
    if (!spinning && IsShown()) {
        StopLights();  // the blink ends; the idle pattern comes back
        anim1 = StartSequence(IdleLights());
    }
}

void SpinWheel::PayWithFlight(int prize) {
    const tw::Vector3 from = DiamondEffectPoint ? DiamondEffectPoint->Position() : GetTransform().Position();
    switch (setup->rewarItem[std::size_t(selectedReward)].rewardType) {
        case RewardType::Coin:
            Events::Send(Texts::EventSpawnUIDiamonds, EasyDiamondParameter{from, GameDataManager::CoinCounterPosition(),
                                                                           DiamondSpawnerType::Coin});
            // Paid after the flight time, so the balance grows when the coins reach the counter
            // and not when they set off.
            RewardLedger::PayAfter(prize, RewardLedger::FlightSeconds);  // at the earning rate of that moment
            break;
        case RewardType::Diamond:
            Events::Send(Texts::EventSpawnUIDiamonds,
                         EasyDiamondParameter{from, GameDataManager::DiamondCounterPosition(),
                                              DiamondSpawnerType::Diamond});
            RewardLedger::PayAfter(prize, RewardLedger::FlightSeconds);
            break;
        default:
            // Other rewards have no flight to wait for.
            RewardLedger::Pay(prize);
            break;
    }
}

void SpinWheel::OnClickGetReward() {
    RewardPlayer();
    ui::PlayClickSound();
}

void SpinWheel::OnClickBack() {
    // Called before the panel hides, and kept afterwards, so it runs again at the next press of
    // the back button.
    if (OnClose) {
        OnClose();
    }
    Hide();
    ui::PlayClickSound();
}

// Overwrites the reward texts that Awake wrote. An empty onClose leaves an earlier callback in
// place.
void SpinWheel::Init(const std::string& baseValue, std::function<void()> onClose) {
    for (const ChunkSlice& slice : chunkSlices) {
        panel_parts::SetText(slice.valueText, baseValue);
    }
    if (onClose) {
        OnClose = std::move(onClose);
    }
}

}  // namespace game
