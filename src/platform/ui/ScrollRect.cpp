/*
 * Moves a content rectangle behind a viewport by drag, wheel, scrollbar or code, and keeps its
 * edges in place according to the movement type. Pointer handlers and coasting go through
 * setContentPosition, while scrollbars and normalised positions go through setNormalized; both
 * then refresh the scrollbars and raise onValueChanged_. All edge arithmetic is done in the
 * viewport's local space, with calculateOffset giving the correction that brings the content back
 * to an edge. A drag needs onBeginDrag first, since onDrag works from the positions stored there.
 * lateUpdate estimates velocity_ during the drag and spends it on coasting and springing back
 * afterwards.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace zup {

namespace {
// Damps an overshoot so that it grows ever more slowly and stays below viewSize, keeping its sign.
// With a view of 200, an overshoot of 100 gives (1 - 1 / 1.275) * 200, about 43.
float rubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}
}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return &RectTransform::of(gameObject());
}

void ScrollRect::setHorizontalScrollbar(Scrollbar* s) {
    hbar_ = s;
    if (s) s->onValueChanged().addListener([this](float v) { setNormalized(v, 0); });
    updateScrollbars();
}

void ScrollRect::setVerticalScrollbar(Scrollbar* s) {
    vbar_ = s;
    if (s) s->onValueChanged().addListener([this](float v) { setNormalized(v, 1); });
    updateScrollbars();
}

ScrollRect::Bounds ScrollRect::viewBounds() const {
    const Rect r = viewport()->rect();
    return {r.min(), r.max()};
}

// Converts the four world corners into viewport space, so a scaled or rotated content is measured
// by the box around it. Without content the bounds are zero.
ScrollRect::Bounds ScrollRect::contentBounds() const {
    RectTransform* c = content_.get();
    if (!c) return {};
    RectTransform* view = viewport();
    const auto corners = c->worldCorners();
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vector3& w : corners) {
        const Vector3 p = view->transform().inverseTransformPoint(w);
        lo = Vector2::min(lo, {p.x, p.y});
        hi = Vector2::max(hi, {p.x, p.y});
    }
    // Content smaller than the view behaves as if it filled the view around its pivot.
    const Bounds v = viewBounds();
    for (int a = 0; a < 2; ++a) {
        // A view 100 wide with content 60 wide leaves an excess of 40. Pivot 0 adds it all on the
        // high side and pivot 0.5 adds 20 to each, so later code can rely on bounds at least as
        // large as the view.
        const float excess = v.size()[a] - (hi[a] - lo[a]);
        if (excess > 0) {
            const float pivot = c->pivot()[a];
            lo[a] -= excess * pivot;
            hi[a] += excess * (1 - pivot);
        }
    }
    return {lo, hi};
}

// Returns the shift that closes a gap between content and view once the content has moved by
// delta. For a view of 0..100 and content at 10..310 the result is -10. The 0.001 slack keeps
// rounding noise from counting as a gap, and locked axes stay at zero.
Vector2 ScrollRect::calculateOffset(const Vector2& delta) const {
    Vector2 offset{};
    if (movement_ == MovementType::Unrestricted) return offset;
    const Bounds v = viewBounds();
    const Bounds c = contentBounds();
    for (int a = 0; a < 2; ++a) {
        if ((a == 0 && !horizontal_) || (a == 1 && !vertical_)) continue;
        const float lo = c.min[a] + delta[a], hi = c.max[a] + delta[a];
        if (lo > v.min[a] + 0.001f) offset[a] = v.min[a] - lo;
        else if (hi < v.max[a] - 0.001f) offset[a] = v.max[a] - hi;
    }
    return offset;
}

void ScrollRect::setContentPosition(Vector2 position) {
    RectTransform* c = content_.get();
    if (!c) return;
    const Vector2 current = c->anchoredPosition();
    // A locked axis keeps its current coordinate, so callers can pass both axes without checking.
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    // An unchanged position must not raise onValueChanged_, as lateUpdate can come here every
    // frame.
    if (position.exactlyEquals(current)) return;
    c->setAnchoredPosition(position);
    updateScrollbars();
    onValueChanged_.invoke(normalizedPosition());
}

// Measures how much of the hidden length lies below the view's low edge. View 0..100 and content
// -50..250 hide 200, so the result is 50 / 200 = 0.25. With nothing hidden the division is skipped
// and the answer is 0 or 1.
float ScrollRect::normalized(int axis) const {
    const Bounds v = viewBounds();
    const Bounds c = contentBounds();
    const float hidden = c.size()[axis] - v.size()[axis];
    if (hidden <= 0) return v.min[axis] > c.min[axis] ? 1.0f : 0.0f;
    return (v.min[axis] - c.min[axis]) / hidden;
}

float ScrollRect::horizontalNormalizedPosition() const { return normalized(0); }
float ScrollRect::verticalNormalizedPosition() const { return normalized(1); }

// Inverts normalized(): for value 0.25, view 0..100 and 200 hidden, the content's low edge must
// sit at -50, and the content moves by the difference. The value is not clamped, and the axis
// switches are not consulted because the position is set directly.
void ScrollRect::setNormalized(float value, int axis) {
    RectTransform* content = content_.get();
    if (!content) return;
    const Bounds v = viewBounds();
    const Bounds c = contentBounds();
    const float hidden = c.size()[axis] - v.size()[axis];
    const float wantedMin = v.min[axis] - value * hidden;
    const float move = wantedMin - c.min[axis];
    if (std::fabs(move) < 0.001f) return;
    Vector2 p = content->anchoredPosition();
    p[axis] += move;
    content->setAnchoredPosition(p);
    velocity_[axis] = 0;
    updateScrollbars();
    onValueChanged_.invoke(normalizedPosition());
}

void ScrollRect::setNormalizedPosition(const Vector2& p) {
    setNormalized(p.x, 0);
    setNormalized(p.y, 1);
}

void ScrollRect::updateScrollbars() {
    if (!content_.get()) return;
    const Bounds v = viewBounds();
    const Bounds c = contentBounds();
    if (Scrollbar* h = hbar_.get()) {
        // The handle covers the visible share of the content: a view of 100 over content of 400
        // gives 0.25.
        h->setSize(c.size().x > 0 ? std::clamp(v.size().x / c.size().x, 0.0f, 1.0f) : 1.0f);
        // Set without notifying, because the listener added in setHorizontalScrollbar would call
        // setNormalized and move the content again.
        h->setValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (Scrollbar* s = vbar_.get()) {
        s->setSize(c.size().y > 0 ? std::clamp(v.size().y / c.size().y, 0.0f, 1.0f) : 1.0f);
        s->setValueWithoutNotify(verticalNormalizedPosition());
    }
}

// Clears the velocity apart from onBeginDrag, so coasting ends even when no drag follows.
void ScrollRect::onInitializePotentialDrag(PointerEventData& e) {
    if (e.button == PointerButton::Left) velocity_ = {};
}

void ScrollRect::onBeginDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !content_.get()) return;
    Canvas* canvas = gameObject().getComponentInParent<Canvas>();
    Vector2 local;
    if (!viewport()->screenPointToLocalPoint(e.position, canvas ? canvas->worldCamera() : nullptr, local)) return;
    // Both start points are kept so that onDrag can derive the position from the whole pointer
    // travel instead of summing small steps.
    pointerStart_ = local;
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::onDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerButton::Left || !isActiveAndEnabled() || !content_.get()) return;
    Canvas* canvas = gameObject().getComponentInParent<Canvas>();
    Vector2 local;
    if (!viewport()->screenPointToLocalPoint(e.position, canvas ? canvas->worldCamera() : nullptr, local)) return;
    Vector2 position = contentStart_ + (local - pointerStart_);
    // contentBounds measures the content where it stands now, so the offset is asked for with the
    // distance still to be moved.
    const Vector2 offset = calculateOffset(position - content_->anchoredPosition());
    position += offset;
    // The line above has already put the content exactly on the edge. Elastic movement lets it
    // hang over again by the damped amount: a pull 100 past the edge of a 200 view shows about 43.
    if (movement_ == MovementType::Elastic) {
        const Bounds v = viewBounds();
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0) position[a] -= rubberDelta(offset[a], v.size()[a]);
    }
    setContentPosition(position);
}

void ScrollRect::onEndDrag(PointerEventData& e) {
    if (e.button == PointerButton::Left) dragging_ = false;
}

void ScrollRect::onScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content_.get()) return;
    Vector2 delta = e.scrollDelta;
    delta.y *= -1;  // wheel up shows what is above
    // With a single scrolling axis the stronger wheel direction drives it, so a sideways wheel
    // still scrolls a vertical list: a delta of (3, 1) becomes (0, 3).
    if (vertical_ && !horizontal_) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content_->anchoredPosition() + delta * sensitivity_;
    // Only clamped movement is corrected here. Elastic content may be pushed past its edge, and
    // lateUpdate then pulls it back.
    if (movement_ == MovementType::Clamped) position += calculateOffset(position - content_->anchoredPosition());
    setContentPosition(position);
}

void ScrollRect::lateUpdate() {
    RectTransform* c = content_.get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    // A zero step would divide by zero in the velocity estimate below.
    if (dt <= 0) return;
    const Vector2 offset = calculateOffset({});
    // A gap at the edge is reason enough to run, since elastic content must return even when it
    // has no velocity.
    if (!dragging_ && (offset.sqrMagnitude() > 0 || velocity_.sqrMagnitude() > 0)) {
        Vector2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movement_ == MovementType::Elastic && offset[a] != 0) {
                float speed = velocity_[a];
                // The target is the edge itself. The speed is carried between frames in velocity_,
                // so a flick that runs past the edge flows into the spring without a jolt.
                position[a] = Mathf::smoothDamp(position[a], position[a] + offset[a], speed, elasticity_, Mathf::Infinity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                velocity_[a] = speed;
            } else if (inertia_) {
                // Raising the rate to dt makes the slowdown independent of frame rate. At 0.135, a
                // velocity of 1000 falls to 135 after one second, whatever the number of frames.
                velocity_[a] *= std::pow(deceleration_, dt);
                if (std::fabs(velocity_[a]) < 1) velocity_[a] = 0;
                position[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0;
            }
        }
        if (movement_ == MovementType::Clamped) position += calculateOffset(position - c->anchoredPosition());
        setContentPosition(position);
    }
    if (dragging_ && inertia_) {
        const Vector2 now = c->anchoredPosition();
        if (hasPrev_) {
            const Vector2 v = (now - prevPosition_) / dt;
            // Blends the latest frame's speed into the running value, by a fifth at dt 0.02, so
            // one uneven frame before release does not decide the flick.
            velocity_ = Vector2::lerp(velocity_, v, std::min(1.0f, dt * 10));
        }
    }
    // Recorded after any movement above, so the next difference covers only what happens from here
    // on.
    prevPosition_ = c->anchoredPosition();
    hasPrev_ = true;
}

}  // namespace zup
