// The layout editor's screen, panel and handles.
#include "game/hud/layout/ZupTataTombolUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/shell/ShellScenes.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScreen.h"

namespace zup::game {

namespace {

constexpr const char* kMinus = "\xE2\x88\x92";  // U+2212
constexpr int kLayerUi = 5;

// Maps 0-255 channels to the 0-1 range that Color uses, alpha included: an alpha of 200 becomes
// about 0.784.
constexpr Color dari255(float r, float g, float b, float a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

struct Sprites {
    std::shared_ptr<Sprite> kotak, bingkai, bulat;
};

// The cache is a function-local static, so it starts empty on first use and lives until the
// program ends. The Spr getters fill each slot on demand, and reopening the editor reuses the same
// textures.
Sprites& sprites() {
    static Sprites s;
    return s;
}

// px must hold exactly 64 x 64 RGBA pixels, 16384 bytes, and is moved into the texture. The one
// border value applies to all four sides for nine-slice drawing; 0 means the sprite is drawn
// whole.
std::shared_ptr<Sprite> jadikanSprite(std::vector<uint8_t> px, const char* nama, float border) {
    auto tex = UiTexture::create(64, 64, std::move(px), nama);
    return Sprite::create(tex, Rect{0, 0, 64, 64}, {0.5f, 0.5f}, 100.0f, Vector4{border, border, border, border}, nama);
}

void warnaiTombol(Button* b, Image* bg, Text* teks, const Color& latar, const Color& warnaTeks) {
    if (bg) bg->setColor(latar);
    if (teks) teks->setColor(warnaTeks);
    (void)b;
}

// Returns the object's existing LayoutElement or adds one. Teks and Tombol already attach one, so
// callers that later set a width or ignoreLayout change that same component instead of adding a
// second with competing values.
LayoutElement* elemenTata(GameObject& go) {
    LayoutElement* le = go.getComponent<LayoutElement>();
    return le ? le : go.addComponent<LayoutElement>();
}

}  // namespace

// --- Palette ---

Color ZupTataTombolUI::Garis() { return ZupTemaUI::Garis(dari255(90, 96, 106, 255)); }
Color ZupTataTombolUI::Panel() { return ZupTemaUI::Panel(dari255(27, 30, 35, 200)); }
Color ZupTataTombolUI::Kartu() { return ZupTemaUI::Kartu(dari255(42, 47, 54, 255)); }
Color ZupTataTombolUI::Rel() { return ZupTemaUI::Latar(dari255(58, 64, 72, 255)); }
Color ZupTataTombolUI::Aksen() { return ZupTemaUI::Aksen(dari255(79, 168, 42, 255)); }
Color ZupTataTombolUI::TeksAksen() { return ZupTemaUI::TeksDiAksen(dari255(255, 255, 255, 255)); }
Color ZupTataTombolUI::TeksH() { return ZupTemaUI::Teks(dari255(244, 248, 255, 255)); }
Color ZupTataTombolUI::SubH() { return ZupTemaUI::Redup(dari255(200, 210, 224, 255)); }
Color ZupTataTombolUI::Emas() { return ZupTemaUI::Koin(dari255(255, 198, 26, 255)); }
Color ZupTataTombolUI::Biru() { return ZupTemaUI::Info(dari255(55, 138, 221, 255)); }
Color ZupTataTombolUI::Merah() { return ZupTemaUI::Merah(dari255(255, 92, 92, 255)); }

// --- Sprites ---

std::shared_ptr<Sprite> ZupTataTombolUI::BikinKotak(bool bingkai) {
    // Draws a white shape by distance from a 4 x 4 core in the middle (30 to 34 on both axes),
    // which gives a square with corners of radius 30. Only alpha varies, so setColor can tint it
    // to any colour. Pixel (0, 0) has dx = dy = 29.5, so r is about 41.7 and alpha is 0; pixel (0,
    // 32) has r = 29.5 and is fully opaque.
    std::vector<uint8_t> px(64 * 64 * 4);
    for (int j = 0; j < 64; ++j) {
        for (int i = 0; i < 64; ++i) {
            const float x = static_cast<float>(i) + 0.5f, y = static_cast<float>(j) + 0.5f;
            const float dx = std::max({30.0f - x, 0.0f, x - 34.0f});
            const float dy = std::max({30.0f - y, 0.0f, y - 34.0f});
            const float r = std::sqrt(dx * dx + dy * dy);
            // The half-pixel offset gives a one-pixel soft edge: alpha is 1 up to r = 29.5, 0.5 at
            // r = 30 and 0 from r = 30.5.
            float a = std::clamp(30.0f - r + 0.5f, 0.0f, 1.0f);
            // The frame version also cuts out the inside: alpha is 0 up to r = 24.5 and full from
            // r = 25.5, leaving a ring about 5 pixels thick.
            if (bingkai) a *= std::clamp(r - 25.0f + 0.5f, 0.0f, 1.0f);
            uint8_t* p = &px[(static_cast<size_t>(j) * 64 + i) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
        }
    }
    // A border of 31 on each side leaves the 2 middle pixels to stretch. Those columns and rows
    // lie inside the flat core, so stretching them does not distort the corners. The 31 also
    // appears in every setPixelsPerUnitMultiplier call, so the two must change together.
    return jadikanSprite(std::move(px), bingkai ? "TataTombol_Bingkai" : "TataTombol_Kotak", 31);
}

std::shared_ptr<Sprite> ZupTataTombolUI::SprKotak() {
    if (!sprites().kotak) sprites().kotak = BikinKotak(false);
    return sprites().kotak;
}

std::shared_ptr<Sprite> ZupTataTombolUI::SprBingkai() {
    if (!sprites().bingkai) sprites().bingkai = BikinKotak(true);
    return sprites().bingkai;
}

std::shared_ptr<Sprite> ZupTataTombolUI::SprBulat() {
    if (!sprites().bulat) {
        std::vector<uint8_t> px(64 * 64 * 4);
        for (int j = 0; j < 64; ++j) {
            for (int i = 0; i < 64; ++i) {
                const float dx = static_cast<float>(i) + 0.5f - 32.0f, dy = static_cast<float>(j) + 0.5f - 32.0f;
                // A disc of radius 31.5 around the centre (32, 32), with the same one-pixel soft
                // edge as the square. It is drawn whole for the slider knob, so it gets no
                // nine-slice border.
                const float a = std::clamp(31.5f - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
                uint8_t* p = &px[(static_cast<size_t>(j) * 64 + i) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
            }
        }
        sprites().bulat = jadikanSprite(std::move(px), "TataTombol_Bulat", 0);
    }
    return sprites().bulat;
}

// --- Widget kit ---

RectTransform* ZupTataTombolUI::Obj(const std::string& nama, Transform* induk) {
    RectTransform* rt = RectTransform::create(nama, induk);
    // Passing false keeps the local position and scale when the parent is set, so a new object
    // lines up with its parent rather than holding a world position and picking up a compensating
    // scale from the scaled canvas.
    if (induk) rt->transform().setParent(induk, false);
    rt->gameObject().setLayer(kLayerUi);
    return rt;
}

// Fills the parent, leaving a margin of inset units on each side. A negative inset grows past the
// parent: the handle frame uses -4 to stand 4 units outside its handle.
void ZupTataTombolUI::Stretch(RectTransform* rt, float inset) {
    if (!rt) return;
    rt->setAnchors({0, 0}, {1, 1});
    rt->setOffsetMin({inset, inset});
    rt->setOffsetMax({-inset, -inset});
}

// A row that sizes its children from their LayoutElements. Since force-expand is off, spare width
// goes only to children with a flexible width, so a row usually needs one, such as the slider or
// the title, to push the rest to the right.
RectTransform* ZupTataTombolUI::Baris(Transform* induk, const std::string& nama, float tinggi, float jarak) {
    RectTransform* rt = Obj(nama, induk);
    auto* h = rt->gameObject().addComponent<HorizontalLayoutGroup>();
    h->setSpacing(jarak);
    h->setChildAlignment(TextAnchor::MiddleLeft);
    h->setChildControlWidth(true);
    h->setChildControlHeight(true);
    h->setChildForceExpandWidth(false);
    h->setChildForceExpandHeight(false);
    elemenTata(rt->gameObject())->setPreferredHeight(tinggi);
    return rt;
}

Text* ZupTataTombolUI::Teks(Transform* induk, const std::string& isi, float ukuran, const Color& warna, TextAlignment rata) {
    RectTransform* rt = Obj("Teks", induk);
    Text* t = rt->gameObject().addComponent<Text>();
    if (font_) t->setFont(font_);
    t->setText(isi);
    t->setFontSize(ukuran);
    t->setAutoSize(true);
    // Text may shrink to 70% of its size but not below 28: size 40 can go down to 28, while size
    // 30 also stops at 28 instead of 21. Sizes passed in this code are 28 or more, so the minimum
    // does not exceed the maximum.
    t->setFontSizeMin(std::max(ukuran * 0.7f, 28.0f));
    t->setFontSizeMax(ukuran);
    t->setFontStyle(FontStyles::Bold);
    t->setColor(warna);
    t->setAlignment(rata);
    // Text takes no touches, so a tap on a label reaches the button or handle beneath it.
    t->setRaycastTarget(false);
    elemenTata(rt->gameObject());
    ZupTemaUI::GayaTeks(t, ZupTemaUI::PeranDariUkuran(ukuran));
    return t;
}

Button* ZupTataTombolUI::Tombol(Transform* induk, const std::string& teks, Text** label, float ukuranTeks,
                                const Color& latar, const Color& warnaTeks, float sudut, float lebar, float tinggi) {
    // Cleared first, so a button made with empty text leaves the caller with null rather than an
    // uninitialised pointer.
    if (label) *label = nullptr;
    RectTransform* rt = Obj("Tombol_" + teks, induk);
    Image* img = rt->gameObject().addComponent<Image>();
    img->setSprite(SprKotak());
    img->setType(ImageType::Sliced);
    img->setColor(latar);
    // The multiplier shrinks the 31-pixel border to the wanted corner size: sudut 12 gives 31 /
    // 12, about 2.58, and so a corner of about 12 units when canvas and sprite use the same pixels
    // per unit. The lower limit of 1 prevents division by zero.
    img->setPixelsPerUnitMultiplier(31.0f / std::max(sudut, 1.0f));
    Button* b = rt->gameObject().addComponent<Button>();
    b->setTargetGraphic(img);
    ColorBlock warna = b->colors();
    warna.pressedColor = {0.8f, 0.8f, 0.8f, 1};
    warna.disabledColor = {0.6f, 0.6f, 0.6f, 0.5f};
    b->setColors(warna);
    LayoutElement* le = elemenTata(rt->gameObject());
    // A width of 0 sets neither preferred nor minimum width, leaving the row's flexible weights to
    // decide, as the bottom buttons do. A height of 0 falls back to 64.
    if (lebar > 0) {
        le->setPreferredWidth(lebar);
        le->setMinWidth(lebar);
    }
    le->setPreferredHeight(tinggi > 0 ? tinggi : 64);
    if (!teks.empty()) {
        Text* t = Teks(&rt->transform(), ZupBahasa::T(teks), ukuranTeks, warnaTeks, TextAlignment::Center);
        Stretch(RectTransform::find(t->gameObject()), 4);
        // The label is stretched over the button with a 4-unit margin, so it opts out of layout;
        // the button's size comes from its own LayoutElement and does not follow the length of the
        // translated text.
        elemenTata(t->gameObject())->setIgnoreLayout(true);
        if (label) *label = t;
    }
    return b;
}

void ZupTataTombolUI::Langkah(Slider* s, int arah, float langkah) {
    if (!s || !s->isInteractable()) return;
    const float lo = std::min(s->minValue(), s->maxValue()), hi = std::max(s->minValue(), s->maxValue());
    // Uses setValue rather than setValueWithoutNotify, so a step button runs the same listener as
    // dragging the knob. The clamp turns the last step into a shorter one: 0.78 plus 0.05 stops at
    // a maximum of 0.8.
    s->setValue(std::clamp(s->value() + static_cast<float>(arah) * langkah, lo, hi));
}

Slider* ZupTataTombolUI::BikinSlider(Transform* induk) {
    RectTransform* rt = Obj("Slider", induk);
    LayoutElement* le = elemenTata(rt->gameObject());
    le->setFlexibleWidth(1);
    le->setPreferredHeight(60);
    const auto pita = [](RectTransform* r) {
        r->setAnchors({0, 0.5f}, {1, 0.5f});
        r->setSizeDelta({0, 12});
        r->setAnchoredPosition({0, 0});
    };
    const auto kotak = [](GameObject& go, const Color& warna, bool target) {
        Image* img = go.addComponent<Image>();
        img->setSprite(SprKotak());
        img->setType(ImageType::Sliced);
        img->setColor(warna);
        img->setPixelsPerUnitMultiplier(31.0f / 6.0f);
        img->setRaycastTarget(target);
        return img;
    };
    // Children draw in creation order: track, fill, then knob. The track accepts touches and the
    // fill does not, so presses on the filled part land on the track.
    RectTransform* rel = Obj("Rel", &rt->transform());
    pita(rel);
    kotak(rel->gameObject(), Rel(), true);

    RectTransform* isiArea = Obj("Isi Area", &rt->transform());
    pita(isiArea);
    RectTransform* isi = Obj("Isi", &isiArea->transform());
    Stretch(isi, 0);
    kotak(isi->gameObject(), Aksen(), false);

    RectTransform* area = Obj("Pegangan Area", &rt->transform());
    area->setAnchors({0, 0.5f}, {1, 0.5f});
    // The knob's area is 40 units narrower than the slider, matching the 40-unit knob. On a
    // 300-unit slider the knob's centre therefore runs from 20 to 280 and the knob stays inside at
    // both ends.
    area->setSizeDelta({-40, 40});
    area->setAnchoredPosition({0, 0});
    RectTransform* knob = Obj("Pegangan", &area->transform());
    knob->setAnchors({0, 0}, {0, 1});
    knob->setSizeDelta({40, 0});
    Image* knobImg = knob->gameObject().addComponent<Image>();
    knobImg->setSprite(SprBulat());
    knobImg->setColor(Aksen());
    RectTransform* dalam = Obj("Dalam", &knob->transform());
    Stretch(dalam, 6);
    Image* dalamImg = dalam->gameObject().addComponent<Image>();
    dalamImg->setSprite(SprBulat());
    dalamImg->setColor(Color::white());
    dalamImg->setRaycastTarget(false);

    // The Slider is added last because it needs the fill and knob rects, which it then drives from
    // its value. Their anchors should not be set by hand afterwards.
    Slider* s = rt->gameObject().addComponent<Slider>();
    s->setDirection(SliderDirection::LeftToRight);
    s->setFillRect(isi);
    s->setHandleRect(knob);
    s->setTargetGraphic(knobImg);
    ColorBlock warna = s->colors();
    warna.disabledColor = {0.6f, 0.6f, 0.6f, 0.5f};
    s->setColors(warna);
    return s;
}

Slider* ZupTataTombolUI::BarisSlider(Transform* induk, const std::string& label, float min, float maks, float langkah,
                                     std::function<void(float)> aksi, Text** nilai, std::vector<Button*>* tombolLangkah) {
    RectTransform* baris = Baris(induk, "Baris_" + label, 60, 10);
    Text* judul = Teks(&baris->transform(), ZupBahasa::T(label), 30, TeksH(), TextAlignment::Left);
    elemenTata(judul->gameObject())->setPreferredWidth(250);
    Button* kurang = Tombol(&baris->transform(), kMinus, nullptr, 40, Kartu(), TeksH(), 12, 60, 60);
    Slider* s = BikinSlider(&baris->transform());
    s->setMinValue(min);
    s->setMaxValue(maks);
    // The listener is attached after the range, so a value change caused by setting the minimum or
    // maximum cannot reach aksi and be taken for the player's input.
    if (aksi) s->onValueChanged().addListener(std::move(aksi));
    Button* tambah = Tombol(&baris->transform(), "+", nullptr, 40, Kartu(), TeksH(), 12, 60, 60);
    Text* angka = Teks(&baris->transform(), "100%", 30, SubH(), TextAlignment::Right);
    elemenTata(angka->gameObject())->setPreferredWidth(90);
    angka->setWordWrapping(false);  // "100%" on one line, never split at the sign
    if (nilai) *nilai = angka;
    if (tombolLangkah) {
        tombolLangkah->push_back(kurang);
        tombolLangkah->push_back(tambah);
    }
    // The step buttons hold a Ref to the slider instead of a raw pointer, and Langkah does nothing
    // if it resolves to null or if the slider is disabled.
    Ref<Slider> ref = s;
    kurang->onClick().addListener([ref, langkah] { Langkah(ref.get(), -1, langkah); });
    tambah->onClick().addListener([ref, langkah] { Langkah(ref.get(), +1, langkah); });
    return s;
}

std::string ZupTataTombolUI::Persen(float nilai) {
    // The default rounding mode rounds halves to even.
    const double p = std::nearbyint(static_cast<double>(nilai) * 100.0);
    char buf[32];
    // A tiny negative input rounds to negative zero, which would print as \"-0%\"; comparing with
    // 0 replaces it with a plain zero. For the half-way rule, 0.125 gives 12% and 0.375 gives 38%.
    std::snprintf(buf, sizeof buf, "%.0f%%", p == 0 ? 0.0 : p);
    return buf;
}

// --- Screen ---

void ZupTataTombolUI::Mulai(ZupHudRapi& hud) {
    // hr_ and font_ must be set before any widget is built: Teks reads font_, and the panel and
    // handles find the HUD through hud().
    hr_ = &hud;
    font_ = hud.FontHud();
    GameObject& go = gameObject();
    go.setLayer(kLayerUi);
    Canvas* c = go.getComponent<Canvas>() ? go.getComponent<Canvas>() : go.addComponent<Canvas>();
    c->setRenderMode(RenderMode::ScreenSpaceOverlay);
    c->setSortingOrder(Urutan);
    auto* scaler = go.addComponent<CanvasScaler>();
    scaler->setUiScaleMode(UiScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution(Vector2(1920, 1080));
    scaler->setScreenMatchMode(ScreenMatchMode::MatchWidthOrHeight);
    // Matching on height alone keeps the canvas 1080 units tall on every screen; only its width in
    // units changes with the aspect ratio.
    scaler->setMatchWidthOrHeight(1.0f);
    go.addComponent<GraphicRaycaster>();
    kanvas_ = &RectTransform::of(go);
    Stretch(kanvas_.get(), 0);

    // Sibling order sets both drawing and touch priority, so the dim layer is made first, then the
    // handle layer, then the panel. A tap that misses both handles and panel lands on the dim
    // layer and clears the selection.
    RectTransform* redup = Obj("Redup", &go.transform());
    Stretch(redup, 0);
    Image* gelap = redup->gameObject().addComponent<Image>();
    gelap->setColor({0, 0, 0, 0.35f});
    Button* lepas = redup->gameObject().addComponent<Button>();
    lepas->setTransition(Transition::None);
    lepas->setTargetGraphic(gelap);
    lepas->onClick().addListener([this] { Pilih(nullptr); });

    wadahPegangan_ = Obj("Pegangan", &go.transform());
    Stretch(wadahPegangan_.get(), 0);

    BangunPanel();
    // Forces a layout pass now, so the rects are up to date when SegarkanPegangan measures the
    // controls to place the first handles.
    Canvas::forceUpdateCanvases();
    SegarkanPegangan();
    cekLagi_ = Time::unscaledTime() + JedaCek;
    // Selecting nothing also fills in the panel's texts, slider values and enabled states, so it
    // has to come after BangunPanel has created those widgets.
    Pilih(nullptr);
    Log::info(std::string("[HudRapi] atur tombol dibuka: ") + (hud.EditJalan() ? "JALAN" : "NAIK"));
}

// Builds the panel top to bottom: title, selected button with its visibility switch, two sliders,
// hint, then the bottom buttons. Width is fixed and height follows the rows. The title's mode is
// read once here, so it does not follow a later mode change.
void ZupTataTombolUI::BangunPanel() {
    RectTransform* p = Obj("Panel", &gameObject().transform());
    panel_ = p;
    p->setSizeDelta({LebarPanel, 0});
    Image* garis = p->gameObject().addComponent<Image>();
    garis->setSprite(SprKotak());
    garis->setType(ImageType::Sliced);
    garis->setColor(Garis());
    garis->setPixelsPerUnitMultiplier(31.0f / 24.0f);
    p->gameObject().addComponent<ContentSizeFitter>()->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);

    RectTransform* latar = Obj("Latar", &p->transform());
    Stretch(latar, 3);
    // The background sits 3 units inside the outline image, which leaves the outline showing as a
    // border. Without ignoreLayout the vertical group would treat it as one more row.
    elemenTata(latar->gameObject())->setIgnoreLayout(true);
    Image* latarImg = latar->gameObject().addComponent<Image>();
    latarImg->setSprite(SprKotak());
    latarImg->setType(ImageType::Sliced);
    latarImg->setColor(Panel());
    latarImg->setRaycastTarget(false);
    latarImg->setPixelsPerUnitMultiplier(31.0f / 24.0f);

    auto* v = p->gameObject().addComponent<VerticalLayoutGroup>();
    v->setPadding(RectOffset{22, 22, 16, 18});
    v->setSpacing(10);
    v->setChildControlWidth(true);
    v->setChildControlHeight(true);
    v->setChildForceExpandWidth(true);
    v->setChildForceExpandHeight(false);

    ZupHudRapi* h = hud();
    const bool jalan = h && h->EditJalan();
    RectTransform* judul = Baris(&p->transform(), "Judul", 56, 12);
    Text* jt = Teks(&judul->transform(), ZupBahasa::T(jalan ? "ATUR TOMBOL \xC2\xB7 JALAN KAKI" : "ATUR TOMBOL \xC2\xB7 NAIK MOTOR"),
                    40, TeksH(), TextAlignment::Left);
    elemenTata(jt->gameObject())->setFlexibleWidth(1);
    Tombol(&judul->transform(), "PINDAH", nullptr, 30, Kartu(), TeksH(), 12, 150, 56)->onClick().addListener([this] {
        PindahPanel();
    });

    RectTransform* pilihan = Baris(&p->transform(), "Pilihan", 64, 12);
    nama_ = Teks(&pilihan->transform(), "-", 40, Emas(), TextAlignment::Left);
    elemenTata(nama_->gameObject())->setFlexibleWidth(1);
    Text* tt = nullptr;
    Button* tb = Tombol(&pilihan->transform(), "TAMPIL", &tt, 32, Aksen(), TeksAksen(), 14, 230, 64);
    tb->onClick().addListener([this] { SaklarTampil(); });
    tampil_ = tb;
    tampilTeks_ = tt;
    tampilBg_ = tb->gameObject().getComponent<Image>();

    Text* nt = nullptr;
    // The slider holds transparency, the inverse of the stored alpha. Its maximum of 0.8 means
    // that dragging it cannot take alpha below 0.2, so the controls stay faintly visible.
    transparan_ = BarisSlider(&p->transform(), "TRANSPARAN SEMUA", 0, 0.8f, 0.05f, [this](float x) { GeserTransparan(x); },
                              &nt, nullptr);
    // nt is reused for the next row, so its value must be stored before the second BarisSlider
    // call overwrites it.
    nilaiTransparan_ = nt;
    std::vector<Button*> langkah;
    ukuran_ = BarisSlider(&p->transform(), "UKURAN", 0.5f, 2.0f, 0.05f, [this](float x) { GeserUkuran(x); }, &nt, &langkah);
    nilaiUkuran_ = nt;
    // Only the size row's step buttons are kept, because SegarkanPanel disables them when nothing
    // is selected. The transparency row applies to all controls and stays enabled.
    for (Button* b : langkah) langkahUkuran_.push_back(b);

    petunjuk_ = Teks(&p->transform(), "", 28, SubH(), TextAlignment::Center);
    elemenTata(petunjuk_->gameObject())->setPreferredHeight(36);

    RectTransform* bawah = Baris(&p->transform(), "Bawah", 72, 10);
    // The bottom buttons have no fixed width and share the row's spare width by weight, 1 : 1.3 :
    // 1 : 1, with the larger share going to the longest caption.
    const auto tombol = [&](const char* teks, const Color& warnaLatar, const Color& warnaTeks, float lentur) {
        Button* b = Tombol(&bawah->transform(), teks, nullptr, 30, warnaLatar, warnaTeks, 14, 0, 72);
        elemenTata(b->gameObject())->setFlexibleWidth(lentur);
        return b;
    };
    resetSatu_ = tombol("RESET", Kartu(), TeksH(), 1);
    resetSatu_->onClick().addListener([this] { ResetSatu(); });
    tombol("RESET SEMUA", Kartu(), TeksH(), 1.3f)->onClick().addListener([this] { ResetSemua(); });
    tombol("BATAL", Rel(), TeksH(), 1)->onClick().addListener([this] {
        // BATAL and SIMPAN differ only in the flag passed to the HUD. Neither closes this screen
        // directly: update() destroys it once the HUD reports that editing has ended.
        if (ZupHudRapi* hr = hud()) hr->SelesaiTataTombol(false);
    });
    tombol("SIMPAN", Aksen(), TeksAksen(), 1)->onClick().addListener([this] {
        if (ZupHudRapi* hr = hud()) hr->SelesaiTataTombol(true);
    });
    TaruhPanel();
}

void ZupTataTombolUI::TaruhPanel() {
    RectTransform* p = panel_.get();
    if (!p) return;
    // Anchor and pivot share the same point, so the 16 units are the exact gap between the panel
    // and its screen edge. This also resets x to the middle; MinggirPanel works out any sideways
    // step again in lateUpdate.
    const Vector2 a = panelBawah_ ? Vector2{0.5f, 0} : Vector2{0.5f, 1};
    p->setAnchors(a, a);
    p->setPivot(a);
    p->setAnchoredPosition(panelBawah_ ? Vector2{0, 16} : Vector2{0, -16});
}

void ZupTataTombolUI::PindahPanel() {
    panelBawah_ = !panelBawah_;
    TaruhPanel();
}

void ZupTataTombolUI::Petunjuk(const std::string& teks) {
    if (Text* t = petunjuk_.get()) t->setText(ZupBahasa::T(teks));
}

// Copies the HUD's stored settings and the current selection into the panel. Any code that changes
// either from outside the sliders must call this, or the panel shows old values.
void ZupTataTombolUI::SegarkanPanel() {
    ZupHudRapi* h = hud();
    if (!h) return;
    // With nothing selected, the disabled size slider shows this neutral value, 100%.
    float skala = 1;
    Text* nama = nama_.get();
    Button* tb = tampil_.get();
    Text* tt = tampilTeks_.get();
    Image* bg = tampilBg_.get();
    if (const Elemen* e = pilih_) {
        const ZupHudRapi::TataSetelan& s = h->Ambil(e->kunci, e->dikunci);
        if (nama) {
            nama->setText(ZupBahasa::T(e->nama));
            nama->setColor(Emas());
        }
        if (tb) tb->setInteractable(!e->dikunci);
        if (tt) {
            if (e->dikunci) {
                tt->setText(ZupBahasa::T("DIKUNCI"));
                warnaiTombol(tb, bg, tt, Kartu(), SubH());
            } else if (s.tampil) {
                tt->setText(ZupBahasa::T("TAMPIL"));
                warnaiTombol(tb, bg, tt, Aksen(), TeksAksen());
            } else {
                tt->setText(ZupBahasa::T("SEMBUNYI"));
                warnaiTombol(tb, bg, tt, Merah(), Color::white());
            }
        }
        skala = s.skala;
    } else {
        if (nama) {
            nama->setText(ZupBahasa::T("Belum ada tombol dipilih"));
            nama->setColor(SubH());
        }
        if (tb) tb->setInteractable(false);
        if (tt) {
            tt->setText("-");
            warnaiTombol(tb, bg, tt, Kartu(), TeksH());
        }
    }
    // Filling the sliders must not write back to the HUD. The values are set without notifying,
    // and sibukIsi_ makes GeserUkuran and GeserTransparan return early if a callback arrives
    // anyway.
    sibukIsi_ = true;
    if (Slider* u = ukuran_.get()) u->setValueWithoutNotify(skala);
    if (Slider* t = transparan_.get()) t->setValueWithoutNotify(1.0f - h->AlphaEdit());
    sibukIsi_ = false;
    // Reads the value back from the slider, so the text matches what the slider holds after its
    // own range limit rather than the raw stored scale.
    if (Text* t = nilaiUkuran_.get()) t->setText(Persen(ukuran_ ? ukuran_->value() : skala));
    if (Text* t = nilaiTransparan_.get()) t->setText(Persen(transparan_ ? transparan_->value() : 0));

    const bool ada = pilih_ != nullptr;
    if (Slider* u = ukuran_.get()) u->setInteractable(ada);
    for (const auto& b : langkahUkuran_)
        if (Button* x = b.get()) x->setInteractable(ada);
    if (Button* r = resetSatu_.get()) r->setInteractable(ada);
    if (Slider* t = transparan_.get()) t->setInteractable(true);

    if (!pilih_) Petunjuk("Ketuk tombol buat pilih \xC2\xB7 seret buat geser");
    else if (pilih_->dikunci) Petunjuk("Tombol penting: ga bisa disembunyiin, tapi bisa digeser & diubah ukuran");
    else if (pilih_->posisiTerkunci) Petunjuk("Posisi tombol ini diatur otomatis, cuma bisa ganti ukuran");
    else Petunjuk("Seret kotaknya buat geser posisi");
}

// --- Handlers ---

void ZupTataTombolUI::SaklarTampil() {
    ZupHudRapi* h = hud();
    // A locked element cannot be hidden. The switch is already disabled for one, but the check
    // here keeps that rule even if the handler is called another way.
    if (h && pilih_ && !pilih_->dikunci) {
        ZupHudRapi::TataSetelan& s = h->Ambil(pilih_->kunci, false);
        s.tampil = !s.tampil;
    }
    SegarkanPanel();
    WarnaiPegangan();
}

void ZupTataTombolUI::GeserUkuran(float nilai) {
    ZupHudRapi* h = hud();
    if (sibukIsi_ || !pilih_ || !h) return;
    // The stored scale is clamped to the HUD's own limits, independently of the slider's range.
    // The handle needs no update here, since lateUpdate measures the control again.
    h->Ambil(pilih_->kunci, pilih_->dikunci).skala = std::clamp(nilai, ZupHudRapi::TataSkalaMin, ZupHudRapi::TataSkalaMaks);
    if (Text* t = nilaiUkuran_.get()) t->setText(Persen(nilai));
}

void ZupTataTombolUI::GeserTransparan(float nilai) {
    ZupHudRapi* h = hud();
    if (sibukIsi_ || !h) return;
    h->SetAlphaEdit(1.0f - nilai);
    if (Text* t = nilaiTransparan_.get()) t->setText(Persen(nilai));
}

void ZupTataTombolUI::ResetSatu() {
    ZupHudRapi* h = hud();
    if (h && pilih_) h->ResetElemenTata(pilih_->kunci);
    SegarkanPanel();
    WarnaiPegangan();
}

void ZupTataTombolUI::ResetSemua() {
    if (ZupHudRapi* h = hud()) h->ResetSemuaTata();
    SegarkanPanel();
    WarnaiPegangan();
    // Must come last, because SegarkanPanel writes its own hint and would replace this one.
    Petunjuk("Semua tombol balik ke bawaan. Tekan SIMPAN biar kepakai, BATAL buat membatalkan.");
}

// --- Handles ---

const UiCamera* ZupTataTombolUI::KameraDari(const RectTransform& rt) {
    Canvas* c = rt.gameObject().getComponentInParent<Canvas>(true);
    if (!c) return nullptr;
    Canvas* root = c->rootCanvas() ? c->rootCanvas() : c;
    // A null camera is the normal answer for an overlay canvas, where world coordinates are
    // already screen pixels. The root canvas decides, since a nested canvas takes its render mode
    // from the root.
    if (root->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay) return nullptr;
    return root->worldCamera();
}

Rect ZupTataTombolUI::KotakLayar(const RectTransform& rt) {
    const UiCamera* cam = KameraDari(rt);
    const auto sudut = rt.worldCorners();
    // Takes the smallest and largest coordinates over all the corners, so a rotated or mirrored
    // control still gives an upright box with a positive width and height.
    Vector2 lo = RectTransform::worldToScreenPoint(cam, sudut[0]), hi = lo;
    for (const Vector3& w : sudut) {
        const Vector2 p = RectTransform::worldToScreenPoint(cam, w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::minMaxRect(lo.x, lo.y, hi.x, hi.y);
}

void ZupTataTombolUI::SegarkanPegangan() {
    ZupHudRapi* h = hud();
    if (!h) return;
    // Handles are made the first time their element shows and are then kept, only switched on or
    // off. The map is keyed by the element's address, so the HUD's list must not move its elements
    // while the editor is open.
    for (const Elemen& e : h->ElemenEdit()) {
        const bool nongol = h->TataNongol(e);
        auto it = pegangan_.find(&e);
        if (it == pegangan_.end()) {
            if (!nongol) continue;
            BikinPegangan(e);
            it = pegangan_.find(&e);
            // BikinPegangan adds nothing when the handle layer is gone, so the lookup is repeated
            // and checked before use.
            if (it == pegangan_.end()) continue;
        }
        if (RectTransform* rt = it->second.rt.get(); rt && rt->gameObject().activeSelf() != nongol)
            rt->gameObject().setActive(nongol);
        // An element that leaves the screen cannot stay selected, or the panel would go on editing
        // something the player no longer sees.
        if (!nongol && pilih_ == &e) Pilih(nullptr);
    }
    WarnaiPegangan();
}

void ZupTataTombolUI::BikinPegangan(const Elemen& e) {
    RectTransform* layer = wadahPegangan_.get();
    if (!layer) return;
    RectTransform* rt = Obj("P_" + e.kunci, &layer->transform());
    rt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    Image* isi = rt->gameObject().addComponent<Image>();
    isi->setSprite(SprKotak());
    isi->setType(ImageType::Sliced);
    isi->setPixelsPerUnitMultiplier(31.0f / 16.0f);

    RectTransform* b = Obj("Bingkai", &rt->transform());
    Stretch(b, -4);
    Image* bingkai = b->gameObject().addComponent<Image>();
    bingkai->setSprite(SprBingkai());
    bingkai->setType(ImageType::Sliced);
    bingkai->setRaycastTarget(false);
    bingkai->setPixelsPerUnitMultiplier(31.0f / 16.0f);

    Text* label = Teks(&rt->transform(), ZupBahasa::T(e.nama), 28, Color::white(), TextAlignment::Bottom);
    RectTransform* lt = RectTransform::find(label->gameObject());
    lt->setAnchors({0.5f, 1}, {0.5f, 1});
    lt->setPivot({0.5f, 0});
    lt->setSizeDelta({160, 34});
    lt->setAnchoredPosition({0, 6});
    label->setAutoSize(false);
    label->setWordWrapping(false);
    label->setOverflowMode(TextOverflowMode::Overflow);
    label->setOutlineWidth(0.25f);
    label->setOutlineColor({0, 0, 0, 220.0f / 255.0f});

    // The drag component needs both the screen and the element to turn touches into Pilih and
    // Geser calls. It keeps the element's address, under the same lifetime rule as the map key.
    auto* seret = rt->gameObject().addComponent<ZupTataTombolSeret>();
    seret->ui = this;
    seret->e = &e;

    Pegangan& h = pegangan_[&e];
    h.rt = rt;
    h.isi = isi;
    h.bingkai = bingkai;
    h.label = label;
    h.e = &e;
    // Placed at once, so the new handle does not spend its first frame at its default size and
    // position.
    PosisiPegangan(h);
}

void ZupTataTombolUI::PosisiPegangan(Pegangan& h) {
    RectTransform* rt = h.rt.get();
    RectTransform* layer = wadahPegangan_.get();
    if (!rt || !layer || !h.e || !rt->gameObject().activeSelf()) return;
    const RectTransform* kontrol = h.e->rt.get();
    if (!kontrol) return;
    const Rect r = KotakLayar(*kontrol);
    Vector2 a, b;
    // The handle layer belongs to an overlay canvas, hence the null camera, even if the control
    // itself is drawn through one. If either corner cannot be converted, the handle keeps its last
    // place.
    if (!layer->screenPointToLocalPoint({r.x, r.y}, nullptr, a) ||
        !layer->screenPointToLocalPoint({r.x + r.width, r.y + r.height}, nullptr, b))
        return;
    // Handles are at least 80 units on each side so that small controls remain easy to touch: a 50
    // x 120 control gets an 80 x 120 handle around the same centre.
    const Vector2 ukuran{std::max(std::abs(b.x - a.x), 80.0f), std::max(std::abs(b.y - a.y), 80.0f)};
    // Local points are measured from the layer's pivot, while the handle is anchored to the
    // layer's middle; subtracting the rect's centre converts one to the other.
    const Vector2 tengah = (a + b) * 0.5f - layer->rect().center();
    // Writes only when the change exceeds 0.01 unit (the threshold is squared), so resting handles
    // do not trigger layout work each frame.
    if ((rt->sizeDelta() - ukuran).sqrMagnitude() > 1e-4f) rt->setSizeDelta(ukuran);
    if ((rt->anchoredPosition() - tengah).sqrMagnitude() > 1e-4f) rt->setAnchoredPosition(tengah);
    TaruhLabelPegangan(h);
}

// The name sits inside its handle's top edge, as wide as the handle: it can meet neither
// the screen's edge nor a neighbour; a long name takes a second line before it shrinks, and
// never below a readable size.
void ZupTataTombolUI::TaruhLabelPegangan(Pegangan& h) {
    Text* l = h.label.get();
    RectTransform* rt = h.rt.get();
    if (!l || !rt) return;
    RectTransform& lt = l->rectTransform();
    // Auto-size doubles as a first-run marker: BikinPegangan turns it off, and this block turns it
    // on and moves the label inside the handle, so the setup happens once per label.
    if (!l->autoSize()) {
        l->setFontSizeMax(28);
        l->setFontSizeMin(22);
        l->setAutoSize(true);
        l->setWordWrapping(true);
        lt.setPivot({0.5f, 1});
        lt.setAnchoredPosition({0, -4});
    }
    // An 80 x 80 handle gives a 72 x 56 label, and a 200 x 100 handle gives 192 x 60. Height is
    // capped at 60 and at 70% of the handle.
    const Vector2 ukuran{std::max(rt->sizeDelta().x - 8, 20.0f), std::min(60.0f, rt->sizeDelta().y * 0.7f)};
    if ((lt.sizeDelta() - ukuran).sqrMagnitude() > 0.25f) lt.setSizeDelta(ukuran);
}

void ZupTataTombolUI::WarnaiPegangan() {
    ZupHudRapi* h = hud();
    if (!h) return;
    for (auto& [e, p] : pegangan_) {
        const ZupHudRapi::TataSetelan& s = h->Ambil(e->kunci, e->dikunci);
        const bool dipilih = e == pilih_;
        // Hidden outranks selected for the frame and fill, while the label below does the reverse.
        // A control that is both has a red frame, a stronger red fill and a gold name, so both
        // states can be read.
        const Color w = !s.tampil ? Merah() : dipilih ? Emas() : Biru();
        if (Image* b = p.bingkai.get()) b->setColor(w);
        if (Image* i = p.isi.get()) i->setColor({w.r, w.g, w.b, dipilih ? 0.25f : 0.1f});
        if (Text* l = p.label.get()) {
            std::string teks = ZupBahasa::T(e->nama);
            if (!s.tampil) teks += " \xC2\xB7 " + ZupBahasa::T("SEMBUNYI");
            l->setText(teks);
            l->setColor(dipilih ? Emas() : !s.tampil ? Merah() : Color::white());
        }
    }
}

void ZupTataTombolUI::Pilih(const Elemen* e) {
    // Set before the refresh calls, which read pilih_ to decide what to show.
    pilih_ = e;
    if (e) {
        auto it = pegangan_.find(e);
        if (it != pegangan_.end())
            if (RectTransform* rt = it->second.rt.get()) rt->transform().setAsLastSibling();
    }
    SegarkanPanel();
    WarnaiPegangan();
}

void ZupTataTombolUI::Geser(const Elemen* e, Vector2 delta) {
    ZupHudRapi* h = hud();
    if (!h || !e || !e->rt) return;
    if (e->posisiTerkunci) {
        Petunjuk("Posisi tombol ini diatur otomatis, cuma bisa ganti ukuran");
        return;
    }
    // The drag delta and the limits are in screen pixels, but the stored offset is in HUD units,
    // so the delta is divided by u at the end: with u = 2, a 10-pixel drag adds 5. The minimum of
    // 1 rules out division by zero.
    const float u = h->SatuanU();
    const Rect r = KotakLayar(*e->rt.get());
    const Rect aman = h->LayarAman();
    // Half the control's size, capped at half the safe area, so a control larger than that area
    // still yields a valid range, narrowed to the area's centre.
    const float hx = std::min(r.width / 2, aman.width / 2), hy = std::min(r.height / 2, aman.height / 2);
    const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    // Each axis is judged separately, so a control stopped at one edge can still slide along it.
    // With a safe area starting at 0 and a 100-pixel-wide control, hx is 50; at cx = 60 a delta of
    // -20 would reach 40, so the horizontal part is dropped.
    if (cx + delta.x < aman.x + hx || cx + delta.x > aman.x + aman.width - hx) delta.x = 0;
    if (cy + delta.y < aman.y + hy || cy + delta.y > aman.y + aman.height - hy) delta.y = 0;
    h->Ambil(e->kunci, e->dikunci).geser += delta / std::max(u, 1.0f);
}

// --- Life ---

void ZupTataTombolUI::update() {
    ZupHudRapi* h = hud();
    // The screen removes itself once the HUD is gone or has left editing. The return matters, as
    // nothing below should run on an object marked for destruction.
    if (!h || !h->lagiTata()) {
        destroy(&gameObject());
        return;
    }
    // Visibility is checked at intervals rather than every frame, and on unscaled time so that it
    // also works while game time is paused.
    if (Time::unscaledTime() >= cekLagi_) {
        SegarkanPegangan();
        cekLagi_ = Time::unscaledTime() + JedaCek;
    }
}

void ZupTataTombolUI::lateUpdate() {
    if (!hud()) return;
    // Handles are placed before the panel moves, because MinggirPanel tests the panel against
    // their current rects.
    for (auto& [e, p] : pegangan_) PosisiPegangan(p);
    MinggirPanel();
}

// The panel keeps to its edge's middle, stepping sideways (the least it can) off any handle.
void ZupTataTombolUI::MinggirPanel() {
    RectTransform* p = panel_.get();
    if (!p || !p->gameObject().activeInHierarchy()) return;
    const Rect kini = KotakLayar(*p);
    if (kini.width <= 0) return;
    // Converts screen pixels to canvas units: a 900-unit panel shown 600 pixels wide gives 1.5.
    // The width check above keeps this division valid.
    const float unitPerPx = p->rect().width / kini.width;
    Rect dasar = kini;
    // Removes the current sideways offset, so each search starts from the middle. The panel
    // therefore returns as soon as the handles clear, instead of drifting further from wherever it
    // last stopped.
    dasar.x -= p->anchoredPosition().x / unitPerPx;
    std::vector<Rect> pegangan;
    for (auto& [e, h] : pegangan_)
        if (RectTransform* rt = h.rt.get(); rt && rt->gameObject().activeInHierarchy()) pegangan.push_back(KotakLayar(*rt));
    const float lebar = float(UiScreen::width());
    // A position counts as free unless a handle overlaps it by more than 2 pixels on both axes, so
    // touching edges do not push the panel away.
    const auto bebas = [&](const Rect& c) {
        for (const Rect& r : pegangan)
            if (std::min(c.xMax(), r.xMax()) - std::max(c.xMin(), r.xMin()) > 2 &&
                std::min(c.yMax(), r.yMax()) - std::max(c.yMin(), r.yMin()) > 2)
                return false;
        return true;
    };
    float geser = 0;
    bool ketemu = false;
    // Tries offsets outward from the middle in steps of 2.5% of the screen width, left before
    // right at each distance, so the first hit is the nearest. On a 1920-pixel screen a step is 48
    // pixels. If no position is both free and fully on screen, geser stays 0 and the panel sits in
    // the middle.
    for (int k = 0; k <= 40 && !ketemu; ++k) {
        for (const float arah : {-1.0f, 1.0f}) {
            Rect c = dasar;
            c.x += arah * float(k) * 0.025f * lebar;
            if (c.xMin() < 0 || c.xMax() > lebar || !bebas(c)) continue;
            geser = c.x - dasar.x;
            ketemu = true;
            break;
        }
    }
    const float x = geser * unitPerPx;
    // Skips changes of half a unit or less, so rounding between pixels and units does not make the
    // panel jitter.
    if (std::abs(p->anchoredPosition().x - x) > 0.5f) p->setAnchoredPosition({x, p->anchoredPosition().y});
}

void ZupTataTombolSeret::onPointerDown(PointerEventData&) {
    // Selection happens on press, before any drag event, so the control being dragged is already
    // the one shown in the panel.
    if (ZupTataTombolUI* u = ui.get()) u->Pilih(e);
}

void ZupTataTombolSeret::onDrag(PointerEventData& ev) {
    if (ZupTataTombolUI* u = ui.get()) u->Geser(e, ev.delta);
}

// --- Installation and self-test ---

std::string TesTata() {
    ZupHudRapi* h = ZupHudRapi::Instance();
    if (!h) return "[HudRapi] TesTata: tidak ada HUD";
    const int mode = h->modeTata();
    std::string teks = std::string("[HudRapi] TesTata: ") + (mode == 1 ? "JALAN" : mode == 0 ? "NAIK" : "-");
    if (mode < 0) return teks;
    auto& daftar = mode == 1 ? h->tataJalan() : h->tataNaik();
    const auto& peta = h->SetUntuk(mode == 1);
    bool awal = true;
    for (const auto& e : daftar) {
        const RectTransform* rt = e.rt.get();
        if (!rt || !h->TataNongol(e)) continue;
        const Rect r = ZupTataTombolUI::KotakLayar(*rt);
        auto it = peta.find(e.kunci);
        // A control with no saved entry counts as shown, and a locked one is shown whatever its
        // entry says.
        const bool tampil = e.dikunci || it == peta.end() || it->second.tampil;
        char buf[128];
        // snprintf cuts an entry that would exceed the buffer, so a very long key shortens its own
        // entry instead of overrunning it.
        std::snprintf(buf, sizeof buf, "%s %s (%.0f, %.0f) %s", awal ? ":" : ",", e.kunci.c_str(), r.x + r.width / 2,
                      r.y + r.height / 2, tampil ? "tampil" : "sembunyi");
        teks += buf;
        awal = false;
    }
    return teks;
}

void installTataTombol() {
    // Registers the builder through which the HUD opens this editor. Mulai must follow
    // addComponent at once, since update() destroys a screen that has no HUD.
    ZupHudRapi::bangunEditor() = [](ZupHudRapi& hud, GameObject& go) {
        go.addComponent<ZupTataTombolUI>()->Mulai(hud);
    };
    // The developer key also lists the layout in force, after the screen list.
    auto lama = ShellScenes::pintasF9();
    // The previous handler was copied into lama before this assignment. Capturing a reference to
    // the slot instead would make the new handler call itself without end. Calling this function
    // twice would chain the handlers and log the layout twice.
    ShellScenes::pintasF9() = [lama] {
        if (lama) lama();
        Log::info(TesTata());
    };
}

}  // namespace zup::game
