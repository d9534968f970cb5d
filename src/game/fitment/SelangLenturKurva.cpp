/*
 * Samples a smooth line through control points and answers questions about it by distance. Bangun
 * fills a Buffer in a fixed order: directions at the control points, then positions and tangents,
 * then cumulative lengths, then normals, each stage reading the one before. Sampel and K only read
 * that Buffer, so Bangun has to run first.
 */
#include "game/fitment/SelangLenturKurva.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Quaternion.h"

namespace zup::game {

Vector3 SelangLenturKurva::Norm(const Vector3& v, const Vector3& fallback) {
    const float m2 = v.sqrMagnitude();
    // The negated comparison also catches NaN, which fails every ordering test.
    if (!(m2 >= 1e-24f) || !std::isfinite(m2)) return fallback;
    return v / std::sqrt(m2);
}

Vector3 SelangLenturKurva::Tegak(const Vector3& t) {
    const Vector3 r = std::fabs(t.y) < 0.9f ? Vector3::up() : Vector3::right();
    // The double cross product leaves the part of r perpendicular to t; for t = (0,0,1) the result
    // is up.
    return Norm(Vector3::cross(Vector3::cross(t, r), t), Vector3::forward());
}

void SelangLenturKurva::Bangun(const Vector3* q, int k, Buffer& b, const Vector3& awal, const Vector3& akhir,
                               const Vector3& atas) {
    const int m = std::min(std::max(k, 2), MAKS_TITIK) - 1;
    // With a single point the line collapses onto it.
    auto titik = [&](int i) { return q[std::min(i, std::max(k, 1) - 1)]; };
    const Vector3 c = Norm(titik(m) - titik(0), Vector3::forward());
    b.arah[0] = Norm(awal, c);
    b.arah[static_cast<size_t>(m)] = Norm(akhir, c);
    if (k > 2)
        for (int i = 1; i < m; ++i) {
            // Coinciding points inherit the previous direction. Inner points take the bisector of
            // the incoming and outgoing directions, or the chord between both neighbours when
            // those two cancel out.
            const Vector3 a = Norm(titik(i) - titik(i - 1), b.arah[static_cast<size_t>(i - 1)]);
            const Vector3 bb = Norm(titik(i + 1) - titik(i), a);
            const Vector3 d = Norm(titik(i + 1) - titik(i - 1), a);
            b.arah[static_cast<size_t>(i)] = Norm(a + bb, d);
        }
    int j = 0;
    for (int i = 0; i < m; ++i) {
        const Vector3 p0 = titik(i), p1 = titik(i + 1);
        const float len = (p1 - p0).magnitude();
        const Vector3 a0 = b.arah[static_cast<size_t>(i)], a1 = b.arah[static_cast<size_t>(i + 1)];
        const Vector3 m0 = a0 * len, m1 = a1 * len;
        // Later segments skip step 0, which is the previous segment's last sample. Control point k
        // therefore sits at sample 12 * k, and seven points give 73 samples; SelangLentur::PetaS
        // relies on this.
        for (int l = i == 0 ? 0 : 1; l <= LANGKAH; ++l) {
            const float g = static_cast<float>(l) / LANGKAH, g2 = g * g, g3 = g2 * g;
            const float h00 = 2 * g3 - 3 * g2 + 1, h10 = g3 - 2 * g2 + g, h01 = 3 * g2 - 2 * g3, h11 = g3 - g2;
            const float d00 = 6 * g2 - 6 * g, d10 = 3 * g2 - 4 * g + 1, d01 = 6 * g - 6 * g2, d11 = 3 * g2 - 2 * g;
            const Vector3 sebelum = j == 0 ? b.arah[0] : b.tan[static_cast<size_t>(j - 1)];
            const Vector3 cadangan = Norm(a0 + (a1 - a0) * g, sebelum);
            b.pos[static_cast<size_t>(j)] = p0 * h00 + m0 * h10 + p1 * h01 + m1 * h11;
            b.tan[static_cast<size_t>(j)] = Norm(p0 * d00 + m0 * d10 + p1 * d01 + m1 * d11, cadangan);
            ++j;
        }
    }
    b.n = j;
    b.kum[0] = 0;
    for (int s = 0; s + 1 < b.n; ++s)
        b.kum[static_cast<size_t>(s + 1)] =
            b.kum[static_cast<size_t>(s)] + (b.pos[static_cast<size_t>(s + 1)] - b.pos[static_cast<size_t>(s)]).magnitude();
    b.panjang = b.kum[static_cast<size_t>(b.n - 1)];
    const Vector3 t0 = b.tan[0];
    b.nor[0] = Norm(atas - t0 * Vector3::dot(atas, t0), Tegak(t0));
    for (int s = 0; s + 1 < b.n; ++s) {
        const auto i = static_cast<size_t>(s);
        // The shortest rotation between neighbouring tangents carries the normal along without
        // adding twist; removing the tangent part afterwards stops rounding errors from building
        // up.
        const Vector3 v = Quaternion::fromToRotation(b.tan[i], b.tan[i + 1]) * b.nor[i];
        const Vector3 t = b.tan[i + 1];
        b.nor[i + 1] = Norm(v - t * Vector3::dot(v, t), Tegak(t));
    }
}

SelangLenturKurva::Bingkai SelangLenturKurva::Sampel(const Buffer& b, float s) {
    Bingkai f;
    if (b.n < 2) {
        f.p = b.pos[0];
        f.t = b.tan[0];
        f.n = b.nor[0];
        f.b = Vector3::cross(f.t, f.n);
        return f;
    }
    s = std::clamp(s, 0.0f, b.panjang);
    int lo = 0, hi = b.n - 1;
    // Keeps s between the lengths at lo and hi until the two are neighbours.
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        if (s >= b.kum[static_cast<size_t>(mid)]) lo = mid;
        else hi = mid;
    }
    const auto l = static_cast<size_t>(lo), h = static_cast<size_t>(hi);
    const float d = b.kum[h] - b.kum[l];
    // Samples at the same place have no length between them, so the first one is used instead of
    // dividing by zero.
    const float fr = d > 0 ? (s - b.kum[l]) / d : 0.0f;
    f.p = b.pos[l] + (b.pos[h] - b.pos[l]) * fr;
    f.t = Norm(b.tan[l] + (b.tan[h] - b.tan[l]) * fr, b.tan[l]);
    const Vector3 m = b.nor[l] + (b.nor[h] - b.nor[l]) * fr;
    f.n = Norm(m - f.t * Vector3::dot(m, f.t), b.nor[l]);
    f.b = Vector3::cross(f.t, f.n);
    return f;
}

float SelangLenturKurva::K(const Buffer& b, int i) {
    if (b.n <= 0) return 0;
    return b.kum[static_cast<size_t>(std::clamp(i, 0, b.n - 1))];
}

}  // namespace zup::game
