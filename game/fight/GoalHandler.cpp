/*
 * Times the end of a won level: enabling it restarts the mover and works out a travel time, and
 * Update then stops the line and the road and starts the drive-off, once per enabling.
 */
#include "game/fight/GoalHandler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/fight/BGScroller.h"
#include "game/fight/FightController.h"
#include "game/fight/Mover.h"
#include "game/fight/PlayerController.h"

namespace game {

void GoalHandler::Awake() {
    if (!CurrentMover) {
        CurrentMover = GetGameObject().GetComponent<Mover>();
    }
}

void GoalHandler::OnEnable() {
    stopped = false;
    startTime = tw::Time::GameTime();
    if (CurrentMover) {
        CurrentMover->Init();
        const float speed = std::fabs(CurrentMover->RealSpeedY);
        // Init must run first, since it sets RealSpeedY. A field 20 high at speed 4 gives 8 / 4 =
        // 2 seconds; zero speed stops at the first Update.
        moveTime = speed > 0 ? FightController::FieldHeight() * 0.4f / speed : 0;
    }
}

void GoalHandler::Update() {
    if (stopped || tw::Time::GameTime() - startTime < double(moveTime)) {
        return;
    }
    stopped = true;
    if (CurrentMover) {
        CurrentMover->StopMove = true;
    }
    if (BGScroller::Instance) {
        BGScroller::Instance->StopMove = true;
    }
    if (FightController::Instance) {
        if (PlayerController* player = FightController::Instance->PlayerController.Get()) {
            player->StartDriveOff();
        }
    }
}

}  // namespace game
