/*
 * Turns one finger's sideways offset into a steering axis and draws the ring and track that show
 * it. Pointer events become an offset from the rectangle's centre and end in geser, which stores
 * the clamped offset in knobX_ and the shaped value in Axis. Each lateUpdate with the arrows
 * showing refreshes the layout, then puts the ring at knobX_ while held or eases it back to the
 * centre after release. Both halves depend on travel: UpdateLayout writes it and geser divides by
 * it.
 */
#include "game/ride/SteerAnalogRDL.h"

#include <algorithm>
#include <cmath>
#include "platform/core/Time.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

namespace zup {

// Shapes the size of the share and puts the sign back at the end, so left and right answer alike.
// In the responsive mode a share of 0.45 gives (0.45 - 0.05) / 0.8 = 0.5, and 0.85 or more gives
// 1. The curved mode with dead zone 0.1 and exponent 1.3 turns 0.55 into 0.5 to the power 1.3,
// about 0.41.
float SteerAnalogRDL::valueFor(float share, bool responsive, float dz, float k) {
    const float a = std::fabs(share);
    float v;
    if (responsive) {
        v = a <= ResponsifZonaMati ? 0.0f
                                   : Mathf::clamp((a - ResponsifZonaMati) / (ResponsifPenuhDi - ResponsifZonaMati), 0, 1);
    } else {
        // The floor of 0.0001 keeps the divisor positive when the dead zone reaches 1.
        v = a <= dz ? 0.0f : std::pow(Mathf::clamp((a - dz) / std::max(1 - dz, 0.0001f), 0, 1), k);
    }
    return share < 0 ? -v : v;
}

std::vector<uint8_t> SteerAnalogRDL::capsulePixels() {
    constexpr int n = 128;
    // Every byte starts at 255 and the loop rewrites only alpha, so the shape stays white and
    // takes its colour from the image's tint.
    std::vector<uint8_t> px(n * n * 4, 255);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float d = std::hypot(x - 63.5f, y - 63.5f);
            // Alpha is full up to 62.5 pixels from the centre and zero from 63.5, which leaves a
            // soft edge one pixel wide.
            px[static_cast<size_t>((y * n + x) * 4 + 3)] = static_cast<uint8_t>(Mathf::clamp(63 - d + 0.5f, 0, 1) * 255);
        }
    return px;
}

std::vector<uint8_t> SteerAnalogRDL::ringPixels(float thickness) {
    constexpr int n = 256;
    // With thickness 0.08 the centre is 127.5, the outer radius 126.5 and the inner radius 126.5 -
    // 20.48 = 106.02.
    const float c = (n - 1) / 2.0f, R = n / 2.0f - 1.5f, inner = R - n * thickness;
    std::vector<uint8_t> px(n * n * 4, 255);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float d = std::hypot(x - c, y - c);
            // The first factor fades the outer edge and the second the inner one; their product is
            // opaque only between the two radii.
            const float a = Mathf::clamp(R - d + 0.5f, 0, 1) * Mathf::clamp(d - inner + 0.5f, 0, 1);
            px[static_cast<size_t>((y * n + x) * 4 + 3)] = static_cast<uint8_t>(a * 255);
        }
    return px;
}

namespace {
// Shared by every knob; the ring again only for a new thickness.
std::shared_ptr<Sprite> capsuleSprite() {
    // Borders of 63 on each side leave a 2 pixel middle to stretch, so the round ends keep their
    // shape when the sliced track is widened.
    static std::shared_ptr<Sprite> sprite =
        Sprite::create(UiTexture::create(128, 128, SteerAnalogRDL::capsulePixels(), "Jalur"), Rect(0, 0, 128, 128),
                       {0.5f, 0.5f}, 100, {63, 63, 63, 63});
    return sprite;
}

std::shared_ptr<Sprite> ringSprite(float thickness) {
    static float built = -1;
    static std::shared_ptr<Sprite> sprite;
    // Only the last thickness is cached, so knobs that alternate between two thicknesses rebuild
    // the texture on each change.
    if (!sprite || !Mathf::approximately(built, thickness)) {
        sprite = Sprite::fromTexture(UiTexture::create(256, 256, SteerAnalogRDL::ringPixels(thickness), "Ring"));
        built = thickness;
    }
    return sprite;
}

// Reuses a child that already has this name, so a prepared object keeps its own. Centred anchors
// and pivot make an anchored position of 0 the middle of the knob, which lateUpdate relies on.
Image* childImage(GameObject& parent, const char* name, bool first) {
    Transform* t = parent.transform().find(name);
    RectTransform* r = t ? &RectTransform::of(t->gameObject()) : RectTransform::create(name, &parent.transform());
    r->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r->setPivot({0.5f, 0.5f});
    if (first) r->transform().setSiblingIndex(0);
    auto* img = r->gameObject().getComponent<Image>();
    return img ? img : r->gameObject().addComponent<Image>();
}
}  // namespace

void SteerAnalogRDL::awake() {
    // Without a rectangle no visuals are built and ring_ and jalur_ stay empty, which is why their
    // users test them first.
    if (RectTransform::find(gameObject())) buildVisuals();
}

void SteerAnalogRDL::buildVisuals() {
    GameObject& go = gameObject();
    if (!go.getComponent<Image>()) {
        // A fully transparent image gives the knob a surface that receives touches; the track and
        // ring below opt out of raycasts so that this object gets them.
        auto* touch = go.addComponent<Image>();
        touch->setColor(Color(1, 1, 1, 0));
    }
    go.getComponent<Image>()->setRaycastTarget(true);
    Image* track = childImage(go, "Jalur", true);
    track->setSprite(capsuleSprite());
    track->setType(ImageType::Sliced);
    track->setColor(warnaJalur);
    track->setRaycastTarget(false);
    jalur_ = &track->gameObject();
    Image* ring = childImage(go, "Ring", false);
    // A sprite already set on the ring wins over the drawn one, and tebalRing then has no effect.
    if (!ring->sprite()) ring->setSprite(ringSprite(tebalRing));
    ring->setPreserveAspect(true);
    ring->setColor(warnaRing);
    ring->setRaycastTarget(false);
    ring_ = &ring->gameObject();
}

void SteerAnalogRDL::colourRing(const Color& c) {
    if (GameObject* r = ring_.get())
        if (auto* img = r->getComponent<Image>()) img->setColor(c);
}

void SteerAnalogRDL::knobDown(int pointerId, float x) {
    if (IsHeld) return;
    IsHeld = true;
    pointerId_ = pointerId;
    colourRing(warnaRingDitekan);
    // The press itself steers: the ring jumps to the finger without waiting for a drag.
    geser(x);
}

void SteerAnalogRDL::knobDrag(int pointerId, float x) {
    if (IsHeld && pointerId == pointerId_) geser(x);
}

void SteerAnalogRDL::knobUp(int pointerId) {
    if (IsHeld && pointerId == pointerId_) Lepas();
}

void SteerAnalogRDL::geser(float x) {
    // With travel 100, an offset of 45 is a share of 0.45 and an Axis of 0.5, while -200 is
    // clamped to -100 and gives -1. The minimum of 15 also rules out a division by zero.
    const float t = std::max(travel, 15.0f);
    knobX_ = Mathf::clamp(x, -t, t);
    Axis = valueFor(knobX_ / t, BELOK_HP_RESPONSIF, deadZone, kurva);
}

// Leaves knobX_ alone so that lateUpdate can ease the ring home, while Axis drops to 0 at once.
// Clearing the velocity starts that return from rest.
void SteerAnalogRDL::Lepas() {
    colourRing(warnaRing);
    IsHeld = false;
    Axis = 0;
    pointerId_ = kNoPointer;
    knobVel_ = 0;
}

// Arrows of 100 x 100 centred at x = -150 and 150, with scale 1 and no track setting, give a ring
// of 100, a track of 300 + 100 = 400 and a touch area of 300 - 100 = 200. The touch area thus
// spans just the free space between the arrows, though the track reaches beneath them.
SteerAnalogRDL::Layout SteerAnalogRDL::computeLayout(const Vector2& lc, const Vector2& rc, const Vector2& ls,
                                                     const Vector2& rs, float ringScale, float trackSetting) {
    Layout out;
    out.position = (lc + rc) * 0.5f;
    out.ring = std::max(ringScale * std::max(ls.y, rs.y), 30.0f);
    const float gap = std::fabs(rc.x - lc.x);
    out.trackWidth = std::max(trackSetting > 0 ? trackSetting : gap + out.ring, out.ring);
    const float width = std::max(std::min(std::max(gap - (ls.x + rs.x) / 2, 60.0f), out.trackWidth), out.ring);
    out.size = {width, out.ring};
    return out;
}

// For a track of 400 and a ring of 100 this is 150, so the ring's outer edge stops exactly at the
// track's end.
float SteerAnalogRDL::jarakGeser(float trackWidth, float ring) { return std::max(trackWidth / 2 - ring / 2, 15.0f); }

namespace {
// An arrow's rectangle centre and scaled size in its parent's space.
void centreAndSize(const RectTransform& r, Vector2& centre, Vector2& size) {
    const Transform& t = r.transform();
    const Vector3 s = t.localScale();
    const Vector2 c = r.rect().center();
    centre = {t.localPosition().x + c.x * s.x, t.localPosition().y + c.y * s.y};
    // The absolute scale keeps sizes positive for an arrow mirrored with a negative scale; the
    // centre above needs the sign.
    size = {r.rect().width * std::fabs(s.x), r.rect().height * std::fabs(s.y)};
}
}  // namespace

void SteerAnalogRDL::UpdateLayout() {
    RectTransform* self = RectTransform::find(gameObject());
    if (!steerLeft || !steerRight || !self || !transform().parent()) return;
    Vector2 lc, rc, ls, rs;
    centreAndSize(*steerLeft, lc, ls);
    centreAndSize(*steerRight, rc, rs);
    const Layout l = computeLayout(lc, rc, ls, rs, skalaRing, lebarJalur);
    const Vector3 here = transform().localPosition();
    const Vector3 target{l.position.x + geserPosisi.x, l.position.y + geserPosisi.y, here.z};
    // The limit is a squared distance, so moves of up to 0.1 units are not written.
    if ((target - here).sqrMagnitude() > 0.01f) transform().setLocalPosition(target);
    if ((self->sizeDelta() - l.size).sqrMagnitude() > 0.01f) self->setSizeDelta(l.size);
    // Overwritten on every layout pass, so a travel set by hand lasts only while the arrows are
    // not both set.
    travel = jarakGeser(l.trackWidth, l.ring);
    if (GameObject* r = ring_.get()) {
        RectTransform& rr = RectTransform::of(*r);
        if ((rr.sizeDelta() - Vector2(l.ring, l.ring)).sqrMagnitude() > 0.01f) rr.setSizeDelta({l.ring, l.ring});
    }
    if (GameObject* j = jalur_.get()) {
        RectTransform& jr = RectTransform::of(*j);
        const Vector2 size{l.trackWidth, l.size.y};
        if ((jr.sizeDelta() - size).sqrMagnitude() > 0.01f) jr.setSizeDelta(size);
        j->setActive(tampilkanJalur);
    }
}

bool SteerAnalogRDL::localOffset(const Vector2& screen, float& x) const {
    const RectTransform* self = RectTransform::find(gameObject());
    Vector2 local;
    if (!self || !self->screenPointToLocalPoint(screen, nullptr, local)) return false;
    // Measuring from the rectangle's centre makes the offset independent of the pivot. When the
    // conversion fails x stays unset, so callers must test the result first.
    x = local.x - self->rect().center().x;
    return true;
}

void SteerAnalogRDL::onPointerDown(PointerEventData& e) {
    float x;
    if (!IsHeld && localOffset(e.position, x)) knobDown(e.pointerId, x);
}

void SteerAnalogRDL::onDrag(PointerEventData& e) {
    float x;
    if (localOffset(e.position, x)) knobDrag(e.pointerId, x);
}

void SteerAnalogRDL::onPointerUp(PointerEventData& e) { knobUp(e.pointerId); }

void SteerAnalogRDL::lateUpdate() {
    if (steerLeft && !steerLeft->gameObject().activeInHierarchy()) {
        // Hidden with the arrows: let go at once.
        if (IsHeld) Lepas();
        return;
    }
    UpdateLayout();
    if (IsHeld) {
        if (GameObject* r = ring_.get()) RectTransform::of(*r).setAnchoredPosition({knobX_, 0});
        return;
    }
    if (waktuBalik <= 0.001f) knobX_ = 0;
    // Unscaled time lets the ring return even while the game's time scale is 0.
    knobX_ = Mathf::smoothDamp(knobX_, 0, knobVel_, waktuBalik, Mathf::Infinity, Time::unscaledDeltaTime());
    // Smoothing only creeps towards 0, so the last hundredth is snapped.
    if (std::fabs(knobX_) < 0.01f) knobX_ = 0;
    if (GameObject* r = ring_.get()) {
        RectTransform& rr = RectTransform::of(*r);
        if ((rr.anchoredPosition() - Vector2(knobX_, 0)).sqrMagnitude() > 0.0001f) rr.setAnchoredPosition({knobX_, 0});
    }
}

void SteerAnalogRDL::onDisable() {
    Lepas();
    // No lateUpdate runs while disabled, so the offset is cleared here instead of being eased.
    knobX_ = 0;
}

}  // namespace zup
