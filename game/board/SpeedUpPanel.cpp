// Placeholder until the panel is built: the scene can hold it and the controller
// can route to it, but it does nothing yet.
#include "game/board/SpeedUpPanel.h"

namespace game {

void SpeedUpPanel::OnClickBtnVideoBuySpeedUp() {}
void SpeedUpPanel::OnClickBtnDiamondBuySpeedUp() {}
void SpeedUpPanel::OnClickBtnClose() {}

}  // namespace game
