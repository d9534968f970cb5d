// The photo panel "UIFotoHD", built in code each time photo mode opens.
#include "game/camera/cinematic/ModeFoto.h"
#include <algorithm>

#include "game/camera/cinematic/CinematicCam.h"
#include "game/camera/cinematic/PanelSinema.h"
#include "game/photo/QalFontFoto.h"
#include "game/photo/ZupFotoAlat.h"
#include "game/photo/ZupFotoHasil.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupPutarUI.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/MeshEffect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

// Builds the photo panel's widget tree under one overlay canvas, recolours its toggle buttons and
// records a second, portrait set of anchors. BikinUIFoto settles the font, then hangs the crop
// frame, the control panel, the result view, the tap-to-return layer, the loading cover and the
// flash on the canvas as siblings. Widgets that change later are stored in members of ModeFoto,
// and taps come back through a Ref that is checked when the tap arrives. AturPutarFotoV2 works on
// the finished tree and finds many controls by object name, so it has to run after the build, and
// the names form a contract between the two.
const Color kPanel{0.02f, 0.07f, 0.18f, 0.9f};
const Color kKartu{0.10f, 0.19f, 0.36f, 1};
const Color kAksen{1, 0.82f, 0.18f, 1};

// Calls the theme each time instead of caching a colour, so a panel built again picks up what the
// theme returns at that moment. The constant is handed over as the colour for this role.
Color panel() { return ZupTemaUI::Panel(kPanel); }
Color kartu() { return ZupTemaUI::Kartu(kKartu); }
Color aksen() { return ZupTemaUI::Aksen(kAksen); }

}  // namespace

void ModeFoto::BikinUIFoto() {
    // A second call while the canvas lives changes nothing. To rebuild, for example after a theme
    // change, kanvas_ has to be empty first, otherwise the old widgets stay.
    if (kanvas_) return;
    // The font is settled before any widget exists because the builders below pass font_ to each
    // text. The order is the photo title font, then the font of some Text already in the scene,
    // then the platform default; a null holder falls through like a missing font.
    auto holder = QalFontFoto::Muat();
    font_ = holder ? holder->judul : nullptr;
    if (!font_)
        if (Text* any = findObjectOfType<Text>()) font_ = any->font();
    if (!font_) font_ = Font::defaultFont();

    RectTransform* akarRt = RectTransform::create("UIFotoHD", &transform());
    GameObject& akarGo = akarRt->gameObject();
    Canvas* c = akarGo.addComponent<Canvas>();
    c->setRenderMode(RenderMode::ScreenSpaceOverlay);
    c->setSortingOrder(350);
    CanvasScaler* s = akarGo.addComponent<CanvasScaler>();
    s->setUiScaleMode(UiScaleMode::ScaleWithScreenSize);
    s->setReferenceResolution(Vector2(1920, 1080));
    s->setScreenMatchMode(ScreenMatchMode::MatchWidthOrHeight);
    // Match 1 scales by height alone: a 1280 x 720 screen gets 720 / 1080 = 0.667, so a size of
    // 176 becomes about 117 pixels. Width then varies in canvas units, which is why most boxes are
    // placed by anchor fractions and not by fixed widths.
    s->setMatchWidthOrHeight(1);
    akarGo.addComponent<GraphicRaycaster>();
    kanvas_ = &akarGo;
    Transform& akar = akarGo.transform();
    // Callbacks capture this Ref and not the raw pointer, so a click that arrives after the
    // component is gone finds null and does nothing.
    Ref<ModeFoto> self = this;
    // Turns a member function without arguments into a click handler. Chips that need their index
    // write their own lambda instead.
    auto aksi = [self](void (ModeFoto::*f)()) {
        return [self, f] {
            if (ModeFoto* m = self.get()) (m->*f)();
        };
    };

    // The frame hangs on the canvas and not on the panel, so switching panel_ off leaves crop and
    // grid on screen. It is built first so that the siblings created after it draw over it.
    BikinBingkaiFoto(akar);

    RectTransform* pn = PanelSinema::Kotak(akar, "PanelFoto", Vector2(0, 0), Vector2(1, 1), Color{0, 0, 0, 0});
    panel_ = &pn->gameObject();
    BikinPanelFotoV2(pn->transform());

    RectTransform* bar = PanelSinema::Kotak(pn->transform(), "Bar", Vector2(0.02f, 0.03f), Vector2(0.98f, 0.14f), panel());
    const int n = 4 + 4;
    // Nine cells share the bar: four moods, four effects and one for the filter chip. Each is
    // 0.964 / 9 = 0.107 wide.
    const float w = 0.964f / (n + 1);
    // k is the cell and g the group; each group shifts its cells by a further 0.012, and each cell
    // gives up 0.005 on its right. The last mood ends at 0.429 and the first effect starts at
    // 0.446, so groups stand 0.017 apart and chips within a group 0.005. Cell 8 in group 2 ends at
    // 0.989, still inside the bar.
    auto sel = [&](int k, int g, Vector2& a, Vector2& b) {
        a = Vector2(0.006f + 0.012f * g + w * k, 0.12f);
        b = Vector2(0.006f + 0.012f * g + w * (k + 1) - 0.005f, 0.88f);
    };
    for (int i = 0; i < 4; ++i) {
        Vector2 a, b;
        sel(i, 0, a, b);
        Text* t = nullptr;
        btnSuasana_[static_cast<size_t>(i)] = PanelSinema::Tombol(
            bar->transform(), ZupBahasa::T(NamaSuasana[static_cast<size_t>(i)]),
            [self, i] {
                if (ModeFoto* m = self.get()) {
                    m->PilihSuasana(i);
                    m->WarnainSuasana();
                }
            },
            a, b, kartu(), Color::white(), font_, &t);
        txtSuasana_[static_cast<size_t>(i)] = t;
    }
    for (int i = 0; i < 4; ++i) {
        Vector2 a, b;
        sel(4 + i, 1, a, b);
        Text* t = nullptr;
        chipEfek_[static_cast<size_t>(i)] = PanelSinema::Tombol(
            bar->transform(), ZupBahasa::T(NamaEfek[static_cast<size_t>(i)]),
            [self, i] {
                if (ModeFoto* m = self.get()) m->GantiEfek(i);
            },
            a, b, kartu(), Color::white(), font_, &t);
        txtEfek_[static_cast<size_t>(i)] = t;
    }
    // With the slot unset, the ninth cell stays empty and the other chips keep their width.
    if (BikinChipFilter) {
        Vector2 a, b;
        sel(8, 2, a, b);
        BikinChipFilter(*this, bar->transform(), a, b);
    }
    // Painting comes after both loops because it reads the image and text references they store.
    WarnainSuasana();
    WarnainEfek();

    ZupFotoHasil* hasil = ZupFotoHasil::Pasang(akar, font_, 24, 175);
    hasilUI_ = hasil;

    RectTransform* balik = PanelSinema::Kotak(akar, "BalikUI", Vector2(0, 0), Vector2(1, 1), Color{0, 0, 0, 0});
    // The layer is fully transparent, yet it must catch the tap anywhere on screen that brings the
    // buttons back. It starts inactive below, since an active one would take the touches meant for
    // the panel.
    balik->gameObject().getComponent<Image>()->setRaycastTarget(true);
    balik->gameObject().addComponent<Button>()->onClick().addListener(aksi(&ModeFoto::TampilUIFoto));
    RectTransform* petunjuk =
        PanelSinema::Kotak(balik->transform(), "Petunjuk", Vector2(0.3f, 0.03f), Vector2(0.7f, 0.09f), Color{0, 0, 0, 0.35f});
    PanelSinema::Teks(petunjuk->transform(), ZupBahasa::T("Ketuk layar buat munculin tombol"), 28, Color{1, 1, 1, 0.8f}, font_);
    balikUI_ = &balik->gameObject();
    balik->gameObject().setActive(false);

    // The cover is opaque and spans the canvas. The first line is kept in txtLoading_ because its
    // text changes with the progress; the second stays fixed and needs no reference.
    RectTransform* loading =
        PanelSinema::Kotak(akar, "LoadingFoto", Vector2(0, 0), Vector2(1, 1), ZupTemaUI::Latar(Color{0.02f, 0.05f, 0.12f, 1}));
    RectTransform* t1 = ZupFotoAlat::Anak(loading->transform(), "T1");
    t1->setAnchors(Vector2(0.1f, 0.48f), Vector2(0.9f, 0.6f));
    txtLoading_ = PanelSinema::Teks(t1->transform(), ZupBahasa::T("MERENDER FOTO HD..."), 64, aksen(), font_);
    RectTransform* t2 = ZupFotoAlat::Anak(loading->transform(), "T2");
    t2->setAnchors(Vector2(0.1f, 0.4f), Vector2(0.9f, 0.47f));
    PanelSinema::Teks(t2->transform(), ZupBahasa::T("Tunggu sebentar ya"), 34, Color::white(), font_);
    loading_ = &loading->gameObject();

    // The flash starts as white with alpha 0, so it can stay active unseen until its alpha is
    // raised. Created last, it lies above all other layers, the loading cover included.
    RectTransform* kilat = ZupFotoAlat::Gambar(akar, "Kilat", Color{1, 1, 1, 0});
    ZupFotoAlat::Penuh(*kilat);
    kilat_ = kilat->gameObject().getComponent<Image>();

    // The build ends with panel and loading cover hidden, so whoever opens photo mode has to
    // activate the panel afterwards.
    panel_->setActive(false);
    loading_->setActive(false);
}

void ModeFoto::BikinBingkaiFoto(Transform& akar) {
    RectTransform* bingkai = ZupFotoAlat::Anak(akar, "BingkaiFoto");
    ZupFotoAlat::Penuh(*bingkai);
    RectTransform* sisi = ZupFotoAlat::Anak(bingkai->transform(), "Sisi");
    ZupFotoAlat::Penuh(*sisi);
    sisiGO_ = &sisi->gameObject();
    // The bands leave 0.4 of the width free, while a 9:16 crop on 1920 x 1080 needs 1080 x 0.5625
    // / 1920 = 0.316, from 0.342 to 0.658. The exact range depends on the screen, so both bands
    // and the inner frame are kept by reference to be fitted to it.
    RectTransform* kiri = ZupFotoAlat::Gambar(sisi->transform(), "Kiri", Color{0, 0, 0, 0.6f});
    kiri->setAnchors(Vector2(0, 0), Vector2(0.3f, 1));
    RectTransform* kanan = ZupFotoAlat::Gambar(sisi->transform(), "Kanan", Color{0, 0, 0, 0.6f});
    kanan->setAnchors(Vector2(0.7f, 0), Vector2(1, 1));
    sisiKiri_ = kiri;
    sisiKanan_ = kanan;
    // Edge lines and grid are children of this inner rectangle, so they follow its anchors.
    // Narrowed to 0.342 to 0.658, the upright grid lines land at about 0.447 and 0.553 of the
    // screen: thirds of the photo, not of the screen.
    RectTransform* dalam = ZupFotoAlat::Anak(bingkai->transform(), "Dalam");
    ZupFotoAlat::Penuh(*dalam);
    dalam_ = dalam;
    RectTransform* tepi = ZupFotoAlat::Anak(dalam->transform(), "Tepi");
    ZupFotoAlat::Penuh(*tepi);
    PanelSinema::Garis(tepi->transform(), true, 0, 0, 0, 1, 4, aksen());
    PanelSinema::Garis(tepi->transform(), true, 1, 0, 1, 1, 4, aksen());
    tepiGO_ = &tepi->gameObject();
    RectTransform* garis = ZupFotoAlat::Anak(dalam->transform(), "Garis3x3");
    ZupFotoAlat::Penuh(*garis);
    for (int k = 1; k <= 2; ++k) {
        const float f = k / 3.0f;
        PanelSinema::Garis(garis->transform(), true, f, 0, f, 1, 2, Color{1, 1, 1, 0.4f});
        PanelSinema::Garis(garis->transform(), false, 0, f, 1, f, 2, Color{1, 1, 1, 0.4f});
    }
    garisGO_ = &garis->gameObject();
}

void ModeFoto::BikinPanelFotoV2(Transform& pn) {
    Ref<ModeFoto> self = this;
    auto aksi = [self](void (ModeFoto::*f)()) {
        return [self, f] {
            if (ModeFoto* m = self.get()) (m->*f)();
        };
    };
    // Gives the button's object the name that AturPutarFotoV2 searches for, then returns the image
    // so the call can wrap the builder. Renaming a control here without changing the table there
    // leaves it out of the portrait layout.
    auto nama = [](Image* img, const char* n) {
        if (img) img->gameObject().setName(n);
        return img;
    };
    nama(PanelSinema::Tombol(pn, "X", aksi(&ModeFoto::TutupFoto), Vector2(0.01f, 0.895f), Vector2(0.055f, 0.975f),
                             ZupTemaUI::MerahTeksPutih(Color{0.72f, 0.18f, 0.18f, 1}), Color::white(), font_),
         "BtnTutup");
    RectTransform* judul = PanelSinema::Kotak(pn, "JudulFoto", Vector2(0.06f, 0.895f), Vector2(0.2f, 0.975f), panel());
    PanelSinema::Teks(judul->transform(), ZupBahasa::T("MODE FOTO"), 36, Color::white(), font_);
    if (CinematicCam::FITUR_REKAM) {
        RectTransform* tab = PanelSinema::Kotak(pn, "TabFoto", Vector2(0.4f, 0.895f), Vector2(0.6f, 0.975f), panel());
        Text* tf = nullptr;
        // Photo mode is already showing, so this tab does nothing when tapped and is painted as
        // on. Both tabs keep their colours as long as the panel exists, hence no stored
        // references.
        Image* f = PanelSinema::Tombol(tab->transform(), ZupBahasa::T("FOTO"), [] {}, Vector2(0.02f, 0.08f),
                                       Vector2(0.49f, 0.92f), aksen(), Color::white(), font_, &tf);
        PanelSinema::WarnaiToggle(f, tf, true);
        Text* tv = nullptr;
        Image* v = PanelSinema::Tombol(tab->transform(), ZupBahasa::T("VIDEO"), aksi(&ModeFoto::KeVideo),
                                       Vector2(0.51f, 0.08f), Vector2(0.98f, 0.92f), kartu(), Color::white(), font_, &tv);
        PanelSinema::WarnaiToggle(v, tv, false);
    }
    Text* tu = nullptr;
    Image* umpet = nama(PanelSinema::Tombol(pn, ZupBahasa::T("SEMBUNYI UI"), aksi(&ModeFoto::UmpetUIFoto),
                                            Vector2(0.64f, 0.895f), Vector2(0.735f, 0.975f), kartu(), Color::white(), font_, &tu),
                        "BtnUmpet");
    PanelSinema::WarnaiToggle(umpet, tu, false);
    Text* tg = nullptr;
    btnGaris_ = nama(PanelSinema::Tombol(pn, ZupBahasa::T("GARIS"), aksi(&ModeFoto::GantiGarisFoto), Vector2(0.74f, 0.895f),
                                         Vector2(0.81f, 0.975f), kartu(), Color::white(), font_, &tg),
                     "BtnGaris");
    txtGaris_ = tg;
    Text* t9 = nullptr;
    Image* b9 = nama(PanelSinema::Tombol(pn, "9:16", aksi(&ModeFoto::Ganti916), Vector2(0.815f, 0.895f),
                                         Vector2(0.87f, 0.975f), kartu(), Color::white(), font_, &t9),
                     "Btn916");
    btn916_ = b9;
    txt916_ = t9;
    // The object is kept besides its image so that the whole button can be switched on or off.
    btn916Go_ = &b9->gameObject();
    Text* ts = nullptr;
    Image* st = nama(PanelSinema::Tombol(pn, ZupBahasa::T("GAYA STUDIO"), aksi(&ModeFoto::GantiStudio), Vector2(0.79f, 0.88f),
                                         Vector2(0.98f, 0.97f), kartu(), Color::white(), font_, &ts),
                     "BtnStudio");
    // These anchors replace the ones given to the builder, whose left edge at 0.79 would run under
    // the 9:16 button (0.815 to 0.87). Zero offsets put the edges exactly on the new anchors.
    if (RectTransform* r = st->gameObject().getComponent<RectTransform>()) {
        r->setAnchors(Vector2(0.875f, 0.895f), Vector2(0.99f, 0.975f));
        r->setOffsetMin(Vector2(0, 0));
        r->setOffsetMax(Vector2(0, 0));
    }
    Outline* o = st->gameObject().addComponent<Outline>();
    o->setEffectColor(aksen());
    o->setEffectDistance(Vector2(3, -3));
    btnStudio_ = st;
    txtStudio_ = ts;
    // Needs btnStudio_ and txtStudio_ from the two lines above, otherwise it would paint the empty
    // references.
    WarnainStudio();

    RectTransform* baris = PanelSinema::Kotak(pn, "BarisPose", Vector2(0.3f, 0.805f), Vector2(0.7f, 0.88f), panel());
    barisPose_ = &baris->gameObject();
    // The loop index is both the label's place in NamaPose and the pose number handed to
    // PilihPose, so the two orders must agree. The chips span 0.01 to 0.33, 0.34 to 0.66 and 0.67
    // to 0.99 of the row.
    for (int i = 0; i < 3; ++i) {
        Text* t = nullptr;
        chipPose_[static_cast<size_t>(i)] = PanelSinema::Tombol(
            baris->transform(), ZupBahasa::T(NamaPose[static_cast<size_t>(i)]),
            [self, i] {
                if (ModeFoto* m = self.get()) m->PilihPose(i);
            },
            Vector2(0.01f + 0.33f * i, 0.1f), Vector2(0.33f + 0.33f * i, 0.9f), kartu(), Color::white(), font_, &t);
        txtPose_[static_cast<size_t>(i)] = t;
    }

    RectTransform* lensa = PanelSinema::Kotak(pn, "Lensa", Vector2(0.008f, 0.34f), Vector2(0.058f, 0.86f), panel());
    // The slider's ends are the lens limits themselves, so the callback gets a value between 12
    // and 75 and needs no conversion.
    Slider* sl = ZupFotoAlat::BikinSlider(lensa->transform(), "Slider", false, LensaMin, LensaMax, [self](float v) {
        if (ModeFoto* m = self.get()) m->AturLensaFoto(v);
    });
    if (RectTransform* r = sl->gameObject().getComponent<RectTransform>()) {
        r->setAnchors(Vector2(0, 0.1f), Vector2(1, 1));
        r->setOffsetMin(Vector2(0, 0));
        r->setOffsetMax(Vector2(0, -6));
    }
    slLensa_ = sl;
    RectTransform* ll = ZupFotoAlat::Anak(lensa->transform(), "Label");
    ll->setAnchors(Vector2(0, 0), Vector2(1, 0.1f));
    PanelSinema::Teks(ll->transform(), ZupBahasa::T("LENSA"), 26, Color::white(), font_);

    RectTransform* miring = PanelSinema::Kotak(pn, "Miring", Vector2(0.065f, 0.155f), Vector2(0.34f, 0.29f), panel());
    RectTransform* ml = ZupFotoAlat::Anak(miring->transform(), "Label");
    ml->setAnchors(Vector2(0.03f, 0.58f), Vector2(0.6f, 0.98f));
    Text* tm = PanelSinema::Teks(ml->transform(), TeksMiring(0), 30, Color::white(), font_);
    tm->setAlignment(TextAlignment::Left);
    txtMiring_ = tm;
    // The range is symmetric, -45 to 45 degrees, which puts level at the middle of the track and
    // agrees with the label's starting text for 0.
    Slider* sm = ZupFotoAlat::BikinSlider(miring->transform(), "Slider", true, -MiringMaks, MiringMaks, [self](float v) {
        if (ModeFoto* m = self.get()) m->AturMiringFoto(v);
    });
    if (RectTransform* r = sm->gameObject().getComponent<RectTransform>()) {
        r->setAnchors(Vector2(0.02f, 0.02f), Vector2(0.98f, 0.58f));
        r->setOffsetMin(Vector2(0, 0));
        r->setOffsetMax(Vector2(0, 0));
    }
    slMiring_ = sm;
    Text* tl = nullptr;
    Image* lurus = PanelSinema::Tombol(miring->transform(), ZupBahasa::T("LURUS"), aksi(&ModeFoto::LurusFoto),
                                       Vector2(0.64f, 0.6f), Vector2(0.97f, 0.95f), aksen(), Color::white(), font_, &tl);
    // Painted as on just once: this button triggers an action and has no on or off state to
    // follow.
    PanelSinema::WarnaiToggle(lurus, tl, true);
    btnLurus_ = &lurus->gameObject();

    RectTransform* jepret = ZupFotoAlat::Gambar(pn, "BtnJepret", aksen(), ZupFotoAlat::SpBulat());
    // Both anchors are the same point, so the size comes from sizeDelta alone and the disc stays
    // round on any screen shape; stretched anchors would make it an oval. The inner disc of 140 in
    // the outer 176 leaves a ring of 18 units.
    jepret->setAnchors(Vector2(0.935f, 0.6f), Vector2(0.935f, 0.6f));
    jepret->setSizeDelta(Vector2(176, 176));
    Image* luar = jepret->gameObject().getComponent<Image>();
    luar->setRaycastTarget(true);
    Button* bj = jepret->gameObject().addComponent<Button>();
    bj->setTargetGraphic(luar);
    bj->onClick().addListener(aksi(&ModeFoto::Jepret));
    RectTransform* isi = ZupFotoAlat::Gambar(jepret->transform(), "Isi", Color::white(), ZupFotoAlat::SpBulat());
    isi->setAnchors(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
    isi->setSizeDelta(Vector2(140, 140));
    PanelSinema::Teks(isi->transform(), ZupBahasa::T("JEPRET"), 34, Color{0.1f, 0.12f, 0.15f, 1}, font_, PeranTeks::Tombol);
}

// The chips act as a radio group: one is lit, the one whose index equals suasana. It has to run
// again after each change of suasana, as the chip callback does.
void ModeFoto::WarnainSuasana() {
    for (int i = 0; i < 4; ++i)
        PanelSinema::WarnaiToggle(btnSuasana_[static_cast<size_t>(i)].get(), txtSuasana_[static_cast<size_t>(i)].get(),
                                  i == suasana);
}

// Effects are independent, so several chips can be lit at once; each asks EfekNyala for its own
// state.
void ModeFoto::WarnainEfek() {
    for (int i = 0; i < 4; ++i)
        PanelSinema::WarnaiToggle(chipEfek_[static_cast<size_t>(i)].get(), txtEfek_[static_cast<size_t>(i)].get(), EfekNyala(i));
}

void ModeFoto::WarnainStudio() { PanelSinema::WarnaiToggle(btnStudio_.get(), txtStudio_.get(), fotoStudio); }

// Petak turns the running number into the two corners of a grid cell within a to b and y0 to y1,
// and the container records them as anchors. A null control returns before that, so callers may
// pass optional controls unchecked.
void ModeFoto::AturPetakPutar(ZupPutarUI& p, RectTransform* c, int urutan, int perBaris, int jumlahBaris, float a,
                              float b, float y0, float y1, float celahX, float celahY) {
    if (!c) return;
    const auto [lo, hi] = ZupPutarUI::Petak(urutan, perBaris, jumlahBaris, a, b, y0, y1, celahX, celahY);
    p.Atur(c, lo.x, lo.y, hi.x, hi.y);
}

void ModeFoto::AturPutarFotoV2(ZupPutarUI& p) {
    GameObject* pn = panel_.get();
    if (!pn) return;
    // Yields null for a name the panel lacks. That is a normal case: TabFoto exists only when
    // FITUR_REKAM is set, so p.Atur has to accept a null target.
    auto rt = [&](const char* nama) -> RectTransform* {
        Transform* t = pn->transform().find(nama);
        return t ? t->gameObject().getComponent<RectTransform>() : nullptr;
    };
    struct Baris {
        const char* nama;
        float x0, y0, x1, y1;
    };
    // All values are fractions of the panel in portrait. BtnJepret has equal corners because it is
    // placed by a point and keeps its own size. Bar grows to 0.155 of the height, from 0.11 in
    // landscape, to make room for stacked rows of chips.
    for (const Baris& b : {Baris{"BtnTutup", 0.02f, 0.93f, 0.13f, 0.975f}, Baris{"JudulFoto", 0.14f, 0.93f, 0.46f, 0.975f},
                           Baris{"TabFoto", 0.5f, 0.93f, 0.98f, 0.975f}, Baris{"BtnUmpet", 0.02f, 0.875f, 0.36f, 0.92f},
                           Baris{"BtnGaris", 0.38f, 0.875f, 0.6f, 0.92f}, Baris{"Btn916", 0.38f, 0.875f, 0.6f, 0.92f},
                           Baris{"BtnStudio", 0.62f, 0.875f, 0.98f, 0.92f}, Baris{"BarisPose", 0.02f, 0.82f, 0.98f, 0.865f},
                           Baris{"Lensa", 0.02f, 0.42f, 0.13f, 0.8f}, Baris{"Miring", 0.03f, 0.185f, 0.8f, 0.27f},
                           Baris{"BtnJepret", 0.5f, 0.34f, 0.5f, 0.34f}, Baris{"Bar", 0.02f, 0.02f, 0.98f, 0.175f}})
        p.Atur(rt(b.nama), b.x0, b.y0, b.x1, b.y1);
    auto rectOf = [](Image* img) { return img ? img->gameObject().getComponent<RectTransform>() : nullptr; };
    // Chips are children of Bar, so these fractions refer to the bar, and they are reached by
    // stored reference instead of by name. Moods take the upper row and effects the one below,
    // four to a row: the last chip runs from 0.747 to 0.987. The part of the bar below 0.36 stays
    // free of them.
    for (int i = 0; i < 4; ++i) {
        p.Atur(rectOf(btnSuasana_[static_cast<size_t>(i)].get()), 0.006f + 0.247f * i, 0.69f, 0.246f + 0.247f * i, 0.97f);
        p.Atur(rectOf(chipEfek_[static_cast<size_t>(i)].get()), 0.006f + 0.247f * i, 0.36f, 0.246f + 0.247f * i, 0.64f);
    }
    // The result view hangs on the canvas and not on the panel, so the name search above cannot
    // reach it. Its group gets a single point on the right edge.
    if (ZupFotoHasil* h = hasilUI_.get()) p.Atur(h->grup.get(), 1, 0.18f, 1, 0.18f);
}

}  // namespace zup::game
