#pragma once
// The tutorial layer of the main scene, above every other panel: it shows the overlay
// of the step on screen (a template named by the step's GuidePrefabPath) and removes
// it when the step ends. The overlay points at the control registered under the step's
// GuideObject and passes the step's input to it (see GuideOverlay, PassEvent).

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/meta/Panel.h"

namespace game {

struct GuideInfo;

class GuidePanel : public Panel {
public:
    // The guide panel of the loaded main scene, or null.
    static GuidePanel* Current() { return current.Get(); }

    // Board knowledge the overlays need, set by the scene's layout: whether a step can
    // be done now with the control it points at (a merge needs a second car of the same
    // level), and where the hand of a drag step should carry the control.
    std::function<bool(const GuideInfo&, tw::GameObject* control)> CanBeDone;
    std::function<tw::GameObject*(const GuideInfo&, tw::GameObject* control)> DragDestination;
    std::function<std::vector<tw::GameObject*>(const GuideInfo&)> KeepClear;
    std::function<std::vector<tw::GameObject*>()> CoverTipKeepsClear;

    void TriggerGuide(const GuideInfo& info);
    void FinishedGuide();

    // The overlay shown now, or null.
    tw::GameObject* CurrentOverlay() const { return overlay.Get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline tw::WeakRef<GuidePanel> current;
    tw::WeakRef<tw::GameObject> overlay;
};

}  // namespace game
