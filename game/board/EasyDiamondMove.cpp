// Placeholder until the fly-in effect is built.
#include "game/board/EasyDiamondMove.h"

#include "engine/core/GameObject.h"
#include "game/board/EasyDiamondParameter.h"

namespace game {

EasyDiamondMove* EasyDiamondMove::Create(tw::Transform* parent) {
    return tw::GameObject::Create("EasyDiamondMove", parent)->AddComponent<EasyDiamondMove>();
}

void EasyDiamondMove::Play(const EasyDiamondParameter&) {}

}  // namespace game
