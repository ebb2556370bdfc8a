/*
 * Drives one tutorial step as a small state machine. Setup stores the step, and from then on
 * LateUpdate reads the control's situation, calls Enter when that reading changes, advances the
 * two pass timers and does the work of the current state: relay, hint and hand when Ready, the tip
 * when Covered, only waiting when Unavailable. Hint and cover tip are placed by trying spots
 * against rectangles converted to local coordinates. Until Setup has run the control reference is
 * empty, which reads as Unavailable.
 */
#include "game/meta/GuideOverlay.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/Guide.h"
#include "game/meta/GuideManager.h"
#include "game/meta/PassEvent.h"

namespace game {
namespace {

constexpr float tapCycle = 1.0f;
constexpr float dragCycle = 1.9f;
constexpr float hintGap = 110;        // between the lit circle and the hint bubble's centre
constexpr float hintSearchStep = 20;  // how far a covering hint moves on per try

float SmoothStep(float t) {
    // The clamp lets callers pass a time outside the move: -0.3 gives 0 and 1.6 gives 1, while
    // 0.25 gives about 0.16.
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Where a finger would touch the object, on the screen.
tw::Vector2 ScreenPointOf(const tw::GameObject& object) {
    if (const tw::RectTransform* rect = tw::RectTransform::Of(object)) {
        return rect->ScreenCenter();
    }
    return {};
}

}  // namespace

void GuideOverlay::Setup(Step step, std::string hint) {
    stepId = step.Id;
    passType = step.PassType;
    control = step.Control;
    canBeDone = std::move(step.CanBeDone);
    dragDestination = std::move(step.DragDestination);
    keepClear = std::move(step.KeepClear);
    coverTipKeepsClear = std::move(step.CoverTipKeepsClear);
    if (HintText) {
        HintText->SetText(std::move(hint));
    }
    if (Mask) {
        Mask->SetTarget(step.Control);
    }
    // The callback holds a bare pointer to this overlay, so the relay must not report clicks after
    // the overlay is gone.
    if (Relay) {
        Relay->OnClickPassed = [this] { OnClickPassed(); };
    }
    // Makes the next LateUpdate call Enter even if the new step reads the same state as the last
    // one; otherwise the relay would stay bound to the old control.
    entered = false;
    sinceClick = -1;
}

// Casts at the target's centre only, and the first hit outside this overlay decides. With hits of
// relay, shop, button and the button as target, the relay is skipped, the shop is foreign, and the
// button found in the list makes it covered.
bool GuideOverlay::IsCovered(const tw::GameObject& target) const {
    if (!tw::RectTransform::Of(target)) {
        return false;  // not on a canvas: nothing we can tell
    }
    std::vector<tw::RaycastResult> hits;
    tw::ui::RaycastAll(ScreenPointOf(target), hits);
    const tw::Transform& own = GetTransform();
    for (const tw::RaycastResult& hit : hits) {
        const tw::GameObject* object = hit.GameObject.Get();
        if (!object || object->GetTransform().IsChildOf(own)) {
            continue;  // this overlay
        }
        if (object->GetTransform().IsChildOf(target.GetTransform())) {
            return false;  // the target is the top-most thing there
        }
        // Something else lies on top; it covers the target if the target is below it.
        for (const tw::RaycastResult& below : hits) {
            const tw::GameObject* lower = below.GameObject.Get();
            if (lower && lower->GetTransform().IsChildOf(target.GetTransform())) {
                return true;
            }
        }
        // The target is not among the hits at all, so nothing shows that this object lies over it.
        return false;
    }
    return false;
}

// The order matters: the control must exist before anything reads it, and the raycast comes last
// because a control that is gone or a step that cannot be done needs none.
GuideOverlay::State GuideOverlay::Evaluate() const {
    const tw::GameObject* target = control.Get();
    if (!target || target->IsDestroyPending() || !target->ActiveInHierarchy()) {
        return State::Unavailable;
    }
    if (canBeDone && !canBeDone()) {
        return State::Unavailable;
    }
    return IsCovered(*target) ? State::Covered : State::Ready;
}

void GuideOverlay::Enter(State next) {
    state = next;
    entered = true;
    stateTime = 0;
    // Hidden on every entry; LateUpdate turns it on once the delay has run, so a brief covering
    // does not flash the tip.
    if (CoverTip) {
        CoverTip->SetActive(false);
    }
    if (Content) {
        Content->SetActive(next == State::Ready);
    }
    if (next == State::Ready) {
        // Shown afresh: the hole closes in from beyond the screen again.
        handTime = 0;
        if (Relay) {
            Relay->Bind(passType, control.Get());
        }
        if (Mask) {
            Mask->Restart();
            Mask->Refresh();
        }
    }
}

void GuideOverlay::LateUpdate() {
    const float dt = tw::Time::UnscaledDeltaTime();
    // A finger on the relay keeps the overlay as it is until it lifts: a car dragged
    // under another place must not lose its drag to a "covered" reading.
    const bool busy = Relay && state == State::Ready && Relay->IsBusy();
    const State next = busy ? State::Ready : Evaluate();
    // The frame that enters a state leaves stateTime at 0; counting starts with the next one.
    if (!entered || next != state) {
        Enter(next);
    } else {
        stateTime += dt;
    }
    // Counts in whatever state the overlay is, so a click that leaves the control covered or
    // hidden still ends in a pass.
    if (sinceClick >= 0) {
        sinceClick += dt;
        if (sinceClick >= PassAfterClickSeconds) {
            sinceClick = -1;
            GuideManager::Instance().PassGuide(stepId);  // the click led nowhere
            // Leaving here keeps the Unavailable timer below from passing the same step again in
            // this frame.
            return;
        }
    }
    switch (state) {
        case State::Unavailable:
            if (stateTime >= PassAfterUnavailableSeconds) {
                // A float this large does not change when a frame's time is added, so the limit is
                // not reached again until Enter resets the time to 0.
                stateTime = -1e9f;  // pass once
                GuideManager::Instance().PassGuide(stepId);
            }
            break;
        case State::Covered:
            if (CoverTip) {
                CoverTip->SetActive(stateTime >= CoverTipDelaySeconds);
                PlaceCoverTip();
            }
            break;
        case State::Ready:
            PlaceRelayAndHint();
            AnimateHand(dt);
            break;
    }
}

void GuideOverlay::PlaceRelayAndHint() {
    if (!Mask) {
        return;
    }
    // Read again each frame, so relay and hint go along with the mask's target.
    const tw::Rect target = Mask->TargetRect();
    const tw::Vector2 center = Mask->Center();
    if (Relay) {
        tw::RectTransform::Of(Relay->GetGameObject())
            ->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, target.Center(), target.Size());
    }
    if (Hint) {
        const tw::RectTransform* screen = tw::RectTransform::Of(Mask->GetGameObject());
        Hint->SetAnchoredPosition(HintPosition(center, screen ? screen->GetRect() : tw::Rect{}));
    }
}

// Needs Hint and Mask, which the caller has checked. For a circle 200 wide at y -300 on a screen
// centred on 0, the offset is 310 and the tries run 10, -610, 30, -630 and so on, each clamped to
// the screen.
tw::Vector2 GuideOverlay::HintPosition(tw::Vector2 center, const tw::Rect& bounds) const {
    const tw::Vector2 size = Hint->Size();
    // Leaves 20 units at the sides: on a screen from -540 to 540, a bubble 600 wide has its centre
    // between -220 and 220.
    const float x =
        std::clamp(center.x, bounds.x + size.x * 0.5f + 20, bounds.x + bounds.width - size.x * 0.5f - 20);
    const auto onScreen = [&](float y) {
        return std::clamp(y, bounds.y + size.y, bounds.y + bounds.height - size.y);
    };

    const float radius = Mask->Diameter() * 0.5f;
    // The circle counts as its bounding square, so the bubble also stays out of the corners.
    std::vector<tw::Rect> covered{{center.x - radius, center.y - radius, 2 * radius, 2 * radius}};
    if (keepClear) {
        for (const tw::Rect& rect : LocalRectsOf(keepClear())) {
            covered.push_back(rect);
        }
    }
    const auto clear = [&](float y) {
        const tw::Rect bubble{x - size.x * 0.5f, y - size.y * 0.5f, size.x, size.y};
        return std::none_of(covered.begin(), covered.end(),
                            [&](const tw::Rect& r) { return r.Overlaps(bubble); });
    };
    // Above the circle when the target is in the lower half, else below it; farther out,
    // then on the other side, until nothing the step shows is covered.
    const float side = center.y < bounds.Center().y ? 1.0f : -1.0f;
    const float offset = Mask->Diameter() + hintGap;
    for (float further = 0; further <= bounds.height; further += hintSearchStep) {
        for (const float direction : {side, -side}) {
            const float y = onScreen(center.y + direction * (offset + further));
            if (clear(y)) {
                return {x, y};
            }
        }
    }
    return {x, onScreen(center.y + side * offset)};  // nowhere clear: the usual place
}

// Null, hidden and non-canvas objects are dropped, so callers may list them freely. Two opposite
// corners describe the rectangle only while the object is not rotated against the overlay.
std::vector<tw::Rect> GuideOverlay::LocalRectsOf(const std::vector<tw::GameObject*>& objects) const {
    std::vector<tw::Rect> rects;
    const tw::Transform& own = GetTransform();
    for (const tw::GameObject* object : objects) {
        const tw::RectTransform* rect = object ? tw::RectTransform::Of(*object) : nullptr;
        if (rect && object->ActiveInHierarchy()) {
            tw::Vector3 corners[4];
            rect->GetWorldCorners(corners);
            const tw::Vector2 low = own.InverseTransformPoint(corners[0]).XY();
            const tw::Vector2 high = own.InverseTransformPoint(corners[2]).XY();
            rects.push_back({low.x, low.y, high.x - low.x, high.y - low.y});
        }
    }
    return rects;
}

void GuideOverlay::PlaceCoverTip() {
    tw::RectTransform* tip = tw::RectTransform::Of(*CoverTip);
    const tw::RectTransform* screen = tw::RectTransform::Of(GetGameObject());
    if (!tip || !screen) {
        return;
    }
    const tw::Vector2 size = tip->Size();
    // Measured once, before the first move. Measuring again would take the moved place for the
    // home, and the tip would drift.
    if (!coverTipHomeKnown) {
        tw::Vector3 corners[4];
        tip->GetWorldCorners(corners);
        coverTipHome = GetTransform().InverseTransformPoint((corners[0] + corners[2]) * 0.5f).XY();
        coverTipHomeKnown = true;
    }
    const tw::Rect bounds = screen->GetRect();
    const std::vector<tw::Rect> covered =
        coverTipKeepsClear ? LocalRectsOf(coverTipKeepsClear()) : std::vector<tw::Rect>{};
    const auto clear = [&](float y) {
        const tw::Rect bubble{coverTipHome.x - size.x * 0.5f, y - size.y * 0.5f, size.x, size.y};
        return std::none_of(covered.begin(), covered.end(),
                            [&](const tw::Rect& r) { return r.Overlaps(bubble); });
    };
    const float lowest = bounds.y + size.y;
    const float highest = bounds.y + bounds.height - size.y;
    float y = coverTipHome.y;
    // At equal distance down wins over up. With home at 0, a tip 80 high and a window from -100 to
    // 50, the first clear spot is up at 100. Spots too near the edge are skipped, not clamped, and
    // if none is clear the tip stays at home.
    for (float further = 0; further <= bounds.height; further += hintSearchStep) {
        const float down = coverTipHome.y - further;
        const float up = coverTipHome.y + further;
        if (down >= lowest && clear(down)) {
            y = down;
            break;
        }
        if (up <= highest && clear(up)) {
            y = up;
            break;
        }
    }
    tip->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {coverTipHome.x, y}, size);
}

void GuideOverlay::AnimateHand(float dt) {
    if (!Hand || !Mask) {
        return;
    }
    // Advances before the busy test, so the gesture's phase runs on while the hand is hidden.
    handTime += dt;
    if (Relay && Relay->IsBusy()) {
        Hand->GetGameObject().SetActive(false);  // the player's own finger is on it
        return;
    }
    const tw::Vector2 from = Mask->Center();
    tw::GameObject* destination =
        passType == GuideObjectEventType::Drag && dragDestination ? dragDestination() : nullptr;
    if (destination && tw::RectTransform::Of(*destination)) {
        tw::Vector3 corners[4];
        tw::RectTransform::Of(*destination)->GetWorldCorners(corners);
        // Goes through world space because the destination has another parent; the result must
        // share the coordinates of Mask->Center() to be blended with it.
        const tw::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
        const tw::Vector2 to = Mask->GetTransform().InverseTransformPoint(middle).XY();
        // Press on the car, carry it over, hold, and start again.
        const float t = std::fmod(handTime, dragCycle);
        // Within the 1.9 second loop the hand presses until 0.3, travels until 1.3, holds until
        // 1.5, lifts until 1.7 and is hidden from 1.8, so its jump back to the start is not seen.
        // At 0.8 it is halfway.
        const float carry = SmoothStep((t - 0.3f) / 1.0f);
        Hand->SetAnchoredPosition(from + (to - from) * carry);
        const float pressed = t < 0.3f ? t / 0.3f : (t < 1.5f ? 1.0f : std::max(0.0f, 1 - (t - 1.5f) / 0.2f));
        const float scale = 1.0f - 0.12f * pressed;
        Hand->GetTransform().SetLocalScale({scale, scale, 1});
        Hand->GetGameObject().SetActive(t < 1.8f);
        return;
    }
    // A tap: the hand comes in diagonally, presses and lifts.
    const float wave = 0.5f + 0.5f * std::cos(2 * std::numbers::pi_v<float> * handTime / tapCycle);
    Hand->GetGameObject().SetActive(true);
    Hand->SetAnchoredPosition(from + tw::Vector2{wave * 36, -wave * 36});
    const float scale = 1.0f - 0.12f * (1 - wave);
    Hand->GetTransform().SetLocalScale({scale, scale, 1});
}

void GuideOverlay::OnClickPassed() {
    // Further clicks do not restart the count, so repeated tapping cannot put off the pass.
    if (sinceClick < 0) {
        sinceClick = 0;
    }
}

}  // namespace game
