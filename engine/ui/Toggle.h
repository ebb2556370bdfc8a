#pragma once
// An on/off switch: a click flips it while it is interactable, and OnValueChanged
// hears every change (from a click or from SetIsOn). The checkmark graphic is enabled
// exactly while the toggle is on. In a ToggleGroup at most one toggle is on; a group
// that does not allow switching off keeps its toggle on when it is clicked again.

#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace tw {

class Toggle;

class ToggleGroup : public Component {
public:
    bool AllowSwitchOff = false;

    bool AnyTogglesOn() const;
    Toggle* FirstActiveToggle() const;
    void SetAllTogglesOff();

    // Without AllowSwitchOff a group starts with one toggle on: the first, when the
    // scene turned none on.
    void Start() override;

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle, bool notify);

    std::vector<WeakRef<Toggle>> toggles_;
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
    WeakRef<Graphic> Checkmark;
    UiEvent<bool> OnValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;
    void Awake() override;
    void Start() override;  // shows the checkmark assigned after Awake
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowCheckmark();

    bool isOn_ = false;
    WeakRef<ToggleGroup> group_;
};

}  // namespace tw
