#pragma once
// Tweens: values that glide to a target over time, the engine's animation service.
//
//   // A glide, an ease, a callback.
//   Tween glide = Tweens::LocalMove(piece.GetTransform(), Vector3::Zero(), 0.1f)
//                     .SetEase(Ease::OutQuad).OnComplete([this] { OnArrived(); });
//
//   // A sequence is one tween made of many: append, join (with the previous one),
//   // insert at a time, intervals and callbacks.
//   TweenSequence pulse = Tweens::Sequence(this);
//   pulse.Append(Tweens::Scale(counter, 1.2f, 0.2f)).Append(Tweens::Scale(counter, 1.0f, 0.1f));
//
//   // Any value through a getter and a setter (float, double, Vector2, Vector3, Color);
//   // a component's property in one line.
//   Tweens::To(&label, [&] { return label.Alpha(); }, [&](float a) { label.SetAlpha(a); }, 0, 0.2f);
//   Tweens::Property(image, &Image::FillAmount, &Image::SetFillAmount, 1.0f, 0.5f);
//
//   // A path through points, there and back (ping-pong), on a clock the game steps.
//   ManualClock boardClock;
//   Tweens::Path(ufo, points, 6.0f).SetLoops(2, LoopType::Yoyo).SetClock(boardClock);
//   boardClock.Step(Time::FixedDeltaTime * speedRatio);
//
//   Tweens::Kill(glide);            // stops it where it is (and clears the handle)
//   Tweens::KillAll(&gameObject);    // every tween of that target
//   co_await WaitForTween(pulse);    // inside a sequence coroutine
//
// Targets. Every tween is bound to a target object: the game object of the transform
// for the transform shortcuts, the object given for To and Sequence. When the target
// is destroyed the tween is dropped before it would touch it, and none of its callbacks
// run. A getter or setter must only reach into its target (or things that live longer).
// nullptr binds to nothing: the tween lives until it ends or is killed.
//
// Timing. A tween starts at the next advance of its clock (scaled game time by
// default; SetUpdate / SetClock choose unscaled time, the physics step or a
// ManualClock), first waits out its delay, then captures its start value, so "from the
// current value" means the value when it starts. Options that shape the timing (delay,
// loops, relative, From) belong in the statement that makes the tween; a sequence is
// built before it first plays. Callbacks may create and kill tweens freely; a tween
// made during an advance starts at the next one.
//
// Defaults: ease OutQuad (sequences Linear), one round, no delay, scaled clock.
// A zero or negative duration ends at the first advance. Rotations are plain degrees
// about z: a rotation from 0 to 720 turns twice.

#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/Tween.h"

namespace tw {

class Object;
class Transform;

namespace detail {
template <class T>
inline constexpr bool IsTweenValue =
    std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, Vector2> ||
    std::is_same_v<T, Vector3> || std::is_same_v<T, Color>;
// Defined for the five value types in Tweens.cpp.
template <class T>
Tween MakeValueTween(Object* target, std::function<T()> getter, std::function<void(T)> setter, T endValue,
                     float duration);
}  // namespace detail

namespace Tweens {

// Tweens any value from its current value to `endValue`. The value type is the one the
// getter returns.
template <class Getter, class Setter>
Tween To(Object* target, Getter getter, Setter setter, std::decay_t<std::invoke_result_t<Getter&>> endValue,
         float duration) {
    using T = std::decay_t<std::invoke_result_t<Getter&>>;
    static_assert(detail::IsTweenValue<T>, "tweens carry float, double, Vector2, Vector3 or Color");
    return detail::MakeValueTween<T>(target, std::function<T()>(std::move(getter)),
                                     std::function<void(T)>(std::move(setter)), endValue, duration);
}

// Tweens a property of an object through its getter and setter members (or any
// callables taking the object): the hook for one-line shortcuts such as a fade.
//   Tween Fade(Image& image, float alpha, float seconds) {
//       return Tweens::Property(image, [](Image& i) { return i.GetColor().a; },
//                               [](Image& i, float a) { i.SetColor(i.GetColor().WithAlpha(a)); }, alpha,
//                               seconds);
//   }
template <class Owner, class Getter, class Setter>
Tween Property(Owner& owner, Getter getter, Setter setter,
               std::decay_t<std::invoke_result_t<Getter&, Owner&>> endValue, float duration) {
    using T = std::decay_t<std::invoke_result_t<Getter&, Owner&>>;
    static_assert(std::is_base_of_v<Object, Owner>, "the owner of a property is the tween's target object");
    Owner* object = &owner;
    return To(
        object, [object, getter]() -> T { return std::invoke(getter, *object); },
        [object, setter](T value) { std::invoke(setter, *object, value); }, endValue, duration);
}

// Transform shortcuts; the target is the transform's game object.
Tween Move(Transform& transform, Vector3 position, float duration);  // world position
Tween MoveX(Transform& transform, float x, float duration);
Tween MoveY(Transform& transform, float y, float duration);
Tween LocalMove(Transform& transform, Vector3 position, float duration);
Tween LocalMoveX(Transform& transform, float x, float duration);
Tween LocalMoveY(Transform& transform, float y, float duration);
Tween Scale(Transform& transform, Vector3 scale, float duration);  // local scale
Tween Scale(Transform& transform, float uniformScale, float duration);
Tween ScaleX(Transform& transform, float x, float duration);
Tween ScaleY(Transform& transform, float y, float duration);
Tween Rotate(Transform& transform, float degreesZ, float duration);  // world rotation
Tween LocalRotate(Transform& transform, float degreesZ, float duration);

// Moves through the points in `duration` seconds at an even speed (world or local
// positions). The object jumps to the first point when the path starts, unless the
// options start it from where it is. Ping-pong loops fly there and back.
PathTween Path(Transform& transform, std::vector<Vector3> points, float duration, PathOptions options = {});
PathTween LocalPath(Transform& transform, std::vector<Vector3> points, float duration,
                    PathOptions options = {});

// An empty sequence bound to `owner`.
TweenSequence Sequence(Object* owner);

// Kills (or completes) the tween and clears the handle.
template <class Handle>
void Kill(Handle& tween, bool complete = false) {
    tween.Kill(complete);
    tween = Handle();
}

// Every tween of a target, tweens inside sequences included (the sequences go on
// without them). With `complete` the top-level ones jump to their end first.
int KillAll(const Object* target, bool complete = false);
int KillAll(const Transform& transform, bool complete = false);  // the transform's game object
int KillById(std::string_view id, bool complete = false);
int CompleteAll(const Object* target);
int CompleteById(std::string_view id);
int PauseAll(const Object* target);
int PlayAll(const Object* target);
int PauseById(std::string_view id);
int PlayById(std::string_view id);
bool IsTweening(const Object* target);
// Top-level tweens alive in the running application.
std::size_t ActiveCount();

}  // namespace Tweens

// Inside a sequence coroutine: resumes once the tween has completed or was killed
// (checked once per frame, so from the frame after).
inline auto WaitForTween(Tween tween) {
    return WaitUntil([tween] { return !tween.IsActive(); });
}

}  // namespace tw
