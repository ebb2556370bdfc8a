#pragma once
// What the tutorial overlays need to know of the board: whether a step can be done
// with the control it points at right now, and where the hand of a drag step carries
// the car. The guide panel's layout hands these to the panel.

#include <vector>

namespace tw {
class GameObject;
}

namespace game {

struct GuideInfo;

// A merge step needs a second car of the pointed car's level that can take the drop;
// every other step can be done while its control is there.
bool GuideStepCanBeDone(const GuideInfo& info, tw::GameObject* control);
// A merge step: the place of that second car; a show-stand step: the stand; else null.
tw::GameObject* GuideDragDestination(const GuideInfo& info, tw::GameObject* control);
// What a step's hint must leave uncovered: the earning display always, the board
// where the step talks about its places, and the window of every open panel.
std::vector<tw::GameObject*> GuideHintKeepsClear(const GuideInfo& info);
// What the tip asking to close a covering panel must leave uncovered: the open
// windows, the top bar and the feature buttons.
std::vector<tw::GameObject*> GuideCoverTipKeepsClear();

}  // namespace game
