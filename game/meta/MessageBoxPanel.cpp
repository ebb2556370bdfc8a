// Placeholder until the panel is built: the scene can hold it and the controller
// can route to it, but it does nothing yet.
#include "game/meta/MessageBoxPanel.h"

#include "game/meta/MessageBoxParameter.h"

namespace game {

void MessageBoxPanel::Init(const MessageBoxParameter&) {}
void MessageBoxPanel::OnClickClose() {}

}  // namespace game
