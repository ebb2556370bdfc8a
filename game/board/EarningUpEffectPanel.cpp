// Placeholder until the panel is built: the scene can hold it and the controller
// can route to it, but it does nothing yet.
#include "game/board/EarningUpEffectPanel.h"

namespace game {

void EarningUpEffectPanel::ShowEarningUpEffect(bool) {}

}  // namespace game
