/*
 * Keeps at most one overlay alive. TriggerGuide removes the old one, builds the step's template
 * under this panel and hands the step to its GuideOverlay and PassEvent; FinishedGuide takes it
 * away. The layout's callbacks must be set before TriggerGuide, because unset ones are not passed
 * on.
 */
#include "game/meta/GuidePanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "game/data/GuidePrefabs.h"
#include "game/meta/GuideManager.h"
#include "game/meta/GuideOverlay.h"
#include "game/meta/PassEvent.h"
#include "game/player/PlayerRecords.h"

namespace game {

void GuidePanel::Awake() {
    current = this;
}

void GuidePanel::OnDestroy() {
    // Another panel may have become current since; only the panel still registered clears the
    // reference.
    if (current.Get() == this) {
        current = {};
    }
}

void GuidePanel::TriggerGuide(const GuideInfo& info) {
    // Comes before the checks below, so a step without an overlay still removes the previous one.
    FinishedGuide();  // one overlay at a time
    const GuideStaticData& step = info.StaticData;
    if (step.GuidePrefabPath.empty()) {
        return;
    }
    const GuidePrefab* prefab = FindGuidePrefab(step.GuidePrefabPath);
    if (!prefab || !tw::Templates::Has(step.GuidePrefabPath)) {
        tw::Log::WarnOnce("guide:" + step.GuidePrefabPath,
                          "GuidePanel: no overlay \"" + step.GuidePrefabPath + "\"; the step shows nothing");
        return;
    }
    tw::GameObject* shown = tw::Templates::Instantiate(step.GuidePrefabPath, &GetTransform());
    shown->GetTransform().SetLocalPosition({0, 0, 0});
    overlay = shown;
    GetGameObject().SetActive(true);

    tw::GameObject* control = GuideManager::Instance().FindGuideObject(step.GuideObject);
    GuideOverlay::Step shownStep;
    shownStep.Id = info.Id;
    shownStep.PassType = step.PassEventType;
    shownStep.Control = control;
    if (CanBeDone) {
        // The overlay calls this long after TriggerGuide has returned, so it keeps its own copy of
        // the info and only a weak reference to the control, which may be destroyed meanwhile.
        shownStep.CanBeDone = [this, info, target = tw::WeakRef<tw::GameObject>(control)] {
            return CanBeDone(info, target.Get());
        };
    }
    if (DragDestination) {
        shownStep.DragDestination = [this, info, target = tw::WeakRef<tw::GameObject>(control)] {
            return DragDestination(info, target.Get());
        };
    }
    if (KeepClear) {
        shownStep.KeepClear = [this, info] { return KeepClear(info); };
    }
    if (CoverTipKeepsClear) {
        shownStep.CoverTipKeepsClear = [this] { return CoverTipKeepsClear(); };
    }
    if (auto* guideOverlay = shown->GetComponent<GuideOverlay>()) {
        guideOverlay->Setup(std::move(shownStep), std::string(prefab->Hint));
    }
    if (step.PassEventType != GuideObjectEventType::None) {
        if (auto* relay = shown->GetComponentInChildren<PassEvent>()) {
            // The overlay binds again on entering Ready; this covers the time before its first
            // LateUpdate.
            relay->Bind(step.PassEventType, control);
        }
    }
}

void GuidePanel::FinishedGuide() {
    if (tw::GameObject* shown = overlay.Get()) {
        // Out of the way at once; gone at the end of the frame.
        shown->SetActive(false);
        tw::Object::Destroy(shown);
    }
    // Cleared at once, so CurrentOverlay is null even while the object awaits destruction.
    overlay = {};
}

}  // namespace game
