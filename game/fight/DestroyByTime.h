#pragma once
// Removes its own object a set time after it first runs: for a one-off effect that is
// not worth a place in the pool. The removal is a plain destruction, never a despawn.

#include "game/Base.h"
#include "engine/core/Component.h"

namespace game {

class DestroyByTime : public Component {
public:
    float lifetime = 1;  // seconds of game time

    void Start() override;
};

}  // namespace game
