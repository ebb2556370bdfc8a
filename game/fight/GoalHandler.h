#pragma once
// The finish line of a won level: it rolls down with the road for 40 % of the field's
// height, then stops itself and the road, and the player's car drives off upward.

#include "game/Base.h"
#include "engine/core/Component.h"

namespace game {

class Mover;

class GoalHandler : public Component {
public:
    Mover* CurrentMover = nullptr;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    double startTime = 0;
    float moveTime = 0;
    bool stopped = false;
};

}  // namespace game
