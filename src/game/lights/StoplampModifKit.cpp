// The tail lamp's drawing kit: cells, noise, pictures, hearts, stars, faces,
// the cat and the 5 x 7 font, all painting through Px.
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "game/lights/StoplampModif.h"

namespace zup::game {

using W = StoplampModif::Warna;

// In these pictures the first string is the top row and '.' leaves a cell untouched. HatiKecil
// centres a heart by the length of its first string, so rows should stay equally long.
const StoplampModif::Gambar StoplampModif::HATI3 = {"#.#", ".#."};
const StoplampModif::Gambar StoplampModif::HATI5 = {"##.##", "#####", ".###.", "..#.."};
const StoplampModif::Gambar StoplampModif::HATI7 = {".##.##.", "#######", "#######", ".#####.", "..###..", "...#..."};
// Letters are colours looked up by Pal. The body is 15 columns by 12 rows; GambarOyen relies on
// both numbers when it mirrors the tail and places the feet.
const StoplampModif::Gambar StoplampModif::KUCING = {
    "..D.........D..", ".DPD.......DPD.", ".DPPDDDDDDDPPD.", ".DOOODODODOOOD.", "DOOOOOOOOOOOOOD", "DOOOOOOOOOOOOOD",
    "DOOOOOOOOOOOOOD", "DOPPOOOPOOOPPOD", "DOOOOLKLKLOOOOD", ".DOOLLLLLLLOOD.", "..DOOLLLLLOOD..", "...DDDDDDDDD..."};
const char* const StoplampModif::KAKI_A = "..DOD.....DOD..";
const char* const StoplampModif::KAKI_B = "...DOD...DOD...";
// Tail cells from root to tip: columns relative to the cat's left edge here, and rows below its
// top in EKOR_DY. The fifth entry is the tip, which GambarOyen colours and moves separately.
const std::array<int, 5> StoplampModif::EKOR_DX = {1, 0, -1, -1, -1};
const std::array<int, 5> StoplampModif::EKOR_DY = {10, 9, 8, 7, 6};
const StoplampModif::Gambar StoplampModif::Z4 = {"####", "..#.", ".#..", "####"};
const StoplampModif::Gambar StoplampModif::Z3 = {"###", "..#", ".#.", "###"};
const StoplampModif::Gambar StoplampModif::URAT = {".#.#.", "##.##", ".....", "##.##", ".#.#."};
// Nine by nine faces; EmojiParade picks one with n % 8, so a change in their number must be
// matched there. 'W' has no case in Pal and becomes white through its default.
const std::array<StoplampModif::Gambar, 8> StoplampModif::MINI = {{
    {"..EEEEE..", ".EYYYYYE.", "EYKYYYKYE", "EYKYYYKYE", "EYYYYYYYE", "EKYYYYYKE", "EYKKKKKYE", ".EYYYYYE.", "..EEEEE.."},
    {"..EEEEE..", ".EYYYYYE.", "EYKYYYKYE", "EYKYYKYKE", "EYYYYYYYE", "EKYYYYYKE", "EYKKKKKYE", ".EYYYRYE.", "..EEEEE.."},
    {"..EEEEE..", ".EYYYYYE.", "ERYRYRYRE", "EYRYYYRYE", "EYYYYYYYE", "EKYYYYYKE", "EYKKKKKYE", ".EYYYYYE.", "..EEEEE.."},
    {"..EEEEE..", ".EKYYYKE.", "EYYKYKYYE", "EYKYYYKYE", "EYWWWWWYE", "EYKRRRKYE", "EYYKKKYYE", ".EYYYYYE.", "..EEEEE.."},
    {"..EEEEE..", ".EYYYYYE.", "EGGGGGGGE", "EGWGYGGGE", "EYYYYYYYE", "EYYYYYKYE", "EYKKKKYYE", ".EYYYYYE.", "..EEEEE.."},
    {"..EEEEE..", ".EYYYYYE.", "EYKYYYKYE", "EYKYYYKYE", "EYYYKYYYE", "EYYKRKYYE", "EYYYKYYYE", ".EYYYYYE.", "..EEEEE.."},
    {"..FFFFF..", ".FKAAAKF.", "FAAKAKAAF", "FAKKAKKAF", "FAAAAAAAF", "FAAKKKAAF", "FAKAAAKAF", ".FAAAAAF.", "..FFFFF.."},
    {"..EEEEE..", ".EYYYYYE.", "EYKKYKKYE", "EYBYYYBYE", "EYBYYYBYE", "EYYKKKYYE", "EYKYYYKYE", ".EYYYYYE.", "..EEEEE.."},
}};
// Left-eye shapes in cell units, with larger r higher on the screen. GambarMata mirrors them about
// column 31, so they must stay left of it to keep the two sides apart.
const StoplampModif::Poligon StoplampModif::EYE = {{5, 16.5}, {8, 19.5}, {19, 19}, {28.5, 13}, {26, 10.8}, {9, 11}};
const StoplampModif::Poligon StoplampModif::BROW = {{4, 19.2}, {5, 22}, {28, 27.6}, {28.5, 25}};
const StoplampModif::Poligon StoplampModif::TRI = {{21, 12.2}, {26.5, 12.2}, {23, 15.5}};

// Later calls overwrite earlier ones without blending, so drawing order decides what is in front.
// Anything off the screen is dropped here, which lets shapes slide past the edges without their
// own checks.
void StoplampModif::Px(int c, int r, const Warna& col) {
    if (c < 0 || c >= KOL || r < 0 || r >= BAR) return;
    // Texture rows are 64 wide though the screen has 63 columns, and the screen starts one texture
    // row up: cell (0, 0) is index 64 and (62, 28) is 1918. The size test below makes drawing into
    // an empty buffer do nothing.
    const size_t i = static_cast<size_t>(c + TW * (r + 1));
    if (i < _buf.size()) _buf[i] = col;
}

// Dims a colour by truncating each channel: EMO at 0.5 becomes (127, 92, 0). Alpha stays 255, so a
// factor of 0 paints black over what is there rather than leaving it visible.
W StoplampModif::Kali(const Warna& c, double f) {
    const double k = C01(f);
    return W{static_cast<uint8_t>(c.r * k), static_cast<uint8_t>(c.g * k), static_cast<uint8_t>(c.b * k), 255};
}

// A stateless hash: the same number gives the same result on any call, which is what lets a frame
// be redrawn for any time. The work is done unsigned so that overflow wraps instead of being
// undefined.
double StoplampModif::Acak(int32_t n0) {
    uint32_t n = static_cast<uint32_t>(n0);
    n = n ^ (n << 13);
    const uint32_t v = (n * (n * n * 15731u + 789221u) + 1376312589u) & 0x7FFFFFFFu;
    // v has 31 bits, so dividing by 2^31 gives 0 up to but not including 1. Callers rely on that:
    // floor(Acak(m) * count) never reaches count. Acak(0) is about 0.641.
    return static_cast<double>(v) / 2147483648.0;
}

// A bell curve that is 1 at x = 0 and about 0.37 at x = w or -w; w must not be 0.
double StoplampModif::Gauss(double x, double w) {
    const double q = x / w;
    return std::exp(-(q * q));
}

W StoplampModif::Pal(char ch) {
    switch (ch) {
        case 'A': return MARAH;
        case 'B': return BIRU;
        case 'D': return OYEN_GELAP;
        case 'E': return EMO_TEPI;
        case 'F': return MARAH_TEPI;
        case 'G': return KACA;
        case 'K': return HITAM;
        case 'L': return KRIM;
        case 'O': return OYEN;
        case 'P': return PINK;
        case 'R': return MERAH_HATI;
        case 'Y': return EMO;
        default: return PUTIH_MURNI;
    }
}

// Draws downwards from rTop, one row per string, taking each cell's colour from its letter.
void StoplampModif::Pola(const Gambar& rows, int c0, int rTop) {
    for (size_t i = 0; i < rows.size(); ++i)
        for (int k = 0; rows[i][k]; ++k)
            if (rows[i][k] != '.') Px(c0 + k, rTop - static_cast<int>(i), Pal(rows[i][k]));
}

// Uses the picture as a mask: whatever the character, each cell other than '.' gets col. This lets
// one heart or letter shape be shown in any colour and brightness.
void StoplampModif::Topeng(const Gambar& rows, int c0, int rTop, const Warna& col) {
    for (size_t i = 0; i < rows.size(); ++i)
        for (int k = 0; rows[i][k]; ++k)
            if (rows[i][k] != '.') Px(c0 + k, rTop - static_cast<int>(i), col);
}

// The heart curve (x^2 + y^2 - 1)^3 = x^2 * y^3, with y pointing up. The tip (0, -1) and the notch
// (0, 1) lie exactly on it and count as inside. Callers divide by their size first, so the shape
// spans a little more than one unit each way.
bool StoplampModif::DiHati(double x, double y) {
    const double a = x * x + y * y - 1;
    return a * a * a - x * x * y * y * y <= 0;
}

namespace {

// Truncates like Kali; t must be within 0 to 1 for the result to fit a byte.
uint8_t campurSaluran(uint8_t a, uint8_t b, double t) {
    return static_cast<uint8_t>(static_cast<double>(a) + (static_cast<double>(b) - a) * t);
}

}  // namespace

// Fills a heart of size s around (cx, cy), shading from bawah at the tip to atas at the top. s
// must be above 0, since cell offsets are divided by it. The loops are not cut to the screen
// because Px does that.
void StoplampModif::Hati(double cx, double cy, double s, const Warna& atas, const Warna& bawah, const Warna& tepi,
                         bool kilap) {
    const int c0 = static_cast<int>(std::floor(cx - 1.2 * s)), c1 = static_cast<int>(std::ceil(cx + 1.2 * s));
    const int r0 = static_cast<int>(std::floor(cy - 1.05 * s)), r1 = static_cast<int>(std::ceil(cy + 1.3 * s));
    // One cell in heart units, so the tests below ask whether any of the four neighbouring cells
    // falls outside; such cells form the outline.
    const double h = 1 / s;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const double x = (c - cx) / s, y = (r - cy) / s;
            if (!DiHati(x, y)) continue;
            if (!DiHati(x + h, y) || !DiHati(x - h, y) || !DiHati(x, y + h) || !DiHati(x, y - h)) {
                Px(c, r, tepi);
                continue;
            }
            const double t = C01((y + 1) / 2.2);
            Px(c, r, W{campurSaluran(bawah.r, atas.r, t), campurSaluran(bawah.g, atas.g, t),
                       campurSaluran(bawah.b, atas.b, t), 255});
        }
    if (s >= 4 && kilap) {
        // The glint sits up and to the left of centre: size 6.3 at (31, 18) puts it at (28, 21),
        // with a pink cell to its right and one below. Hearts under size 4 go without.
        const int gx = Bulat(cx - 0.55 * s), gy = Bulat(cy + 0.5 * s);
        Px(gx, gy, PUTIH_MURNI);
        Px(gx + 1, gy, PINK_MUDA);
        Px(gx, gy - 1, PINK_MUDA);
    }
}

void StoplampModif::HatiGaris(double cx, double cy, double s, double tebal, const Warna& col) {
    // Unlike Hati, the box is cut to the screen before looping, because LoveDetak grows rings to
    // size 28.3, whose box would be wider than the screen.
    const int r0 = std::max(0, static_cast<int>(std::floor(cy - 1.05 * s)));
    const int r1 = std::min(BAR - 1, static_cast<int>(std::ceil(cy + 1.3 * s)));
    const int c0 = std::max(0, static_cast<int>(std::floor(cx - 1.2 * s)));
    const int c1 = std::min(KOL - 1, static_cast<int>(std::ceil(cx + 1.2 * s)));
    // The floor of 0.5 keeps the divisor positive when tebal is as large as s.
    const double dalam = std::max(s - tebal, 0.5);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            if (DiHati((c - cx) / s, (r - cy) / s) && !DiHati((c - cx) / dalam, (r - cy) / dalam)) Px(c, r, col);
}

// ukuran picks the nearest picture at or below it, with HATI3 for anything under 5. The width and
// height are halved as integers: HATI7 at column 31, row 18 covers columns 28 to 34 and rows 21
// down to 16.
void StoplampModif::HatiKecil(int ukuran, int cc, int rr, const Warna& col) {
    const Gambar& g = ukuran >= 7 ? HATI7 : ukuran >= 5 ? HATI5 : HATI3;
    const int lebar = static_cast<int>(std::char_traits<char>::length(g[0]));
    const int kiri = cc - lebar / 2;
    const int atas = rr + static_cast<int>(g.size()) / 2;
    Topeng(g, kiri, atas, col);
    // The white glint is skipped once red has faded to 120 or less; otherwise a full-bright dot
    // would remain on a heart that is nearly dark.
    if (ukuran >= 7 && col.r > 120) Px(kiri + 1, atas - 1, PUTIH_MURNI);
}

// Draws n twinkling stars. Stars whose centre falls in columns xc0 to xc1 are left out, which
// keeps them from behind the main figure; passing xc0 above xc1, such as 999 and -999, leaves out
// none. The test is on the centre, so a halo may reach one column into the range.
void StoplampModif::Kelip(double t, int seed, int n, const Warna& col, int cMin, int cMax, int rMin, int rMax, int xc0,
                          int xc1) {
    for (int i = 0; i < n; ++i) {
        // Each star has its own random starting phase and a period from 0.8 to 1.6 s. The whole
        // part h counts its twinkles and the rest is the progress through the current one.
        const double g = Acak(3 * seed + 31 * i) + t / (0.8 + 0.8 * Acak(7 * seed + 17 * i));
        const int h = static_cast<int>(std::floor(g));
        // Mixing h into the seed moves the star to a new cell for each twinkle; the move falls
        // where brightness is 0, so it is not seen.
        const int m = 131 * seed + 977 * i + 7919 * h;
        const int u = cMin + static_cast<int>(std::floor(Acak(m) * (cMax - cMin + 1)));
        const int v = rMin + static_cast<int>(std::floor(Acak(m + 1) * (rMax - rMin + 1)));
        if (u >= xc0 && u <= xc1) continue;
        // Rises and falls in a straight line: a quarter of the way through gives 0.5, and halfway
        // gives 1.
        const double a = 1 - std::abs(2 * (g - h) - 1);
        if (a < 0.15) continue;
        Px(u, v, Kali(col, a));
        if (a > 0.7) {
            // The halo appears at 0.4 of the colour when a passes 0.7 and reaches 0.88 at the
            // peak.
            const W tepi = Kali(col, (a - 0.45) * 1.6);
            Px(u + 1, v, tepi);
            Px(u - 1, v, tepi);
            Px(u, v + 1, tepi);
            Px(u, v - 1, tepi);
        }
    }
}

// Counts the edges crossed to the right of the point; an odd count means inside. For (23, 13) in
// TRI, one edge crosses at 21.5, to the left, and one at 25.7, to the right, so it is inside. An
// empty polygon gives false.
bool StoplampModif::Dalam(const Titik& p, const Poligon& poly) {
    bool di = false;
    const size_t n = poly.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Titik& a = poly[i];
        const Titik& b = poly[j];
        // Comparing both ends with the same strict test counts a shared corner once. It also
        // passes over level edges, so the division never sees b.r equal to a.r.
        if ((p.r < b.r) != (p.r < a.r) && p.c < a.c + (p.r - a.r) * (b.c - a.c) / (b.r - a.r)) di = !di;
    }
    return di;
}

// Shortest distance to the outline, the same whether the point is inside or outside, so GambarMata
// calls it after Dalam has settled that.
double StoplampModif::JarakTepi(const Titik& p, const Poligon& poly) {
    double best = 1e30;
    const size_t n = poly.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Titik& a = poly[j];
        const Titik& b = poly[i];
        const double ec = b.c - a.c, er = b.r - a.r;
        const double l2 = std::max(ec * ec + er * er, 0.000001);
        // Projects the point onto the edge and clamps to its ends, so past a corner the distance
        // is to the corner itself. The floor on l2 avoids dividing by 0 when two corners coincide.
        const double k = std::clamp(((p.c - a.c) * ec + (p.r - a.r) * er) / l2, 0.0, 1.0);
        const double dc = p.c - (a.c + k * ec), dr = p.r - (a.r + k * er);
        best = std::min(best, std::sqrt(dc * dc + dr * dr));
    }
    return best;
}

// Face cells are given relative to the centre in _ex and _ey, with dy pointing up. Moving those
// two fields before drawing shifts a whole face, and both must be settled before the first call.
void StoplampModif::E(int dx, int dy, const Warna& c) { Px(_ex + dx, _ey + dy, c); }

// Both ends are included; a greater than b draws nothing.
void StoplampModif::EH(int dy, int a, int b, const Warna& c) {
    for (int dx = a; dx <= b; ++dx) E(dx, dy, c);
}

// Paints the run and its mirror image: a = 2, b = 6 also covers -6 to -2.
void StoplampModif::EM(int dy, int a, int b, const Warna& c) {
    EH(dy, a, b, c);
    EH(dy, -b, -a, c);
}

void StoplampModif::EP(int dx, int dy, const Warna& c) {
    E(dx, dy, c);
    E(-dx, dy, c);
}

// Paints over whatever lies under the disc, so it must follow the background and come before eyes
// and mouth. The limit 54 lets in (7, 2), which gives 53, and keeps out (7, 3), which gives 58.
void StoplampModif::Wajah(const Warna& isi, const Warna& tepi) {
    const auto di = [](int x, int y) { return x * x + y * y <= 54; };
    for (int dy = -7; dy <= 7; ++dy)
        for (int dx = -7; dx <= 7; ++dx) {
            if (!di(dx, dy)) continue;
            const bool pinggir = !di(dx + 1, dy) || !di(dx - 1, dy) || !di(dx, dy + 1) || !di(dx, dy - 1);
            E(dx, dy, pinggir ? tepi : isi);
        }
    E(-4, 5, EMO_KILAP);
    E(-5, 4, EMO_KILAP);
}

// An open eye is two columns by three rows; merem narrows both loop ends to the middle row. Either
// side can be left out so that another shape takes its place.
void StoplampModif::MataBiasa(bool kiri, bool kanan, bool merem) {
    for (int dy = merem ? 2 : 1; dy <= (merem ? 2 : 3); ++dy) {
        if (kiri) EH(dy, -4, -3, HITAM);
        if (kanan) EH(dy, 3, 4, HITAM);
    }
}

void StoplampModif::Senyum() {
    EH(-4, -3, 3, HITAM);
    EP(4, -3, HITAM);
    EP(5, -2, HITAM);
}

// Draws a small arch on the right, so callers pass kanan as false to MataBiasa; both together
// would merge into one blot.
void StoplampModif::MataWinkKanan() {
    E(3, 3, HITAM);
    E(4, 3, HITAM);
    E(2, 2, HITAM);
    E(5, 2, HITAM);
}

// x is the body's left column and rTop its top row. A negative ekor puts the tail on the left, a
// positive one on the right, and 0 leaves it out. The tail is painted before the body and the eyes
// after it, as each covers what came before.
void StoplampModif::GambarOyen(int x, int rTop, int lirik, int mata, int langkah, int ekor, double t) {
    if (ekor != 0) {
        const double q = C01(Frac(3 * t));
        for (int k = 0; k < 5; ++k) {
            // In the second half of each cycle the tip moves one column further out, which makes
            // the tail flick.
            const int dx = EKOR_DX[k] - (k == 4 && q >= 0.5 ? 1 : 0);
            // Mirrors across the 15 columns: root offset 1 lands on column x + 1 on the left or x
            // + 13 on the right.
            Px(ekor < 0 ? x + dx : x - dx + 14, rTop - EKOR_DY[k], k == 4 ? OYEN_GELAP : OYEN);
        }
    }
    Pola(KUCING, x, rTop);
    static const Gambar kakiA{KAKI_A}, kakiB{KAKI_B};
    // The body uses rows rTop to rTop - 11, so the feet go on the row right below. A negative
    // langkah draws none.
    if (langkah >= 0) Pola(langkah != 0 ? kakiB : kakiA, x, rTop - 12);
    const int atas = rTop - 5, bawah = rTop - 6;
    // lirik shifts both eyes sideways without moving the head; 1 looks right.
    for (int b : {x + lirik + 3, x + lirik + 10}) {
        if (mata == 0) {
            Px(b, atas, HITAM);
            Px(b + 1, atas, PUTIH_MURNI);
            Px(b, bawah, HITAM);
            Px(b + 1, bawah, HITAM);
        } else if (mata == 1) {
            Px(b, bawah, HITAM);
            Px(b + 1, bawah, HITAM);
        } else if (mata == 2) {
            Px(b - 1, atas, MERAH_HATI);
            Px(b + 1, atas, MERAH_HATI);
            Px(b, bawah, MERAH_HATI);
            Px(b, atas, OYEN_GELAP);
        }
    }
}

// Draws text at double height, 14 rows from r0 up, moving six columns per character. A character
// without a glyph still takes its six columns, so it shows as a gap.
void StoplampModif::GambarTeks(const std::u16string& teks, int c0, int r0, const Warna& col) {
    int awal = c0;
    for (char16_t ch : teks) {
        if (awal > 63) break;
        // Text scrolled far to the left skips the lookup, since a five-column glyph starting
        // before -5 cannot reach the screen.
        const auto* g = awal >= -5 ? GlyphCache(ch) : nullptr;
        if (g)
            for (int i = 0; i < 7; ++i)
                for (int j = 0; j < 5; ++j)
                    if ((*g)[i] & (16 >> j)) {
                        Px(awal + j, r0 + 12 - 2 * i, col);
                        Px(awal + j, r0 + 13 - 2 * i, col);
                    }
        awal += 6;
    }
}

// One screen row per glyph row, with rBawah as the bottom. The position comes from the index k, so
// skipping an unknown character does not pull later ones left.
void StoplampModif::TeksKecil(const std::u16string& s, int c0, int rBawah, const Warna& col) {
    for (size_t k = 0; k < s.size(); ++k) {
        const auto* g = GlyphCache(s[k]);
        if (!g) continue;
        for (int i = 0; i < 7; ++i)
            for (int j = 0; j < 5; ++j)
                if ((*g)[i] & (16 >> j)) Px(c0 + 6 * static_cast<int>(k) + j, rBawah + 6 - i, col);
    }
}

// Keeps missing glyphs too, as empty entries, so each character is looked up once. Returned
// pointers stay valid because inserting into a std::map does not move its elements and nothing is
// erased here.
const std::array<uint8_t, 7>* StoplampModif::GlyphCache(char16_t ch) {
    static std::map<char16_t, std::optional<std::array<uint8_t, 7>>> cache;
    auto it = cache.find(ch);
    if (it == cache.end()) it = cache.emplace(ch, Glyph(ch)).first;
    return it->second ? &*it->second : nullptr;
}

// Covers capitals, digits and three punctuation marks. Lower-case letters and spaces give no
// glyph, so text must be in capitals to be seen.
std::optional<std::array<uint8_t, 7>> StoplampModif::Glyph(char16_t ch) {
    using G = std::array<uint8_t, 7>;
    static const G digit[10] = {
        {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
        {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
        {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
        {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
        {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}};
    static const G huruf[26] = {
        {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}, {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E},
        {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}, {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C},
        {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}, {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10},
        {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}, {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},
        {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}, {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C},
        {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}, {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F},
        {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}, {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11},
        {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10},
        {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}, {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11},
        {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}, {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},
        {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04},
        {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}, {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11},
        {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}};
    if (ch == u'!') return G{0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04};
    if (ch == u'-') return G{0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00};
    if (ch == u'.') return G{0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C};
    if (ch >= u'0' && ch <= u'9') return digit[ch - u'0'];
    if (ch >= u'A' && ch <= u'Z') return huruf[ch - u'A'];
    return std::nullopt;
}

}  // namespace zup::game
