// Placeholder until the fly-in effect is built.
#include "game/board/EasyDiamondMove.h"

#include "game/board/EasyDiamondParameter.h"

namespace game {

void EasyDiamondMove::Play(const EasyDiamondParameter&) {}

}  // namespace game
