// Placeholder until the quests panel is built.
#include "game/meta/QuestsPanel.h"

namespace game {

void QuestsPanel::Init() {}
void QuestsPanel::OnClickClose() {}

}  // namespace game
