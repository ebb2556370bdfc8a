/*
 * Passes finger events to the player's car and the HUD. Presses and lifts reach the car only while
 * the fight runs, whereas the HUD hears of each press; drags go through ConvertDragDelta first.
 * ReleaseFire is apart from OnPointerUp so the HUD can force a lift without an event.
 */
#include "game/fight/FireTouchPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "game/fight/FightController.h"
#include "game/fight/FightPanel.h"
#include "game/fight/PlayerController.h"

namespace game {

namespace {

constexpr float designAspect = 1080.0f / 1920.0f;

PlayerController* Controller() {
    return FightController::Instance ? FightController::Instance->PlayerController.Get() : nullptr;
}

bool Fighting() {
    return FightController::Instance && FightController::Instance->CurrentState == FightState::Fighting;
}

}  // namespace

Vector2 FireTouchPanel::ConvertDragDelta(Vector2 screenDelta, float canvasScale, float screenAspect) {
    // A delta of (100, 40) at canvas scale 2 becomes (50, 20); on a screen of aspect 1.125, twice
    // the design's 0.5625, it is halved again to (25, 10).
    Vector2 delta = canvasScale > 0 ? screenDelta / canvasScale : screenDelta;
    if (designAspect < screenAspect) {
        delta *= designAspect / screenAspect;
    }
    return delta;
}

void FireTouchPanel::OnPointerDown(tw::PointerEventData&) {
    if (Fighting()) {
        if (PlayerController* controller = Controller()) {
            controller->OnFireDown();
        }
    }
    if (game::FightPanel* hud = FightPanel.Get()) {
        hud->OnClickGuideRoadblock();
        hud->OnClickGuideGuidedMissile();
    }
}

void FireTouchPanel::OnPointerUp(tw::PointerEventData&) {
    ReleaseFire();
}

void FireTouchPanel::ReleaseFire() {
    if (Fighting()) {
        if (PlayerController* controller = Controller()) {
            controller->OnFireUp();
        }
    }
}

void FireTouchPanel::OnBeginDrag(tw::PointerEventData& eventData) {
    // Any movement in the event that starts a drag steers too.
    OnDrag(eventData);
}

void FireTouchPanel::OnDrag(tw::PointerEventData& eventData) {
    PlayerController* controller = Controller();
    if (!controller) {
        return;
    }
    const tw::Canvas* canvas = GetGameObject().GetComponentInParent<tw::Canvas>();
    const float width = float(tw::Screen::Width());
    const float height = float(tw::Screen::Height());
    // Without a height the design's aspect stands in, so nothing is narrowed.
    const float aspect = height > 0 ? width / height : designAspect;
    controller->OnFireDrag(ConvertDragDelta(eventData.Delta, canvas ? canvas->ScaleFactor() : 1.0f, aspect));
}

}  // namespace game
