#pragma once
// The tutorial guide: the single entry for the game events that start and finish
// tutorial steps, the "a step is guiding now" flag that pauses box drops and the
// offline offer, the special drag rule of the current step, and the controls that
// steps point at, registered by the scene.

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/data/Enums.h"

namespace game {

class GuideManager {
public:
    static GuideManager& Instance();

    void OnGuideEvent(GuideEvent guideEvent);

    bool IsGuiding = false;
    GuideSpecialAction CurrentSpecialAction = GuideSpecialAction::None;
    // The controls a step can point at, registered by the parts that own them.
    std::map<GuideObject, tw::WeakRef<tw::GameObject>> GuideObjectDic;

    static void ResetProcessState();
};

}  // namespace game
