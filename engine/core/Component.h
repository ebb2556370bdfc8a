#pragma once
// A component is a piece of behaviour on a game object. The engine calls its
// callbacks in the fixed order of the frame loop (see Application.h):
//   Awake       once, when the object is first active in the hierarchy
//   OnEnable    each time it becomes active and enabled
//   Start       once, at the start of the first frame after it became active and enabled
//   FixedUpdate every physics step;  Update every frame;  LateUpdate every frame
//   OnDisable   each time it stops being active and enabled (also before destruction)
//   OnDestroy   once, when it is destroyed (only if it was ever awake)
// The frame loop only calls Update/FixedUpdate/LateUpdate of classes that override
// them, so an empty callback costs nothing.

#include <cstdint>
#include <functional>

#include "engine/core/Object.h"

namespace tw {

class GameObject;
class Transform;
class Collider2D;
class Sequence;
struct SequenceHandle;
struct TimerHandle;
enum class TimeKind;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& GetGameObject() const { return *gameObject_; }
    Transform& GetTransform() const;

    bool Enabled() const { return enabledSelf_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return enabledState_; }
    bool HasStarted() const { return started_; }

    // Lifecycle callbacks (public so that the engine can tell at compile time which
    // ones a class overrides; game code never calls them directly).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Contacts of 2D triggers, once per physics step.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

    // Application state, sent to every live component.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Sequences hosted by this component run until they end, are stopped, or the host
    // is destroyed or its object deactivated.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();

    // One-shot timer on this host: runs the task once after the delay unless the
    // host is destroyed first or the handle is cancelled (Timers::Cancel).
    TimerHandle RunAfter(float delaySeconds, std::function<void()> task);
    TimerHandle RunAfter(float delaySeconds, TimeKind clock, std::function<void()> task);

protected:
    void MarkDestroyPending() override;

private:
    friend class GameObject;
    friend class World;

    // Which of the per-frame callbacks the concrete class overrides.
    enum CallbackMask : std::uint8_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4 };

    void RefreshEnabledState();
    void DoAwake();

    GameObject* gameObject_ = nullptr;
    std::uint8_t callbacks_ = 0;
    bool enabledSelf_ = true;
    bool enabledState_ = false;  // OnEnable called without a matching OnDisable
    bool awakened_ = false;
    bool started_ = false;
    bool destroyed_ = false;  // OnDestroy has run
    // Positions in the world's per-callback lists, for removal in constant time.
    std::int32_t listIndex_[5] = {-1, -1, -1, -1, -1};
};

namespace detail {
template <class T>
constexpr std::uint8_t CallbacksOverriddenBy() {
    std::uint8_t mask = 0;
    using Plain = void (Component::*)();
    if constexpr (!std::is_same_v<decltype(&T::Update), Plain>)
        mask |= 1;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Plain>)
        mask |= 2;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Plain>)
        mask |= 4;
    return mask;
}
}  // namespace detail

}  // namespace tw
