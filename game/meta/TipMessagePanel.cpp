// Placeholder until the panel is built: the scene can hold it and the controller
// can route to it, but it does nothing yet.
#include "game/meta/TipMessagePanel.h"

namespace game {

void TipMessagePanel::ShowContent(const std::string&) {}

}  // namespace game
