#pragma once
// One tutorial overlay on screen: the spotlight (Guide), the input relay (PassEvent)
// over the control the step points at, a blocker that swallows the rest of the
// screen, a hint bubble and a pointing hand (tapping, or showing the drag).
//
// The overlay takes the screen only while the player can do what it asks:
//   - while the control is covered by a panel (a shop left open), it steps aside and a
//     small tip asks to close that panel first;
//   - when the control is gone or hidden, or the step cannot be done (no car to merge
//     with), for a second, the step is passed (GuideManager::PassGuide);
//   - when a click was handed on and the step's complete event did not follow within
//     two seconds (the panel it opens is not there), the step is passed as well.
// So the tutorial never holds the player behind a dark screen.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/data/Enums.h"

namespace tw {
class RectTransform;
class Text;
}  // namespace tw

namespace game {

class Guide;
class PassEvent;
struct GuideInfo;

class GuideOverlay : public tw::Component {
public:
    enum class State { Ready, Covered, Unavailable };

    static constexpr float PassAfterUnavailableSeconds = 1.0f;
    static constexpr float PassAfterClickSeconds = 2.0f;
    static constexpr float CoverTipDelaySeconds = 0.3f;

    // Set by the overlay's layout.
    tw::GameObject* Content = nullptr;  // everything that takes the screen
    Guide* Mask = nullptr;
    PassEvent* Relay = nullptr;
    tw::RectTransform* Hint = nullptr;  // the bubble; its text is HintText
    tw::Text* HintText = nullptr;
    tw::RectTransform* Hand = nullptr;  // pivot at the fingertip
    tw::GameObject* CoverTip = nullptr;

    // What the step asks, from the guide panel: the control, whether the step can be
    // done at all now, and where a drag should end (for the hand; may be null).
    struct Step {
        int Id = 0;
        GuideObjectEventType PassType = GuideObjectEventType::None;
        tw::GameObject* Control = nullptr;
        std::function<bool()> CanBeDone;
        std::function<tw::GameObject*()> DragDestination;
        // What the step talks about besides its control: the hint bubble covers none of it.
        std::function<std::vector<tw::GameObject*>()> KeepClear;
        // What the tip asking to close a covering panel leaves uncovered.
        std::function<std::vector<tw::GameObject*>()> CoverTipKeepsClear;
    };
    void Setup(Step step, std::string hint);

    State CurrentState() const { return state; }
    int StepId() const { return stepId; }

    void LateUpdate() override;

private:
    State Evaluate() const;
    bool IsCovered(const tw::GameObject& control) const;
    void Enter(State next);
    void PlaceRelayAndHint();
    // The nearest place for the hint, on the roomier side of the lit circle first, that
    // covers neither the circle nor what the step keeps clear.
    tw::Vector2 HintPosition(tw::Vector2 center, const tw::Rect& bounds) const;
    // The cover tip goes the nearest way from where its layout put it to a spot that
    // covers nothing of `coverTipKeepsClear` (the open windows, the top buttons).
    void PlaceCoverTip();
    // The screen rects of `objects` that are shown, in the overlay's own coordinates.
    std::vector<tw::Rect> LocalRectsOf(const std::vector<tw::GameObject*>& objects) const;
    void AnimateHand(float dt);
    void OnClickPassed();

    int stepId = 0;
    GuideObjectEventType passType = GuideObjectEventType::None;
    tw::WeakRef<tw::GameObject> control;
    std::function<bool()> canBeDone;
    std::function<tw::GameObject*()> dragDestination;
    std::function<std::vector<tw::GameObject*>()> keepClear;
    std::function<std::vector<tw::GameObject*>()> coverTipKeepsClear;
    tw::Vector2 coverTipHome{};  // where the layout put the cover tip, centred
    bool coverTipHomeKnown = false;
    State state = State::Unavailable;
    bool entered = false;
    float stateTime = 0;    // unscaled seconds in the current state
    float handTime = 0;     // phase of the hand's gesture
    float sinceClick = -1;  // seconds since a click was handed on, -1: none
};

}  // namespace game
