/*
 * Turns measured fit data and tape settings into parametric surfaces that can be sampled at any
 * length and angle. Each constructor folds the offsets, pulls and scales into a centre line with a
 * length, and the const methods then read those stored fields without changing them. A sample
 * first goes through Susut, which splits the distance into a part within the body and an overshoot
 * into a rounded cap. The subclass then finds the centre and cross-section for the body part and
 * scales the section by the cap factor. Both floors apply their tilt last, about a pivot fixed at
 * construction, so points, centres and handles turn together.
 */
#include "game/decor/Permukaan.h"

#include <algorithm>
#include <cmath>

namespace zup::game::lakban {
namespace {

constexpr float kPi = 3.14159265358979f;
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

Vector3 Satuan(const Vector3& v) {
    const float m = v.magnitude();
    return m > 1e-5f ? v / m : Vector3{0, 0, 0};
}

// The sign is taken off before the power because a negative base with a fractional exponent gives
// NaN. Exponents below 1 push a round section towards a rectangle: at 45 degrees with e = 0.5,
// 0.707 becomes about 0.841, so the corner bulges outwards.
float Permukaan::Se(float c, float e) { return c < 0 ? -std::pow(-c, e) : std::pow(c, e); }

Quaternion Permukaan::Miring(Vector2 d) {
    return Quaternion::angleAxis(d.x, Vector3::right()) * Quaternion::angleAxis(d.y, Vector3::forward());
}

Vector3 Permukaan::GeserZona(const std::vector<Vector3>& t, float f) {
    if (t.empty()) return {0, 0, 0};
    if (t.size() == 1) return t[0];
    // The pulls are spread evenly over 0 to 1. With five pulls and f = 0.3, x is 1.2, so the point
    // lies 0.2 of the way from t[1] to t[2].
    const float x = clamp01(f) * static_cast<float>(t.size() - 1);
    // Stopping at size - 2 keeps t[i + 1] valid at f = 1, where the weight becomes 1 and the last
    // pull is returned whole.
    const size_t i = std::min(static_cast<size_t>(std::floor(x)), t.size() - 2);
    float w = x - static_cast<float>(i);
    // Smoothstep flattens the blend at each pull, so neighbouring stretches join without a kink; a
    // raw weight of 0.2 becomes 0.104.
    w = clamp01(w * w * (3 - 2 * w));
    return t[i] + (t[i + 1] - t[i]) * w;
}

float Permukaan::Susut(float s, float& sBadan, float& lebih) const {
    sBadan = std::clamp(s, 0.0f, Panjang);
    // The overshoot keeps its sign, negative before the start and positive past the end, so
    // callers can add it along the centre line at either end.
    lebih = s < 0 ? s : (s > Panjang ? s - Panjang : 0.0f);
    if (lebih == 0 || Tutup <= 0) return 1;
    const float q = clamp01(std::fabs(lebih) / Tutup);
    // This is a quarter-circle profile. With Tutup 0.05 and an overshoot of 0.03, q is 0.6 and the
    // factor 0.8; at the full 0.05 or beyond, the section closes to a point.
    return std::sqrt(std::max(1 - q * q, 0.0f));
}

Vector3 Permukaan::Normal(float a, float s) const {
    // The two tangents are central differences, taken over a small angle and about one percent of
    // the length to each side. This needs nothing but Titik and Tengah, so it serves every
    // subclass.
    const Vector3 e1 = Titik(a + 0.02f, s) - Titik(a - 0.02f, s);
    const float d = Panjang * 0.01f + 0.0001f;
    const Vector3 e2 = Titik(a, s + d) - Titik(a, s - d);
    Vector3 n = Vector3::cross(e1, e2);
    const Vector3 r = Titik(a, s) - Tengah(s);
    // At a cap's tip the samples around the angle coincide and the cross product vanishes, so the
    // direction from the centre stands in. The same direction then settles the sign, which makes
    // the normal point outwards whichever way the surface is wound.
    if (n.sqrMagnitude() < 1e-12f) n = r;
    if (Vector3::dot(n, r) < 0) n = n * -1.0f;
    const float m = n.magnitude();
    return m > 1e-5f ? n / m : Vector3{0, 0, 0};
}

// --- neck pocket ---

namespace {
void sumbuSamping(const Vector3& U, Vector3& X, Vector3& F) {
    // What remains of the right axis after removing its part along U is the sideways axis, and F
    // completes the right-angled set. U must not run along the right axis itself, or both results
    // come out zero.
    X = Satuan(Vector3::right() - U * Vector3::dot(Vector3::right(), U));
    F = Satuan(Vector3::cross(U, X));
}
}  // namespace

Kantong::Kantong(const BungkusLakbanPas& p, const BungkusLakbanSetelan& s, float m) {
    U = p.kantongAtas.sqrMagnitude() > 1e-8f ? Satuan(p.kantongAtas) : Vector3::up();
    sumbuSamping(U, X, F);
    const float L = s.skalaKantong * p.kantongTinggi * s.tinggiKantong;
    W = p.kantongLebar * s.skalaKantong * s.lebarKantong;
    D = p.kantongTebal * s.skalaKantong * s.tebalKantong;
    pB = p.profilBawah;
    pA = p.profilAtas;
    // B and A are the lower and upper ends, half the scaled height either side of the shifted
    // centre. Each has its own pull, so dragging one end leaves the other in place.
    Vector3 B = p.kantongPusat + s.geserKantong * m - U * (L / 2) + s.tarikBawah * m;
    Vector3 A = p.kantongPusat + s.geserKantong * m + U * (L / 2) + s.tarikAtas * m;
    const Vector3 tengah = (A + B) * 0.5f;
    // The tilt turns both ends about their midpoint after the pulls are added, so it changes
    // direction but not the length or the middle.
    const Quaternion q = Miring(s.miringKantong);
    B = tengah + q * (B - tengah);
    A = tengah + q * (A - tengah);
    // Axis and length are taken again from the moved ends. If the pulls bring the ends together
    // there is no direction to derive, so the measured axis and nominal height stay.
    if ((A - B).sqrMagnitude() > 1e-8f) {
        U = Satuan(A - B);
        Panjang = (A - B).magnitude();
        sumbuSamping(U, X, F);
    } else {
        Panjang = L;
    }
    C = B;
    Tutup = 0.05f * m;
}

Vector2 Kantong::Separuh(float s) const {
    const float t = Panjang > 0 ? clamp01(s / Panjang) : 0.0f;
    // The half sizes blend linearly from the lower profile factors to the upper ones, which lets
    // the pocket taper along its height.
    return {W / 2 * (pB.x + (pA.x - pB.x) * t), D / 2 * (pB.y + (pA.y - pB.y) * t)};
}

Vector3 Kantong::Tengah(float s) const {
    float sb, lb;
    Susut(s, sb, lb);
    // The centre moves by half the overshoot, so a cap whose s range is Tutup sticks out by Tutup
    // / 2.
    return C + U * (sb + lb / 2);
}

Vector3 Kantong::Titik(float a, float s) const {
    float sb, lb;
    const float k = Susut(s, sb, lb);
    const Vector2 h = Separuh(sb);
    return Tengah(s) + X * (Se(std::cos(a), 0.5f) * h.x * k) + F * (Se(std::sin(a), 0.5f) * h.y * k);
}

std::vector<Vector3> Kantong::Pegangan() const { return {C, C + U * Panjang}; }

// --- rail floor ---

Lantai::Lantai(const BungkusLakbanPas& p, const BungkusLakbanSetelan& s, float m) {
    std::vector<Vector3> R = p.jalurRel;
    const size_t n = R.size();
    for (size_t i = 0; i < n; ++i) {
        // Rail points beyond the end of the dent list count as undented, so a shorter list is
        // accepted.
        const float lk = i < s.lekuk.size() ? s.lekuk[i] * m : 0.0f;
        const float f = n < 2 ? 0.0f : static_cast<float>(i) / static_cast<float>(n - 1);
        R[i] += Vector3::up() * lk + GeserZona(s.tarikLantai, f) * m;
    }
    Vector3 rata{0, 0, 0};
    // The pivot is the mean of the already dented and pulled rail points, placed on the middle
    // plane, so the tilt turns the floor roughly about its own centre.
    for (const Vector3& r : R) rata += Vector3{p.tengahX, r.y, r.z};
    if (n > 0) rata = rata / static_cast<float>(n);
    poros = rata + s.geserLantai * m;
    putar = Miring(s.miringLantai);
    if (n > 0)
        for (int i = 0; i <= 40; ++i) P.push_back(CatmullRom(R, static_cast<float>(i) / 40.0f));
    S.assign(P.size(), 0.0f);
    for (size_t i = 1; i < P.size(); ++i) {
        // Arc length ignores x because the centre line is laid at tengahX. The sideways distance
        // of the rail affects the width instead.
        const float dy = P[i].y - P[i - 1].y, dz = P[i].z - P[i - 1].z;
        S[i] = S[i - 1] + std::sqrt(dy * dy + dz * dz);
    }
    // The length factor may exceed 1, which makes Panjang longer than the sampled curve; Ambil
    // continues in a straight line there.
    Panjang = (S.empty() ? 0.0f : S.back()) * s.panjangLantai;
    tengahX = p.tengahX;
    tambah = p.tambahLebar;
    atas = p.atasRel * s.tebalLantai;
    bawah = p.bawahRel * s.tebalLantai;
    lebarK = s.lebarLantai;
    geser = s.geserLantai * m;
    Tutup = 0.035f * m;
}

Vector3 Lantai::CatmullRom(const std::vector<Vector3>& k, float t) {
    const int c = static_cast<int>(k.size());
    if (c == 0) return {0, 0, 0};
    if (c == 1) return k[0];
    const float x = static_cast<float>(c - 1) * t;
    const int i = std::min(static_cast<int>(x), c - 2);
    const float u = x - static_cast<float>(i);
    // The end points are repeated where a neighbour is missing, so the curve still starts at the
    // first key and ends at the last. With five keys, t = 0.5 gives i = 2 and u = 0, which returns
    // k[2] exactly.
    const Vector3 p0 = k[std::max(i - 1, 0)], p1 = k[i], p2 = k[i + 1], p3 = k[std::min(i + 2, c - 1)];
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * (u * u) +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * (u * u * u)) *
           0.5f;
}

void Lantai::Ambil(float s, Vector3& c, Vector3& T) const {
    if (P.size() < 2) {
        c = P.empty() ? Vector3{0, 0, 0} : P[0];
        T = Vector3::forward();
        return;
    }
    const float akhir = S.back();
    const float b = std::clamp(s, 0.0f, akhir);
    // The search stops at the last segment at the latest, so P[j + 1] and S[j + 1] below stay in
    // range. The 1e-6 floor on the divisor covers samples that coincide.
    size_t j = 0;
    while (j + 1 < P.size() - 1 && b > S[j + 1]) ++j;
    const float v = clamp01((b - S[j]) / std::max(S[j + 1] - S[j], 1e-6f));
    c = P[j] + (P[j + 1] - P[j]) * v;
    const Vector3 d{0, P[j + 1].y - P[j].y, P[j + 1].z - P[j].z};
    T = d.sqrMagnitude() > 1e-10f ? Satuan(d) : Vector3::forward();
    if (T.sqrMagnitude() == 0) T = Vector3::forward();
    if (s > akhir) c += T * (s - akhir);
}

// Both branches give a perpendicular of T in the y-z plane whose y part is not negative. Forward
// and backward directions therefore both yield up, and the floor doesn't flip with the order of
// its rail points.
Vector3 Lantai::Atas(const Vector3& T) { return T.z > 0 ? Vector3{0, T.z, -T.y} : Vector3{0, -T.z, T.y}; }

Vector3 Lantai::Putar(const Vector3& x) const { return poros + putar * (x - poros); }

Vector2 Lantai::Separuh(float s) const {
    Vector3 c, T;
    Ambil(std::clamp(s, 0.0f, Panjang), c, T);
    return {lebarK * (tambah + std::fabs(c.x - tengahX)), (atas + bawah) / 2};
}

Vector3 Lantai::Tengah(float s) const {
    float sb, lb;
    Susut(s, sb, lb);
    Vector3 c, T;
    Ambil(sb, c, T);
    const Vector3 A = Atas(T);
    // The half difference recentres the section between unequal extents. With atas 3 and bawah 1
    // the centre rises by 1 and the half height is 2, so the section reaches from -1 to +3 around
    // the rail.
    return Putar(Vector3{tengahX, c.y, c.z} + A * ((atas - bawah) / 2) + T * (lb / 2) + geser);
}

Vector3 Lantai::Titik(float a, float s) const {
    float sb, lb;
    const float k = Susut(s, sb, lb);
    Vector3 c, T;
    Ambil(sb, c, T);
    const Vector3 A = Atas(T);
    const float hw = k * lebarK * (tambah + std::fabs(c.x - tengahX));
    const float hh = k * (atas + bawah) / 2;
    const Vector3 pusat = Vector3{tengahX, c.y, c.z} + A * ((atas - bawah) / 2) + T * (lb / 2) + geser;
    // The exponent 0.35 gives a boxier section than the 0.5 used for the pocket. The tilt comes
    // last, after shift and cap, to match Tengah.
    return Putar(pusat + Vector3::right() * (Se(std::cos(a), 0.35f) * hw) + A * (Se(std::sin(a), 0.35f) * hh));
}

std::vector<Vector3> Lantai::Pegangan() const {
    std::vector<Vector3> out;
    for (int i = 0; i <= 4; ++i) out.push_back(Tengah(Panjang * static_cast<float>(i) / 4));
    return out;
}

// --- sliced floor ---


LantaiIrisan::LantaiIrisan(const BungkusLakbanPas& p, const BungkusLakbanSetelan& s, float m) {
    // Slices without radii are dropped first, so S and naik are built against the filtered list
    // and share its indices.
    for (const auto& i : p.lantaiIrisan)
        if (!i.r.empty()) I.push_back(i);
    for (size_t i = 0; i < I.size(); ++i)
        S.push_back(i == 0 ? 0.0f : S[i - 1] + Vector3::distance(I[i - 1].pusat, I[i].pusat));
    const size_t L = s.lekuk.size(), c = I.size();
    for (size_t i = 0; i < c; ++i) {
        const float t = c < 2 ? 0.0f : static_cast<float>(i) / static_cast<float>(c - 1);
        float lk = 0;
        if (L > 0) {
            // Dents are matched to slices by relative position because the two counts may differ.
            // With five dents and nine slices, slice 3 has t = 0.375, which lands on 1.5 and
            // rounds to dent 2.
            const long k = std::clamp(std::lrint(t * static_cast<float>(L - 1)), 0L, static_cast<long>(L - 1));
            lk = s.lekuk[static_cast<size_t>(k)] * m;
        }
        naik.push_back(Vector3::up() * lk + GeserZona(s.tarikLantai, t) * m);
    }
    // Unlike the rail floor, the length factor is capped at 1 here, since Irisan clamps to the
    // last slice and has nothing to extend with.
    Panjang = (S.empty() ? 0.01f : S.back()) * std::min(s.panjangLantai, 1.0f);
    lebarK = s.lebarLantai;
    tebalK = s.tebalLantai;
    dibalik = p.sudutDibalik;
    Tutup = 0.02f * m;
    geser = s.geserLantai * m;
    putar = Miring(s.miringLantai);
    Vector3 rata{0, 0, 0};
    for (size_t i = 0; i < c; ++i) rata += I[i].pusat + naik[i];
    if (c > 0) rata = rata / static_cast<float>(c);
    poros = rata + geser;
}

void LantaiIrisan::Irisan(float s, const IrisanSelubung*& a, const IrisanSelubung*& b, float& u, Vector3& nk,
                          int& j) const {
    // Null pointers mean no slices, and equal pointers mean a single one. Callers must test for
    // null before use, while Arah also tests for equality before it reads naik[j + 1].
    a = b = nullptr;
    u = 0;
    nk = {0, 0, 0};
    j = 0;
    if (I.empty()) return;
    if (I.size() == 1) {
        a = b = &I[0];
        nk = naik[0];
        return;
    }
    const float b0 = std::clamp(s, 0.0f, S.back());
    size_t k = 0;
    while (k + 1 < I.size() - 1 && b0 > S[k + 1]) ++k;
    a = &I[k];
    b = &I[k + 1];
    u = clamp01((b0 - S[k]) / std::max(S[k + 1] - S[k], 1e-6f));
    nk = naik[k] + (naik[k + 1] - naik[k]) * u;
    j = static_cast<int>(k);
}

Vector3 LantaiIrisan::Arah(float s) const {
    const IrisanSelubung *a, *b;
    float u;
    Vector3 nk;
    int j;
    Irisan(s, a, b, u, nk, j);
    if (!a || a == b) return Vector3::back();
    // The per-slice lift is included, so caps extend along the dented line rather than the
    // measured one.
    const Vector3 d = (b->pusat + naik[j + 1]) - (a->pusat + naik[j]);
    return d.sqrMagnitude() > 1e-10f ? Satuan(d) : Vector3::back();
}

Vector3 LantaiIrisan::Putar(const Vector3& x) const { return poros + putar * (x - poros); }

Vector2 LantaiIrisan::Separuh(float s) const {
    const IrisanSelubung *a, *b;
    float u;
    Vector3 nk;
    int j;
    Irisan(s, a, b, u, nk, j);
    if (!a) return {0, 0};
    const float h = kPi / 2;
    return {lebarK * (a->Jari(0, dibalik) + (b->Jari(0, dibalik) - a->Jari(0, dibalik)) * u),
            tebalK * (a->Jari(h, dibalik) + (b->Jari(h, dibalik) - a->Jari(h, dibalik)) * u)};
}

Vector3 LantaiIrisan::Tengah(float s) const {
    float sb, lb;
    Susut(s, sb, lb);
    const IrisanSelubung *a, *b;
    float u;
    Vector3 nk;
    int j;
    Irisan(sb, a, b, u, nk, j);
    if (!a) return Putar(geser);
    return Putar(geser + nk + a->pusat + (b->pusat - a->pusat) * u + Arah(sb) * (lb / 2));
}

Vector3 LantaiIrisan::Titik(float sudut, float s) const {
    float sb, lb;
    const float k = Susut(s, sb, lb);
    const IrisanSelubung *a, *b;
    float u;
    Vector3 nk;
    int j;
    Irisan(sb, a, b, u, nk, j);
    if (!a) return Putar(geser);
    const float r = k * (a->Jari(sudut, dibalik) + (b->Jari(sudut, dibalik) - a->Jari(sudut, dibalik)) * u);
    const Vector3 pusat = geser + nk + a->pusat + (b->pusat - a->pusat) * u + Arah(sb) * (lb / 2);
    // The section stays in the right-up plane even where the centre line slopes; width and
    // thickness factors stretch the measured radius separately on each axis.
    return Putar(pusat + Vector3::right() * (std::cos(sudut) * r * lebarK) + Vector3::up() * (std::sin(sudut) * r * tebalK));
}

std::vector<Vector3> LantaiIrisan::Pegangan() const {
    std::vector<Vector3> out;
    const float akhir = S.empty() ? 0.0f : S.back();
    for (int i = 0; i <= 4; ++i) out.push_back(Tengah(akhir * static_cast<float>(i) / 4));
    return out;
}

// --- box ---

Kotak::Kotak(const Matrix4x4& M, const Vector3& pusat, const Vector3& separuh, float m) {
    const Vector3 sumbu[3] = {M.multiplyVector(Vector3{separuh.x, 0, 0}), M.multiplyVector(Vector3{0, separuh.y, 0}),
                              M.multiplyVector(Vector3{0, 0, separuh.z})};
    int utama = 0;
    // The longest transformed half axis becomes the wrapping direction. With lengths 2, 5 and 3, U
    // follows the second axis, X the third and F the first.
    for (int i = 1; i < 3; ++i)
        if (sumbu[i].magnitude() > sumbu[utama].magnitude()) utama = i;
    const float e = 0.008f * m;
    Panjang = 2 * e + 2 * sumbu[utama].magnitude();
    U = Satuan(sumbu[utama]);
    const Vector3& berikut = sumbu[(utama + 1) % 3];
    const Vector3& lagi = sumbu[(utama + 2) % 3];
    // A box that is flat along an axis gives no direction there, so a perpendicular is built from
    // the axes already found.
    X = berikut.sqrMagnitude() > 1e-12f ? Satuan(berikut) : Satuan(Vector3::cross(U, Vector3::up()));
    F = lagi.sqrMagnitude() > 1e-12f ? Satuan(lagi) : Satuan(Vector3::cross(U, X));
    // The section is 8 percent larger than the box plus a fixed margin, which keeps the tape
    // outside the object's faces.
    hx = e + 1.08f * berikut.magnitude();
    hf = e + 1.08f * lagi.magnitude();
    C = M.multiplyPoint3x4(pusat) - U * (Panjang / 2);
    Tutup = 0.6f * std::min(hx, hf);
}

Vector3 Kotak::Tengah(float s) const {
    float sb, lb;
    Susut(s, sb, lb);
    return C + U * (sb + lb / 2);
}

Vector3 Kotak::Titik(float a, float s) const {
    float sb, lb;
    const float k = Susut(s, sb, lb);
    return Tengah(s) + X * (Se(std::cos(a), 0.5f) * hx * k) + F * (Se(std::sin(a), 0.5f) * hf * k);
}

}  // namespace zup::game::lakban

namespace zup::game {

float IrisanSelubung::Jari(float sudut, bool dibalik) const {
    if (r.empty()) return 0;
    constexpr float duaPi = 6.28318530717959f;
    // Mirroring the angle about the vertical swaps left and right for slices measured the other
    // way round; up and down are unaffected.
    const float a = dibalik ? 3.14159265358979f - sudut : sudut;
    float t = a / duaPi;
    t = std::clamp(t - std::floor(t), 0.0f, 1.0f);
    const size_t N = r.size();
    const float x = t * static_cast<float>(N);
    // The radii are evenly spaced over a full turn and wrap. With eight radii, an angle of 3π/8
    // gives x = 1.5, halfway between r[1] and r[2]. The modulo also covers t rounding up to
    // exactly 1.
    const size_t i = static_cast<size_t>(std::floor(x)) % N;
    const float w = std::clamp(x - std::floor(x), 0.0f, 1.0f);
    return r[i] + (r[(i + 1) % N] - r[i]) * w;
}

}  // namespace zup::game
