// The tail lamp's drawn animations: each a pure function of the time within
// it, so any frame can be drawn for any time.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/lights/StoplampModif.h"

namespace zup::game {

using W = StoplampModif::Warna;

namespace {

constexpr double PI = std::numbers::pi;

// Moves each channel from a towards b by t, truncates, and forces alpha to 255. t is not clamped
// here, so callers must keep it within 0 to 1 or the cast back to a byte can leave its range.
// Halfway from MERAH_HATI to PINK_HATI gives green 10 + 70 * 0.5 = 45 and blue 97.5, cut to 97.
W campur(const W& a, const W& b, double t) {
    const auto k = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(static_cast<double>(x) + (static_cast<double>(y) - x) * t);
    };
    return W{k(a.r, b.r), k(a.g, b.g), k(a.b, b.b), 255};
}

}  // namespace

// Tests each screen cell against the polygons twice, once as it stands and once mirrored, so one
// set of left-hand shapes gives both eyes. Cells that match no test keep what the buffer held.
// Braking changes the fill colour alone; brow, outline and pupil are MERAH either way.
void StoplampModif::GambarMata(bool rem, double tl) {
    const double p = std::clamp(Mod(tl, 3.2), 0.0, 3.2);
    // The first 0.18 s of each 3.2 s is a blink: buka falls from 1 to 0 at 0.09 s and climbs back,
    // so p = 0.045 gives 0.5. The floor of 0.12 below keeps the division by sy finite.
    const double buka = p < 0.18 ? std::abs(p - 0.09) / 0.09 : 1.0;
    const double sy = std::max(buka, 0.12);
    const int g = Bulat(2 * std::sin(0.7 * tl));
    // Edge distance is measured in the unsquashed shape, where neighbouring rows lie further apart
    // as the eye closes, so the outline limit grows with it, up to 1.25 / 0.35, about 3.6.
    const double w = 1.25 / std::max(sy, 0.35);
    const W garis = MERAH;
    const W isi = rem ? MERAH : PUTIH;
    for (int r = 0; r < BAR; ++r) {
        // Stretches the row away from row 15 instead of squashing the polygon. At sy = 0.12, rows
        // 14 and 16 map to 6.7 and 23.3, both outside EYE, so a shut eye is row 15 alone.
        const double ry = (r - 15) / sy + 15;
        for (int c = 0; c < KOL; ++c)
            for (int sisi = 0; sisi < 2; ++sisi) {
                const double x = sisi == 0 ? c : 62 - c;
                // The shift is negated on the mirrored side so both pupils move the same way on
                // screen: g = 2 puts their centres at columns 17.5 and 48.5.
                const int gz = sisi == 0 ? g : -g;
                // Uses r rather than ry, so the brow holds still during a blink, and being tested
                // first it wins over the eye.
                if (Dalam({x, static_cast<double>(r)}, BROW)) {
                    Px(c, r, garis);
                } else if (Dalam({x, ry}, EYE)) {
                    if (JarakTepi({x, ry}, EYE) < w)
                        Px(c, r, garis);
                    else if (std::sqrt((ry - 15) * (ry - 15) + (x - 15.5 - gz) * (x - 15.5 - gz)) < 2.6)
                        Px(c, r, garis);
                    else if (gz + 7 <= x && x <= gz + 11 && 12.5 <= ry && ry <= 17)
                        Px(c, r, isi);
                    else if (Dalam({x, ry}, TRI))
                        Px(c, r, isi);
                }
            }
    }
}

// One beat lasts a second. Everything is painted back to front: rings, stars, small hearts, then
// the big heart, which must come last because later cells overwrite earlier ones.
void StoplampModif::LoveDetak(double tl) {
    const double a = C01(Frac(tl));
    // The a - 1 term is the rise towards the next beat, which keeps the pulse continuous when a
    // wraps from 1 to 0. The second, weaker beat peaks at 0.7 when a = 0.24.
    const double detak = std::max({Gauss(a, 0.07), Gauss(a - 1, 0.07), 0.7 * Gauss(a - 0.24, 0.07)});
    // The ring starts at size 7.5, about the big heart's size at full beat (6.3 + 1.3 = 7.6), and
    // has grown to 28.3 when it fades out at a = 0.8.
    if (a < 0.8) HatiGaris(31, 18, 26 * a + 7.5, 1.4, Kali(PINK_MUDA, (1 - a / 0.8) * 0.9));
    const double e = a - 0.24;
    if (e > 0 && e < 0.6) HatiGaris(31, 18, 26 * e + 7.5, 1.2, Kali(MERAH_HATI, (1 - e / 0.6) * 0.6));
    Kelip(tl, 3, 7, PINK_MUDA, 0, 62, 12, 27, 20, 42);
    for (int i = 0; i < 6; ++i) {
        const double w = std::sin(2 * tl + i);
        const double h = C01(Frac(0.45 * tl + 0.37 * i));
        // Odd hearts sway around column 60 and even ones around column 4, clear of the big heart.
        // Brightness is zero at both ends of the climb, which hides the jump back to the bottom.
        const int kol = i % 2 == 1 ? 60 + Bulat(w) : 4 + Bulat(2 * w);
        HatiKecil(3, kol, 3 + Bulat(16 * h), Kali(WARNA_LOVE[i % 5], 1.4 * std::sin(PI * h)));
    }
    const W atas = campur(PINK_HATI, PINK_MUDA, std::min(0.6 * detak, 1.0));
    Hati(31, 18, 6.3 + 1.3 * detak, atas, MERAH_HATI, TEPI_HATI, true);
}

// Hearts climb from below the screen, since rows count upwards. Groups are drawn from size 7 down
// to size 3, so small hearts land on top of large ones. tl must not be negative, as o feeds the
// colour index.
void StoplampModif::LoveHujan(double tl) {
    Kelip(tl, 11, 5, PUTIH_MURNI, 0, 62, 4, 27, 999, -999);
    for (int grup = 0; grup < 3; ++grup)
        for (int j = grup; j < 18; j += 3) {
            const int ukuran = grup == 0 ? 7 : grup == 1 ? 5 : 3;
            const double b = ukuran == 7 ? 3 : 4.5;
            const double y = 40 * Acak(1 + 7 * j) + (b + 3 * Acak(5 + 13 * j)) * tl;
            // o counts finished laps of 36 rows and y2 is the height in the current lap, from -4
            // up to 32: y = 50 gives o = 1 and y2 = 10. Because o also seeds the column and
            // colour, a heart starts each lap somewhere new.
            const int o = static_cast<int>(std::floor(y / 36));
            const double y2 = y - 36 * o - 4;
            // Fades over the top rows: y2 = 25.5 gives 0.5, and 30 gives 0.
            const double f = y2 > 21 ? C01((30 - y2) / 9) : 1.0;
            const double x = 1.5 * std::sin(1.7 * tl + j) + 58 * Acak(3 + 29 * j + 101 * o) + 2;
            HatiKecil(ukuran, Bulat(x), Bulat(y2), Kali(WARNA_LOVE[(j + o) % 5], f));
        }
}

void StoplampModif::LoveIsi(double tl) {
    const double u = C01(tl / 3.2);
    // An ease-in, ease-out curve lifts the fill from -1.05, just under the heart's tip at -1, to
    // 1.3 after 3.2 s. Halfway through, u = 0.5 gives 0.125.
    const double level = 2.35 * (3 * u * u - 2 * u * u * u) - 1.05;
    // Once full, the fill blinks towards white eight times a second until 3.9 s.
    const double kilat = (tl >= 3.2 && tl < 3.9 && Frac(8 * tl) < 0.5) ? 0.7 : 0.0;
    const double d = tl > 5.4 ? C01((6 - tl) / 0.6) : 1.0;
    const double h = 1 / 6.6;
    for (int r = 9; r <= 28; ++r)
        for (int c = 22; c <= 40; ++c) {
            const double x = (c - 31) * h, y = (r - 18) * h;
            if (!DiHati(x, y)) continue;
            W col;
            // A cell inside the heart with a neighbour outside it is outline. This is tested
            // before the fill so the outline shows at any level.
            if (!DiHati(x + h, y) || !DiHati(x - h, y) || !DiHati(x, y + h) || !DiHati(x, y - h))
                col = PINK_MUDA;
            else if (y < level + 0.07 * std::sin(9 * tl + 0.9 * c))
                col = campur(campur(MERAH_HATI, PINK_HATI, C01((y + 1) / 2.2)), PUTIH_MURNI, kilat);
            else
                col = W{0x23, 0x00, 0x08, 255};
            Px(c, r, Kali(col, d));
        }
    // A seven-column bar grows from row 2 in step with time: u = 0.5 gives n = 4, filling rows 2
    // to 5.
    const int n = Bulat(8 * u);
    for (int r = 2; r <= n + 1; ++r)
        for (int c = 28; c <= 34; ++c) Px(c, r, Kali(campur(MERAH_HATI, PINK_HATI, C01(0.125 * (r - 2))), d));
    if (tl < 3.6) return;
    const double k = tl - 3.6;
    const double rad = 15 * k;
    for (int j = 0; j < 14; ++j) {
        // Spreads 14 hearts evenly round an ellipse, wider than tall to suit the screen. One
        // second in, rad = 15 reaches 25.5 columns but 11.25 rows.
        const double sudut = 0.3 + j * 2 * PI / 14;
        const int kol = Bulat(31 + 1.7 * rad * std::cos(sudut));
        const int bar = Bulat(18 + 0.75 * rad * std::sin(sudut));
        HatiKecil(j % 3 == 0 ? 5 : 3, kol, bar, Kali(WARNA_LOVE[j % 5], d * C01(1.3 - k / 1.8)));
    }
    Kelip(tl, 21, 6, PUTIH_MURNI, 2, 60, 12, 26, 23, 39);
}

// Three stages share column 24 so the cat does not jump between them: walking in from -16 until
// 3.6 s, staying until 8 s, then walking out to column 66, past the last column.
void StoplampModif::Oyen(double tl) {
    // Alternates 0 and 1 every 0.22 s, swapping the feet picture and lifting the body by one row.
    const int step = static_cast<int>(Mod(std::floor(tl / 0.22), 2));
    if (tl < 3.6) {
        GambarOyen(Bulat(40 * C01(tl / 3.6) - 16), 24 + step, 1, 0, step, -1, tl);
        return;
    }
    if (tl >= 8) {
        GambarOyen(Bulat(42 * C01((tl - 8) / 3) + 24), 24 + step, 1, 0, step, -1, tl);
        return;
    }
    const double b = tl - 3.6;
    int mata = 0;
    if (b >= 2.2 && b < 3.95)
        mata = 2;
    else if ((b > 0.5 && b < 0.65) || (b > 3.95 && b < 4.1))
        mata = 1;
    const int lirik = (b < 0.4 || b >= 4.1) ? 1 : 0;
    // Two hops of 0.6 s each, peaking three rows up at b = 1.3 and b = 1.9.
    const int loncat =
        (b >= 1 && b < 2.2) ? Bulat(3 * std::sin(PI * std::clamp(Mod(b - 1, 0.6), 0.0, 0.6) / 0.6)) : 0;
    if (b >= 1 && b < 4)
        for (int i = 0; i < 4; ++i) {
            const double e = C01(Frac(0.7 * (b - 1) + 0.25 * i));
            const int kol = i % 2 == 1 ? 43 + Bulat(3 * e) : 19 - Bulat(3 * e);
            HatiKecil(i < 2 ? 5 : 3, kol, 15 + Bulat(9 * e), Kali(WARNA_LOVE[i], 1.5 * std::sin(PI * e)));
        }
    GambarOyen(24, 24 + loncat, lirik, mata, 0, -1, tl);
}

// Passes langkah -1 so no feet are drawn, and slows the tail by handing on 0.3 * tl as its time.
void StoplampModif::OyenBobo(double tl) {
    Kelip(tl, 31, 6, W{200, 220, 255, 255}, 0, 62, 12, 27, 21, 46);
    for (int r = 17; r <= 24; ++r)
        for (int c = 10; c <= 18; ++c) {
            const double a = (r - 20.5) * (r - 20.5) + (c - 14) * (c - 14);
            const double b = (r - 21.6) * (r - 21.6) + (c - 15.8) * (c - 15.8);
            // A crescent: cells inside the first disc but outside a second one shifted right and
            // up.
            if (a <= 11.5 && b > 8.5) Px(c, r, BULAN);
        }
    GambarOyen(24, std::sin(2.4 * tl) > 0.2 ? 24 : 23, 0, 1, -1, -1, 0.3 * tl);
    // Two letters run half a cycle apart. Each switches from Z3 to the larger Z4 midway while
    // drifting nine columns right and five rows up, dark at both ends.
    for (double a : {0.0, 0.5}) {
        const double b = C01(Frac(0.35 * tl + a));
        Topeng(b < 0.5 ? Z3 : Z4, 37 + Bulat(9 * b), 20 + Bulat(5 * b), Kali(BIRU_MUDA, 1.3 * std::sin(PI * b)));
    }
}

namespace {

// The six floating hearts behind the love and kiss faces.
void enamHati(StoplampModif& s, double d) {
    static constexpr int kolom[6] = {12, 49, 18, 47, 15, 51};
    for (int i = 0; i < 6; ++i) {
        // Each heart lags the next by a sixth of a cycle. The fixed columns stay clear of the
        // face, which spans about columns 24 to 38.
        const double dd = StoplampModif::C01(StoplampModif::Frac(0.8 * d + i / 6.0));
        s.HatiKecil(i % 3 == 0 ? 5 : 3, kolom[i], 12 + StoplampModif::Bulat(11 * dd),
                    StoplampModif::Kali(StoplampModif::WARNA_LOVE[i % 5], 1.4 * std::sin(PI * dd)));
    }
}

}  // namespace

// Shows nine faces for 1.5 s each; tl = 4 gives k = 2 and d = 1. _ex and _ey are the face centre
// that E and its relatives read, so they are set first, then adjusted in the first switch, before
// Wajah and the features are painted around them.
void StoplampModif::Emoji(double tl) {
    const double lantai = std::floor(tl / EMO_DUR);
    const int k = static_cast<int>(Mod(lantai, EMO_N));
    const double d = tl - EMO_DUR * lantai;
    _ex = 31;
    _ey = d < 0.12 ? 18 : 19;
    static const std::u16string HA = u"HA", SERU = u"!";
    // Background and adjustments.
    switch (k) {
        case 0: Kelip(tl, 41, 7, EMO, 0, 62, 12, 26, 22, 40); break;
        case 2: {
            const bool q = C01(Frac(4 * d)) < 0.5;
            TeksKecil(HA, 5, q ? 14 : 13, EMO);
            TeksKecil(HA, 43, q ? 13 : 14, EMO);
            if (C01(Frac(10 * d)) >= 0.5) _ex += 1;
            break;
        }
        case 3: enamHati(*this, d); break;
        case 4: Kelip(tl, 43, 9, PUTIH_MURNI, 0, 62, 12, 26, 22, 40); break;
        case 5:
            if (C01(Frac(5 * d)) < 0.6) {
                TeksKecil(SERU, 10, 15, KUNING);
                TeksKecil(SERU, 46, 15, KUNING);
            }
            if (d < 0.3) _ey = 20;
            break;
        case 6: {
            // The shake must move _ex before Wajah runs. This face paints its own pulsing disc
            // here, which is why the shared Wajah call below leaves out k = 6.
            if (C01(Frac(14 * d)) >= 0.5) _ex += 1;
            const W isi = campur(MARAH, W{255, 10, 0, 255}, C01(0.5 + 0.5 * std::sin(12 * d)));
            Wajah(isi, MARAH_TEPI);
            break;
        }
        case 7:
            for (int i = 0; i < 10; ++i) {
                const double y = 16 * Acak(3 + 7 * i) + 14 * d;
                const int r = static_cast<int>(std::floor(y / 16));
                // y grows with time, so the drop falls from row 27 towards 11, with a dimmer cell
                // above it as a tail. Each lap r picks a new column.
                const int bar = 27 - Bulat(y - 16 * r);
                const int kol = i % 2 == 1 ? 42 + static_cast<int>(std::floor(16 * Acak(19 * i + 37 * r)))
                                           : 3 + static_cast<int>(std::floor(16 * Acak(17 * i + 31 * r)));
                Px(kol, bar, BIRU);
                Px(kol, bar + 1, Kali(BIRU, 0.5));
            }
            break;
        case 8: enamHati(*this, d); break;
        default: break;
    }
    if (k != 6) Wajah(EMO, EMO_TEPI);
    // Features.
    switch (k) {
        case 0:
            MataBiasa(true, true, d > 0.8 && d < 0.92);
            Senyum();
            break;
        case 1: {
            MataBiasa(true, false, false);
            MataWinkKanan();
            Senyum();
            for (int dy : {-5, -6}) EH(dy, 1, 2, MERAH_HATI);
            if (d < 0.7) {
                const W kilau = Kali(PUTIH_MURNI, 1.2 - d);
                // The sparkle's arms shrink from two cells to one at 0.35 s. Even at full length
                // it stays outside the face's disc.
                const int lengan = d < 0.35 ? 2 : 1;
                E(10, 4, kilau);
                for (int j = 1; j <= lengan; ++j) {
                    E(10 + j, 4, kilau);
                    E(10 - j, 4, kilau);
                    E(10, 4 + j, kilau);
                    E(10, 4 - j, kilau);
                }
            }
            break;
        }
        case 2: {
            EP(5, 4, HITAM);
            EP(4, 3, HITAM);
            EP(3, 2, HITAM);
            EP(4, 1, HITAM);
            EP(5, 0, HITAM);
            EH(-2, -5, 5, PUTIH_MURNI);
            EH(-3, -5, 5, HITAM);
            EH(-4, -4, 4, HITAM);
            // Repaints the middle of the black row just drawn, leaving black at the ends as the
            // mouth's edge; swapping the two calls would hide the red.
            EH(-4, -2, 2, MERAH_HATI);
            EH(-5, -3, 3, HITAM);
            EH(-5, -1, 1, MERAH_HATI);
            const int v = static_cast<int>(std::floor(6 * C01(Frac(3 * d))));
            EP(8, 2 - v, BIRU);
            EP(8, 1 - v, Kali(BIRU, 0.5));
            break;
        }
        case 3: {
            const W m = C01(Frac(4 * d)) < 0.5 ? MERAH_HATI : PINK_HATI;
            EM(3, 2, 3, m);
            EM(3, 5, 6, m);
            EM(2, 2, 6, m);
            EM(1, 3, 5, m);
            EP(4, 0, m);
            Senyum();
            EP(6, -1, PINK);
            break;
        }
        case 4: {
            EH(3, -6, 6, KACA);
            EM(2, 1, 6, KACA);
            EM(1, 2, 5, KACA);
            // The glint sweeps from -7 to 8 between 0.3 and 0.9 s. The tests below keep it on lens
            // cells: g = 3 lights (3, 2) and (2, 1), while both end positions light nothing.
            const int g = Bulat(15 * C01((d - 0.3) / 0.6) - 7);
            if (g != 0 && std::abs(g) < 7) E(g, 2, PUTIH_MURNI);
            if (std::abs(g - 1) >= 2 && std::abs(g - 1) < 6) E(g - 1, 1, PUTIH_MURNI);
            EH(-3, -3, 2, HITAM);
            E(3, -2, HITAM);
            E(4, -1, HITAM);
            break;
        }
        case 5:
            EM(3, 2, 4, PUTIH_MURNI);
            EM(1, 2, 4, PUTIH_MURNI);
            EP(2, 2, PUTIH_MURNI);
            EP(4, 2, PUTIH_MURNI);
            EP(3, 2, HITAM);
            EM(5, 2, 4, HITAM);
            EH(-2, -1, 1, HITAM);
            EP(2, -3, HITAM);
            EP(2, -4, HITAM);
            EH(-5, -1, 1, HITAM);
            EH(-3, -1, 1, MERAH_TUA);
            EH(-4, -1, 1, MERAH_TUA);
            break;
        case 6:
            EP(5, 5, HITAM);
            EP(4, 4, HITAM);
            EP(3, 3, HITAM);
            EM(1, 3, 4, HITAM);
            EM(2, 3, 4, HITAM);
            EH(-3, -2, 2, HITAM);
            EP(3, -4, HITAM);
            EP(4, -5, HITAM);
            // Topeng takes screen cells, so the centre is added by hand to make the mark shake
            // with the face.
            if (C01(Frac(3 * d)) < 0.6) Topeng(URAT, _ex + 8, _ey + 6, MERAH_HATI);
            break;
        case 7: {
            EM(2, 3, 4, HITAM);
            EP(5, 1, HITAM);
            EP(2, 1, HITAM);
            for (int dy = 0; dy >= -6; --dy)
                EP(4, dy, Kali(BIRU, 0.45 + 0.55 * (0.5 + 0.5 * std::sin(1.3 * (12 * d + dy)))));
            for (double s : {0.0, 4.5}) {
                // Two drops half of a nine-row cycle apart, so one is midway when the other
                // restarts.
                const int f = static_cast<int>(std::floor(std::clamp(Mod(12 * d + s, 9), 0.0, 9.0)));
                E(-4, -8 - f, BIRU);
                E(4, -10 - f, BIRU);
            }
            if (C01(Frac(4 * d)) < 0.5) {
                EP(3, -4, HITAM);
                EP(1, -4, HITAM);
                EP(2, -3, HITAM);
                E(0, -3, HITAM);
            } else {
                EP(3, -3, HITAM);
                EP(1, -3, HITAM);
                EP(2, -4, HITAM);
                E(0, -4, HITAM);
            }
            break;
        }
        case 8: {
            MataBiasa(true, false, false);
            MataWinkKanan();
            static constexpr int bibir[7][2] = {{-1, -2}, {0, -2}, {1, -3}, {0, -4}, {1, -5}, {-1, -6}, {0, -6}};
            for (const auto& p : bibir) E(p[0], p[1], MERAH_HATI);
            EP(6, -1, PINK);
            EP(5, -1, PINK);
            for (int i = 0; i < 3; ++i) {
                const double w = C01(Frac(0.9 * d + i / 3.0));
                // A heart grows as it drifts away: w = 0.5 gives size 5, nine columns right of
                // centre. It fades over the last third.
                const int ukuran = w < 0.3 ? 3 : w < 0.65 ? 5 : 7;
                HatiKecil(ukuran, _ex + Bulat(12 * w) + 3, _ey + Bulat(std::sin(9 * w) + 6 * w) - 2,
                          Kali(MERAH_HATI, C01(3 * (1 - w))));
            }
            break;
        }
        default: break;
    }
}

void StoplampModif::EmojiParade(double tl) {
    Kelip(tl, 51, 6, EMO_KILAP, 11, 51, 23, 27, 999, -999);
    // The strip moves left nine columns a second with a face every 13 columns. At tl = 2, b0 = 1
    // and c = -5, so face 1 starts at column -3 and face 2 at column 10. A nine-column face is
    // fully off screen before b0 moves on.
    const int b0 = static_cast<int>(std::floor(9 * tl / 13));
    const double c = 13.0 * b0 - 9 * tl;
    for (int k = 0; k < 7; ++k) {
        const int n = b0 + k;
        // Picture and bobbing depend on n, not k, so a face keeps both when b0 advances. tl must
        // not be negative, or n % 8 could index below zero.
        Pola(MINI[n % 8], Bulat(c + 13 * k) + 2, std::sin(7 * tl + 1.3 * n) > 0.4 ? 22 : 21);
    }
}

}  // namespace zup::game
