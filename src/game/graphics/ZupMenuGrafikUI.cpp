/*
 * Draws the GRAFIK screen and edits a draft of the player's choice that is previewed live in the
 * running scene. Widgets are built once; closures collected in _segarkan repaint them from _draft
 * and _filterIdx on each refresh. A change goes through Ubah or PilihFilter, which set _berubah,
 * start the preview and refresh. Switching the engine quality waits for a pause in the changes and
 * then runs behind a curtain. Closing without saving reverts the preview, while Simpan stores
 * filter and choice, so _berubah must be true whenever something unsaved is active.
 */
#include "game/graphics/ZupMenuGrafikUI.h"

#include <algorithm>
#include <cmath>

#include "game/camera/cinematic/FilterFoto.h"
#include "game/graphics/SimulasiHP.h"
#include "game/graphics/ZupFilterBawaan.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/LayerMask.h"
#include "platform/log/Log.h"
#include "platform/text/StringUtil.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/MeshEffect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

Color rgba(int r, int g, int b, int a = 255) {
    return Color{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                 static_cast<float>(a) / 255.0f};
}

Color Navy() { return ZupTemaUI::Panel(rgba(24, 29, 36, 250)); }
Color NavyGelap() { return ZupTemaUI::Latar(rgba(16, 19, 23)); }
Color NavyTombol() { return ZupTemaUI::Kartu(rgba(33, 40, 51)); }
Color GarisW() { return ZupTemaUI::Garis(rgba(58, 69, 86)); }
Color CyanMuda() { return ZupTemaUI::Teks(rgba(213, 218, 225)); }
Color Abu() { return ZupTemaUI::Redup(rgba(163, 173, 187)); }
Color Emas() { return ZupTemaUI::Aksen(rgba(255, 138, 31)); }
Color EmasTeks() { return ZupTemaUI::TeksDiAksen(rgba(20, 22, 26)); }
Color Oranye() { return ZupTemaUI::Koin(rgba(255, 196, 0)); }

// Indexed by preset like NamaPreset, so both lists must keep the same five entries in the same
// order.
const char* kTag[] = {"baterai awet", "lancar", "lebih detail", "paling bagus", "atur sendiri"};
// Rows are 74 units apart and 60 high, leaving 14 between them. The first six follow SemuaBaris,
// the last is the filter row, whose index is kBarisFilter.
constexpr float kBarisY[] = {140, 66, -8, -82, -156, -230, -304};
constexpr int kBarisFilter = 6;

// A canvas of its own over the 1920 x 1080 reference, matched on height.
Canvas* kanvasTinggi(const std::string& nama, int urutan, Transform* induk = nullptr) {
    Canvas* c = ui::kanvas(nama, urutan, induk);
    if (auto* s = c->gameObject().getComponent<CanvasScaler>()) s->setMatchWidthOrHeight(1.0f);
    return c;
}

}  // namespace

Color ZupMenuGrafikUI::Gelap() { return rgba(8, 10, 13, 210); }
Color ZupMenuGrafikUI::Hijau() { return rgba(93, 202, 165); }
Color ZupMenuGrafikUI::Merah() { return rgba(217, 54, 54); }

// --- Widget builders -------------------------------------------------------------------

std::shared_ptr<Font> ZupMenuGrafikUI::CariFont() {
    // The shipped UI font stands for the display face the screen was drawn with.
    if (auto f = ZupTemaUI::FontIsi()) return f;
    return Font::defaultFont();
}

RectTransform* ZupMenuGrafikUI::Obj(const std::string& nama, Transform& induk) {
    RectTransform* rt = RectTransform::create(nama, &induk);
    const int ui = LayerMask::nameToLayer("UI");
    if (ui >= 0) rt->gameObject().setLayer(ui);
    return rt;
}

void ZupMenuGrafikUI::Stretch(RectTransform* rt) {
    rt->setAnchors({0, 0}, {1, 1});
    rt->setOffsetMin({0, 0});
    rt->setOffsetMax({0, 0});
}

namespace {
// Positions count from the parent's centre, so pos {0, 0} centres a widget whatever the parent's
// size.
RectTransform* diTengah(RectTransform* rt, Vector2 pos, Vector2 ukuran) {
    rt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->setPivot({0.5f, 0.5f});
    rt->setSizeDelta(ukuran);
    rt->setAnchoredPosition(pos);
    return rt;
}
}  // namespace

Text* ZupMenuGrafikUI::Teks(Transform& induk, const std::string& nama, const std::string& isi, Vector2 pos, Vector2 ukuran,
                            float besar, Color warna, bool kiri) {
    RectTransform* rt = diTengah(Obj(nama, induk), pos, ukuran);
    auto* t = rt->gameObject().addComponent<Text>();
    t->setFont(CariFont());
    t->setText(isi);
    t->setFontSize(besar);
    t->setColor(warna);
    t->setAlignment(kiri ? TextAlignment::Left : TextAlignment::Center);
    t->setWordWrapping(false);
    t->setOverflowMode(TextOverflowMode::Ellipsis);
    // Text must not take raycasts, otherwise labels would cover the button below them; the
    // automatic-lowering label turns this on again for itself.
    t->setRaycastTarget(false);
    return t;
}

Image* ZupMenuGrafikUI::Kotak(Transform& induk, const std::string& nama, Color warna, Vector2 pos, Vector2 ukuran) {
    RectTransform* rt = diTengah(Obj(nama, induk), pos, ukuran);
    auto* img = rt->gameObject().addComponent<Image>();
    img->setSprite(SprBulat());
    // Sliced drawing stretches the middle of the sprite and leaves its corners round, so one
    // texture serves boxes of different sizes.
    img->setType(ImageType::Sliced);
    img->setColor(warna);
    return img;
}

Button* ZupMenuGrafikUI::TombolKotak(Transform& induk, const std::string& label, Color warna, Vector2 pos, Vector2 ukuran,
                                     float besar, Color warnaTeks, std::function<void()> klik) {
    Image* bg = Kotak(induk, "Tombol_" + label, warna, pos, ukuran);
    auto* b = bg->gameObject().addComponent<Button>();
    // The symbols have no row in the table, so they come back as they are.
    Text* t = Teks(bg->transform(), "Label", ZupBahasa::T(label), {0, 0}, ukuran, besar, warnaTeks);
    Stretch(&RectTransform::of(t->gameObject()));
    if (klik) b->onClick().addListener(std::move(klik));
    return b;
}

std::shared_ptr<Sprite> ZupMenuGrafikUI::SprBulat() {
    if (_spr) return _spr;
    constexpr int n = 48;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
            // Distance to an inner square from 14 to 34, zero inside it. Pixel (24, 0) lies 13.5
            // away and is opaque; corner pixel (0, 0) lies about 19.1 away and is transparent. The
            // border of 14 leaves a stretchable middle of 20 pixels.
            const float dx = std::max({14.0f - cx, 0.0f, cx - 34.0f}), dy = std::max({14.0f - cy, 0.0f, cy - 34.0f});
            const float d = std::sqrt(dx * dx + dy * dy);
            uint8_t* p = &px[static_cast<size_t>((y * n + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(255.0f * std::clamp(14.0f - d + 0.5f, 0.0f, 1.0f)));
        }
    _spr = Sprite::create(UiTexture::create(n, n, std::move(px), "ZupKotakBulat"), Rect{0, 0, n, n}, {0.5f, 0.5f}, 100.0f,
                          {14, 14, 14, 14}, "ZupKotakBulat");
    return _spr;
}

void ZupMenuGrafikUI::Outline(GameObject& go, Color warna) {
    // Refreshes call this repeatedly, so an existing outline is recoloured instead of a second
    // being stacked. The zup:: prefix is needed because this method hides the type's name.
    auto* o = go.getComponent<zup::Outline>();
    if (!o) {
        o = go.addComponent<zup::Outline>();
        o->setEffectDistance({2, -2});
    }
    o->setEffectColor(warna);
}

// --- Load estimate -----------------------------------------------------------------------

ZupMenuGrafikUI::Beban ZupMenuGrafikUI::HitungBeban(const ZupMenuGrafik::Setelan& s) {
    // The default record (resolution 85, effects 1, distance 1, 45 fps, the rest 0) gives g = 12 +
    // 18.75 + 8 + 4 = 42.75, shown as 43. With e = 1/6, heat is 27.79 + 6.67, shown as 34, and
    // battery 23.51 + 7.5 + 5, shown as 36. Frame rate does not enter the GPU figure.
    float g = 12.0f;
    g += static_cast<float>(s.resolusi - 60) * 0.75f;
    g += static_cast<float>(s.dasar) * 7.0f;
    g += static_cast<float>(s.bayangan) * 9.0f;
    g += static_cast<float>(s.efek) * 8.0f;
    g += static_cast<float>(s.jarak) * 4.0f;
    if (s.gaya != 0) g += 3.0f;
    const float e = static_cast<float>(s.fps - 30) / 90.0f;
    auto bulat = [](float v) { return std::clamp(static_cast<int>(std::nearbyint(v)), 5, 100); };
    return {bulat(g), bulat(g * 0.65f + e * 40.0f), bulat(g * 0.55f + e * 45.0f + 5.0f)};
}

int ZupMenuGrafikUI::RamGB(int mb) {
    // Rounded to the nearest gigabyte and at least 1: 3700 MB gives 4, 7400 MB gives 7.
    return std::max(1, static_cast<int>(std::nearbyint(static_cast<double>(mb) / 1024.0)));
}

// --- Rows ------------------------------------------------------------------------------

std::vector<ZupMenuGrafikUI::Baris> ZupMenuGrafikUI::SemuaBaris() {
    // The order of the rows is a contract: Terpilih, Terkunci, PilihOpsi and kBarisY address them
    // by index. Option texts come from OpsiFps and OpsiResolusi, so an option's position equals
    // its index there.
    std::vector<std::string> fps, res;
    for (int f : ZupMenuGrafik::OpsiFps) fps.push_back(std::to_string(f));
    for (int r : ZupMenuGrafik::OpsiResolusi) res.push_back(std::to_string(r) + "%");
    return {{"FPS", fps},
            {"Gaya warna", {"Klasik", "Cerah", "Realistis", "Sinematik"}},
            {"Resolusi", res},
            {"Bayangan", {"Mati", "Rendah", "Tinggi"}},
            {"Jarak pandang", {"Dekat", "Sedang", "Jauh"}},
            {"Efek cahaya", {"Mati", "Sedang", "Penuh"}}};
}

int ZupMenuGrafikUI::Terpilih(int baris, const ZupMenuGrafik::Setelan& s) {
    switch (baris) {
        case 0: {
            // Exact match only: a frame rate outside the list gives -1, and no option is
            // highlighted.
            const auto* it = std::find(std::begin(ZupMenuGrafik::OpsiFps), std::end(ZupMenuGrafik::OpsiFps), s.fps);
            return it == std::end(ZupMenuGrafik::OpsiFps) ? -1 : static_cast<int>(it - std::begin(ZupMenuGrafik::OpsiFps));
        }
        case 1: return s.gaya;
        case 2: {
            // Picks the nearest option, and on a tie the lower one: 85 is 5 away from both 80 and
            // 90, so 80% is highlighted.
            int best = 0;
            for (int i = 1; i < 5; ++i)
                if (std::abs(ZupMenuGrafik::OpsiResolusi[i] - s.resolusi) < std::abs(ZupMenuGrafik::OpsiResolusi[best] - s.resolusi))
                    best = i;
            return best;
        }
        case 3: return s.bayangan;
        case 4: return s.jarak;
        case 5: return s.efek;
        default: return -1;
    }
}

// Only the frame rate row can be locked. A rate equal to the screen's maximum stays available, and
// the row test comes first so that OpsiFps is not indexed with another row's option.
bool ZupMenuGrafikUI::Terkunci(int baris, int i) { return baris == 0 && ZupMenuGrafik::OpsiFps[i] > ZupMenuGrafik::MaksFpsLayar(); }

// --- Opening and closing -----------------------------------------------------------------

void ZupMenuGrafikUI::Buka() {
    if (!ZupMenuGrafik::FITUR_AKTIF) return;
    // The screen is built on first use and reused until destroyed; Tampil then loads the current
    // values on each opening.
    if (!_inst) {
        Canvas* c = kanvasTinggi("ZUP_MenuGrafikUI", 31000);
        _inst = c->gameObject().addComponent<ZupMenuGrafikUI>();
        _inst->Bangun();
    }
    _inst->Tampil();
}

void ZupMenuGrafikUI::Tutup() {
    if (_inst && Terbuka()) _inst->TutupDalam(false);
}

bool ZupMenuGrafikUI::Terbuka() { return _inst && _inst->_akar && _inst->_akar->activeSelf(); }

void ZupMenuGrafikUI::Tampil() {
    // Opening again while a preview is active reverts that preview first, before the draft below
    // is read.
    if (_berubah) {
        ZupMenuGrafik::BatalPratinjau();
        ZupFilterBawaan::BatalPratinjau();
    }
    _draft = ZupMenuGrafik::SetelanTampil();
    _filterIdx = 0;
    if (ZupFilterBawaan::NyalaTersimpan()) {
        // The search skips entry 0, the off entry. A saved name missing from the list leaves the
        // index at 0.
        auto it = std::find(_opsiFilter.begin() + 1, _opsiFilter.end(), ZupFilterBawaan::NamaTersimpan());
        if (it != _opsiFilter.end()) _filterIdx = static_cast<int>(it - _opsiFilter.begin());
    }
    _berubah = false;
    _akar->setActive(true);
    Segarkan();
}

void ZupMenuGrafikUI::TutupDalam(bool disimpan) {
    // Cancels a waiting quality switch; TungguQuality sees the flag and ends.
    _tundaJalan = false;
    _akar->setActive(false);
    // A message about the screen's rows goes with the screen, not over the ride.
    HapusToast();
    const bool adaPratinjau = _berubah;
    _berubah = false;
    if (disimpan || !adaPratinjau) return;
    ZupFilterBawaan::BatalPratinjau();
    // A revert that switches quality is hidden by the curtain; one that does not runs at once.
    if (!ZupMenuGrafik::BatalAkanGantiQuality()) ZupMenuGrafik::BatalPratinjau();
    else JalankanDiBalikTirai([] { ZupMenuGrafik::BatalPratinjau(); });
}

void ZupMenuGrafikUI::onDestroy() {
    // Only the registered instance reverts and unregisters. It reverts directly, because a curtain
    // routine would run on the object being destroyed.
    if (_inst != this) return;
    if (Terbuka() && _berubah) {
        ZupFilterBawaan::BatalPratinjau();
        ZupMenuGrafik::BatalPratinjau();
    }
    _inst = nullptr;
}

// --- Building ----------------------------------------------------------------------------

void ZupMenuGrafikUI::Bangun() {
    _font = CariFont();
    // Index 0 must be the off entry: other methods test _filterIdx > 0 for a chosen filter.
    _opsiFilter = {"MATI"};
    for (const std::string& n : FilterFoto::NamaSemuaFilter()) _opsiFilter.push_back(n);
    RectTransform* akar = Obj("Akar", transform());
    Stretch(akar);
    _akar = &akar->gameObject();
    RectTransform* latar = Obj("Latar", akar->transform());
    Stretch(latar);
    latar->gameObject().addComponent<Image>()->setColor(Gelap());
    latar->gameObject().addComponent<Button>()->onClick().addListener([this] { TutupDalam(false); });

    Image* panel = Kotak(akar->transform(), "Panel", Navy(), {0, 0}, {1560, 880});
    Transform& p = panel->transform();
    // Title and info line side by side inside the panel's top edge, the info line starting after the title.
    Teks(p, "Judul", ZupBahasa::T("GRAFIK"), {-560, 390}, {400, 70}, 44, Color::white(), true);
    _info = Teks(p, "Info", "", {80, 390}, {1000, 60}, 24, CyanMuda(), true);
    TombolKotak(p, "X", NavyTombol(), {725, 390}, {72, 72}, 30, Color::white(), [this] { TutupDalam(false); });
    BangunKartu(p);
    BangunBaris(p);
    Kotak(p, "Pembatas", GarisW(), {235, -60}, {3, 470})->setRaycastTarget(false);
    BangunBeban(p);
    Teks(p, "Catatan", ZupBahasa::T("Ubah langsung kelihatan. Tutup tanpa SIMPAN = balik ke setelan sebelumnya."),
         {-255, -385}, {970, 40}, 21, Abu(), true);  // 21 for a 720-line screen, as the badge
    TombolKotak(p, "RESET", NavyTombol(), {405, -380}, {200, 76}, 26, Color::white(), [this] { Reset(); });
    TombolKotak(p, "SIMPAN", Emas(), {630, -380}, {220, 76}, 28, EmasTeks(), [this] { Simpan(); });

    // A sibling of Akar, not a child, so the curtain can still cover a revert or save after the
    // screen itself is hidden.
    RectTransform* tirai = Obj("Tirai", transform());
    Stretch(tirai);
    tirai->gameObject().addComponent<Image>()->setColor(rgba(8, 10, 13, 215));
    Teks(tirai->transform(), "Teks", ZupBahasa::T("Menerapkan grafik..."), {0, 0}, {900, 80}, 34, Color::white());
    _tirai = &tirai->gameObject();
    _tirai->setActive(false);
    _akar->setActive(false);
}

void ZupMenuGrafikUI::BangunKartu(Transform& p) {
    for (int i = 0; i < 5; ++i) {
        const std::string nama = ZupMenuGrafik::NamaPreset[i];
        // Card centres run from -600 to 600 in steps of 300; at 280 wide, 20 units stay between
        // them.
        Button* b = TombolKotak(p, nama, NavyGelap(), {-600.0f + 300.0f * static_cast<float>(i), 265}, {280, 120}, 32,
                                Color::white(), [this, i] { PilihPreset(i); });
        GameObject& kartu = b->gameObject();
        // Fetched before Tag and Badge exist, so the only Text found is the button's own label.
        Text* judul = kartu.getComponentInChildren<Text>();
        diTengah(&RectTransform::of(judul->gameObject()), {0, 18}, {270, 46});
        Text* tag = Teks(kartu.transform(), "Tag", ZupBahasa::T(kTag[i]), {0, -24}, {270, 34}, 21, Abu());
        Image* badge = Kotak(kartu.transform(), "Badge", Emas(), {0, 62}, {210, 34});
        badge->setRaycastTarget(false);
        // 21, not 19: the smallest size that stays readable on a 720-line screen.
        Teks(badge->transform(), "Teks", ZupBahasa::T("REKOMENDASI"), {0, 0}, {210, 34}, 21, EmasTeks());
        auto* bg = kartu.getComponent<Image>();
        // The closure works on widgets built once and kept with the screen. Segarkan runs it only
        // when a draft is set, which the dereference of _draft relies on.
        _segarkan.push_back([this, i, bg, judul, tag, badge] {
            const bool pilih = _draft->preset == i;
            const int rekom = ZupMenuGrafik::PresetAwal();
            bg->setColor(pilih ? rgba(43, 30, 18) : NavyGelap());
            Outline(bg->gameObject(), pilih ? Emas() : GarisW());
            judul->setColor(pilih ? Emas() : Color::white());
            badge->gameObject().setActive(i == rekom);
            // Custom, index 4, has no rank and is never marked. With a recommendation of 1, cards
            // 2 and 3 show the heat note.
            const bool panas = i < 4 && i > rekom;
            tag->setText(ZupBahasa::T(panas ? "bisa panas" : kTag[i]));
            tag->setColor(panas ? Oranye() : Abu());
        });
    }
}

void ZupMenuGrafikUI::BangunBaris(Transform& p) {
    const std::vector<Baris> semua = SemuaBaris();
    for (int b = 0; b < 7; ++b) {
        const float y = kBarisY[b];
        const std::string label = b < kBarisFilter ? semua[static_cast<size_t>(b)].label : "Filter warna";
        Teks(p, "Label_" + label, ZupBahasa::T(label), {-615, y}, {250, 60}, 26, Abu(), true);
        Image* seg = Kotak(p, "Baris_" + label, NavyGelap(), {-130, y}, {700, 60});
        Transform& s = seg->transform();
        if (b == kBarisFilter) {
            TombolKotak(s, "<", NavyTombol(), {-286, 0}, {120, 52}, 30, Color::white(), [this] { GeserFilter(-1); });
            TombolKotak(s, ">", NavyTombol(), {286, 0}, {120, 52}, 30, Color::white(), [this] { GeserFilter(1); });
            Button* nama = TombolKotak(s, "Nama", NavyTombol(), {0, 0}, {436, 52}, 24, CyanMuda(), [this] { GeserFilter(1); });
            auto* bg = nama->gameObject().getComponent<Image>();
            Text* t = nama->gameObject().getComponentInChildren<Text>();
            _segarkan.push_back([this, bg, t] {
                const std::string& n = _opsiFilter[static_cast<size_t>(_filterIdx)];
                std::string isi = ZupBahasa::T(n);
                if (n == "PERANG") isi += "  (" + ZupBahasa::T("bawaan") + ")";
                // The off entry is not counted: with 13 entries the third filter reads 3/12 and
                // off reads 0/12.
                isi += "   " + std::to_string(_filterIdx) + "/" + std::to_string(_opsiFilter.size() - 1);
                t->setText(isi);
                bg->setColor(_filterIdx == 0 ? NavyTombol() : Emas());
                t->setColor(_filterIdx == 0 ? CyanMuda() : EmasTeks());
            });
            continue;
        }
        const auto& opsi = semua[static_cast<size_t>(b)].opsi;
        const int n = static_cast<int>(opsi.size());
        // The options share 692 units less the gaps of 6. Five options get 133.6 each, with
        // centres from -279.2 to 279.2 in steps of 139.6.
        const float w = (692.0f - 6.0f * static_cast<float>(n - 1)) / static_cast<float>(n);
        for (int i = 0; i < n; ++i) {
            const float x = w / 2 - 346 + (w + 6) * static_cast<float>(i);
            Button* t = TombolKotak(s, opsi[static_cast<size_t>(i)], Color{0, 0, 0, 0}, {x, 0}, {w, 52}, 24, CyanMuda(),
                                    [this, b, i] { PilihOpsi(b, i); });
            auto* bg = t->gameObject().getComponent<Image>();
            Text* teks = t->gameObject().getComponentInChildren<Text>();
            // Kept without the star, so repeated refreshes build the text from the plain label and
            // do not add star after star.
            const std::string dasar = teks->text();
            _segarkan.push_back([this, b, i, bg, teks, dasar] {
                const bool pilih = Terpilih(b, *_draft) == i;
                const bool kunci = Terkunci(b, i);
                bg->setColor(pilih ? Emas() : Color{0, 0, 0, 0});
                teks->setColor(pilih ? EmasTeks() : kunci ? Abu() : CyanMuda());
                teks->setText(kunci ? dasar + " *" : dasar);
            });
        }
    }
}

void ZupMenuGrafikUI::BangunBeban(Transform& p) {
    Teks(p, "JudulBeban", ZupBahasa::T("BEBAN HP"), {495, 140}, {480, 44}, 26, CyanMuda(), true);
    const char* nama[] = {"GPU", "Panas", "Baterai"};
    for (int i = 0; i < 3; ++i) {
        const float y = 80.0f - 60.0f * static_cast<float>(i);
        Teks(p, std::string("Label_") + nama[i], ZupBahasa::T(nama[i]), {315, y}, {120, 40}, 24, Color::white(), true);
        Image* jalur = Kotak(p, std::string("Jalur_") + nama[i], rgba(46, 52, 66), {560, y}, {330, 20});
        jalur->setRaycastTarget(false);
        RectTransform* isi = Obj("Isi", jalur->transform());
        isi->setAnchors({0, 0.5f}, {0, 0.5f});
        // Anchor and pivot on the left edge let the bar grow to the right when only its width
        // changes.
        isi->setPivot({0, 0.5f});
        isi->setSizeDelta({0, 20});
        isi->setAnchoredPosition({0, 0});
        _bar[i] = isi->gameObject().addComponent<Image>();
        _bar[i]->setSprite(SprBulat());
        _bar[i]->setType(ImageType::Sliced);
        _bar[i]->setRaycastTarget(false);
        _barRT[i] = isi;
    }
    Image* kotak = Kotak(p, "Tombol_Auto", NavyGelap(), {305, -110}, {44, 44});
    kotak->gameObject().addComponent<Button>()->onClick().addListener([this] { FlipAuto(); });
    _centangAuto = Kotak(kotak->transform(), "Centang", Emas(), {0, 0}, {28, 28});
    _centangAuto->setRaycastTarget(false);
    Text* label = Teks(p, "Label_Auto", ZupBahasa::T("Turun otomatis kalau ngelag"), {545, -110}, {400, 44}, 23,
                       Color::white(), true);
    // Teks switches raycasts off, so they are switched on here to make the label toggle the option
    // like the box.
    label->setRaycastTarget(true);
    label->gameObject().addComponent<Button>()->onClick().addListener([this] { FlipAuto(); });
    _peringatan = Teks(p, "Peringatan", "", {495, -205}, {480, 110}, 21, Oranye(), true);
    _peringatan->setVerticalAlignment(VerticalAlignment::Top);
    _peringatan->setWordWrapping(true);
    _peringatan->setOverflowMode(TextOverflowMode::Overflow);
}

// --- Refresh -----------------------------------------------------------------------------

void ZupMenuGrafikUI::Segarkan() {
    if (!_draft) return;
    for (auto& f : _segarkan) f();
    const int rekom = ZupMenuGrafik::PresetAwal();
    const std::string namaRekom = StringUtil::toUpperInvariant(ZupBahasa::T(ZupMenuGrafik::NamaPreset[rekom]));
    _teksInfo = ZupBahasa::F("Rekomendasi HP kamu: {0}   |   RAM {1} GB", namaRekom, RamGB(SimulasiHP::RamMB()));
    if (_info) _info->setText(_teksInfo);
    if (_centangAuto) _centangAuto->gameObject().setActive(_draft->autoTurun);
    const Beban b = HitungBeban(*_draft);
    const int nilai[] = {b.gpu, b.panas, b.baterai};
    for (int i = 0; i < 3; ++i) {
        if (!_bar[i]) continue;
        // Factor 3.3 maps 100 to the track width of 330; a load of 43 gives 141.9.
        _barRT[i]->setSizeDelta({static_cast<float>(nilai[i]) * 3.3f, 20});
        _bar[i]->setColor(nilai[i] >= 76 ? Merah() : nilai[i] <= 55 ? Hijau() : Oranye());
    }
    const ZupMenuGrafik::Setelan r = ZupMenuGrafik::DariPreset(rekom);
    std::vector<std::string> w;
    // Small load differences pass: with a recommended GPU load of 43 the warning starts at 52,
    // while a frame rate above the recommended one triggers it at once.
    if (b.gpu > HitungBeban(r).gpu + 8 || _draft->fps > r.fps)
        w.push_back(ZupBahasa::T("Di atas rekomendasi HP kamu: bisa panas, boros baterai atau ngelag."));
    if (_draft->dasar > r.dasar && ZupMenuGrafik::RamKecil())
        w.push_back(ZupBahasa::T("RAM HP kamu kecil: bisa keluar sendiri. Kalau terjadi, pilih REKOMENDASI."));
    if (_draft->bayangan == 2) w.push_back(ZupBahasa::T("Bayangan bangunan berlaku penuh setelah pindah map."));
    _teksPeringatan.clear();
    for (size_t i = 0; i < w.size(); ++i) _teksPeringatan += (i ? "\n" : "") + w[i];
    if (_peringatan) _peringatan->setText(_teksPeringatan);
    AturToast();
}

// --- Changes -----------------------------------------------------------------------------

void ZupMenuGrafikUI::Ubah(const std::function<void(ZupMenuGrafik::Setelan&)>& ubah, bool custom) {
    if (!_draft) return;
    ubah(*_draft);
    if (custom) _draft->preset = 4;
    _berubah = true;
    // The true asks Terapkan to hold back the quality switch, which QualityTertunda then reports.
    ZupMenuGrafik::Terapkan(*_draft, true);
    if (ZupMenuGrafik::QualityTertunda()) {
        // Each further change that leaves a switch pending moves the deadline, so a quick run of
        // taps leads to one switch. The running routine reads the new deadline, hence only one is
        // started.
        _tundaSampai = Time::unscaledTime() + JEDA_QUALITY;
        if (!_tundaJalan) {
            _tundaJalan = true;
            startRoutine(TungguQuality());
        }
    }
    Segarkan();
}

Routine ZupMenuGrafikUI::TungguQuality() {
    while (_tundaJalan && Time::unscaledTime() < _tundaSampai) co_await nextFrame();
    // The flag is cleared when the screen closes, and nothing may be pending any more once the
    // pause is over; both cases end the wait without a curtain.
    if (!_tundaJalan) co_return;
    _tundaJalan = false;
    if (!ZupMenuGrafik::QualityTertunda()) co_return;
    JalankanDiBalikTirai([this] {
        ++_jumlahGantiQuality;
        ZupMenuGrafik::TerapkanQualityTertunda();
    });
}

void ZupMenuGrafikUI::JalankanDiBalikTirai(std::function<void()> aksi) {
    // A curtain already up covers this action too, so it runs at once and no second routine fights
    // over hiding it.
    if (_tiraiJalan) {
        aksi();
        return;
    }
    _tiraiJalan = true;
    startRoutine(Tirai(std::move(aksi)));
}

Routine ZupMenuGrafikUI::Tirai(std::function<void()> aksi) {
    // The last sibling is drawn on top. Two frames then pass so the curtain is on screen before
    // the action, which may stall the frame.
    _tirai->transform().setSiblingIndex(static_cast<int>(transform().childCount()) - 1);
    _tirai->setActive(true);
    co_await nextFrame();
    co_await nextFrame();
    aksi();
    if (Terbuka()) Segarkan();
    co_await nextFrame();
    co_await nextFrame();
    co_await nextFrame();
    _tirai->setActive(false);
    _tiraiJalan = false;
}

void ZupMenuGrafikUI::PilihOpsi(int baris, int i) {
    if (Terkunci(baris, i)) {
        Toast(ZupBahasa::T("Layar HP kamu belum dukung FPS segini"));
        return;
    }
    // Choosing a single option makes the preset Custom, even if the values still equal those of a
    // preset.
    Ubah(
        [baris, i](ZupMenuGrafik::Setelan& s) {
            switch (baris) {
                case 0: s.fps = ZupMenuGrafik::OpsiFps[i]; break;
                case 1: s.gaya = i; break;
                case 2: s.resolusi = ZupMenuGrafik::OpsiResolusi[i]; break;
                case 3: s.bayangan = i; break;
                case 4: s.jarak = i; break;
                case 5: s.efek = i; break;
                default: break;
            }
        },
        true);
}

void ZupMenuGrafikUI::PilihPreset(int i) {
    // Custom has no values of its own here, so the draft keeps its current ones and only the mark
    // moves.
    if (i == 4) {
        Ubah([](ZupMenuGrafik::Setelan& s) { s.preset = 4; }, false);
        return;
    }
    Ubah(
        [i](ZupMenuGrafik::Setelan& s) {
            // Automatic lowering is the player's own switch and survives a preset change, which
            // replaces the other fields.
            const bool a = s.autoTurun;
            s = ZupMenuGrafik::DariPreset(i);
            s.autoTurun = a;
        },
        false);
}

void ZupMenuGrafikUI::FlipAuto() {
    if (!_draft) return;
    // No preview is started and the preset mark stays; the flag reaches Terapkan with the next
    // change or is stored by Simpan.
    _draft->autoTurun = !_draft->autoTurun;
    _berubah = true;
    Segarkan();
}

void ZupMenuGrafikUI::Reset() {
    Ubah(
        [](ZupMenuGrafik::Setelan& s) {
            const bool a = s.autoTurun;
            s = ZupMenuGrafik::DariPreset(ZupMenuGrafik::PresetAwal());
            s.autoTurun = a;
        },
        false);
    // The filter goes to PERANG; if the list lacks it, the current filter stays. Nothing is stored
    // until SIMPAN.
    auto it = std::find(_opsiFilter.begin(), _opsiFilter.end(), "PERANG");
    if (it != _opsiFilter.end()) PilihFilter(static_cast<int>(it - _opsiFilter.begin()));
}

void ZupMenuGrafikUI::GeserFilter(int arah) {
    const int n = static_cast<int>(_opsiFilter.size());
    if (n == 0) return;
    // C++ keeps the sign in %, so n is added: from index 0 one step left with n = 13 gives (-1 +
    // 13) % 13 = 12.
    PilihFilter(((_filterIdx + arah) % n + n) % n);
}

void ZupMenuGrafikUI::PilihFilter(int idx) {
    _filterIdx = idx;
    _berubah = true;
    // Off still passes the saved name, not the list's off entry, which is no filter name.
    ZupFilterBawaan::Pratinjau(idx > 0, idx > 0 ? _opsiFilter[static_cast<size_t>(idx)] : ZupFilterBawaan::NamaTersimpan());
    Segarkan();
}

void ZupMenuGrafikUI::Simpan() {
    if (!_draft) return;
    ZupFilterBawaan::Simpan(_filterIdx > 0,
                             _filterIdx > 0 ? _opsiFilter[static_cast<size_t>(_filterIdx)] : ZupFilterBawaan::NamaTersimpan());
    // The true skips the revert, so the preview stays until it is stored. Closing comes before the
    // success message, because TutupDalam removes a message on display.
    TutupDalam(true);
    // A copy, because the action may run frames later behind the curtain, when a reopened screen
    // could have replaced _draft.
    const ZupMenuGrafik::Setelan s = *_draft;
    auto simpan = [s] {
        ZupMenuGrafik::Simpan(s);
        Toast(ZupBahasa::T("Setelan grafik disimpan"));
    };
    if (ZupMenuGrafik::PerluGantiQuality(s)) JalankanDiBalikTirai(simpan);
    else simpan();
}

}  // namespace zup::game
