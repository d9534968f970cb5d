#pragma once
// An on-screen stick: the first finger pressed on it steers it while it
// slides, as far as the stick's radius; the value is that offset scaled
// to -1..1 per axis (length at most 1), zero when released.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector2.h"
#include "platform/ui/EventHandlers.h"

namespace zup {

class RectTransform;

class VirtualJoystick : public Behaviour,
                        public PointerDownHandler,
                        public DragHandler,
                        public PointerUpHandler,
                        public InitializePotentialDragHandler {
public:
    /// Travel in screen pixels; 0 takes half the smaller side of the stick's rectangle.
    float radius = 0;
    /// Offsets shorter than this share of the radius read as zero.
    float deadZone = 0.1f;
    /// The knob moved with the finger, or none.
    Ref<RectTransform> knob;
    /// Centre when the stick has no rectangle (tests).
    Vector2 pusatLayar;

    Vector2 value() const { return value_; }
    bool isHeld() const { return pointer_ != kNone; }

    /// @name Fingers (the event handlers call these; scripts and tests may too)
    ///@{
    void press(int pointerId, const Vector2& screen);
    void drag(int pointerId, const Vector2& screen);
    void release(int pointerId);
    ///@}

    void onPointerDown(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onInitializePotentialDrag(PointerEventData& e) override;
    void onDisable() override { release(pointer_); }

private:
    static constexpr int kNone = -1000000;
    Vector2 centre() const;
    float travel() const;
    void place(const Vector2& offset);
    int pointer_ = kNone;
    Vector2 value_;
};

}  // namespace zup
