#pragma once
// A value between a minimum and a maximum, shown by a fill and a handle and
// set by dragging along the slider.

#include "platform/math/Vector2.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace zup {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Selectable, public DragHandler, public InitializePotentialDragHandler {
public:
    Slider() = default;
    Slider(const Slider&) = default;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    /// Range setters re-clamp the value (notifying when it changes).
    void setMinValue(float v);
    void setMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool on);
    float value() const { return value_; }
    /// Clamps (and rounds for whole numbers); raises onValueChanged when it changed.
    void setValue(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    /// The value as 0..1 of the range; 0 for an empty range.
    float normalizedValue() const;
    /// Sets the value from 0..1 of the range (notifying).
    void setNormalizedValue(float n);
    UiEvent<float>& onValueChanged() { return onValueChanged_; }
    SliderDirection direction() const { return direction_; }
    void setDirection(SliderDirection d);
    RectTransform* fillRect() const { return fill_.get(); }
    /// The rect stretched from the start to the value.
    void setFillRect(RectTransform* r);
    RectTransform* handleRect() const { return handle_.get(); }
    /// The rect anchored at the value; its parent is the drag area.
    void setHandleRect(RectTransform* r);

    /// @name Pointer handling: a press jumps to the pointer, grabbing the handle keeps its offset
    void onPointerDown(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onInitializePotentialDrag(PointerEventData& e) override;
    void onEnable() override;

private:
    void set(float v, bool notify);
    void updateVisuals();
    void updateDrag(const PointerEventData& e);
    int axis() const;
    bool reversed() const;

    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
    Vector2 offset_{};
    UiEvent<float> onValueChanged_;
};

/// A scroll position (0..1) with a handle whose length shows the visible part.
class Scrollbar final : public Selectable, public BeginDragHandler, public DragHandler, public InitializePotentialDragHandler {
public:
    Scrollbar() = default;
    Scrollbar(const Scrollbar&) = default;

    float value() const { return value_; }
    void setValue(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    /// Handle length as a fraction of the bar, 0..1.
    float size() const { return size_; }
    /// Clamped to 0..1.
    void setSize(float s);
    /// Above 1 snaps the value to that many steps.
    int numberOfSteps() const { return steps_; }
    /// 0..11; the value snaps to the steps (notifying).
    void setNumberOfSteps(int n);
    SliderDirection direction() const { return direction_; }
    void setDirection(SliderDirection d);
    RectTransform* handleRect() const { return handle_.get(); }
    void setHandleRect(RectTransform* r);
    UiEvent<float>& onValueChanged() { return onValueChanged_; }

    void onPointerDown(PointerEventData& e) override;
    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onInitializePotentialDrag(PointerEventData& e) override;
    void onEnable() override;

private:
    void set(float v, bool notify);
    void updateVisuals();
    void updateDrag(const PointerEventData& e);
    int axis() const;
    bool reversed() const;

    float value_ = 0, size_ = 0.2f;
    int steps_ = 0;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Ref<RectTransform> handle_;
    Vector2 offset_{};
    UiEvent<float> onValueChanged_;
};

}  // namespace zup
