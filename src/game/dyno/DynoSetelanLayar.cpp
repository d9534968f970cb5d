// The tuning computer's screen, built in code on the room's canvas: header,
// six number tiles, the graph drawn into a small texture, the run log with the
// mechanic box, four knob cards, the action buttons, the compact strip, the
// info card and the "KOMPUTER" button. Laid out on a 1920-wide reference.
#include <algorithm>
#include <cmath>

#include "game/dyno/DynoRuang.h"
#include "game/dyno/DynoSetelanUI.h"
#include "game/dyno/DynoTombolTahan.h"
#include "game/engine/EngineTuningManager.h"
#include "game/engine/MesinSuhu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/Core.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/MeshEffect.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScreen.h"

namespace zup::game {
namespace {

using S = DynoManager::Status;

// COranye, CToska and CHijau are the same shades as the rich text codes FF6A1F, 3EE0B0 and 3EE07A
// used in the strings, and the first two also match GDk and GNm. Change them together, or the
// legend, tiles and curves drift apart.
const Color COranye{1, 0.416f, 0.12f, 1}, CPutih{0.93f, 0.95f, 0.97f, 1}, CToska{0.243f, 0.878f, 0.69f, 1},
    CPanel{0.075f, 0.085f, 0.105f, 1}, CHijau{0.243f, 0.878f, 0.478f, 1}, CTombol{0.12f, 0.14f, 0.17f, 1},
    CKuning{1, 0.72f, 0.05f, 1}, CBiru{0.35f, 0.6f, 1, 1}, CMerah{1, 0.33f, 0.33f, 1}, CAbu{0.3f, 0.33f, 0.38f, 1},
    CRedup{0.56f, 0.6f, 0.66f, 1};

// Red sits in the lowest byte and alpha, fixed at 255, in the highest. rgb(255, 106, 31) gives
// 0xFF1F6AFF. Unggah splits the value in this same order, so the two must stay in step.
constexpr uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16) | 0xFF000000u; }
constexpr uint32_t GLatar = rgb(15, 18, 22), GKisi = rgb(30, 35, 44), GPita = rgb(22, 70, 44), GDk = rgb(255, 106, 31),
                   GNm = rgb(62, 224, 176), GAfr = rgb(240, 244, 248), GBanding = rgb(100, 108, 124),
                   GPemisah = rgb(48, 54, 66);
// Turns a packed graph colour back into a UI colour, so that a row in the run log can carry
// exactly the colour of its curve. Alpha is set to 1 whatever the top byte holds.
Color warnaG(uint32_t c) { return {(c & 255) / 255.0f, ((c >> 8) & 255) / 255.0f, ((c >> 16) & 255) / 255.0f, 1}; }

// Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. The plot coordinates all go
// through this, so curves, grid lines and labels round alike.
int bulat(float v) { return static_cast<int>(Mathf::roundHalfEven(v)); }
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

void klik() {
    if (AudioManager* am = AudioManager::Instance.get()) am->PlaySFX(AudioID::UI_Click);
}

// Draws a disc or a ring in memory and keeps it in a static, so that all knobs and question marks
// share two sprites. If creating one yields null, the next call tries again.
std::shared_ptr<Sprite> cincin(bool cakram) {
    static std::shared_ptr<Sprite> ring, disc;
    std::shared_ptr<Sprite>& s = cakram ? disc : ring;
    if (s) return s;
    const int n = cakram ? 64 : 128;
    // Every byte starts at 255, which leaves the shape white; only alpha is written below. The
    // Image colour can then tint the same sprite in any shade.
    std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4, 255);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The 0.5 measures from the pixel's centre, which keeps the shape symmetric in an
            // even-sized image.
            const float d = std::hypot(x + 0.5f - n / 2.0f, y + 0.5f - n / 2.0f);
            // Each edge fades over one pixel. The disc is solid to radius 30 and gone at 31, so d
            // = 30.5 gives 0.5, stored as 128. The ring is solid between 52 and 62 and fades out
            // at 51 and 63.
            const float a = cakram ? clamp01(31 - d) : clamp01(63 - d) * clamp01(d - 51);
            px[(static_cast<size_t>(y) * n + x) * 4 + 3] = static_cast<uint8_t>(bulat(a * 255));
        }
    auto tex = UiTexture::create(n, n, std::move(px), cakram ? "BulatDyno" : "CincinKenop");
    s = Sprite::fromTexture(tex, 100);
    if (s) s->setName(cakram ? "BulatDyno" : "CincinKenop");
    return s;
}

}  // namespace

// The parts of one knob card that change after building. meter, meterTitik and meterTitikImg stay
// empty when METER_JARAK is off, which is why SegarkanKenop tests meter before using them.
struct DynoSetelanUI::Kenop {
    Ref<Image> isi, chipBg, meterTitikImg;
    Ref<Text> judul, ket, nilai, chip;
    Ref<Button> kurang, tambah;
    Ref<GameObject> meter, meterTitik, sorot;
};
// One number tile. The bar is filled by moving the right anchor of isiRT, and tanda is the thin
// mark for the standard engine, hidden on tiles that have nothing to compare with.
struct DynoSetelanUI::Angka {
    Ref<Text> angka, ket;
    Ref<Image> isi;
    Ref<RectTransform> isiRT, tanda;
};
struct DynoSetelanUI::Baris {
    Ref<GameObject> go;
    Ref<Image> bg, warna;
    Ref<Text> kiri, kiri2, kanan, lencana;
};
// Holds what the refresh methods need to find again after Bangun. Objects that do not change after
// building, such as rules and backgrounds, are not kept here.
struct DynoSetelanUI::Layar {
    Ref<Canvas> kanvas;
    std::shared_ptr<Font> font;
    Ref<RectTransform> panel, kepala, ringkas, kartu;
    Ref<Image> panelBg, statusBg;
    Ref<Text> judul, status, keluar, lihat, judulGrafik, petunjukGrafik, hitung, kosong, mekanik, ringkasHasil,
        ringkasMekanik, infoJudul, infoIsi;
    Ref<GameObject> angkaGo, grafik, tarikan, info, komputer;
    Ref<RawImage> plot;
    std::shared_ptr<UiTexture> tex;
    std::vector<Ref<GameObject>> labelY;
    std::array<Angka, 6> angka;
    std::array<Kenop, 4> kenop;
    // The loops over rows run to SESI_TARIKAN and index this array, so that constant must not
    // exceed 5.
    std::array<Baris, 5> baris;
    Ref<Button> tarik, racikan, simpan, reset, hapus;
    Ref<Image> tarikBg;
    Ref<Text> tarikTeks, tarikKecil, racikKecil, simpanKecil;
};

// ---- building blocks ------------------------------------------------------------

namespace {

RectTransform* buat(const std::string& nama, Transform& induk) { return RectTransform::create(nama, &induk); }

// Stretches over the parent with an inset on each side, in the order left, top, right, bottom.
// Offsets count from the lower left and upper right corners, hence the minus signs for right and
// top.
void regang(RectTransform* rt, float l, float t, float r, float b) {
    rt->setAnchors({0, 0}, {1, 1});
    rt->setOffsetMin({l, b});
    rt->setOffsetMax({-r, -t});
}

// The same point serves as anchor and pivot, so pos is the distance from that corner or edge.
// Offsets from the right or the top must be negative to move inwards.
void pojok(RectTransform* rt, Vector2 titik, Vector2 pos, Vector2 ukuran) {
    rt->setAnchors(titik, titik);
    rt->setPivot(titik);
    rt->setAnchoredPosition(pos);
    rt->setSizeDelta(ukuran);
}

// Places a full-width band measured downwards from the parent's top. With dari 126, tinggi 140 and
// 24 on both sides, the number tiles cover 126 to 266 below the panel's top edge.
void pitaAtas(RectTransform* rt, float dari, float tinggi, float kiri, float kanan) {
    rt->setAnchors({0, 1}, {1, 1});
    rt->setPivot({0.5f, 1});
    rt->setOffsetMin({kiri, -dari - tinggi});
    rt->setOffsetMax({-kanan, -dari});
}

Image* latar(RectTransform* rt, Color c, bool tangkap) {
    Image* im = rt->gameObject().addComponent<Image>();
    im->setColor(c);
    im->setRaycastTarget(tangkap);
    return im;
}

}  // namespace

// A text object named "Teks" stretched over a child of the parent.
static Text* teks(DynoSetelanUI::Layar& l, Transform& induk, const std::string& isi, float ukuran, Color warna,
                  TextAlignment rata, bool tebal, const std::string& nama = "Teks") {
    RectTransform* rt = buat(nama, induk);
    rt->stretchToParent();
    Text* t = rt->gameObject().addComponent<Text>();
    // Unlike DynoRuang::TeksL, this shows isi as it comes, so callers pass it through ZupBahasa
    // first. Markup is enabled because many strings carry colour tags.
    if (l.font) t->setFont(l.font);
    t->setRichText(true);
    t->setText(isi);
    t->setFontSize(ukuran);
    t->setColor(warna);
    t->setAlignment(rata);
    if (tebal) t->setFontStyle(FontStyles::Bold);
    // One line is the default, and text may run past its box. Places with longer text turn
    // wrapping on themselves, and most fitted labels call ukur to shrink instead.
    t->setWordWrapping(false);
    t->setOverflowMode(TextOverflowMode::Overflow);
    t->setRaycastTarget(false);
    return t;
}

static void ukur(Text* t, float min, float maks) {
    t->setAutoSize(true);
    t->setFontSizeMin(min);
    t->setFontSizeMax(maks);
}

static Button* tombolUI(DynoSetelanUI::Layar& l, RectTransform* rt, Color warna, std::function<void()> aksi,
                        const std::string& label, float ukuran, Color warnaLabel = Color::white()) {
    // The image must catch raycasts even when its colour is fully transparent: the tiles, rows and
    // info areas rely on an invisible image to take the tap.
    Image* im = latar(rt, warna, true);
    Button* b = rt->gameObject().addComponent<Button>();
    b->setTargetGraphic(im);
    ColorBlock cb = b->colors();
    cb.disabledColor = {0.6f, 0.6f, 0.6f, 0.5f};
    b->setColors(cb);
    // Without an action neither the click sound nor a listener is added. TARIK is made this way
    // because DynoTombolTahan::Pasang hooks up its press.
    if (aksi)
        b->onClick().addListener([aksi = std::move(aksi)] {
            klik();
            aksi();
        });
    // An empty label creates no "Teks" child. Callers that look that child up afterwards, as
    // kepalaTombol does, must therefore pass a label.
    if (!label.empty()) teks(l, rt->transform(), label, ukuran, warnaLabel, TextAlignment::Midline, true);
    return b;
}

// The badge is decoration and takes no raycast, so a tap on it goes to the tile, legend or info
// area it lies on.
static void tandaTanya(DynoSetelanUI::Layar& l, Transform& induk, Vector2 pos, float sisi = 40) {
    RectTransform* rt = buat("Tanya", induk);
    pojok(rt, {1, 1}, pos, {sisi, sisi});
    Image* im = latar(rt, {0.16f, 0.3f, 0.55f, 1}, false);
    im->setSprite(cincin(true));
    teks(l, rt->transform(), "?", 28, Color::white(), TextAlignment::Midline, true);
}

// ---- building -------------------------------------------------------------------

DynoSetelanUI::DynoSetelanUI(DynoRuang& ruang, int titik) : _r(ruang), _n(std::max(titik, 2)) {}

// Defined here and not in the header because destroying the Layar held by _l needs its full type,
// which this source file declares.
DynoSetelanUI::~DynoSetelanUI() = default;


// Builds the whole screen once and leaves it hidden. Numbers and state texts are mostly empty at
// this point; the Segarkan methods fill them in, so one of those must run before the panel is
// worth showing.
void DynoSetelanUI::Bangun(Canvas* kanvas, Transform* tirai, std::shared_ptr<Font> font) {
    // A second call returns at once, which protects the existing objects from being built twice.
    // With a null canvas _l stays empty, and the other methods test for that.
    if (_l || !kanvas) return;
    _l = std::make_unique<Layar>();
    Layar& l = *_l;
    l.kanvas = kanvas;
    l.font = font ? font : Font::defaultFont();
    Transform& akar = kanvas->transform();
    const auto T = [](const char* s) { return ZupBahasa::T(s); };

    // 1. The panel, under the curtain.
    RectTransform* panel = buat("KomputerDyno", akar);
    panel->stretchToParent();
    l.panelBg = latar(panel, {0.03f, 0.04f, 0.055f, 0.93f}, true);
    // Taking over the curtain's index pushes the curtain one place up, so it still draws above the
    // panel and can cover it. If the curtain is not a direct child of the canvas, the panel stays
    // last.
    if (tirai && tirai->parent() == &akar) panel->transform().setSiblingIndex(tirai->getSiblingIndex());
    l.panel = panel;
    Transform& p = panel->transform();

    // 2. Header.
    RectTransform* kepala = buat("Kepala", p);
    pitaAtas(kepala, 0, 110, 0, 0);
    latar(kepala, {0.067f, 0.078f, 0.098f, 1}, false);
    l.kepala = kepala;
    RectTransform* garis = buat("Garis", kepala->transform());
    garis->setAnchors({0, 0}, {1, 0});
    garis->setPivot({0.5f, 0});
    garis->setOffsetMin({0, 0});
    garis->setOffsetMax({0, 4});
    latar(garis, COranye, false);
    RectTransform* judul = buat("Judul", kepala->transform());
    pojok(judul, {0, 0.5f}, {36, 0}, {1000, 90});
    l.judul = teks(l, judul->transform(), "", 48, CPutih, TextAlignment::MidlineLeft, true);
    ukur(l.judul.get(), 30, 48);
    RectTransform* status = buat("Status", kepala->transform());
    // Position and width are only a start; SegarkanKepala moves the badge to sit right behind the
    // title text.
    pojok(status, {0, 0.5f}, {500, 0}, {360, 64});
    l.statusBg = latar(status, CAbu, false);
    RectTransform* stIsi = buat("Isi", status->transform());
    regang(stIsi, 16, 0, 16, 0);
    l.status = teks(l, stIsi->transform(), "", 30, Color::white(), TextAlignment::Midline, true);
    ukur(l.status.get(), 22, 30);
    // x counts from the header's right edge, so each button starts 16 units past the previous
    // one's end: Keluar ends at -254 and LihatMotor begins at -270. SegarkanKepala keeps the title
    // clear of the row by LebarTombolKepala, which must grow with it.
    auto kepalaTombol = [&](const char* nama, float x, float w, Color c, const std::string& label, float uk,
                            std::function<void()> aksi) {
        RectTransform* rt = buat(nama, kepala->transform());
        pojok(rt, {1, 0.5f}, {x, 0}, {w, 88});
        tombolUI(l, rt, c, std::move(aksi), label, uk);
        Text* t = rt->transform().find("Teks")->gameObject().getComponent<Text>();
        return t;
    };
    l.keluar = kepalaTombol("Keluar", -24, 230, {0.7f, 0.1f, 0.12f, 1}, T("KELUAR"), 40, [this] { TombolKeluarKepala(); });
    l.lihat = kepalaTombol("LihatMotor", -270, 300, CTombol, T("LIHAT MOTOR"), 36, [this] { SetRingkas(!_ringkas); });
    ukur(l.lihat.get(), 26, 36);
    ukur(kepalaTombol("Panduan", -586, 230, {0.16f, 0.3f, 0.55f, 1}, T("PANDUAN") + "  ?", 36, [this] { TampilPanduan(); }),
         26, 36);
    ukur(kepalaTombol("TesSpeed", -832, 210, {0.1f, 0.5f, 0.25f, 1}, T("TES SPEED"), 36, [this] { TesSpeed(); }), 26, 36);

    // 3. Number tiles.
    RectTransform* angka = buat("Angka", p);
    pitaAtas(angka, 126, 140, 24, 24);
    l.angkaGo = &angka->gameObject();
    static const char* judulAngka[6] = {"TOP SPEED", "AKSELERASI", "TENAGA RODA", "TORSI", "SETELAN", "KONDISI MESIN"};
    for (int i = 0; i < 6; ++i) {
        RectTransform* k = buat("Kotak" + std::to_string(i), angka->transform());
        // Each tile takes a sixth of the width. Inner edges give up 3.5 units each, making gaps of
        // 7, while the first and last tile stay flush with the outer border.
        k->setAnchors({i / 6.0f, 0}, {(i + 1) / 6.0f, 1});
        k->setOffsetMin({i == 0 ? 0 : 3.5f, 0});
        k->setOffsetMax({i == 5 ? 0 : -3.5f, 0});
        tombolUI(l, k, CPanel, [this, i] { InfoAngka(i); }, "", 0);
        tandaTanya(l, k->transform(), {-8, -8});
        RectTransform* j = buat("Judul", k->transform());
        pitaAtas(j, 6, 28, 18, 54);
        ukur(teks(l, j->transform(), T(judulAngka[i]), 28, CRedup, TextAlignment::TopLeft, true), 21, 28);
        RectTransform* a = buat("Angka", k->transform());
        pitaAtas(a, 30, 46, 18, 10);
        l.angka[i].angka = teks(l, a->transform(), "?", 46, CPutih, TextAlignment::MidlineLeft, true);
        ukur(l.angka[i].angka.get(), 30, 46);
        // The note may wrap: "standar 240 · maks 362" does not fit one line of a tile at a readable size.
        RectTransform* ket = buat("Ket", k->transform());
        pitaAtas(ket, 74, 51, 14, 4);
        l.angka[i].ket = teks(l, ket->transform(), "", 28, CRedup, TextAlignment::MidlineLeft, false);
        l.angka[i].ket->setWordWrapping(true);
        ukur(l.angka[i].ket.get(), 21, 28);
        RectTransform* rel = buat("Rel", k->transform());
        rel->setAnchors({0, 0}, {1, 0});
        rel->setOffsetMin({18, 8});
        rel->setOffsetMax({-18, 14});
        latar(rel, {0.16f, 0.18f, 0.22f, 1}, false);
        RectTransform* isi = buat("Isi", rel->transform());
        // The fill starts with both anchors at the left, which is zero width. SegarkanAngka moves
        // the right anchor to the value's fraction, so the bar follows the tile's width without
        // further sums.
        isi->setAnchors({0, 0}, {0, 1});
        isi->setOffsetMin({0, 0});
        isi->setOffsetMax({0, 0});
        l.angka[i].isi = latar(isi, COranye, false);
        l.angka[i].isiRT = isi;
        RectTransform* tanda = buat("Tanda", rel->transform());
        tanda->setAnchors({0, 0}, {0, 1});
        // The mark has zero anchor width and gets 4 units from these offsets, so it stays centred
        // on its value and sticks out 6 units above and below the bar.
        tanda->setOffsetMin({-2, -6});
        tanda->setOffsetMax({2, 6});
        latar(tanda, Color::white(), false);
        l.angka[i].tanda = tanda;
    }

    // 4. Graph.
    RectTransform* grafik = buat("Grafik", p);
    // The margins follow from the neighbours, with 16 units between them: the tiles end at 266,
    // the knob cards reach up to 290, and the run log begins 564 from the right edge. Resizing one
    // of those means changing these numbers.
    regang(grafik, 24, 282, 580, 306);
    latar(grafik, CPanel, false);
    l.grafik = &grafik->gameObject();
    RectTransform* jg = buat("Judul", grafik->transform());
    pitaAtas(jg, 4, 56, 24, 470);
    l.judulGrafik = teks(l, jg->transform(), "", 30, CRedup, TextAlignment::MidlineLeft, true);
    l.judulGrafik->setWordWrapping(true);
    ukur(l.judulGrafik.get(), 21, 30);
    RectTransform* leg = buat("Legenda", grafik->transform());
    pojok(leg, {1, 1}, {-8, -4}, {462, 56});
    tombolUI(l, leg, {0, 0, 0, 0}, [this] { InfoGrafik(); }, "", 0);
    RectTransform* legIsi = buat("Isi", leg->transform());
    regang(legIsi, 0, 0, 52, 0);
    ukur(teks(l, legIsi->transform(),
              "<color=#FF6A1F>" + T("TENAGA") + "</color>  <color=#3EE0B0>" + T("TORSI") + "</color>  AFR  <color=#646C7C>" +
                  T("PEMBANDING") + "</color>",
              26, CRedup, TextAlignment::MidlineRight, false),
         22, 26);
    tandaTanya(l, leg->transform(), {-4, -8});
    RectTransform* plot = buat("Plot", grafik->transform());
    // The 124 units below the plot hold the rpm labels, which take 120 down to 80, and then the
    // mechanic's box, which ends at 80.
    regang(plot, 96, 64, 20, 124);
    l.plot = plot->gameObject().addComponent<RawImage>();
    l.plot->setRaycastTarget(false);
    for (int k = 3; k <= 11; ++k) {
        RectTransform* rt = buat("Rpm" + std::to_string(k), plot->transform());
        // This repeats the spacing of XIdx as a fraction of the texture: label 3 sits at 2/512 and
        // label 11 at 509/512. The labels meet the vertical grid lines only as long as TW is 512.
        const float f = (2 + (k - 3) * 507.0f / 8) / 512;
        rt->setAnchors({f, 0}, {f, 0});
        rt->setPivot({0.5f, 1});
        rt->setAnchoredPosition({0, -4});
        rt->setSizeDelta({100, 40});
        teks(l, rt->transform(), std::to_string(k) + T("rb"), 28, CRedup, TextAlignment::Top, false);
    }
    // Puts a label left of the plot at the height fraction h, counted from the bottom. Callers
    // divide a pixel row by 240, so that number has to equal the texture height.
    auto labelKiri = [&](const std::string& nama, const std::string& isi, float h, Color c) {
        RectTransform* rt = buat(nama, plot->transform());
        rt->setAnchors({0, h}, {0, h});
        rt->setPivot({1, 0.5f});
        rt->setAnchoredPosition({-10, 0});
        rt->setSizeDelta({90, 28});
        ukur(teks(l, rt->transform(), isi, 28, c, TextAlignment::MidlineRight, false), 21, 26);
        return &rt->gameObject();
    };
    // 13 sits in the green band; three labels would not fit the strip's height at a readable size.
    for (int a : {12, 14}) labelKiri("Afr" + std::to_string(a), std::to_string(a), YAfr(static_cast<float>(a)) / 240.0f, CRedup);
    labelKiri("AfrLabel", "AFR", 0.275f, Color::white());
    RectTransform* pg = buat("Petunjuk", plot->transform());
    // The prompt covers rows 74 to 232, the area above the separator line that GambarLatar draws
    // for the power curves, and leaves the AFR strip below it free.
    pg->setAnchors({0, 74 / 240.0f}, {1, 232 / 240.0f});
    pg->setOffsetMin({0, 0});
    pg->setOffsetMax({0, 0});
    l.petunjukGrafik = teks(l, pg->transform(), T("Tekan TARIK: motor digas penuh dari 3.000 rpm sampai limiter"), 30, CRedup,
                            TextAlignment::Midline, false);
    l.petunjukGrafik->setWordWrapping(true);

    // 5. Run log.
    RectTransform* tarikan = buat("Tarikan", p);
    tarikan->setAnchors({1, 0}, {1, 1});
    tarikan->setPivot({1, 0.5f});
    tarikan->setOffsetMin({-564, 306});
    tarikan->setOffsetMax({-24, -282});
    latar(tarikan, CPanel, false);
    l.tarikan = &tarikan->gameObject();
    RectTransform* jt = buat("Judul", tarikan->transform());
    pitaAtas(jt, 6, 40, 20, 262);
    ukur(teks(l, jt->transform(), T("TARIKAN SESI INI"), 30, CRedup, TextAlignment::MidlineLeft, true), 21, 30);
    RectTransform* jh = buat("Jumlah", tarikan->transform());
    pitaAtas(jh, 6, 40, 282, 20);
    l.hitung = teks(l, jh->transform(), "", 28, CRedup, TextAlignment::MidlineRight, false, "Hitung");
    ukur(l.hitung.get(), 21, 28);
    for (int i = 0; i < SESI_TARIKAN; ++i) {
        RectTransform* b = buat("Baris" + std::to_string(i), tarikan->transform());
        // Three lines a row: the change, the result words, then the badge on its own, since a
        // long result and a long badge cannot share a line at a readable size.
        pitaAtas(b, 50 + 86.0f * i, 84, 12, 12);
        tombolUI(l, b, {0, 0, 0, 0}, [this, i] { PilihBaris(i); }, "", 0);
        Baris& r = l.baris[i];
        r.go = &b->gameObject();
        // tombolUI has already put an Image on this object as the tap area. It is kept so that
        // SegarkanDaftar can tint the row chosen for comparison.
        r.bg = b->gameObject().getComponent<Image>();
        RectTransform* w = buat("Warna", b->transform());
        pojok(w, {0, 0.5f}, {8, 0}, {10, 68});
        r.warna = latar(w, {0.2f, 0.22f, 0.26f, 1}, false);
        auto baris = [&](const char* nama, float dari, float tinggi, float kiri, float kanan) {
            RectTransform* rt = buat(nama, b->transform());
            pitaAtas(rt, dari, tinggi, kiri, kanan);
            return rt;
        };
        r.kiri = teks(l, baris("Kiri", 0, 30, 30, 120)->transform(), "", 28, CPutih, TextAlignment::MidlineLeft, true);
        ukur(r.kiri.get(), 22, 28);
        r.kiri2 = teks(l, baris("Kiri2", 29, 28, 30, 10)->transform(), "", 28, CRedup, TextAlignment::MidlineLeft, false);
        ukur(r.kiri2.get(), 22, 26);
        r.kanan = teks(l, baris("Kanan", 0, 32, 300, 10)->transform(), "", 32, CPutih, TextAlignment::MidlineRight, true);
        ukur(r.kanan.get(), 22, 32);
        r.lencana = teks(l, baris("Lencana", 57, 26, 30, 10)->transform(), "", 22, CKuning, TextAlignment::MidlineRight, true);
        b->gameObject().setActive(false);
    }
    RectTransform* kosong = buat("Kosong", tarikan->transform());
    pitaAtas(kosong, 60, 220, 20, 20);
    l.kosong = teks(l, kosong->transform(),
                    T(NILAI_DI_DAFTAR ? "Belum ada tarikan. Tiap tarikan dicatat di sini: apa yang diubah dan hasilnya. Angka "
                                        "kanan = nilai setelan (97% ke atas = PAS), bawahnya = naik/turun dari tarikan "
                                        "sebelumnya."
                                      : "Belum ada tarikan. Tiap tarikan dicatat di sini: apa yang diubah dan hasilnya. Angka "
                                        "kanan = tenaga dibanding mesin standar."),
                    28, CRedup, TextAlignment::TopLeft, false);
    l.kosong->setWordWrapping(true);
    // The mechanic's advice sits under the graph, so the run log keeps room for five
    // three-line rows.
    RectTransform* mek = buat("Mekanik", grafik->transform());
    mek->setAnchors({0, 0}, {1, 0});
    mek->setOffsetMin({20, 8});
    mek->setOffsetMax({-20, 80});
    latar(mek, {0.1f, 0.115f, 0.14f, 1}, false);
    RectTransform* mekIsi = buat("Isi", mek->transform());
    regang(mekIsi, 14, 8, 14, 6);
    l.mekanik = teks(l, mekIsi->transform(), "", 28, CPutih, TextAlignment::TopLeft, false);
    l.mekanik->setWordWrapping(true);
    // Advice that does not fit even at size 21 is cut with an ellipsis, which keeps it from
    // running over the graph's border.
    l.mekanik->setOverflowMode(TextOverflowMode::Ellipsis);
    ukur(l.mekanik.get(), 21, 28);

    // 6. Knob cards and actions.
    for (int k = 0; k < 4; ++k) {
        RectTransform* c = buat("Kenop" + std::to_string(k), p);
        // Cards are 250 wide and 262 apart. The fourth runs from 810 to 1060, leaving 12 units
        // before the reset button at 1072.
        pojok(c, {0, 0}, {24 + 262.0f * k, 20}, {250, 270});
        latar(c, CPanel, false);
        Kenop& kn = l.kenop[k];
        RectTransform* sorot = buat("Sorot", c->transform());
        sorot->stretchToParent();
        Image* si = latar(sorot, {0, 0, 0, 0}, false);
        Outline* o = sorot->gameObject().addComponent<Outline>();
        o->setEffectColor(CKuning);
        o->setEffectDistance({5, -5});
        (void)si;
        kn.sorot = &sorot->gameObject();
        kn.sorot->setActive(false);
        RectTransform* info = buat("InfoKenop" + std::to_string(k), c->transform());
        // The tap area for the explanation stops at 84, just above the minus and plus buttons that
        // start at 86, so a tap on those cannot open the info card.
        pitaAtas(info, 0, 84, 0, 0);
        tombolUI(l, info, {0, 0, 0, 0}, [this, k] { InfoKenop(k); }, "", 0);
        // The badge sits at the end of the zone line, which is short: the injection titles
        // ("BENSIN TENGAH") need the card's whole width at the smallest readable size.
        tandaTanya(l, info->transform(), {-6, -50}, 34);
        RectTransform* j = buat("Judul", c->transform());
        pitaAtas(j, 6, 44, 8, 8);
        kn.judul = teks(l, j->transform(), "", 32, CPutih, TextAlignment::Midline, true);
        ukur(kn.judul.get(), 22, 32);
        RectTransform* z = buat("Zona", c->transform());
        pitaAtas(z, 48, 34, 6, 46);
        kn.ket = teks(l, z->transform(), T(Zona[k]), 28, CRedup, TextAlignment::Midline, false);
        ukur(kn.ket.get(), 22, 28);
        RectTransform* busur = buat("Busur", c->transform());
        pojok(busur, {0, 1}, {125, -143}, {110, 110});
        // With the pivot moved to the middle, the position above refers to the ring's centre: 125
        // is half the card's width. The rotation on the next line then turns it in place.
        busur->setPivot({0.5f, 0.5f});
        // The gauge uses three quarters of the circle. Turning it by 45 degrees, half of the
        // missing 90, centres the gap. The fill is a child and turns along, while the number
        // belongs to the card and stays upright.
        busur->transform().setLocalEulerAngles({0, 0, -45});
        auto isiBusur = [](Image* im, float isi) {
            im->setSprite(cincin(false));
            im->setType(ImageType::Filled);
            im->setFillMethod(FillMethod::Radial360);
            im->setFillOrigin(0);
            im->setFillClockwise(true);
            im->setFillAmount(isi);
        };
        isiBusur(latar(busur, {0.17f, 0.19f, 0.23f, 1}, false), 0.75f);
        RectTransform* bi = buat("Isi", busur->transform());
        bi->stretchToParent();
        kn.isi = latar(bi, COranye, false);
        isiBusur(kn.isi.get(), 0);
        RectTransform* v = buat("Nilai", c->transform());
        pojok(v, {0.5f, 1}, {0, -118}, {110, 50});
        kn.nilai = teks(l, v->transform(), "", 34, CPutih, TextAlignment::Midline, true);
        RectTransform* kr = buat("Kurang" + std::to_string(k), c->transform());
        pojok(kr, {0, 1}, {4, -86}, {64, 116});
        kn.kurang = tombolUI(l, kr, CTombol, [this, k] { Putar(k, -1); }, "-", 60);
        RectTransform* tb = buat("Tambah" + std::to_string(k), c->transform());
        pojok(tb, {1, 1}, {-4, -86}, {64, 116});
        kn.tambah = tombolUI(l, tb, CTombol, [this, k] { Putar(k, 1); }, "+", 60);
        RectTransform* chip = buat("Hasil", c->transform());
        // With the meter on, the result chip moves up and shrinks to end at 248, which frees 252
        // to 264 for the meter inside the 270 high card.
        pitaAtas(chip, METER_JARAK ? 204 : 210, METER_JARAK ? 44 : 50, 10, 10);
        kn.chipBg = latar(chip, CAbu, false);
        kn.chip = teks(l, chip->transform(), "", 28, Color::white(), TextAlignment::Midline, true);
        ukur(kn.chip.get(), 21, 28);
        if (METER_JARAK) {
            RectTransform* m = buat("Meter", c->transform());
            pitaAtas(m, 252, 12, 14, 14);
            latar(m, {0.17f, 0.19f, 0.23f, 1}, false);
            RectTransform* zona = buat("Zona", m->transform());
            // Half the width of the green zone, on the scale SegarkanKenop uses for the dot, 0.5 +
            // 0.5 * position. Timing is green within 0.25 of the centre position and the fuel
            // knobs within 0.125.
            const float lebar = k == 3 ? 0.125f : 0.0625f;
            zona->setAnchors({0.5f - lebar, 0}, {0.5f + lebar, 1});
            zona->setOffsetMin({0, 0});
            zona->setOffsetMax({0, 0});
            latar(zona, {0.13f, 0.55f, 0.3f, 1}, false);
            RectTransform* t = buat("Titik", m->transform());
            pojok(t, {0.5f, 0.5f}, {0, 0}, {8, 20});
            kn.meterTitikImg = latar(t, Color::white(), false);
            kn.meter = &m->gameObject();
            kn.meterTitik = &t->gameObject();
        }
    }
    RectTransform* rs = buat("ResetSetelan", p);
    pojok(rs, {0, 0}, {1072, 161}, {138, 129});
    l.reset = tombolUI(l, rs, CTombol, [this] { ResetSetelan(); }, T("RESET\nSETELAN"), 28);
    RectTransform* hp = buat("HapusTarikan", p);
    pojok(hp, {0, 0}, {1072, 20}, {138, 129});
    l.hapus = tombolUI(l, hp, CTombol, [this] { HapusTarikan(); }, T("HAPUS\nTARIKAN"), 28);
    RectTransform* tr = buat("Tarik", p);
    pojok(tr, {1, 0}, {-24, 20}, {330, 270});
    l.tarik = tombolUI(l, tr, CKuning, {}, "", 0);
    l.tarikBg = tr->gameObject().getComponent<Image>();
    RectTransform* tu = buat("Utama", tr->transform());
    regang(tu, 8, 40, 8, 110);
    l.tarikTeks = teks(l, tu->transform(), T("TARIK"), 64, {0.1f, 0.07f, 0, 1}, TextAlignment::Midline, true);
    ukur(l.tarikTeks.get(), 40, 64);
    RectTransform* tk = buat("Kecil", tr->transform());
    regang(tk, 8, 168, 8, 20);
    l.tarikKecil = teks(l, tk->transform(), "", 28, {0.35f, 0.26f, 0, 1}, TextAlignment::Top, true);
    l.tarikKecil->setWordWrapping(true);
    DynoTombolTahan::Pasang(*l.tarik.get(), [this] { Tarik(); });
    // Builds a large button with a label and a note below it. The note is handed back through
    // kecil because SegarkanTombol rewrites it, while the label stays as built.
    auto aksiBesar = [&](const char* nama, float y, const std::string& label, std::function<void()> aksi, Ref<Text>& kecil) {
        RectTransform* rt = buat(nama, p);
        pojok(rt, {1, 0}, {-368, y}, {330, 128});
        Button* b = tombolUI(l, rt, CTombol, std::move(aksi), "", 0);
        RectTransform* u = buat("Utama", rt->transform());
        regang(u, 8, 6, 8, 66);
        ukur(teks(l, u->transform(), label, 40, Color::white(), TextAlignment::Midline, true), 28, 40);
        // The note under the label wraps and shrinks to stay inside its button.
        RectTransform* s = buat("Kecil", rt->transform());
        regang(s, 8, 62, 8, 4);
        kecil = teks(l, s->transform(), "", 28, CRedup, TextAlignment::Midline, false);
        kecil->setWordWrapping(true);
        ukur(kecil.get(), 21, 28);
        return b;
    };
    l.racikan = aksiBesar("Racikan", 162, T("RACIKAN"), [this] { BukaRacik(); }, l.racikKecil);
    l.simpan = aksiBesar("Simpan", 20, T("SIMPAN SETELAN"), [this] { Simpan(); }, l.simpanKecil);

    // 7. Compact strip.
    RectTransform* ringkas = buat("Ringkas", p);
    // The strip starts 12 units above the knob cards, and its right end, 24 + 1186 = 1210, lines
    // up with the reset and delete buttons.
    pojok(ringkas, {0, 0}, {24, 302}, {1186, 104});
    latar(ringkas, {0.075f, 0.085f, 0.105f, 0.92f}, false);
    RectTransform* rh = buat("Hasil", ringkas->transform());
    pitaAtas(rh, 6, 44, 20, 20);
    l.ringkasHasil = teks(l, rh->transform(), "", 30, CPutih, TextAlignment::MidlineLeft, true);
    ukur(l.ringkasHasil.get(), 22, 30);
    RectTransform* rm = buat("Mekanik", ringkas->transform());
    pitaAtas(rm, 52, 44, 20, 20);
    l.ringkasMekanik = teks(l, rm->transform(), "", 28, CPutih, TextAlignment::MidlineLeft, false);
    ukur(l.ringkasMekanik.get(), 22, 28);
    l.ringkasMekanik->setOverflowMode(TextOverflowMode::Ellipsis);
    l.ringkas = ringkas;
    ringkas->gameObject().setActive(false);

    // 8. Info card.
    RectTransform* info = buat("KartuInfo", p);
    info->stretchToParent();
    // The dimmed backdrop is itself a full-size button, so a tap beside the card closes it just as
    // MENGERTI does.
    Button* tutup = tombolUI(l, info, {0, 0, 0, 0.6f}, [this] { TutupInfo(); }, "", 0);
    // Without this the whole backdrop would change colour while pressed.
    tutup->setTransition(Transition::None);
    RectTransform* kartu = buat("Kartu", info->transform());
    pojok(kartu, {0.5f, 0.5f}, {0, 0}, {1100, 560});
    latar(kartu, {0.09f, 0.1f, 0.125f, 1}, true);
    RectTransform* kg = buat("Garis", kartu->transform());
    pitaAtas(kg, 0, 6, 0, 0);
    latar(kg, CBiru, false);
    RectTransform* ij = buat("Judul", kartu->transform());
    pitaAtas(ij, 28, 56, 40, 40);
    l.infoJudul = teks(l, ij->transform(), "", 44, CPutih, TextAlignment::TopLeft, true);
    ukur(l.infoJudul.get(), 28, 44);
    RectTransform* ii = buat("Isi", kartu->transform());
    regang(ii, 40, 100, 40, 150);
    l.infoIsi = teks(l, ii->transform(), "", 32, CPutih, TextAlignment::TopLeft, false);
    ukur(l.infoIsi.get(), 26, 34);
    l.infoIsi->setWordWrapping(true);
    l.infoIsi->setLineSpacing(6);
    RectTransform* mg = buat("Mengerti", kartu->transform());
    pojok(mg, {0.5f, 0}, {0, 24}, {360, 110});
    tombolUI(l, mg, CKuning, [this] { TutupInfo(); }, T("MENGERTI"), 40, {0.1f, 0.07f, 0, 1});
    l.kartu = kartu;
    l.info = &info->gameObject();
    info->gameObject().setActive(false);

    // 9. The "KOMPUTER" button on the room canvas itself.
    RectTransform* komp = buat("Komputer", akar);
    pojok(komp, {1, 1}, {-360, -40}, {380, 128});
    tombolUI(l, komp, CTombol, [this] { TampilPanel(true); }, T("KOMPUTER"), 44);
    // One place above the panel also pushes the curtain up again, so the curtain still covers this
    // button during a fade.
    komp->transform().setSiblingIndex(panel->transform().getSiblingIndex() + 1);
    l.komputer = &komp->gameObject();

    // 10. Hidden; the texture and its buffer.
    komp->gameObject().setActive(false);
    panel->gameObject().setActive(false);
    _px.assign(static_cast<size_t>(TW) * TH, GLatar);
    // The texture is created without pixels; the Unggah call below gives it its first picture, an
    // empty grid. By then both the texture and the pixel buffer must exist.
    l.tex = UiTexture::create(TW, TH, {}, "GrafikKomputerDyno");
    l.plot->setTexture(l.tex);
    GambarLatar();
    Unggah();
}

// Both kinds of text share one card, so each call sets size and type limits for its own kind.
// Leaving one out would let the guide's settings carry over to the next short text.
void DynoSetelanUI::TampilInfo(const std::string& judul, const std::string& isi, bool besar) {
    if (!_l || !_l->info) return;
    _l->kartu->setSizeDelta(besar ? Vector2(1640, 960) : Vector2(1100, 560));
    _l->infoIsi->setFontSizeMax(besar ? 30 : 34);
    // The guide is long: it may shrink further so it stays above MENGERTI.
    _l->infoIsi->setFontSizeMin(besar ? 21 : 26);
    _l->infoJudul->setText(judul);
    _l->infoIsi->setText(isi);
    _l->info->setActive(true);
    // Within the panel, later siblings draw on top, so the card is moved to the end each time it
    // opens.
    _l->info->transform().setAsLastSibling();
}

void DynoSetelanUI::TutupInfo() {
    if (_l && _l->info) _l->info->setActive(false);
}

// ---- visibility ------------------------------------------------------------------

bool DynoSetelanUI::PanelTampil() const { return _l && _l->panel && _l->panel->gameObject().activeSelf(); }

// This looks at the card's own switch and not at its parents, so it can be true while the panel
// around it is hidden.
bool DynoSetelanUI::InfoTampil() const { return _l && _l->info && _l->info->activeSelf(); }

// Needs a finished Bangun: unlike its neighbours, this dereferences _l and the panel without
// testing them.
Transform& DynoSetelanUI::PanelTransform() const { return _l->panel->transform(); }

void DynoSetelanUI::TampilkanPanel(bool tampil) {
    if (!_l || !_l->panel) return;
    _l->panel->gameObject().setActive(tampil);
    // The KOMPUTER button is the counterpart of the panel. It returns when the panel closes,
    // provided the computer is active and the room mode is off.
    if (GameObject* k = _l->komputer.get()) k->setActive(!tampil && _aktif && !ModeRuang());
}

void DynoSetelanUI::SembunyiKomputer() {
    if (_l && _l->komputer) _l->komputer->setActive(false);
}

void DynoSetelanUI::SembunyiPetunjukGrafik() {
    if (_l && _l->petunjukGrafik) _l->petunjukGrafik->gameObject().setActive(false);
}

// Answers true while there is no button yet, so a missing screen does not count as a blocked pull.
bool DynoSetelanUI::TarikBisaDitekan() const { return !_l || !_l->tarik || _l->tarik->interactable(); }

RectTransform* DynoSetelanUI::RectTarik() const {
    // The button must be visible through all its parents, not just switched on itself; otherwise
    // the caller gets null instead of the place of a hidden button.
    if (!_aktif || !_l || !_l->tarik || !_l->tarik->gameObject().activeInHierarchy()) return nullptr;
    return RectTransform::find(_l->tarik->gameObject());
}

void DynoSetelanUI::TombolKeluarLabel(const std::string& label) {
    if (_l && _l->keluar) _l->keluar->setText(ZupBahasa::T(label));
}

// ---- fitting -------------------------------------------------------------------

DynoSetelanUI::Sesuai DynoSetelanUI::HitungSesuai(float lebar, float tinggi) {
    Sesuai s;
    // Widths up to 1 mean there is no usable layout to scale by, and from 1919 on the design fits,
    // with one unit spared for rounding. In both cases regang keeps its default.
    if (lebar <= 1 || lebar >= 1919) {
        s.ukuran = {lebar, tinggi};
        return s;
    }
    s.regang = false;
    s.skala = lebar / 1920;
    // The height is enlarged by the inverse of the scale, so the shrunken panel still fills its
    // parent. 1440 by 1080 gives scale 0.75 and size 1920 by 1440, which scales back to 1440 by
    // 1080.
    s.ukuran = {1920, tinggi * 1920 / lebar};
    return s;
}

void DynoSetelanUI::Sesuaikan() {
    if (!_l || !_l->panel) return;
    RectTransform* rt = _l->panel.get();
    RectTransform* induk = rt->parentRect();
    const Vector2 u = induk ? induk->size() : Vector2(1920, 1080);
    const Sesuai s = HitungSesuai(u.x, u.y);
    if (s.regang) {
        // The scale must be reset too, since an earlier call on a narrower parent may have left
        // the panel shrunk.
        rt->stretchToParent();
        rt->transform().setLocalScale({1, 1, 1});
        return;
    }
    rt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->setPivot({0.5f, 0.5f});
    rt->setAnchoredPosition({0, 0});
    rt->setSizeDelta(s.ukuran);
    rt->transform().setLocalScale({s.skala, s.skala, 1});
}

// Reports the free band of the screen between the compact strip and the header, as fractions of
// the height from the bottom. The outputs are set to the full height first, so they are usable
// even when the answer is false.
bool DynoSetelanUI::AreaBebas(float& bawah, float& atas) const {
    bawah = 0;
    atas = 1;
    if (!PanelTampil() || !_ringkas || !_l->ringkas || !_l->kepala) return false;
    const float h = static_cast<float>(UiScreen::height());
    if (h < 1) return false;
    const auto strip = _l->ringkas->worldCorners();
    const auto kepala = _l->kepala->worldCorners();
    // The canvas is a screen overlay, so the points are converted without a camera. Corner 1 is
    // the strip's top left and corner 0 the header's bottom left.
    const Vector2 sAtas = RectTransform::worldToScreenPoint(nullptr, strip[1]);
    const Vector2 kBawah = RectTransform::worldToScreenPoint(nullptr, kepala[0]);
    bawah = clamp01(sAtas.y / h);
    atas = clamp01(kBawah.y / h);
    // A band of a fifth of the screen or less counts as no room. On a 1080 high screen at scale 1,
    // the strip ends at 406 and the header at 970, giving 0.376 and 0.898, which passes.
    return atas - bawah > 0.2f;
}

// ---- graph drawing -------------------------------------------------------------

int DynoSetelanUI::XIdx(float f) { return 2 + bulat(clamp01(f) * 507); }

// Zero lands on PlotY0 and yMaks lies 158 rows higher. Larger values stick to the top instead of
// leaving the plot, and the floor of 0.01 prevents a division by zero before a scale is known.
int DynoSetelanUI::YPlot(float v, float yMaks) { return PlotY0 + bulat(clamp01(v / std::max(yMaks, 0.01f)) * 158); }

// Maps AfrMin to AfrMaks onto 52 rows. Mixtures outside that range run along the edge of the strip
// and do not reach into the power curves.
int DynoSetelanUI::YAfr(float a) { return AfrY0 + bulat(clamp01((a - AfrMin) / (AfrMaks - AfrMin)) * 52); }

bool DynoSetelanUI::Titik(std::vector<uint32_t>& px, int x, int y, uint32_t warna) {
    // Every drawing method writes through this check, so shapes may hang over the edge and are
    // simply cut off. It also rejects a buffer emptied by Buang.
    if (x < 0 || y < 0 || x >= TW || y >= TH || px.size() < static_cast<size_t>(TW) * TH) return false;
    px[static_cast<size_t>(y) * TW + x] = warna;
    return true;
}

// Bresenham's line in whole numbers; the result is the number of steps drawn. From (0, 0) to (4,
// 2) it sets (0, 0), (1, 0), (2, 1), (3, 1) and (4, 2) and returns 5.
int DynoSetelanUI::Garis(std::vector<uint32_t>& px, int x0, int y0, int x1, int y1, uint32_t warna, bool tebal) {
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx - dy;
    int n = 0;
    // GarisMaks bounds the work for any pair of end points; a longer line ends early.
    while (n < GarisMaks) {
        Titik(px, x0, y0, warna);
        // Thickness is added above and below, so flat parts become three pixels high while
        // vertical parts stay one pixel wide.
        if (tebal) {
            Titik(px, x0, y0 + 1, warna);
            Titik(px, x0, y0 - 1, warna);
        }
        ++n;
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        // e2 is taken once per step so that both tests see the same error. When both hold, x and y
        // move together and the step is diagonal.
        if (e2 > -dy) {
            err -= dy;
            x0 += sx;
        }
        if (e2 < dx) {
            err += dx;
            y0 += sy;
        }
    }
    return n;
}

// Returns the values for the horizontal grid lines, in the units shown to the player. GambarLatar
// and BikinLabelY both use this list, so lines and labels match; after a change of scale both have
// to run again.
std::vector<float> DynoSetelanUI::SkalaLangkah() const {
    std::vector<float> v;
    if (_faktorDk > 0) {
        const float a = _faktorDk * _yMaks;
        // Small scales step by 2. Larger ones take a quarter of the range, rounded up to a
        // multiple of 5: for a = 50, 12.5 becomes 15 and the lines are 15, 30 and 45.
        const float s = a < 12 ? 2 : std::max(std::ceil(a * 0.25f / 5) * 5, 1.0f);
        for (float x = s; x <= 0.98f * a && v.size() < 64; x += s) v.push_back(x);
    } else {
        // Without a factor for real units the lines are multiples of the standard engine, every
        // 50%. The cap of 64 ends the loop even if _dkStd is 0.
        for (float x = 0.5f; x * _dkStd <= 0.98f * _yMaks && v.size() < 64; x += 0.5f) v.push_back(x);
    }
    return v;
}

void DynoSetelanUI::GambarLatar() {
    // Buang empties the buffer, so it is brought back to full size here before anything is drawn.
    if (_px.size() != static_cast<size_t>(TW) * TH) _px.assign(static_cast<size_t>(TW) * TH, GLatar);
    std::fill(_px.begin(), _px.end(), GLatar);
    // The green AFR band goes down first, because later drawing replaces pixels; the grid line at
    // 13 would otherwise disappear beneath it.
    for (int y = YAfr(12.8f); y <= YAfr(13.2f); ++y)
        for (int x = 2; x <= 509; ++x) Titik(_px, x, y, GPita);
    for (int k = 0; k <= 8; ++k) Garis(_px, XIdx(k / 8.0f), 6, XIdx(k / 8.0f), 232, GKisi, false);
    for (float v : SkalaLangkah()) {
        // The step values are in display units and have to be turned back into the raw units of
        // the curves before YPlot can place them. BikinLabelY repeats this conversion.
        const int y = _faktorDk > 0 ? YPlot(v / _faktorDk, _yMaks) : YPlot(v * _dkStd, _yMaks);
        Garis(_px, 2, y, 509, y, GKisi, false);
    }
    Garis(_px, 2, 74, 509, 74, GPemisah, false);
    for (float a : {12.0f, 13.0f, 14.0f}) Garis(_px, 2, YAfr(a), 509, YAfr(a), GKisi, false);
    Garis(_px, 2, 66, 509, 66, GPemisah, false);
    // The comparison run comes after the grid and before the newest curve, which the caller adds,
    // so the newest one stays on top.
    GambarBanding();
}

void DynoSetelanUI::GambarBanding() {
    // -1 means that no run is chosen. The last run is excluded as well, because it is drawn in
    // full colour as the current one; with no runs the limit is -1 and this returns.
    if (_banding < 0 || _banding >= static_cast<int>(_runs.size()) - 1) return;
    const Tarikan& t = _runs[_banding];
    const int n = static_cast<int>(std::min(t.dk.size(), t.nm.size()));
    for (int k = 0; k + 1 < n; ++k) {
        const int x0 = XIdx(static_cast<float>(k) / (n - 1)), x1 = XIdx(static_cast<float>(k + 1) / (n - 1));
        Garis(_px, x0, YPlot(t.nm[k], _yMaks), x1, YPlot(t.nm[k + 1], _yMaks), GBanding, false);
        // Power is drawn on every second segment, which makes the dashes. Torque above is a thin
        // unbroken line, so the two grey curves can be told apart.
        if (k % 2 == 1) Garis(_px, x0, YPlot(t.dk[k], _yMaks), x1, YPlot(t.dk[k + 1], _yMaks), GBanding, true);
    }
}

// Draws the segments that end in points a + 1 to b. A growing curve can be extended by passing the
// last drawn point as a, without painting the earlier part again.
void DynoSetelanUI::GambarKurva(const Tarikan& t, int a, int b) {
    // The shortest of the three series sets the limit, so a run whose lists differ in length
    // cannot be read past its end.
    const int n = static_cast<int>(std::min({t.dk.size(), t.nm.size(), t.afr.size()}));
    if (n < 2) return;
    b = std::min(b, n - 1);
    for (int k = std::max(a + 1, 1); k <= b; ++k) {
        const int x0 = XIdx(static_cast<float>(k - 1) / (n - 1)), x1 = XIdx(static_cast<float>(k) / (n - 1));
        // The order decides what stays visible where curves cross: AFR first, then torque, with
        // power on top.
        Garis(_px, x0, YAfr(t.afr[k - 1]), x1, YAfr(t.afr[k]), GAfr, false);
        Garis(_px, x0, YPlot(t.nm[k - 1], _yMaks), x1, YPlot(t.nm[k], _yMaks), GNm, true);
        Garis(_px, x0, YPlot(t.dk[k - 1], _yMaks), x1, YPlot(t.dk[k], _yMaks), GDk, true);
    }
}

void DynoSetelanUI::TandaPuncak(const Tarikan& t) {
    const int n = static_cast<int>(t.dk.size());
    if (n < 2) return;
    int puncak = 0;
    for (int i = 1; i < n; ++i)
        if (t.dk[i] > t.dk[puncak]) puncak = i;
    const int cx = XIdx(static_cast<float>(puncak) / (n - 1)), cy = YPlot(t.dk[puncak], _yMaks);
    for (int y = -4; y <= 4; ++y)
        for (int x = -4; x <= 4; ++x)
            if (x * x + y * y <= 16) Titik(_px, cx + x, cy + y, GDk);
}

void DynoSetelanUI::GambarUlang() {
    GambarLatar();
    if (!_runs.empty()) {
        // Asks for all _n points; GambarKurva cuts this down to what the run really holds, so a
        // run with fewer points is fine.
        GambarKurva(_runs.back(), 0, _n - 1);
        TandaPuncak(_runs.back());
    }
    Unggah();
}

// Drawing changes only the buffer in memory, and nothing shows until this copies it to the
// texture. After Buang there is no texture, so the call does nothing.
void DynoSetelanUI::Unggah() {
    if (!_l || !_l->tex || _px.size() != static_cast<size_t>(TW) * TH) return;
    std::vector<uint8_t> b(_px.size() * 4);
    for (size_t i = 0; i < _px.size(); ++i) {
        b[i * 4] = _px[i] & 255;
        b[i * 4 + 1] = (_px[i] >> 8) & 255;
        b[i * 4 + 2] = (_px[i] >> 16) & 255;
        b[i * 4 + 3] = (_px[i] >> 24) & 255;
    }
    _l->tex->setPixels(std::move(b));
}

void DynoSetelanUI::BikinLabelY() {
    if (!_l || !_l->plot) return;
    // The old labels belong to the old scale and are destroyed before new ones are made; otherwise
    // each change of scale would stack another set on top.
    for (auto& g : _l->labelY)
        if (GameObject* go = g.get()) destroy(go);
    _l->labelY.clear();
    for (float v : SkalaLangkah()) {
        const int y = _faktorDk > 0 ? YPlot(v / _faktorDk, _yMaks) : YPlot(v * _dkStd, _yMaks);
        // With real units v is the number itself; without them it is a multiple of the standard
        // engine, so 0.5 becomes "50%".
        const std::string isi = _faktorDk > 0 ? Bulat(v) : Bulat(v * 100) + "%";
        RectTransform* rt = buat("LabelY", _l->plot->transform());
        rt->setAnchors({0, y / 240.0f}, {0, y / 240.0f});
        rt->setPivot({1, 0.5f});
        rt->setAnchoredPosition({-10, 0});
        rt->setSizeDelta({90, 34});
        teks(*_l, rt->transform(), isi, 28, CRedup, TextAlignment::MidlineRight, false);
        _l->labelY.emplace_back(&rt->gameObject());
    }
}

void DynoSetelanUI::Buang() {
    if (_l) {
        // The image lets go of the texture before the last reference held here is dropped, so it
        // is not left pointing at it.
        if (_l->plot) _l->plot->setTexture(nullptr);
        _l->tex.reset();
    }
    _px.clear();
    // clear keeps the reserved memory, so this asks for it to be given back.
    _px.shrink_to_fit();
}

// ---- refreshing -----------------------------------------------------------------

std::string DynoSetelanUI::TeksDk(float v) const {
    // With a known factor the raw value is shown in real units with one decimal. Otherwise it
    // becomes a ratio to the standard engine, where 1 means equal.
    return _faktorDk > 0 ? Koma(_faktorDk * v, 1) + " dk" : Persen(v / _dkStd);
}

std::string DynoSetelanUI::TeksNm(float v) const {
    // The standard torque is derived as _dkStd / 1.0394. SegarkanAngka uses the same divisor for
    // the torque tile, so the number must be changed in both.
    return _faktorDk > 0 ? Koma(_faktorDk * v, 1) + " Nm" : Persen(v / (_dkStd / 1.0394f));
}

// Refreshes all parts from the current state. SegarkanRingkas has to come after SegarkanMekanik
// because it copies the mechanic's text from the large box.
void DynoSetelanUI::SegarkanSemua() {
    if (!_l) return;
    SegarkanKepala();
    SegarkanAngka();
    SegarkanKenop();
    SegarkanDaftar();
    SegarkanMekanik();
    SegarkanTombol();
    SegarkanJudulGrafik();
    if (_l->petunjukGrafik) _l->petunjukGrafik->gameObject().setActive(_runs.empty());
    SegarkanRingkas();
}

void DynoSetelanUI::SegarkanKepala() {
    if (!_l || !_l->status) return;
    const char* teksStatus = "MESIN STANDAR";
    Color c = CAbu;
    switch (_status) {
        case S::Disetel:
            teksStatus = _skor >= 97 ? "DISETEL · PAS" : "DISETEL · BELUM PAS";
            c = _skor >= 97 ? Color{0.13f, 0.55f, 0.3f, 1} : Color{0.7f, 0.5f, 0.05f, 1};
            break;
        case S::Belum: teksStatus = "BELUM DISETEL", c = {0.75f, 0.16f, 0.16f, 1}; break;
        case S::Bawaan: teksStatus = "RACIKAN LAMA", c = {0.2f, 0.35f, 0.6f, 1}; break;
        default: break;
    }
    _l->status->setText(ZupBahasa::T(teksStatus));
    _l->statusBg->setColor(c);
    _l->judul->setText(_judulKepala);
    const float lebar = _l->kepala->size().x;
    // The room left of the header buttons, less 36 for the left margin and 24 for a gap. A width
    // of 100 or less means the layout is not ready, and 818 is used instead.
    const float a = lebar > 100 ? lebar - LebarTombolKepala - 36 - 24 : 818;
    const float cw = std::min(_l->status->getPreferredValues(0).x + 48, 380.0f);
    const float w = std::max(a - 28 - cw, 200.0f);
    // The text is stretched over its "Judul" parent, so the parent has to be resized; changing the
    // text object itself would break that link.
    RectTransform* jr = RectTransform::find(_l->judul->gameObject().transform().parent()->gameObject());
    if (jr) jr->setSizeDelta({w, 90});
    // The badge follows the width of the text, not of its box. With a = 818, a badge of 300 and a
    // title measuring 350, the box is 490 wide and the badge starts at 350 + 36 + 28 = 414.
    const float t = std::min(_l->judul->getPreferredValues(0).x, w);
    if (RectTransform* sr = RectTransform::find(_l->statusBg->gameObject())) {
        sr->setAnchoredPosition({t + 36 + 28, 0});
        sr->setSizeDelta({std::min(cw, std::max(a - t - 28, 120.0f)), 64});
    }
}

void DynoSetelanUI::SegarkanAngka() {
    if (!_l) return;
    // During a pull the newest run is still incomplete, so the tiles treat it as absent and show
    // "?" or an estimate.
    const Tarikan* t = !_runs.empty() && !_tarikJalan ? &_runs.back() : nullptr;
    EngineTuningManager* m = EngineTuningManager::Instance.get();
    // Fills one tile. f and tanda are fractions of the bar and are clamped, so values beyond the
    // scale fill it and no more. A negative tanda hides the mark.
    auto isi = [&](int i, const std::string& angka, const std::string& ket, float f, Color c, float tanda) {
        Angka& a = _l->angka[i];
        a.angka->setText(angka);
        a.ket->setText(ket);
        a.isi->setColor(c);
        a.isiRT->setAnchorMax({clamp01(f), 1});
        a.tanda->gameObject().setActive(tanda >= 0);
        if (tanda >= 0) {
            a.tanda->setAnchors({clamp01(tanda), 0}, {clamp01(tanda), 1});
        }
    };
    const std::string kmj = Kecil("km/j");
    isi(0, t ? Kmj(t->speed) + kmj : "?" + kmj, ZupBahasa::F("standar {0} · maks {1}", Kmj(_base), Kmj(_maks)),
        t ? t->speed / _maks : 0, t && t->speed > _racikMaks + 0.05f ? CHijau : CKuning, _base / _maks);
    const float aksel = t ? t->aksel
                          : ((m ? m->CalculateMaxSpeed(_motorID) : _base) / std::max(_base, 1.0f) - 1) * 0.3f + 1;
    const float akselT = t ? aksel : aksel * (m ? DynoManager::PengaliAkselerasi(_motorID) : 1.0f);
    // The bar spans 0 to +60%, so 1.3 fills half of it. Anything slower than standard leaves it
    // empty, and just the number shows the loss.
    isi(1, Persen(akselT), ZupBahasa::T("dari standar"), (akselT - 1) / 0.6f, CBiru, -1);
    const std::string rpmDk = t ? Ribu(t->rpmDk) : "", rpmNm = t ? Ribu(t->rpmNm) : "";
    isi(2, t ? (_faktorDk > 0 ? Koma(_faktorDk * t->dkP, 1) + Kecil("dk") : Persen(t->dkP / _dkStd)) : "?",
        t ? ZupBahasa::F(_faktorDk > 0 ? "di {0} rpm" : "dari standar · {0} rpm", rpmDk) : ZupBahasa::T("tarik dulu"),
        t ? t->dkP / _dkMaks : 0, COranye, _dkStd / _dkMaks);
    isi(3, t ? (_faktorDk > 0 ? Koma(_faktorDk * t->nmP, 1) + Kecil("Nm") : Persen(t->nmP / (_dkStd / 1.0394f))) : "?",
        t ? ZupBahasa::F(_faktorDk > 0 ? "di {0} rpm" : "dari standar · {0} rpm", rpmNm) : ZupBahasa::T("tarik dulu"),
        t ? t->nmP / (_dkMaks / 1.0394f) : 0, CToska, t ? _dkStd / _dkMaks : -1);
    // The first figure is what an untuned mix delivers, the second what the saved score delivers.
    // Both use PengaliBonus, like the text on the info card.
    const int keluar0 = bulat(DynoManager::PengaliBonus(0) * 100), keluarSkor = bulat(DynoManager::PengaliBonus(_skor) * 100);
    switch (_status) {
        case S::Standar: isi(4, "-", ZupBahasa::T("setelan pabrik"), 1, CAbu, -1); break;
        case S::Belum: isi(4, ZupBahasa::T("Belum"), ZupBahasa::F("tenaga racikan keluar {0}%", keluar0), 0, CMerah, -1); break;
        case S::Disetel:
            // This tile turns green at 85 already, while the header calls a setting PAS from 97,
            // so the two can differ on purpose of their own thresholds.
            isi(4, std::to_string(_skor) + "%", ZupBahasa::F("tenaga racikan keluar {0}%", keluarSkor), _skor / 100.0f,
                _skor >= 85 ? CHijau : CKuning, -1);
            break;
        default: isi(4, "-", ZupBahasa::T("racikan lama"), 1, CBiru, -1); break;
    }
    if (!m) {
        isi(5, "-", "", 0, CAbu, -1);
    } else if (m->IsOverheated(_motorID)) {
        isi(5, ZupBahasa::T("OVERHEAT"), ZupBahasa::T("servis dulu"), 1, CMerah, -1);
    } else {
        EngineConditionLevel lv = EngineConditionLevel::Sehat;
        float buruk = 0;
        m->HitungKondisi(_motorID, lv, buruk);
        const int bad = m->GetBadPartCount(_motorID);
        const std::string ket = bad > 0 ? ZupBahasa::F("{0} part BAD", bad) : ZupBahasa::T("tanpa part BAD");
        if (lv == EngineConditionLevel::NgedenParah)
            isi(5, ZupBahasa::T("Ngeden parah"), ket, buruk, CMerah, -1);
        else if (lv == EngineConditionLevel::NgedenRingan)
            isi(5, ZupBahasa::T("Ngeden ringan"), ket, buruk, CKuning, -1);
        else
            isi(5, ZupBahasa::T("Sehat"), ket, std::max(buruk, 0.04f), CHijau, -1);
    }
}

void DynoSetelanUI::SegarkanKenop() {
    if (!_l) return;
    const Tarikan* akhir = _runs.empty() ? nullptr : &_runs.back();
    const bool standar = _status == S::Standar;
    // During a pull there is no step to recommend, and -1 matches no knob, so no card is
    // highlighted.
    const int langkah = !_tarikJalan ? LangkahKini(akhir) : -1;
    for (int k = 0; k < 4; ++k) {
        Kenop& kn = _l->kenop[k];
        // The position within the knob's range. The divisor is at least 1, so a knob with equal
        // limits yields 0 and not a division by zero.
        const float f = clamp01(static_cast<float>(_nilai[k] - KMin[k]) / std::max(KMaks[k] - KMin[k], 1));
        // The gauge is three quarters of a circle, so the fraction is scaled to it: a knob in the
        // middle fills 0.375 of the full ring.
        kn.isi->setFillAmount(0.75f * f);
        kn.isi->setColor(standar ? CAbu : COranye);
        kn.nilai->setText(standar ? "-" : NilaiKenop(k, _nilai[k], _injeksi));
        kn.judul->setText(ZupBahasa::T(Judul(k, _injeksi)));
        // Each button locks at its own end of the range, and both lock for a standard engine,
        // which has nothing to tune.
        kn.kurang->setInteractable(!standar && _nilai[k] > KMin[k]);
        kn.tambah->setInteractable(!standar && _nilai[k] < KMaks[k]);
        const Chip chip = ChipKenop(_status, akhir, k, _nilai[k]);
        kn.chip->setText(chip.teks);
        kn.chipBg->setColor(chip.warna);
        if (kn.meter) {
            kn.meter->setActive(!standar);
            // The dot needs a finished run made with a tunable mix; a pabrik run, or one still in
            // progress, has no place on the meter.
            const bool titik = akhir && !akhir->pabrik && !_tarikJalan;
            kn.meterTitik->setActive(titik);
            if (titik) {
                // Turns a position from -1 to 1 into an anchor from 0 to 1: 0 lies in the middle
                // of the green zone and -0.5 at 0.25.
                const float x = 0.5f + 0.5f * PosisiMeter(*akhir, k);
                if (RectTransform* rt = RectTransform::find(*kn.meterTitik.get())) rt->setAnchors({x, 0.5f}, {x, 0.5f});
                Color c = Color::white();
                // The dot fades once the knob has been turned away from the value it had in that
                // pull, as the result no longer belongs to the current setting.
                c.a = akhir->nilai(k) == _nilai[k] ? 1.0f : 0.35f;
                kn.meterTitikImg->setColor(c);
            }
        }
        kn.sorot->setActive(!standar && PANDU_LANGKAH && !_tarikJalan && langkah == k);
    }
}

void DynoSetelanUI::SegarkanDaftar() {
    if (!_l) return;
    const int n = static_cast<int>(_runs.size());
    // Picks the run with the highest peak power; on a tie the earlier one stays. The score plays
    // no part in this badge.
    int terbaik = -1;
    for (int i = 0; i < n; ++i)
        if (terbaik < 0 || _runs[i].dkP > _runs[terbaik].dkP) terbaik = i;
    for (int i = 0; i < SESI_TARIKAN; ++i) {
        Baris& b = _l->baris[i];
        b.go->setActive(i < n);
        if (i >= n) continue;
        const Tarikan& t = _runs[i];
        // The newest row is the one being filled during a pull, so it shows placeholders and gets
        // no badge for results.
        const bool jalan = _tarikJalan && i == n - 1;
        b.kiri->setText("#" + std::to_string(i + 1) + "  " + Perubahan(_runs, i, _injeksi));
        b.kiri2->setText(jalan ? ZupBahasa::T("lagi menarik...") : Hasil(_runs, i));
        // A pabrik run has no score to show, so it falls back to power even when the list is set
        // to scores.
        if (NILAI_DI_DAFTAR && !t.pabrik) {
            b.kanan->setText(jalan ? "..." : ZupBahasa::F("nilai {0}%", t.skor));
            b.kanan->setColor(jalan ? Color::white() : t.skor >= 97 ? CHijau : t.skor >= 80 ? CKuning : CMerah);
        } else {
            b.kanan->setText(jalan ? "..." : TeksDk(t.dkP));
            b.kanan->setColor(i == n - 1 ? warnaG(GDk) : CPutih);
        }
        std::string lencana;
        // With a single run there is nothing to be best of. A run that is both best and chosen for
        // comparison shows TERBAIK; its grey mark and background still tell that it is the chosen
        // one.
        if (i == terbaik && n >= 2 && !jalan)
            lencana = ZupBahasa::T("TERBAIK");
        else if (i == _banding)
            lencana = ZupBahasa::T("PEMBANDING");
        // The change is shown only between two neighbouring runs that both have a score. From 72
        // to 80 the row reads "+8"; a loss already carries its minus sign from to_string.
        if (NILAI_DI_DAFTAR && !t.pabrik && i > 0 && !jalan && !_runs[i - 1].pabrik) {
            const int d = t.skor - _runs[i - 1].skor;
            const std::string ubah = d >= 1   ? "<color=#3EE07A>+" + std::to_string(d) + " " + ZupBahasa::T("lebih pas") + "</color>"
                                     : d == 0 ? ZupBahasa::T("nilai sama")
                                              : "<color=#FF5555>" + std::to_string(d) + " " + ZupBahasa::T("salah arah") + "</color>";
            lencana = lencana.empty() ? ubah : lencana + " · " + ubah;
        }
        b.lencana->setText(lencana);
        b.lencana->setColor(i == terbaik && n >= 2 ? CKuning : CRedup);
        // The mark repeats the colour on the graph: orange for the newest run and grey for the
        // comparison, so the row works as a legend for its curve.
        b.warna->setColor(i == n - 1 ? warnaG(GDk) : i == _banding ? warnaG(GBanding) : Color{0.2f, 0.22f, 0.26f, 1});
        b.bg->setColor(i == _banding ? Color{0.12f, 0.14f, 0.18f, 1} : Color{0, 0, 0, 0});
    }
    _l->kosong->gameObject().setActive(n == 0);
    _l->hitung->setText(ZupBahasa::F(NILAI_DI_DAFTAR && _status != S::Standar ? "{0}/{1} · nilai setelan"
                                                                               : "{0}/{1} · tenaga vs standar",
                                     n, SESI_TARIKAN));
}

void DynoSetelanUI::SegarkanMekanik() {
    if (!_l || !_l->mekanik) return;
    _l->mekanik->setText("<color=#FFB80D>" + ZupBahasa::T("Mekanik") + ":</color> " + teksMekanik());
    // The compact strip gets the finished text, colour tags included, so both places show the same
    // advice.
    if (_l->ringkasMekanik) _l->ringkasMekanik->setText(_l->mekanik->text());
}

// The branches are in order of priority: a pull in progress, a hot engine, a waiting time, pulls
// left, and at last a full session. The first that applies decides what TARIK says.
void DynoSetelanUI::SegarkanTombol() {
    if (!_l || !_l->tarik) return;
    const bool sibuk = Sibuk();
    const Color gelap{0.1f, 0.07f, 0, 1}, coklat{0.35f, 0.26f, 0, 1};
    // The normal look is set first and the branches below change only what differs, so no colour
    // from an earlier state is left behind.
    _l->tarik->setInteractable(!sibuk);
    _l->tarikBg->setColor(sibuk ? Color{0.45f, 0.36f, 0.1f, 1} : CKuning);
    _l->tarikTeks->setColor(gelap);
    _l->tarikKecil->setColor(coklat);
    const int n = static_cast<int>(_runs.size());
    const int sisa = JedaSisa();
    if (sibuk) {
        _l->tarikTeks->setText(ZupBahasa::T("MENARIK"));
        _l->tarikKecil->setText("");
    } else if (_r.KunciPanas()) {
        // A hot engine blocks the button altogether. The waiting time below leaves it pressable,
        // since there the button itself offers the way to skip the wait.
        _l->tarik->setInteractable(false);
        _l->tarikBg->setColor({0.55f, 0.1f, 0.1f, 1});
        _l->tarikTeks->setText(ZupBahasa::T("MESIN PANAS"));
        _l->tarikTeks->setColor(Color::white());
        _l->tarikKecil->setText(ZupBahasa::F("tunggu dingin · {0}°C", bulat(MesinSuhu::KeCelsius(_r.SuhuDyno()))));
        _l->tarikKecil->setColor({1, 0.85f, 0.8f, 1});
    } else if (sisa > 0) {
        _l->tarikBg->setColor({0.16f, 0.3f, 0.55f, 1});
        _l->tarikTeks->setText(ZupBahasa::T("NONTON IKLAN"));
        _l->tarikTeks->setColor(Color::white());
        _l->tarikKecil->setText(ZupBahasa::F("atau tunggu {0}", Jam(sisa)));
        _l->tarikKecil->setColor({0.85f, 0.9f, 1, 1});
    } else if (n < SESI_TARIKAN) {
        _l->tarikTeks->setText(ZupBahasa::T("TARIK"));
        // Counts down the pulls left in the session: with a limit of 5 and two runs listed it
        // shows 3.
        _l->tarikKecil->setText(ZupBahasa::F("gas penuh · sisa {0}", SESI_TARIKAN - n));
    } else {
        _l->tarikTeks->setText(ZupBahasa::T("SESI BARU"));
        _l->tarikKecil->setText(BIAYA_SESI > 0 ? Ribu(BIAYA_SESI) + " " + ZupBahasa::T("koin") : ZupBahasa::T("gratis"));
    }
    const bool standar = _status == S::Standar;
    // Compares the knobs with what is stored, so SIMPAN goes grey after saving and wakes up as
    // soon as a knob differs.
    const bool tersimpan = _status == S::Disetel && SamaDenganTersimpan();
    _l->simpan->setInteractable(!sibuk && !standar && !tersimpan);
    _l->simpanKecil->setText(ZupBahasa::T(standar ? "mesin standar"
                                          : tersimpan ? "sudah tersimpan"
                                          : SudahDitarik() ? "berlaku di semua balapan"
                                                           : "tarik dulu"));
    _l->racikan->setInteractable(!sibuk);
    int part = 0;
    if (EngineTuningManager* m = EngineTuningManager::Instance.get())
        for (int s = 0; s < kEngineSlotCount; ++s) {
            const auto slot = static_cast<EngineSlotType>(s);
            // Counts the slots that apply to this bike and hold a part, so an id left in a slot
            // the bike does not use is not included.
            if (EngineTuningManager::SlotBerlaku(_motorID, slot) && !m->GetEquippedPartID(_motorID, slot).empty()) ++part;
        }
    _l->racikKecil->setText(ZupBahasa::F("{0} part terpasang", part) +
                            (_status == S::Belum ? " · " + ZupBahasa::T("perlu setel") : ""));
    _l->reset->setInteractable(!sibuk && !standar && _nilai != Pabrik);
    _l->hapus->setInteractable(!sibuk && n > 0);
}

void DynoSetelanUI::SegarkanJudulGrafik() {
    // During a pull the title belongs to JudulMenarik, which shows the running rpm; returning here
    // keeps a refresh from overwriting it.
    if (!_l || !_l->judulGrafik || _tarikJalan) return;
    if (_runs.empty()) {
        _l->judulGrafik->setText(ZupBahasa::T("Belum ada tarikan"));
        return;
    }
    const Tarikan& t = _runs.back();
    _l->judulGrafik->setText(ZupBahasa::F("Tarikan {0}", static_cast<int>(_runs.size())) + ": <color=#FF6A1F>" +
                             ZupBahasa::T("tenaga") + " " + TeksDk(t.dkP) + " (" + Ribu(t.rpmDk) +
                             " rpm)</color> · <color=#3EE0B0>" + ZupBahasa::T("torsi") + " " + TeksNm(t.nmP) + " (" +
                             Ribu(t.rpmNm) + " rpm)</color>");
}

// Writes to the compact strip just when that mode is on. SegarkanRingkas leaves the strip alone
// during a pull, so the two do not compete.
void DynoSetelanUI::JudulMenarik(int rpm) {
    if (!_l) return;
    const std::string s = ZupBahasa::T("MENARIK") + " · " + Ribu(rpm) + " rpm";
    if (_l->judulGrafik) _l->judulGrafik->setText(s);
    if (_ringkas && _l->ringkasHasil) _l->ringkasHasil->setText(s);
}

void DynoSetelanUI::SetRingkas(bool on) {
    // The choice is stored before the guard, so it is remembered even when there is no panel yet.
    _ringkas = on;
    if (!_l || !_l->panel) return;
    _l->angkaGo->setActive(!on);
    _l->grafik->setActive(!on);
    _l->tarikan->setActive(!on);
    _l->ringkas->gameObject().setActive(on);
    _l->panelBg->setColor({0.03f, 0.04f, 0.055f, on ? 0.0f : 0.93f});
    // An invisible background would still take taps, so catching is switched off together with its
    // colour. Taps between the remaining parts can then reach what lies behind the panel.
    _l->panelBg->setRaycastTarget(!on);
    _l->lihat->setText(ZupBahasa::T(on ? "LAYAR PENUH" : "LIHAT MOTOR"));
    // The strip is not updated while it is hidden, so it has to catch up at the moment it appears.
    SegarkanRingkas();
}

void DynoSetelanUI::SegarkanRingkas() {
    // Nothing is done outside the compact mode, because SetRingkas calls this again when the strip
    // is shown.
    if (!_l || !_ringkas || _tarikJalan || !_l->ringkasHasil) return;
    if (_runs.empty()) {
        _l->ringkasHasil->setText(ZupBahasa::T("Belum ada tarikan · tekan TARIK"));
    } else {
        const Tarikan& t = _runs.back();
        std::string s = ZupBahasa::F("Tarikan {0}", static_cast<int>(_runs.size())) + " · " + ZupBahasa::T("tenaga") +
                        " <color=#FF6A1F>" + TeksDk(t.dkP) + "</color> · " + ZupBahasa::T("top speed") + " " + Kmj(t.speed) +
                        " km/j · ";
        // The score is added under the same conditions as in the run log, so strip and list do not
        // disagree about a pabrik run.
        if (!t.pabrik && NILAI_DI_DAFTAR) s += ZupBahasa::F("nilai {0}%", t.skor) + " · ";
        _l->ringkasHasil->setText(s + Hasil(_runs, static_cast<int>(_runs.size()) - 1));
    }
    if (_l->ringkasMekanik && _l->mekanik) _l->ringkasMekanik->setText(_l->mekanik->text());
}

}  // namespace zup::game
