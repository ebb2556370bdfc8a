// Placeholder until the tutorial overlay is built.
#include "game/meta/GuidePanel.h"

namespace game {

void GuidePanel::TriggerGuide(const GuideInfo&) {}
void GuidePanel::FinishedGuide() {}

}  // namespace game
