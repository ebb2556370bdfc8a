// Placeholder until the panel is built: the scene can hold it and the controller
// can route to it, but it does nothing yet.
#include "game/board/OfflineEarningPanel.h"

namespace game {

void OfflineEarningPanel::ShowEarning(float) {}
void OfflineEarningPanel::OnClickBtnGet() {}
void OfflineEarningPanel::OnClickBtnVideoGet() {}
void OfflineEarningPanel::OnClickBtnClose() {}

}  // namespace game
