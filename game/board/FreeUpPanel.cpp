// Placeholder until the panel is built: the scene can hold it and the controller
// can route to it, but it does nothing yet.
#include "game/board/FreeUpPanel.h"

namespace game {

void FreeUpPanel::Init(const std::string&, int) {}
void FreeUpPanel::OnClickGet() {}
void FreeUpPanel::OnClickColse() {}
void FreeUpPanel::CreatePlane() {}

}  // namespace game
