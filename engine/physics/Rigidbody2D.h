#pragma once
// A body: the mark of an object that moves. Colliders on the body's object and on its
// descendants (down to the next body) belong to it: they never make contact with
// each other, and their contacts are also reported to the body's object. The game
// moves bodies through their transforms; the body adds no motion of its own.
//
// Under the contact rule of PhysicsWorld2D (by default), a contact needs a body on at
// least one side: put one on every moving thing (bullets, cars, pickups) and leave
// scenery such as the boundary walls without.

#include "engine/core/Component.h"

namespace tw {

class Rigidbody2D final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tw
