/*
 * Builds and runs a drawer of sliders, tabs and colour buttons that sets a bike's flight and its
 * paddock or centre stand, in place of the old panel's controls. Pasang attaches it and Bangun
 * creates the control tables and the widgets once; Buka then picks the local bike. Segarkan is the
 * central refresh: it chooses the tab list from the mode and stand, binds up to two controls to
 * the slider rows and locks what cannot be changed. Slider moves go through GeserSlider to the
 * bound control's setter. Paddock changes go to a draft that is previewed live and stored by
 * SelesaiPaddock when the drawer closes or the paddock is left.
 */
#include "game/chassis/ZupAturTerbang.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "game/catalogue/MotorModManager.h"
#include "game/chassis/BodyFlyUI.h"
#include "game/chassis/MotorHeightAdjuster.h"
#include "game/chassis/MotorHeightNet.h"
#include "game/hud/core/ZupHudRapi.h"
#include "game/mount/BikeInteraction.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

Transform* tr(RectTransform* r) { return r ? &r->transform() : nullptr; }

constexpr Color dari255(float r, float g, float b, float a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
constexpr Color kBening{0, 0, 0, 0};

std::string T(const std::string& s) { return ZupBahasa::T(s); }

int bulatGenap(float v) { return static_cast<int>(std::nearbyint(v)); }

struct SpriteLaci {
    std::shared_ptr<Sprite> kotak, bulat;
};
// The two generated sprites live in one static store, so they are drawn once and shared by the
// widgets of each drawer built afterwards.
SpriteLaci& spriteLaci() {
    static SpriteLaci s;
    return s;
}

// Draws a white 64 by 64 shape whose alpha carries the outline, so an Image can tint it to any
// colour. With bulat it is a disc, otherwise a rounded box meant for sliced drawing.
std::shared_ptr<Sprite> buatSprite(bool bulat) {
    std::vector<uint8_t> px(64 * 64 * 4);
    for (int j = 0; j < 64; ++j) {
        for (int i = 0; i < 64; ++i) {
            const float x = i + 0.5f, y = j + 0.5f;
            float a;
            if (bulat) {
                // Distance to the edge in pixels, later clamped to 0..1, which gives a soft rim
                // one pixel wide: a point 31.5 pixels from the centre gets alpha 0.5.
                a = 32.0f - std::sqrt((x - 32) * (x - 32) + (y - 32) * (y - 32));
            } else {
                // Distance to the central square from 30 to 34. At the middle of a side the
                // outermost pixel is 29.5 away and stays opaque; in the corner it is about 41.7
                // away and turns transparent, which rounds the corner.
                const float dx = std::max({30.0f - x, 0.0f, x - 34.0f});
                const float dy = std::max({30.0f - y, 0.0f, y - 34.0f});
                a = 30.5f - std::sqrt(dx * dx + dy * dy);
            }
            uint8_t* p = &px[(static_cast<size_t>(j) * 64 + i) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
        }
    }
    const char* nama = bulat ? "ZupAturTerbang_Bulat" : "ZupAturTerbang_Kotak";
    auto tex = UiTexture::create(64, 64, std::move(px), nama);
    // A 31 pixel border on each side leaves 2 pixels in the middle to stretch, so the corners keep
    // their shape at any size. The disc is not sliced and has no border.
    const float b = bulat ? 0.0f : 31.0f;
    return Sprite::create(tex, Rect{0, 0, 64, 64}, {0.5f, 0.5f}, 100.0f, Vector4{b, b, b, b}, nama);
}

// Reuses an element that is already there, so several callers can set different sizes on the same
// object without adding a second component.
LayoutElement* elemen(GameObject& go) {
    auto* le = go.getComponent<LayoutElement>();
    return le ? le : go.addComponent<LayoutElement>();
}

// Finds the label by the child name "Teks", the name that Teks gives the objects it creates.
// Renaming one side breaks the other.
Text* teksDi(const Button* b) {
    if (!b) return nullptr;
    Transform* t = b->transform().find("Teks");
    return t ? t->gameObject().getComponent<Text>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- colours and texts

Color ZupAturTerbang::Garis() { return ZupTemaUI::Garis(dari255(90, 96, 106, 255)); }
Color ZupAturTerbang::Panel() { return ZupTemaUI::Panel(dari255(27, 30, 35, 200)); }
Color ZupAturTerbang::Kartu() { return ZupTemaUI::Kartu(dari255(42, 47, 54, 255)); }
Color ZupAturTerbang::Rel() { return ZupTemaUI::Latar(dari255(58, 64, 72, 255)); }
Color ZupAturTerbang::Aksen() { return ZupTemaUI::Aksen(dari255(79, 168, 42, 255)); }
Color ZupAturTerbang::TeksAksen() { return ZupTemaUI::TeksDiAksen(dari255(255, 255, 255, 255)); }
Color ZupAturTerbang::TeksH() { return ZupTemaUI::Teks(dari255(244, 248, 255, 255)); }
Color ZupAturTerbang::SubH() { return ZupTemaUI::Redup(dari255(200, 210, 224, 255)); }
Color ZupAturTerbang::Emas() { return ZupTemaUI::Koin(dari255(255, 198, 26, 255)); }

std::string ZupAturTerbang::Meter(float v) { return NumberFormat::format(v, "F2") + " m"; }
// Takes metres and shows whole centimetres, with a plus sign from 1 up: 0.05 reads "+5 cm", 0
// reads "0 cm" and -0.1 reads "-10 cm".
std::string ZupAturTerbang::Cm(float v) {
    const int n = bulatGenap(v * 100);
    return (n >= 1 ? "+" : "") + std::to_string(n) + " cm";
}
std::string ZupAturTerbang::Kali(float v) { return "x" + NumberFormat::format(v, "F2"); }
std::string ZupAturTerbang::Derajat(float v) { return std::to_string(bulatGenap(v)) + "°"; }

std::shared_ptr<Sprite> ZupAturTerbang::SprKotak() {
    if (!spriteLaci().kotak) spriteLaci().kotak = buatSprite(false);
    return spriteLaci().kotak;
}
std::shared_ptr<Sprite> ZupAturTerbang::SprBulat() {
    if (!spriteLaci().bulat) spriteLaci().bulat = buatSprite(true);
    return spriteLaci().bulat;
}

// ---------------------------------------------------------------- installing

ZupAturTerbang* ZupAturTerbang::Pasang(BodyFlyUI& fly) {
    // Without the feature flag or a panel nothing is touched and the old controls stay in use; the
    // caller gets null.
    if (!FITUR_AKTIF || !fly.panel) return nullptr;
    auto* d = fly.getComponent<ZupAturTerbang>();
    if (!d) d = fly.gameObject().addComponent<ZupAturTerbang>();
    d->_fly = &fly;
    // Bangun throws when no canvas is found. The half-built parts are then removed and the old
    // panel restored before the component itself is destroyed.
    try {
        d->Bangun();
        return d;
    } catch (const std::exception& e) {
        Log::warning(std::string("[ZupAturTerbang] gagal dibikin, panel lama dipakai: ") + e.what());
        d->lepas();
        destroy(d);
        return nullptr;
    }
}

// Undoes an installation that may have stopped anywhere, which is why each reference is tested
// first. It ends the paddock draft, destroys the drawer and its button, shows the old panel's
// direct children and enables the old stand UI again.
void ZupAturTerbang::lepas() {
    SelesaiPaddock();
    if (GameObject* l = _laci.get()) destroy(l);
    if (Button* b = _tombolAtur.get()) destroy(&b->gameObject());
    if (BodyFlyUI* f = _fly.get())
        if (GameObject* p = f->panel.get())
            for (size_t i = 0; i < p->transform().childCount(); ++i) p->transform().getChild(i)->gameObject().setActive(true);
    if (StandTiltUI* s = _standLama.get()) s->setEnabled(true);
    _siap = false;
}

void ZupAturTerbang::Bangun() {
    BodyFlyUI* fly = _fly.get();
    Canvas* c = fly ? fly->getComponentInParent<Canvas>(true) : nullptr;
    if (!c) throw std::runtime_error("canvas tidak ketemu");
    Canvas* akar = c->rootCanvas() ? c->rootCanvas() : c;
    _canvasRT = RectTransform::find(akar->gameObject());
    // A canvas shown for the first time this frame is not placed on the screen yet.
    Canvas::forceUpdateCanvases();
    const float tinggi = _canvasRT ? _canvasRT->rect().height : 0;
    // Sizes below are written for a canvas 1080 high and multiplied by this factor: a height of
    // 540 gives 0.5. A canvas without a usable height counts as 1080, so the factor is 1 and never
    // 0.
    _u = (tinggi > 1 ? tinggi : 1080.0f) / 1080.0f;
    _font = ZupTemaUI::FontIsi();
    // Font choice falls from the theme's font to that of the old speed label, then to the first
    // text found under the root canvas. If none has one, Teks leaves the font unset.
    if (!_font && fly->speedLabel) _font = fly->speedLabel->font();
    if (!_font)
        if (auto teks = akar->gameObject().getComponentsInChildren<Text>(true); !teks.empty()) _font = teks.front()->font();
    _standLama = fly->getComponent<StandTiltUI>();
    if (!_standLama)
        if (auto s = fly->gameObject().getComponentsInChildren<StandTiltUI>(true); !s.empty()) _standLama = s.front();
    SiapinData();
    BangunLaci();
    BangunTombol();
    if (StandTiltUI* s = _standLama.get()) {
        // The old stand UI is disabled and its panels hidden so that two sets of controls do not
        // drive the same stand. The object is kept, since Buka and the centre-stand reset still
        // read limits and the default from it.
        s->setEnabled(false);
        if (GameObject* p = s->paddockPanel.get()) p->setActive(false);
        if (GameObject* p = s->centerPanel.get()) p->setActive(false);
    }
    _laci->setActive(false);
    // Set last, because Buka and update do nothing until it is true and so never see a partly
    // built drawer.
    _siap = true;
}

// Fills the three tab tables. A control holds its label, range, step, getter, setter and text
// format, so the slider rows need no knowledge of what they change. The lambdas look the bike or
// adjuster up at the moment of the call, so tables built once serve whichever bike Buka selects
// later.
void ZupAturTerbang::SiapinData() {
    BodyFlyUI* fly = _fly.get();
    const float minLift = fly ? fly->minLift : -1, maxLift = fly ? fly->maxLift : 5;
    const float speedMin = fly ? fly->speedMin : 0.5f, speedMax = fly ? fly->speedMax : 30;
    Ref<ZupAturTerbang> self = this;
    auto adj = [self]() -> MotorHeightAdjuster* { return self ? self->_adj.get() : nullptr; };
    // Wraps a member getter of the adjuster into a function without arguments that returns 0 while
    // there is no adjuster.
    auto nilai = [adj](float (MotorHeightAdjuster::*baca)() const) {
        return [adj, baca] {
            MotorHeightAdjuster* a = adj();
            return a ? (a->*baca)() : 0.0f;
        };
    };
    auto kecepatan = [](float v) { return NumberFormat::format(v, "F1") + " m/s"; };
    // SetFlyTilt and SetFlyOffset take both axes at once, so each single-axis setter below passes
    // the other axis's current value along; a constant there would reset it.
    _tabFly = {
        {"TINGGI", false,
         {{"Ketinggian", minLift, maxLift, 0.05f, nilai(&MotorHeightAdjuster::BodyLiftY),
           [adj](float v) { if (auto* a = adj()) a->SetBodyLift(v); }, &Meter},
          {"Kecepatan", speedMin, speedMax, 0.5f, nilai(&MotorHeightAdjuster::FlySpeed),
           [adj](float v) { if (auto* a = adj()) a->SetFlySpeed(v); }, kecepatan}},
         [adj] { if (auto* a = adj()) a->SetBodyLift(0); }},
        {"MIRING", false,
         {{"Depan-Belakang", -MIRING_DB, MIRING_DB, 1, nilai(&MotorHeightAdjuster::FlyPitch),
           [adj](float v) { if (auto* a = adj()) a->SetFlyTilt(v, a->FlyRoll()); }, &Derajat},
          {"Kiri-Kanan", -MIRING_KK, MIRING_KK, 1, nilai(&MotorHeightAdjuster::FlyRoll),
           [adj](float v) { if (auto* a = adj()) a->SetFlyTilt(a->FlyPitch(), v); }, &Derajat}},
         [adj] { if (auto* a = adj()) a->SetFlyTilt(0, 0); }},
        {"POSISI", false,
         {{"Maju-Mundur", -GESER, GESER, 0.05f, nilai(&MotorHeightAdjuster::FlyMaju),
           [adj](float v) { if (auto* a = adj()) a->SetFlyOffset(v, a->FlyKanan()); }, &Meter},
          {"Kiri-Kanan", -GESER, GESER, 0.05f, nilai(&MotorHeightAdjuster::FlyKanan),
           [adj](float v) { if (auto* a = adj()) a->SetFlyOffset(a->FlyMaju(), v); }, &Meter}},
         [adj] { if (auto* a = adj()) a->SetFlyOffset(0, 0); }},
    };

    // Makes a getter and setter pair for one field of the paddock draft. The setter also starts
    // the preview, which shows the change at once and marks the draft as changed so that it gets
    // stored.
    auto pdk = [self](float AturPaddockKait::Isi::*f) {
        return std::pair{[self, f] { return self ? self->_pdkIsi.*f : 0.0f; },
                         [self, f](float v) {
                             if (!self) return;
                             self->_pdkIsi.*f = v;
                             self->PratinjauPaddock();
                         }};
    };
    auto kontrolPdk = [&](const char* label, float lo, float hi, float step, float AturPaddockKait::Isi::*f,
                          std::function<std::string(float)> tulis) {
        auto [ambil, set] = pdk(f);
        return Kontrol{label, lo, hi, step, ambil, set, std::move(tulis)};
    };
    // Puts just the listed fields back to the paddock's defaults, so resetting one tab leaves the
    // others' values in the draft. The result still goes through the preview and is stored like
    // any other change.
    auto resetPdk = [self](std::vector<float AturPaddockKait::Isi::*> fields) {
        return [self, fields] {
            if (!self) return;
            for (auto f : fields) self->_pdkIsi.*f = self->_pdkBawaan.*f;
            self->PratinjauPaddock();
        };
    };
    using I = AturPaddockKait::Isi;
    // The colour tab has its palette flag set and no controls; Segarkan then shows the colour grid
    // and hides both slider rows.
    _tabPaddock = {
        {"POSISI", false,
         {kontrolPdk("Maju-Mundur", -0.8f, 0.8f, 0.01f, &I::geserZ, &Cm),
          kontrolPdk("Kiri-Kanan", -0.2f, 0.2f, 0.01f, &I::geserX, &Cm)},
         resetPdk({&I::geserX, &I::geserZ})},
        {"TINGGI", false, {kontrolPdk("Tinggi Motor", -0.1f, 0.25f, 0.01f, &I::naik, &Cm)}, resetPdk({&I::naik})},
        {"MIRING", false, {kontrolPdk("Miring Motor", -20, 20, 1, &I::miring, &Derajat)}, resetPdk({&I::miring})},
        {"UKURAN", false,
         {kontrolPdk("Ukuran Paddock", 0.5f, 1.6f, 0.05f, &I::skala, &Kali),
          kontrolPdk("Rapat Kiri-Kanan", 0.5f, 1.5f, 0.05f, &I::rapat, &Kali)},
         resetPdk({&I::skala, &I::rapat})},
        {"PUTAR", false, {kontrolPdk("Putar Paddock", -180, 180, 5, &I::putarY, &Derajat)}, resetPdk({&I::putarY})},
        {"WARNA", true, {}, [self] {
             if (!self) return;
             self->_pdkIsi.adaWarna = self->_pdkBawaan.adaWarna;
             self->_pdkIsi.warna = self->_pdkBawaan.warna;
             self->PratinjauPaddock();
         }},
    };

    auto bike = [self]() -> BikeInteraction* { return self ? self->_bike.get() : nullptr; };
    // The range of the first row is a placeholder: Segarkan replaces -20..20 with the bike's own
    // tilt limits when this list is shown.
    _tabTengah = {
        {"MIRING", false,
         {{"Miring Motor", -20, 20, 1, [bike] { auto* b = bike(); return b ? b->centerStandRearLiftAngle : 0.0f; },
           [bike](float v) { if (auto* b = bike()) b->SetCenterTilt(v); }, &Derajat},
          {"Kecepatan", 10, 300, 10, [bike] { auto* b = bike(); return b ? b->standTiltSpeed : 0.0f; },
           [bike](float v) { if (auto* b = bike()) b->SetStandTiltSpeed(v); },
           [](float v) { return std::to_string(bulatGenap(v)) + "°/s"; }}},
         [self, bike] {
             auto* b = bike();
             if (!b) return;
             const StandTiltUI* lama = self ? self->_standLama.get() : nullptr;
             // The reset covers the tilt and leaves the speed as it is. Without the old stand UI
             // the tilt goes back to 5 degrees.
             b->SetCenterTilt(lama ? lama->tiltDefault : 5.0f);
         }},
    };
}

// ---------------------------------------------------------------- building blocks

RectTransform* ZupAturTerbang::Obj(const std::string& nama, Transform* induk) {
    RectTransform* rt = RectTransform::create(nama, induk);
    // A new object takes its parent's layer, so it is drawn and hit by the same cameras and
    // raycasts as the rest of the canvas.
    if (induk) rt->gameObject().setLayer(induk->gameObject().layer());
    return rt;
}

// A row whose children are sized by their layout elements. Forced expansion is off, so spare width
// goes to children with a flexible width, such as the slider, and the step buttons keep their
// size.
RectTransform* ZupAturTerbang::BarisH(Transform* induk, const std::string& nama, float tinggi, float jarak) {
    RectTransform* rt = Obj(nama, induk);
    auto* h = rt->gameObject().addComponent<HorizontalLayoutGroup>();
    h->setSpacing(jarak * _u);
    h->setChildAlignment(TextAnchor::MiddleLeft);
    h->setChildControlWidth(true);
    h->setChildControlHeight(true);
    h->setChildForceExpandWidth(false);
    h->setChildForceExpandHeight(false);
    elemen(rt->gameObject())->setPreferredHeight(tinggi * _u);
    return rt;
}

// Sizes under 28 are raised to 28, and long text may shrink to 80 percent of that, 22.4 times the
// scale. A negative rata aligns left, a positive one right and 0 centres.
Text* ZupAturTerbang::Teks(Transform* induk, const std::string& isi, float ukuran, const Color& warna, int rata) {
    RectTransform* rt = Obj("Teks", induk);
    auto* t = rt->gameObject().addComponent<Text>();
    if (_font) t->setFont(_font);
    t->setFontStyle(FontStyles::Bold);
    const float besar = std::max(ukuran, 28.0f) * _u;
    t->setFontSize(besar);
    t->setAutoSize(true);
    t->setFontSizeMin(28 * 0.8f * _u);
    t->setFontSizeMax(besar);
    t->setColor(warna);
    t->setAlignment(rata < 0 ? TextAlignment::Left : rata > 0 ? TextAlignment::Right : TextAlignment::Center);
    // Labels let touches pass through, so a tap on the words reaches the button beneath.
    t->setRaycastTarget(false);
    t->setText(isi);
    return t;
}

// Width 0 sets no width and leaves it to the layout, while height 0 means 72. The object is named
// "Tombol_" plus the text, and BangunLaci reads the segment names back from that.
Button* ZupAturTerbang::Tombol(Transform* induk, const std::string& teks, float ukuranTeks, const Color& latar,
                               float radius, float lebar, float tinggi, std::function<void()> klik) {
    RectTransform* rt = Obj("Tombol_" + teks, induk);
    auto* img = rt->gameObject().addComponent<Image>();
    img->setSprite(SprKotak());
    img->setType(ImageType::Sliced);
    // Dividing the 31 pixel sprite border by this multiplier gives the wanted corner radius in
    // scaled units: radius 16 at scale 1 needs about 1.94. The radius is held at 1 or more to
    // avoid dividing by zero.
    img->setPixelsPerUnitMultiplier(31.0f / (std::max(radius, 1.0f) * _u));
    img->setColor(latar);
    auto* b = rt->gameObject().addComponent<Button>();
    b->setTargetGraphic(img);
    ColorBlock cb;
    cb.pressedColor = Color{0.8f, 0.8f, 0.8f, 1};
    cb.disabledColor = Color{0.6f, 0.6f, 0.6f, 0.5f};
    b->setColors(cb);
    Text* t = Teks(tr(rt), teks, ukuranTeks, TeksH(), 0);
    RectTransform* trt = RectTransform::find(t->gameObject());
    trt->setAnchors({0, 0}, {1, 1});
    trt->setOffsetMin({4, 4});
    trt->setOffsetMax({-4, -4});
    LayoutElement* le = elemen(rt->gameObject());
    if (lebar > 0) {
        le->setPreferredWidth(lebar * _u);
        le->setMinWidth(lebar * _u);
    }
    le->setPreferredHeight((tinggi > 0 ? tinggi : 72) * _u);
    if (klik) b->onClick().addListener(std::move(klik));
    return b;
}

Slider* ZupAturTerbang::BikinSlider(Transform* induk) {
    RectTransform* rt = Obj("Slider", induk);
    // A fully transparent image over the whole slider area takes the touches, so a finger need not
    // hit the 14 unit high track.
    auto* hit = rt->gameObject().addComponent<Image>();
    hit->setColor(kBening);
    auto kotak = [&](const char* nama, Transform* p, const Color& warna, float radius) {
        RectTransform* r = Obj(nama, p);
        auto* img = r->gameObject().addComponent<Image>();
        img->setSprite(SprKotak());
        img->setType(ImageType::Sliced);
        img->setPixelsPerUnitMultiplier(31.0f / (radius * _u));
        img->setColor(warna);
        return r;
    };
    RectTransform* rel = kotak("Rel", tr(rt), Rel(), 7);
    rel->setAnchors({0, 0.5f}, {1, 0.5f});
    rel->setSizeDelta({0, 14 * _u});
    RectTransform* isiArea = Obj("Isi Area", tr(rt));
    isiArea->setAnchors({0, 0.5f}, {1, 0.5f});
    isiArea->setSizeDelta({0, 14 * _u});
    RectTransform* isi = kotak("Isi", tr(isiArea), Aksen(), 7);
    isi->setAnchors({0, 0}, {0, 1});
    isi->setSizeDelta({0, 0});
    RectTransform* pegArea = Obj("Pegangan Area", tr(rt));
    pegArea->setAnchors({0, 0}, {1, 1});
    // The handle area is inset by 22 units, half the 44 unit handle, so the handle stays within
    // the track's ends at the lowest and highest value.
    pegArea->setOffsetMin({22 * _u, 0});
    pegArea->setOffsetMax({-22 * _u, 0});
    RectTransform* peg = Obj("Pegangan", tr(pegArea));
    peg->setAnchors({0, 0.5f}, {0, 0.5f});
    peg->setSizeDelta({44 * _u, 44 * _u});
    auto* pi = peg->gameObject().addComponent<Image>();
    pi->setSprite(SprBulat());
    pi->setColor(Aksen());
    RectTransform* dalam = Obj("Dalam", tr(peg));
    // The white disc sits 7 units inside the accent-coloured one, which leaves a coloured ring 7
    // units wide.
    dalam->setAnchors({0, 0}, {1, 1});
    dalam->setOffsetMin({7 * _u, 7 * _u});
    dalam->setOffsetMax({-7 * _u, -7 * _u});
    auto* di = dalam->gameObject().addComponent<Image>();
    di->setSprite(SprBulat());
    di->setColor(Color{1, 1, 1, 1});
    di->setRaycastTarget(false);
    auto* s = rt->gameObject().addComponent<Slider>();
    s->setFillRect(isi);
    s->setHandleRect(peg);
    s->setDirection(SliderDirection::LeftToRight);
    s->setTargetGraphic(pi);
    ColorBlock cb;
    cb.disabledColor = Color{0.6f, 0.6f, 0.6f, 0.5f};
    s->setColors(cb);
    LayoutElement* le = elemen(rt->gameObject());
    le->setFlexibleWidth(1);
    le->setPreferredHeight(88 * _u);
    return s;
}

void ZupAturTerbang::BangunTombol() {
    GameObject* panel = _fly->panel.get();
    // The old children are hidden before the new button is added; the other way round, the loop
    // would hide that button too.
    for (size_t i = 0; i < panel->transform().childCount(); ++i) panel->transform().getChild(i)->gameObject().setActive(false);
    Ref<ZupAturTerbang> self = this;
    Button* b = Tombol(&panel->transform(), T("ATUR"), 32, Panel(), 16, 120, 120, [self] {
        if (self) self->TogglePanel();
    });
    b->gameObject().setName("Btn_AturTerbangZUP");
    RectTransform* rt = RectTransform::find(b->gameObject());
    rt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->setSizeDelta({120 * _u, 120 * _u});
    // Taken out of the panel's own layout, so the anchors and size set above hold even if the
    // panel arranges its children.
    elemen(b->gameObject())->setIgnoreLayout(true);
    _tombolAtur = b;
    _tombolAturTeks = teksDi(b);
    if (Text* t = _tombolAturTeks.get()) t->setColor(Emas());
}

// The drawer hangs under the root canvas, pinned to the top right corner. With a top pivot and a
// size fitter on the height it grows downwards, so hiding a row shortens it from the bottom.
void ZupAturTerbang::BangunLaci() {
    RectTransform* laci = Obj("ZUP_LaciAtur", tr(_canvasRT.get()));
    laci->setAnchors({1, 1}, {1, 1});
    laci->setPivot({1, 1});
    laci->setAnchoredPosition({-28 * _u, -210 * _u});
    laci->setSizeDelta({LEBAR_LACI * _u, 0});
    auto* bg = laci->gameObject().addComponent<Image>();
    bg->setSprite(SprKotak());
    bg->setType(ImageType::Sliced);
    bg->setPixelsPerUnitMultiplier(31.0f / (26 * _u));
    // This image in the outline colour shows as a thin frame, because the panel-coloured image
    // inside is inset by 3 units on each side.
    bg->setColor(Garis());
    RectTransform* latar = Obj("Latar", tr(laci));
    latar->setAnchors({0, 0}, {1, 1});
    latar->setOffsetMin({3 * _u, 3 * _u});
    latar->setOffsetMax({-3 * _u, -3 * _u});
    auto* li = latar->gameObject().addComponent<Image>();
    li->setSprite(SprKotak());
    li->setType(ImageType::Sliced);
    li->setPixelsPerUnitMultiplier(31.0f / (26 * _u));
    li->setColor(Panel());
    li->setRaycastTarget(false);
    elemen(latar->gameObject())->setIgnoreLayout(true);
    auto* v = laci->gameObject().addComponent<VerticalLayoutGroup>();
    v->setPadding(RectOffset{static_cast<int>(std::nearbyint(24 * _u)), static_cast<int>(std::nearbyint(24 * _u)),
                             static_cast<int>(std::nearbyint(20 * _u)), static_cast<int>(std::nearbyint(24 * _u))});
    v->setSpacing(14 * _u);
    v->setChildControlWidth(true);
    v->setChildControlHeight(true);
    v->setChildForceExpandWidth(true);
    v->setChildForceExpandHeight(false);
    laci->gameObject().addComponent<ContentSizeFitter>()->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    _laci = &laci->gameObject();
    Ref<ZupAturTerbang> self = this;

    // Mode row: the segments and the close button.
    RectTransform* mode = BarisH(tr(laci), "Mode", 76, 12);
    Button* saklarBox = Tombol(tr(mode), "", 34, Kartu(), 18, 0, 76, {});
    saklarBox->gameObject().setName("Saklar");
    saklarBox->setInteractable(false);
    // This button serves as a plain background box for the segments. Its own label is removed,
    // since it would take a slot in the row layout.
    if (Text* t = teksDi(saklarBox)) destroy(&t->gameObject());
    elemen(saklarBox->gameObject())->setFlexibleWidth(1);
    auto* h = saklarBox->gameObject().addComponent<HorizontalLayoutGroup>();
    h->setPadding(RectOffset{static_cast<int>(6 * _u), static_cast<int>(6 * _u), static_cast<int>(6 * _u),
                             static_cast<int>(6 * _u)});
    h->setSpacing(6 * _u);
    h->setChildControlWidth(true);
    h->setChildControlHeight(true);
    h->setChildForceExpandWidth(true);
    h->setChildForceExpandHeight(true);
    _segStd = Tombol(&saklarBox->transform(), "STANDAR", 34, kBening, 14, 0, 0, [self] {
        // Tapping the segment that is already chosen does nothing here, so the open tab is not set
        // back to the first one.
        if (self && self->_modeTerbang) self->PilihMode(false);
    });
    _segFly = Tombol(&saklarBox->transform(), "TERBANG", 34, kBening, 14, 0, 0, [self] {
        if (self) self->PilihMode(true);
    });
    if (ZupHudRapi::TATA_AKTIF)
        _segTombol = Tombol(&saklarBox->transform(), "TOMBOL", 34, kBening, 14, 0, 0, [self] {
            if (!self) return;
            // Closing comes first, so a changed paddock draft is stored and its preview ended
            // before the button editor opens.
            self->Tutup();
            ZupHudRapi::BukaAturTombol();
        });
    // Skips the 7 characters of "Tombol_" in the object name to get the untranslated word, and
    // shows its translation while the name stays the same in each language.
    for (Button* seg : {_segStd.get(), _segFly.get(), _segTombol.get()})
        if (seg)
            if (Text* t = teksDi(seg)) t->setText(T(seg->gameObject().name().substr(7)));
    Tombol(tr(mode), "X", 34, Kartu(), 16, 76, 76, [self] {
        if (self) self->Tutup();
    });

    // Title row: title, fly switch, stand status.
    RectTransform* judul = BarisH(tr(laci), "Judul", 64, 12);
    _judul = Teks(tr(judul), "", 42, TeksH(), -1);
    elemen(_judul->gameObject())->setFlexibleWidth(1);
    _saklar = Tombol(tr(judul), "OFF", 34, Kartu(), 30, 130, 60, [self] {
        if (self) self->SaklarTerbang();
    });
    _saklarTeks = teksDi(_saklar.get());
    _saklarBg = _saklar->gameObject().getComponent<Image>();
    _keterangan = Teks(tr(judul), "", 28, SubH(), 1);
    elemen(_keterangan->gameObject())->setPreferredWidth(230 * _u);

    // Tabs.
    RectTransform* tabs = BarisH(tr(laci), "Tab", 72, 8);
    // The tab buttons are made once and reused for each list. A button knows only its index;
    // Segarkan gives it a name or hides it when the active list is shorter.
    for (int i = 0; i < MAKS_TAB; ++i) {
        Button* b = Tombol(tr(tabs), "", 30, Kartu(), 14, 0, 72, [self, i] {
            if (self) self->PilihTab(i);
        });
        b->gameObject().setName("Tab" + std::to_string(i));
        elemen(b->gameObject())->setFlexibleWidth(1);
        _tabBtn[i] = b;
        _tabTeks[i] = teksDi(b);
    }

    // The two slider rows.
    for (int i = 0; i < 2; ++i) {
        RectTransform* root = Obj("Slider" + std::to_string(i), tr(laci));
        auto* vv = root->gameObject().addComponent<VerticalLayoutGroup>();
        vv->setSpacing(6 * _u);
        vv->setChildControlWidth(true);
        vv->setChildControlHeight(true);
        vv->setChildForceExpandWidth(true);
        vv->setChildForceExpandHeight(false);
        RectTransform* atas = BarisH(tr(root), "Atas", 44, 8);
        // The row's widgets are fixed, while its control pointer is bound by Segarkan. The
        // callbacks therefore pass the row number instead of a control.
        Baris& b = _baris[i];
        b.root = &root->gameObject();
        b.label = Teks(tr(atas), "", 32, SubH(), -1);
        elemen(b.label->gameObject())->setFlexibleWidth(1);
        b.nilai = Teks(tr(atas), "", 34, TeksH(), 1);
        elemen(b.nilai->gameObject())->setPreferredWidth(170 * _u);
        RectTransform* kontrol = BarisH(tr(root), "Kontrol", 88, 14);
        b.kurang = Tombol(tr(kontrol), "-", 48, Kartu(), 16, 88, 88, [self, i] {
            if (self) self->Langkah(i, -1);
        });
        b.slider = BikinSlider(tr(kontrol));
        b.slider->onValueChanged().addListener([self, i](float nilai) {
            if (self) self->GeserSlider(i, nilai);
        });
        b.tambah = Tombol(tr(kontrol), "+", 48, Kartu(), 16, 88, 88, [self, i] {
            if (self) self->Langkah(i, 1);
        });
    }

    // The paddock palette.
    const std::vector<Color> palet = AturPaddockKait::shared().palet ? AturPaddockKait::shared().palet() : std::vector<Color>{};
    RectTransform* pal = Obj("Palet", tr(laci));
    auto* grid = pal->gameObject().addComponent<GridLayoutGroup>();
    grid->setCellSize({70 * _u, 70 * _u});
    grid->setSpacing({10 * _u, 10 * _u});
    grid->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    // Half the colours rounded up per line gives two lines: 11 colours make 6 columns. The fixed
    // height below, twice 70 plus a gap of 10, relies on this.
    grid->setConstraintCount(static_cast<int>((palet.size() + 1) / 2));
    grid->setChildAlignment(TextAnchor::MiddleCenter);
    elemen(pal->gameObject())->setPreferredHeight((10 + 2 * 70) * _u);
    for (size_t i = 0; i < palet.size(); ++i) {
        const int idx = static_cast<int>(i);
        // Entry 0 is labelled "ASLI" and stands for no chosen colour; PilihWarna clears the colour
        // flag for it. Real choices start at index 1.
        Button* b = Tombol(tr(pal), i == 0 ? T("ASLI") : "", 22, palet[i], 14, 0, 0, [self, idx] {
            if (self) self->PilihWarna(idx);
        });
        b->gameObject().setName("Warna" + std::to_string(i));
        // The selection mark is a hollow golden frame reaching 5 units beyond the button. It takes
        // no touches and stays hidden until its colour is the chosen one.
        RectTransform* tanda = Obj("Tanda", &b->transform());
        tanda->setAnchors({0, 0}, {1, 1});
        tanda->setOffsetMin({-5 * _u, -5 * _u});
        tanda->setOffsetMax({5 * _u, 5 * _u});
        tanda->transform().setAsFirstSibling();
        auto* ti = tanda->gameObject().addComponent<Image>();
        ti->setSprite(SprKotak());
        ti->setType(ImageType::Sliced);
        ti->setFillCenter(false);
        ti->setPixelsPerUnitMultiplier(31.0f / (16 * _u));
        ti->setColor(Emas());
        ti->setRaycastTarget(false);
        tanda->gameObject().setActive(false);
        // Button and mark are added in step, so one index means the same colour in both lists and
        // in the palette.
        _warnaBtn.push_back(b);
        _warnaTanda.push_back(&tanda->gameObject());
    }
    pal->gameObject().setActive(false);
    _palet = &pal->gameObject();

    _petunjuk = Teks(tr(laci), "", 28, Emas(), 0);
    elemen(_petunjuk->gameObject())->setPreferredHeight(40 * _u);

    RectTransform* bawah = BarisH(tr(laci), "Bawah", 80, 12);
    Button* reset = Tombol(tr(bawah), "RESET TAB INI", 32, Kartu(), 16, 0, 80, [self] {
        if (self) self->ResetTab();
    });
    elemen(reset->gameObject())->setFlexibleWidth(1);
    if (Text* t = teksDi(reset)) t->setText(T("RESET TAB INI"));
    Button* selesai = Tombol(tr(bawah), "SELESAI", 32, Aksen(), 16, 0, 80, [self] {
        if (self) self->Tutup();
    });
    elemen(selesai->gameObject())->setFlexibleWidth(1);
    if (Text* t = teksDi(selesai)) {
        t->setText(T("SELESAI"));
        t->setColor(TeksAksen());
    }
}

// ---------------------------------------------------------------- state

int ZupAturTerbang::Jenis() const {
    // Gives 0 for a mounted paddock, 1 for the centre stand, 2 for the side stand and -1 for none
    // or no bike. The order decides when several flags are set: an active paddock with a stand
    // model wins.
    const BikeInteraction* b = _bike.get();
    if (!b) return -1;
    if (b->isPaddockActive && b->standModel) return 0;
    if (b->isCenterStandDown) return 1;
    if (b->isSideStandDown) return 2;
    return -1;
}

const std::vector<ZupAturTerbang::Tab>& ZupAturTerbang::DaftarAktif() const {
    // The slider rows keep pointers into these lists, so the lists must not be changed once
    // Segarkan has bound a row. The centre-stand list also serves the side stand and no stand at
    // all, where BisaAtur keeps the controls locked.
    if (_modeTerbang) return _tabFly;
    return Jenis() == 0 ? _tabPaddock : _tabTengah;
}

bool ZupAturTerbang::BisaAtur() const {
    const MotorHeightAdjuster* a = _adj.get();
    if (!_bike || !a) return false;
    // Flight and stand exclude each other: the flight tabs work while flying is on, and the stand
    // tabs work while it is off. On a paddock there must also be a running draft, or a change
    // would have nowhere to go.
    if (_modeTerbang || a->IsFlyActive()) return _modeTerbang && a->IsFlyActive();
    const int j = Jenis();
    return (j == 0 && _pdkAktif) || j == 1;
}

void ZupAturTerbang::TogglePanel() {
    if (_terbuka) Tutup();
    else Buka();
}

// Looks up the local bike at each opening, because it may differ from last time. If the bike or
// its adjuster is missing, the drawer stays closed and a warning is logged.
void ZupAturTerbang::Buka() {
    BodyFlyUI* fly = _fly.get();
    if (!_siap || !fly) return;
    _bike = fly->BikeLokal();
    _adj = fly->AdjLokal();
    if (!_bike || !_adj) {
        Log::warning("[ZupAturTerbang] tidak ada motor lokal, laci tidak dibuka");
        return;
    }
    if (const StandTiltUI* s = _standLama.get()) {
        // The tilt limits come from the old stand UI and are copied to the bike, where Segarkan
        // reads the range of the tilt slider.
        _bike->standTiltMin = s->tiltMin;
        _bike->standTiltMax = s->tiltMax;
    }
    const int j = Jenis();
    // Opens in flight mode when flying is on, or when there is nothing to set on the stand side:
    // no stand down, or the side stand.
    _modeTerbang = _adj->IsFlyActive() || j == -1 || j == 2;
    _tab = 0;
    _terbuka = true;
    _laci->setActive(true);
    _laci->transform().setAsLastSibling();
    Segarkan();
    if (Text* t = _tombolAturTeks.get()) t->setColor(TeksH());
    Log::info("[ZupAturTerbang] dibuka: " + Judul());
}

// Works on a drawer that is already closed too; then there is no log line. Ending the paddock
// draft here is what stores its changes.
void ZupAturTerbang::Tutup() {
    if (_terbuka && _adj)
        Log::info("[ZupAturTerbang] ditutup: terbang " + std::string(_adj->IsFlyActive() ? "ON" : "OFF") +
                  " tinggi " + Meter(_adj->BodyLiftY()) + " miring " + Derajat(_adj->FlyPitch()));
    _terbuka = false;
    SelesaiPaddock();
    if (GameObject* l = _laci.get()) l->setActive(false);
    if (Text* t = _tombolAturTeks.get()) t->setColor(Emas());
}

void ZupAturTerbang::PilihMode(bool terbang) {
    // Going to flight mode stores and ends the paddock draft. Coming back, Segarkan starts a new
    // one from the stored values if the paddock is still mounted.
    if (terbang) SelesaiPaddock();
    _modeTerbang = terbang;
    _tab = 0;
    Segarkan();
}

void ZupAturTerbang::PilihTab(int index) {
    _tab = index;
    Segarkan();
}

void ZupAturTerbang::ResetTab() {
    const auto& daftar = DaftarAktif();
    // The bounds and lock tests come first, so nothing is reset while the controls are locked. The
    // refresh afterwards is needed because a reset changes the bike or the draft and not the
    // sliders.
    if (_tab >= 0 && _tab < static_cast<int>(daftar.size()) && BisaAtur() && daftar[_tab].reset) daftar[_tab].reset();
    Segarkan();
}

void ZupAturTerbang::SaklarTerbang() {
    if (MotorHeightAdjuster* a = _adj.get()) a->SetFlyMode(!a->IsFlyActive());
    Segarkan();
}

void ZupAturTerbang::gayaSegmen(Button* b, bool aktif) {
    warnaTombol(b, aktif ? Aksen() : kBening, aktif ? TeksAksen() : SubH());
}

void ZupAturTerbang::warnaTombol(Button* b, const Color& latar, const Color& teks) {
    if (!b) return;
    if (auto* img = b->gameObject().getComponent<Image>()) img->setColor(latar);
    if (Text* t = teksDi(b)) t->setColor(teks);
}

// Brings each widget in line with the bike. The order matters: the paddock draft is ended or
// started first, then the active list is chosen, then the lock is read, and the widgets are filled
// last.
void ZupAturTerbang::Segarkan() {
    MotorHeightAdjuster* a = _adj.get();
    BikeInteraction* bike = _bike.get();
    if (!bike || !a) return;
    const int j = Jenis();
    // This and the stand kind are remembered so that update can notice a change made elsewhere and
    // refresh again.
    _flyLalu = a->IsFlyActive();
    if (j != _jenisLalu) {
        _jenisLalu = j;
        if (j != 0) SelesaiPaddock();
    }
    // Must run before BisaAtur below, which needs the draft to be active for the paddock tabs.
    if (!a->IsFlyActive() && j == 0 && !_modeTerbang) MulaiPaddock();
    const auto& daftar = DaftarAktif();
    // The new list may be shorter: going from the sixth paddock tab to the centre stand, which has
    // one tab, falls back to the first.
    if (_tab >= static_cast<int>(daftar.size())) _tab = 0;
    const bool bisa = BisaAtur();

    gayaSegmen(_segStd.get(), !_modeTerbang);
    gayaSegmen(_segFly.get(), _modeTerbang);
    gayaSegmen(_segTombol.get(), false);

    if (Text* t = _judul.get())
        t->setText(T(_modeTerbang ? "ATUR TERBANG" : j == 0 ? "ATUR PADDOCK" : j == 1 ? "ATUR STD TENGAH" : "ATUR STANDAR"));
    if (Button* s = _saklar.get()) {
        s->gameObject().setActive(_modeTerbang);
        const bool on = a->IsFlyActive();
        if (Text* t = _saklarTeks.get()) t->setText(on ? "ON" : "OFF");
        warnaTombol(s, on ? Aksen() : Kartu(), on ? TeksAksen() : TeksH());
    }
    if (Text* t = _keterangan.get()) {
        t->gameObject().setActive(!_modeTerbang);
        t->setText(T(j == 0 ? "Paddock terpasang" : j == 1 ? "Std tengah turun" : j == 2 ? "Std samping" : "Standar naik"));
    }
    for (int i = 0; i < MAKS_TAB; ++i) {
        Button* b = _tabBtn[i].get();
        if (!b) continue;
        const bool ada = i < static_cast<int>(daftar.size());
        b->gameObject().setActive(ada);
        if (!ada) continue;
        if (Text* t = _tabTeks[i].get()) t->setText(T(daftar[i].nama));
        warnaTombol(b, i == _tab ? Aksen() : Kartu(), i == _tab ? TeksAksen() : TeksH());
        // In flight mode the tabs can be browsed even while flying is off; the sliders below stay
        // locked then.
        b->setInteractable(bisa || _modeTerbang);
    }
    const Tab* tab = _tab < static_cast<int>(daftar.size()) ? &daftar[_tab] : nullptr;
    const bool palet = tab && tab->palet;
    if (GameObject* p = _palet.get()) p->setActive(palet);
    const int warna = bisa ? IndeksWarna() : -1;
    for (size_t i = 0; i < _warnaBtn.size(); ++i) {
        if (Button* b = _warnaBtn[i].get()) b->setInteractable(bisa);
        if (GameObject* m = _warnaTanda[i].get()) m->setActive(static_cast<int>(i) == warna);
    }

    // While this is set, GeserSlider drops slider reports. New limits can make a slider move its
    // old value, and that value would otherwise be written to the bike through the newly bound
    // control.
    _sibukIsi = true;
    for (int i = 0; i < 2; ++i) {
        Baris& r = _baris[i];
        // A row without a control in this tab gets null and is hidden, and the handlers treat null
        // as nothing to do.
        r.k = tab && !palet && i < static_cast<int>(tab->isi.size()) ? &tab->isi[i] : nullptr;
        if (GameObject* g = r.root.get()) g->setActive(r.k != nullptr);
        if (!r.k) continue;
        float lo = r.k->min, hi = r.k->max;
        if (!_modeTerbang && j != 0 && i == 0) {
            lo = bike->standTiltMin;
            hi = bike->standTiltMax;
        }
        Slider* s = r.slider.get();
        if (Text* t = r.label.get()) t->setText(T(r.k->label));
        if (s) {
            s->setMinValue(lo);
            s->setMaxValue(hi);
            // An unlocked slider shows the real value held within the range. A locked one rests at
            // the point of the range nearest to 0: 0 for -20..20, and 10 for 10..300.
            const float nilai = bisa ? std::clamp(r.k->ambil(), lo, hi) : (lo > 0 ? lo : std::min(0.0f, hi));
            s->setValueWithoutNotify(nilai);
            s->setInteractable(bisa);
        }
        // The text comes from the slider's own value, so number and handle agree even when the
        // real value lay outside the range.
        if (Text* t = r.nilai.get()) t->setText(bisa && s ? r.k->tulis(s->value()) : "-");
        if (Button* b = r.kurang.get()) b->setInteractable(bisa);
        if (Button* b = r.tambah.get()) b->setInteractable(bisa);
    }
    _sibukIsi = false;

    if (Text* t = _petunjuk.get()) {
        t->gameObject().setActive(!bisa);
        t->setText(T(_modeTerbang            ? "Nyalakan ON dulu untuk atur terbang"
                     : a->IsFlyActive()      ? "Matikan terbang dulu untuk atur standar"
                     : j == 2                ? "Std samping tidak bisa diatur. Pasang paddock / std tengah"
                                             : "Turunkan paddock / std tengah dulu"));
    }
}

// Receives slider moves from dragging and from the step buttons. The lock is tested again here
// because the bike's state may have changed since the last refresh. A dragged value is passed on
// as it is, without rounding to the step.
void ZupAturTerbang::GeserSlider(int baris, float nilai) {
    if (_sibukIsi || baris < 0 || baris > 1) return;
    Baris& r = _baris[baris];
    if (!r.k || !BisaAtur()) return;
    r.k->set(nilai);
    if (Text* t = r.nilai.get()) t->setText(r.k->tulis(nilai));
}

void ZupAturTerbang::Langkah(int baris, int arah) {
    if (baris < 0 || baris > 1) return;
    Baris& r = _baris[baris];
    Slider* s = r.slider.get();
    if (!r.k || !s || !BisaAtur()) return;
    // Moves one step and then snaps to the grid: with step 0.05, plus takes 0.98 to 1.03 and then
    // to 1.05. The second clamp matters when a limit does not lie on the grid. Setting the value
    // notifies the slider's listener, and through it GeserSlider writes to the bike.
    const float v = std::clamp(s->value() + arah * r.k->step, s->minValue(), s->maxValue());
    // Steps land on the step's own grid, so twenty steps of 0.05 read 1.00 exactly.
    s->setValue(std::clamp(std::round(v / r.k->step) * r.k->step, s->minValue(), s->maxValue()));
}

// ---------------------------------------------------------------- colours and paddock

int ZupAturTerbang::IndeksWarna() const {
    const std::vector<Color> palet = AturPaddockKait::shared().palet ? AturPaddockKait::shared().palet() : std::vector<Color>{};
    // No chosen colour maps to entry 0. Otherwise the search starts at 1, ignores alpha and allows
    // a difference under 0.01 per channel; a colour that is not in the palette gives -1, which
    // marks nothing.
    if (!_pdkIsi.adaWarna) return 0;
    if (palet.size() <= 1) return -1;
    for (size_t i = 1; i < palet.size(); ++i) {
        const Color& c = palet[i];
        if (std::fabs(c.r - _pdkIsi.warna.r) < 0.01f && std::fabs(c.g - _pdkIsi.warna.g) < 0.01f &&
            std::fabs(c.b - _pdkIsi.warna.b) < 0.01f)
            return static_cast<int>(i);
    }
    return -1;
}

void ZupAturTerbang::PilihWarna(int index) {
    if (!BisaAtur() || !_pdkAktif) return;
    const std::vector<Color> palet = AturPaddockKait::shared().palet ? AturPaddockKait::shared().palet() : std::vector<Color>{};
    if (index < 0 || index >= static_cast<int>(palet.size())) return;
    // Entry 0 clears just the flag and leaves the last colour in the draft, where it has no effect
    // on the palette mark.
    _pdkIsi.adaWarna = index > 0;
    if (index > 0) _pdkIsi.warna = palet[index];
    PratinjauPaddock();
    // The marks are updated directly, since no other widget depends on the colour and a full
    // refresh is not needed.
    for (size_t i = 0; i < _warnaTanda.size(); ++i)
        if (GameObject* m = _warnaTanda[i].get()) m->setActive(static_cast<int>(i) == index);
}

void ZupAturTerbang::MulaiPaddock() {
    BikeInteraction* b = _bike.get();
    GameObject* stand = b ? b->standModel.get() : nullptr;
    if (!stand) return;
    // Segarkan calls this on each refresh, so a draft for the same bike and stand must be kept;
    // starting over would throw away the changes made so far. A different bike or stand ends the
    // old draft first, which stores it.
    if (_pdkAktif && _pdkBike.get() == b && _pdkStand.get() == stand) return;
    SelesaiPaddock();
    const auto* mm = b->getComponent<MotorModManager>();
    // A bike without an id gets no draft, because the values are stored under that id; BisaAtur
    // then keeps the paddock tabs locked.
    if (!mm || mm->motorIDString.empty()) return;
    AturPaddockKait& k = AturPaddockKait::shared();
    _pdkBike = b;
    _pdkStand = stand;
    _pdkMotorID = mm->motorIDString;
    _pdkNama = k.namaPaddock ? k.namaPaddock(stand) : stand->name();
    // The defaults are kept beside the draft for the tab resets. The draft itself starts from the
    // stored values if there are any, else from these defaults.
    _pdkBawaan = k.bawaan ? k.bawaan(_pdkMotorID, _pdkNama, b->paddockFrontLiftAngle) : AturPaddockKait::Isi{};
    auto tersimpan = k.bacaTersimpan ? k.bacaTersimpan(_pdkMotorID, _pdkNama) : std::nullopt;
    _pdkIsi = tersimpan ? *tersimpan : _pdkBawaan;
    _pdkAktif = true;
    // A fresh draft counts as unchanged, so opening and closing the drawer without touching
    // anything stores and sends nothing.
    _pdkUbah = false;
}

void ZupAturTerbang::PratinjauPaddock() {
    if (!_pdkAktif) return;
    _pdkUbah = true;
    AturPaddockKait& k = AturPaddockKait::shared();
    if (BikeInteraction* b = _pdkBike.get()) {
        // The preview is handed over before the paddock is applied again, so the new values are in
        // place when the bike lines up.
        if (k.setPratinjau) k.setPratinjau(b->transform(), _pdkNama, _pdkIsi, false);
        b->TerapkanUlangPaddock();
    }
}

void ZupAturTerbang::SelesaiPaddock() {
    if (!_pdkAktif) return;
    // Cleared first, so a second call during or after the steps below returns at once and nothing
    // is stored twice.
    _pdkAktif = false;
    AturPaddockKait& k = AturPaddockKait::shared();
    if (k.hapusPratinjau) k.hapusPratinjau();
    BikeInteraction* b = _pdkBike.get();
    if (_pdkUbah && !_pdkMotorID.empty()) {
        // The local store comes before the cloud save and the resend to the room, so both start
        // once the new values are stored.
        if (k.simpan) k.simpan(_pdkMotorID, _pdkNama, _pdkIsi);
        if (const auto& cloud = MotorHeightNet::kait().saveToCloud) cloud();
        if (b)
            if (const auto& kirim = MotorHeightNet::kait().kirimUlangModifan) kirim(b->gameObject());
        Log::info("[ZupAturTerbang] paddock " + _pdkNama + " " + _pdkMotorID + " tersimpan");
    }
    // Applied last, when the preview is gone and the values are stored, so the bike no longer
    // depends on the draft. It also runs for an unchanged draft, but not when the stand no longer
    // exists.
    if (b && _pdkStand) b->TerapkanUlangPaddock();
    _pdkBike = nullptr;
    _pdkStand = nullptr;
    _pdkUbah = false;
}

// ---------------------------------------------------------------- watch and text reads

void ZupAturTerbang::update() {
    if (!_siap || !_terbuka) return;
    BodyFlyUI* fly = _fly.get();
    GameObject* panel = fly ? fly->panel.get() : nullptr;
    // The drawer does not sit under the panel and would stay on screen by itself, so it is closed
    // here when the panel is hidden or the bike or adjuster is gone.
    if (!panel || !panel->activeInHierarchy() || !_bike || !_adj) {
        Tutup();
        return;
    }
    // Catches flying or the stand being switched outside the drawer; the comparison avoids a full
    // refresh on each frame.
    if (_adj->IsFlyActive() != _flyLalu || Jenis() != _jenisLalu) Segarkan();
}

void ZupAturTerbang::onDisable() {
    // update no longer runs once the component is disabled, so the drawer has to be closed and its
    // draft stored here.
    if (_terbuka) Tutup();
}

void ZupAturTerbang::onDestroy() {
    // The drawer is a child of the root canvas and not of this object, so it must be destroyed
    // separately or it would be left behind.
    SelesaiPaddock();
    if (GameObject* l = _laci.get()) destroy(l);
}

std::string ZupAturTerbang::Judul() const { return _judul ? _judul->text() : std::string(); }
std::string ZupAturTerbang::Keterangan() const {
    // The status text is hidden and not cleared in flight mode, so a hidden one reads as empty
    // here.
    return _keterangan && _keterangan->gameObject().activeSelf() ? _keterangan->text() : std::string();
}
std::string ZupAturTerbang::Petunjuk() const { return _petunjuk ? _petunjuk->text() : std::string(); }
bool ZupAturTerbang::PetunjukTampil() const { return _petunjuk && _petunjuk->gameObject().activeSelf(); }
// A row number other than 0 or 1 gives an empty text; a locked row reads "-".
std::string ZupAturTerbang::NilaiTeks(int baris) const {
    if (baris < 0 || baris > 1) return {};
    const Text* t = _baris[baris].nilai.get();
    return t ? t->text() : std::string();
}
Slider* ZupAturTerbang::SliderBaris(int baris) const {
    return baris >= 0 && baris <= 1 ? _baris[baris].slider.get() : nullptr;
}

}  // namespace zup::game
