/*
 * Moves an object in a straight line along its own axes. Init copies the template speeds into the
 * Real ones, which Update reads at each step, so owners can change a running object without
 * touching its settings.
 */
#include "game/fight/Mover.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/data/StaticDatas.h"
#include "game/fight/FightController.h"
#include "game/fight/FightRandom.h"

namespace game {

void Mover::Init() {
    StopMove = false;
    startTime = tw::Time::GameTime();
    if (UseBGScrollSpeed) {
        SpeedY = StaticDatas::DefaultBGScrollSpeed;
    }
    if (RandomSpeedY) {
        // Compounds on a recycled object unless UseBGScrollSpeed resets it, as balanced.
        SpeedY *= 1 + FightRandom::Range(-0.1f, 0.1f);
    }
    RealSpeedY = SpeedY;
    RealSpeedX = SpeedX;
    velocity = {};
    realVelocity = {};
    CalculateVelocity();
}

void Mover::CalculateVelocity() {
    if (RealSpeedX > 0) {
        RealSpeedX = FightRandom::Range(0.8f * RealSpeedX, RealSpeedX);
        // Only a positive speed is drawn again: 5 becomes 4 to 5, to either side. Zero or a
        // negative speed passes unchanged.
        if (!(FightRandom::Value() > 0.5f)) {
            RealSpeedX = -RealSpeedX;
        }
    }
}

void Mover::Update() {
    if (StopMove || tw::Time::GameTime() - startTime < double(Delay)) {
        return;
    }
    tw::Transform& transform = GetTransform();
    velocity = transform.Up() * RealSpeedY + transform.Right() * RealSpeedX;
    // With speed 4, factor 0.5 and percent 1 the object moves at 6.
    realVelocity = UseMoveFactor ? velocity * (1 + FightController::CurrentSpeedFactor()) * UseMoveFactorPercent
                                 : velocity;
    transform.Translate(realVelocity * tw::Time::DeltaTime() * frozenSpeedFactor);
}

}  // namespace game
