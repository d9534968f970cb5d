// The stock replicas: the instrument clusters of eighteen real models, drawn with
// the glass kit in 1200-unit glass space. Each is a fixed layout; its needles,
// digits, lamps and bars follow the readout through the kit's updaters. A name
// beginning "M_" goes to the per-model dashes, any other to the stock layout.
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/lights/SpeedoLCDBar.h"
#include "platform/core/Core.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

using S = SpeedoLCDBar;

// Dark dial faces and the ink of ticks, numbers and labels.
const Color& muka() {
    // Parsed on the first call and then reused, so no colour parsing happens during static
    // initialisation.
    static const Color c = S::C("#0b0c0e");
    return c;
}
const Color& tinta() {
    static const Color c = S::C("#f4f6f8");
    return c;
}
Color c(std::string_view html) { return S::C(html); }

// Lies above every scale used here, the largest being 160, so a dial given this start has no red
// zone.
constexpr float TANPA_MERAH = 999;
// Named strings with static lifetime, because Lampu and the local lamp tables hold the kind by
// reference.
const std::string KANAN = "kanan", KIRI = "kiri", HI = "hi", SELALU = "selalu", ISS = "iss", ECO = "eco", N = "n",
                  MATI;

// One indicator lamp of a replica; `jenis` says what lights it.
struct Lampu {
    // Position and text size in glass units.
    float x, y, ukuran;
    const char* teks;
    const char* warna;
    const std::string& jenis;
};

// Creates the lamps in list order. Colours stay as text in the tables and are parsed here; a
// replica that already holds a parsed colour calls Lmp directly.
void lampu(S& s, std::initializer_list<Lampu> daftar) {
    for (const Lampu& l : daftar) s.Lmp(l.x, l.y, l.ukuran, l.teks, c(l.warna), l.jenis);
}

// A dial whose numbers are always shown.
S::DialInfo dial(S& s, Vector2 pusat, Vector2 nol, Vector2 penuh, float maks, float langkah, const Color& tik,
                 const Color& angka, float merah, float ukuran, float fTik, float fAngka, float fPanjang) {
    // The dial is given by its centre and the points where zero and full scale lie, so the sweep
    // follows from the layout. Ticks, numbers and tick length are fractions of the radius, while
    // the number size is in glass units.
    return s.Dial(true, pusat.x, pusat.y, nol, penuh, maks, langkah, tik, angka, merah, ukuran, fTik, fAngka,
                  fPanjang);
}

// A dial with the needle's zero at lower left: (432, 538) is 168 left of and 138 below the centre.
// The full mark lies right and slightly below, so the scale sweeps clockwise over the top.
void MioM3(S& s) {
    auto d = dial(s, {600, 400}, {432, 538}, {800, 470}, 140, 20, tinta(), tinta(), TANPA_MERAH, 30, 0.95f, 0.8f,
                  0.12f);
    // The two factors multiply the dial radius. Starting at 1.12, this band lies outside the
    // ticks, whose outer ends are at 0.95.
    s.Pita(d, 1.12f, 1.32f, {"#e8e02a", "#e8e02a", "#3b3bd8", "#3b3bd8", "#9b2bd8", "#d82b2b", "#d82b2b"});
    s.Pita(d, 0.5f, 0.6f, {"#2bd6e8"});
    s.Tks(600, 320, 26, "km/h", tinta(), 1);
    // The scale passed to the needle must equal the one the dial was built with, here 140, or it
    // would point between the wrong numbers.
    s.JarumD(d, 140, c("#ff3b1f"), false, 0.95f);
    s.Digit7(600, 660, 200, 50, 6, c("#e8ecef"), true, nullptr);
    lampu(s, {{470, 600, 30, "<", "#3ee070", KIRI},
              {730, 600, 30, ">", "#3ee070", KANAN},
              {560, 720, 26, "HI", "#2bd6e8", HI},
              {640, 720, 26, "FI", "#ff3b30", SELALU}});
}

// The face disc and side plates are created first, so that the dial, texts and lamps made
// afterwards lie over them.
void VarioKarbu(S& s) {
    s.Bul(600, 245, 470, 470, muka());
    s.Kot(180, 240, 280, 170, c("#1c1e22"));
    s.Kot(1010, 240, 280, 170, c("#1c1e22"));
    // Scale to 140 in steps of 20, with the red zone starting at 100.
    auto d = dial(s, {600, 250}, {440, 325}, {760, 330}, 140, 20, tinta(), tinta(), 100, 26, 0.95f, 0.75f, 0.12f);
    s.Pita(d, 1.02f, 1.2f, {"#ff2d2d"});
    s.Tks(600, 165, 20, "Km/h", tinta(), 1);
    s.OdoT(600, 205, 26, c("#f0f0f0"), "");
    s.JarumD(d, 140, c("#ff3b1f"), false, 0.95f);
    lampu(s, {{260, 150, 34, "<", "#ffe02a", KIRI},
              {935, 150, 34, ">", "#ffe02a", KANAN},
              {180, 265, 26, "TEMP", "#ff3b30", SELALU},
              {255, 300, 26, "HI", "#2bd6e8", HI}});
    s.BensinJarum(1000, 270, 75, c("#f0f0f0"));
}

// Twin dials, speed on the left and engine speed on the right, with a digital panel between them.
// Both share the outer band colours in luar.
void Xmax2018(S& s) {
    const std::vector<std::string> luar = {"#2bb6ff", "#2bd6ff", "#3ee070", "#c8e02a", "#ffd21f", "#ff8a1a", "#ff3b30"};
    s.Bul(320, 235, 340, 340, muka());
    // TandaiRpm(true) and TandaiRpm(false) bracket the parts of the right-hand gauge. Each opening
    // call needs its closing one, or parts made later for the speed side would fall under the mark
    // too.
    s.TandaiRpm(true);
    s.Bul(880, 235, 340, 340, muka());
    s.TandaiRpm(false);
    s.Kot(600, 200, 210, 180, c("#08131c"));
    // Zero lies straight below the centre and full scale straight to the right, so the scale
    // sweeps 270 degrees clockwise.
    auto d = dial(s, {318, 228}, {318, 330}, {440, 228}, 160, 20, tinta(), tinta(), 140, 22, 1.25f, 1.08f, 0.1f);
    s.Pita(d, 1.32f, 1.52f, luar);
    s.Pita(d, 0.86f, 0.96f, {"#2b8bff"});
    s.JarumD(d, 160, c("#ff3b1f"), false, 1);
    s.TandaiRpm(true);
    auto r = dial(s, {880, 228}, {880, 330}, {1002, 228}, 9, 1, tinta(), tinta(), 8, 24, 1.25f, 1.08f, 0.1f);
    s.Pita(r, 1.32f, 1.52f, luar);
    s.Pita(r, 0.86f, 0.96f, {"#2b8bff"});
    // The dial is numbered 0..9 but the needle's scale is 9000, since it reads raw revolutions:
    // 4500 rpm points midway between 4 and 5. The true flag selects engine speed instead of road
    // speed.
    s.JarumD(r, 9000, c("#ff3b1f"), true, 1);
    s.TandaiRpm(false);
    s.Tks(318, 175, 18, "km/h", tinta(), 0);
    s.TandaiRpm(true);
    s.Tks(880, 175, 18, "x1000 r/min", tinta(), 0);
    s.TandaiRpm(false);
    // An upright gauge of six segments, 26 wide and 160 high; the last colour is the one for
    // empty.
    s.Bensin(520, 200, 26, 160, 6, c("#3ee070"), true, c("#ff3b30"));
    s.Lmp(600, 150, 28, "TCS ON", c("#e8e02a"), SELALU);
    s.Digit7(600, 205, 120, 40, 3, c("#ff3b30"), false, nullptr);
    s.OdoT(600, 255, 22, c("#ff3b30"), "");
    lampu(s, {{440, 108, 22, "<", "#3ee070", KIRI},
              {760, 108, 22, ">", "#3ee070", KANAN}});
}

// Has no face disc of its own: ticks and numbers lie straight on the glass background.
void MioSporty(S& s) {
    const Color putih = c("#f6f7f8");
    auto d = dial(s, {600, 465}, {380, 445}, {790, 450}, 140, 20, putih, putih, TANPA_MERAH, 30, 1, 1, 0.12f);
    s.Pita(d, 0.9f, 1.12f, {"#575b60"});
    s.Pita(d, 0.72f, 0.8f, {"#575b60"});
    // The odometer window sits inside the dial, 80 units above its centre. It's made before the
    // needle, which therefore passes over it.
    s.Kot(600, 385, 190, 44, c("#111214"));
    s.Digit7(600, 385, 175, 36, 5, c("#f2f2f2"), true, nullptr);
    s.JarumD(d, 140, c("#ff3b1f"), false, 1.05f);
    s.BensinJarum(985, 265, 95, c("#575b60"));
    lampu(s, {{200, 175, 30, "HI", "#4a6dff", HI},
              {330, 155, 30, "<", "#3ee070", KIRI},
              {390, 155, 30, ">", "#3ee070", KANAN}});
    // A plain disc with no updater: it stays as drawn.
    s.Bul(790, 165, 90, 90, c("#9a9ea3"));
}

// Fully digital, with no dial or needle. The plate spans x 190..990 and y 245..495, and the gauges
// and digits are laid out inside it, while the lamps sit above.
void Vario150(S& s) {
    const Color putih = c("#f2f2ff");
    s.Kot(590, 370, 800, 250, c("#3742ad"));
    lampu(s, {{725, 95, 40, "A", "#3ee070", ISS},
              {300, 95, 34, "<", "#3ee070", KIRI},
              {880, 95, 34, ">", "#3ee070", KANAN}});
    s.Bensin(255, 355, 40, 120, 6, putih, true, c("#ff3b30"));
    s.Digit7(390, 370, 230, 210, 3, putih, false, nullptr);
    s.Tks(640, 280, 26, "km/h", putih, 0);
    s.JamT(905, 280, 46, putih);
    s.Digit7(850, 380, 220, 46, 6, putih, true, nullptr);
    // The first and third arguments are the two ends, so the bar is 390 wide. Its 24 segments over
    // 12000 rpm stand for 500 rpm each.
    s.BarRpm(570, 435, 960, 14, 24, putih, c("#ff7a7a"), 12000);
}

// Digits only, with the speed in the middle and an engine speed bar on either side.
void Vario125(S& s) {
    s.Digit7(600, 205, 270, 150, 3, tinta(), false, nullptr);
    lampu(s, {{235, 125, 34, "<", "#4fb4ff", KIRI},
              {355, 90, 26, "FI", "#ff9a1f", SELALU},
              {320, 160, 28, "!", "#ffd21f", SELALU},
              {840, 95, 26, "HI", "#ffd21f", HI},
              {935, 120, 34, ">", "#ffd21f", KANAN},
              {850, 155, 26, "OIL", "#ff3b30", SELALU},
              {1065, 200, 30, "A", "#3ee070", ISS}});
    s.BarRpm(240, 210, 430, 36, 7, c("#f2f2f2"), c("#ff3b30"), 12000);
    // The right bar has a full scale of 13000 against 12000 on the left, so at the same engine
    // speed it fills a little later: about 1857 rpm per segment against 1714.
    s.BarRpm(790, 210, 950, 36, 7, c("#f2f2f2"), c("#ff3b30"), 13000);
    // The fuel level appears twice, as ten segments lying flat here and as eight standing upright
    // below.
    s.Bensin(600, 305, 720, 18, 10, c("#2bb6ff"), false, c("#ff3b30"));
    s.Bensin(150, 365, 40, 220, 8, c("#e8e8e8"), true, c("#ff3b30"));
    s.Digit7(450, 410, 280, 60, 6, c("#e8e8e8"), true, nullptr);
    s.JamT(800, 410, 44, c("#e8e8e8"));
}

void LedOld(S& s) {
    const Color abu = c("#dfe3e8");
    s.Kot(600, 300, 760, 420, c("#26292e"));
    // Both end points lie 68 above the centre and 252 to the side, so the scale is a shallow arc
    // of about 150 degrees, with red from 120.
    auto d = dial(s, {600, 345}, {348, 277}, {852, 277}, 140, 20, abu, abu, 120, 28, 0.94f, 0.76f, 0.12f);
    s.Pita(d, 1.0f, 1.08f, {"#9aa1aa"});
    // The hub is created before the needle, so that the needle crosses over it.
    s.Bul(600, 345, 70, 90, c("#e6e9ec"));
    s.JarumD(d, 140, c("#ff3b1f"), false, 0.95f);
    s.Digit7(600, 245, 150, 34, 6, c("#cfe8ff"), true, nullptr);
    lampu(s, {{150, 213, 26, "HI", "#2bd6ff", HI},
              {228, 198, 26, "FI", "#ff3b30", SELALU},
              {300, 420, 30, "<", "#3ee070", KIRI},
              {900, 420, 30, ">", "#3ee070", KANAN}});
}

// Everything is laid out around a large face whose centre is at y 560, so the dial reaches far
// down the glass.
void BeatFi(S& s) {
    s.Bul(600, 560, 760, 760, muka());
    auto d = dial(s, {600, 580}, {348, 690}, {850, 690}, 140, 20, tinta(), tinta(), TANPA_MERAH, 34, 0.9f, 0.72f,
                  0.12f);
    s.Pita(d, 1.02f, 1.2f,
           {"#ff9ab0", "#ff2d2d", "#ff5a1f", "#ff8a1a", "#ffd21f", "#ff8a1a", "#ff2d2d", "#ff9ab0"});
    s.Pita(d, 0.95f, 0.99f, {"#2bc5e8"});
    s.Tks(600, 440, 30, "Km/h", tinta(), 1);
    // The one replica here that gives its digits a backing colour; the others pass null.
    s.Digit7(600, 495, 180, 34, 6, c("#9db4ff"), true, "#1b2440");
    s.JarumD(d, 140, c("#ff3b1f"), false, 0.95f);
    // The plate comes before the label drawn on it, whose ink is dark and needs this bright
    // ground. That label is always lit and doesn't follow the turn signals.
    s.Kot(610, 190, 260, 70, c("#c8cc2a"));
    lampu(s, {{610, 190, 44, "<  >", "#202020", SELALU},
              {270, 330, 34, "FI", "#4a7dff", SELALU},
              {940, 340, 34, "HI", "#4a7dff", HI}});
    s.Bensin(600, 800, 200, 16, 8, c("#2bd6e8"), false, c("#e8d42b"));
}

// Combines a needle with a digital readout of the speed.
void BeatDG1(S& s) {
    const Color abu = c("#dfe4ea");
    s.Bul(590, 440, 400, 400, muka());
    // Zero is at lower left and full scale at upper right, a sweep of about 187 degrees, which
    // leaves the right side free for the digital box.
    auto d = dial(s, {590, 440}, {515, 560}, {705, 300}, 140, 20, abu, abu, 120, 26, 0.94f, 0.74f, 0.12f);
    s.JarumD(d, 140, c("#ff3b1f"), false, 0.95f);
    s.Kot(770, 395, 200, 90, c("#2a2f35"));
    s.Digit7(770, 385, 170, 50, 3, c("#7fe9ff"), false, nullptr);
    lampu(s, {{470, 215, 26, "<", "#3ee070", KIRI},
              {600, 190, 26, "HI", "#4a8dff", HI},
              {720, 215, 26, ">", "#3ee070", KANAN}});
}

// Like BeatDG1 a needle plus a digital speed, but larger and with its lamps set in an arch.
void BeatDG2(S& s) {
    s.Bul(505, 640, 770, 770, muka());
    auto d = dial(s, {515, 590}, {395, 860}, {780, 400}, 140, 20, tinta(), tinta(), 120, 40, 0.92f, 0.72f, 0.12f);
    s.Pita(d, 0.97f, 1.04f, {"#c9ced6"});
    s.JarumD(d, 140, c("#ff3b1f"), false, 0.95f);
    s.Kot(905, 600, 430, 200, c("#0e1a26"));
    s.Digit7(880, 580, 330, 110, 3, c("#7fe9ff"), false, nullptr);
    s.Tks(1050, 650, 30, "km/h", c("#7fe9ff"), 0);
    struct L {
        const char* teks;
        const char* warna;
        const std::string& jenis;
    };
    // This array hides the helper function of the same name inside this body, so the loop has to
    // call Lmp itself.
    const L lampu[6] = {{"<", "#3ee070", KIRI},  {"!", "#ff3b30", MATI},      {"HI", "#4a7dff", HI},
                        {"N", "#3ee070", N},     {"FI", "#ffb21f", SELALU},   {">", "#ff3b30", KANAN}};
    // Spreads the lamps 140 apart and lifts them by half a sine wave: the first and last stay at y
    // 245, the second rises to about 210 and the third to about 188.
    for (int i = 0; i < 6; ++i)
        s.Lmp(170 + 140.0f * i, 245 - 60 * std::sin(3.14159265f * i / 5), 36, lampu[i].teks, c(lampu[i].warna),
              lampu[i].jenis);
}

// Digital, with fuel on the left and a temperature column on the right that is built by hand from
// segments.
void NmaxOld(S& s) {
    const Color krem = c("#e8e8c8"), merah = c("#ff3b30");
    s.Bul(600, 560, 1000, 960, c("#24272e"));
    s.Kot(600, 620, 620, 500, c("#25356e"));
    s.JamT(600, 410, 70, c("#f2f2ff"));
    s.Digit7(650, 560, 330, 180, 3, tinta(), false, nullptr);
    s.Tks(770, 685, 26, "km/h", tinta(), 0);
    s.Bensin(330, 570, 60, 360, 6, krem, true, merah);
    // Shared, because the updater goes on using the bar after this function has returned.
    auto bar = std::make_shared<S::BarW>();
    for (int i = 0; i < 6; ++i) {
        const Color& w = i < 4 ? krem : merah;
        // Built from the bottom up, 65 units apart, from y 735 to 410. The two top segments are
        // red, and the order of adding is the order in which they light.
        bar->Tambah(s.Kot(880, 735 - 65.0f * i, 60, 50, w), w);
    }
    // The scale here is 30..100, unlike the 40..100 of BarSuhu: a reading of 65 is half of it. s
    // is captured by reference, so it must be the same object that stores and runs this updater.
    s.TambahUpd([&s, bar] { bar->Set(S::SegLit(static_cast<float>(s.dSuhu - 30), 70, 6)); });
    s.Tks(680, 738, 26, "F/ECO", tinta(), 0);
    // These lamps skip the table so that they can use the already parsed merah and sit beside it
    // in any order.
    s.Lmp(160, 425, 30, "FI", c("#ffb21f"), SELALU);
    s.Lmp(155, 575, 30, "!", merah, MATI);
    s.Lmp(1060, 420, 30, "HI", c("#4a8dff"), HI);
    s.Lmp(1060, 575, 30, "TEMP", merah, MATI);
    lampu(s, {{425, 165, 50, "<", "#3ee070", KIRI},
              {780, 165, 50, ">", "#3ee070", KANAN}});
}

void Scoopy2017(S& s) {
    // The end points lie some 380 units out, and the factors bring the drawing back in: ticks end
    // at 0.7 and numbers sit at 0.56 of that radius. A change to the end points rescales
    // everything, bands included.
    auto d = dial(s, {560, 430}, {178, 508}, {932, 487}, 140, 20, tinta(), tinta(), TANPA_MERAH, 36, 0.7f, 0.56f,
                  0.12f);
    s.Pita(d, 0.75f, 0.86f,
           {"#ff6a9a", "#4f8bff", "#ff7a1a", "#2bd6e8", "#ffb21f", "#ff7a1a", "#ff3b30", "#ff6a9a"});
    s.Pita(d, 0.71f, 0.735f, {"#2bd6c8"});
    s.Tks(330, 578, 30, "KM/H", tinta(), 0);
    // At 0.68 the needle ends just short of the ticks, which stop at 0.7.
    s.JarumD(d, 140, c("#ff3b1f"), false, 0.68f);
    s.Lmp(812, 510, 34, "ECO", c("#3ee03e"), ECO);
    // Two nested plates form a frame: the outer is 40 units larger each way, and its centre is 5
    // lower.
    s.Kot(600, 855, 420, 190, c("#7ff2ee"));
    s.Kot(600, 850, 380, 150, c("#d4dad6"));
    s.Digit7(600, 835, 330, 70, 6, c("#30363a"), true, nullptr);
    // Lit and empty share one dark colour, chosen to read on the light plate.
    s.Bensin(610, 905, 300, 14, 8, c("#30363a"), false, c("#30363a"));
    lampu(s, {{280, 880, 40, "HI", "#2a4bff", HI},
              {935, 870, 40, "A", "#3ee03e", ISS},
              {378, 1052, 40, "<>", "#3ee03e", KIRI},
              {845, 1040, 34, "FI", "#ff3b30", SELALU}});
}

// A central dial flanked by two bright plates that carry the turn arrows in dark ink.
void VarioKzr(S& s) {
    s.Bul(600, 330, 480, 480, c("#152a6b"));
    // Ticks are yellow and numbers near white, the one place here where a dial gets its tick
    // colour from a literal apart from BeatESP.
    auto d = dial(s, {600, 333}, {462, 455}, {744, 455}, 140, 20, c("#ffe02a"), tinta(), 120, 26, 0.95f, 0.76f,
                  0.12f);
    s.Pita(d, 1.02f, 1.16f, {"#ff5a1f", "#ff2d2d", "#ff2d2d", "#ff5a1f"});
    s.Pita(d, 1.18f, 1.24f, {"#2bd6ff"});
    // An inner disc for the unit label and the needle's root, so both are made after it.
    s.Bul(600, 330, 200, 200, c("#1a1c20"));
    s.Tks(600, 290, 22, "Km/h", c("#ffe02a"), 1);
    s.JarumD(d, 140, c("#ff3b1f"), false, 0.95f);
    s.Kot(260, 400, 120, 200, c("#e8e02a"));
    s.Lmp(260, 400, 40, "<", c("#202020"), KIRI);
    // The right plate has to come before the table below, whose first entry is the arrow drawn on
    // it.
    s.Kot(940, 400, 120, 200, c("#e8e02a"));
    lampu(s, {{940, 400, 40, ">", "#202020", KANAN},
              {280, 175, 30, "HI", "#2bd6ff", HI},
              {930, 175, 30, "FI", "#ff3b30", SELALU}});
    s.Kot(600, 640, 270, 110, c("#7fe6ff"));
    s.Digit7(600, 655, 230, 50, 6, c("#103a4a"), true, nullptr);
    s.Bensin(600, 605, 220, 12, 8, c("#103a4a"), false, c("#103a4a"));
}

// Digital, with a full row of lamps along the top edge and one plate below for speed, clock,
// odometer and engine speed.
void Vario160(S& s) {
    struct L {
        const char* teks;
        const char* warna;
        const std::string& jenis;
    };
    const L lampu[10] = {{"FI", "#ff8a1a", SELALU}, {"<", "#3ee070", KIRI},  {"!", "#ffd21f", MATI},
                         {"HI", "#2bd6e8", HI},     {"OIL", "#ff8a1a", MATI}, {"TEMP", "#ff3b30", MATI},
                         {"A", "#3ee070", ISS},     {"BAT", "#ff3b30", MATI}, {">", "#3ee070", KANAN},
                         {"ABS", "#ff3b30", MATI}};
    // Ten lamps 76 units apart, from x 255 to 939, all at y 75. An added entry needs both the
    // array size and the loop bound raised, and the row then grows to the right.
    for (int i = 0; i < 10; ++i) s.Lmp(255 + 76.0f * i, 75, 22, lampu[i].teks, c(lampu[i].warna), lampu[i].jenis);
    s.Kot(600, 255, 680, 150, c("#1f2a3a"));
    s.Digit7(430, 255, 250, 130, 3, tinta(), false, nullptr);
    s.Tks(640, 205, 26, "km/h", c("#7fd8ff"), 0);
    s.JamT(870, 205, 34, c("#ffd21f"));
    // Fixed text: no updater changes it.
    s.Tks(760, 232, 16, "TOTAL  TRIP A B  AVG", c("#7fb4ff"), 0);
    s.Digit7(760, 262, 200, 34, 6, c("#ff9a3a"), true, nullptr);
    // 300 units wide with 24 segments, so each takes 12.5 units and stands for 500 rpm.
    s.BarRpm(580, 298, 880, 12, 24, c("#3ee070"), c("#ff3b30"), 12000);
}

void BeatESP(S& s) {
    s.Bul(565, 395, 500, 500, muka());
    // Zero lies almost straight below the centre and full scale at upper right, a sweep of about
    // 205 degrees that leaves room for the panel on the right.
    auto d = dial(s, {560, 400}, {515, 620}, {700, 215}, 140, 20, c("#c9cfd8"), c("#dfe3ea"), 100, 34, 0.92f, 0.72f,
                  0.12f);
    // Seven colours for the seven steps of 20 up to 140. The last two are red, in line with the
    // red zone that starts at 100, so a changed scale calls for a changed list.
    s.Pita(d, 0.98f, 1.12f, {"#8e96a3", "#8e96a3", "#8e96a3", "#8e96a3", "#8e96a3", "#b31a1a", "#d01c1c"});
    s.JarumD(d, 140, c("#ff3b1f"), false, 0.95f);
    // The light panel is made before the odometer and fuel bar, whose dark ink shows only against
    // it.
    s.Kot(815, 385, 290, 110, c("#c9d3d2"));
    s.Digit7(815, 370, 250, 56, 6, c("#20262a"), true, nullptr);
    s.Bensin(815, 422, 250, 10, 8, c("#20262a"), false, c("#20262a"));
    lampu(s, {{780, 165, 30, "<>", "#e2e02a", KIRI},
              {850, 230, 30, "HI", "#2bb6e8", HI},
              {860, 535, 30, "FI", "#ff6a1a", SELALU},
              {790, 590, 30, "A", "#3ee03e", ISS},
              {665, 575, 26, "ECO", "#3ee03e", ECO}});
}

void BeatKarbu(S& s) {
    s.Bul(600, 400, 520, 520, muka());
    // The end points are mirrored 230 units to each side and 55 below the centre, giving a sweep
    // of about 207 degrees. The dial centre sits 35 above that of the face disc.
    auto d = dial(s, {600, 365}, {370, 420}, {830, 420}, 140, 20, tinta(), tinta(), TANPA_MERAH, 30, 0.93f, 0.72f,
                  0.12f);
    s.Pita(d, 1.0f, 1.12f,
           {"#ff7a9a", "#ff2d2d", "#ff7a1a", "#ffd21f", "#ffd21f", "#ff7a1a", "#ff2d2d", "#ff9ab0"});
    s.Pita(d, 0.95f, 0.99f, {"#4f5bff"});
    s.JarumD(d, 140, c("#ff3b1f"), false, 0.95f);
    s.OdoT(600, 300, 22, c("#e8ecef"), "");
    // Ground for the fuel bar and the two lamps, so it precedes them.
    s.Kot(600, 520, 360, 110, c("#17191c"));
    s.Bensin(600, 545, 260, 18, 8, c("#4fd1ff"), false, c("#ff3b30"));
    lampu(s, {{500, 490, 26, "<>", "#3ee070", KIRI},
              {700, 490, 24, "HI", "#4a8dff", HI}});
}

// A wide arc above a digital panel.
void VespaSprint(S& s) {
    const Color biru = c("#7fe9ff");
    // Long ticks whose outer ends lie at twice the radius.
    auto d = dial(s, {600, 245}, {440, 245}, {760, 235}, 140, 20, tinta(), tinta(), TANPA_MERAH, 26, 2.0f, 1.18f,
                  0.55f);
    // Made after the dial and before the needle: it covers the middle of the dial but not the
    // needle.
    s.Bul(600, 245, 200, 120, c("#1c1d20"));
    // The length of 1.9 goes with the ticks ending at 2.0: the radius is only 160, so the needle
    // reaches about 304 units, close to the outer ends at 320.
    s.JarumD(d, 140, c("#ff3b1f"), false, 1.9f);
    s.Kot(600, 450, 420, 220, c("#141619"));
    s.Digit7(600, 395, 170, 80, 3, biru, false, nullptr);
    s.Bensin(395, 420, 40, 90, 5, biru, true, c("#ff3b30"));
    s.JamT(530, 490, 30, biru);
    s.OdoT(690, 490, 30, biru, "");
    lampu(s, {{240, 295, 34, "<", "#3ee070", KIRI},
              {965, 275, 34, ">", "#3ee070", KANAN},
              {912, 255, 26, "FI", "#ff3b30", SELALU},
              {450, 570, 30, "N", "#3ee070", N},
              {575, 578, 26, "!", "#ff3b30", SELALU},
              {705, 575, 26, "HI", "#4a6dff", HI},
              {765, 560, 26, "A", "#ffb21f", ISS}});
}

// Digital only: a single plate spanning x 435..765 holds speed, odometer, engine speed and clock,
// with the lamps in groups on both sides.
void PCX(S& s) {
    const Color lembut = c("#d8dcff");
    s.Kot(600, 245, 330, 320, c("#2f3252"));
    s.Digit7(600, 150, 200, 110, 3, tinta(), false, nullptr);
    s.Tks(705, 210, 22, "km/h", tinta(), 0);
    s.Digit7(600, 250, 220, 36, 6, lembut, true, nullptr);
    // 18 segments over 12000 rpm, so each stands for about 667 rpm.
    s.BarRpm(470, 295, 730, 14, 18, lembut, c("#ff7a7a"), 12000);
    s.JamT(600, 340, 30, lembut);
    lampu(s, {{290, 140, 40, "<", "#3ee070", KIRI},
              {905, 140, 40, ">", "#3ee070", KANAN},
              {232, 210, 26, "HI", "#4a6dff", HI},
              {290, 210, 26, "FI", "#ffb21f", SELALU},
              {930, 210, 26, "A", "#3ee070", ISS},
              {990, 210, 26, "TEMP", "#ff3b30", MATI},
              {1050, 210, 26, "OIL", "#ffd21f", MATI}});
}

// Ties a design name to the function that draws it. A plain function pointer is enough, as the
// builders keep no state and get the display as an argument.
struct Replika {
    std::string_view nama;
    void (*bangun)(S&);
};

// The count is part of the type, so a new replica must raise it. A count above the number of rows
// would still compile and leave entries with an empty name and a null builder, which a lookup of
// an empty name would then find.
constexpr std::array<Replika, 18> REPLIKA = {{{"MioM3", MioM3},
                                              {"VarioKarbu", VarioKarbu},
                                              {"Xmax2018", Xmax2018},
                                              {"MioSporty", MioSporty},
                                              {"Vario150", Vario150},
                                              {"Vario125", Vario125},
                                              {"LedOld", LedOld},
                                              {"BeatFi", BeatFi},
                                              {"BeatDG1", BeatDG1},
                                              {"BeatDG2", BeatDG2},
                                              {"NmaxOld", NmaxOld},
                                              {"Scoopy2017", Scoopy2017},
                                              {"VarioKzr", VarioKzr},
                                              {"Vario160", Vario160},
                                              {"BeatESP", BeatESP},
                                              {"BeatKarbu", BeatKarbu},
                                              {"VespaSprint", VespaSprint},
                                              {"PCX", PCX}}};

// Exact, case-sensitive match, walking the table in order; null means the name isn't a stock
// replica.
const Replika* cariReplika(std::string_view nama) {
    for (const Replika& r : REPLIKA)
        if (r.nama == nama) return &r;
    return nullptr;
}

}  // namespace

// Covers just the table: names beginning "M_" give false here although BangunDesain can draw them.
bool SpeedoLCDBar::AdaReplika(std::string_view nama) { return cariReplika(nama) != nullptr; }

void SpeedoLCDBar::BangunDesain(RectTransform* cv, float H) {
    // The kit must be set up for this canvas before any builder runs, since the builders place
    // everything through it.
    SiapkanKacaKit(cv, H);
    _isiW = cv;
    // The table is asked first, then the prefix: rfind with position 0 tests only the start of the
    // name. Any remaining name, a misspelt one included, falls through to the stock layout instead
    // of failing.
    if (const Replika* r = cariReplika(desainAsli))
        r->bangun(*this);
    else if (desainAsli.rfind("M_", 0) == 0)
        BangunManual();
    else
        BangunAsli(cv, H);
}

}  // namespace zup::game
