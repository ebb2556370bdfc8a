#pragma once
// The earning-speed display of the main scene (coins per second of the open cars on the
// board) and the two multiplier tips (speed and earnings) beside it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/events/EventBus.h"
#include "game/Base.h"

namespace tw {
class Text;
}

namespace game {

class ParkingManager;

class EarningManager : public tw::Component {
public:
    tw::Text* earningPerSecTxt = nullptr;
    ParkingManager* Board = nullptr;  // set by the scene

    // Shows the speed once; the main-scene controller calls it before the board exists.
    void Init();
    void UpdateEarningSpeedText();
    // Coins per second of the open cars on the board, with both multipliers.
    double CalculateEarningSpeed() const;

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    float speedRatio = 1;
    float barCounterRatio = 1;
    tw::Subscription earningSpeedChanged;
};

// The two tips that show the multipliers while they are above 1.
class GroupTips : public tw::Component {
public:
    tw::GameObject* CoinTip = nullptr;
    tw::GameObject* SpeedTip = nullptr;
    tw::Text* TextCoinTip = nullptr;
    tw::Text* TextSpeedTip = nullptr;
    float SpeedRatio = 1;
    float BarCounterRatio = 1;

    void Start() override;
    void Update() override;
};

}  // namespace game
