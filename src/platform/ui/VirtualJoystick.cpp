/*
 * Turns finger positions into a stick value. Press and drag subtract the centre from the screen
 * position, and place turns that offset into the value and the knob's position. pointer_ records
 * the finger that owns the stick, so other fingers are ignored until release frees it.
 */
#include "platform/ui/VirtualJoystick.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace zup {

Vector2 VirtualJoystick::centre() const {
    const RectTransform* r = RectTransform::find(gameObject());
    if (!r) return pusatLayar;
    const auto c = r->worldCorners();
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

float VirtualJoystick::travel() const {
    if (radius > 0) return radius;
    const RectTransform* r = RectTransform::find(gameObject());
    if (!r) return 100;
    const auto c = r->worldCorners();
    // Never below 1, because place divides by it. A 200 x 120 rectangle gives 60.
    return std::max(1.0f, std::min(std::fabs(c[2].x - c[0].x), std::fabs(c[2].y - c[0].y)) / 2);
}

void VirtualJoystick::place(const Vector2& offset) {
    const float t = travel();
    Vector2 v{offset.x / t, offset.y / t};
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    if (len > 1) v = {v.x / len, v.y / len};
    // The dead zone affects only the value; the knob still follows the finger. With a travel of
    // 100 and a dead zone of 0.1, an offset of (5, 0) reads as zero but moves the knob by 5.
    value_ = len < deadZone ? Vector2{} : v;
    if (RectTransform* k = knob.get()) k->setAnchoredPosition({v.x * t, v.y * t});
}

void VirtualJoystick::press(int pointerId, const Vector2& screen) {
    if (pointer_ != kNone) return;
    pointer_ = pointerId;
    const Vector2 c = centre();
    place({screen.x - c.x, screen.y - c.y});
}

void VirtualJoystick::drag(int pointerId, const Vector2& screen) {
    if (pointerId != pointer_) return;
    const Vector2 c = centre();
    place({screen.x - c.x, screen.y - c.y});
}

void VirtualJoystick::release(int pointerId) {
    // onDisable passes pointer_ itself, so kNone can arrive here when no finger is down.
    if (pointerId != pointer_ || pointer_ == kNone) return;
    pointer_ = kNone;
    place({});
}

void VirtualJoystick::onPointerDown(PointerEventData& e) { press(e.pointerId, e.position); }
void VirtualJoystick::onDrag(PointerEventData& e) { drag(e.pointerId, e.position); }
void VirtualJoystick::onPointerUp(PointerEventData& e) { release(e.pointerId); }
void VirtualJoystick::onInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

}  // namespace zup
