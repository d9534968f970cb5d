// The two cinema sticks: a ring whose knob follows the finger and four arrow
// pads on its rim; both only switch the show camera's hold flags.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/hud/cinema/ZupHudRapiSinema.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

namespace zup::game {

namespace {

using Tahan = KameraSinema::Tahan;

// Pointer positions on an overlay canvas convert without a camera, so null is the right answer
// there as well as when no canvas is found. The render mode is read from the root canvas, since a
// nested canvas draws in its root's mode.
const UiCamera* kameraDari(const GameObject& go) {
    Canvas* c = go.getComponentInParent<Canvas>();
    if (!c) return nullptr;
    Canvas* root = c->rootCanvas() ? c->rootCanvas() : c;
    return root->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay ? nullptr : root->worldCamera();
}

RectTransform* anak(Transform& induk, const std::string& nama, Vector2 aMin, Vector2 aMax) {
    RectTransform* rt = RectTransform::create(nama, &induk);
    rt->transform().setParent(&induk, false);
    rt->setAnchors(aMin, aMax);
    rt->setOffsetMin({0, 0});
    rt->setOffsetMax({0, 0});
    return rt;
}

}  // namespace

// --- The stick ---

KameraSinema::Tahan ZupHudRapi::Joystik::Bendera(bool geser, int idx) {
    // The index order is left, right, up, down. The same order is used by panah, by the calls in
    // Kirim and by the tables in BikinJoystik, so a change here must be made in all of them. Index
    // 2 with geser set gives GeserAtas.
    static const Tahan gerak[4] = {Tahan::GeserKiri, Tahan::GeserKanan, Tahan::GeserAtas, Tahan::GeserBawah};
    static const Tahan putar[4] = {Tahan::Kiri, Tahan::Kanan, Tahan::Atas, Tahan::Bawah};
    idx = std::clamp(idx, 0, 3);
    return geser ? gerak[idx] : putar[idx];
}

// Answers from the stick's own record of each flag as Set last stored it; the camera is not asked.
bool ZupHudRapi::Joystik::terkirim(int idx) const {
    switch (idx) {
        case 0: return ki_;
        case 1: return ka_;
        case 2: return at_;
        case 3: return ba_;
        default: return false;
    }
}

// Recomputes the knob and all four flags from arah_ and panah. It can run on every layout pass
// because Set drops values that have not changed.
void ZupHudRapi::Joystik::Kirim() {
    if (RectTransform* k = kenop.get()) {
        // The knob's size and travel are fractions of the ring's present size, so they must be
        // worked out again after the ring is resized.
        const Vector2 ring = RectTransform::of(gameObject()).rect().size();
        k->setSizeDelta({Sinema::KenopUkuran * ring.x, Sinema::KenopUkuran * ring.y});
        k->setAnchoredPosition(arah_ * (ring.x * Sinema::KenopJalan));
    }
    // Stick and pad are joined with "or", so either one holds a direction and letting go of one
    // leaves the other in force. The comparisons are strict: a deflection exactly at the dead zone
    // counts as rest. A diagonal can hold two flags at once.
    const float z = Sinema::ZonaMati;
    Set(ki_, arah_.x < -z || panah[0], 0);
    Set(ka_, arah_.x > z || panah[1], 1);
    Set(at_, arah_.y > z || panah[2], 2);
    Set(ba_, arah_.y < -z || panah[3], 3);
}

// Passes on changes only, so a finger resting in one direction gives one call and one log line
// rather than one per drag event. simpan refers to the stick's own field for direction idx.
void ZupHudRapi::Joystik::Set(bool& simpan, bool nilai, int idx) {
    if (simpan == nilai) return;
    simpan = nilai;
    KameraSinema* c = cine && cine->ada() ? cine.get() : nullptr;
    if (!c) return;
    const Tahan t = Bendera(geser, idx);
    c->SetTahan(t, nilai);
    char yaw[32];
    std::snprintf(yaw, sizeof yaw, "%.1f", c->Yaw());
    Log::info("[HudRapi] " + gameObject().name() + " " + KameraSinema::NamaTahan(t) + (nilai ? " on" : " off") +
              ", yaw " + yaw);
}

// Clears the finger's direction only. A pad still held keeps its flag, because Kirim reads panah
// as well.
void ZupHudRapi::Joystik::Lepas() {
    arah_ = {0, 0};
    Kirim();
}

// Turns a screen point into a direction measured in half ring widths. On a ring 200 wide, a finger
// 50 right of the centre gives {0.5, 0}. If the point cannot be converted, the old direction stays
// and the result is false.
bool ZupHudRapi::Joystik::Seret(Vector2 layar, const UiCamera* kamera) {
    RectTransform& rt = RectTransform::of(gameObject());
    Vector2 lokal;
    if (!rt.screenPointToLocalPoint(layar, kamera, lokal)) return false;
    const Rect r = rt.rect();
    // The floor of 1 prevents division by zero while the ring has no width.
    const float h = std::max(r.width / 2, 1.0f);
    Vector2 d = (lokal - r.center()) / h;
    const float panjang = d.magnitude();
    // Beyond the rim only the length is cut, so the direction survives: {1.5, 2} has length 2.5
    // and becomes {0.6, 0.8}.
    if (panjang > 1) d = d / panjang;
    arah_ = d;
    Kirim();
    return true;
}

void ZupHudRapi::Joystik::onPointerDown(PointerEventData& e) { Seret(e.position, kameraDari(gameObject())); }
void ZupHudRapi::Joystik::onDrag(PointerEventData& e) { Seret(e.position, kameraDari(gameObject())); }
void ZupHudRapi::Joystik::onPointerUp(PointerEventData&) { Lepas(); }
// A stick switched off under a finger must let go here, or the camera would keep its hold flags.
void ZupHudRapi::Joystik::onDisable() { Lepas(); }

// --- The arrow pads ---

void ZupHudRapi::PanahJoy::Atur(bool tahan) {
    // The tint is set before the early return below, so the pad's colour is refreshed even when
    // its held state is unchanged.
    if (Image* g = gambar.get()) g->setColor(tahan ? Hijau() : Sinema::PanahDiam);
    Joystik* j = joy.get();
    if (!j || idx < 0 || idx > 3 || j->panah[static_cast<size_t>(idx)] == tahan) return;
    // The state has to be stored before Kirim, which reads panah to work out the flags.
    j->panah[static_cast<size_t>(idx)] = tahan;
    j->Kirim();
}

void ZupHudRapi::PanahJoy::onPointerDown(PointerEventData& e) {
    // The latest finger to press owns the pad. If a second finger lands, lifting the first no
    // longer releases it.
    jari_ = e.pointerId;
    Atur(true);
}

void ZupHudRapi::PanahJoy::onPointerUp(PointerEventData& e) {
    if (e.pointerId != jari_) return;  // another finger lifting keeps the pad held
    jari_ = Tanpa;
    Atur(false);
}

void ZupHudRapi::PanahJoy::onDisable() {
    // Forgets the finger too, so a late lift of it does nothing once the pad has been switched
    // off.
    jari_ = Tanpa;
    Atur(false);
}

// --- Building ---

ZupHudRapi::Joystik* ZupHudRapi::Sinema::BikinJoystik(const std::string& nama, const std::string& label, bool gerak) {
    GameObject* kanvas = kanvasSinema.get();
    if (!kanvas) return nullptr;
    GameObject* ring = Kotak(nama, &kanvas->transform(), Color{1, 1, 1, KacaAlpha * KacaAlpha}, SprBulat());
    RectTransform::of(*ring).setSizeDelta({200, 200});

    // The inner disc is inset by 3 units on each side, which leaves the ring's colour showing as a
    // thin rim. It ignores raycasts so that touches reach the ring.
    RectTransform* dalam = anak(ring->transform(), "Dalam", {0, 0}, {1, 1});
    dalam->setOffsetMin({3, 3});
    dalam->setOffsetMax({-3, -3});
    Image* di = dalam->gameObject().addComponent<Image>();
    di->setSprite(SprBulat());
    di->setColor(Color{KacaIsi.r, KacaIsi.g, KacaIsi.b, 0.7f * KacaAlpha});
    di->setRaycastTarget(false);

    auto* joy = ring->addComponent<Joystik>();
    joy->geser = gerak;

    // Same order as Bendera. The triangle sprite points right, so the left pad turns it by 180
    // degrees and the right pad by 0.
    static const Vector2 arah[4] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    static const float sudut[4] = {180, 0, 90, -90};
    const Vector2 setengah{PanahSetengah, PanahSetengah};
    for (int i = 0; i < 4; ++i) {
        // Pad anchors are fractions of the ring, so the pads scale with it. The left pad, for
        // example, is centred at {0.5 - PanahJarak, 0.5}.
        const Vector2 c = Vector2{0.5f, 0.5f} + arah[i] * PanahJarak;
        RectTransform* pad = anak(ring->transform(), "Panah" + std::to_string(i), c - setengah, c + setengah);
        Image* pi = pad->gameObject().addComponent<Image>();
        pi->setSprite(SprBulat());
        pi->setColor(PanahDiam);
        pi->setRaycastTarget(true);
        RectTransform* seg = anak(pad->transform(), "Segitiga", {0.27f, 0.27f}, {0.73f, 0.73f});
        Image* si = seg->gameObject().addComponent<Image>();
        si->setSprite(SprSegitiga());
        si->setColor(Color{1, 1, 1, 0.75f});
        si->setRaycastTarget(false);
        seg->transform().setLocalRotation(Quaternion::euler(0, 0, sudut[i]));
        auto* p = pad->gameObject().addComponent<PanahJoy>();
        p->joy = joy;
        p->idx = i;
        p->gambar = pi;
    }

    RectTransform* kenop = RectTransform::create("Kenop", &ring->transform());
    kenop->transform().setParent(&ring->transform(), false);
    kenop->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The size stays zero until the first Kirim derives it from the ring.
    kenop->setSizeDelta({0, 0});
    Image* ki = kenop->gameObject().addComponent<Image>();
    ki->setSprite(SprBulat());
    ki->setColor(Color{1, 1, 1, 0.85f});
    ki->setRaycastTarget(false);
    joy->kenop = kenop;

    hud.Label(&ring->transform(), label);
    return joy;
}

// Signed distance from p to the line through a and b. For a {14, 8} and b {14, 56}, the point {10,
// 30} gives 4 and {20, 30} gives -6. A side of almost no length gives 0 instead of dividing by it.
float ZupHudRapi::Sinema::JarakSisi(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 e = b - a;
    const float L = e.magnitude();
    if (L <= 1e-5f) return 0;
    return ((a.y - b.y) * (p.x - a.x) + (b.x - a.x) * (p.y - a.y)) / L;
}

std::shared_ptr<Sprite> ZupHudRapi::Sinema::SprSegitiga() {
    // Drawn once and then shared by every pad.
    static std::shared_ptr<Sprite> segitiga;
    if (segitiga) return segitiga;
    constexpr int S = 64;
    const Vector2 A{14, 8}, B{14, 56}, C{54, 32};
    std::vector<uint8_t> px(static_cast<size_t>(S) * S * 4);
    for (int row = 0; row < S; ++row) {
        for (int col = 0; col < S; ++col) {
            const Vector2 p{static_cast<float>(col) + 0.5f, static_cast<float>(row) + 0.5f};
            // With the corners taken in the order A, B, C, inside is negative for each side, so
            // the largest of the three is negative only within the triangle.
            const float m = std::max({JarakSisi(p, A, B), JarakSisi(p, B, C), JarakSisi(p, C, A)});
            uint8_t* o = &px[(static_cast<size_t>(row) * S + static_cast<size_t>(col)) * 4];
            o[0] = o[1] = o[2] = 255;
            // Gives a soft edge one pixel wide: m of -0.5 or less is opaque, 0 gives 127, and 0.5
            // or more is clear.
            o[3] = static_cast<uint8_t>(std::clamp(0.5f - m, 0.0f, 1.0f) * 255.0f);
        }
    }
    auto tex = UiTexture::create(S, S, std::move(px), "HudRapi_Segitiga");
    segitiga = Sprite::create(tex, Rect{0, 0, S, S}, {0.5f, 0.5f}, 100.0f, {}, "HudRapi_Segitiga");
    return segitiga;
}

// Takes the stick out of its parents' fading, so alpha alone sets how visible it is. Raycasts stay
// on even at alpha 0, which lets an unseen stick still be used.
void ZupHudRapi::Sinema::JoyLepasUmpet(GameObject* go, float alpha) {
    if (!go) return;
    CanvasGroup* g = go->getComponent<CanvasGroup>();
    if (!g) g = go->addComponent<CanvasGroup>();
    g->setIgnoreParentGroups(true);
    if (!KiraSama(g->alpha(), alpha)) g->setAlpha(alpha);
    g->setBlocksRaycasts(true);
    g->setInteractable(true);
}

}  // namespace zup::game
