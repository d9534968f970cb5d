/*
 * Keeps on/off controls and the groups that tie them together in step. Clicks, submits and the
 * setters all go through Toggle::set, which consults the group, updates the mark and raises the
 * event. The group in turn calls set on its other toggles to switch them off. Toggles are
 * registered only while active, so a disabled one keeps its state but no longer counts in its
 * group.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"

namespace zup {

Toggle::~Toggle() = default;

Graphic* Toggle::graphic() const { return graphic_.get(); }
ToggleGroup* Toggle::group() const { return group_.get(); }

void Toggle::setGraphic(Graphic* g) {
    graphic_ = g;
    showMark();
}

void Toggle::showMark() {
    if (Graphic* g = graphic_.get()) g->crossFadeAlpha(isOn_ ? 1.0f : 0.0f, 0, true);
}

void Toggle::set(bool on, bool notify) {
    // Stops repeated events when the group switches off toggles that are already off.
    if (isOn_ == on) return;
    ToggleGroup* group = group_.get();
    // Stored before asking the group, so anyTogglesOn no longer counts this toggle. A refusal puts
    // it back without an event.
    isOn_ = on;
    // The last toggle of a group that must keep one on stays on.
    if (!on && group && isActiveAndEnabled() && !group->allowSwitchOff() && !group->anyTogglesOn()) {
        isOn_ = true;
        return;
    }
    // The others go off first, so this toggle's listeners run after the group has settled.
    if (on && group && isActiveAndEnabled()) group->notifyToggleOn(*this, notify);
    showMark();
    if (notify) onValueChanged_.invoke(isOn_);
}

void Toggle::setIsOn(bool on) { set(on, true); }
void Toggle::setIsOnWithoutNotify(bool on) { set(on, false); }

void Toggle::setGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->unregisterToggle(*this);
    group_ = group;
    if (group && isActiveAndEnabled()) {
        // An inactive toggle only remembers its group here and registers in onEnable.
        group->registerToggle(*this);
        if (isOn_) group->notifyToggleOn(*this);
    }
}

void Toggle::onPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !isInteractable()) return;
    setIsOn(!isOn_);
}

void Toggle::onSubmit(BaseEventData&) {
    if (isActiveAndEnabled() && isInteractable()) setIsOn(!isOn_);
}

void Toggle::onEnable() {
    Selectable::onEnable();
    if (ToggleGroup* g = group_.get()) {
        g->registerToggle(*this);
        // Unlike joining through setGroup, enabling turns the others off without raising their
        // events.
        if (isOn_) g->notifyToggleOn(*this, false);
    }
    showMark();
}

void Toggle::onDisable() {
    if (ToggleGroup* g = group_.get()) g->unregisterToggle(*this);
    Selectable::onDisable();
}

bool ToggleGroup::anyTogglesOn() const {
    for (const auto& t : toggles_)
        if (t.get() && t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
    std::vector<Toggle*> out;
    for (const auto& t : toggles_)
        if (t.get() && t->isOn()) out.push_back(t.get());
    return out;
}

void ToggleGroup::setAllTogglesOff(bool notify) {
    const bool old = allowSwitchOff_;
    // Lifts the rule that one must stay on, which would otherwise make the last toggle refuse.
    allowSwitchOff_ = true;
    // Loops over a copy because listeners may enable, disable or regroup toggles and so change the
    // list.
    for (const auto& t : std::vector<Ref<Toggle>>(toggles_))
        if (Toggle* tg = t.get()) tg->set(false, notify);
    allowSwitchOff_ = old;
}

void ToggleGroup::notifyToggleOn(Toggle& toggle, bool notify) {
    const bool old = allowSwitchOff_;
    allowSwitchOff_ = true;
    for (const auto& t : std::vector<Ref<Toggle>>(toggles_)) {
        Toggle* other = t.get();
        if (other && other != &toggle) other->set(false, notify);
    }
    allowSwitchOff_ = old;
}

void ToggleGroup::registerToggle(Toggle& toggle) {
    // Entries whose toggle is gone are dropped first; the check below then keeps a toggle from
    // being listed twice.
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t.get(); });
    for (const auto& t : toggles_)
        if (t.get() == &toggle) return;
    toggles_.push_back(&toggle);
}

void ToggleGroup::unregisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t.get() || t.get() == &toggle; });
}

void ToggleGroup::ensureValidState() {
    if (allowSwitchOff_ || anyTogglesOn() || toggles_.empty()) return;
    // Picks the toggle at the front of the list and raises its event.
    if (Toggle* first = toggles_.front().get()) first->set(true, true);
}

}  // namespace zup
