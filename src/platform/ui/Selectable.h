#pragma once
// Base of the controls: interactable switch, state (normal, highlighted,
// pressed, selected, disabled) and its look on a target graphic, either as
// a colour tint or as a sprite swap.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/ui/EventHandlers.h"

namespace zup {

class Graphic;
class Image;
class Sprite;

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> selectedSprite;
    std::shared_ptr<Sprite> disabledSprite;
};

enum class Transition { None, ColorTint, SpriteSwap, Animation };
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Behaviour,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public SelectHandler,
                   public DeselectHandler {
public:
    ~Selectable() override;

    bool interactable() const { return interactable_; }
    /// Switching off also ends a press.
    void setInteractable(bool on);
    /// Interactable itself and not switched off by a canvas group.
    bool isInteractable() const;

    Transition transition() const { return transition_; }
    void setTransition(Transition t);
    const ColorBlock& colors() const { return colors_; }
    void setColors(const ColorBlock& c);
    const SpriteState& spriteState() const { return spriteState_; }
    void setSpriteState(const SpriteState& s);
    /// The graphic the transitions colour or swap; null for none.
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* g);
    /// The target graphic when it is an image.
    Image* image() const;

    /// Disabled, pressed, selected, highlighted or normal, in that precedence.
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    /// Makes this the event system's selected object.
    void select();

    /// Active and enabled selectables in the order they were enabled.
    static std::vector<Selectable*> allSelectables();

    /// @name Pointer and selection handling (state changes)
    void onPointerEnter(PointerEventData& e) override;
    void onPointerExit(PointerEventData& e) override;
    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onSelect(BaseEventData& e) override;
    void onDeselect(BaseEventData& e) override;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

protected:
    Selectable() = default;
    Selectable(const Selectable& other);
    /// Re-applies the look of the current state.
    void evaluateAndTransition(bool instant = false);

private:
    void applyState(SelectionState state, bool instant);

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    SpriteState spriteState_;
    Ref<Graphic> target_;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
    bool groupsAllow_ = true;
    SelectionState applied_ = SelectionState::Normal;
    bool appliedOnce_ = false;
};

}  // namespace zup
