/*
 * Implements two draggable value controls, Slider with a free range and Scrollbar with a 0..1
 * value and a sized handle. A pointer position is turned into local coordinates of the handle's
 * parent, then into a fraction, and finally into a value through set, which limits it, moves the
 * visuals and notifies. The visuals are expressed purely as anchors, so they follow the parent
 * when it is resized. onPointerDown must come before onDrag, because it stores in offset_ where
 * the handle was grabbed.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace zup {

namespace {
const UiCamera* cameraFor(const Component& c) {
    Canvas* canvas = c.gameObject().getComponentInParent<Canvas>();
    return canvas ? canvas->worldCamera() : nullptr;
}
// The pointer as a 0..1 position along `axis` of `area`, less `offset`.
bool pointerFraction(const RectTransform& area, const PointerEventData& e, const UiCamera* cam, int axis,
                     float offset, float& out) {
    // With an area from -100 to 100, a pointer at 50 and an offset of 10, the result is (50 - 10 +
    // 100) / 200 = 0.7. On failure out is left untouched.
    Vector2 local;
    if (!area.screenPointToLocalPoint(e.position, cam, local)) return false;
    const Rect r = area.rect();
    const float size = r.size()[axis];
    if (size <= 0) return false;
    out = std::clamp((local[axis] - offset - r.min()[axis]) / size, 0.0f, 1.0f);
    return true;
}
}  // namespace

int Slider::axis() const {
    return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1;
}
// True where the value grows against the axis, which makes callers mirror the fraction as 1 - n.
bool Slider::reversed() const {
    return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

void Slider::setMinValue(float v) {
    min_ = v;
    set(value_, true);
    // Needed besides set, which returns early when the value is unchanged. Raising the minimum
    // from 0 to 4 with value 5 and maximum 10 keeps the value but moves its fraction from 0.5 to
    // about 0.17.
    updateVisuals();
}
void Slider::setMaxValue(float v) {
    max_ = v;
    set(value_, true);
    updateVisuals();
}
void Slider::setWholeNumbers(bool on) {
    whole_ = on;
    set(value_, true);
    updateVisuals();
}
void Slider::setDirection(SliderDirection d) {
    direction_ = d;
    updateVisuals();
}
void Slider::setFillRect(RectTransform* r) {
    fill_ = r;
    updateVisuals();
}
void Slider::setHandleRect(RectTransform* r) {
    handle_ = r;
    updateVisuals();
}

void Slider::set(float v, bool notify) {
    // Sorted because min_ may be larger than max_, and std::clamp requires its bounds in order.
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    float nv = std::clamp(v, lo, hi);
    if (whole_) nv = std::round(nv);
    // Ends feedback loops: a listener that writes the same value back causes no second
    // notification.
    if (nv == value_) return;
    // Stored before the visuals and the event, so both see the new value.
    value_ = nv;
    updateVisuals();
    if (notify) onValueChanged_.invoke(value_);
}

// Also works for a range that runs backwards: from 10 to 0, a value of 2.5 gives -7.5 / -10 =
// 0.75. Equal limits return 0 to avoid dividing by zero.
float Slider::normalizedValue() const {
    if (max_ == min_) return 0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float n) { setValue(min_ + (max_ - min_) * std::clamp(n, 0.0f, 1.0f)); }

// Changes only the anchors along the slider's axis. At n = 0.3 the fill spans 0..0.3 and the
// handle sits at 0.3; reversed, the fill spans 0.7..1 and the handle sits at 0.7.
void Slider::updateVisuals() {
    const int a = axis();
    const float n = normalizedValue();
    if (RectTransform* f = fill_.get()) {
        Vector2 lo = f->anchorMin(), hi = f->anchorMax();
        lo[a] = reversed() ? 1 - n : 0;
        hi[a] = reversed() ? 1 : n;
        f->setAnchors(lo, hi);
    }
    if (RectTransform* h = handle_.get()) {
        Vector2 lo = h->anchorMin(), hi = h->anchorMax();
        lo[a] = hi[a] = reversed() ? 1 - n : n;
        h->setAnchors(lo, hi);
    }
}

void Slider::updateDrag(const PointerEventData& e) {
    // The handle's anchors are fractions of its parent, so the pointer must be measured against
    // that same parent. The fill's parent and then the slider's own rect stand in when there is
    // none.
    RectTransform* area = handle_.get() ? handle_->parentRect() : (fill_.get() ? fill_->parentRect() : nullptr);
    if (!area) area = &RectTransform::of(gameObject());
    float f = 0;
    if (!pointerFraction(*area, e, cameraFor(*this), axis(), offset_[axis()], f)) return;
    setNormalizedValue(reversed() ? 1 - f : f);
}

void Slider::onPointerDown(PointerEventData& e) {
    if (!isActiveAndEnabled() || !isInteractable() || e.button != PointerButton::Left) return;
    Selectable::onPointerDown(e);
    // An offset left from an earlier grab would shift a press on the bare track.
    offset_ = {};
    RectTransform* h = handle_.get();
    // Grabbing the handle keeps it under the finger instead of jumping its centre there.
    if (h && h->containsScreenPoint(e.position, cameraFor(*this))) {
        Vector2 local;
        if (h->screenPointToLocalPoint(e.position, cameraFor(*this), local)) offset_ = local - h->rect().center();
    } else {
        updateDrag(e);
    }
}

void Slider::onDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !isInteractable() || e.button != PointerButton::Left) return;
    updateDrag(e);
}

// Dragging starts with the first movement, so the handle does not lag behind the pointer.
void Slider::onInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::onEnable() {
    Selectable::onEnable();
    set(value_, false);
    // set skips the visuals when the value is already within its limits, so they are refreshed
    // here in any case.
    updateVisuals();
}

int Scrollbar::axis() const {
    return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1;
}
bool Scrollbar::reversed() const {
    return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

// The size is the handle's share of the track. Changing it moves the anchors but neither alters
// the value nor notifies.
void Scrollbar::setSize(float s) {
    size_ = std::clamp(s, 0.0f, 1.0f);
    updateVisuals();
}
void Scrollbar::setNumberOfSteps(int n) {
    // Counts of 0 and 1 leave the value continuous, as set only snaps when there are at least two
    // steps.
    steps_ = std::clamp(n, 0, 11);
    set(value_, true);
}
void Scrollbar::setDirection(SliderDirection d) {
    direction_ = d;
    updateVisuals();
}
void Scrollbar::setHandleRect(RectTransform* r) {
    handle_ = r;
    updateVisuals();
}

void Scrollbar::set(float v, bool notify) {
    float nv = std::clamp(v, 0.0f, 1.0f);
    // Snaps to evenly spaced stops that include both ends. Five steps turn 0.3 into round(1.2) / 4
    // = 0.25.
    if (steps_ > 1) nv = std::round(nv * float(steps_ - 1)) / float(steps_ - 1);
    if (nv == value_) return;
    value_ = nv;
    updateVisuals();
    if (notify) onValueChanged_.invoke(value_);
}

// The handle can travel only the part of the track it does not cover. Value 0.5 and size 0.2 give
// anchors 0.4 to 0.6; reversed, value 0.25 gives 0.6 to 0.8.
void Scrollbar::updateVisuals() {
    RectTransform* h = handle_.get();
    if (!h) return;
    const int a = axis();
    const float moving = value_ * (1 - size_);
    Vector2 lo = h->anchorMin(), hi = h->anchorMax();
    if (reversed()) {
        lo[a] = 1 - moving - size_;
        hi[a] = 1 - moving;
    } else {
        lo[a] = moving;
        hi[a] = moving + size_;
    }
    h->setAnchors(lo, hi);
}

void Scrollbar::updateDrag(const PointerEventData& e) {
    RectTransform* h = handle_.get();
    RectTransform* area = h ? h->parentRect() : nullptr;
    if (!area) return;
    Vector2 local;
    if (!area->screenPointToLocalPoint(e.position, cameraFor(*this), local)) return;
    const int a = axis();
    const Rect r = area->rect();
    const float handleSize = r.size()[a] * size_;
    const float remaining = r.size()[a] - handleSize;
    // A handle that fills the track has nowhere to go, and the division below would be by zero.
    if (remaining <= 0) return;
    // Half the handle is taken off because the pointer stands for the handle's centre. On a track
    // of 200 with size 0.2, a pointer 100 from the start gives (100 - 20) / 160 = 0.5.
    const float pos = local[a] - offset_[a] - r.min()[a] - handleSize * 0.5f;
    const float f = std::clamp(pos / remaining, 0.0f, 1.0f);
    setValue(reversed() ? 1 - f : f);
}

// A press alone never changes the value. If it lands beside the handle the offset stays zero, so
// the first drag brings the handle's centre to the pointer.
void Scrollbar::onPointerDown(PointerEventData& e) {
    if (!isActiveAndEnabled() || !isInteractable() || e.button != PointerButton::Left) return;
    Selectable::onPointerDown(e);
    offset_ = {};
    RectTransform* h = handle_.get();
    if (h && h->containsScreenPoint(e.position, cameraFor(*this))) {
        Vector2 local;
        if (h->screenPointToLocalPoint(e.position, cameraFor(*this), local)) offset_ = local - h->rect().center();
    }
}

void Scrollbar::onBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !isInteractable() || e.button != PointerButton::Left) return;
}

void Scrollbar::onDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !isInteractable() || e.button != PointerButton::Left) return;
    updateDrag(e);
}

void Scrollbar::onInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Scrollbar::onEnable() {
    Selectable::onEnable();
    updateVisuals();
}

}  // namespace zup
