// The seat deformation: heights and widths of every vertex from the shape
// fields, measured against a 16-bin profile of the seat along its length.
#include <algorithm>
#include <cmath>
#include <limits>

#include "game/catalogue/MotorModManager.h"
#include "game/seat/JokPapas.h"
#include "game/seat/SumberJok.h"
#include "platform/math/Mathf.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/MeshFilter.h"

namespace zup::game {
namespace {

using Bin = std::array<float, JokPapas::BIN>;
// Doubles as the mark of an empty bin: IsiBinKosong tests for exactly this value, so a profile
// must be filled with it before the vertices are gathered.
constexpr float kMaks = std::numeric_limits<float>::max();

// Shared by every bike: valid during one shaping only.
Bin binBawah, binAtas, binLebar, skMin, binTmp;

float clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }
// Smooth step: 0 up to x = 0, 0.5 at 0.5, 1 from x = 1, flat at both ends so that no crease shows
// where an effect begins.
float S(float x) {
    const float c = clamp01(x);
    return 3 * c * c - 2 * c * c * c;
}
float lerp(float a, float b, float f) { return a + f * (b - a); }
float baca(const Bin& bin, int b0, int b1, float f) {
    return lerp(bin[static_cast<size_t>(b0)], bin[static_cast<size_t>(b1)], f);
}

}  // namespace

// Bin centres lie at (b + 0.5) / 16, so tn = 0.5 gives x = 7.5: bins 7 and 8, half each. Before
// the first centre f clamps to 0; past the last one b0 and b1 are both 15, so the ends stay
// constant.
void JokPapas::Ruas(float tn, int& b0, int& b1, float& f) {
    const float x = tn * BIN - 0.5f;
    b0 = std::clamp(static_cast<int>(std::floor(x)), 0, BIN - 1);
    b1 = std::min(b0, BIN - 2) + 1;
    f = clamp01(x - static_cast<float>(b0));
}

// An empty bin copies its nearest filled one, the lower index winning a tie. Bins filled earlier
// in the pass count as filled: with 3 and 7 known, 4, 5 and 6 all take the value of 3. With
// nothing known, everything becomes 0.
void JokPapas::IsiBinKosong(std::array<float, BIN>& bawah, std::array<float, BIN>& atas) {
    for (int b = 0; b < BIN; ++b) {
        if (bawah[static_cast<size_t>(b)] != kMaks) continue;
        int dari = -1;
        for (int d = 1; d < BIN && dari < 0; ++d) {
            if (b - d >= 0 && bawah[static_cast<size_t>(b - d)] != kMaks)
                dari = b - d;
            else if (b + d < BIN && bawah[static_cast<size_t>(b + d)] != kMaks)
                dari = b + d;
        }
        bawah[static_cast<size_t>(b)] = dari < 0 ? 0 : bawah[static_cast<size_t>(dari)];
        atas[static_cast<size_t>(b)] = dari < 0 ? 0 : atas[static_cast<size_t>(dari)];
    }
}

// Weights 1-2-1, with an end bin standing in for its absent neighbour: a lone 4 among zeros
// becomes 1, 2, 1. Overwrites binTmp.
void JokPapas::Haluskan(std::array<float, BIN>& nilai) {
    binTmp = nilai;
    for (size_t b = 0; b < static_cast<size_t>(BIN); ++b) {
        const float kiri = binTmp[b == 0 ? 0 : b - 1];
        const float kanan = binTmp[b + 1 == static_cast<size_t>(BIN) ? b : b + 1];
        nilai[b] = (kiri + 2 * binTmp[b] + kanan) / 4;
    }
}

// Needs a non-null sumber whose work arrays hold one entry per vertex. Heights are scaled above
// the local underside B, so the underside stays put while the top moves.
void JokPapas::Bentuk(Sasaran& sa, const JokPapasSetelan& st) {
    SumberJok& q = *sa.sumber;
    const size_t n = q.pos.size();
    if (n == 0) return;
    Vector3 U, F, R;
    bingkai(sa, U, F, R);
    // A floor without exactly one entry per vertex is ignored altogether.
    const bool adaLantai = sa.lantai.size() == n;

    // Where every vertex lies: height, along, side.
    float tMin = kMaks, tMax = -kMaks, sMin = kMaks, sMax = -kMaks;
    for (size_t i = 0; i < n; ++i) {
        const Vector3& p = q.pos[i];
        q.h[i] = Vector3::dot(U, p);
        q.t[i] = Vector3::dot(F, p);
        q.s[i] = Vector3::dot(R, p);
        tMin = std::min(tMin, q.t[i]);
        tMax = std::max(tMax, q.t[i]);
        sMin = std::min(sMin, q.s[i]);
        sMax = std::max(sMax, q.s[i]);
    }
    const float P = std::max(tMax - tMin, 1e-6f);
    const float W = std::max((sMax - sMin) / 2, 1e-6f);
    const float sMid = (sMin + sMax) / 2;
    auto tnDari = [&](size_t i) { return (q.t[i] - tMin) / P; };

    // The profile along the seat.
    binBawah.fill(kMaks);
    binAtas.fill(-kMaks);
    binLebar.fill(0);
    for (size_t i = 0; i < n; ++i) {
        const size_t b = static_cast<size_t>(std::clamp(static_cast<int>(tnDari(i) * BIN), 0, BIN - 1));
        binBawah[b] = std::min(binBawah[b], q.h[i]);
        binAtas[b] = std::max(binAtas[b], q.h[i]);
        binLebar[b] = std::max(binLebar[b], std::fabs(q.s[i] - sMid));
    }
    // Gaps must be filled before smoothing, or the marker value would spread into neighbouring
    // bins.
    IsiBinKosong(binBawah, binAtas);
    Haluskan(binBawah);
    Haluskan(binAtas);
    for (float& l : binLebar)
        if (l < 1e-6f) l = W;
    Haluskan(binLebar);
    float T = 0;
    for (size_t b = 0; b < static_cast<size_t>(BIN); ++b) T += binAtas[b] - binBawah[b];
    // 0.0625 is 1 / BIN, making T the mean thickness; it has to change together with BIN.
    T *= 0.0625f;

    // How far the floor lets each stretch of the seat be lowered.
    if (adaLantai) {
        skMin.fill(0);
        for (size_t i = 0; i < n; ++i) {
            const float lantai = sa.lantai[i];
            // Minus infinity means no floor under this vertex.
            if (lantai == -std::numeric_limits<float>::infinity()) continue;
            int b0, b1;
            float f;
            Ruas(tnDari(i), b0, b1, f);
            const float B = baca(binBawah, b0, b1, f);
            const float d = q.h[i] - B;
            if (d <= 1e-7f) continue;
            const float tebal = std::max(baca(binAtas, b0, b1, f) - B, 1e-6f);
            // Only the upper 40 percent of the thickness sets the limit.
            if (d / tebal < 0.6f) continue;
            // Solves B + g * d = lantai: with d = 0.2 and a floor 0.15 above B, the height scale
            // may not drop under 0.75. The cap of 1 keeps a floor above the surface from raising
            // it.
            const float g = std::min((lantai - B) / d, 1.0f);
            skMin[static_cast<size_t>(b0)] = std::max(skMin[static_cast<size_t>(b0)], g);
            skMin[static_cast<size_t>(b1)] = std::max(skMin[static_cast<size_t>(b1)], g);
        }
        // Spreads each limit sideways, losing LANDAI per bin: 0.8 asks for at least 0.68 next door
        // and 0.56 two bins away, so the seat slopes down to a lowered stretch.
        binTmp = skMin;
        for (int l = 0; l < BIN; ++l) {
            float v = 0;
            for (int m = 0; m < BIN; ++m) v = std::max(v, binTmp[static_cast<size_t>(m)] - LANDAI * static_cast<float>(std::abs(l - m)));
            skMin[static_cast<size_t>(l)] = v;
        }
        Haluskan(skMin);
    }

    // The step narrows from 0.3 to 0.03 of the length and never reaches 0, which keeps the
    // division for qf valid.
    const float lebarUndak = st.undakTajam < 0 ? 0.3f : 0.3f - 0.27f * std::min(st.undakTajam, 1.0f);
    const float posisiUndak = 0.5f - 0.12f * st.undakPosisi;
    for (size_t i = 0; i < n; ++i) {
        const float tn = tnDari(i), h = q.h[i], s = q.s[i];
        int b0, b1;
        float f;
        Ruas(tn, b0, b1, f);
        const float B = baca(binBawah, b0, b1, f);
        const float D = std::max(baca(binAtas, b0, b1, f) - B, 1e-6f);
        const float d = std::max(h - B, 0.0f);
        const float k = clamp01(d / D);
        // qf is the front share and qr the rear share; both are 0.5 at posisiUndak.
        const float qf = S((tn - posisiUndak) / lebarUndak + 0.5f), qr = 1 - qf;
        const float x = std::clamp((s - sMid) / W, -1.0f, 1.0f);
        float L = 1 + KUAT_TEBAL * st.tebal - KUAT_PAPAS * (st.papasDepan * qf + st.papasBelakang * qr) -
                  KUAT_CEKUNG * st.cekung * Lonceng(tn, 0.68f, 0.17f) + KUAT_GEMBUNG * st.gembung * (1 - x * x);
        L = std::clamp(L, SKALA_TINGGI_MIN, SKALA_TINGGI_MAKS);
        // Comes after the clamp, so the floor's limit wins over SKALA_TINGGI_MIN.
        if (adaLantai) L = std::max(L, baca(skMin, b0, b1, f));
        const float r = 1 - S(tn / 0.45f);
        float N = B + L * d + k * r * r * T * KUAT_BUNTUT * st.buntut;
        N += T * k * (KUAT_UNDAK * st.undakTinggi * qr + KUAT_UJUNG * st.tinggiDepan * Lonceng(tn, 0.95f, 0.12f) +
                      KUAT_PUNUK * st.punuk * Lonceng(tn, 0.1f, 0.09f));
        // Flattening lifts the upper half towards the local top, fully from k = 0.85, where rata =
        // 1 gives B + L * D.
        if (k > 0.5f && st.rata > 0) N += clamp01(st.rata * S((k - 0.5f) / (0.85f - 0.5f))) * L * (D - d);
        if (st.bevel > 0)
            N -= KUAT_BEVEL * st.bevel * k * L * d *
                 clamp01((std::fabs(s - sMid) / std::max(baca(binLebar, b0, b1, f), 1e-6f) - BEVEL_MULAI) * 2);
        // Smoothing the profile can leave a vertex below B; it keeps its height.
        float Q = h < B ? h : N;
        // Smoothed bins can understate the limit, so each lowered vertex is checked against its
        // own floor as well.
        if (adaLantai && Q < h) Q = std::max(Q, std::min(h, sa.lantai[i]));
        const float lb = S(2 * k);
        float c = (1 + KUAT_LEBAR * st.lebar * lb) *
                  (1 + KUAT_LEBAR_BAGIAN * lb *
                           (st.lebarDepan * Lonceng(tn, 0.92f, 0.14f) + st.lebarDudukan * Lonceng(tn, 0.7f, 0.15f) +
                            st.lebarBoncengan * Lonceng(tn, 0.3f, 0.17f)));
        // Tapers the last 30 percent at either end: at tn = 0.85 the front share is 0.5. The
        // underside gets half the taper of the top.
        const float e = st.lancipDepan * clamp01((tn - (1 - PANJANG_LANCIP)) / PANJANG_LANCIP) +
                        st.lancipBelakang * clamp01((PANJANG_LANCIP - tn) / PANJANG_LANCIP);
        if (e > 0) c *= 1 - KUAT_LANCIP * e * (0.5f + 0.5f * lb);
        q.posBaru[i] = q.pos[i] + U * (Q - h) + R * ((sMid + c * (s - sMid)) - s);
        q.w[i] = S((k - 0.1f) / 0.3f);
    }

    // The surface is smoothed once at least, and the floor holds after it too.
    q.HalusDelta(q.posBaru, q.w, Mathf::roundToInt(st.halus * 6) + 1, 0.3f * st.halus + 0.5f);
    if (adaLantai)
        for (size_t i = 0; i < n; ++i) {
            const float sekarang = Vector3::dot(U, q.posBaru[i]);
            // The lower of the two, so a vertex is raised at most to its original height.
            const float batas = std::min(q.h[i], sa.lantai[i]);
            if (sekarang < q.h[i] && sekarang < batas) q.posBaru[i] += U * (batas - sekarang);
        }

    // Distances scale with seat length. Tilt is a shear about the middle: miring = 1 on a length
    // of 0.6 raises the front end by about 0.042.
    if (st.geserMaju != 0 || st.geserNaik != 0 || st.miring != 0) {
        const float tan = std::tan(SUDUT_MIRING * st.miring * Mathf::Deg2Rad);
        const float tengah = (tMin + tMax) / 2;
        for (size_t i = 0; i < n; ++i)
            q.posBaru[i] += F * (KUAT_GESER_MAJU * st.geserMaju * P) + U * (KUAT_GESER_NAIK * st.geserNaik * P) +
                            U * (tan * (q.t[i] - tengah));
    }
    if (st.ukuran != 0 && q.mesh) {
        const Vector3 pusat = q.mesh->bounds().center;
        const float skala = 1 + KUAT_UKURAN * st.ukuran;
        for (Vector3& p : q.posBaru) p = pusat + (p - pusat) * skala;
    }

    // Must follow the last position change.
    q.HitungNormal(q.posBaru, q.nrmBaru);
    const bool pakaiUv = !st.GambarBawaan() && q.uv.size() == n;
    if (pakaiUv) {
        // Coordinates turn opposite to putar, about the picture's centre. Dividing by the scale
        // makes 2 show the picture twice as large; neither scale may be 0.
        const float a = -st.putar * Mathf::Deg2Rad;
        const float ca = std::cos(a), sn = std::sin(a);
        for (size_t i = 0; i < n; ++i) {
            const float x = q.uv[i].x - 0.5f - st.geserU, y = q.uv[i].y - 0.5f - st.geserV;
            q.uvBaru[i] = Vector2{(x * ca - y * sn) / st.skalaU + 0.5f, (x * sn + y * ca) / st.skalaV + 0.5f};
        }
    }

    // The shaped copy: reused while it stays readable and comes from this source.
    if (sa.hasil && (!sa.hasil->isReadable() || sa.sumberHasil != sa.sumber)) sa.hasil.reset();
    // The source mesh is only copied, never written.
    if (!sa.hasil && q.mesh) {
        sa.hasil = std::make_shared<Mesh>(*q.mesh);
        sa.hasil->setName("JokPapas_" + q.kunci);
        sa.hasil->markDynamic();
    }
    if (!sa.hasil) return;
    Mesh& m = *sa.hasil;
    m.copyVertices(q.posBaru);
    m.copyNormals(q.nrmBaru);
    // Without a custom picture the source coordinates are written back, so a reused copy drops an
    // earlier layout.
    const std::vector<Vector2>& uv = pakaiUv ? q.uvBaru : q.uv;
    if (uv.size() == n) m.copyUv(0, uv);
    m.recalculateBounds();
    // Gives up readability outside editing, so the next shaping makes a new copy; while editing,
    // the same one is reused.
    if (!modeSunting_) m.uploadMeshData(true);
    if (MeshFilter* mf = sa.mf.get()) mf->sharedMesh = sa.hasil;
    sa.sumberHasil = sa.sumber;
}

}  // namespace zup::game
