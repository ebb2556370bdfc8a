#pragma once
// The straight-line mover shared by bullets, enemies, hazards, coins and the finish
// line: the object moves along its own up and right axes at its speeds, optionally
// scaled by the fight's speed factor, once `Delay` seconds have passed since Init.

#include "game/Base.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class Mover : public Component {
public:
    // Template settings.
    float Delay = 0;
    float SpeedY = 0;  // along the object's up axis, units per second
    float SpeedX = 0;  // along its right axis; > 0 picks a random side at each Init
    bool RandomSpeedY = false;
    bool UseBGScrollSpeed = false;  // SpeedY = the road's speed: the object lies on the road
    bool UseMoveFactor = false;
    float UseMoveFactorPercent = 1;

    // The speeds in use; owners overwrite them directly.
    float RealSpeedY = 0;
    float RealSpeedX = 0;
    bool StopMove = false;

    Vector3 velocity;      // last step without the speed factor
    Vector3 realVelocity;  // and with it

    void Init();
    // Picks the horizontal speed and side: uniform in [0.8, 1] of RealSpeedX, either way.
    void CalculateVelocity();
    void InvertXDir() { RealSpeedX = -RealSpeedX; }

    void Update() override;

private:
    double startTime = 0;
    float frozenSpeedFactor = 1;
};

}  // namespace game
