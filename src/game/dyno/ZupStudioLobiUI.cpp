// The studio's touch panel: no camera buttons (the show camera reads drags,
// pinches and two-finger pans itself); a double tap on free screen brings a
// toolbar, the room panel picks the set, and a black curtain covers every
// change. Everything turns a quarter for portrait framing.
#include <algorithm>
#include <cmath>

#include "game/camera/cinematic/CinemaLook.h"
#include "game/camera/cinematic/CinematicCam.h"
#include "game/camera/cinematic/ModeFoto.h"
#include "game/camera/cinematic/RekamStudio.h"
#include "game/dyno/ZupStudioLobi.h"
#include "game/photo/QalFontFoto.h"
#include "game/photo/ZupStudioRuangan.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupPutarUI.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/core/Time.h"
#include "platform/gallery/Gallery.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

const Color Putih{1, 1, 1, 1};

// With both offsets at zero the rectangle covers exactly the part of its parent between the
// fractions a and b, at any screen size.
void jangkar(RectTransform* r, Vector2 a, Vector2 b) {
    r->setAnchors(a, b);
    r->setOffsetMin(Vector2(0, 0));
    r->setOffsetMax(Vector2(0, 0));
}

// Fades and touch go together here: a group at alpha 0 would still catch touches if its raycasts
// stayed on. The objects remain active, so their state survives hiding.
void grup(CanvasGroup* g, float alpha, bool sentuh) {
    if (!g) return;
    g->setAlpha(alpha);
    g->setBlocksRaycasts(sentuh);
    g->setInteractable(sentuh);
}

// Both helpers look on the show camera's own object and give null when the camera or the component
// is absent, so callers test one pointer.
ModeFoto* fotoDari(CinematicCam* c) { return c ? c->getComponent<ModeFoto>() : nullptr; }
CinemaLook* lookDari(CinematicCam* c) { return c ? c->getComponent<CinemaLook>() : nullptr; }

}  // namespace

Color ZupStudioLobi::WarnaPanel() { return ZupTemaUI::Panel(Color{0.02f, 0.07f, 0.18f, 0.88f}); }
Color ZupStudioLobi::WarnaTombol() { return ZupTemaUI::Kartu(Color{0.1f, 0.19f, 0.36f, 0.95f}); }
Color ZupStudioLobi::WarnaKuning() { return ZupTemaUI::Aksen(Color{1, 0.82f, 0.18f, 1}); }
Color ZupStudioLobi::WarnaGelap() { return ZupTemaUI::TeksDiAksen(Color{0.04f, 0.08f, 0.16f, 1}); }
Color ZupStudioLobi::WarnaTeksTombol() { return ZupTemaUI::Teks(Color{1, 1, 1, 1}); }
Color ZupStudioLobi::WarnaMerah() { return ZupTemaUI::MerahTeksPutih(Color{0.72f, 0.18f, 0.18f, 1}); }

bool ZupStudioLobi::tanyaTampil() const { return _panelTanya && _panelTanya->gameObject().activeSelf(); }

float ZupStudioLobi::tiraiAlpha() const { return _fade ? _fade->alpha() : 0.0f; }

GameObject* ZupStudioLobi::rig() const { return _rig.get(); }
CinematicCam* ZupStudioLobi::cine() const { return _cine.get(); }
ZupStudioRuangan* ZupStudioLobi::ruang() const { return _ruang.get(); }
Text* ZupStudioLobi::teksPotret() const { return _txtPotret.get(); }
Text* ZupStudioLobi::teksRider() const { return _txtRider.get(); }

RectTransform* ZupStudioLobi::kartuRuang(int i) const {
    // An index outside the cards, or a card that no longer exists, gives null.
    if (i < 0 || i >= static_cast<int>(_kartuRuang.size()) || !_kartuRuang[static_cast<size_t>(i)]) return nullptr;
    return RectTransform::find(_kartuRuang[static_cast<size_t>(i)]->gameObject());
}

// ---- building blocks ---------------------------------------------------------

Canvas* ZupStudioLobi::Kanvas(const std::string& nama, int urutan) {
    // The canvas hangs under this component's transform and so shares its lifetime.
    RectTransform* akar = RectTransform::create(nama, &transform());
    Canvas* c = akar->gameObject().addComponent<Canvas>();
    c->setRenderMode(RenderMode::ScreenSpaceOverlay);
    c->setSortingOrder(urutan);
    auto* s = akar->gameObject().addComponent<CanvasScaler>();
    s->setUiScaleMode(UiScaleMode::ScaleWithScreenSize);
    s->setReferenceResolution(Vector2(1920, 1080));
    s->setScreenMatchMode(ScreenMatchMode::MatchWidthOrHeight);
    // A match of 1 scales by height alone: the screen is always 1080 units high, and its width in
    // units follows the aspect ratio. On a 720-high screen one unit is two thirds of a pixel.
    s->setMatchWidthOrHeight(1);
    akar->gameObject().addComponent<GraphicRaycaster>();
    return c;
}

Image* ZupStudioLobi::Kotak(Transform& induk, const std::string& nama, Vector2 a, Vector2 b, const Color& warna) {
    RectTransform* r = RectTransform::create(nama, &induk);
    jangkar(r, a, b);
    Image* img = r->gameObject().addComponent<Image>();
    img->setColor(warna);
    // Faint boxes let touches through and solid ones catch them. The full-screen toolbar layer has
    // alpha 0, so it must not count as a hit or no free screen would be left for the double tap.
    // Callers override this where the alpha gives the wrong answer.
    img->setRaycastTarget(warna.a > 0.5f);
    return img;
}

// The key is both the text to translate and the entry for later language changes. A negative role
// lets the font size choose the style.
Text* ZupStudioLobi::Teks(Transform& induk, const std::string& kunci, float ukuran, const Color& warna, int peran) {
    Text* t = CinematicCam::BikinTeksUI("Teks", induk, _font);
    RectTransform* r = RectTransform::find(t->gameObject());
    r->setAnchors(Vector2(0, 0), Vector2(1, 1));
    r->setOffsetMin(Vector2(8, 4));
    r->setOffsetMax(Vector2(-8, -4));
    t->setText(ZupBahasa::T(kunci));
    t->setAlignment(TextAlignment::Midline);
    t->setWordWrapping(false);
    t->setAutoSize(true);
    // 22 reference units stay above 14 px on a 720-high screen.
    t->setFontSizeMin(22);
    t->setFontSizeMax(ukuran);
    t->setFontSize(ukuran);
    t->setColor(warna);
    t->setRaycastTarget(false);
    if (peran >= 0)
        ZupTemaUI::GayaTeks(t, static_cast<PeranTeks>(peran));
    else
        ZupTemaUI::GayaTeks(t, ZupTemaUI::PeranDariUkuran(ukuran));
    // Only labels with a fixed key are listed for SegarkanBahasa. Labels made with an empty key
    // get their text elsewhere, and listing them would blank them at a language change.
    if (!kunci.empty()) _teksTetap.emplace_back(t, kunci);
    return t;
}

Image* ZupStudioLobi::Tombol(Transform& induk, const std::string& kunci, void (ZupStudioLobi::*aksi)(), Vector2 a,
                             Vector2 b, const Color& warna, const Color& warnaTeks, Text** label) {
    Image* img = Kotak(induk, "Tombol", a, b, warna);
    // Set outright, so a button stays touchable even if its colour is nearly transparent.
    img->setRaycastTarget(true);
    Button* btn = img->gameObject().addComponent<Button>();
    btn->setTargetGraphic(img);
    // The listener holds a Ref and asks it at each click, so a click after this component is gone
    // does nothing.
    Ref<ZupStudioLobi> self = this;
    btn->onClick().addListener([self, aksi] {
        if (ZupStudioLobi* s = self.get()) (s->*aksi)();
    });
    Text* t = Teks(img->transform(), kunci, 34, warnaTeks, static_cast<int>(PeranTeks::Tombol));
    // Long labels on narrow buttons take two lines rather than shrinking out of reach.
    t->setWordWrapping(true);
    if (label) *label = t;
    return img;
}

Image* ZupStudioLobi::TombolIdx(Transform& induk, const std::string& kunci, void (ZupStudioLobi::*aksi)(int), int idx,
                                Vector2 a, Vector2 b, const Color& warna, const Color& warnaTeks, Text** label) {
    Image* img = Kotak(induk, "Tombol", a, b, warna);
    img->setRaycastTarget(true);
    Button* btn = img->gameObject().addComponent<Button>();
    btn->setTargetGraphic(img);
    Ref<ZupStudioLobi> self = this;
    // The index is captured by value: buttons built in a loop each keep their own number.
    btn->onClick().addListener([self, aksi, idx] {
        if (ZupStudioLobi* s = self.get()) (s->*aksi)(idx);
    });
    Text* t = Teks(img->transform(), kunci, 34, warnaTeks, static_cast<int>(PeranTeks::Tombol));
    t->setWordWrapping(true);
    if (label) *label = t;
    return img;
}

// Gives an element its second rectangle, the one for portrait framing. Without _putarUI it does
// nothing, so BikinUI wraps the canvas before the first call.
void ZupStudioLobi::Tegak(Component* c, float minX, float minY, float maxX, float maxY) {
    ZupPutarUI* p = _putarUI.get();
    if (!p || !c) return;
    p->Atur(RectTransform::find(c->gameObject()), minX, minY, maxX, maxY);
}

// ---- the panel -----------------------------------------------------------------

void ZupStudioLobi::BikinUI() {
    // A second call leaves the existing panel alone, so labels and listeners are not doubled.
    if (_cvUI) return;
    auto foto = QalFontFoto::Muat();
    _font = foto && foto->judul ? foto->judul : Font::defaultFont();
    const Color panel = WarnaPanel(), tombol = WarnaTombol(), kuning = WarnaKuning(), gelap = WarnaGelap(),
                teks = WarnaTeksTombol(), merah = WarnaMerah();

    // 1. The canvas and the toolbar layer.
    Canvas* cv = Kanvas("UIStudio", 330);
    _cvUI = cv;
    _putarUI = ZupPutarUI::Bungkus(RectTransform::find(cv->gameObject()));
    // Everything below is built under the wrapper's transform rather than the canvas, which lets
    // the whole panel turn as one.
    Transform& isi = _putarUI->transform();
    Image* alat = Kotak(isi, "BilahAlat", Vector2(0, 0), Vector2(1, 1), Color{0, 0, 0, 0});
    _grupAlat = alat->gameObject().addComponent<CanvasGroup>();
    Transform& bilah = alat->transform();

    // 2. The toolbar.
    using Z = ZupStudioLobi;
    Text* t = nullptr;
    // Each button has two layouts: the pairs passed to Tombol are its landscape corners, and the
    // four numbers of Tegak are its portrait edges. Both are fractions of the parent with y
    // upwards, so 0.875 to 0.965 is near the top.
    Tegak(Tombol(bilah, "KELUAR", &Z::AksiKeluar, {0.012f, 0.875f}, {0.115f, 0.965f}, merah, Putih), 0.02f, 0.925f, 0.22f, 0.975f);
    // The empty key marks a label with changing text; langkahAlat writes the camera mode's name
    // into it.
    Tegak(Tombol(bilah, "", &Z::AksiKamera, {0.22f, 0.875f}, {0.43f, 0.965f}, tombol, teks, &t), 0.24f, 0.925f, 0.62f, 0.975f);
    _txtMode = t;
    Tegak(Tombol(bilah, "RUANGAN", &Z::AksiRuangan, {0.438f, 0.875f}, {0.555f, 0.965f}, tombol, teks), 0.02f, 0.87f, 0.255f, 0.92f);
    Tegak(Tombol(bilah, "", &Z::AksiRider, {0.563f, 0.875f}, {0.675f, 0.965f}, tombol, teks, &t), 0.265f, 0.87f, 0.53f, 0.92f);
    _txtRider = t;
    Tegak(Tombol(bilah, "EFEK", &Z::AksiEfek, {0.683f, 0.875f}, {0.753f, 0.965f}, tombol, teks), 0.54f, 0.87f, 0.68f, 0.92f);
    // The button and its label are kept in fields because BikinIkonPotret reads both and returns
    // early if either is missing.
    _btnPotret = Tombol(bilah, "", &Z::AksiPotret, {0.761f, 0.875f}, {0.888f, 0.965f}, tombol, teks, &t);
    Tegak(_btnPotret.get(), 0.69f, 0.87f, 0.98f, 0.92f);
    _txtPotret = t;
    Tegak(Tombol(bilah, "FOTO HD", &Z::AksiFoto, {0.896f, 0.875f}, {0.988f, 0.965f}, kuning, gelap), 0.64f, 0.925f, 0.98f, 0.975f);
    if (CinematicCam::FITUR_REKAM)
        Tegak(Tombol(bilah, "REKAM VIDEO", &Z::AksiRekam, {0.896f, 0.775f}, {0.988f, 0.865f}, merah, Putih), 0.64f, 0.815f,
              0.98f, 0.865f);

    // 3. The phone icon on the portrait button.
    BikinIkonPotret();

    // 4. The room cards.
    _panelRuang = Kotak(bilah, "PanelRuangan", {0.1f, 0.03f}, {0.9f, 0.25f}, panel);
    Tegak(_panelRuang.get(), 0.03f, 0.02f, 0.97f, 0.19f);
    const int N = static_cast<int>(ZupStudioRuangan::Daftar.size());
    // Portrait splits the cards over two rows, with the odd one in the upper row: 7 cards give P =
    // 4, so 4 above and 3 below.
    const int P = (N + 1) / 2;
    _kartuRuang.clear();
    _txtKartu.clear();
    for (int i = 0; i < N; ++i) {
        const auto& r = ZupStudioRuangan::Daftar[static_cast<size_t>(i)];
        // Cards share 98 percent of the width after a 1 percent margin, and each gives up 0.012 as
        // a gap. The product i * 0.98f is already a float, so dividing by N loses no fraction.
        const float x0 = 0.01f + i * 0.98f / N;
        Image* k = TombolIdx(_panelRuang->transform(), r.nama, &Z::PilihRuang, i, {x0, 0.08f}, {x0 + 0.98f / N - 0.012f, 0.92f},
                             tombol, teks, &t);
        // With P = 4, card 5 lands in row 1, column 1. Its vertical range is then 0.97 - 0.94 +
        // 0.025 = 0.055 up to 0.97 - 0.47 - 0.025 = 0.475, the lower half of the panel.
        const int baris = i / P, kolom = i - baris * P;
        Tegak(k, 0.01f + kolom * 0.98f / P + 0.006f, 0.97f - 0.47f * (baris + 1) + 0.025f, 0.01f + (kolom + 1) * 0.98f / P - 0.006f,
              0.97f - 0.47f * baris - 0.025f);
        RectTransform* lr = RectTransform::find(t->gameObject());
        // The name keeps to the lowest 34 percent of the card because the sample below starts at
        // 38 percent.
        lr->setAnchors(Vector2(0, 0), Vector2(1, 0.34f));
        t->setFontSizeMax(26);
        t->setFontSize(26);
        Image* contoh = Kotak(k->transform(), "Contoh", {0.07f, 0.38f}, {0.93f, 0.92f}, r.kartu);
        // The sample's colour may be solid enough for Kotak to make it a touch target; switched
        // off, the touch reaches the card's own image.
        contoh->setRaycastTarget(false);
        _kartuRuang.emplace_back(k);
        _txtKartu.emplace_back(t);
    }

    // 5. Colours.
    _barisWarna = Kotak(bilah, "BarisWarna", {0.27f, 0.27f}, {0.73f, 0.35f}, panel);
    Tegak(_barisWarna.get(), 0.05f, 0.2f, 0.95f, 0.25f);
    const int M = static_cast<int>(ZupStudioRuangan::PaletWarna.size());
    _kotakWarna.clear();
    for (int i = 0; i < M; ++i) {
        const float x0 = 0.01f + i * 0.98f / M;
        // The colour buttons carry no text; the box inside shows the colour, and the button's rim
        // around it shows the selection.
        Image* k = TombolIdx(_barisWarna->transform(), "", &Z::PilihWarna, i, {x0, 0.1f}, {x0 + 0.98f / M - 0.01f, 0.9f}, tombol,
                             teks);
        Image* w = Kotak(k->transform(), "Warna", {0.12f, 0.14f}, {0.88f, 0.86f}, ZupStudioRuangan::PaletWarna[static_cast<size_t>(i)]);
        w->setRaycastTarget(false);
        _kotakWarna.emplace_back(k);
    }

    // 6. Skies.
    _barisLangit = Kotak(bilah, "BarisLangit", {0.14f, 0.27f}, {0.86f, 0.36f}, panel);
    Tegak(_barisLangit.get(), 0.03f, 0.2f, 0.97f, 0.26f);
    const int K = static_cast<int>(ZupStudioRuangan::PaletLangit.size());
    _tombolLangit.clear();
    _txtLangit.clear();
    for (int i = 0; i < K; ++i) {
        const auto& l = ZupStudioRuangan::PaletLangit[static_cast<size_t>(i)];
        const float x0 = 0.01f + i * 0.98f / K;
        Image* k = TombolIdx(_barisLangit->transform(), l.nama, &Z::PilihLangit, i, {x0, 0.1f}, {x0 + 0.98f / K - 0.012f, 0.9f},
                             tombol, teks, &t);
        RectTransform* lr = RectTransform::find(t->gameObject());
        lr->setAnchors(Vector2(0.3f, 0), Vector2(1, 1));
        t->setFontSizeMax(28);
        t->setFontSize(28);
        // WarnainUI puts a size tag in this label for skies not yet on the device, and without
        // rich text the tag would show as letters.
        t->setRichText(true);
        Image* contoh = Kotak(k->transform(), "Contoh", {0.05f, 0.14f}, {0.27f, 0.86f}, l.kartu);
        contoh->setRaycastTarget(false);
        _tombolLangit.emplace_back(k);
        _txtLangit.emplace_back(t);
    }

    // 7. The backdrop photo.
    _barisFoto = Kotak(bilah, "BarisFoto", {0.4f, 0.27f}, {0.6f, 0.36f}, panel);
    Tegak(_barisFoto.get(), 0.25f, 0.2f, 0.75f, 0.25f);
    Tombol(_barisFoto->transform(), "GANTI FOTO", &Z::AksiGantiFoto, {0.03f, 0.1f}, {0.97f, 0.9f}, kuning, gelap);
    // They start hidden. The first opens through BukaPanelRuang, and SegarkanBarisPilihan shows
    // the row that belongs to the current room.
    for (Image* i : {_panelRuang.get(), _barisWarna.get(), _barisLangit.get(), _barisFoto.get()}) i->gameObject().setActive(false);

    // 8. The question, the message and the hint stay when the toolbar hides.
    Color latarTanya = panel;
    latarTanya.a = 0.96f;
    _panelTanya = Kotak(isi, "TanyaUnduh", {0.3f, 0.36f}, {0.7f, 0.64f}, latarTanya);
    Tegak(_panelTanya.get(), 0.06f, 0.4f, 0.94f, 0.6f);
    Image* kt = Kotak(_panelTanya->transform(), "Teks", {0.04f, 0.42f}, {0.96f, 0.94f}, Color{0, 0, 0, 0});
    _txtTanya = Teks(kt->transform(), "", 36, teks);
    _txtTanya->setWordWrapping(true);
    Tombol(_panelTanya->transform(), "BATAL", &Z::AksiTidakUnduh, {0.06f, 0.08f}, {0.47f, 0.36f}, merah, Putih);
    Tombol(_panelTanya->transform(), "UNDUH", &Z::AksiYaUnduh, {0.53f, 0.08f}, {0.94f, 0.36f}, kuning, gelap);
    _panelTanya->gameObject().setActive(false);

    Image* pesan = Kotak(isi, "Pesan", {0.25f, 0.4f}, {0.75f, 0.5f}, Color{0.45f, 0.08f, 0.08f, 0.45f});
    pesan->setRaycastTarget(false);
    Tegak(pesan, 0.04f, 0.45f, 0.96f, 0.52f);
    _txtPesan = Teks(pesan->transform(), "", 34, Putih);
    _grupPesan = pesan->gameObject().addComponent<CanvasGroup>();
    grup(_grupPesan.get(), 0, false);

    Image* hint = Kotak(isi, "Petunjuk", {0.2f, 0.04f}, {0.8f, 0.11f}, Color{0, 0, 0, 0.45f});
    hint->setRaycastTarget(false);
    Tegak(hint, 0.03f, 0.025f, 0.97f, 0.075f);
    Teks(hint->transform(), TeksPetunjuk, 30, Putih);
    _grupPetunjuk = hint->gameObject().addComponent<CanvasGroup>();
    grup(_grupPetunjuk.get(), 0, false);

    // 9. The curtain on its own canvas, above everything.
    Canvas* ct = Kanvas("UIStudioTirai", 990);
    _cvTirai = ct;
    _putarTirai = ZupPutarUI::Bungkus(RectTransform::find(ct->gameObject()));
    Image* tirai = Kotak(_putarTirai->transform(), "Tirai", {0, 0}, {1, 1}, Color{0, 0, 0, 1});
    _fade = tirai->gameObject().addComponent<CanvasGroup>();
    _fade->setAlpha(0);
    // The curtain covers the full screen even at alpha 0, so it must let touches through until
    // Fade raises it.
    _fade->setBlocksRaycasts(false);
    // Left interactable throughout, so the cancel button on the curtain can be pressed while the
    // screen is black.
    _fade->setInteractable(true);
    _txtTirai = Teks(tirai->transform(), "", 44, kuning);
    _btnBatalUnduh = Tombol(tirai->transform(), "BATAL", &Z::AksiBatalUnduh, {0.4f, 0.3f}, {0.6f, 0.39f}, merah, Putih);
    // Tegak speaks to the panel's rotator only, so the curtain's button registers its portrait
    // rectangle with the curtain's own one.
    _putarTirai->Atur(RectTransform::find(_btnBatalUnduh->gameObject()), 0.3f, 0.36f, 0.7f, 0.42f);
    _btnBatalUnduh->gameObject().setActive(false);

    // 10.
    TampilAlat(false);
    // Fills the rider, portrait and sky labels that were built without their final text, and marks
    // the current choices.
    WarnainUI();
}

void ZupStudioLobi::BikinIkonPotret() {
    Text* label = _txtPotret.get();
    Image* btn = _btnPotret.get();
    if (!label || !btn) return;
    RectTransform* lr = RectTransform::find(label->gameObject());
    // The label gives up the left 26 percent of the button to the icon; its lower edge keeps the
    // value it had.
    lr->setAnchorMin(Vector2(0.26f, lr->anchorMin().y));
    // Both anchors are the same point, so the icon has no size from its parent. WarnainUI sets the
    // size and with it the upright or lying shape.
    Image* hp = Kotak(btn->transform(), "IkonHP", {0.14f, 0.5f}, {0.14f, 0.5f}, Putih);
    hp->setRaycastTarget(false);
    Image* layar = Kotak(hp->transform(), "Layar", {0, 0}, {1, 1}, WarnaTombol());
    RectTransform* r = RectTransform::find(layar->gameObject());
    // An inset of 3 units on each side leaves the outer image visible as the phone's frame.
    r->setOffsetMin(Vector2(3, 3));
    r->setOffsetMax(Vector2(-3, -3));
    layar->setRaycastTarget(false);
    _ikonPotret = hp;
    _ikonLayar = layar;
}

// ---- the toolbar -----------------------------------------------------------------

void ZupStudioLobi::TampilAlat(bool tampil) {
    _alatTampil = tampil;
    grup(_grupAlat.get(), tampil ? 1.0f : 0.0f, tampil);
    if (!tampil) {
        // The room panel sits inside the toolbar, and its open flag would otherwise outlive the
        // hiding and stop the toolbar's timer next time.
        if (_panelRuangBuka) BukaPanelRuang(false);
        return;
    }
    Tahan();
    // No camera mode matches -1, so langkahAlat rewrites the mode label on its next pass.
    _modeTerakhir = -1;
}

void ZupStudioLobi::BukaPanelRuang(bool buka) {
    _panelRuangBuka = buka;
    if (Image* p = _panelRuang.get()) p->gameObject().setActive(buka);
    SegarkanBarisPilihan();
    // The hide timer is ignored while the panel is open and may have run out long ago. Without a
    // restart the toolbar would vanish together with the panel.
    if (!buka) Tahan();
}

// Unscaled time keeps the timer running when the game's time scale is zero.
void ZupStudioLobi::Tahan() { _alatSampai = Time::unscaledTime() + LamaAlat; }

void ZupStudioLobi::SegarkanBarisPilihan() {
    // Each row needs the open panel and its own room id, so at most one of the three is visible
    // and they can share the same strip.
    if (Image* b = _barisWarna.get()) b->gameObject().setActive(_panelRuangBuka && _ruangId == "warna");
    if (Image* b = _barisLangit.get()) b->gameObject().setActive(_panelRuangBuka && _ruangId == "langit");
    if (Image* b = _barisFoto.get()) b->gameObject().setActive(_panelRuangBuka && _ruangId == "foto");
}

// The limit is 0.12 inch with a floor of 12 pixels: 400 dpi gives 48, and 96 dpi gives 12 instead
// of 11.52. An unknown dpi, reported as 0, falls back to 20.
float ZupStudioLobi::BatasGeser(float dpi) { return dpi > 0 ? std::max(12.0f, 0.12f * dpi) : 20.0f; }

int ZupStudioLobi::PersenUnduh(float p) {
    if (p < 0) return -1;
    // With the default rounding mode nearbyint takes halves to the even neighbour: 0.125 gives
    // 12.5 and so 12.
    return static_cast<int>(std::nearbyint(p * 100));
}

void ZupStudioLobi::CekKetuk() {
    const Input& in = Input::shared();
    const auto& jari = in.touches();
    if (jari.empty()) return;
    if (jari.size() > 1) {
        // A second finger spoils the tap for good: lifting it does not restore the flag, only a
        // new single touch that begins does. The end of a pinch is therefore not read as a tap.
        _tapSah = false;
        return;
    }
    const Touch& t = jari[0];
    const float now = Time::unscaledTime();
    switch (t.phase) {
        case TouchPhase::Began:
            _tapAwal = t.position;
            _tapWaktu = now;
            // A touch that begins on a UI element is no tap on free screen, so quick double
            // presses on a button do not toggle the toolbar.
            _tapSah = !CinematicCam::UIdiPosisi(t.position.x, t.position.y);
            break;
        case TouchPhase::Moved:
            if ((t.position - _tapAwal).magnitude() > BatasGeser(in.dpi())) _tapSah = false;
            break;
        case TouchPhase::Ended:
            // Measured again at release, since the last stretch of movement can arrive with this
            // phase and not as a move.
            if ((t.position - _tapAwal).magnitude() > BatasGeser(in.dpi())) _tapSah = false;
            // Only a touch released within 0.3 seconds is passed on; a longer press is dropped.
            if (_tapSah && now - _tapWaktu < 0.3f) Ketuk();
            _tapSah = false;
            break;
        case TouchPhase::Canceled:
            _tapSah = false;
            break;
        default:
            break;
    }
}

void ZupStudioLobi::Ketuk() {
    const float now = Time::unscaledTime();
    // The gap runs from one release to the next: releases at 5.0 and 5.3 seconds make a pair, at
    // 5.0 and 5.4 they do not, and the later one then starts a new pair.
    if (now - _tapTerakhir < JedaKetukGanda) {
        TampilAlat(!_alatTampil);
        // Far in the past, so a quick third tap begins a new pair instead of toggling the toolbar
        // straight back.
        _tapTerakhir = -10;
    } else {
        _tapTerakhir = now;
    }
}

// ---- every frame -------------------------------------------------------------------

void ZupStudioLobi::langkahPanel() {
    const float now = Time::unscaledTime();
    ZupStudioRuangan* r = _ruang.get();
    // 1. Download progress, also while busy.
    const int persen = r ? PersenUnduh(r->ProgresUnduh()) : -1;
    // The text and the button are touched only when the percentage changes. The field starts at
    // -2, a value PersenUnduh does not give for no download, so the first pass always writes.
    if (persen != _persenTirai) {
        _persenTirai = persen;
        if (Text* t = _txtTirai.get())
            t->setText(persen < 0 ? std::string() : ZupBahasa::T("MENGUNDUH LANGIT") + "  " + std::to_string(persen) + "%");
        if (Image* b = _btnBatalUnduh.get()) b->gameObject().setActive(persen >= 0);
    }
    // The back key cancels a running download. The flag is only raised here; the room component
    // has to act on it.
    if (persen >= 0 && r && Input::shared().getKeyDown(KeyCode::Escape)) r->BatalUnduh = true;
    // 2. The message fades over its last half second.
    if (_pesanSampai > 0) {
        // Twice the remaining time, clamped: 0.25 seconds left gives alpha 0.5, and anything from
        // half a second up gives 1.
        if (CanvasGroup* g = _grupPesan.get()) g->setAlpha(std::clamp((_pesanSampai - now) * 2, 0.0f, 1.0f));
        // Cleared after the alpha was set, which is 0 by now. Clearing first would skip the final
        // write and leave a faint message standing.
        if (now >= _pesanSampai) _pesanSampai = 0;
    }
}

void ZupStudioLobi::langkahAlat() {
    const float now = Time::unscaledTime();
    CinematicCam* c = _cine.get();
    const Input& in = Input::shared();
    // 4. The hint waits behind the toolbar.
    if (_petunjukSampai > 0) {
        // The hint's time runs on while the toolbar hides it, so opening the toolbar does not make
        // the hint last longer.
        if (CanvasGroup* g = _grupPetunjuk.get())
            g->setAlpha(_alatTampil ? 0.0f : std::clamp((_petunjukSampai - now) * 2, 0.0f, 1.0f));
        if (now >= _petunjukSampai) _petunjukSampai = 0;
    }
    // 5. A custom path or the record studio owns the screen.
    if (CinematicCam::kait().customDiputar || CinematicCam::kait().rekamBuka) {
        if (_alatTampil) TampilAlat(false);
        if (CanvasGroup* g = _grupPetunjuk.get()) g->setAlpha(0);
        // Drops a touch in progress, so a finger lifted after the other screen closes does not
        // count as a tap here.
        _tapSah = false;
        return;
    }
    ModeFoto* f = fotoDari(c);
    CinemaLook* l = lookDari(c);
    const bool fotoBuka = f && f->FotoBuka();
    const bool efekBuka = l && l->PanelEfekTerbuka();
    const bool kembali = in.getKeyDown(KeyCode::Escape);
    // 7. The photo or effects panel is open: it has the screen.
    if (fotoBuka || efekBuka) {
        // The back key closes the effects panel only while the photo panel is shut. With the photo
        // panel open the key is left alone here, and the return below keeps it from leaving the
        // studio.
        if (kembali && !fotoBuka && l) l->EfekSinema();
        if (_alatTampil) TampilAlat(false);
        _tapSah = false;
        return;
    }
    // 6.
    if (kembali) {
        // One press of the back key undoes one layer: first the download question, then the room
        // panel, and only then the studio itself.
        if (tanyaTampil())
            _panelTanya->gameObject().setActive(false);
        else if (_panelRuangBuka)
            BukaPanelRuang(false);
        else
            Keluar();
        return;
    }
    CekKetuk();
    if (!_alatTampil) return;
    // The toolbar does not time out under an open room panel, so the user can look through the
    // rooms at leisure.
    if (!_panelRuangBuka && now >= _alatSampai) {
        TampilAlat(false);
        return;
    }
    // The mode is polled, so the label also follows a change made by something other than the
    // toolbar's button.
    if (c && c->ModeKamera() != _modeTerakhir) {
        _modeTerakhir = c->ModeKamera();
        if (Text* t = _txtMode.get()) t->setText(c->NamaModeKamera());
    }
}

// ---- actions -------------------------------------------------------------------------

void ZupStudioLobi::AksiKeluar() {
    Klik();
    Keluar();
}

void ZupStudioLobi::AksiKamera() {
    Klik();
    Tahan();
    if (CinematicCam* c = _cine.get()) c->ToggleFreecam();
}

void ZupStudioLobi::AksiRuangan() {
    Klik();
    Tahan();
    BukaPanelRuang(!_panelRuangBuka);
}

void ZupStudioLobi::AksiRider() {
    Klik();
    Tahan();
    // The new state is stored first, then applied to the figure, and WarnainUI last rewrites the
    // label from it.
    _riderTampil = !_riderTampil;
    PreferenceStore::shared().setInt(PrefRider, _riderTampil ? 1 : 0);
    TerapkanRider();
    WarnainUI();
}

void ZupStudioLobi::AksiEfek() {
    Klik();
    if (CinemaLook* l = lookDari(_cine.get())) l->EfekSinema();
}

void ZupStudioLobi::AksiFoto() {
    Klik();
    if (ModeFoto* f = fotoDari(_cine.get())) f->FotoHD();
}

void ZupStudioLobi::AksiRekam() {
    Klik();
    CinematicCam* c = _cine.get();
    // Recording may not open while a room is being swapped behind the curtain.
    if (_sibuk || !c) return;
    TampilAlat(false);
    if (RekamStudio* r = c->getComponent<RekamStudio>()) r->BukaRekam();
}

void ZupStudioLobi::AksiPotret() {
    Klik();
    Tahan();
    CinematicCam* c = _cine.get();
    if (_sibuk || !c) return;
    c->TogglePortraitStudio();
    // The camera owns the portrait state; this reads it back after the toggle instead of assuming
    // that it changed.
    TerapkanPutar();
}

void ZupStudioLobi::AksiGantiFoto() {
    Klik();
    Tahan();
    PilihFotoGaleri();
}

void ZupStudioLobi::AksiYaUnduh() {
    Klik();
    if (Image* p = _panelTanya.get()) p->gameObject().setActive(false);
    // Only a yes commits the sky asked about: until here neither the fields nor the preferences
    // have changed. A negative index means that no question was asked.
    if (_sibuk || _tanyaIdx < 0) return;
    _langitIdx = _tanyaIdx;
    _ruangId = "langit";
    PreferenceStore& p = PreferenceStore::shared();
    p.setInt(PrefLangit, _langitIdx);
    p.setString(PrefRuang, "langit");
    mulaiGantiRuang();
}

void ZupStudioLobi::AksiTidakUnduh() {
    Klik();
    if (Image* p = _panelTanya.get()) p->gameObject().setActive(false);
    Tahan();
}

void ZupStudioLobi::AksiBatalUnduh() {
    Klik();
    if (ZupStudioRuangan* r = _ruang.get()) r->BatalUnduh = true;
}

// ---- room choice ---------------------------------------------------------------------

void ZupStudioLobi::PilihRuang(int i) {
    Klik();
    Tahan();
    if (_sibuk || i < 0 || i >= static_cast<int>(ZupStudioRuangan::Daftar.size())) return;
    const std::string id = ZupStudioRuangan::Daftar[static_cast<size_t>(i)].id;
    ZupStudioRuangan* r = _ruang.get();
    // Tapping the room already built does nothing, except for the colour room, which is rebuilt.
    // If the component shows another room than the one chosen, the tap tries again.
    if (id == _ruangId && r && r->RuangSekarang() == id && id != "warna") return;
    // Without a stored photo the choice goes through the gallery, and PakaiFotoRutin sets the room
    // once a picture is saved. Backing out of the gallery leaves the present room in place.
    if (id == "foto" && !ZupStudioRuangan::AdaFotoLatar()) {
        PilihFotoGaleri();
        return;
    }
    if (id == "langit" && !ZupStudioRuangan::LangitSudahAda(_langitIdx)) {
        TanyaUnduh(_langitIdx);
        return;
    }
    _ruangId = id;
    PreferenceStore::shared().setString(PrefRuang, id);
    mulaiGantiRuang();
}

void ZupStudioLobi::PilihWarna(int i) {
    Klik();
    Tahan();
    if (i < 0 || i >= static_cast<int>(ZupStudioRuangan::PaletWarna.size())) return;
    // Unlike a room or a sky, a colour is accepted even during a swap; it is stored and marked,
    // but starts no rebuild of its own.
    _warnaIdx = i;
    PreferenceStore::shared().setInt(PrefWarna, i);
    if (_ruangId == "warna" && !_sibuk)
        mulaiGantiRuang();
    else
        WarnainUI();
}

void ZupStudioLobi::PilihLangit(int i) {
    Klik();
    Tahan();
    if (_sibuk || i < 0 || i >= static_cast<int>(ZupStudioRuangan::PaletLangit.size())) return;
    ZupStudioRuangan* r = _ruang.get();
    if (i == _langitIdx && r && r->RuangSekarang() == "langit") return;
    // The question comes up only while the sky room is chosen. In other rooms the index is just
    // remembered, and PilihRuang asks when the sky room is picked.
    if (_ruangId == "langit" && !ZupStudioRuangan::LangitSudahAda(i)) {
        TanyaUnduh(i);
        return;
    }
    _langitIdx = i;
    PreferenceStore::shared().setInt(PrefLangit, i);
    if (_ruangId == "langit")
        mulaiGantiRuang();
    else
        WarnainUI();
}

void ZupStudioLobi::TanyaUnduh(int i) {
    Image* p = _panelTanya.get();
    if (!p || i < 0 || i >= static_cast<int>(ZupStudioRuangan::PaletLangit.size())) return;
    // Held apart from _langitIdx so that a refusal leaves the current sky untouched.
    _tanyaIdx = i;
    if (Text* t = _txtTanya.get())
        t->setText(ZupBahasa::T("Langit ini perlu diunduh dulu") + "\n" +
                   ZupBahasa::T(ZupStudioRuangan::PaletLangit[static_cast<size_t>(i)].nama) + "  \xC2\xB7  " +
                   ZupStudioRuangan::TeksUnduh(i));
    p->gameObject().setActive(true);
    Tahan();
}

void ZupStudioLobi::PilihFotoGaleri() {
    Gallery& g = Gallery::shared();
    if (_sibuk || g.isBusy()) return;
    Ref<ZupStudioLobi> self = this;
    g.pickImage(ZupBahasa::T("Pilih foto latar studio"), "image/*", [self](const std::string& jalur) {
        ZupStudioLobi* s = self.get();
        // The picker answers later: the path may be empty, and the component may be gone or
        // disabled by then, in which case no routine can start.
        if (jalur.empty() || !s || !s->isActiveAndEnabled()) return;
        s->startRoutine(s->PakaiFotoRutin(jalur));
    });
}

// The path is taken by value because the routine outlives the callback; a reference could dangle
// after the first wait.
Routine ZupStudioLobi::PakaiFotoRutin(std::string jalur) {
    co_await nextFrame();
    // The result is an error text to translate, and an empty string means the photo was stored.
    const std::string salah = ZupStudioRuangan::SimpanFotoLatar(jalur);
    if (!salah.empty()) {
        TampilPesan(ZupBahasa::T(salah));
        co_return;
    }
    // Set before the wait and cleared only by a swap, so the previous picture is still released
    // later if the studio is left in the meantime.
    _fotoBaru = true;
    while (_sibuk) co_await nextFrame();
    // The studio may have closed during the wait. The photo stays stored, but the chosen room is
    // not changed.
    if (!_aktif) co_return;
    _ruangId = "foto";
    PreferenceStore::shared().setString(PrefRuang, "foto");
    mulaiGantiRuang();
}

void ZupStudioLobi::mulaiGantiRuang() {
    // One swap at a time: the routine sets _sibuk itself, and a request made meanwhile is dropped,
    // not queued.
    if (_sibuk) return;
    startRoutine(GantiRuangRutin());
}

Routine ZupStudioLobi::GantiRuangRutin() {
    _sibuk = true;
    // The destructor runs on each way out of the routine, including the early return without a
    // room component. Without it such an exit would leave the screen black and every later choice
    // refused.
    struct Akhir {
        ZupStudioLobi* s;
        ~Akhir() {
            if (CinematicCam* c = s->_cine.get()) c->JedaHDStudio(false);
            s->TiraiLangsung(0);
            s->_sibuk = false;
        }
    } akhir{this};
    co_await Fade(1, 0.15f);
    // Called only once the screen is black; the destructor above makes the opposite call.
    if (CinematicCam* c = _cine.get()) c->JedaHDStudio(true);
    ZupStudioRuangan* r = _ruang.get();
    if (!r) co_return;
    // The old picture is released before the build, so that the room takes the new one; the flag
    // makes this happen once per picked photo.
    if (_fotoBaru) {
        _fotoBaru = false;
        r->LepasFoto();
    }
    // The palette is indexed without a check here, so _warnaIdx must be in range; PilihWarna
    // stores only indexes it has checked.
    co_await r->Pasang(_ruangId, ZupStudioRuangan::PaletWarna[static_cast<size_t>(_warnaIdx)], _langitIdx);
    // Camera flags, selection rows and colours are all brought up to date before the curtain
    // lifts, so no half-changed state is seen.
    SetelahPasang();
    SegarkanBarisPilihan();
    co_await Fade(0, 0.22f);
    // The build may have outlasted the toolbar's timer, so it starts over once the new room is
    // visible.
    Tahan();
}

void ZupStudioLobi::SetelahPasang() {
    ZupStudioRuangan* r = _ruang.get();
    if (!r) return;
    const std::string& dibangun = r->RuangSekarang();
    if (CinematicCam* c = _cine.get()) {
        // The camera follows the room that was really built, not the one asked for, as the two can
        // differ.
        c->abaikanTembokStudio = dibangun != "garasi";
        c->AturTanpaLantaiStudio(dibangun == "langit");
    }
    // The marked card and the visible row then match what is on screen. The stored preference is
    // not rewritten here.
    if (dibangun != _ruangId) _ruangId = dibangun;
    if (!r->Pesan().empty()) {
        TampilPesan(ZupBahasa::T(r->Pesan()));
        // Cleared once shown, or the same message would come back after the next swap.
        r->HapusPesan();
    }
    WarnainUI();
}

void ZupStudioLobi::TampilPesan(const std::string& teks) {
    if (Text* t = _txtPesan.get()) t->setText(teks);
    if (CanvasGroup* g = _grupPesan.get()) g->setAlpha(1);
    // Three seconds at full strength plus the half second in which langkahPanel fades it.
    _pesanSampai = Time::unscaledTime() + 3.5f;
}

// ---- colours, rotation, language ---------------------------------------------------------

void ZupStudioLobi::WarnainUI() {
    const Color tombol = WarnaTombol(), kuning = WarnaKuning(), gelap = WarnaGelap(), teks = WarnaTeksTombol();
    for (size_t i = 0; i < _kartuRuang.size() && i < ZupStudioRuangan::Daftar.size(); ++i) {
        const bool pilih = ZupStudioRuangan::Daftar[i].id == _ruangId;
        if (Image* k = _kartuRuang[i].get()) k->setColor(pilih ? kuning : tombol);
        if (Text* t = _txtKartu[i].get()) t->setColor(pilih ? gelap : teks);
    }
    for (size_t i = 0; i < _kotakWarna.size(); ++i)
        if (Image* k = _kotakWarna[i].get()) k->setColor(static_cast<int>(i) == _warnaIdx ? kuning : tombol);
    for (size_t i = 0; i < _tombolLangit.size() && i < ZupStudioRuangan::PaletLangit.size(); ++i) {
        const bool pilih = static_cast<int>(i) == _langitIdx;
        if (Image* k = _tombolLangit[i].get()) k->setColor(pilih ? kuning : tombol);
        if (Text* t = _txtLangit[i].get()) {
            t->setColor(pilih ? gelap : teks);
            std::string label = ZupBahasa::T(ZupStudioRuangan::PaletLangit[i].nama);
            // The download size stands as a smaller second line until the sky is on the device;
            // the next call then rebuilds the label without it.
            if (!ZupStudioRuangan::LangitSudahAda(static_cast<int>(i)))
                label += "\n<size=60%>" + ZupStudioRuangan::TeksUnduh(static_cast<int>(i)) + "</size>";
            t->setText(label);
        }
    }
    if (Text* t = _txtRider.get())
        t->setText(ZupBahasa::T("RIDER") + ": " + ZupBahasa::T(_riderTampil ? "TAMPIL" : "SEMBUNYI"));
    Image* btn = _btnPotret.get();
    Text* label = _txtPotret.get();
    Image* ikon = _ikonPotret.get();
    if (btn && label && ikon) {
        const bool putar = _putarUI && _putarUI->Diputar;
        // The button and the icon's inner screen share this colour, which makes the phone look
        // like an outline.
        const Color latar = putar ? kuning : tombol;
        btn->setColor(latar);
        label->setColor(putar ? gelap : teks);
        label->setText(ZupBahasa::T(putar ? "PORTRAIT" : "LANDSCAPE"));
        // The icon is 20 by 34 units upright and 34 by 20 lying down, in step with the label.
        RectTransform::find(ikon->gameObject())->setSizeDelta(putar ? Vector2(20, 34) : Vector2(34, 20));
        ikon->setColor(label->color());
        if (Image* l = _ikonLayar.get()) l->setColor(latar);
    }
}

void ZupStudioLobi::TerapkanPutar() {
    CinematicCam* c = _cine.get();
    // Portrait needs an open studio and a running show camera as well as the camera's own setting.
    // Called in any other state, this turns the panels back to landscape.
    const bool putar = _aktif && c && c->SedangAktif() && c->PortraitNyala();
    if (ZupPutarUI* p = _putarUI.get()) p->Terapkan(putar);
    if (ZupPutarUI* p = _putarTirai.get()) p->Terapkan(putar);
    // The camera's own panels get the same answer, so they never turn differently from the
    // toolbar.
    if (c) c->PutarUIStudio(putar);
    WarnainUI();
}

void ZupStudioLobi::SegarkanBahasa() {
    // Only labels with a fixed key are in this list; the mode, rider, portrait and sky labels are
    // refreshed by the calls below.
    for (auto& [t, kunci] : _teksTetap)
        if (Text* x = t.get()) x->setText(ZupBahasa::T(kunci));
    SegarkanTeksPintu();
    _modeTerakhir = -1;
    WarnainUI();
}

void ZupStudioLobi::DevPortrait(bool potret) {
    CinematicCam* c = _cine.get();
    if (!_aktif || _sibuk || !c) return;
    // The camera is only toggled here, so the present state is compared first; asking for the same
    // framing twice changes nothing.
    if (c->PortraitNyala() != potret) c->TogglePortraitStudio();
    TerapkanPutar();
    TampilAlat(true);
}

// ---- curtain -----------------------------------------------------------------------------

Routine ZupStudioLobi::Fade(float ke, float lama) {
    CanvasGroup* g = _fade.get();
    if (!g) co_return;
    // Touches are blocked from the start of a fade in either direction, so nothing under a
    // half-drawn curtain can be pressed.
    g->setBlocksRaycasts(true);
    const float awal = g->alpha();
    const float mulai = Time::unscaledTime();
    while (true) {
        co_await nextFrame();
        // Fetched again after each wait, because the curtain may have been destroyed in the
        // meantime.
        g = _fade.get();
        if (!g) co_return;
        // A duration of zero finishes on the next frame and avoids the division.
        const float u = lama > 0 ? std::min((Time::unscaledTime() - mulai) / lama, 1.0f) : 1.0f;
        // The fade starts from the alpha it finds, so a curtain already partly up does not jump:
        // from 0.4 to 1, half the time gives 0.7.
        g->setAlpha(awal + (ke - awal) * u);
        if (u >= 1) break;
    }
    // Lands on the exact target and settles the touch blocking, which stays on for black and goes
    // off for clear.
    TiraiLangsung(ke);
}

void ZupStudioLobi::TiraiLangsung(float alpha) {
    CanvasGroup* g = _fade.get();
    if (!g) return;
    g->setAlpha(alpha);
    g->setBlocksRaycasts(alpha > 0.01f);
}

void ZupStudioLobi::AturKanvasStudio(bool nyala) {
    // Only the canvas components are switched, so the objects keep their active state, texts and
    // layout for the next time.
    if (Canvas* c = _cvUI.get()) c->setEnabled(nyala);
    if (Canvas* c = _cvTirai.get()) c->setEnabled(nyala);
}

}  // namespace zup::game
