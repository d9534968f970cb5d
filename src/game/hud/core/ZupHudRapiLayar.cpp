// Screen slots, placement and measuring, and the fitment grid's measures.
#include <algorithm>
#include <cmath>

#include "game/hud/core/ZupHudRapi.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiScreen.h"

namespace zup::game {

namespace {

// The camera a rectangle's screen conversions use: none for an overlay root canvas.
const UiCamera* kameraUi(const Transform& t) {
    // Null comes back both for a missing canvas and for an overlay one. A nested canvas defers to
    // its root for mode and camera.
    Canvas* c = t.gameObject().getComponentInParent<Canvas>(true);
    if (!c) return nullptr;
    Canvas* root = c->rootCanvas() ? c->rootCanvas() : c;
    if (root->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay) return nullptr;
    return root->worldCamera();
}

}  // namespace

// The shorter side of aman_ is the unit for the placement fractions below, so they keep their
// proportions on wide and tall screens alike.
float ZupHudRapi::U() const { return std::min(aman_.width, aman_.height); }
bool ZupHudRapi::Portrait() const { return UiScreen::height() > UiScreen::width(); }

// In this group dx and dy count inward from the named corner or edge, and screen y grows upwards.
// With aman_ at the origin and 2000 by 1000, KiriAtas(0.1, 0.2) is (100, 800).
Vector2 ZupHudRapi::KiriAtas(float dx, float dy) const { return {aman_.x + dx * U(), aman_.y + aman_.height - dy * U()}; }
Vector2 ZupHudRapi::KananAtas(float dx, float dy) const {
    return {aman_.x + aman_.width - dx * U(), aman_.y + aman_.height - dy * U()};
}
Vector2 ZupHudRapi::KiriBawah(float dx, float dy) const { return {aman_.x + dx * U(), aman_.y + dy * U()}; }
Vector2 ZupHudRapi::KananBawah(float dx, float dy) const { return {aman_.x + aman_.width - dx * U(), aman_.y + dy * U()}; }
// Here dx counts from the middle and is positive to the right.
Vector2 ZupHudRapi::TengahAtas(float dx, float dy) const {
    return {aman_.x + aman_.width / 2 + dx * U(), aman_.y + aman_.height - dy * U()};
}
Vector2 ZupHudRapi::TengahBawah(float dx, float dy) const { return {aman_.x + aman_.width / 2 + dx * U(), aman_.y + dy * U()}; }

bool ZupHudRapi::SlotGrafik() const { return !grafikDiLaci_; }
// A hook that was not set counts as a no, in this and the next two checks.
bool ZupHudRapi::AdaMotorku() const { return layanan().adaMotorku && layanan().adaMotorku(); }
bool ZupHudRapi::AdaBengkel() const { return layanan().adaBengkel && layanan().adaBengkel(); }
bool ZupHudRapi::AdaKick() const { return layanan().adaKick && layanan().adaKick(); }

// Measures between two opposite corners in pixels, so scales applied above the control are
// included.
Vector2 ZupHudRapi::UkuranLayar(const RectTransform& rt) {
    const UiCamera* cam = kameraUi(rt.transform());
    const auto c = rt.worldCorners();
    const Vector2 a = RectTransform::worldToScreenPoint(cam, c[0]);
    const Vector2 b = RectTransform::worldToScreenPoint(cam, c[2]);
    return {std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

float ZupHudRapi::TataFaktor(const RectTransform* rt) const {
    // The layout's own scale on the control, so arrangers size it without undoing it.
    if (!rt) return 1.0f;
    // SegarkanTata refills this map for the layout in force. A control outside it, or one not
    // scaled by the layout, has factor 1.
    auto it = tataDariRt_.find(rt);
    if (it == tataDariRt_.end() || !it->second->skalaSet) return 1.0f;
    const TataElemen& e = *it->second;
    const Vector3 d = rt->transform().localScale() - e.skalaTerakhir;
    // If the scale is no longer the one TerapkanSatu wrote, something else set it and it must not
    // be divided out. The zero test guards the division below.
    if (d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f || e.basisSkala.x == 0) return 1.0f;
    return rt->transform().localScale().x / e.basisSkala.x;
}

// Centres a control on a screen point at a size in pixels. It measures what the control covers now
// and scales its size delta in proportion, so no canvas scale has to be known.
void ZupHudRapi::TaruhKotak(Transform* t, Vector2 layar, Vector2 ukuranPx) const {
    if (!t) return;
    RectTransform* rt = RectTransform::find(t->gameObject());
    if (!rt) return;
    Canvas* canvas = t->gameObject().getComponentInParent<Canvas>(true);
    if (!canvas) return;
    // With spread anchors the size delta is relative to the parent. Collapsing them first, with
    // the size kept, makes it the true size the proportion below relies on.
    if (rt->anchorMin() != rt->anchorMax()) {
        const Vector2 size = rt->rect().size();
        rt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->setSizeDelta(size);
    }
    rt->setPivot({0.5f, 0.5f});
    const float f = TataFaktor(rt);
    // Takes the player's own scale out of the measure. A control enlarged 1.5 times that covers
    // 150 pixels counts as 100; otherwise it would be shrunk back to the asked size.
    const Vector2 s = UkuranLayar(*rt) / (f > 0 ? f : 1.0f);
    // A control that covers next to nothing keeps its size, as the division would blow up.
    if (s.x > 0.5f && s.y > 0.5f) {
        const Vector2 size = rt->sizeDelta();
        // If 80 units cover 160 pixels and 200 pixels are wanted, the new size is 100 units.
        const Vector2 mau{ukuranPx.x * size.x / s.x, ukuranPx.y * size.y / s.y};
        const Vector2 d = mau - size;
        // Differences of up to half a unit are ignored, so repeated calls settle instead of
        // rewriting the size.
        if (d.x * d.x + d.y * d.y > 0.25f) rt->setSizeDelta(mau);
    }
    Canvas* root = canvas->rootCanvas() ? canvas->rootCanvas() : canvas;
    RectTransform* bidang = RectTransform::find(root->gameObject());
    Vector3 dunia;
    // The pivot was centred above, so this position is the control's middle. If the point cannot
    // be converted, the control stays where it is.
    if (bidang && bidang->screenPointToWorldPoint(layar, kameraUi(*t), dunia)) t->setPosition(dunia);
}

// Gives an empty rectangle without a canvas. The corners are sorted, so a mirrored control still
// has a positive size.
Rect ZupHudRapi::KotakLayar(const RectTransform& rt) {
    if (!rt.gameObject().getComponentInParent<Canvas>(false)) return {};
    const UiCamera* cam = kameraUi(rt.transform());
    const auto c = rt.worldCorners();
    const Vector2 a = RectTransform::worldToScreenPoint(cam, c[0]);
    const Vector2 b = RectTransform::worldToScreenPoint(cam, c[2]);
    return Rect::minMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

Rect ZupHudRapi::Gabung(const Rect& a, const Rect& b) {
    return Rect::minMaxRect(std::min(a.xMin(), b.xMin()), std::min(a.yMin(), b.yMin()), std::max(a.xMax(), b.xMax()),
                            std::max(a.yMax(), b.yMax()));
}

Rect ZupHudRapi::KotakDi(Vector2 tengah, float ukuran) {
    return Rect{tengah.x - ukuran / 2, tengah.y - ukuran / 2, ukuran, ukuran};
}

// One nearly transparent group on the object or above it is enough to hide it. A null transform
// counts as visible.
bool ZupHudRapi::Keliatan(const Transform* t) {
    for (const Transform* p = t; p; p = p->parent()) {
        for (CanvasGroup* g : p->gameObject().getComponents<CanvasGroup>())
            if (g->alpha() < 0.01f) return false;
    }
    return true;
}

void ZupHudRapi::Bebas(GameObject& x) {
    // An existing layout element is left as it is, whatever it says.
    if (x.getComponent<LayoutElement>()) return;
    x.addComponent<LayoutElement>()->setIgnoreLayout(true);
}

// min and max are fractions of the parent. The size is computed from the parent's present size and
// does not follow it later: from (0, 0) to (0.5, 1) in a 200 by 100 parent with rasio 0.5 gives
// 100 by 50.
void ZupHudRapi::Pas(RectTransform& anak, const RectTransform& induk, Vector2 min, Vector2 max, float rasio) {
    const Vector2 tengah = (min + max) * 0.5f;
    anak.setAnchors(tengah, tengah);
    anak.setPivot({0.5f, 0.5f});
    anak.setAnchoredPosition({0, 0});
    const Vector2 ukuran = induk.rect().size();
    anak.setSizeDelta({(max.x - min.x) * ukuran.x, (max.y - min.y) * ukuran.y * rasio});
}

// Collects the obstacles that Kosong tests against, so it has to run first and again whenever
// buttons may have moved.
void ZupHudRapi::KumpulinTombolLain(const Transform* kamera) {
    kotakLain_.clear();
    const float layar = static_cast<float>(UiScreen::width()) * static_cast<float>(UiScreen::height());
    for (Selectable* s : Selectable::allSelectables()) {
        if (!s->isActiveAndEnabled()) continue;
        RectTransform* rt = RectTransform::find(s->gameObject());
        if (!rt) continue;
        // This control and the one below are left out, or Kosong would refuse a spot merely
        // because they occupy it.
        if (kamera && (&s->transform() == kamera || s->transform().isChildOf(*kamera))) continue;
        if (GameObject* j = btnJepret_.get(); j && (&s->gameObject() == j || s->transform().isChildOf(j->transform()))) continue;
        Canvas* c = s->gameObject().getComponentInParent<Canvas>(false);
        if (!c || !c->isActiveAndEnabled()) continue;
        Canvas* root = c->rootCanvas() ? c->rootCanvas() : c;
        if (root->effectiveRenderMode() == RenderMode::WorldSpace) continue;
        if (!Keliatan(&s->transform())) continue;
        const Rect r = KotakLayar(*rt);
        // Anything over a fifth of the screen is no obstacle; a full-screen touch area would
        // otherwise leave no free spot at all.
        if (r.width * r.height <= 0.2f * layar) kotakLain_.push_back(r);
    }
}

bool ZupHudRapi::Kosong(const Rect& r) const {
    const Rect& a = aman_;
    if (r.x < a.x || r.y < a.y || r.x + r.width > a.x + a.width || r.y + r.height > a.y + a.height) return false;
    // Overlap is tested with 6 percent trimmed from each side, so a 100 pixel box may intrude 6
    // pixels on a neighbour. The bounds check above uses the full box.
    const Rect in{r.x + 0.06f * r.width, r.y + 0.06f * r.height, 0.88f * r.width, 0.88f * r.height};
    for (const Rect& o : kotakLain_) {
        if (o.x < in.x + in.width && o.x + o.width > in.x && o.y < in.y + in.height && o.y + o.height > in.y) return false;
    }
    return true;
}

// --- Fitment grid measures ---

ZupHudRapi::UkuranPetak ZupHudRapi::UkuranFitment(const Rect& aman) {
    UkuranPetak p{};
    p.u = std::min(aman.width, aman.height);
    // Narrows the buttons on squarer screens: at 1.42 to 1 this is 1.26 / 1.575 = 0.8, and the
    // width falls from 0.175 to 0.14 of u. An empty area takes the lower limit instead of dividing
    // by zero.
    const float t = p.u > 0 ? std::clamp((aman.width / p.u - 0.16f) / 1.575f, 0.6f, 1.0f) : 0.6f;
    p.bw = 0.175f * p.u * t;
    p.bh = 0.1f * p.u;
    p.g = 0.012f * p.u;
    p.m = 0.03f * p.u;
    p.padW = 3 * p.bw + 2 * p.g;
    p.y0 = aman.y + 0.075f * p.u;
    return p;
}

namespace {

bool bolehPetak(const ZupHudRapi* hud) {
    return ZupHudRapi::FITUR_AKTIF && hud && UiScreen::height() <= UiScreen::width() && hud->LayarAman().width >= 10;
}

}  // namespace

// The outputs are cleared before the check, so a false result comes with empty measures.
bool ZupHudRapi::PetakAtasTengah(Rect& area, Vector2& ukuranTombol, float& jarak) {
    area = {};
    ukuranTombol = {};
    jarak = 0;
    ZupHudRapi* hud = Instance();
    if (!bolehPetak(hud)) return false;
    const Rect a = hud->aman_;
    const UkuranPetak p = UkuranFitment(a);
    area.x = a.x + a.width / 2 - p.padW / 2;
    area.width = p.padW;
    // Skips the rows at the bottom. With u 1000 and a.y 0 the sum is 75 + 224 + 65 + 20 + 18 =
    // 402.
    area.y = a.y + 0.075f * p.u + 2 * (0.1f * p.u + p.g) + 0.065f * p.u + 0.02f * p.u + 1.5f * p.g;
    // Depends on area.y being set already: the height is what remains up to a top margin of 0.03
    // u, 568 in the same example.
    area.height = a.y + a.height - 0.03f * p.u - area.y;
    ukuranTombol = {p.bw, 0.1f * p.u};
    jarak = p.g;
    return true;
}

bool ZupHudRapi::PetakKananAtas(Rect& area, Vector2& ukuranTombol, float& jarak) {
    area = {};
    ukuranTombol = {};
    jarak = 0;
    ZupHudRapi* hud = Instance();
    if (!bolehPetak(hud)) return false;
    const Rect a = hud->aman_;
    const UkuranPetak p = UkuranFitment(a);
    area.width = 3 * p.bw + 2 * p.g;
    area.x = a.x + a.width - 0.03f * p.u - area.width;
    // Starts 0.02 u higher than the middle area, at 422 for u 1000, and its buttons are lower as
    // well.
    area.y = a.y + 0.075f * p.u + 2 * (0.1f * p.u + p.g) + 0.065f * p.u + 0.04f * p.u + 1.5f * p.g;
    area.height = a.y + a.height - 0.03f * p.u - area.y;
    ukuranTombol = {p.bw, 0.085f * p.u};
    jarak = p.g;
    return true;
}

}  // namespace zup::game
