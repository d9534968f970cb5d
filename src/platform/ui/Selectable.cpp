/*
 * Tracks hover, press and selection for a control and shows the resulting state on a target
 * graphic. Event handlers only set flags; currentSelectionState ranks them, and
 * evaluateAndTransition passes the result to applyState when it differs from what was last
 * applied. update repeats that check, which catches changes that arrive without an event. Enabling
 * and disabling also maintain the shared registry behind allSelectables.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace zup {

namespace {
std::vector<Selectable*>& registry() {
    return componentRegistry<Selectable>();
}
}  // namespace

// Copies the settings but not the live state: hover, press, selection and the record of the
// applied look start from their defaults. The copy is not registered here; onEnable does that.
Selectable::Selectable(const Selectable& other)
    : Behaviour(other),
      PointerEnterHandler(other),
      PointerExitHandler(other),
      PointerDownHandler(other),
      PointerUpHandler(other),
      SelectHandler(other),
      DeselectHandler(other),
      interactable_(other.interactable_),
      transition_(other.transition_),
      colors_(other.colors_),
      spriteState_(other.spriteState_),
      target_(other.target_) {}

// Keeps the registry from holding a dangling pointer. If onDisable has already removed the entry,
// the erase does nothing.
Selectable::~Selectable() { std::erase(registry(), this); }

// Returns a copy, so a caller can enable or disable controls while looping over it.
std::vector<Selectable*> Selectable::allSelectables() { return registry(); }

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    // Without this, a control switched off while held would look pressed when switched on again.
    if (!on) pointerDown_ = false;
    evaluateAndTransition();
}

bool Selectable::isInteractable() const { return interactable_ && CanvasGroup::allowsInteraction(gameObject()); }

void Selectable::setTransition(Transition t) {
    transition_ = t;
    // The state itself has not changed, so only the instant flag gets past the early return and
    // shows the new setting.
    evaluateAndTransition(true);
}
void Selectable::setColors(const ColorBlock& c) {
    colors_ = c;
    evaluateAndTransition(true);
}
void Selectable::setSpriteState(const SpriteState& s) {
    spriteState_ = s;
    evaluateAndTransition(true);
}
void Selectable::setTargetGraphic(Graphic* g) {
    target_ = g;
    appliedOnce_ = false;
    evaluateAndTransition(true);
}

Graphic* Selectable::targetGraphic() const { return target_.get(); }

Image* Selectable::image() const { return dynamic_cast<Image*>(target_.get()); }

// A left press on an interactable control both selects it and holds it down, so it shows Pressed
// first and Selected after release, even with the pointer still over it.
SelectionState Selectable::currentSelectionState() const {
    if (!isInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

// Leaves hasSelection_ alone; that flag is set in onSelect and onEnable. Without a current event
// system the call does nothing.
void Selectable::select() {
    if (EventSystem* es = EventSystem::current()) es->setSelectedGameObject(&gameObject());
}

// Does nothing for the None and Animation transitions, or when there is no target.
void Selectable::applyState(SelectionState state, bool instant) {
    Graphic* g = target_.get();
    if (!g) return;
    if (transition_ == Transition::ColorTint) {
        Color c = colors_.normalColor;
        switch (state) {
        case SelectionState::Normal: c = colors_.normalColor; break;
        case SelectionState::Highlighted: c = colors_.highlightedColor; break;
        case SelectionState::Pressed: c = colors_.pressedColor; break;
        case SelectionState::Selected: c = colors_.selectedColor; break;
        case SelectionState::Disabled: c = colors_.disabledColor; break;
        }
        g->crossFadeColor(c * colors_.colorMultiplier, instant ? 0.0f : colors_.fadeDuration, true, true);
    } else if (transition_ == Transition::SpriteSwap) {
        if (Image* img = image()) {
            std::shared_ptr<Sprite> s;
            switch (state) {
            // An empty sprite clears the override, so the image returns to its own sprite.
            case SelectionState::Normal: break;
            case SelectionState::Highlighted: s = spriteState_.highlightedSprite; break;
            case SelectionState::Pressed: s = spriteState_.pressedSprite; break;
            case SelectionState::Selected: s = spriteState_.selectedSprite; break;
            case SelectionState::Disabled: s = spriteState_.disabledSprite; break;
            }
            img->setOverrideSprite(std::move(s));
        }
    }
}

void Selectable::evaluateAndTransition(bool instant) {
    if (!isActiveAndEnabled()) return;
    const SelectionState s = currentSelectionState();
    // Stops the per-frame call from update from restarting the fade while the state stays the
    // same.
    if (appliedOnce_ && s == applied_ && !instant) return;
    applied_ = s;
    appliedOnce_ = true;
    applyState(s, instant);
}

void Selectable::awake() {
    RectTransform::of(gameObject());
    // A target chosen beforehand is kept; otherwise the graphic on the same object is used.
    if (!target_.get()) target_ = getComponent<Graphic>();
}

void Selectable::onEnable() {
    // The search prevents a double entry, and appending keeps the registry in the order of
    // enabling.
    if (std::find(registry().begin(), registry().end(), this) == registry().end()) registry().push_back(this);
    // onDisable cleared the flag, yet the event system may still have this object selected, so the
    // flag is read back from there.
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == &gameObject()) hasSelection_ = true;
    appliedOnce_ = false;
    evaluateAndTransition(true);
}

void Selectable::onDisable() {
    std::erase(registry(), this);
    // Clears all three flags so that an old hover or press does not reappear on the next enable.
    pointerInside_ = pointerDown_ = hasSelection_ = false;
    // Gives the graphic back its neutral look, as the tint or override would otherwise remain
    // while the control is disabled.
    if (Graphic* g = target_.get()) {
        if (transition_ == Transition::ColorTint) g->crossFadeColor(Color::white(), 0, true, true);
        if (Image* img = image(); img && transition_ == Transition::SpriteSwap) img->setOverrideSprite(nullptr);
    }
    appliedOnce_ = false;
}

// A canvas group can change isInteractable() without calling this object, so the state is checked
// again every frame.
void Selectable::update() { evaluateAndTransition(); }

void Selectable::onPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    evaluateAndTransition();
}

void Selectable::onPointerExit(PointerEventData&) {
    pointerInside_ = false;
    evaluateAndTransition();
}

void Selectable::onPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    if (isInteractable()) select();
    // Recorded even when the control is not interactable. Disabled outranks it, but if the control
    // becomes interactable while still held, it shows Pressed.
    pointerDown_ = true;
    evaluateAndTransition();
}

void Selectable::onPointerUp(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // Not tied to isInteractable(), so a press also ends on a control that was switched off in the
    // meantime.
    pointerDown_ = false;
    evaluateAndTransition();
}

void Selectable::onSelect(BaseEventData&) {
    hasSelection_ = true;
    evaluateAndTransition();
}

void Selectable::onDeselect(BaseEventData&) {
    hasSelection_ = false;
    evaluateAndTransition();
}

}  // namespace zup
