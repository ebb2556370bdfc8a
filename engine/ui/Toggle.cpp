/*
 * Keeps the on/off state of toggles and the one-on rule of their groups. Each change runs through
 * Toggle::Set, which stores the state, redraws the checkmark, has the group switch the other
 * toggles off and then invokes the toggle's own listeners. The group holds weak references and
 * walks a copy of its list while switching toggles off, because listeners may change membership
 * during that walk.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace tw {

bool ToggleGroup::AnyTogglesOn() const {
    return FirstActiveToggle() != nullptr;
}

Toggle* ToggleGroup::FirstActiveToggle() const {
    for (const auto& ref : toggles_) {
        if (Toggle* toggle = ref.Get(); toggle && toggle->IsOn()) {
            return toggle;
        }
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    // A copy: listeners may move toggles between groups.
    const std::vector<WeakRef<Toggle>> toggles = toggles_;
    for (const auto& ref : toggles) {
        if (Toggle* toggle = ref.Get()) {
            toggle->Set(false, true);
        }
    }
}

void ToggleGroup::Start() {
    if (AllowSwitchOff || AnyTogglesOn()) {
        return;
    }
    // The toggle is switched on through SetIsOn, so its listeners hear this initial choice like a
    // click.
    for (const auto& ref : toggles_) {
        if (Toggle* toggle = ref.Get()) {
            toggle->SetIsOn(true);
            return;
        }
    }
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) {
        toggles_.emplace_back(&toggle);
    }
}

void ToggleGroup::Unregister(Toggle& toggle) {
    // Also drops references to toggles that are already gone.
    std::erase_if(toggles_, [&](const WeakRef<Toggle>& ref) { return !ref || ref == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    const std::vector<WeakRef<Toggle>> toggles = toggles_;
    for (const auto& ref : toggles) {
        if (Toggle* other = ref.Get(); other && other != &toggle) {
            other->Set(false, notify);
        }
    }
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowCheckmark();
}

void Toggle::Start() {
    ShowCheckmark();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = group_.Get()) {
        group->Unregister(*this);
    }
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) {
        old->Unregister(*this);
    }
    group_ = group;
    if (group) {
        group->Register(*this);
        // A toggle that arrives switched on wins: the members already there go off.
        if (isOn_) {
            group->NotifyToggleOn(*this, true);
        }
    }
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    // Setting the current state again is silent, which also stops a listener that sets the same
    // value from looping.
    if (on == isOn_) {
        return;
    }
    isOn_ = on;
    ShowCheckmark();
    // Only switching on involves the group, so the Set(false) calls it makes do not come back
    // here. With A on, SetIsOn(true) on B makes A's listeners hear false before B's hear true.
    if (on) {
        if (ToggleGroup* group = group_.Get()) {
            group->NotifyToggleOn(*this, notify);
        }
    }
    if (notify) {
        OnValueChanged.Invoke(on);
    }
}

void Toggle::OnPointerClick(PointerEventData& /*eventData*/) {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    const ToggleGroup* group = group_.Get();
    // A disabled or inactive group does not hold its toggle on.
    if (isOn_ && group && group->IsActiveAndEnabled() && !group->AllowSwitchOff) {
        return;  // the group keeps one toggle on
    }
    SetIsOn(!isOn_);
}

void Toggle::ShowCheckmark() {
    if (Graphic* checkmark = Checkmark.Get()) {
        checkmark->SetEnabled(isOn_);
    }
}

}  // namespace tw
