#pragma once
// An on/off control; in a toggle group at most one is on.

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace zup {

class Graphic;
class ToggleGroup;

class Toggle final : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    Toggle() = default;
    Toggle(const Toggle&) = default;
    ~Toggle() override;

    bool isOn() const { return isOn_; }
    /// Sets the state and raises onValueChanged when it changed.
    void setIsOn(bool on);
    /// Sets the state without raising onValueChanged (the group still switches the others off).
    void setIsOnWithoutNotify(bool on);
    UiEvent<bool>& onValueChanged() { return onValueChanged_; }
    /// The mark shown while on (its graphic is faded out while off).
    Graphic* graphic() const;
    /// Sets the mark and shows or hides it for the current state.
    void setGraphic(Graphic* g);
    /// The group, or null.
    ToggleGroup* group() const;
    /// Joins a group (null leaves it); joining while on turns the group's others off.
    void setGroup(ToggleGroup* group);

    /// Flips the state when interactable.
    void onPointerClick(PointerEventData& e) override;
    void onSubmit(BaseEventData& e) override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    void showMark();

    bool isOn_ = false;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
    UiEvent<bool> onValueChanged_;
};

class ToggleGroup final : public Behaviour {
public:
    /// Whether the last toggle that is on may be switched off.
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void setAllowSwitchOff(bool on) { allowSwitchOff_ = on; }
    /// True when a toggle of the group is on.
    bool anyTogglesOn() const;
    /// The toggles of the group that are on.
    std::vector<Toggle*> activeToggles() const;
    /// Switches every toggle off, notifying each that changes.
    void setAllTogglesOff(bool notify = true);
    /// Turns the others off because `toggle` went on.
    void notifyToggleOn(Toggle& toggle, bool notify = true);
    /// Toggles join and leave through Toggle::setGroup and their enabling.
    void registerToggle(Toggle& toggle);
    void unregisterToggle(Toggle& toggle);
    /// Keeps one toggle on when switching off is not allowed.
    void ensureValidState();

private:
    std::vector<Ref<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace zup
