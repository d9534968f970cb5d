#pragma once
// A view onto content larger than itself, moved by dragging and the wheel,
// with elastic or clamped edges and coasting after a flick.

#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiEvent.h"

namespace zup {

class RectTransform;
class Scrollbar;

class ScrollRect final : public Behaviour,
                         public InitializePotentialDragHandler,
                         public BeginDragHandler,
                         public DragHandler,
                         public EndDragHandler,
                         public ScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollRect() = default;
    ScrollRect(const ScrollRect&) = default;

    RectTransform* content() const { return content_.get(); }
    void setContent(RectTransform* r) { content_ = r; }
    /// The visible area; its own rect when unset.
    RectTransform* viewport() const;
    void setViewport(RectTransform* r) { viewport_ = r; }
    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void setVertical(bool on) { vertical_ = on; }
    MovementType movementType() const { return movement_; }
    void setMovementType(MovementType m) { movement_ = m; }
    float elasticity() const { return elasticity_; }
    void setElasticity(float e) { elasticity_ = e; }
    bool inertia() const { return inertia_; }
    void setInertia(bool on) { inertia_ = on; }
    float decelerationRate() const { return deceleration_; }
    void setDecelerationRate(float r) { deceleration_ = r; }
    float scrollSensitivity() const { return sensitivity_; }
    void setScrollSensitivity(float s) { sensitivity_ = s; }
    Vector2 velocity() const { return velocity_; }
    void setVelocity(const Vector2& v) { velocity_ = v; }
    Scrollbar* horizontalScrollbar() const { return hbar_.get(); }
    /// Links a scrollbar both ways (its value moves the content).
    void setHorizontalScrollbar(Scrollbar* s);
    Scrollbar* verticalScrollbar() const { return vbar_.get(); }
    void setVerticalScrollbar(Scrollbar* s);
    UiEvent<Vector2>& onValueChanged() { return onValueChanged_; }

    /// 0 at the left/bottom end of the content, 1 at the right/top end.
    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    /// Moves the content to a normalised position (stops coasting on that axis).
    void setNormalizedPosition(const Vector2& p);
    float horizontalNormalizedPosition() const;
    void setHorizontalNormalizedPosition(float v) { setNormalized(v, 0); }
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float v) { setNormalized(v, 1); }
    /// Stops any coasting.
    void stopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    /// @name Pointer handling and the elastic and coasting motion
    void onInitializePotentialDrag(PointerEventData& e) override;
    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onEndDrag(PointerEventData& e) override;
    void onScroll(PointerEventData& e) override;
    void lateUpdate() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    Bounds viewBounds() const;
    Bounds contentBounds() const;
    Vector2 calculateOffset(const Vector2& delta) const;
    void setContentPosition(Vector2 position);
    void setNormalized(float value, int axis);
    float normalized(int axis) const;
    void updateScrollbars();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    Ref<Scrollbar> hbar_, vbar_;
    bool horizontal_ = true, vertical_ = true;
    MovementType movement_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float deceleration_ = 0.135f;
    float sensitivity_ = 1.0f;
    Vector2 velocity_{};
    bool dragging_ = false;
    Vector2 pointerStart_{};
    Vector2 contentStart_{};
    Vector2 prevPosition_{};
    bool hasPrev_ = false;
    UiEvent<Vector2> onValueChanged_;
};

}  // namespace zup
