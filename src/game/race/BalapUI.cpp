/*
 * Builds the race screen in code and shows the parts that suit the current phase of the race.
 * Bikin creates it under the director, and Bangun makes the widgets once, hides the optional ones
 * and applies the phase already reached. From then on TahapBerubah switches the groups, the small
 * setters fill in texts and start times, and update animates whatever is active. Button presses go
 * back to the director through Ref handles tested on each press. The pause card and the banner
 * share _bannerAda, which lets the banner give way and return.
 */
#include "game/race/BalapUI.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "game/garage/menus/GarageUIManager.h"
#include "game/hud/core/ZupHudRapi.h"
#include "game/race/BalapHudHidup.h"
#include "game/race/BalapLintasan.h"
#include "game/race/BalapRekor.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupHudFont.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

namespace zup::game {
namespace {

// Channels are 0..255 here, with alpha opaque by default, whereas alfa below takes 0..1.
Color rgba(int r, int g, int b, int a = 255) { return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
Color alfa(Color c, float a) {
    c.a = a;
    return c;
}

constexpr Vector2 ATAS{0.5f, 1}, BAWAH{0.5f, 0}, TENGAH{0.5f, 0.5f};

RectTransform& rt(GameObject& go) { return RectTransform::of(go); }

GameObject* wadah(const std::string& nama, Transform* induk) { return &RectTransform::create(nama, induk)->gameObject(); }

// One setup for the overlay canvases: 1080 units high on every screen, with `urutan` deciding
// which lies in front. The race UI uses 60 and the preparing cover 70.
Canvas* kanvas(GameObject& go, int urutan) {
    auto* c = go.addComponent<Canvas>();
    c->setRenderMode(RenderMode::ScreenSpaceOverlay);
    c->setSortingOrder(urutan);
    auto* s = go.addComponent<CanvasScaler>();
    s->setUiScaleMode(UiScaleMode::ScaleWithScreenSize);
    s->setReferenceResolution(Vector2(1920, 1080));
    s->setScreenMatchMode(ScreenMatchMode::MatchWidthOrHeight);
    s->setMatchWidthOrHeight(1);
    go.addComponent<GraphicRaycaster>();
    return c;
}

// Reaches the children too, hidden ones included, but only those that exist at the time. It must
// therefore be called after a group is completely built.
void tanpaSentuh(GameObject& go) {
    for (Graphic* g : go.getComponentsInChildren<Graphic>(true)) g->setRaycastTarget(false);
}

}  // namespace

// ---- palette ----

Color BalapUI::Gelap() { return ZupTemaUI::Panel(rgba(27, 30, 35, 230)); }
Color BalapUI::Kuning() { return ZupTemaUI::Peringatan(rgba(245, 197, 24)); }
Color BalapUI::Hijau() { return ZupTemaUI::SuksesTeksPutih(rgba(79, 168, 42, 242)); }
Color BalapUI::Merah() { return ZupTemaUI::Merah(rgba(224, 68, 58)); }
Color BalapUI::Garis() { return ZupTemaUI::Garis(rgba(90, 96, 106)); }
Color BalapUI::TombolUtama() { return ZupTemaUI::AksenTeksPutih(rgba(224, 138, 30, 242)); }
Color BalapUI::TombolKedua() { return ZupTemaUI::Kartu(rgba(58, 63, 72, 242)); }
Color BalapUI::TombolInfo() { return ZupTemaUI::InfoTeksPutih(rgba(55, 138, 221, 224)); }
Color BalapUI::TombolBahaya() { return ZupTemaUI::MerahTeksPutih(rgba(192, 58, 46, 242)); }

// ---- shared builders ----

GameObject* BalapUI::Kotak(const std::string& nama, Transform* induk, const Color& warna,
                           const std::shared_ptr<Sprite>& sp) {
    GameObject* go = wadah(nama, induk);
    auto* img = go->addComponent<Image>();
    img->setColor(warna);
    // Slicing keeps the sprite's corners at their own size however far the box is stretched.
    // Without a sprite the box is a plain rectangle.
    if (sp) {
        img->setSprite(sp);
        img->setType(ImageType::Sliced);
    }
    return go;
}

// Anchoring to all four corners with zero offsets makes the object follow every later size change
// of its parent.
void BalapUI::Penuh(GameObject& go) {
    RectTransform& r = rt(go);
    r.setAnchors({0, 0}, {1, 1});
    r.setOffsetMin({0, 0});
    r.setOffsetMax({0, 0});
}

// Both anchors sit on one point, so `ukuran` is the real size and does not depend on the parent.
// With the same point as pivot, {0, -36} at the top means 36 units below the upper edge.
void BalapUI::Taruh(GameObject& go, Vector2 jangkar, Vector2 pos, Vector2 ukuran, Vector2 pivot) {
    RectTransform& r = rt(go);
    r.setAnchors(jangkar, jangkar);
    r.setPivot(pivot);
    r.setAnchoredPosition(pos);
    r.setSizeDelta(ukuran);
}

Text* BalapUI::Txt(const std::string& nama, Transform* induk, const std::string& isi, float ukuran, TextAlignment rata,
                   const Color& warna) {
    GameObject* go = wadah(nama, induk);
    auto* t = go->addComponent<Text>();
    if (_font) t->setFont(_font);
    t->setText(isi);
    // Text is never created smaller than 28, and the style is chosen from the raised size: a
    // request for 24 is styled as 28. Auto-sizing set afterwards, as on the limit line, may still
    // go lower.
    const float u = std::max(ukuran, 28.0f);
    t->setFontSize(u);
    t->setAlignment(rata);
    t->setColor(warna);
    t->setWordWrapping(true);
    t->setRichText(true);
    // Labels lie on top of their buttons; touches must pass through them.
    t->setRaycastTarget(false);
    ZupTemaUI::GayaTeks(t, ZupTemaUI::PeranDariUkuran(u));
    return t;
}

// `teks` is the untranslated key: it names the object, so the name is the same in every language,
// and it is translated for the label alone. An empty `aksi` gives a button without a listener.
GameObject* BalapUI::Tombol(Transform* induk, const std::string& teks, const Color& warna, float y,
                            std::function<void()> aksi) {
    GameObject* go = Kotak("Tombol_" + teks, induk, warna, _spKotak);
    Taruh(*go, ATAS, {0, y}, {560, 160}, ATAS);
    auto* b = go->addComponent<Button>();
    b->setTargetGraphic(go->getComponent<Image>());
    if (aksi) b->onClick().addListener(std::move(aksi));
    Text* l = Txt("Label", &go->transform(), ZupBahasa::T(teks), 48, TextAlignment::Center, Color::white());
    Penuh(l->gameObject());
    return go;
}

// ---- creation ----

BalapUI* BalapUI::Bikin(BalapDirektur& d) {
    GameObject* go = wadah("Balap_UI (v2)", &d.transform());
    auto* ui = go->addComponent<BalapUI>();
    // Set before Bangun, which copies _d into the button callbacks and reads the current phase
    // from it.
    ui->_d = &d;
    ui->Bangun();
    return ui;
}

RectTransform* BalapUI::Akar() const { return _root.get(); }

// A name with a slash, such as "PanelJeda/Kartu", is followed as a path from the root; a plain
// name is searched for at any depth. The result is null when the root is not built or nothing
// matches.
GameObject* BalapUI::objek(const std::string& nama) const {
    if (!_root) return nullptr;
    Transform* t = nama.find('/') != std::string::npos ? _root->transform().find(nama) : _root->transform().findDeep(nama);
    return t ? &t->gameObject() : nullptr;
}

// Calls setActive only on a real change and ignores empty handles, so callers can repeat the
// wanted state freely.
void BalapUI::aktif(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get(); g && g->activeSelf() != on) g->setActive(on);
}

// Creation order matters twice: the font and sprite must be loaded before the first Txt and Kotak,
// and a widget made later draws in front of an earlier one.
void BalapUI::Bangun() {
    auto tema = ZupHudFont::Muat();
    _font = tema && tema->judul ? tema->judul : Font::defaultFont();
    _kuning = ZupTemaUI::Peringatan(rgba(245, 197, 24));
    _merah = ZupTemaUI::Merah(rgba(224, 68, 58));
    _spKotak = ZupHudRapi::SpZup("kotak_r12");

    kanvas(gameObject(), 60);
    _root = &rt(gameObject());
    // Buttons get no touches without an event system, so one is made when none is current; an
    // existing one is left alone.
    if (!EventSystem::current()) GameObject::create("EventSystem (Balap)")->addComponent<EventSystem>();
    Transform* akar = &transform();
    Ref<BalapDirektur> d = _d;

    // Full-screen tap catcher: skips the intro or starts from the start screen.
    GameObject* p = Kotak("Penangkap", akar, Color{0, 0, 0, 0});
    Penuh(*p);
    auto* bp = p->addComponent<Button>();
    // The catcher is invisible, so it needs no pressed or highlighted look.
    bp->setTransition(Transition::None);
    bp->onClick().addListener([d] {
        if (auto* x = d.get()) x->Ketuk();
    });
    _penangkap = p;

    Text* lw = Txt("Lewati", akar, ZupBahasa::T("Ketuk untuk lewati"), 30, TextAlignment::BottomRight, alfa(Color::white(), 0.75f));
    Taruh(lw->gameObject(), {1, 0}, {-48, 40}, {600, 60}, {1, 0});
    _labelLewati = &lw->gameObject();

    GameObject* k = Kotak("KartuNama", akar, Gelap(), _spKotak);
    Taruh(*k, {0, 0}, {64, 120}, {640, 170}, {0, 0});
    GameObject* aksen = Kotak("Aksen", &k->transform(), _kuning);
    Taruh(*aksen, {0, 0.5f}, {0, 0}, {10, 170}, {0, 0.5f});
    _kartuNama = Txt("Nama", &k->transform(), "", 56, TextAlignment::BottomLeft, Color::white());
    Taruh(_kartuNama->gameObject(), {0, 1}, {36, -12}, {580, 80}, {0, 1});
    _kartuInfo = Txt("Info", &k->transform(), "", 36, TextAlignment::TopLeft, alfa(Color::white(), 0.8f));
    Taruh(_kartuInfo->gameObject(), {0, 0}, {36, 14}, {580, 70}, {0, 0});
    // Touches on the card fall through to the catcher behind it, so tapping the card skips the
    // intro too.
    tanpaSentuh(*k);
    _kartu = k;

    GameObject* ls = wadah("LayarStart", akar);
    Penuh(*ls);
    GameObject* redup = Kotak("Redup", &ls->transform(), Color{0, 0, 0, 0.28f});
    Penuh(*redup);
    _ketuk = Txt("Ketuk", &ls->transform(), ZupBahasa::T("KETUK LAYAR UNTUK MULAI"), 72, TextAlignment::Center, Color::white());
    Taruh(_ketuk->gameObject(), BAWAH, {0, 170}, {1400, 110}, BAWAH);
    _tip = Txt("Tip", &ls->transform(), "", 40, TextAlignment::Center, HijauTerang);
    Taruh(_tip->gameObject(), BAWAH, {0, 100}, {1500, 64}, BAWAH);
    // This layer covers the whole screen in front of the catcher. If its dimming box took touches,
    // the tap that starts the race would not get through.
    tanpaSentuh(*ls);
    _layarStart = ls;

    _angka = Txt("Angka", akar, "", 260, TextAlignment::Center, Color::white());
    // Low enough that its pop-in stays clear of the progress bar's name under it.
    Taruh(_angka->gameObject(), TENGAH, {0, 40}, {900, 320}, TENGAH);

    BangunMeter(akar);

    _teksStart = Txt("TeksStart", akar, "", 72, TextAlignment::Center, HijauTerang);
    // Under the gap line and the red banner, which stay up while it shows.
    Taruh(_teksStart->gameObject(), TENGAH, {0, 65}, {1200, 110}, TENGAH);

    GameObject* tj = Kotak("TombolJeda", akar, Gelap(), _spKotak);
    Taruh(*tj, ATAS, {300, -36}, {120, 120}, ATAS);
    auto* bj = tj->addComponent<Button>();
    bj->setTargetGraphic(tj->getComponent<Image>());
    bj->onClick().addListener([d] {
        if (auto* x = d.get()) x->Jeda();
    });
    Penuh(Txt("Label", &tj->transform(), "II", 56, TextAlignment::Center, Color::white())->gameObject());
    _tombolJeda = tj;

    BangunPanelJeda(akar);
    BangunTahap3(akar);

    GameObject* bn = Kotak("Banner", akar, ZupTemaUI::MerahTeksPutih(rgba(176, 42, 34, 230)), _spKotak);
    Taruh(*bn, ATAS, {0, -320}, {1000, 90}, ATAS);
    _bannerTeks = Txt("Teks", &bn->transform(), "", 44, TextAlignment::Center, Color::white());
    Penuh(_bannerTeks->gameObject());
    tanpaSentuh(*bn);
    _banner = bn;

    GameObject* ab = Kotak("AbaAba", akar, Gelap(), _spKotak);
    // Clear of the progress bar and its "KAMU" marker, shown from the countdown on.
    Taruh(*ab, TENGAH, {0, 255}, {1240, 116}, TENGAH);
    _abaAbaTeks = Txt("Teks", &ab->transform(), ZupBahasa::T("SIAP… TUNGGU BENDERA TURUN!"), 64, TextAlignment::Center, _kuning);
    _abaAbaTeks->setWordWrapping(false);
    // At 64 the line is wider than its box: it shrinks to fit rather than spill past the edges.
    _abaAbaTeks->setAutoSize(true);
    _abaAbaTeks->setFontSizeMin(40);
    _abaAbaTeks->setFontSizeMax(64);
    Penuh(_abaAbaTeks->gameObject());
    tanpaSentuh(*ab);
    _abaAba = ab;

    // The live HUD is optional: if attaching it throws, the error is logged and the rest of the
    // race UI still works.
    try {
        if (_d) _hudHidup = BalapHudHidup::Pasang(*this, *_d);
    } catch (const std::exception& e) {
        Log::error(std::string("[BalapUI] HUD hidup gagal: ") + e.what());
    }

    // Widgets are built active, and everything optional is switched off before the phase is
    // applied. The tap catcher and the skip label are missing from the list because TahapBerubah
    // sets both on every call.
    for (const Ref<GameObject>& h : {_kartu, _layarStart, Ref<GameObject>(&_angka->gameObject()), _meter,
                                     Ref<GameObject>(&_teksStart->gameObject()), _tombolJeda, _panelJeda, _bilah,
                                     _salahArah, _tombolLintasan, _banner, _abaAba})
        aktif(h, false);
    TahapBerubah(_d ? _d->Tahap() : TahapBalap::Persiapan);
}

// Builds the throttle meter. Its scale starts 320 units left of centre, and a value v from 0 to 1
// sits at -320 + BILAH_W * v; the zones, the needle and the fill in update share that formula.
void BalapUI::BangunMeter(Transform* induk) {
    GameObject* m = wadah("MeterStart", induk);
    Taruh(*m, BAWAH, {0, 300}, {700, 120}, BAWAH);
    Transform* t = &m->transform();
    GameObject* latar = Kotak("Latar", t, Gelap(), _spKotak);
    Taruh(*latar, BAWAH, {0, 0}, {656, 56}, BAWAH);
    GameObject* isi = Kotak("Isi", t, alfa(Color::white(), 0.12f));
    // With the pivot at the left, a growing width extends the fill to the right only.
    Taruh(*isi, BAWAH, {-320, 8}, {0, 40}, {0, 0});
    _meterIsi = &rt(*isi);
    GameObject* hijau = Kotak("ZonaHijau", t, Hijau());
    // The zones are laid out from the director's limits, the ones update compares the needle with,
    // so changing a limit moves the picture and the colour together.
    Taruh(*hijau, BAWAH, {-320 + BILAH_W * BalapDirektur::HIJAU_MIN, 8},
          {BILAH_W * (BalapDirektur::HIJAU_MAX - BalapDirektur::HIJAU_MIN), 40}, {0, 0});
    GameObject* merah = Kotak("ZonaMerah", t, Merah());
    Taruh(*merah, BAWAH, {-320 + BILAH_W * BalapDirektur::MERAH, 8}, {BILAH_W * (1 - BalapDirektur::MERAH), 40}, {0, 0});
    GameObject* jarum = Kotak("Jarum", t, Color::white());
    Taruh(*jarum, BAWAH, {-320, 0}, {10, 56}, BAWAH);
    _jarum = &rt(*jarum);
    _jarumImg = jarum->getComponent<Image>();
    Text* label = Txt("Label", t, ZupBahasa::T("TAHAN GAS DI ZONA HIJAU"), 34, TextAlignment::Bottom, Color::white());
    Taruh(label->gameObject(), BAWAH, {0, 62}, {900, 54}, BAWAH);
    tanpaSentuh(*m);
    _meter = m;
}

// The dimming box covers the screen and keeps its touch flag, so the controls behind the pause
// card cannot be pressed.
void BalapUI::BangunPanelJeda(Transform* induk) {
    GameObject* p = Kotak("PanelJeda", induk, Color{0, 0, 0, 0.6f});
    Penuh(*p);
    GameObject* kartu = Kotak("Kartu", &p->transform(), Gelap(), _spKotak);
    Taruh(*kartu, TENGAH, {0, 0}, {720, 760}, TENGAH);
    Text* judul = Txt("Judul", &kartu->transform(), ZupBahasa::T("JEDA"), 72, TextAlignment::Center, Color::white());
    Taruh(judul->gameObject(), ATAS, {0, -40}, {600, 100}, ATAS);
    Ref<BalapDirektur> d = _d;
    // Buttons are 160 high and start 190 apart, which leaves gaps of 30; the last ends at 730 of
    // the card's 760.
    Tombol(&kartu->transform(), "LANJUT", Hijau(), -190, [d] {
        if (auto* x = d.get()) x->Lanjut();
    });
    Tombol(&kartu->transform(), "ULANG", TombolInfo(), -380, [d] {
        if (auto* x = d.get()) x->Ulang();
    });
    Tombol(&kartu->transform(), "GARASI", TombolKedua(), -570, [d] {
        if (auto* x = d.get()) x->KeGarasi();
    });
    _panelJeda = p;
}

// Builds the widgets of the running race: the progress bar, the wrong-way sign and the button back
// to the track. Bangun hides all three afterwards.
void BalapUI::BangunTahap3(Transform* induk) {
    GameObject* b = wadah("BilahProgres", induk);
    Taruh(*b, ATAS, {0, -168}, {680, 40}, ATAS);
    Transform* t = &b->transform();
    GameObject* latar = Kotak("Latar", t, Color{0, 0, 0, 0.45f}, _spKotak);
    Taruh(*latar, TENGAH, {0, 0}, {656, 14}, TENGAH);
    GameObject* isi = Kotak("Isi", t, alfa(Color::white(), 0.25f));
    // Pinned at the bar's left end, like the meter's fill, so Progres only has to change the
    // width.
    Taruh(*isi, TENGAH, {-320, 0}, {0, 8}, {0, 0.5f});
    _bilahIsi = &rt(*isi);
    Text* fin = Txt("Finish", t, "<b>|</b>", 34, TextAlignment::Center, _kuning);
    Taruh(fin->gameObject(), TENGAH, {324, 0}, {30, 40}, TENGAH);
    const Color garis{0, 0, 0, 230 / 255.0f};
    Text* kamu = Txt("Kamu", t, ZupBahasa::T("KAMU"), 28, TextAlignment::Center, _kuning);
    kamu->setWordWrapping(false);
    kamu->setOutlineWidth(0.25f);
    kamu->setOutlineColor(garis);
    // Low enough to pass under the finish mark's tall bar.
    Taruh(kamu->gameObject(), TENGAH, {-320, -38}, {160, 34}, TENGAH);
    _bilahKamu = &rt(kamu->gameObject());
    _bilahSisa = Txt("Sisa", t, "", 30, TextAlignment::Left, _kuning);
    _bilahSisa->setWordWrapping(false);
    _bilahSisa->setOutlineWidth(0.25f);
    _bilahSisa->setOutlineColor(garis);
    // The left pivot keeps the start of the distance beside the finish mark while the number of
    // digits changes.
    Taruh(_bilahSisa->gameObject(), TENGAH, {350, 0}, {200, 40}, {0, 0.5f});
    tanpaSentuh(*b);
    _bilah = b;

    GameObject* sa = Kotak("SalahArah", induk, ZupTemaUI::MerahTeksPutih(rgba(176, 42, 34, 230)), _spKotak);
    Taruh(*sa, TENGAH, {0, 60}, {760, 120}, TENGAH);
    Penuh(Txt("Teks", &sa->transform(), ZupBahasa::T("SALAH ARAH!"), 72, TextAlignment::Center, Color::white())->gameObject());
    tanpaSentuh(*sa);
    _salahArah = sa;

    GameObject* kl = Kotak("TombolKeLintasan", induk, Gelap(), _spKotak);
    // Spans 370 to 570 units right of the centre, 10 units clear of the pause button, which ends
    // at 360.
    Taruh(*kl, ATAS, {470, -36}, {200, 120}, ATAS);
    auto* bk = kl->addComponent<Button>();
    bk->setTargetGraphic(kl->getComponent<Image>());
    Ref<BalapDirektur> d = _d;
    bk->onClick().addListener([d] {
        if (auto* x = d.get()) x->PemainKeLintasan();
    });
    Penuh(Txt("Label", &kl->transform(), ZupBahasa::T("KE\nLINTASAN"), 30, TextAlignment::Center, Color::white())->gameObject());
    _tombolLintasan = kl;
}

// ---- the preparing cover ----

GameObject* BalapUI::LayarSiap(Transform* induk) {
    GameObject* go = wadah("Balap_LayarSiap", induk);
    kanvas(*go, 70);
    // TutupLayarSiap fades the cover through this group; without it the cover would vanish at
    // once.
    go->addComponent<CanvasGroup>();
    GameObject* latar = Kotak("Latar", &go->transform(), ZupTemaUI::Latar(rgba(16, 18, 22)));
    Penuh(*latar);
    GameObject* tg = wadah("Teks", &go->transform());
    Taruh(*tg, TENGAH, {0, 0}, {1400, 120}, TENGAH);
    // The text is made by hand because Txt uses the font of a UI that has already been built, and
    // this cover takes its font straight from the theme.
    auto* t = tg->addComponent<Text>();
    if (auto f = ZupTemaUI::FontJudul()) t->setFont(f);
    t->setText(ZupBahasa::T("MENYIAPKAN BALAPAN") + "…");
    t->setFontSize(56);
    t->setAlignment(TextAlignment::Center);
    t->setColor(Color::white());
    t->setRaycastTarget(false);
    ZupTemaUI::GayaTeks(t, PeranTeks::Judul);
    GameObject* g = Kotak("Garis", &go->transform(), Kuning());
    Taruh(*g, TENGAH, {0, -70}, {160, 8}, TENGAH);
    g->getComponent<Image>()->setRaycastTarget(false);
    return go;
}

// Fades the cover out evenly and destroys it. With lama = 0.4 the alpha after 0.1 s is 0.75. A
// length of zero skips the loop, and with it the division by lama.
Routine BalapUI::TutupLayarSiap(Ref<GameObject> go, float lama) {
    GameObject* g = go.get();
    CanvasGroup* cg = g ? g->getComponent<CanvasGroup>() : nullptr;
    const float t0 = Time::unscaledTime();
    // The handle is tested again after each wait, because the cover may be destroyed between
    // frames and cg would then point to nothing.
    while (go && cg && Time::unscaledTime() - t0 < lama) {
        cg->setAlpha(1 - (Time::unscaledTime() - t0) / lama);
        co_await nextFrame();
    }
    if (go) destroy(go.get());
}

// ---- phases ----

void BalapUI::TahapBerubah(TahapBalap t) {
    const bool intro = t == TahapBalap::IntroSinema;
    aktif(_penangkap, intro || t == TahapBalap::LayarStart);
    aktif(_labelLewati, intro);
    // The name card, the flag call and the wrong-way sign are only ever switched off here. Their
    // own methods show them, and this makes sure that none survives the phase it belongs to.
    if (!intro) aktif(_kartu, false);
    aktif(_layarStart, t == TahapBalap::LayarStart);
    aktif(_meter, t == TahapBalap::HitungMundur && BalapDirektur::pakaiStartSempurna);
    aktif(_tombolJeda, t == TahapBalap::Balap);
    aktif(_bilah, t == TahapBalap::HitungMundur || t == TahapBalap::Balap);
    // Without a valid track there is nowhere to put the player back, so the button stays hidden.
    const bool lintasanSah = _d && _d->Lintasan && _d->Lintasan->Sah();
    aktif(_tombolLintasan, t == TahapBalap::Balap && lintasanSah);
    if (t != TahapBalap::HitungMundur) aktif(_abaAba, false);
    if (t != TahapBalap::Balap) aktif(_salahArah, false);
    if (t == TahapBalap::Finish || t == TahapBalap::Hasil) {
        aktif(_panelJeda, false);
        aktif(_banner, false);
        // Forgotten as well as hidden; otherwise closing the pause card later would bring the old
        // banner back.
        _bannerAda = false;
    }
}

// Null hides the card. A racer without a nickname gets the bike alone, without a leading
// separator.
void BalapUI::KartuNama(const BalapDirektur::Pembalap* p) {
    if (!p) {
        aktif(_kartu, false);
        return;
    }
    if (_kartuNama) _kartuNama->setText(p->nama);
    if (_kartuInfo) _kartuInfo->setText(p->julukan.empty() ? p->motor : p->julukan + "  ·  " + p->motor);
    aktif(_kartu, true);
}

void BalapUI::TampilLayarStart(bool tip) {
    if (_tip) {
        if (tip) {
            _tip->setText(BalapDirektur::pakaiAbaAba
                              ? ZupBahasa::T("Tip: tahan gas, jaga jarum di ZONA HIJAU sampai bendera turun = START SEMPURNA")
                              : ZupBahasa::T("Tip: saat hitung mundur, tahan gas & jaga jarum di ZONA HIJAU = START SEMPURNA"));
        } else {
            _tip->setText("");
        }
        aktif(Ref<GameObject>(&_tip->gameObject()), tip);
    }
    isiKartuInfo();
}

// The card is built on the first call and found again by its name "Info". Later calls rewrite only
// the prize and limit lines, so the list of opponents stays as it was when first built.
void BalapUI::isiKartuInfo() {
    if (!_layarStart || !_d) return;
    Transform* ada = _layarStart->transform().find("Info");
    if (!ada) {
        const auto lawan = _d->Lawan();
        const int n = int(lawan.size());
        std::string daftar;
        for (const auto* p : lawan) {
            if (!daftar.empty()) daftar += "\n";
            // The bike's name is dimmed to AA, 170 of 255, about two thirds. The closing tag
            // restores full alpha, or the following opponents would be dimmed too.
            daftar += p->nama + "  <alpha=#AA>" + p->motor + "<alpha=#FF>";
        }
        // Each opponent takes 54 units, with room for at least one. Three give 162 and a card of
        // 162 + 96 + 140 = 398: 96 for the title above and 140 for the two lines at the bottom.
        const float h = 54.0f * float(std::max(n, 1));
        GameObject* info = Kotak("Info", &_layarStart->transform(), Gelap(), _spKotak);
        Taruh(*info, ATAS, {0, -60}, {1000, h + 96 + 140}, ATAS);
        Transform* it = &info->transform();
        Text* j = Txt("Judul", it, ZupBahasa::F("BALAP 1 LAWAN {0}  ·  {1}", n, BalapDirektur::NamaMap()), 48,
                      TextAlignment::Center, _kuning);
        Taruh(j->gameObject(), ATAS, {0, -20}, {940, 70}, ATAS);
        Text* l = Txt("Lawan", it, daftar, 40, TextAlignment::Top, Color::white());
        Taruh(l->gameObject(), ATAS, {0, -96}, {940, h}, ATAS);
        _hadiah = Txt("Hadiah", it, "", 40, TextAlignment::Center, HijauTerang);
        Taruh(_hadiah->gameObject(), BAWAH, {0, 66}, {940, 56}, BAWAH);
        _batas = Txt("Batas", it, "", 32, TextAlignment::Center, alfa(Color::white(), 0.8f));
        // One line, shrunk to fit: the halved-prize notice is longer than the box and wrapped
        // up into the prize line.
        _batas->setWordWrapping(false);
        _batas->setAutoSize(true);
        _batas->setFontSizeMin(24);
        _batas->setFontSizeMax(32);
        Taruh(_batas->gameObject(), BAWAH, {0, 18}, {940, 48}, BAWAH);
        tanpaSentuh(*info);
    }
    const std::string s = SceneManager::activeScene().name();
    const int k = RaceSessionData::Kesulitan;
    const bool lewat = BalapRekor::LewatBatas(s);
    const int pertama = _d->RM ? _d->RM->prizeJuara1 : 0;
    // The multiplier, the halving and the first prize are combined before rounding: a multiplier
    // of 1.5 on 1000 coins, with the day's limit passed, shows 750. Without RM the prize shown is
    // 0.
    const double hadiah = std::nearbyint(double(BalapRekor::Kali(k)) * (lewat ? 0.5 : 1.0) * pertama);
    if (_hadiah)
        _hadiah->setText(ZupBahasa::F("Hadiah juara 1: {0} koin", BalapRekor::Ribu(int64_t(hadiah))) + "  ·  " +
                         BalapRekor::NamaKesulitan(k));
    if (_batas) {
        if (lewat) {
            _batas->setText(ZupBahasa::T("Sudah 5× juara di map ini hari ini: hadiah 50% sampai besok"));
            _batas->setColor(rgba(255, 176, 64));
        } else {
            // Counts down from five wins: after two wins today on this map it reads 3.
            _batas->setText(ZupBahasa::F("Hadiah penuh hari ini: sisa {0} kemenangan", 5 - BalapRekor::MenangHariIni(s)));
            _batas->setColor(alfa(Color::white(), 0.75f));
        }
    }
}

// Each call restarts the animation: update measures the pop, the fade and the hiding from
// _angkaSejak. Setting the colour also undoes the alpha left by the previous fade.
void BalapUI::Angka(const std::string& s, bool go) {
    if (!_angka) return;
    _angka->setText(s);
    _angka->setColor(go ? HijauTerang : Color::white());
    _angkaGo = go;
    _angkaSejak = Time::unscaledTime();
    aktif(Ref<GameObject>(&_angka->gameObject()), true);
}

void BalapUI::AbaAba(bool on) { aktif(_abaAba, on); }

void BalapUI::TeksStart(const std::string& s, const Color& warna) {
    if (!_teksStart) return;
    _teksStart->setText(s);
    _teksStart->setColor(warna);
    _teksStartSejak = Time::unscaledTime();
    // Shown over "GO!" the verdict would sit behind it: it comes as the countdown text goes.
    _teksStartTunda = AngkaTampil();
    // A delayed text also hides an earlier one still on screen, so the new words do not show
    // early. When update reveals it, the start time is set again and the text gets its full
    // display time.
    aktif(Ref<GameObject>(&_teksStart->gameObject()), !_teksStartTunda);
}

void BalapUI::BuangTeksStart() {
    // A text still waiting behind the countdown has to be cancelled as well, or update would show
    // it once the countdown ends.
    _teksStartTunda = false;
    if (_teksStart) aktif(Ref<GameObject>(&_teksStart->gameObject()), false);
}

bool BalapUI::AngkaTampil() const { return _angka && _angka->gameObject().activeSelf(); }

void BalapUI::TampilJeda(bool on) {
    // Modal: in front of the progress bar and whatever else the race has put up since it was built.
    if (on && _panelJeda) _panelJeda->transform().setAsLastSibling();
    aktif(_panelJeda, on);
    // The banner kept in _bannerAda returns when the card closes, unless it was cleared in the
    // meantime.
    aktif(_banner, _bannerAda && !on);
    // Closing the card brings the pause button back only while the race is running.
    aktif(_tombolJeda, !on && _d && _d->Tahap() == TahapBalap::Balap);
}

void BalapUI::SalahArah(bool on) { aktif(_salahArah, on); }

// An empty string takes the banner down. A text set while the pause card is open is stored and
// appears when TampilJeda closes the card.
void BalapUI::Banner(const std::string& s) {
    _bannerAda = !s.empty();
    if (_bannerAda && _bannerTeks) _bannerTeks->setText(s);
    // The pause card is modal: the banner would lie over its LANJUT, so it waits behind it.
    aktif(_banner, _bannerAda && !(_panelJeda && _panelJeda->activeSelf()));
}

void BalapUI::Progres(const BalapDirektur& d) {
    // The distance test also protects the division by JarakFinish below.
    if (!_bilah || !_bilah->activeSelf() || d.JarakFinish <= 1) return;
    const size_t n = d.pembalap.size();
    // One dot per racer, created on demand and then reused. If the field shrinks, the surplus dots
    // are hidden in the loop below and not destroyed.
    while (_titik.size() < n) {
        auto sp = ZupHudRapi::SpZup("bulat");
        GameObject* t = Kotak("Titik", &_bilah->transform(), Color::white(), sp ? sp : _spKotak);
        Taruh(*t, TENGAH, {0, 0}, {18, 18}, TENGAH);
        // Kotak slices any sprite it is given, which would distort a small round dot, so the
        // circle goes back to plain drawing. The fallback box stays sliced.
        if (sp) t->getComponent<Image>()->setType(ImageType::Simple);
        t->getComponent<Image>()->setRaycastTarget(false);
        _titik.emplace_back(t->getComponent<Image>());
    }
    float fPemain = 0;
    Image* titikPemain = nullptr;
    for (size_t i = 0; i < _titik.size(); ++i) {
        Image* img = _titik[i].get();
        if (!img) continue;
        const bool ada = i < n;
        if (img->gameObject().activeSelf() != ada) img->gameObject().setActive(ada);
        if (!ada) continue;
        const BalapDirektur::Pembalap& p = d.pembalap[i];
        const bool selesai = p.info && p.info->isFinished;
        // A finished racer is pinned to the end of the bar, whatever progress is still recorded.
        // Others are clamped, so a start behind the line or an overshoot stays on the bar.
        const float f = selesai ? 1.0f : std::clamp(p.progres / d.JarakFinish, 0.0f, 1.0f);
        RectTransform& r = rt(img->gameObject());
        r.setAnchoredPosition({BILAH_W * f - 320, 0});
        if (p.pemain) {
            r.setSizeDelta({30, 30});
            img->setColor(_kuning);
            titikPemain = img;
            fPemain = f;
        } else {
            r.setSizeDelta({18, 18});
            img->setColor(alfa(Color::white(), 0.85f));
        }
    }
    // Dots created later would cover the player's, so it is moved to the front.
    if (titikPemain) titikPemain->transform().setAsLastSibling();
    if (_bilahIsi) _bilahIsi->setSizeDelta({BILAH_W * fPemain, 8});
    if (_bilahKamu) _bilahKamu->setAnchoredPosition({BILAH_W * fPemain - 320, -38});
    if (_bilahSisa) {
        const BalapDirektur::Pembalap* pm = d.Pemain();
        // Without a player the distance becomes -1, which fails the test below and leaves the text
        // empty.
        const float r = pm ? d.JarakFinish - pm->progres : -1;
        // Hidden from the last half metre on. Before that it rounds up: 12.3 shows as "13 m", and
        // 0.6 still as "1 m".
        const bool tampil = pm && pm->info && !pm->info->isFinished && r >= 0 && r > 0.5f;
        // Rewritten only when the whole metres change, so the text is not rebuilt every frame.
        const std::string isi = tampil ? std::to_string(int(std::ceil(r))) + " m" : std::string();
        if (_bilahSisa->text() != isi) _bilahSisa->setText(isi);
    }
}

// ---- every frame (unscaled, so it moves during a pause) ----

void BalapUI::update() {
    const float t = Time::unscaledTime();
    if (_layarStart && _layarStart->activeSelf() && _ketuk) {
        Color c = _ketuk->color();
        // The alpha swings between 0.55 and 1, about once every 1.2 s, so the prompt pulses but
        // stays readable.
        c.a = 0.55f + 0.45f * std::fabs(std::sin(2.6f * t));
        _ketuk->setColor(c);
    }
    if (_abaAba && _abaAba->activeSelf() && _abaAbaTeks) {
        Color c = _abaAbaTeks->color();
        c.a = 0.6f + 0.4f * std::fabs(std::sin(3.4f * t));
        _abaAbaTeks->setColor(c);
    }
    if (_angka && _angka->gameObject().activeSelf()) {
        const float e = t - _angkaSejak;
        // The number pops in, shrinking from 1.6 to normal size in 0.18 s; halfway, at 0.09 s, the
        // scale is 1.3.
        const float skala = 1.6f - 0.6f * std::min(e / 0.18f, 1.0f);
        const float L = _angkaGo ? 1.1f : 0.95f;
        _angka->transform().setLocalScale({skala, skala, 1});
        Color c = _angka->color();
        // Full until the last quarter second, then fading: for a number that lives 0.95 s, the
        // alpha at 0.825 s is 0.5.
        c.a = std::clamp((L - e) * 4, 0.0f, 1.0f);
        _angka->setColor(c);
        if (e > L) _angka->gameObject().setActive(false);
        // Runs in the same frame that hides the countdown, so the waiting verdict follows without
        // a gap. Its clock starts now, not when TeksStart was called.
        if (e > L && _teksStartTunda && _teksStart) {
            _teksStartTunda = false;
            _teksStartSejak = t;
            _teksStart->gameObject().setActive(true);
        }
    }
    if (_meter && _meter->activeSelf() && _d) {
        const float v = _d->Jarum;
        // The needle trembles by up to 0.008 of the scale once there is some throttle. This is for
        // the eye only: the fill and the colour test below use the steady value, so the colour
        // does not flicker at a zone's edge.
        const float j = v > 0.05f ? 0.008f * std::sin(31 * t) : 0.0f;
        if (_jarum) _jarum->setAnchoredPosition({-320 + BILAH_W * std::clamp(v + j, 0.0f, 1.0f), 0});
        if (_meterIsi) _meterIsi->setSizeDelta({BILAH_W * v, 40});
        if (_jarumImg) {
            const bool hijau = v >= BalapDirektur::HIJAU_MIN && v <= BalapDirektur::HIJAU_MAX;
            // Red is tested first, so it wins should the two zones ever overlap.
            _jarumImg->setColor(v >= BalapDirektur::MERAH ? _merah : hijau ? HijauTerang : Color::white());
        }
    }
    if (_teksStart && _teksStart->gameObject().activeSelf()) {
        const float e = t - _teksStartSejak;
        Color c = _teksStart->color();
        // The verdict stays for 1.6 s and fades over the last 0.4 s, so at 1.4 s its alpha is 0.5.
        c.a = std::clamp((1.6f - e) / 0.4f, 0.0f, 1.0f);
        _teksStart->setColor(c);
        // A smaller pop than the countdown's: from 1.15 to 1 within 0.2 s, passing 1.075 at 0.1 s.
        const float s = 1 + 0.15f * std::clamp(1 - e / 0.2f, 0.0f, 1.0f);
        _teksStart->transform().setLocalScale({s, s, 1});
        if (e > 1.6f) _teksStart->gameObject().setActive(false);
    }
}

}  // namespace zup::game
