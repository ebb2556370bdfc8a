/*
 * Builds tween cores and hands each to the application's tween manager, which returns the id the
 * caller's handle wraps. The transform shortcuts reduce to a getter and setter pair bound to the
 * transform's game object and pass through To into MakeValueTween; paths and sequences make cores
 * of their own. The calls that kill, complete, pause or query tweens turn a target or an id into a
 * predicate and let the manager do the search. Without a running application, making a tween is
 * reported as an error, while those bulk calls just return zero or false.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace tw {
namespace {

// For the functions that make tweens. The null return still matters after the error is reported:
// callers test it and hand back an empty handle.
TweenManager* RunningManager() {
    if (!Application::HasCurrent()) {
        FailProgrammingError("tweens need a running application");
        return nullptr;
    }
    return &Application::Current().GetTweens();
}

// Turns NaN, infinity, zero and negative durations into 0, so cores only receive finite,
// non-negative times: -2 gives 0, 0.25 stays 0.25. The isfinite test is what stops infinity, which
// would pass the comparison with zero.
float Seconds(float seconds) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
}

}  // namespace

namespace detail {

// Checks the callables, then the manager, and gives an empty handle if either is missing. The
// getter is not called here, because the start value is captured later, when the tween starts.
template <class T>
Tween MakeValueTween(Object* target, std::function<T()> getter, std::function<void(T)> setter, T endValue,
                     float duration) {
    // A null function pointer passed to To becomes an empty std::function, and calling one of
    // those throws std::bad_function_call. Testing here reports it at the call that made the tween
    // instead of during a later advance.
    if (!getter || !setter) {
        FailProgrammingError("a tween needs a getter and a setter");
        return {};
    }
    TweenManager* manager = RunningManager();
    if (!manager) {
        return {};
    }
    return Tween(manager->Add(std::make_unique<ValueTweenCore<T>>(
        target, std::move(getter), std::move(setter), endValue, Seconds(duration))));
}

// The template body is visible only in this source, so other code links against these
// instantiations. A new value type needs a line here as well as an entry in IsTweenValue, or its
// callers fail to compile or link.
template Tween MakeValueTween<float>(Object*, std::function<float()>, std::function<void(float)>, float,
                                     float);
template Tween MakeValueTween<double>(Object*, std::function<double()>, std::function<void(double)>, double,
                                      float);
template Tween MakeValueTween<Vector2>(Object*, std::function<Vector2()>, std::function<void(Vector2)>,
                                       Vector2, float);
template Tween MakeValueTween<Vector3>(Object*, std::function<Vector3()>, std::function<void(Vector3)>,
                                       Vector3, float);
template Tween MakeValueTween<Color>(Object*, std::function<Color()>, std::function<void(Color)>, Color,
                                     float);

}  // namespace detail

namespace Tweens {

// The lambdas keep a copy of the pointer because they run long after this call returns. Binding to
// the game object is what keeps them from running on a destroyed transform.
Tween Move(Transform& transform, Vector3 position, float duration) {
    Transform* t = &transform;
    return To(
        &t->GetGameObject(), [t] { return t->Position(); }, [t](Vector3 p) { t->SetPosition(p); }, position,
        duration);
}

// The setter reads the position afresh each time and replaces only x, so MoveX and MoveY can run
// together on one transform. At (3, 5, 0) a value of 4 writes (4, 5, 0), keeping whatever y
// another tween has just set.
Tween MoveX(Transform& transform, float x, float duration) {
    Transform* t = &transform;
    return To(
        &t->GetGameObject(), [t] { return t->Position().x; },
        [t](float value) {
            Vector3 p = t->Position();
            p.x = value;
            t->SetPosition(p);
        },
        x, duration);
}

Tween MoveY(Transform& transform, float y, float duration) {
    Transform* t = &transform;
    return To(
        &t->GetGameObject(), [t] { return t->Position().y; },
        [t](float value) {
            Vector3 p = t->Position();
            p.y = value;
            t->SetPosition(p);
        },
        y, duration);
}

Tween LocalMove(Transform& transform, Vector3 position, float duration) {
    Transform* t = &transform;
    return To(
        &t->GetGameObject(), [t] { return t->LocalPosition(); }, [t](Vector3 p) { t->SetLocalPosition(p); },
        position, duration);
}

// Works on one axis as MoveX does, but reads and writes the local position, so movement of the
// parent does not disturb the tween.
Tween LocalMoveX(Transform& transform, float x, float duration) {
    Transform* t = &transform;
    return To(
        &t->GetGameObject(), [t] { return t->LocalPosition().x; },
        [t](float value) {
            Vector3 p = t->LocalPosition();
            p.x = value;
            t->SetLocalPosition(p);
        },
        x, duration);
}

Tween LocalMoveY(Transform& transform, float y, float duration) {
    Transform* t = &transform;
    return To(
        &t->GetGameObject(), [t] { return t->LocalPosition().y; },
        [t](float value) {
            Vector3 p = t->LocalPosition();
            p.y = value;
            t->SetLocalPosition(p);
        },
        y, duration);
}

Tween Scale(Transform& transform, Vector3 scale, float duration) {
    Transform* t = &transform;
    return To(
        &t->GetGameObject(), [t] { return t->LocalScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, scale,
        duration);
}

// Scales z along with x and y: 1.2 becomes (1.2, 1.2, 1.2). Use ScaleX or ScaleY to leave the
// other axes alone.
Tween Scale(Transform& transform, float uniformScale, float duration) {
    return Scale(transform, Vector3(uniformScale, uniformScale, uniformScale), duration);
}

Tween ScaleX(Transform& transform, float x, float duration) {
    Transform* t = &transform;
    return To(
        &t->GetGameObject(), [t] { return t->LocalScale().x; },
        [t](float value) {
            Vector3 s = t->LocalScale();
            s.x = value;
            t->SetLocalScale(s);
        },
        x, duration);
}

Tween ScaleY(Transform& transform, float y, float duration) {
    Transform* t = &transform;
    return To(
        &t->GetGameObject(), [t] { return t->LocalScale().y; },
        [t](float value) {
            Vector3 s = t->LocalScale();
            s.y = value;
            t->SetLocalScale(s);
        },
        y, duration);
}

// The angle is tweened as a plain float with no search for the shorter way round: if RotationZ()
// reads 350 at the start, a target of 10 turns back through 340 degrees.
Tween Rotate(Transform& transform, float degreesZ, float duration) {
    Transform* t = &transform;
    return To(
        &t->GetGameObject(), [t] { return t->RotationZ(); }, [t](float z) { t->SetRotationZ(z); }, degreesZ,
        duration);
}

Tween LocalRotate(Transform& transform, float degreesZ, float duration) {
    Transform* t = &transform;
    return To(
        &t->GetGameObject(), [t] { return t->LocalRotationZ(); }, [t](float z) { t->SetLocalRotationZ(z); },
        degreesZ, duration);
}

namespace {
// Shared by Path and LocalPath; `local` tells the core which position space the points are in. The
// points are moved through to the core, so a caller passing a temporary pays for no copy.
PathTween MakePath(Transform& transform, std::vector<Vector3> points, float duration,
                   const PathOptions& options, bool local) {
    TweenManager* manager = RunningManager();
    if (!manager) {
        return {};
    }
    // Only an empty list is refused; a single point is accepted.
    if (points.empty()) {
        FailProgrammingError("a path needs at least one point");
        return {};
    }
    return PathTween(manager->Add(std::make_unique<detail::PathTweenCore>(
        transform, std::move(points), Seconds(duration), options, local)));
}
}  // namespace

PathTween Path(Transform& transform, std::vector<Vector3> points, float duration, PathOptions options) {
    return MakePath(transform, std::move(points), duration, options, false);
}

PathTween LocalPath(Transform& transform, std::vector<Vector3> points, float duration, PathOptions options) {
    return MakePath(transform, std::move(points), duration, options, true);
}

// The owner is passed on unchecked, since nullptr is allowed and leaves the sequence bound to
// nothing.
TweenSequence Sequence(Object* owner) {
    TweenManager* manager = RunningManager();
    if (!manager) {
        return {};
    }
    return TweenSequence(manager->Add(std::make_unique<detail::SequenceCore>(owner)));
}

namespace {

// The quiet counterpart of RunningManager: having no application is not an error here, so cleanup
// code may still call KillAll and the like during shutdown and get 0.
TweenManager* Manager() {
    return Application::HasCurrent() ? &Application::Current().GetTweens() : nullptr;
}

// `bound` is tested first, so a tween made without a target fails before its target is read. The
// comparison is by object identity.
TweenManager::Match OfTarget(const Object* target) {
    return [target](const detail::TweenCore& core) { return core.bound && core.target.Get() == target; };
}

// Captures the view, not a copy of the text, so the predicate must not outlive the caller's
// string. The callers below use it up within their own call.
TweenManager::Match WithId(std::string_view id) {
    return [id](const detail::TweenCore& core) { return core.id == id; };
}

}  // namespace

// The condition groups as (manager && target), so a null target touches nothing and returns 0
// instead of reaching the tweens bound to no object.
int KillAll(const Object* target, bool complete) {
    TweenManager* manager = Manager();
    return manager && target ? manager->KillWhere(OfTarget(target), complete) : 0;
}

// Finds the transform shortcuts, which bind to the game object. A tween bound to a component of
// that object, such as a label given to To, has a different target and is not matched.
int KillAll(const Transform& transform, bool complete) {
    return KillAll(&transform.GetGameObject(), complete);
}

int KillById(std::string_view id, bool complete) {
    TweenManager* manager = Manager();
    return manager ? manager->KillWhere(WithId(id), complete) : 0;
}

int CompleteAll(const Object* target) {
    TweenManager* manager = Manager();
    return manager && target ? manager->CompleteWhere(OfTarget(target)) : 0;
}

int CompleteById(std::string_view id) {
    TweenManager* manager = Manager();
    return manager ? manager->CompleteWhere(WithId(id)) : 0;
}

// PauseAll and PlayAll make the same manager call; the last argument, true here and false there,
// chooses between holding and resuming.
int PauseAll(const Object* target) {
    TweenManager* manager = Manager();
    return manager && target ? manager->PauseWhere(OfTarget(target), true) : 0;
}

int PlayAll(const Object* target) {
    TweenManager* manager = Manager();
    return manager && target ? manager->PauseWhere(OfTarget(target), false) : 0;
}

int PauseById(std::string_view id) {
    TweenManager* manager = Manager();
    return manager ? manager->PauseWhere(WithId(id), true) : 0;
}

int PlayById(std::string_view id) {
    TweenManager* manager = Manager();
    return manager ? manager->PauseWhere(WithId(id), false) : 0;
}

bool IsTweening(const Object* target) {
    TweenManager* manager = Manager();
    return manager && target && manager->AnyWhere(OfTarget(target));
}

std::size_t ActiveCount() {
    TweenManager* manager = Manager();
    return manager ? manager->ActiveCount() : 0;
}

}  // namespace Tweens
}  // namespace tw
