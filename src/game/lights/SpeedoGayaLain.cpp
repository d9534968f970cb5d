/*
 * Builds the seven further panel designs of the motorcycle dash and keeps their readings current.
 * BangunGayaLain picks one builder from the design number, and Pasang puts that entry point on the
 * dash's shared design hooks. Each builder first prepares the panel with SiapkanIsi, then creates
 * its widgets, stores handles to them in a local record and registers an updater that copies the
 * dash's d... readings into them. The record also holds the last values shown, so digits, texts
 * and needles are redrawn only when the reading behind them changes. The builders share nothing
 * with one another except the small helpers for text, shift lights and compass.
 */
#include "game/lights/SpeedoGayaLain.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "platform/core/Core.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/text/Culture.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

using G = SpeedoLCDBar::GayaSpeedo;

namespace {

using S = SpeedoLCDBar;

// Rewrites a changing text only when its key changed, so an unchanged frame builds no string.
template <class F>
void tulis(S::TeksD& t, int kunci, F teks) {
    // The text arrives as a callable so that it is built only after the key test fails. The key
    // must therefore change whenever the visible text does; anything the text uses but the key
    // leaves out would stay stale on screen.
    if (kunci != t.cur) t.Set(kunci, teks());
}

// Clamping first bounds the string to six characters, so the unsigned subtraction 6 - s.size()
// can't wrap. 1234 gives "001234"; a negative value gives "000000", and anything above 999999
// stays at "999999" instead of rolling over.
std::string enamDigit(int v) {
    std::string s = std::to_string(std::clamp(v, 0, 999999));
    return std::string(6 - s.size(), '0') + s;
}

// The phone's decimal separator, read when a design is built: reading the culture copies all of
// it, too much for the volts that change on most frames of a ride.
std::string pemisahDesimal() { return Culture::current().decimalSeparator; }

// A count of tenths with one decimal ("12.9"), written without the number formatter.
std::string satuDesimal(int per10, const std::string& pemisah) {
    // Widening before the negation keeps even the lowest int representable as a positive number.
    // The sign is written separately because the whole part can be zero: -5 gives a / 10 = 0 and a
    // % 10 = 5, shown as "-0.5".
    const long long v = per10;
    const long long a = v < 0 ? -v : v;
    std::string s = v < 0 ? "-" : "";
    s += std::to_string(a / 10);
    s += pemisah;
    s += static_cast<char>('0' + a % 10);
    return s;
}

// Lights `n` of the shift lights in the given order of positions.
void lampuShift(std::vector<std::shared_ptr<S::LampuW>>& l, const int* urut, int n) {
    // urut needs at least as many entries as there are lamps, each a valid index into l, with no
    // index repeated. Lamps past the first n are switched off in the same pass, so a falling count
    // needs no separate reset. With the order 0, 4, 1, 3, 2 and n = 2, lamps 0 and 4 light and the
    // other three go dark.
    const int jumlah = static_cast<int>(l.size());
    for (int k = 0; k < jumlah; ++k) l[static_cast<size_t>(urut[k])]->Set(k < n);
}

// Sets the absolute angle about z instead of adding to the present one, so repeated calls don't
// drift. A missing needle is skipped.
void putar(RectTransform* r, float derajat) {
    if (r) r->transform().setLocalRotation(Quaternion::euler(0, 0, derajat));
}

}  // namespace

// The cast accepts any int, and the default branch catches the numbers that no case names, so some
// panel is built whatever g holds.
void SpeedoGayaLain::BangunGayaLain(SpeedoLCDBar& sp, RectTransform* cv, float H, int g) {
    switch (static_cast<G>(g)) {
        case G::VarioLed: BangunVarioLed(sp, cv, H); break;
        case G::BebekDigital: BangunBebekDigital(sp, cv, H); break;
        case G::JarumBiru: BangunJarumBiru(sp, cv, H); break;
        case G::TftLengkung: BangunTftLengkung(sp, cv, H); break;
        case G::RgbPelangi: BangunRgbPelangi(sp, cv, H); break;
        case G::TftRacing: BangunTftRacing(sp, cv, H); break;
        default: BangunEvReady(sp, cv, H); break;
    }
}

// Works on the fraction of 12000 rpm: the first light comes on at 0.68, about 8160 rpm, and each
// further one about 960 rpm later. At 10000 rpm, (0.833 - 0.6) / 0.08 is about 2.9, which floors
// to 2 lights. Below the threshold the quotient is negative, and the clamp turns it into 0.
int SpeedoGayaLain::JumlahShift5(float rpm) {
    return std::clamp(static_cast<int>(std::floor((rpm / 12000.0f - 0.6f) / 0.08f)), 0, 5);
}

// Same scheme on a 14000 rpm scale: the first light comes at about 8470 rpm, then one more for
// each 770 rpm or so, with the seventh near 13090. At 11000 rpm, (0.786 - 0.55) / 0.055 is about
// 4.3, so 4 lights are lit.
int SpeedoGayaLain::JumlahShift7(float rpm) {
    return std::clamp(static_cast<int>(std::floor((rpm / 14000.0f - 0.55f) / 0.055f)), 0, 7);
}

// Rounds the heading to the nearest quarter turn, then translates clockwise order (N, E, S, W)
// into lamp order (N, S, W, E) through the table. 90 gives quarter 1 and lamp 3, east. 350 rounds
// to quarter 4, which the modulo brings back to 0, north. Exact halves go to the even quarter, so
// 45 is still north while 135 is already south.
int SpeedoGayaLain::ArahKompas(float heading) {
    static constexpr int urutArah[4] = {0, 3, 1, 2};
    const int q = static_cast<int>(Mathf::roundHalfEven(heading / 90.0f));
    return urutArah[std::abs(q) % 4];
}

// Draws the tachometer as a shallow arc across the panel, with seven-segment digits for speed,
// odometer and temperature below or beside it. The arc's centre lies far below the 180-high panel,
// which is why its radius is 900 for a span of only 31 degrees.
void SpeedoGayaLain::BangunVarioLed(SpeedoLCDBar& sp, RectTransform* cv, float H) {
    sp.SiapkanIsi(cv, H, S::Hex("#05070c"));
    const Color hijau = S::Hex("#22e06b"), cyan = S::Hex("#22d3ee"), merah = S::Hex("#ff3b30"),
                biru = S::Hex("#3b82f6"), putih = S::Hex("#eef2ff");
    struct Rekam {
        std::shared_ptr<S::LampuW> kiri, kanan, hi, n;
        std::vector<S::Seg7> besar, odo, suhu;
        std::shared_ptr<S::BarW> rpm, bensin;
        std::shared_ptr<S::TeksD> gigi;
        // These start values are ones the readings shouldn't take, so the first update draws every
        // digit group. Temperature uses INT_MIN because -1 could be a real reading.
        int kmh = -1, odoLalu = -1, suhuLalu = INT_MIN;
    };
    auto r = std::make_shared<Rekam>();
    r->kiri = sp.Lampu(118, 22, 26, "<", hijau);
    r->kanan = sp.Lampu(482, 22, 26, ">", hijau);
    sp.TeksW(200, 22, 11, "ODO", cyan);
    r->odo = sp.Digit(6, 222, 12, 13, 21, 3, cyan, 16);
    // The true and false calls bracket the widgets that belong to the tachometer; a new part of
    // the scale goes between them, and the flag has to be turned off again before the speed digits
    // are made.
    sp.TandaiRpm(true);
    // The 26 segments here must match the count given to SegLit in the updater. Red starts at
    // segment 20, which is 20/26 of 12000, or roughly 9230 rpm.
    r->rpm = sp.Busur(300, 960, 900, 105.5f, 74.5f, 26, 9, 0.72f,
                      [putih, merah](int i) { return i < 20 ? putih : merah; }, 9);
    sp.Busur(300, 960, 870, 105.5f, 74.5f, 26, 2.5f, 1.02f, [cyan](int) { return cyan; }, 0);
    sp.AngkaBusur(300, 960, 884, 105, 75, 0, 12, 13, [putih, merah](int v) { return v < 10 ? putih : merah; });
    sp.TandaiRpm(false);
    r->besar = sp.Digit(3, 222, 90, 42, 66, 10, hijau, 54);
    sp.TeksW(400, 128, 13, "km/h", putih);
    r->suhu = sp.Digit(3, 92, 108, 15, 25, 4, putih, 19);
    sp.TeksW(160, 112, 13, "°C", putih);
    r->gigi = sp.TeksDinamis(430, 110, 40, biru, TextAlignment::Center, true);
    r->n = sp.Lampu(150, 160, 15, "N", hijau);
    r->hi = sp.Lampu(185, 160, 15, "HI", biru);
    sp.Lampu(225, 160, 15, "FI", S::Hex("#ff8a1a"));
    r->bensin = sp.Busur(540, 180, 60, 160, 110, 6, 6, 0.7f, [putih, merah](int i) { return i == 0 ? merah : putih; }, 8);

    S* self = &sp;
    // The closure shares ownership of the record, so the cached values and widget handles outlive
    // this function. The dash is held by plain pointer and must still exist whenever the updater
    // runs.
    sp.TambahUpd([self, r] {
        S& s = *self;
        r->kiri->Set(s.dKiri);
        r->kanan->Set(s.dKanan);
        r->hi->Set(s.dHi);
        r->n->Set(s.dGigi == "N");
        if (s.dKmh != r->kmh) {
            r->kmh = s.dKmh;
            S::TampilAngka(r->besar, s.dKmh, 3);
        }
        // The modulo keeps the value within the six digits, so 1000000 km shows as zero again. The
        // comparison uses the reduced value, which is what the digits hold.
        const int odo = s.dOdo % 1000000;
        if (odo != r->odoLalu) {
            r->odoLalu = odo;
            S::TampilAngka(r->odo, odo, 6);
        }
        if (s.dSuhu != r->suhuLalu) {
            r->suhuLalu = s.dSuhu;
            S::TampilAngka(r->suhu, s.dSuhu, 3);
        }
        r->rpm->Set(S::SegLit(s.dRpm, 12000, 26));
        // Rounding up keeps the red segment lit as long as some fuel is left: 0.05 * 6 = 0.3 gives
        // 1, and 0.5 gives 3. Only an empty tank gives 0.
        r->bensin->Set(static_cast<int>(std::ceil(std::clamp(s.dBensin, 0.0f, 1.0f) * 6)));
        r->gigi->Set(s.KodeGigi(), s.dGigi);
    });
}

// Lays the tachometer out as a straight row of blocks along the top, with a stepped fuel gauge at
// the left and a clock at the right. Both bars are assembled block by block, and since the updater
// passes them only a count, the order of the Tambah calls is the order in which blocks light.
void SpeedoGayaLain::BangunBebekDigital(SpeedoLCDBar& sp, RectTransform* cv, float H) {
    sp.SiapkanIsi(cv, H, S::Hex("#03060f"));
    const Color putih = S::Hex("#f1f5f9"), biru = S::Hex("#2563eb"), merah = S::Hex("#ef4444"),
                hijau = S::Hex("#22c55e");
    struct Rekam {
        std::shared_ptr<S::LampuW> kiri, kanan, hi, n;
        std::shared_ptr<S::BarW> rpm, bensin;
        std::vector<S::Seg7> besar, suhu, odo, jam;
        std::shared_ptr<S::TeksD> gigi;
        // -1 is enough for the temperature here because the updater reduces it to 0 to 99 before
        // comparing.
        int kmh = -1, suhuLalu = -1, odoLalu = -1, menit = -1;
    };
    auto r = std::make_shared<Rekam>();
    r->kiri = sp.Lampu(130, 16, 22, "<", hijau);
    r->n = sp.Lampu(180, 16, 16, "N", hijau);
    sp.Lampu(232, 16, 14, "FI", S::Hex("#f59e0b"));
    sp.Lampu(290, 16, 14, "MBS", S::Hex("#93c5fd"));
    r->hi = sp.Lampu(390, 16, 14, "HI", biru);
    r->kanan = sp.Lampu(470, 16, 22, ">", hijau);
    sp.TandaiRpm(true);
    r->rpm = std::make_shared<S::BarW>();
    // The 36 blocks span 13000 rpm, about 361 rpm each. Block 22, the first red one, sits at x =
    // 350.8, next to the first red label, 8, at x = 346.4; moving the red zone means changing both
    // limits.
    for (int i = 0; i < 36; ++i) {
        const Color c = i < 22 ? putih : merah;
        r->rpm->Tambah(sp.KotakW(100 + 11.4f * i, 38, 8, 9, c), c);
    }
    for (int v = 0; v <= 13; ++v)
        sp.TeksW(100 + 30.8f * v, 54, 11, std::to_string(v), v < 8 ? putih : merah)->setFontStyle(FontStyles::Bold);
    sp.TandaiRpm(false);
    sp.Garis(300, 64, 460, 2, biru);
    sp.Garis(300, 174, 480, 2, biru);
    sp.TeksW(76, 84, 15, "F", putih);
    sp.TeksW(76, 160, 15, "E", merah);
    r->bensin = std::make_shared<S::BarW>();
    // The lowest step comes first and is red, so it is the last to go out. Each step is 4 wider
    // and its centre 2 further right, which keeps the left edges in line at x = 79 while the right
    // side fans out.
    for (int j = 0; j < 6; ++j) {
        const Color c = j == 0 ? merah : biru;
        r->bensin->Tambah(sp.KotakW(92 + 2.0f * j, 158 - 13.0f * j, 26 + 4.0f * j, 9, c), c);
    }
    sp.TeksW(150, 80, 11, "TEMP", putih);
    r->suhu = sp.Digit(2, 136, 88, 13, 22, 3, putih, 16);
    sp.TeksW(178, 96, 12, "°C", putih);
    r->besar = sp.Digit(3, 212, 72, 46, 72, 10, putih, 56);
    sp.TeksW(390, 136, 12, "km/h", putih);
    r->jam = sp.Digit(4, 432, 76, 15, 26, 4, putih, 19);
    sp.TeksW(198, 150, 11, "TRIP", putih);
    sp.TeksW(198, 164, 11, "ODO", putih);
    r->odo = sp.Digit(6, 222, 142, 15, 24, 4, putih, 19);
    sp.TeksW(355, 160, 12, "km", putih);
    r->gigi = sp.TeksDinamis(512, 128, 40, merah, TextAlignment::Center, true);
    sp.TeksW(512, 160, 13, "GEAR", merah);

    S* self = &sp;
    sp.TambahUpd([self, r] {
        S& s = *self;
        r->kiri->Set(s.dKiri);
        r->kanan->Set(s.dKanan);
        r->hi->Set(s.dHi);
        r->n->Set(s.dGigi == "N");
        r->rpm->Set(S::SegLit(s.dRpm, 13000, 36));
        r->bensin->Set(static_cast<int>(std::ceil(std::clamp(s.dBensin, 0.0f, 1.0f) * 6)));
        if (s.dKmh != r->kmh) {
            r->kmh = s.dKmh;
            S::TampilAngka(r->besar, s.dKmh, 3);
        }
        const int suhu = std::abs(s.dSuhu) % 100;
        if (suhu != r->suhuLalu) {
            r->suhuLalu = suhu;
            S::TampilAngka(r->suhu, suhu, 2);
        }
        const int odo = s.dOdo % 1000000;
        if (odo != r->odoLalu) {
            r->odoLalu = odo;
            S::TampilAngka(r->odo, odo, 6);
        }
        // The size test guards the fixed indices 0 to 3. Because the minute is stored only inside
        // the branch, it is never marked as shown without having been drawn. The value counts
        // minutes since midnight: 754 gives hour 12 and minute 34, so the digits become 1, 2, 3,
        // 4.
        if (s.dMenitHari != r->menit && r->jam.size() == 4) {
            r->menit = s.dMenitHari;
            const int j = s.dMenitHari / 60 % 100, m = s.dMenitHari % 60;
            S::SetDigit(r->jam[0], j / 10);
            S::SetDigit(r->jam[1], j % 10);
            S::SetDigit(r->jam[2], m / 10);
            S::SetDigit(r->jam[3], m % 10);
        }
        r->gigi->Set(s.KodeGigi(), s.dGigi);
    });
}

// An analogue dial: a half circle from 0 km/h at the left to 140 at the right, with a small fuel
// needle in the upper right corner. Ticks, numbers and the speed needle all rest on the same 180
// degrees per 140 km/h, so a new top speed has to be changed in the loops and in the updater
// together.
void SpeedoGayaLain::BangunJarumBiru(SpeedoLCDBar& sp, RectTransform* cv, float H) {
    sp.SiapkanIsi(cv, H, S::Hex("#061a4a"));
    const Color cyan = S::Hex("#2dd4bf"), putih = S::Hex("#ffffff"), merah = S::Hex("#ef4444"),
                biruMuda = S::Hex("#60a5fa");
    struct Rekam {
        Ref<RectTransform> jarum, jarumBensin;
        // 999 lies far outside both needles' travel, so the first update always turns them.
        float sudutLalu = 999, sudutBensinLalu = 999;
        std::shared_ptr<S::TeksD> odo, volt;
        std::shared_ptr<S::LampuW> kiri, kanan;
        // Held for the life of the panel, so a change of culture shows only after the design is
        // built again.
        std::string pemisah = pemisahDesimal();
    };
    auto r = std::make_shared<Rekam>();
    sp.Busur(300, 178, 150, 180, 0, 60, 3, 1.03f, [cyan](int) { return cyan; }, 0);
    sp.Busur(300, 178, 104, 180, 0, 40, 11, 1.02f, [putih](int) { return putih; }, 0);
    // Maps the speed to an angle measured from the right: 0 is at 180, 70 at 90 (straight up) and
    // 140 at 0. Long ticks are centred at 138 and short ones at 142, so their outer ends nearly
    // meet, at 145 and 145.5. Turning each by a - 90 aligns it with the radius.
    for (int v = 0; v <= 140; v += 10) {
        const float a = 180 - v * 180.0f / 140.0f;
        const bool besar = v % 20 == 0;
        const Color c = v < 100 ? putih : merah;
        const float rr = besar ? 138 : 142, panjang = besar ? 14 : 7;
        const Vector2 p = S::Titik(300, 178, rr, a);
        sp.KotakW(p.x, p.y, 2.5f, panjang, c, a - 90);
    }
    for (int v = 0; v <= 140; v += 20) {
        const float a = 180 - v * 180.0f / 140.0f;
        const Vector2 p = S::Titik(300, 178, 122, a);
        sp.TeksW(p.x, p.y, 14, std::to_string(v), v < 100 ? putih : merah);
    }
    for (int v = 0; v <= 140; v += 20) {
        const float a = 180 - v * 180.0f / 140.0f;
        const Vector2 p = S::Titik(300, 178, 98, a);
        sp.KotakW(p.x, p.y, 3, 9, merah, a - 90);
    }
    r->jarum = sp.Jarum(300, 178, 140, 4.5f, S::Hex("#bff3ff"));
    sp.KotakW(300, 174, 18, 18, S::Hex("#1e293b"), 45);
    sp.KotakW(300, 140, 78, 20, S::Hex("#e5e7eb"));
    r->odo = sp.TeksDinamis(300, 140, 17, S::Hex("#0f172a"), TextAlignment::Center, false);
    sp.KotakW(140, 54, 62, 28, S::Hex("#0b1e5c"));
    r->volt = sp.TeksDinamis(140, 54, 20, biruMuda, TextAlignment::Center, false);
    r->kiri = sp.Lampu(185, 30, 20, "<", S::Hex("#22c55e"));
    r->kanan = sp.Lampu(212, 30, 20, ">", S::Hex("#22c55e"));
    sp.Busur(500, 84, 26, 150, 30, 8, 3, 0.8f, [putih, merah](int i) { return i == 0 ? merah : putih; }, 0);
    sp.TeksW(476, 98, 11, "E", merah);
    sp.TeksW(526, 98, 11, "F", putih);
    r->jarumBensin = sp.Jarum(500, 84, 26, 3, biruMuda);

    S* self = &sp;
    sp.TambahUpd([self, r] {
        S& s = *self;
        // Gives the needle's tilt from upright: 0 km/h is -90, 70 is 0, and 140 or more stays at
        // 90. A negative speed rests at the left stop.
        const float t = s.tampil < 0 ? -90.0f : std::min(s.tampil, 140.0f) * 180.0f / 140.0f - 90.0f;
        // The stored angle is the last one applied, not the last one computed, so slow changes add
        // up until they pass the threshold instead of being lost. The sign is flipped because a
        // positive z rotation turns counterclockwise.
        if (std::fabs(t - r->sudutLalu) > 0.15f) {
            putar(r->jarum.get(), -t);
            r->sudutLalu = t;
        }
        // Spreads the fuel fraction over the 120 degrees of the small arc: 0 gives -60, 0.5 gives
        // 0 and 1 gives 60. The value isn't clamped here, so the needle stays on its arc only for
        // fractions from 0 to 1.
        const float a = s.dBensin * 120.0f - 60.0f;
        if (std::fabs(a - r->sudutBensinLalu) > 0.5f) {
            putar(r->jarumBensin.get(), -a);
            r->sudutBensinLalu = a;
        }
        // This odometer has five places. After the modulo the first of enamDigit's six characters
        // is always zero, and substr(1) drops it: 123456 becomes 23456, then "023456", then
        // "23456".
        const int odo = s.dOdo % 100000;
        tulis(*r->odo, odo, [odo] { return enamDigit(odo).substr(1); });
        tulis(*r->volt, s.dVolt10, [&s, &r] { return satuDesimal(s.dVolt10, r->pemisah); });
        r->kiri->Set(s.dKiri);
        r->kanan->Set(s.dKanan);
    });
}

// Curves the tachometer around a large speed number, with five shift lights along the top edge.
// Most readings are plain texts here, so they go through tulis with the raw reading as key.
void SpeedoGayaLain::BangunTftLengkung(SpeedoLCDBar& sp, RectTransform* cv, float H) {
    sp.SiapkanIsi(cv, H, S::Hex("#05070a"));
    const Color hijau = S::Hex("#4ade80"), merah = S::Hex("#ef4444"), putih = S::Hex("#ffffff"),
                kuning = S::Hex("#facc15");
    struct Rekam {
        std::shared_ptr<S::LampuW> kiri, kanan, hi, iss, suhuL;
        std::vector<std::shared_ptr<S::LampuW>> shift;
        std::shared_ptr<S::BarW> rpm, bensin;
        std::shared_ptr<S::TeksD> besar, jam, odo, trip;
        std::string pemisah = pemisahDesimal();
    };
    auto r = std::make_shared<Rekam>();
    sp.KotakW(300, 100, 380, 160, S::Hex("#0e1622"));
    r->kiri = sp.Lampu(60, 46, 26, "<", hijau);
    r->hi = sp.Lampu(60, 82, 15, "HI", S::Hex("#60a5fa"));
    sp.Lampu(60, 114, 14, "ABS", S::Hex("#f59e0b"));
    r->suhuL = sp.Lampu(60, 146, 14, "TEMP", merah);
    r->kanan = sp.Lampu(540, 46, 26, ">", hijau);
    sp.Lampu(540, 82, 14, "FI", S::Hex("#f59e0b"));
    r->iss = sp.Lampu(540, 114, 16, "A", S::Hex("#22c55e"));
    sp.Lampu(540, 146, 14, "OIL", merah);
    sp.TandaiRpm(true);
    const float xs[5] = {238, 262, 300, 338, 362};
    // These lamps are built by hand because they are coloured blocks, not lettered lamps: colour
    // and graphic are filled in before Set(false) puts them in the dark state. The middle one is
    // wider and yellow, and the updater lights it last.
    for (int i = 0; i < 5; ++i) {
        auto l = std::make_shared<S::LampuW>();
        l->c = i == 2 ? kuning : merah;
        l->g = sp.KotakW(xs[i], 8, i == 2 ? 34.0f : 18.0f, 6, l->c);
        l->Set(false);
        r->shift.push_back(l);
    }
    // Red starts at segment 30 of 36, which is 10000 of 12000 rpm and agrees with the first red
    // number on the scale below.
    r->rpm = sp.Busur(300, 128, 88, 215, -35, 36, 9, 0.75f, [hijau, merah](int i) { return i < 30 ? hijau : merah; }, 4);
    sp.AngkaBusur(300, 128, 74, 212, -32, 0, 12, 13, [putih, merah](int v) { return v < 10 ? putih : merah; });
    sp.TeksW(300, 72, 10, "x1000r/min", putih);
    sp.TandaiRpm(false);
    r->bensin = sp.Busur(300, 128, 104, 20, -25, 8, 5, 0.8f, [hijau, merah](int i) { return i == 0 ? merah : hijau; }, 0);
    r->jam = sp.TeksDinamis(150, 34, 14, putih, TextAlignment::Center, false);
    r->besar = sp.TeksDinamis(298, 112, 48, putih, TextAlignment::Center, true);
    sp.TeksW(360, 130, 12, "km/h", putih);
    r->odo = sp.TeksDinamis(165, 172, 12, putih, TextAlignment::Center, false);
    r->trip = sp.TeksDinamis(435, 172, 12, putih, TextAlignment::Center, false);

    S* self = &sp;
    sp.TambahUpd([self, r] {
        // Lights the row from both ends toward the middle. It must list each index of the shift
        // row exactly once.
        static constexpr int urut[5] = {0, 4, 1, 3, 2};
        S& s = *self;
        r->kiri->Set(s.dKiri);
        r->kanan->Set(s.dKanan);
        r->hi->Set(s.dHi);
        r->iss->Set(s.dIss);
        // The lamp stays off at 92 and comes on from 93.
        r->suhuL->Set(s.dSuhu > 92);
        r->rpm->Set(S::SegLit(s.dRpm, 12000, 36));
        lampuShift(r->shift, urut, JumlahShift5(s.dRpm));
        r->bensin->Set(static_cast<int>(std::ceil(std::clamp(s.dBensin, 0.0f, 1.0f) * 8)));
        tulis(*r->besar, s.dKmh, [&s] { return std::to_string(s.dKmh); });
        tulis(*r->jam, s.dMenitHari, [&s] { return s.Jam(); });
        // Unlike the digit panels, which roll over, enamDigit holds this text at 999999.
        tulis(*r->odo, s.dOdo, [&s] { return "ODO " + enamDigit(s.dOdo) + " km"; });
        // The trip is counted in tenths of a kilometre, so 1234 reads "TRIP 123.4 km" where the
        // separator is a point.
        tulis(*r->trip, s.dTrip10, [&s, &r] { return "TRIP " + satuDesimal(s.dTrip10, r->pemisah) + " km"; });
    });
}

// Frames the panel with 60 small blocks whose rainbow moves over time, and adds four compass lamps
// driven by the dash's own heading.
void SpeedoGayaLain::BangunRgbPelangi(SpeedoLCDBar& sp, RectTransform* cv, float H) {
    sp.SiapkanIsi(cv, H, S::Hex("#020203"));
    struct Rekam {
        float waktuWarna = 0, geserWarna = 0;
        std::vector<Ref<Image>> bingkai;
        std::vector<S::Seg7> besar, odo;
        std::shared_ptr<S::LampuW> kiri, kanan;
        std::array<std::shared_ptr<S::LampuW>, 4> lampuArah;
        int kmh = -1, odoLalu = -1;
    };
    auto r = std::make_shared<Rekam>();
    const Color putih = Color::white();
    // The position in bingkai sets a block's hue, so the order of these loops shapes the rainbow:
    // along the top to the right, back along the bottom to the left, then the two sides in turn,
    // right going down and left going up.
    for (int i = 0; i < 24; ++i) r->bingkai.emplace_back(sp.KotakW(80 + 18.4f * i, 6, 16, 4, putih));
    for (int j = 0; j < 24; ++j) r->bingkai.emplace_back(sp.KotakW(503 - 18.4f * j, 176, 16, 4, putih));
    for (int j = 0; j < 6; ++j) {
        r->bingkai.emplace_back(sp.KotakW(518, 26 + 26.0f * j, 4, 22, putih));
        r->bingkai.emplace_back(sp.KotakW(62, 156 - 26.0f * j, 4, 22, putih));
    }
    // This order has to match the indices that ArahKompas returns.
    const char* arah[4] = {"N", "S", "W", "E"};
    const char* warnaArah[4] = {"#ef4444", "#22c55e", "#eab308", "#3b82f6"};
    for (int j = 0; j < 4; ++j) r->lampuArah[j] = sp.Lampu(230 + 46.0f * j, 24, 15, arah[j], S::Hex(warnaArah[j]));
    sp.Lampu(110, 70, 22, "!", S::Hex("#ef4444"));
    const char* warnaDigit[3] = {"#facc15", "#22c55e", "#ef4444"};
    // Built one by one because each digit has its own colour.
    for (int i = 0; i < 3; ++i) r->besar.push_back(sp.BuatSeg7(200 + 62.0f * i, 38, 50, 78, 11, S::Hex(warnaDigit[i])));
    sp.TeksW(420, 66, 12, "MPH", S::Hex("#94a3b8"));
    sp.TeksW(420, 82, 12, "Km/H", S::Hex("#e2e8f0"));
    r->odo = sp.Digit(5, 196, 128, 26, 40, 6, S::Hex("#f8fafc"), 33);
    r->kiri = sp.Lampu(110, 140, 22, "<", S::Hex("#22c55e"));
    r->kanan = sp.Lampu(470, 140, 22, ">", S::Hex("#22c55e"));

    S* self = &sp;
    sp.TambahUpd([self, r] {
        S& s = *self;
        // Collects frame time and recolours only after 0.08 s, at most about twelve times a
        // second, to spare 60 colour writes per frame. The shift uses the time really elapsed, so
        // the speed doesn't depend on the frame rate: a quarter of the colour circle per second, a
        // full turn in 4 s.
        r->waktuWarna += Time::deltaTime();
        if (r->waktuWarna >= 0.08f) {
            const float g = r->geserWarna + r->waktuWarna * 0.25f;
            r->geserWarna = g - std::floor(g);
            r->waktuWarna = 0;
            const float n = static_cast<float>(r->bingkai.size());
            for (size_t k = 0; k < r->bingkai.size(); ++k) {
                // Spreads one full colour circle over the frame. The sum can pass 1, so the whole
                // part is cut off: a shift of 0.9 at block 30 of 60 gives 1.4, which becomes hue
                // 0.4.
                const float h = r->geserWarna + static_cast<float>(k) / n;
                if (Image* b = r->bingkai[k].get()) b->setColor(Color::hsvToRgb(h - std::floor(h), 0.85f, 1));
            }
        }
        if (s.dKmh != r->kmh) {
            r->kmh = s.dKmh;
            S::TampilAngka(r->besar, s.dKmh, 3);
        }
        const int odo = s.dOdo % 100000;
        if (odo != r->odoLalu) {
            r->odoLalu = odo;
            S::TampilAngka(r->odo, odo, 5);
        }
        r->kiri->Set(s.dKiri);
        r->kanan->Set(s.dKanan);
        const int nyala = ArahKompas(s.transform().eulerAngles().y);
        for (int j = 0; j < 4; ++j) r->lampuArah[static_cast<size_t>(j)]->Set(j == nyala);
    });
}

// Bends the tachometer bar around a corner, up the left side and then across the top, and pairs it
// with seven shift lights and a boxed gear display.
void SpeedoGayaLain::BangunTftRacing(SpeedoLCDBar& sp, RectTransform* cv, float H) {
    sp.SiapkanIsi(cv, H, S::Hex("#06080b"));
    const Color putih = S::Hex("#ffffff"), abu = S::Hex("#9ca3af"), merah = S::Hex("#ef4444"),
                hijau = S::Hex("#22c55e"), kuning = S::Hex("#facc15");
    struct Rekam {
        std::shared_ptr<S::LampuW> kiri, kanan, hi, suhuL;
        std::vector<std::shared_ptr<S::LampuW>> shift;
        std::shared_ptr<S::BarW> rpm, bensin;
        std::shared_ptr<S::TeksD> besar, gigi, suhu, jam, total;
    };
    auto r = std::make_shared<Rekam>();
    sp.KotakW(300, 100, 380, 158, S::Hex("#0c1118"));
    r->kiri = sp.Lampu(60, 46, 26, "<", hijau);
    r->hi = sp.Lampu(60, 82, 15, "HI", S::Hex("#60a5fa"));
    sp.Lampu(60, 114, 14, "ABS", S::Hex("#f59e0b"));
    r->suhuL = sp.Lampu(60, 146, 14, "TEMP", merah);
    r->kanan = sp.Lampu(540, 46, 26, ">", hijau);
    sp.Lampu(540, 82, 14, "FI", S::Hex("#f59e0b"));
    sp.Lampu(540, 114, 14, "OIL", merah);
    sp.TandaiRpm(true);
    const float xs[7] = {218, 242, 266, 300, 334, 358, 382};
    for (int i = 0; i < 7; ++i) {
        auto l = std::make_shared<S::LampuW>();
        l->c = i == 3 ? kuning : merah;
        l->g = sp.KotakW(xs[i], 8, i == 3 ? 30.0f : 18.0f, 6, l->c);
        l->Set(false);
        r->shift.push_back(l);
    }
    sp.TandaiRpm(false);
    sp.TeksW(300, 30, 12, "Total", abu);
    r->total = sp.TeksDinamis(352, 30, 12, putih, TextAlignment::Center, false);
    // Turned on again because the "Total" texts just above aren't part of the tachometer.
    sp.TandaiRpm(true);
    r->rpm = std::make_shared<S::BarW>();
    // Listed from the bottom up, so the bar climbs these 4 blocks before the 11 horizontal ones
    // continue it. Together they make the 15 passed to SegLit, about 933 rpm each. The labels
    // follow the same split, 0 to 3 up the side and 4 to 14 across, and the red block j = 6 sits
    // under the label 10.
    const float ys[4] = {150, 128, 106, 84};
    for (float y : ys) r->rpm->Tambah(sp.KotakW(136, y, 22, 18, abu), abu);
    for (int j = 0; j <= 10; ++j) {
        const Color c = j < 6 ? abu : merah;
        r->rpm->Tambah(sp.KotakW(162 + 25.0f * j, 64, 22, 20, c), c);
    }
    for (int v = 0; v < 4; ++v) sp.TeksW(116, ys[v], 11, std::to_string(v), putih);
    for (int v = 4; v <= 14; ++v) sp.TeksW(162 + 25.0f * (v - 4), 46, 11, std::to_string(v), v < 10 ? putih : merah);
    sp.TeksW(116, 168, 9, "RPM x1000", abu);
    sp.TandaiRpm(false);
    r->besar = sp.TeksDinamis(300, 112, 50, putih, TextAlignment::Center, true);
    sp.TeksW(372, 124, 13, "km/h", putih);
    sp.KotakW(448, 112, 40, 40, S::Hex("#14532d"));
    r->gigi = sp.TeksDinamis(448, 110, 32, hijau, TextAlignment::Center, false);
    sp.TeksW(448, 140, 11, "GEAR", hijau);
    r->bensin = std::make_shared<S::BarW>();
    for (int j = 0; j < 7; ++j) r->bensin->Tambah(sp.KotakW(268 + 11.0f * j, 164, 8, 10, hijau), hijau);
    r->suhu = sp.TeksDinamis(170, 170, 12, putih, TextAlignment::Center, false);
    r->jam = sp.TeksDinamis(440, 170, 12, putih, TextAlignment::Center, false);

    S* self = &sp;
    sp.TambahUpd([self, r] {
        // Again from the ends inward: three lit lamps are 0, 6 and 1, and the yellow lamp 3 comes
        // last.
        static constexpr int urut[7] = {0, 6, 1, 5, 2, 4, 3};
        S& s = *self;
        r->kiri->Set(s.dKiri);
        r->kanan->Set(s.dKanan);
        r->hi->Set(s.dHi);
        r->suhuL->Set(s.dSuhu > 92);
        lampuShift(r->shift, urut, JumlahShift7(s.dRpm));
        r->rpm->Set(S::SegLit(s.dRpm, 14000, 15));
        tulis(*r->besar, s.dKmh, [&s] { return std::to_string(s.dKmh); });
        r->gigi->Set(s.KodeGigi(), s.dGigi);
        r->bensin->Set(static_cast<int>(std::ceil(std::clamp(s.dBensin, 0.0f, 1.0f) * 7)));
        tulis(*r->suhu, s.dSuhu, [&s] { return "+" + std::to_string(s.dSuhu) + "°C"; });
        tulis(*r->jam, s.dMenitHari, [&s] { return s.Jam(); });
        tulis(*r->total, s.dOdo, [&s] { return enamDigit(s.dOdo) + " km"; });
    });
}

// An electric-style panel that shows the dash's fuel fraction as battery charge, both as a
// percentage and as four cells.
void SpeedoGayaLain::BangunEvReady(SpeedoLCDBar& sp, RectTransform* cv, float H) {
    sp.SiapkanIsi(cv, H, S::Hex("#030303"));
    const Color putih = S::Hex("#f8fafc"), hijau = S::Hex("#22c55e"), merah = S::Hex("#ef4444"),
                biru = S::Hex("#3b82f6");
    struct Rekam {
        std::shared_ptr<S::LampuW> kiri, kanan, hi, hijauG;
        std::array<std::shared_ptr<S::LampuW>, 5> ikon;
        std::vector<S::Seg7> persen, besar, odo;
        std::shared_ptr<S::BarW> bat;
        std::shared_ptr<S::TeksD> gigi;
        int persenLalu = -1, kmh = -1, odoLalu = -1;
    };
    auto r = std::make_shared<Rekam>();
    r->kiri = sp.Lampu(122, 20, 24, "<", hijau);
    r->kanan = sp.Lampu(482, 20, 24, ">", hijau);
    sp.TeksW(178, 20, 17, "READY", hijau);
    r->hi = sp.Lampu(440, 20, 15, "HI", biru);
    r->persen = sp.Digit(3, 64, 42, 15, 26, 4, putih, 19);
    sp.TeksW(130, 56, 14, "%", putih);
    sp.KotakW(102, 92, 46, 3, putih);
    sp.KotakW(102, 168, 46, 3, putih);
    sp.KotakW(80, 130, 3, 78, putih);
    sp.KotakW(124, 130, 3, 78, putih);
    sp.KotakW(102, 88, 18, 6, putih);
    r->bat = std::make_shared<S::BarW>();
    // Cells are added from the bottom up, so the red one is the last left as the charge falls.
    for (int i = 0; i < 4; ++i) {
        const Color c = i == 0 ? merah : putih;
        r->bat->Tambah(sp.KotakW(102, 157 - 18.0f * i, 34, 12, c), c);
    }
    sp.TeksW(58, 140, 13, "F", S::Hex("#fb923c"));
    r->besar = sp.Digit(3, 178, 24, 62, 96, 13, putih, 74);
    sp.TeksW(410, 122, 13, "km/h", putih);
    r->gigi = sp.TeksDinamis(462, 60, 34, putih, TextAlignment::Center, false);
    r->hijauG = sp.Lampu(462, 96, 14, "AUTO", hijau);
    const char* ikon[5] = {"ECU", "P", "!", "ABS", "TEMP"};
    // The updater addresses these by position: index 1 is "P" and index 4 is "TEMP". Reordering
    // the names means changing those indices too.
    for (int i = 0; i < 5; ++i) r->ikon[static_cast<size_t>(i)] = sp.Lampu(210 + 44.0f * i, 132, 12, ikon[i], merah);
    r->odo = sp.Digit(6, 224, 142, 16, 26, 4, putih, 21);
    sp.TeksW(366, 164, 12, "km", putih);

    S* self = &sp;
    sp.TambahUpd([self, r] {
        S& s = *self;
        r->kiri->Set(s.dKiri);
        r->kanan->Set(s.dKanan);
        r->hi->Set(s.dHi);
        const float bensin = std::clamp(s.dBensin, 0.0f, 1.0f);
        // The number is rounded to the nearest percent while the cells round up, so they can
        // differ near empty: a charge of 0.004 reads 0 % but still lights one cell. At 0.3 the
        // panel shows 30 % and two cells.
        const int persen = Mathf::roundToInt(bensin * 100);
        if (persen != r->persenLalu) {
            r->persenLalu = persen;
            S::TampilAngka(r->persen, persen, 3);
        }
        r->bat->Set(static_cast<int>(std::ceil(bensin * 4)));
        if (s.dKmh != r->kmh) {
            r->kmh = s.dKmh;
            S::TampilAngka(r->besar, s.dKmh, 3);
        }
        r->gigi->Set(s.KodeGigi(), s.dGigi);
        r->hijauG->Set(s.dGigi == "D");
        r->ikon[1]->Set(s.dIss);
        r->ikon[4]->Set(s.dSuhu > 92);
        const int odo = s.dOdo % 1000000;
        if (odo != r->odoLalu) {
            r->odoLalu = odo;
            S::TampilAngka(r->odo, odo, 6);
        }
    });
}

// Has to run before the dash is asked for one of these designs, since the dash reaches the
// builders through this hook. Running it again merely assigns the same forwarding function.
void SpeedoGayaLain::Pasang() {
    SpeedoLCDBar::desain().bangunGayaLain = [](SpeedoLCDBar& sp, RectTransform* cv, float H, int g) {
        BangunGayaLain(sp, cv, H, g);
    };
}

}  // namespace zup::game
