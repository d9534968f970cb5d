/*
 * Builds the video studio's touch panel in code and keeps it in step with RekamStudio, which holds
 * the camera points, the style and the take. Bikin creates the elements; Segarkan then writes the
 * studio's state into labels and tints, and TataTimeline lays out the points and the segments
 * between them. Langkah runs every frame for fades, sliders, progress, the toast and Escape. Taps
 * go to RekamStudio directly or through two small menus, whose target is kept in _pilih for a
 * point and _ruasPilih for a segment, with -1 for none. Slots and chips are pooled: made when
 * first needed, later hidden and used again.
 */
#include "game/photo/ZupRekamStudio.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <sstream>

#include "game/camera/cinematic/CinematicCam.h"
#include "platform/render/scene/Camera.h"
#include "game/camera/cinematic/RekamStudio.h"
#include "game/photo/ZupFotoAlat.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScreen.h"

namespace zup::game {
namespace {

std::string T(std::string_view s) { return ZupBahasa::T(s); }

Color c8(int r, int g, int b, int a) { return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
// Lets the theme replace the colour but not the opacity: alpha is taken back from the default
// passed in.
Color tema(Color (*getter)(const Color&), const Color& c) {
    Color t = getter(c);
    t.a = c.a;
    return t;
}
// These are functions and not constants, so the theme is asked at each use. Panel and PanelPekat
// share a getter and differ in the default they pass and in alpha, 200 against 240.
Color Panel() { return tema(&ZupTemaUI::Panel, c8(27, 30, 35, 200)); }
Color PanelPekat() { return tema(&ZupTemaUI::Panel, c8(20, 22, 26, 240)); }
Color GarisW() { return tema(&ZupTemaUI::Garis, c8(90, 96, 106, 255)); }
Color Hijau() { return tema(&ZupTemaUI::Aksen, c8(79, 168, 42, 242)); }
Color HijauTerang() { return c8(139, 224, 78, 255); }
Color Merah() { return tema(&ZupTemaUI::MerahTeksPutih, c8(198, 47, 47, 255)); }
Color Putih() { return Color{1, 1, 1, 1}; }
Color Redup() { return Color{1, 1, 1, 0.6f}; }
Color putihA(float a) { return Color{1, 1, 1, a}; }
Color hitamA(float a) { return Color{0, 0, 0, a}; }

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int bulatGenap(float v) { return static_cast<int>(std::nearbyint(v)); }

// Anchor points with y running from 0 at the bottom to 1 at the top, so an offset of {24, -24}
// from KiriAtas goes right and down.
const Vector2 KiriAtas{0, 1}, KananAtas{1, 1}, KiriBawah{0, 0}, KananBawah{1, 0}, TengahAtas{0.5f, 1}, TengahBawah{0.5f, 0},
    Tengah{0.5f, 0.5f};

// Accepts null and switches only on a change, so Langkah can call it every frame without toggling
// objects again.
void aktif(Component* c, bool on) {
    if (c && c->gameObject().activeSelf() != on) c->gameObject().setActive(on);
}

// Finds the outline by the child name Garisi gives it. Renaming that child would silently stop the
// outlines from being recoloured.
Image* garisDari(Transform& t) {
    Transform* g = t.find("Garis");
    return g ? g->gameObject().getComponent<Image>() : nullptr;
}

// Leaves equal text alone, since Langkah writes several labels each frame.
void setTeks(Text* t, const std::string& s) {
    if (t && t->text() != s) t->setText(s);
}

}  // namespace

// Reads a render target back from the GPU into a picture the UI can draw; null without a device, a
// source or a successful read. The cost grows with the pixel count, so callers shrink first or
// call it rarely.
std::shared_ptr<UiTexture> ZupRekamStudio::SalinTekstur(const RenderTexture* rt) {
    RenderDevice* d = RenderSystem::device();
    if (!d || !rt) return nullptr;
    auto px = d->readPixels32(rt);
    if (!px) return nullptr;
    // Four bytes a pixel: a 480x270 copy takes 518400.
    std::vector<uint8_t> rgba(px->size() * 4);
    for (size_t i = 0; i < px->size(); ++i) {
        rgba[i * 4] = (*px)[i].r;
        rgba[i * 4 + 1] = (*px)[i].g;
        rgba[i * 4 + 2] = (*px)[i].b;
        // Opaque whatever the render left in alpha, so the panel behind doesn't shine through the
        // picture.
        rgba[i * 4 + 3] = 255;
    }
    return UiTexture::create(rt->width(), rt->height(), std::move(rgba), rt->name());
}

// Kit.

RectTransform* ZupRekamStudio::Anak(Transform& parent, const std::string& name) { return ZupFotoAlat::Anak(parent, name); }

void ZupRekamStudio::Penuh(RectTransform& rt) { ZupFotoAlat::Penuh(rt); }

void ZupRekamStudio::Taruh(RectTransform& rt, Vector2 anchor, Vector2 pos, Vector2 size) { ZupFotoAlat::Taruh(rt, anchor, pos, size); }

RectTransform* ZupRekamStudio::Gambar(Transform& parent, const std::string& name, const Color& c, std::shared_ptr<Sprite> sp) {
    return ZupFotoAlat::Gambar(parent, name, c, std::move(sp));
}

RectTransform* ZupRekamStudio::Kotak(Transform& parent, const std::string& name, const Color& c) {
    return Gambar(parent, name, c, ZupFotoAlat::SpZup("kotak_r12"));
}

// Adds the outline as a child named Garis, stretched over the element. Warnai and WarnaiMenuRuas
// later look it up by that name.
void ZupRekamStudio::Garisi(RectTransform& rt) {
    auto sp = ZupFotoAlat::SpZup("garis_r12_w2");
    RectTransform* g = Gambar(rt.transform(), "Garis", GarisW(), sp);
    Penuh(*g);
    // Without its sprite the image would be a filled box covering the element.
    if (!sp) g->gameObject().setActive(false);
}

// Makes a label that fills its parent, less a small margin, and shrinks from ukuran down to 14 to
// fit on one line. An align of 0 means left, any other value centred.
Text* ZupRekamStudio::Teks(Transform& parent, const std::string& teks, float ukuran, const Color& c, int align) {
    Text* t = CinematicCam::BikinTeksUI("Teks", parent, _font);
    RectTransform* r = ZupFotoAlat::Rect(*t);
    r->setAnchors(Vector2(0, 0), Vector2(1, 1));
    r->setOffsetMin(Vector2(6, 2));
    r->setOffsetMax(Vector2(-6, -2));
    t->setText(teks);
    t->setColor(c);
    t->setWordWrapping(false);
    t->setAutoSize(true);
    t->setFontSizeMin(14);
    t->setFontSizeMax(ukuran);
    t->setFontSize(ukuran);
    t->setLineSpacing(-18);
    t->setAlignment(align == 0 ? TextAlignment::MidlineLeft : TextAlignment::Center);
    t->setRaycastTarget(false);
    ZupTemaUI::GayaTeks(t, ZupTemaUI::PeranDariUkuran(ukuran));
    // Set a second time so the caller's colour wins over whatever GayaTeks applied.
    t->setColor(c);
    return t;
}

// Combines a rounded box, its outline, a tap handler and a label. The Image is returned because
// callers place and tint the button through it; label, if given, receives the text for later
// changes.
Image* ZupRekamStudio::Tombol(Transform& parent, const std::string& name, const Color& c, const std::string& teks, float ukuran,
                              std::function<void()> aksi, Text** label, const std::string& ikon) {
    RectTransform* r = Kotak(parent, name, c);
    Image* img = r->gameObject().getComponent<Image>();
    img->setRaycastTarget(true);
    Button* b = r->gameObject().addComponent<Button>();
    b->onClick().addListener(std::move(aksi));
    Garisi(*r);
    Text* t = Teks(r->transform(), teks, ukuran, Putih());
    // With an icon the button is split: on one 100 units high, the icon takes 44 to 90 and the
    // label 6 to 42. If no sprite is found, the label keeps the full height.
    if (auto sp = ZupFotoAlat::SpZup(ikon)) {
        RectTransform* ik = Gambar(r->transform(), "Ikon", Putih(), sp);
        ik->setAnchors(Vector2(0.26f, 0.44f), Vector2(0.74f, 0.9f));
        ik->setOffsetMin(Vector2(0, 0));
        ik->setOffsetMax(Vector2(0, 0));
        ik->gameObject().getComponent<Image>()->setPreserveAspect(true);
        RectTransform* tr = ZupFotoAlat::Rect(*t);
        tr->setAnchors(Vector2(0, 0.06f), Vector2(1, 0.42f));
    }
    if (label) *label = t;
    return img;
}

// Marks a button as chosen or not by fill and outline together. It sets the whole colour, so a
// dimmed alpha set earlier is lost.
void ZupRekamStudio::Warnai(Image* img, bool on) {
    if (!img) return;
    img->setColor(on ? Hijau() : Panel());
    if (Image* g = garisDari(img->transform())) g->setColor(on ? HijauTerang() : GarisW());
}

// Fits the pill's width to its text and leaves the height: text 300 wide with pad 34 gives 368.
// Callers switch auto size off first, so the width is that of the intended font size.
void ZupRekamStudio::PasPil(RectTransform& pil, Text& t, float pad) {
    pil.setSizeDelta(Vector2(t.preferredWidth() + 2 * pad, pil.sizeDelta().y));
}

// Picks a base colour by movement code, gray for 0 or an unknown one. A chosen segment moves each
// channel a quarter of the way to 1, so 0.4 becomes 0.55.
Color ZupRekamStudio::WarnaRuas(int gerak, bool pilih) {
    Color c;
    switch (gerak) {
        case 1: c = c8(45, 108, 184, 240); break;
        case 2: c = c8(217, 122, 30, 240); break;
        case 3: c = c8(184, 46, 46, 240); break;
        default: c = c8(42, 46, 53, 230); break;
    }
    if (pilih) {
        c.r += (1 - c.r) * 0.25f;
        c.g += (1 - c.g) * 0.25f;
        c.b += (1 - c.b) * 0.25f;
        c.a += (1 - c.a) * 0.25f;
    }
    return c;
}

// Building.

ZupRekamStudio* ZupRekamStudio::Bikin(RekamStudio& cine, const std::shared_ptr<Font>& fontCadangan) {
    RectTransform* rt = RectTransform::create("ZupRekamStudio", &cine.transform());
    auto* s = rt->gameObject().addComponent<ZupRekamStudio>();
    s->_cine = &cine;
    s->_font = ZupTemaUI::FontJudul();
    if (!s->_font) s->_font = fontCadangan;
    // Has to come after _cine and _font are set: the button handlers copy the studio handle and
    // each label takes the font while it is being built.
    s->BikinUI();
    return s;
}

bool ZupRekamStudio::sibuk() const {
    const RekamStudio* c = _cine.get();
    return c && c->RekamSibuk();
}

// Builds the tree back to front: masks, then the controls, then the render and result layers over
// them. TataLetak comes last because it sizes elements made before it.
void ZupRekamStudio::BikinUI() {
    GameObject& go = gameObject();
    Canvas* kanvas = go.addComponent<Canvas>();
    kanvas->setRenderMode(RenderMode::ScreenSpaceOverlay);
    kanvas->setSortingOrder(520);
    CanvasScaler* sc = go.addComponent<CanvasScaler>();
    sc->setUiScaleMode(UiScaleMode::ScaleWithScreenSize);
    sc->setReferenceResolution(Vector2(1920, 1080));
    sc->setScreenMatchMode(ScreenMatchMode::MatchWidthOrHeight);
    // Matching height alone makes the canvas 1080 units high on any screen while its width follows
    // the aspect: 2400x1080 gives 2400 units, 2048x1536 gives 1440. Code that spreads things
    // sideways has to allow for the narrow case.
    sc->setMatchWidthOrHeight(1);
    _ray = go.addComponent<GraphicRaycaster>();
    _akar = go.getComponent<RectTransform>();
    Transform& akar = transform();

    RectTransform* masker = Anak(akar, "Masker");
    Penuh(*masker);
    CanvasGroup* gm = masker->gameObject().addComponent<CanvasGroup>();
    // The masks cover the whole screen, so they must let touches through to what lies beneath.
    gm->setBlocksRaycasts(false);
    gm->setInteractable(false);
    _grpMasker = gm;
    // A full-height bar on one side edge, with no width until TataLetak. Using a.x as the pivot
    // makes the left bar grow rightwards and the right one leftwards.
    auto bar = [&](const char* nama, Vector2 a) {
        RectTransform* r = Gambar(masker->transform(), nama, hitamA(0.55f));
        r->setAnchors(a, Vector2(a.x, 1));
        r->setPivot(Vector2(a.x, 0.5f));
        r->setSizeDelta(Vector2(0, 0));
        return r;
    };
    _kiri = bar("Kiri", Vector2(0, 0));
    _kanan = bar("Kanan", Vector2(1, 0));
    // Starts on the screen edge; TataLetak shifts it to the inner edge of its bar.
    auto garis = [&](const char* nama, float ax) {
        RectTransform* r = Gambar(masker->transform(), nama, HijauTerang());
        r->setAnchors(Vector2(ax, 0), Vector2(ax, 1));
        r->setPivot(Vector2(0.5f, 0.5f));
        r->setSizeDelta(Vector2(4, 0));
        return r;
    };
    _garisKiri = garis("GarisKiri", 0);
    _garisKanan = garis("GarisKanan", 1);
    RectTransform* grid = Anak(masker->transform(), "Grid3x3");
    Penuh(*grid);
    // Lines at one and two thirds. TataLetak insets the grid by the bars, so these are thirds of
    // the recorded frame, not of the screen.
    for (int k = 1; k <= 2; ++k) {
        RectTransform* v = Gambar(grid->transform(), "V" + std::to_string(k), putihA(0.35f));
        v->setAnchors(Vector2(k / 3.0f, 0), Vector2(k / 3.0f, 1));
        v->setSizeDelta(Vector2(2, 0));
        RectTransform* h = Gambar(grid->transform(), "H" + std::to_string(k), putihA(0.35f));
        h->setAnchors(Vector2(0, k / 3.0f), Vector2(1, k / 3.0f));
        h->setSizeDelta(Vector2(0, 2));
    }
    grid->gameObject().setActive(false);
    _grid = grid;

    // Holds what must stay clear of notches and rounded corners. The masks, render layer and
    // result layer are outside it and reach the screen edges.
    RectTransform* aman = Anak(akar, "Aman");
    Penuh(*aman);
    _aman = aman;
    RectTransform* kontrol = Anak(aman->transform(), "Kontrol");
    Penuh(*kontrol);
    _grpKontrol = kontrol->gameObject().addComponent<CanvasGroup>();
    BikinKontrol(kontrol->transform());
    BikinAman(aman->transform());
    BikinLayar(akar);
    TataLetak();
}

// Places the buttons and sliders of both side columns. The handlers look up the studio and panel
// at the moment of the tap and do nothing if they are gone.
void ZupRekamStudio::BikinKontrol(Transform& k) {
    Ref<RekamStudio> cr = _cine;
    Ref<ZupRekamStudio> self = this;
    // For taps that leave an open menu alone.
    auto cam = [cr](auto fn) {
        return [cr, fn] {
            if (RekamStudio* r = cr.get()) fn(*r);
        };
    };
    // Closes the menu before acting: the action may add or remove points, and the open menu's
    // index would then name a different one.
    auto tutupLalu = [cr, self](auto fn) {
        return [cr, self, fn] {
            if (ZupRekamStudio* s = self.get()) s->TutupMenu();
            if (RekamStudio* r = cr.get()) fn(*r);
        };
    };
    auto taruh = [](Image* img, Vector2 a, Vector2 p, Vector2 s) { Taruh(*ZupFotoAlat::Rect(*img), a, p, s); };
    taruh(Tombol(k, "Keluar", Panel(), T("KELUAR"), 34, cam([](RekamStudio& r) { r.KeluarRekam(); }), nullptr, "ic_keluar"),
          KiriAtas, {24, -24}, {150, 100});
    Image* g = Tombol(k, "Grid", Panel(), T("GARIS"), 30, [self] {
        PreferenceStore& p = PreferenceStore::shared();
        // Any stored value other than 1 becomes 1, and 1 becomes 0. Segarkan then tints the
        // button, while the grid itself is switched in Langkah.
        p.setInt(KunciGrid, p.getInt(KunciGrid, 0) != 1 ? 1 : 0);
        ZupSimpanPrefs::Minta();
        if (ZupRekamStudio* s = self.get()) s->Segarkan();
    });
    taruh(g, KiriAtas, {186, -24}, {120, 100});
    _btnGrid = g;
    // Receives the label of several buttons in turn, so each must be used or stored before the
    // next Tombol call that writes to it.
    Text* t = nullptr;
    Image* u = Tombol(k, "Umpet", Panel(), T("UMPET\nUI"), 26, cam([](RekamStudio& r) {
        if (CinematicCam* c = r.cam()) c->ToggleHideUI();
    }), &t);
    taruh(u, KiriAtas, {318, -24}, {120, 100});
    _txtUmpet = t;
    auto label = [&](const std::string& s, float uk, Vector2 a, Vector2 p, Vector2 sz, int align, const Color& c) {
        RectTransform* r = Anak(k, "Label");
        Taruh(*r, a, p, sz);
        return Teks(r->transform(), s, uk, c, align);
    };
    label(T("GAYA"), 26, KiriAtas, {30, -142}, {200, 34}, 0, Redup());
    // Rows are 86 apart for buttons 76 high, running from -180 to -610. The position in _gaya is
    // the style number Segarkan compares.
    for (int gi = 0; gi < 6; ++gi) {
        Image* b = Tombol(k, "Gaya" + std::to_string(gi), Panel(), T(RekamStudio::NamaGaya[static_cast<size_t>(gi)]), 32,
                          tutupLalu([gi](RekamStudio& r) { r.RekamPilihGaya(gi); }));
        taruh(b, KiriAtas, {24, -180.0f - 86.0f * gi}, {200, 76});
        _gaya.emplace_back(b);
    }
    label(T("ZOOM"), 24, KiriAtas, {240, -142}, {90, 34}, 1, Redup());
    RectTransform* ls = Anak(k, "LensaSlot");
    Taruh(*ls, KiriAtas, {250, -180}, {70, 418});
    Slider* lensa = ZupFotoAlat::BikinSlider(ls->transform(), "Lensa", false, RekamStudio::LensaMin, RekamStudio::LensaMax,
                                             [cr](float v) {
                                                 if (RekamStudio* r = cr.get()) r->RekamSetLensa(v);
                                             });
    // The smallest value sits at the top, by the ZOOM label, and the largest at the bottom, by
    // LEBAR.
    lensa->setDirection(SliderDirection::TopToBottom);
    _lensa = lensa;
    label(T("LEBAR"), 24, KiriAtas, {240, -602}, {90, 34}, 1, Redup());
    _txtMiring = label(T("MIRING") + "  0\xC2\xB0", 26, KiriBawah, {30, 318}, {300, 34}, 0, Redup());
    RectTransform* ms = Anak(k, "MiringSlot");
    Taruh(*ms, KiriBawah, {24, 236}, {330, 70});
    // The range is symmetric, so no tilt lies exactly under the middle mark drawn below.
    Slider* miring = ZupFotoAlat::BikinSlider(ms->transform(), "Miring", true, -RekamStudio::MiringMaks, RekamStudio::MiringMaks,
                                              [cr](float v) {
                                                  if (RekamStudio* r = cr.get()) r->RekamSetMiring(v);
                                              });
    _miring = miring;
    RectTransform* tengah = Gambar(ZupFotoAlat::Rect(*miring)->transform(), "Tengah", putihA(0.5f));
    tengah->setAnchors(Vector2(0.5f, 0.3f), Vector2(0.5f, 0.7f));
    tengah->setSizeDelta(Vector2(4, 0));
    // Shown by Langkah from a tilt of half a degree either way.
    Image* lurus = Tombol(k, "Lurus", Panel(), T("LURUS"), 28, cam([](RekamStudio& r) { r.RekamSetMiring(0); }));
    taruh(lurus, KiriBawah, {368, 236}, {120, 70});
    _btnLurus = lurus;
    Image* pem = Tombol(k, "Pemain", Panel(), "", 28, cam([](RekamStudio& r) { r.RekamGantiPemain(); }), &t);
    taruh(pem, KananAtas, {-24, -24}, {140, 100});
    _btnPemain = pem;
    _txtPemain = t;
    // Ratio 1 is 16:9 and 0 is 9:16, the same codes TataLetak and HitungTimeline test.
    Image* r169 = Tombol(k, "R169", Panel(), "16:9", 36, cam([](RekamStudio& r) { r.RekamSetRasio(1); }));
    taruh(r169, KananAtas, {-180, -24}, {120, 100});
    _btnR169 = r169;
    Image* r916 = Tombol(k, "R916", Panel(), "9:16", 36, cam([](RekamStudio& r) { r.RekamSetRasio(0); }));
    taruh(r916, KananAtas, {-308, -24}, {120, 100});
    _btnR916 = r916;
    Image* tambah = Tombol(k, "TambahTitik", Hijau(), "+", 80, tutupLalu([](RekamStudio& r) { r.RekamTambahTitik(); }), &t);
    taruh(tambah, KananAtas, {-34, -150}, {200, 150});
    Warnai(tambah, true);
    // Lifts the plus sign into the upper part, so the word below it has its own strip and own
    // size.
    ZupFotoAlat::Rect(*t)->setAnchors(Vector2(0, 0.36f), Vector2(1, 1));
    RectTransform* tl = Anak(tambah->transform(), "Label");
    Penuh(*tl);
    tl->setAnchors(Vector2(0, 0.06f), Vector2(1, 0.42f));
    _txtTambah = Teks(tl->transform(), T("TITIK"), 36, Putih());
    // The record button: a white disc holding the red one that takes the tap's tint.
    RectTransform* rek = Gambar(k, "Rekam", Putih(), ZupFotoAlat::SpBulat());
    Taruh(*rek, KananAtas, {-49, -330}, {170, 170});
    Image* rekImg = rek->gameObject().getComponent<Image>();
    rekImg->setRaycastTarget(true);
    RectTransform* dalam = Gambar(rek->transform(), "Dalam", Merah(), ZupFotoAlat::SpBulat());
    dalam->setAnchors(Vector2(0.13f, 0.13f), Vector2(0.87f, 0.87f));
    dalam->setOffsetMin(Vector2(0, 0));
    dalam->setOffsetMax(Vector2(0, 0));
    Button* rb = rek->gameObject().addComponent<Button>();
    // The press tint goes to the inner disc, while the white one still takes the touch.
    rb->setTargetGraphic(dalam->gameObject().getComponent<Image>());
    rb->onClick().addListener(tutupLalu([](RekamStudio& r) { r.RekamMulai(); }));
    label(T("REKAM"), 34, KananAtas, {-34, -506}, {200, 44}, 1, Putih());
    taruh(Tombol(k, "Preview", Panel(), T("LIAT"), 32, tutupLalu([](RekamStudio& r) { r.RekamMulaiPreview(); })), KananAtas,
          {-136, -566}, {96, 88});
    Image* batal = Tombol(k, "Batal", Panel(), T("BATAL"), 32, tutupLalu([](RekamStudio& r) { r.RekamBatal(); }));
    taruh(batal, KananAtas, {-34, -566}, {96, 88});
    _btnBatal = batal;
}

// Builds the parts that sit outside the control group and so don't fade with it in a preview. The
// menus are made last to be drawn over the timeline.
void ZupRekamStudio::BikinAman(Transform& aman) {
    RectTransform* l = Kotak(aman, "Langkah", PanelPekat());
    Taruh(*l, TengahAtas, {0, -30}, {600, 70});
    _grpLangkah = l->gameObject().addComponent<CanvasGroup>();
    Text* tl = Teks(l->transform(), "", 32, Putih());
    tl->setRichText(true);
    tl->setAutoSize(false);  // the pill grows to the text instead
    _txtLangkah = tl;
    _langkah = l;
    RectTransform* g = Kotak(aman, "Gestur", hitamA(0.45f));
    Taruh(*g, TengahAtas, {0, -108}, {600, 50});
    _grpGestur = g->gameObject().addComponent<CanvasGroup>();
    Text* tg = Teks(g->transform(), T("1 jari = muter \xC2\xB7 2 jari = geser \xC2\xB7 cubit = maju-mundur"), 26, putihA(0.85f));
    tg->setAutoSize(false);
    _txtGestur = tg;
    _gestur = g;
    RectTransform* kb = Kotak(aman, "Kabar", hitamA(0.7f));
    Taruh(*kb, Tengah, {0, 60}, {400, 70});
    CanvasGroup* gk = kb->gameObject().addComponent<CanvasGroup>();
    // The toast lies over the camera view, so touches must pass through it.
    gk->setBlocksRaycasts(false);
    _grpKabar = gk;
    Text* tk = Teks(kb->transform(), "", 32, Putih());
    tk->setAutoSize(false);
    _txtKabar = tk;
    _kabar = kb;
    kb->gameObject().setActive(false);
    RectTransform* st = Anak(aman, "Berhenti");
    Taruh(*st, TengahBawah, {0, 200}, {700, 40});
    Teks(st->transform(), T("Ketuk layar buat berhenti"), 28, putihA(0.75f));
    _stop = st;
    st->gameObject().setActive(false);
    BikinTimeline(aman);
    BikinMenu(aman);
}

// Builds the bottom strip, 170 units high: the track for points at the left, the duration buttons
// at the right. Slots and chips are added later by TataTimeline.
void ZupRekamStudio::BikinTimeline(Transform& aman) {
    RectTransform* tl = Kotak(aman, "Timeline", Panel());
    tl->setAnchors(Vector2(0, 0), Vector2(1, 0));
    tl->setPivot(Vector2(0.5f, 0));
    tl->setOffsetMin(Vector2(24, 20));
    tl->setOffsetMax(Vector2(-280, 190));
    Garisi(*tl);
    _grpTimeline = tl->gameObject().addComponent<CanvasGroup>();
    RectTransform* lb = Anak(tl->transform(), "Label");
    Taruh(*lb, KananAtas, {-16, -8}, {390, 32});
    Teks(lb->transform(), T("DURASI"), 24, Redup());
    Ref<RekamStudio> cr = _cine;
    // Goes from right to left and inserts at the front, so _dur[k] and _txtDur[k] end up matching
    // PilihanDurasi[k], as Segarkan expects.
    for (int k = 3; k >= 0; --k) {
        const int d = RekamStudio::PilihanDurasi[static_cast<size_t>(k)];
        Text* t = nullptr;
        Image* b = Tombol(tl->transform(), "Dur" + std::to_string(d), Panel(), std::to_string(d), 32, [cr, d] {
            if (RekamStudio* r = cr.get()) r->RekamSetDurasi(d);
        }, &t);
        // k = 3 lands 16 units from the right edge and k = 0 lands 310 from it.
        Taruh(*ZupFotoAlat::Rect(*b), KananBawah, {-16.0f - 98.0f * (3 - k), 18}, {92, 96});
        _dur.insert(_dur.begin(), Ref<Image>(b));
        _txtDur.insert(_txtDur.begin(), Ref<Text>(t));
    }
    RectTransform* j = Anak(tl->transform(), "Jalur");
    Penuh(*j);
    j->setOffsetMin(Vector2(20, 12));
    // The duration buttons reach 16 + 3 * 98 + 92 = 402 units in from the right, which leaves 28
    // between them and the track.
    j->setOffsetMax(Vector2(-430, -12));
    _jalur = j;
    RectTransform* gr = Gambar(j->transform(), "Garis", putihA(0.25f));
    gr->setAnchors(Vector2(0, 0.5f), Vector2(1, 0.5f));
    gr->setSizeDelta(Vector2(0, 6));
    RectTransform* isi = Gambar(gr->transform(), "Isi", HijauTerang());
    // AturKepala moves both anchors as fractions of the track's width, so the offsets stay at
    // zero.
    isi->setAnchors(Vector2(0, 0), Vector2(0, 1));
    isi->setOffsetMin(Vector2(0, 0));
    isi->setOffsetMax(Vector2(0, 0));
    _isi = isi;
    // The empty box where the next point will go; tapping it does the same as the big plus button.
    RectTransform* baru = Kotak(j->transform(), "SlotBaru", putihA(0.06f));
    baru->setAnchors(Vector2(0, 0.5f), Vector2(0, 0.5f));
    baru->setPivot(Vector2(0.5f, 0.5f));
    baru->gameObject().getComponent<Image>()->setRaycastTarget(true);
    Ref<ZupRekamStudio> self = this;
    baru->gameObject().addComponent<Button>()->onClick().addListener([self, cr] {
        if (ZupRekamStudio* s = self.get()) s->TutupMenu();
        if (RekamStudio* r = cr.get()) r->RekamTambahTitik();
    });
    Garisi(*baru);
    if (Image* gi = garisDari(baru->transform())) gi->setColor(putihA(0.45f));
    _txtSlotBaru = Teks(baru->transform(), "+", 40, putihA(0.7f));
    _slotBaru = baru;
    RectTransform* kp = Gambar(j->transform(), "Kepala", Putih());
    kp->setAnchors(Vector2(0, 0), Vector2(0, 1));
    kp->setPivot(Vector2(0.5f, 0.5f));
    kp->setSizeDelta(Vector2(5, 0));
    kp->gameObject().setActive(false);
    _kepala = kp;
}

// Builds the two pop-up menus, hidden. Both are anchored to the centre of their parent because
// taruhDi works out their position from there.
void ZupRekamStudio::BikinMenu(Transform& aman) {
    Ref<ZupRekamStudio> self = this;
    RectTransform* mt = Kotak(aman, "MenuTitik", PanelPekat());
    Taruh(*mt, Tengah, {0, 0}, {614, 108});
    mt->gameObject().getComponent<Image>()->setRaycastTarget(true);
    Garisi(*mt);
    const char* titik[] = {"KE SINI", "GANTI", "HAPUS"};
    // The index is the action AksiMenu switches on: 0 go there, 1 replace, 2 delete. Buttons start
    // at 12, 212 and 412, and the last ends at 602 of 614.
    for (int a = 0; a < 3; ++a) {
        Image* b = Tombol(mt->transform(), titik[a], a == 2 ? Merah() : Panel(), T(titik[a]), 34, [self, a] {
            if (ZupRekamStudio* s = self.get()) s->AksiMenu(a);
        });
        Taruh(*ZupFotoAlat::Rect(*b), Vector2(0, 0.5f), {12.0f + 200.0f * a, 0}, {190, 84});
    }
    mt->gameObject().setActive(false);
    _menuTitik = mt;
    RectTransform* mr = Kotak(aman, "MenuRuas", PanelPekat());
    Taruh(*mr, Tengah, {0, 0}, {878, 108});
    mr->gameObject().getComponent<Image>()->setRaycastTarget(true);
    Garisi(*mr);
    const char* ruas[] = {"PELAN", "BIASA", "CEPAT", "POTONG", "SLOW-MO"};
    // Turns the order on screen into the codes AksiRuas takes: the first button, PELAN, is
    // movement 1. Code 4 is no movement but the slow-motion switch.
    const int nilai[] = {1, 0, 2, 3, 4};
    // The last step leaves a gap of 24 instead of 10, setting the slow-motion switch apart from
    // the four movements.
    const float kiri[] = {12, 182, 352, 522, 706};
    for (int k = 0; k < 5; ++k) {
        const int a = nilai[k];
        Image* b = Tombol(mr->transform(), ruas[k], Panel(), T(ruas[k]), 30, [self, a] {
            if (ZupRekamStudio* s = self.get()) s->AksiRuas(a);
        });
        Taruh(*ZupFotoAlat::Rect(*b), Vector2(0, 0.5f), {kiri[k], 0}, {160, 84});
        // Stored by code, not by screen order, so WarnaiMenuRuas can compare the index with the
        // segment's movement.
        _btnRuas[static_cast<size_t>(a)] = b;
    }
    mr->gameObject().setActive(false);
    _menuRuas = mr;
}

// Adds the next slot to the pool, with its index fixed in the tap handler. Slots therefore have to
// be appended in order, and the four vectors must grow together because TataTimeline reads them by
// one index.
void ZupRekamStudio::BikinSlot() {
    const int i = static_cast<int>(_slot.size());
    RectTransform* s = Kotak(_jalur->transform(), "Titik" + std::to_string(i + 1), hitamA(0.6f));
    s->setAnchors(Vector2(0, 0.5f), Vector2(0, 0.5f));
    s->setPivot(Vector2(0.5f, 0.5f));
    s->gameObject().getComponent<Image>()->setRaycastTarget(true);
    Ref<ZupRekamStudio> self = this;
    s->gameObject().addComponent<Button>()->onClick().addListener([self, i] {
        if (ZupRekamStudio* z = self.get()) z->KetukSlot(i);
    });
    RectTransform* g = Gambar(s->transform(), "Gbr", Putih());
    Penuh(*g);
    g->setOffsetMin(Vector2(4, 4));
    g->setOffsetMax(Vector2(-4, -4));
    RawImage* raw = g->gameObject().addComponent<RawImage>();
    raw->setRaycastTarget(false);
    Garisi(*s);
    Image* bingkai = garisDari(s->transform());
    RectTransform* no = Kotak(s->transform(), "No", hitamA(0.7f));
    Taruh(*no, KiriAtas, {4, -4}, {40, 38});
    Text* tn = Teks(no->transform(), std::to_string(i + 1), 28, Putih());
    _slot.emplace_back(s);
    _slotGbr.emplace_back(g->gameObject().getComponent<Image>());
    _slotBingkai.emplace_back(bingkai);
    _slotNo.emplace_back(tn);
    // The gray picture behind the thumbnail: the RawImage draws the thumbnail itself.
    g->gameObject().getComponent<Image>()->setColor(Color{0.3f, 0.33f, 0.38f, 1});
    // The new slot was added on top, so the playhead is raised over it again.
    if (_kepala) _kepala->transform().setAsLastSibling();
}

// Adds the chip for the segment that ends at point i. Segments count from 1, since the first point
// has none before it, so chip i is stored at _chip[i - 1].
void ZupRekamStudio::BikinChip() {
    const int i = static_cast<int>(_chip.size()) + 1;
    RectTransform* c = Kotak(_jalur->transform(), "Ruas" + std::to_string(i), Panel());
    c->setAnchors(Vector2(0, 0.5f), Vector2(0, 0.5f));
    c->setPivot(Vector2(0.5f, 0.5f));
    c->gameObject().getComponent<Image>()->setRaycastTarget(true);
    Ref<ZupRekamStudio> self = this;
    c->gameObject().addComponent<Button>()->onClick().addListener([self, i] {
        if (ZupRekamStudio* z = self.get()) z->KetukChip(i);
    });
    Text* t = Teks(c->transform(), "", 24, Putih());
    RectTransform* tr = ZupFotoAlat::Rect(*t);
    tr->setOffsetMin(Vector2(3, 2));
    tr->setOffsetMax(Vector2(-3, -2));
    // Two lines ("PELAN" over "SLOW") still fit at 22: no text on our screens goes under 14 px.
    t->setFontSizeMin(22);
    t->setRichText(true);
    _chip.emplace_back(c);
    _chipTeks.emplace_back(t);
}

// Show, refresh.

void ZupRekamStudio::Tampil(bool nyala) {
    // Hiding closes the result first, which stops the video, and forgets the chosen point.
    // Switching the object off then leads to onDisable, which cancels a render still running.
    if (!nyala) {
        TutupHasil();
        aktif(_layarRender.get(), false);
        _pilih = -1;
        gameObject().setActive(false);
        return;
    }
    gameObject().setActive(true);
    // Makes Langkah fill the lens slider once, whatever value it shows.
    _lensaDiisi = false;
    // No real safe area looks like this, so the next Langkah is sure to run the full layout.
    _amanTadi = Rect{-1, -1, -1, -1};
    Segarkan();
}

// Writes the studio's state into labels, tints and the step hint, then redraws the timeline.
// Langkah doesn't call it, so a change of points, style, ratio or duration needs this call to
// show. Does nothing before the UI exists.
void ZupRekamStudio::Segarkan() {
    const RekamStudio* c = _cine.get();
    if (!c || !_txtLangkah) return;
    // The hint follows the number of points: 0 asks for the first shot, 1 for the last, and from 2
    // on the take can be played. Style 0 gets its own hint about editing the segments.
    const int n = c->RekamJumlahTitik();
    const std::string hijau = "<color=#8BE04E>";
    std::string langkah;
    if (n == 0) langkah = hijau + "1/2</color>  " + T("Atur kamera buat shot AWAL, lalu pencet + TITIK");
    else if (n == 1) langkah = hijau + "2/2</color>  " + T("Geser kamera ke shot AKHIR, pencet + TITIK");
    else if (c->RekamGaya == 0)
        langkah = hijau + T("SIAP!") + "</color>  " + T("Ketuk kotak di antara titik buat atur gerak \xC2\xB7 lalu LIAT / REKAM");
    else
        langkah = hijau + T("SIAP!") + "</color>  " + T("Gaya") + " " + T(RekamStudio::NamaGaya[static_cast<size_t>(std::clamp(c->RekamGaya, 0, 5))]) +
                  " \xC2\xB7 " + T("pencet LIAT buat nonton dulu, atau REKAM");
    setTeks(_txtLangkah.get(), langkah);
    if (RectTransform* l = _langkah.get()) {
        // An earlier pass on a narrow screen may have left auto size on; the natural width has to
        // be measured at size 32.
        _txtLangkah->setAutoSize(false);
        _txtLangkah->setFontSize(32);
        PasPil(*l, *_txtLangkah, 34);
        // Kept clear of the button columns on narrow screens; the text shrinks instead, never under 14 px.
        const float room = std::max(300.0f, (_akar ? _akar->rect().width : 1920.0f) - 2 * 460.0f);
        // 460 units are kept free on each side: a 1920 canvas leaves 1000 and a 1440 one 520.
        // Below 1220 the floor of 300 applies.
        if (l->sizeDelta().x > room) {
            l->setSizeDelta(Vector2(room, l->sizeDelta().y));
            _txtLangkah->setFontSizeMin(22);
            _txtLangkah->setFontSizeMax(32);
            _txtLangkah->setAutoSize(true);
        }
    }
    if (_gestur) {
        aktif(_gestur.get(), n == 0);
        if (_txtGestur) PasPil(*_gestur, *_txtGestur, 24);
    }
    Warnai(_btnR916.get(), c->RekamRasio == 0);
    Warnai(_btnR169.get(), c->RekamRasio == 1);
    setTeks(_txtPemain.get(), T("PEMAIN") + "\n" + T(c->RekamPemainTampil() ? "ON" : "OFF"));
    // Lit while the player is hidden, so the highlight goes with OFF.
    Warnai(_btnPemain.get(), !c->RekamPemainTampil());
    Warnai(_btnGrid.get(), PreferenceStore::shared().getInt(KunciGrid, 0) == 1);
    for (size_t g = 0; g < _gaya.size(); ++g) Warnai(_gaya[g].get(), static_cast<int>(g) == c->RekamGaya);
    for (size_t k = 0; k < _dur.size(); ++k) {
        const int d = RekamStudio::PilihanDurasi[k];
        const bool ini = d == c->RekamDurasi;
        Warnai(_dur[k].get(), ini);
        // The chosen duration also carries the unit, the others just the number.
        setTeks(_txtDur[k].get(), ini ? std::to_string(d) + " " + T("dtk") : std::to_string(d));
    }
    if (Image* b = _btnBatal.get()) {
        Color p = Panel();
        // Dims the button when there is nothing to take back; it can still be tapped.
        if (!c->RekamBisaBatal()) p.a *= 0.45f;
        b->setColor(p);
    }
    // Eight points fill the timeline; HitungTimeline drops the empty box at the same count.
    setTeks(_txtTambah.get(), n > 7 ? T("PENUH") : T("TITIK"));
    // The chosen point may have been deleted, and its menu would then act on an index past the
    // end.
    if (_pilih >= n) TutupMenu();
    TataTimeline();
}

// Every frame.

void ZupRekamStudio::update() { Langkah(Time::unscaledDeltaTime()); }

// Runs once a frame, with dt in unscaled seconds from update, so fades go on while game time is
// slowed or paused. State is read from the studio each time and not pushed by it.
void ZupRekamStudio::Langkah(float dt) {
    RekamStudio* c = _cine.get();
    if (!c) return;
    const Rect aman = UiScreen::safeArea();
    const Vector2 layar(static_cast<float>(UiScreen::width()), static_cast<float>(UiScreen::height()));
    const Vector2 akar = _akar ? _akar->rect().size() : Vector2(0, 0);
    // The layout depends on these values alone, so it is redone only when one of them differs from
    // what TataLetak last recorded.
    if (aman.x != _amanTadi.x || aman.y != _amanTadi.y || aman.width != _amanTadi.width || aman.height != _amanTadi.height ||
        layar.x != _layarTadi.x || layar.y != _layarTadi.y || akar.x != _akarTadi.x || akar.y != _akarTadi.y ||
        c->RekamRasio != _rasioTadi)
        TataLetak();
    const bool idle = !c->RekamPreview();
    // While the camera is being dragged the controls fade to 15%, so they don't hide the shot.
    const float drag = idle && c->RekamLagiGeser() ? 0.15f : 1.0f;
    const CinematicCam* cc = c->cam();
    const int L = cc ? cc->TingkatUmpet() : 0;
    // Hide level 0 is fully visible, 1 is see-through but at least 0.35, and anything higher is
    // invisible.
    const float v = L == 0 ? 1.0f : L == 1 ? std::max(CinematicCam::Tembus(), 0.35f) : 0.0f;
    if (CanvasGroup* g = _grpMasker.get()) g->setAlpha(L == 2 ? 0 : 1);
    for (CanvasGroup* g : {_grpLangkah.get(), _grpGestur.get(), _grpTimeline.get()})
        if (g) g->setAlpha(v);
    setTeks(_txtUmpet.get(), L == 0 ? T("UMPET\nUI") : L == 1 ? T("UI\nTIPIS") : T("UI\nHANTU"));
    if (CanvasGroup* g = _grpKontrol.get()) {
        // Both factors multiply: dragging at level 1 with 0.35 aims for about 0.05. During a
        // preview the target is 0.
        const float tuju = idle ? drag * v : 0.0f;
        const float a = g->alpha();
        // Alpha per second: fading out from 1 takes about 0.17 s, coming back 0.25 s.
        const float laju = tuju < a ? 6.0f : 4.0f;
        // Snaps to the target when less than one step is left, so alpha can't swing around it.
        // With dt = 0.02 a fade from 1 goes to 0.88 first.
        g->setAlpha(std::abs(tuju - a) <= laju * dt ? tuju : a + (tuju > a ? 1 : -1) * laju * dt);
        // Depends on the preview alone, not on alpha: the controls lock at once when it starts,
        // and stay usable at the level where they are invisible.
        g->setInteractable(idle);
        g->setBlocksRaycasts(idle);
    }
    aktif(_stop.get(), c->RekamPreview());
    if (Slider* s = _lensa.get(); s && (!_lensaDiisi || s->value() != c->RekamLensa())) {
        // Written without notifying, or the slider would send the value straight back to the
        // studio as if it had been dragged.
        s->setValueWithoutNotify(c->RekamLensa());
        _lensaDiisi = true;
    }
    if (Slider* s = _miring.get(); s && s->value() != c->RekamMiring()) s->setValueWithoutNotify(c->RekamMiring());
    setTeks(_txtMiring.get(), T("MIRING") + "  " + std::to_string(bulatGenap(c->RekamMiring())) + "\xC2\xB0");
    aktif(_btnLurus.get(), std::abs(c->RekamMiring()) >= 0.5f);
    AturKepala(c->RekamPreview() || c->RekamMerender());
    if (c->RekamMerender()) {
        // The bar is held to 0..1. The text rounds down, so 0.579 reads 57%.
        const float p = std::clamp(c->RekamProgres(), 0.0f, 1.0f);
        if (RectTransform* b = _barRender.get()) b->setAnchors(Vector2(0, 0), Vector2(p, 1));
        const int persen = static_cast<int>(std::floor(c->RekamProgres() * 100));
        if (persen != _persenTadi) {
            _persenTadi = persen;
            setTeks(_txtRender.get(), T("MEREKAM VIDEO") + "  " + std::to_string(persen) + "%");
            // Inside the check for a new percentage, so a long stay at 55% costs one read-back and
            // not one per frame.
            if (persen % 5 == 0) SegarkanLive();
        }
    }
    // Zero means no toast is up. Its last 0.35 s are the fade: with 0.175 s left alpha is 0.5.
    if (_kabarSampai > 0) {
        const float sisa = _kabarSampai - Time::unscaledTime();
        if (sisa <= 0) {
            aktif(_kabar.get(), false);
            _kabarSampai = 0;
        } else if (CanvasGroup* g = _grpKabar.get()) {
            g->setAlpha(std::clamp(sisa / 0.35f, 0.0f, 1.0f));
        }
    }
    SalinVideo();
    aktif(_grid.get(), idle && !c->RekamMerender() && PreferenceStore::shared().getInt(KunciGrid, 0) == 1 && !hasilBuka());
    // Closes the topmost thing first: a render, the result, an open menu. With none of these, it
    // leaves the studio, or stops the preview if one is playing.
    if (Input::shared().getKeyDown(KeyCode::Escape)) {
        if (c->RekamMerender()) c->RekamBatalRender();
        else if (hasilBuka()) TutupHasil();
        else if (menuTitikBuka() || menuRuasBuka()) TutupMenu();
        else if (idle) c->KeluarRekam();
        else c->RekamHentiPreview();
    }
}

// Layout.

void ZupRekamStudio::TataLetak() {
    // Records the values Langkah compares with, so the layout isn't run again next frame, then
    // derives all positions from them.
    const RekamStudio* c = _cine.get();
    _amanTadi = UiScreen::safeArea();
    _layarTadi = Vector2(static_cast<float>(UiScreen::width()), static_cast<float>(UiScreen::height()));
    _akarTadi = _akar ? _akar->rect().size() : Vector2(0, 0);
    _rasioTadi = c ? c->RekamRasio : 0;
    if (RectTransform* a = _aman.get()) {
        const float sw = std::max(_layarTadi.x, 2.0f) < 2 ? 1 : std::max(_layarTadi.x, 1.0f);
        const float sh = std::max(_layarTadi.y, 1.0f);
        // A screen reported as narrower or lower than 2 pixels is divided by 1, which avoids a
        // division by zero.
        const float lw = _layarTadi.x < 2 ? 1 : sw, lh = _layarTadi.y < 2 ? 1 : sh;
        // Turns pixels into fractions of the screen: an area from 100 to 2300 on a 2400-pixel
        // width becomes anchors 0.042 and 0.958.
        a->setAnchors(Vector2(_amanTadi.x / lw, _amanTadi.y / lh),
                      Vector2((_amanTadi.x + _amanTadi.width) / lw, (_amanTadi.y + _amanTadi.height) / lh));
        a->setOffsetMin(Vector2(0, 0));
        a->setOffsetMax(Vector2(0, 0));
    }
    // The recorded frame uses the full canvas height, so at 1080 it is 1920 wide for 16:9 and
    // 607.5 for 9:16. On a 2400 canvas that leaves bars of 240 or 896.25 on each side; a canvas
    // narrower than the frame gets none.
    const float frame = _akarTadi.y * (_rasioTadi == 1 ? 16.0f / 9.0f : 9.0f / 16.0f);
    const float bar = std::max(0.0f, (_akarTadi.x - std::min(_akarTadi.x, frame)) / 2);
    if (RectTransform* k = _kiri.get()) k->setSizeDelta(Vector2(bar, 0));
    if (RectTransform* k = _kanan.get()) k->setSizeDelta(Vector2(bar, 0));
    if (RectTransform* g = _garisKiri.get()) {
        g->setAnchoredPosition(Vector2(bar, 0));
        // With hardly any bar the line would sit on the screen edge, so it is hidden.
        aktif(g, bar > 2);
    }
    if (RectTransform* g = _garisKanan.get()) {
        g->setAnchoredPosition(Vector2(-bar, 0));
        aktif(g, bar > 2);
    }
    if (RectTransform* g = _grid.get()) {
        g->setOffsetMin(Vector2(bar, 0));
        g->setOffsetMax(Vector2(-bar, 0));
    }
    TataTimeline();
}

// Computes the timeline from its arguments alone; x values are centres from the track's left edge.
// With n = 2, W = 1000, Th = 100 and 16:9, the boxes are about 164x92, centred at 82 and 500, with
// the empty box at 918.
ZupRekamStudio::Timeline ZupRekamStudio::HitungTimeline(int n, float W, float Th, int rasio, bool sibuk) {
    Timeline t;
    const bool tambah = n < 8 && !sibuk;
    t.h = Th * 0.92f;
    t.w = rasio == 1 ? t.h * 16 / 9 : t.h * 9 / 16;
    // Counts the boxes to spread, the empty one included, and G the gaps between them.
    const int B = tambah ? n + 1 : n;
    const int G = std::max(B - 1, 0);
    // Keeps 58 units per gap for the chips. At that tightest spacing a chip comes out 52 wide.
    const float ruang = B < 2 ? W : (W - 58.0f * G) / B;
    if (t.w > ruang) {
        // Too many boxes for the width: they shrink to fit, and the height is recomputed to keep
        // the ratio.
        t.w = ruang;
        t.h = rasio == 1 ? t.w * 9 / 16 : t.w * 16 / 9;
    }
    for (int i = 0; i <= n; ++i)
        t.x.push_back(B < 2 ? t.w / 2 : t.w / 2 + (W - t.w) * std::clamp(static_cast<float>(i) / G, 0.0f, 1.0f));
    // Above, x received n + 1 entries, and the extra one places the empty box. When there is no
    // such box, the clamp puts that entry on the last point. Fewer than two boxes take the branch
    // without G, which would be 0.
    t.ghost = tambah;
    const float f = rasio == 1 ? 0.7f : 1.0f;
    // Smaller than a real slot but not below 70x60, so it stays easy to tap; the example above
    // gives just 70x60.
    t.ghostW = std::max(f * std::min(t.w, t.h), 70.0f);
    t.ghostH = std::max(t.h * 0.62f, 60.0f);
    t.ghostX = t.x[static_cast<size_t>(n)];
    // One chip per pair of neighbours, centred in the gap. Its width is the gap less 6, held
    // between 46 and 110; the 255-unit gap of the example gives 110.
    for (int k = 0; k + 1 < n; ++k) {
        const float kanan = t.x[static_cast<size_t>(k)] + t.w / 2, kiri = t.x[static_cast<size_t>(k + 1)] - t.w / 2;
        t.chipX.push_back((kanan + kiri) / 2);
        t.chipW.push_back(std::clamp(kiri - kanan - 6, 46.0f, 110.0f));
    }
    return t;
}

// Brings slots, chips, menus and playhead in line with the studio's points. Thumbnails are read
// back from the GPU on each pass, so this belongs after a change and not in every frame.
void ZupRekamStudio::TataTimeline() {
    RekamStudio* c = _cine.get();
    RectTransform* jalur = _jalur.get();
    if (!c || !jalur) return;
    const int n = c->RekamJumlahTitik();
    const Vector2 uk = jalur->rect().size();
    // While the studio is busy the empty box and the chips are hidden, as taps on them could
    // change the take.
    const bool busy = c->RekamSibuk();
    const Timeline t = HitungTimeline(n, uk.x, uk.y, c->RekamRasio, busy);
    while (static_cast<int>(_slot.size()) < n) BikinSlot();
    // Slots beyond the last point are switched off and kept for later.
    for (size_t i = 0; i < _slot.size(); ++i) {
        RectTransform* s = _slot[i].get();
        if (!s) continue;
        const bool ada = static_cast<int>(i) < n;
        aktif(s, ada);
        if (!ada) continue;
        s->setSizeDelta(Vector2(t.w, t.h));
        s->setAnchoredPosition(Vector2(t.x[i], 0));
        if (Image* g = _slotGbr[i].get()) {
            // The RawImage shares the object with the Image kept in _slotGbr, so it is looked up
            // from there.
            RawImage* raw = g->gameObject().getComponent<RawImage>();
            const RenderTexture* th = c->RekamThumb(static_cast<int>(i));
            if (raw) {
                raw->setTexture(th ? SalinTekstur(th) : nullptr);
                raw->setColor(th ? Putih() : Color{0.3f, 0.33f, 0.38f, 1});
            }
        }
        setTeks(_slotNo[i].get(), std::to_string(i + 1));
        if (Image* b = _slotBingkai[i].get()) b->setColor(static_cast<int>(i) == _pilih ? HijauTerang() : putihA(0.9f));
    }
    if (RectTransform* g = _slotBaru.get()) {
        aktif(g, t.ghost);
        g->setSizeDelta(Vector2(t.ghostW, t.ghostH));
        g->setAnchoredPosition(Vector2(t.ghostX, 0));
        setTeks(_txtSlotBaru.get(), n == 0 ? "1" : "+");
    }
    // Slots may have moved, so an open menu follows its point.
    if (menuTitikBuka() && _pilih >= 0) TaruhMenu(_pilih);
    while (static_cast<int>(_chip.size()) < n - 1) BikinChip();
    for (size_t k = 0; k < _chip.size(); ++k) {
        RectTransform* ch = _chip[k].get();
        if (!ch) continue;
        // Chip k lies between points k and k + 1, and the studio names that segment k + 1. The
        // test below also keeps k within chipX and chipW, which have n - 1 entries.
        const int i = static_cast<int>(k) + 1;
        const bool tampil = i < n && !busy;
        aktif(ch, tampil);
        if (!tampil) continue;
        ch->setSizeDelta(Vector2(t.chipW[k], 58));
        ch->setAnchoredPosition(Vector2(t.chipX[k], 0));
        const int gerak = c->RekamRuas(i);
        std::string nama = T(RekamStudio::NamaRuas[static_cast<size_t>(gerak >= 0 && gerak < 4 ? gerak : 0)]);
        // toupper is undefined for negative values, hence the unsigned char. It works byte by
        // byte, before the tag is added.
        std::transform(nama.begin(), nama.end(), nama.begin(), [](unsigned char ch2) { return static_cast<char>(std::toupper(ch2)); });
        if (c->RekamRuasSlow(i)) nama += "\n<color=#FFD84A>SLOW</color>";
        setTeks(_chipTeks[k].get(), nama);
        if (Image* img = ch->gameObject().getComponent<Image>()) img->setColor(WarnaRuas(gerak, i == _ruasPilih));
        ch->transform().setAsLastSibling();
    }
    // Chips were just raised over the slots; the playhead goes over both.
    if (_kepala) _kepala->transform().setAsLastSibling();
    if (menuRuasBuka()) {
        // The segment may have vanished with a deleted point. TutupMenu calls this method again,
        // but it clears the index and hides the menu first, so the inner pass doesn't come back
        // here.
        if (_ruasPilih < 1 || _ruasPilih > n - 1) TutupMenu();
        else {
            TaruhMenuRuas(_ruasPilih);
            WarnaiMenuRuas(_ruasPilih);
        }
    }
    AturKepala(c->RekamPreview() || c->RekamMerender());
}

// Places the playhead and the coloured stretch of the track from the slots' positions, so it must
// run after they are laid out. Without playback the stretch spans from the first point to the
// last.
void ZupRekamStudio::AturKepala(bool jalan) {
    const RekamStudio* c = _cine.get();
    RectTransform* jalur = _jalur.get();
    if (!c || !jalur) return;
    // The studio may already hold more points than there are slots, so the lower count bounds the
    // index.
    const int n = std::min(c->RekamJumlahTitik(), static_cast<int>(_slot.size()));
    auto xs = [&](int j) { return _slot[static_cast<size_t>(j)] ? _slot[static_cast<size_t>(j)]->anchoredPosition().x : 0.0f; };
    const bool tampil = jalan && n > 1;
    aktif(_kepala.get(), tampil);
    const float x0 = n > 0 ? xs(0) : 0;
    float ujung = n > 1 ? xs(n - 1) : x0;
    if (tampil) {
        int k = 0;
        float u = 0;
        bool diem = false;
        c->RekamPosisi(k, u, diem);
        k = std::clamp(k, 0, n - 1);
        // Between points the head moves linearly: from x = 100 to 500 with u = 0.25 it stands at
        // 200. At the first point, or while the camera rests, it stays on point k.
        const float x = k == 0 || diem ? xs(k) : xs(k - 1) + (xs(k) - xs(k - 1)) * std::clamp(u, 0.0f, 1.0f);
        if (RectTransform* kp = _kepala.get()) kp->setAnchoredPosition(Vector2(x, 0));
        ujung = x;
    }
    const float W = std::max(jalur->rect().width, 1.0f);
    // Slots are anchored to the left edge, so x divided by the track's width is directly the
    // anchor fraction.
    if (RectTransform* isi = _isi.get()) isi->setAnchors(Vector2(x0 / W, 0), Vector2(ujung / W, 1));
}

// Menus.

void ZupRekamStudio::KetukSlot(int i) {
    // Points can't be edited during a preview or render. Otherwise a tap opens the menu for this
    // slot, and a second tap on the same slot closes it.
    if (sibuk()) return;
    if (i == _pilih && menuTitikBuka()) {
        TutupMenu();
        return;
    }
    TutupMenu();
    // Must follow TutupMenu, which resets the index to -1. The layout at the end then lights this
    // slot's outline.
    _pilih = i;
    aktif(_menuTitik.get(), true);
    TaruhMenu(i);
    TataTimeline();
}

void ZupRekamStudio::KetukChip(int i) {
    if (sibuk()) return;
    if (i == _ruasPilih && menuRuasBuka()) {
        TutupMenu();
        return;
    }
    TutupMenu();
    _ruasPilih = i;
    // Switched on before the layout, because TataTimeline positions and tints this menu only if it
    // finds it open.
    aktif(_menuRuas.get(), true);
    TataTimeline();
}

namespace {

// The top-centre of an element in the space of another (both under one canvas).
Vector2 atasTengah(RectTransform& el, RectTransform& ruang) {
    const auto sudut = el.worldCorners();  // bottom-left, top-left, top-right, bottom-right
    const Vector3 p = (sudut[1] + sudut[2]) * 0.5f;
    const Vector3 lokal = ruang.transform().inverseTransformPoint(p);
    return Vector2(lokal.x, lokal.y);
}

// Puts a menu above an element, with its lower edge naik units over the element's top. Positions
// are offsets from the middle of aman, where the menus are anchored.
void taruhDi(RectTransform* menu, RectTransform* el, RectTransform* aman, float naik) {
    if (!menu || !el || !aman) return;
    const Vector2 p = atasTengah(*el, *aman);
    const Rect r = aman->rect();
    const float half = menu->sizeDelta().x / 2;
    const float cx = r.x + r.width / 2;
    float x = p.x - cx;
    // Keeps 10 units to the sides: a 614-wide menu in a 1920 area can shift 643 either way. The
    // inner max stops the upper bound from falling below the lower one when the menu is wider than
    // the area, which std::clamp doesn't allow.
    x = std::clamp(x, -r.width / 2 + 10 + half, std::max(-r.width / 2 + 10 + half, r.width / 2 - 10 - half));
    const float y = p.y - (r.y + r.height / 2) + naik + menu->sizeDelta().y / 2;
    menu->setAnchoredPosition(Vector2(x, y));
}

}  // namespace

void ZupRekamStudio::TaruhMenu(int i) {
    if (i < 0 || i >= static_cast<int>(_slot.size())) return;
    taruhDi(_menuTitik.get(), _slot[static_cast<size_t>(i)].get(), _aman.get(), 14);
}

void ZupRekamStudio::TaruhMenuRuas(int i) {
    // Segment numbers start at 1, so the last valid one equals the number of chips.
    if (i < 1 || i > static_cast<int>(_chip.size())) return;
    taruhDi(_menuRuas.get(), _chip[static_cast<size_t>(i - 1)].get(), _aman.get(), 60);
}

// Lights the one movement the segment has, a cut in red and the others in green. Slow motion is
// separate and can be lit along with any of them.
void ZupRekamStudio::WarnaiMenuRuas(int i) {
    const RekamStudio* c = _cine.get();
    if (!c) return;
    const int gerak = c->RekamRuas(i);
    auto warnai = [](Image* b, const Color& isi, const Color& garis) {
        if (!b) return;
        b->setColor(isi);
        if (Image* g = garisDari(b->transform())) g->setColor(garis);
    };
    for (int a = 0; a < 4; ++a)
        warnai(_btnRuas[static_cast<size_t>(a)].get(), a == gerak ? (a == 3 ? Merah() : Hijau()) : Panel(),
               a == gerak ? HijauTerang() : GarisW());
    const bool slow = c->RekamRuasSlow(i);
    warnai(_btnRuas[4].get(), slow ? c8(201, 154, 18, 245) : Panel(), slow ? c8(255, 224, 106, 255) : GarisW());
}

void ZupRekamStudio::TutupMenu() {
    // Cleared before the layout, which would otherwise still draw the slot or chip as chosen. The
    // timeline is redrawn even if no menu was open.
    _pilih = _ruasPilih = -1;
    aktif(_menuTitik.get(), false);
    aktif(_menuRuas.get(), false);
    TataTimeline();
}

void ZupRekamStudio::AksiMenu(int a) {
    // Copied first, since TutupMenu resets the field. Closing before acting also means the menu is
    // gone when the studio changes its points.
    const int i = _pilih;
    TutupMenu();
    RekamStudio* c = _cine.get();
    if (!c || i < 0) return;
    if (a == 0) c->RekamKeTitik(i);
    else if (a == 1) c->RekamGantiTitik(i);
    else if (a == 2) c->RekamHapusTitik(i);
}

void ZupRekamStudio::AksiRuas(int a) {
    const int i = _ruasPilih;
    TutupMenu();
    RekamStudio* c = _cine.get();
    if (!c || i < 1) return;
    // Codes 0 to 3 set the movement; 4 flips slow motion and leaves the movement as it is.
    if (a < 4) c->RekamSetRuas(i, a);
    else c->RekamGantiSlow(i);
}

// Toast and hit test.

void ZupRekamStudio::Kabar(const std::string& s) {
    // Kept even if the label isn't there to show it.
    kabar_ = s;
    if (!_txtKabar || !_kabar) return;
    _txtKabar->setText(s);
    PasPil(*_kabar, *_txtKabar, 30);
    aktif(_kabar.get(), true);
    // A previous toast may have been fading; the new one starts opaque and gets its full time.
    if (CanvasGroup* g = _grpKabar.get()) g->setAlpha(1);
    // Unscaled time, so slow motion doesn't stretch it: 1.85 s at full strength, then the fade of
    // 0.35 s in Langkah.
    _kabarSampai = Time::unscaledTime() + 2.2f;
}

bool ZupRekamStudio::DiAtasUI(float x, float y) const {
    // Tells whether a screen point falls on this panel. A hit is usually a nested child, so its
    // parents are followed up until the panel's own transform is found; hits on other canvases
    // don't count.
    if (!_ray || !gameObject().activeInHierarchy()) return false;
    // These two layers cover the whole screen, so no raycast is needed.
    if (renderBuka() || hasilBuka()) return true;
    EventSystem* es = EventSystem::current();
    if (!es) return false;
    for (const RaycastResult& r : es->raycastAll(Vector2(x, y)))
        for (const Transform* t = r.gameObject ? &r.gameObject->transform() : nullptr; t; t = t->parent())
            if (t == &transform()) return true;
    return false;
}

// Probes.

bool ZupRekamStudio::menuTitikBuka() const { return _menuTitik && _menuTitik->gameObject().activeSelf(); }
// Like its neighbours, this reads the element's own switch, which says nothing about whether the
// panel around it is shown.
bool ZupRekamStudio::menuRuasBuka() const { return _menuRuas && _menuRuas->gameObject().activeSelf(); }
bool ZupRekamStudio::hasilBuka() const { return _layarHasil && _layarHasil->gameObject().activeSelf(); }
bool ZupRekamStudio::renderBuka() const { return _layarRender && _layarRender->gameObject().activeSelf(); }
float ZupRekamStudio::alphaKontrol() const { return _grpKontrol ? _grpKontrol->alpha() : 0; }
float ZupRekamStudio::alphaTimeline() const { return _grpTimeline ? _grpTimeline->alpha() : 0; }
std::string ZupRekamStudio::teksMiring() const { return _txtMiring ? _txtMiring->text() : ""; }
bool ZupRekamStudio::lurusTampil() const { return _btnLurus && _btnLurus->gameObject().activeSelf(); }

std::string ZupRekamStudio::InfoUI() const {
    std::ostringstream o;
    const Vector2 akar = _akar ? _akar->rect().size() : Vector2(0, 0);
    std::string pemain = _txtPemain ? _txtPemain->text() : "";
    // The label has two lines; a space in place of the break keeps the report on one.
    std::replace(pemain.begin(), pemain.end(), '\n', ' ');
    o << "akar=" << akar.x << "x" << akar.y << " kiri=" << (_kiri ? _kiri->sizeDelta().x : 0)
      << " a=" << (_kiri ? _kiri->gameObject().getComponent<Image>()->color().a : 0)
      << " aktif=" << (_kiri && _kiri->gameObject().activeSelf() ? 1 : 0)
      << " garisKiri=" << (_garisKiri ? _garisKiri->anchoredPosition().x : 0) << " pemain=" << pemain
      << " kontrol=" << alphaKontrol();
    return o.str();
}

// Takes the same path as a real tap, so a busy studio leaves the menu as it was. Opening the first
// segment returns "menuRuas=True ruas=1".
std::string ZupRekamStudio::TesKetukChip(int i) {
    KetukChip(i);
    return std::string("menuRuas=") + (menuRuasBuka() ? "True" : "False") + " ruas=" + std::to_string(_ruasPilih);
}

void ZupRekamStudio::onDisable() {
    // With the panel off, Langkah no longer runs to show progress or take Escape, so a render
    // isn't left going.
    if (RekamStudio* c = _cine.get(); c && c->RekamMerender()) c->BatalRenderPaksa();
    TutupHasil();
}

}  // namespace zup::game
