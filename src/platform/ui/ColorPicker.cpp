/*
 * Keeps one colour both as RGBA and as hue, saturation and value, and lets the pointer change it.
 * A press decides whether the area or the strip is being dragged, and later drag events reuse that
 * choice. Pointer input ends in setHsv, while colours given from code go through set; both raise
 * the event only on a real change.
 */
#include "platform/ui/ColorPicker.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEventData.h"

namespace zup {

void ColorPicker::set(const Color& c, bool notify) {
    colorSet_ = true;
    const bool same = c == color_;
    color_ = c;
    float h, s, v;
    Color::rgbToHsv(c, h, s, v);
    // Grey has no hue: keep the one the player had.
    if (s > 0 && v > 0) h_ = h;
    // Black has no saturation either, so the last one stays and returns when the value is raised
    // again.
    if (v > 0) s_ = s;
    v_ = v;
    if (notify && !same) onColorChanged_.invoke(color_);
}

void ColorPicker::setHsv(float h, float s, float v) {
    h_ = std::clamp(h, 0.0f, 1.0f);
    s_ = std::clamp(s, 0.0f, 1.0f);
    v_ = std::clamp(v, 0.0f, 1.0f);
    Color c = Color::hsvToRgb(h_, s_, v_, false);
    c.a = color_.a;
    colorSet_ = true;
    // The new hue, saturation and value are already stored: at saturation 0 a hue change gives the
    // same grey, yet the strip must still move.
    if (c == color_) return;
    color_ = c;
    onColorChanged_.invoke(color_);
}

void ColorPicker::start() {
    // A colour set before start wins over the starting colour, even if it equals the default
    // white.
    if (!colorSet_) set(starting_, false);
}

void ColorPicker::pick(const PointerEventData& e) {
    Canvas* canvas = gameObject().getComponentInParent<Canvas>();
    const UiCamera* cam = canvas ? canvas->worldCamera() : nullptr;
    RectTransform* target = dragging_ == 1 ? area_.get() : strip_.get();
    if (!target) return;
    Vector2 local;
    if (!target->screenPointToLocalPoint(e.position, cam, local)) return;
    const Vector2 n = Rect::pointToNormalized(target->rect(), local);
    if (dragging_ == 1) {
        if (mode_ == ColorPickerMode::SaturationValue) setHsv(h_, n.x, n.y);
        else setHsv(n.x, n.y, v_);
    } else {
        const Rect r = target->rect();
        // The strip runs along its longer side, and a square one counts as upright.
        const float f = r.height >= r.width ? n.y : n.x;
        if (mode_ == ColorPickerMode::SaturationValue) setHsv(f, s_, v_);
        else setHsv(h_, s_, f);
    }
}

void ColorPicker::onPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    Canvas* canvas = gameObject().getComponentInParent<Canvas>();
    const UiCamera* cam = canvas ? canvas->worldCamera() : nullptr;
    dragging_ = 0;
    // The area is tested first, so it wins where the two overlap.
    if (RectTransform* a = area_.get(); a && a->containsScreenPoint(e.position, cam)) dragging_ = 1;
    else if (RectTransform* s = strip_.get(); s && s->containsScreenPoint(e.position, cam)) dragging_ = 2;
    if (dragging_) pick(e);
}

void ColorPicker::onDrag(PointerEventData& e) {
    // There is no containment test here, so a drag goes on after the pointer leaves the rect it
    // began in.
    if (dragging_) pick(e);
}

void ColorPicker::onInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

}  // namespace zup
