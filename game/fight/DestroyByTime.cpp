/*
 * One delayed Destroy, booked at Start with the lifetime held then.
 */
#include "game/fight/DestroyByTime.h"

#include "engine/core/GameObject.h"

namespace game {

void DestroyByTime::Start() {
    tw::Object::Destroy(&GetGameObject(), lifetime);
}

}  // namespace game
