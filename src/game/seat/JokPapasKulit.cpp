/*
 * Paints the skin of a seat into a square pixel buffer and turns it into a texture. Buat walks the
 * source triangles in texture space, blends each corner's facing and position for every covered
 * pixel, and picks the colour from those: plain skin on the sides, a border band, or the motif
 * from pikselAtas on top. Motif distances are measured on the scaled seat rather than in texture
 * space, so lines continue across texture seams. The pixel buffers are shared between calls, so
 * two calls of the same size must not overlap.
 */
#include "game/seat/JokPapasKulit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "game/seat/JokPapasSetelan.h"
#include "game/seat/SumberJok.h"
#include "platform/render/Texture.h"

namespace zup::game {
namespace {

// Resizing does not clear a reused buffer: the previous skin is still in it until Buat fills it.
std::vector<Color32>& buffer(int n) {
    static std::vector<Color32> besar, kecil;
    std::vector<Color32>& b = n == JokPapasKulit::UKURAN_KECIL ? kecil : besar;
    b.resize(static_cast<size_t>(n) * static_cast<size_t>(n));
    return b;
}

// A vector too short to have a dependable direction becomes zero instead of being divided by
// almost nothing.
Vector3 satuan(const Vector3& v) {
    const float m = v.magnitude();
    return m > 1e-5f ? v / m : Vector3::zero();
}

// For two edges from one corner this is twice the triangle's signed area; the sign tells the
// winding.
float silang(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }

struct Warna {
    Color32 dasar, benang, tepi, gelap, terang;
};

// What one pixel of the seat's top shows.
Color32 pikselAtas(const JokPapasSetelan& s, const Warna& w, float tn, float k, float sw, float a, float samping) {
    // tn runs from 0 at the rearmost vertex to 1 at the foremost, so area 1 is the part ahead of
    // the split k and area 2 the part behind it.
    const bool diArea = s.areaMotif == 1 ? tn > k : s.areaMotif == 2 ? tn < k : true;
    // The seam along the split is tested before the area, so it is drawn on both sides of k. It
    // needs both a motif and a limited area.
    if (s.areaMotif != 0 && s.motif != 0 && std::fabs(tn - k) < sw) return w.benang;
    if (s.motif == 0 || !diArea) return w.dasar;
    switch (s.motif) {
        case 1:
            return JokPapasKulit::DekatKisi(a, 0.035f) ? w.benang : w.dasar;
        case 2:
            // The factor is 1/sqrt(2): sum and difference become distances along two diagonals,
            // and the two sets of lines cross into diamonds.
            return JokPapasKulit::DekatKisi((a + samping) * 0.70710677f, 0.04f) ||
                           JokPapasKulit::DekatKisi((a - samping) * 0.70710677f, 0.04f)
                       ? w.benang
                       : w.dasar;
        case 3:
            return JokPapasKulit::DekatKisi(a, 0.045f) || JokPapasKulit::DekatKisi(samping, 0.045f) ? w.benang
                                                                                                   : w.dasar;
        case 4: {
            // floor keeps the cells equally wide across zero, where a plain cast would merge the
            // two cells around it. For a = 0.007 and samping = -0.001 the cells are 1 and -1, sum
            // 0, so the dark tone.
            const long long c = static_cast<long long>(std::floor(a / 0.006f)) +
                                static_cast<long long>(std::floor(samping / 0.006f));
            return c % 2 == 0 ? w.gelap : w.terang;
        }
        default:
            return w.dasar;
    }
}

}  // namespace

const std::array<const char*, 6> JokPapasKulit::NAMA_MOTIF{"Polos", "Garis", "Wajik", "Kotak", "Karbon",
                                                          "Gambar sendiri"};
const std::array<const char*, 3> JokPapasKulit::NAMA_AREA{"Semua", "Dudukan", "Boncengan"};
const std::array<const char*, 3> JokPapasKulit::NAMA_BAHAN{"Doff", "Kilap", "Suede"};
const std::array<Color32, 8> JokPapasKulit::WARNA_KULIT{{{22, 24, 28, 255},
                                                        {74, 79, 87, 255},
                                                        {122, 74, 43, 255},
                                                        {185, 133, 82, 255},
                                                        {163, 34, 34, 255},
                                                        {29, 78, 158, 255},
                                                        {230, 230, 230, 255},
                                                        {75, 90, 52, 255}}};
const std::array<Color32, 8> JokPapasKulit::WARNA_BENANG{{{18, 42, 78, 255},
                                                         {242, 242, 242, 255},
                                                         {229, 57, 53, 255},
                                                         {255, 198, 26, 255},
                                                         {53, 200, 255, 255},
                                                         {67, 160, 71, 255},
                                                         {251, 140, 0, 255},
                                                         {142, 36, 170, 255}}};

Color32 JokPapasKulit::Geser(Color32 w, int jumlah) {
    // The sum is made as an int and limited before narrowing, otherwise it would wrap: 230 + 26 is
    // 256 and becomes 255, not 0.
    auto g = [jumlah](uint8_t c) { return static_cast<uint8_t>(std::clamp(static_cast<int>(c) + jumlah, 0, 255)); };
    return Color32{g(w.r), g(w.g), g(w.b), 255};
}

bool JokPapasKulit::DekatKisi(float nilai, float jarak) {
    const float n = std::nearbyint(nilai / jarak);
    return std::fabs(nilai / jarak - n) * jarak < 0.0022f;
}

std::shared_ptr<Texture2D> JokPapasKulit::Buat(const SumberJok* q, const Vector3& atas, const Vector3& depan,
                                               float skalaDunia, const JokPapasSetelan* s, bool kecil) {
    if (!q || !s || q->uv.empty() || q->uv.size() != q->pos.size() || q->tris.empty()) return nullptr;
    const int N = kecil ? UKURAN_KECIL : UKURAN_BESAR;
    std::vector<Color32>& px = buffer(N);

    Warna w;
    w.dasar = WARNA_KULIT[static_cast<size_t>(std::clamp(s->warnaKulit, 0, 7))];
    const int ib = std::clamp(s->warnaBenang, 0, 7);
    // Thread 0 stands for a tone of the skin itself: stitches are the skin colour lightened by 26
    // and the border band vanishes into the skin.
    w.benang = ib != 0 ? WARNA_BENANG[static_cast<size_t>(ib)] : Geser(w.dasar, 26);
    w.tepi = ib != 0 ? w.benang : w.dasar;
    w.gelap = Geser(w.dasar, -16);
    w.terang = Geser(w.dasar, 14);
    // Pixels that no triangle covers keep the skin colour, and the last skin painted in this
    // buffer is wiped.
    std::fill(px.begin(), px.end(), w.dasar);

    const Vector3 u = satuan(atas);
    // Removes the part of forward that lies along up, so both axes are perpendicular. If the two
    // were parallel nothing remains, and the default forward steps in.
    Vector3 f = depan - u * Vector3::dot(depan, u);
    if (f.sqrMagnitude() < 1e-8f) f = Vector3::forward();
    f = satuan(f);
    const Vector3 r = Vector3::cross(u, f);
    float fLo = std::numeric_limits<float>::max(), fHi = -std::numeric_limits<float>::max();
    for (const Vector3& p : q->pos) {
        fLo = std::min(fLo, Vector3::dot(f, p));
        fHi = std::max(fHi, Vector3::dot(f, p));
    }
    if (q->tris.size() >= 3) {
        const float Lf = std::max(fHi - fLo, 1e-6f);
        const float Sc = std::max(std::fabs(skalaDunia), 1e-6f);
        // Turns the stitch half width of 0.0022 into a share of the seat's length, the unit of tn.
        // A scaled length of 0.5 gives 0.0044.
        const float sw = 0.0022f / (Lf * Sc);
        // The split sits halfway at 0 and moves back as the setting grows: 1 gives 0.38, -0.2
        // gives 0.524.
        const float K = 0.5f - 0.12f * s->undakPosisi;
        const float skala = static_cast<float>(N - 1);
        for (size_t t = 0; t + 2 < q->tris.size(); t += 3) {
            const size_t i[3] = {static_cast<size_t>(q->tris[t]), static_cast<size_t>(q->tris[t + 1]),
                                 static_cast<size_t>(q->tris[t + 2])};
            const Vector2 A = q->uv[i[0]] * skala, B = q->uv[i[1]] * skala, C = q->uv[i[2]] * skala;
            const float a2 = silang(B - A, C - A);
            // A triangle with no area in the texture has no usable weights and would divide by
            // zero.
            if (std::fabs(a2) < 1e-6f) continue;
            // Limiting the box to the texture keeps the writes inside the buffer when coordinates
            // lie outside 0..1.
            const int x0 = std::clamp(static_cast<int>(std::floor(std::min({A.x, B.x, C.x}))), 0, N - 1);
            const int x1 = std::clamp(static_cast<int>(std::ceil(std::max({A.x, B.x, C.x}))), 0, N - 1);
            const int y0 = std::clamp(static_cast<int>(std::floor(std::min({A.y, B.y, C.y}))), 0, N - 1);
            const int y1 = std::clamp(static_cast<int>(std::ceil(std::max({A.y, B.y, C.y}))), 0, N - 1);
            float hadap[3], maju[3], samping[3];
            for (int c = 0; c < 3; ++c) {
                hadap[c] = Vector3::dot(u, q->nrm[i[c]]);
                maju[c] = Vector3::dot(f, q->pos[i[c]]);
                samping[c] = Vector3::dot(r, q->pos[i[c]]);
            }
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const Vector2 P{static_cast<float>(x), static_cast<float>(y)};
                    // Each weight is the area opposite a corner over the whole area. Both carry
                    // the same winding sign, so mirrored triangles work too.
                    const float wA = silang(B - P, C - P) / a2, wB = silang(C - P, A - P) / a2, wC = 1 - wA - wB;
                    // The small negative margin lets triangles overrun their edges a little, which
                    // closes gaps between neighbours; where they overlap, the later one wins.
                    if (wA < -0.02f || wB < -0.02f || wC < -0.02f) continue;
                    const float hd = wA * hadap[0] + wB * hadap[1] + wC * hadap[2];
                    const float mj = wA * maju[0] + wB * maju[1] + wC * maju[2];
                    const float sp = wA * samping[0] + wB * samping[1] + wC * samping[2];
                    Color32& out = px[static_cast<size_t>(y) * static_cast<size_t>(N) + static_cast<size_t>(x)];
                    // From 0.55 up the pixel counts as top, from 0.4 to 0.55 as border, below that
                    // as side. Halfway between corners facing 0.9 and 0.1 it is 0.5, so border.
                    if (hd < 0.55f)
                        out = hd >= 0.4f ? w.tepi : w.dasar;
                    else
                        out = pikselAtas(*s, w, (mj - fLo) / Lf, K, sw, mj * Sc, sp * Sc);
                }
        }
    }
    auto tex = std::make_shared<Texture2D>(N, N, true);
    tex->setPixels32(px);
    tex->apply(true, true);
    return tex;
}

}  // namespace zup::game
