// Placeholder until the panel is built: the scene can hold it and the controller
// can route to it, but it does nothing yet.
#include "game/board/NewUnlockPanel.h"

namespace game {

void NewUnlockPanel::Play(int) {}
void NewUnlockPanel::OnClickClose() {}

}  // namespace game
