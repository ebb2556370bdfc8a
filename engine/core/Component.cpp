/*
 * Keeps a component's enabled state in step with its object and passes sequence and timer requests
 * to the current application's schedulers, with the component as host. Enabling and disabling both
 * funnel through RefreshEnabledState(), which fires a callback only when the effective state
 * changes.
 */
#include "engine/core/Component.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/Timers.h"

namespace tw {

Transform& Component::GetTransform() const {
    return gameObject_->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (enabledSelf_ == enabled) {
        return;
    }
    // On an inactive object this only records the wish; OnEnable waits for a refresh that finds
    // the object active.
    enabledSelf_ = enabled;
    RefreshEnabledState();
}

void Component::DoAwake() {
    if (!awakened_) {
        awakened_ = true;
        Awake();
    }
}

void Component::RefreshEnabledState() {
    const bool should = gameObject_->ActiveInHierarchy() && enabledSelf_ && !destroyed_;
    if (should == enabledState_) {
        return;
    }
    // Stored before the callback, so an OnEnable that disables its own component gets a matching
    // OnDisable from the nested call.
    enabledState_ = should;
    if (should) {
        OnEnable();
    } else {
        OnDisable();
    }
}

void Component::MarkDestroyPending() {
    destroyPending_ = true;
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    // The empty handle tells the caller that nothing was started.
    if (destroyed_ || !gameObject_->ActiveInHierarchy()) {
        // An inactive host cannot run sequences; the frame is dropped unstarted.
        return {};
    }
    return Application::Current().GetSequences().Start(this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) {
    Application::Current().GetSequences().Stop(handle);
}

void Component::StopAllSequences() {
    Application::Current().GetSequences().StopAllFor(this);
}

TimerHandle Component::RunAfter(float delaySeconds, std::function<void()> task) {
    return RunAfter(delaySeconds, TimeKind::Scaled, std::move(task));
}

TimerHandle Component::RunAfter(float delaySeconds, TimeKind clock, std::function<void()> task) {
    // Unlike StartSequence(), this does not require an active host.
    return Application::Current().GetTimers().Schedule(this, delaySeconds, clock, std::move(task));
}

}  // namespace tw
