#pragma once
// The lucky wheel: a spin per rewarded video. The outcome is drawn uniformly before the
// wheel moves; the wheel then turns whole revolutions plus the drawn slice's angle along
// the authored easing curve, the slice blinks and a message shows the prize, which is
// paid when the message closes. While idle the slice lights run a light pattern. The
// rewards, the speed, the duration range and the curve come from "FortuneWheelSetup".
//
// The prize is owed in the saved player state from the draw on (RewardLedger), so a
// game closed mid-turn pays it at its next start, and paying it twice finds nothing.

#include <functional>
#include <optional>
#include <string>
#include <random>
#include <vector>

#include "engine/sequence/Sequence.h"
#include "game/data/WheelSetup.h"
#include "game/meta/Panel.h"

namespace tw {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace tw

namespace game {

// One slice of the wheel, as the layout built it.
struct ChunkSlice {
    tw::Transform* root = nullptr;      // turned to the slice's place on the wheel
    tw::Image* iconSpRend = nullptr;   // the reward's picture
    tw::GameObject* spRend = nullptr;  // the light over the slice
    tw::Text* valueText = nullptr;
    RewardType rewardType = RewardType::Coin;
    int myIndex = 0;

    void SetLit(bool lit) const;
};

class SpinWheel : public Panel {
public:
    // Set by the panel's layout.
    tw::Transform* chunksParent = nullptr;
    tw::Transform* RotateWheel = nullptr;
    tw::Transform* DiamondEffectPoint = nullptr;
    tw::GameObject* BtnBack = nullptr;
    tw::GameObject* EffectReward = nullptr;
    std::vector<ChunkSlice> chunkSlices;
    std::function<void()> OnClose;

    // One outcome: the spin's whole seconds and the slice it stops on.
    struct Draw {
        int seconds = 0;
        int reward = 0;
    };
    // Duration uniform in [spinDurationMin, spinDurationMax), slice uniform in [0, N).
    static Draw DrawOutcome(const SpinWheelSetup& setup, std::mt19937& random);
    // Where the wheel stops for a drawn slice: whole turns plus the slice's angle.
    static float TargetAngle(const SpinWheelSetup& setup, int anglePerItem, const Draw& draw);

    void OnClickStartSpin();
    void OnClickBack();
    // Pays the drawn prize if it is still owed (the message box's path already pays).
    void OnClickGetReward();
    // Writes `baseValue` into every slice's value text and keeps `onClose` when given.
    void Init(const std::string& baseValue, std::function<void()> onClose);

    // Spins to an outcome already drawn and owes its prize (after the video).
    void StartSpin(const Draw& draw);
    void SeedRandom(std::uint32_t seed) { random.seed(seed); }

    bool Spinning() const { return spinning; }
    int SelectedReward() const { return selectedReward; }
    int AnglePerItem() const { return anglePerItem; }
    bool Ready() const { return setup.has_value(); }
    // The wheel's current angle in degrees.
    float Angle() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartSpin();
    void SetSelectedReward(int index);
    void AllLightsOff();
    void StopLights();
    void ShowReward();
    void RewardPlayer();
    void PayWithFlight(int prize);
    tw::Sequence IdleLights();
    tw::Sequence Spin(float seconds, float target);
    tw::Sequence Blink(int index);
    tw::Sequence Celebrate();

    std::optional<SpinWheelSetup> setup;
    bool spinning = false;
    int anglePerItem = 0;
    int selectedReward = 0;
    int owedPrize = 0;  // the ledger's id of the drawn prize, 0 when none is owed
    int count = 0;
    tw::SequenceHandle anim1, anim2, anim3;
    std::mt19937 random{std::random_device{}()};
};

}  // namespace game
