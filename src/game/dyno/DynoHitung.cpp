/*
 * Turns sizes, angles and screen fractions into placement values for a clamp, an orbiting camera,
 * a shifted projection and a screen's canvas. The functions stand alone apart from two links:
 * HitungPenjepit takes its bar shift from KontakPalang, and HitungStripPusat converts its input
 * and lets HitungStrip do the rest. OrbitAwal and ArahOrbit share one convention, in which yaw 0
 * lies behind the forward direction. No state is kept between calls.
 */
#include "game/dyno/DynoHitung.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace zup::game::DynoHitung {

float KontakPalang(float r) {
    if (r <= ModelTinggiPalang) return r;
    // Pythagoras on the tyre's circle: at r 0.28 the bar lies h = 0.10 below the axle, giving
    // sqrt(0.0784 - 0.01), about 0.26.
    const float h = r - ModelTinggiPalang;
    return std::sqrt(std::max(0.0f, r * r - h * h));
}

Penjepit HitungPenjepit(float radiusDepan, float lebarBan) {
    Penjepit p;
    const float r = Mathf::clamp(radiusDepan, 0.16f, 0.45f);
    p.skalaPelat = Mathf::clamp(r * 0.42f / ModelTinggiPelat, 0.45f, 1.0f);
    const float half = lebarBan * 0.5f;
    p.geserSisi = Mathf::clamp(half, 0.035f, 0.11f) + 0.006f - ModelSetengahBan;
    // Measured against the modelled tyre, so a radius of 0.28 gives no shift.
    p.geserDepan = KontakPalang(r) - KontakPalang(ModelRadiusBan);
    return p;
}

Orbit OrbitAwal(const Vector3& offset, const Vector3& maju) {
    Orbit o;
    o.jarak = Mathf::clamp(offset.magnitude(), 1.6f, 4.6f);
    const Vector3 v = Quaternion::inverse(Quaternion::lookRotation(maju)) * offset.normalized();
    o.yaw = std::atan2(-v.x, -v.z) * Mathf::Rad2Deg;
    o.pitch = Mathf::clamp(std::asin(Mathf::clamp(v.y, -1.0f, 1.0f)) * Mathf::Rad2Deg, 4.0f, 45.0f);
    return o;
}

Vector3 ArahOrbit(const Vector3& maju, float yaw, float pitch) {
    const Quaternion q = Quaternion::lookRotation(maju) * Quaternion::euler(pitch, yaw, 0);
    return q * Vector3::forward() * -1.0f;
}

float LajuPutar(int tinggiLayar) { return 180.0f / static_cast<float>(std::max(tinggiLayar, 400)); }

bool Ketukan(float lama, float jarak2) { return lama < 0.35f && jarak2 < 400.0f; }

float JarakFokus(float lebar, float tinggi, float fovDerajat, float aspek) {
    const float w = lebar / std::max(aspek, 0.5f);
    const float d = std::max(tinggi, w) / 0.72f * 0.5f / std::tan(fovDerajat * 0.5f * Mathf::Deg2Rad);
    return Mathf::clamp(d, 0.18f, 2.5f);
}

Strip HitungStrip(float f, float bawah, float atas, float g) {
    const float tinggi = std::max(atas - bawah, 0.2f);
    const float pusat = atas + bawah - 1 - STRIP_TURUN * tinggi;
    // Eased blend: g 0 leaves the field of view at f and the shift at zero, g 1 applies both in
    // full.
    const float s = g * g * (3 - 2 * g);
    const float lebar = 2 * std::atan(std::tan(f * 0.5f * Mathf::Deg2Rad) * STRIP_TAMPAK / tinggi) * Mathf::Rad2Deg;
    const float F = std::min(lebar, f + STRIP_FOV_MAKS);
    Strip st;
    st.fov = f + s * (std::max(f, F) - f);
    st.geser = -s * pusat;
    return st;
}

Strip HitungStripPusat(float f, float pusat, float tinggi, float g) {
    // T + B - 1 = pusat and T - B = tinggi; the lowering is HitungStrip's own.
    const float bawah = (1 + pusat - tinggi) * 0.5f;
    return HitungStrip(f, bawah, bawah + tinggi, g);
}

SumbuLayar PilihSumbu(const Vector3& bentang, const Vector3& naik) {
    const float b[3] = {bentang.x, bentang.y, bentang.z};
    const float n[3] = {std::fabs(naik.x), std::fabs(naik.y), std::fabs(naik.z)};
    SumbuLayar s;
    if (b[0] <= b[1] && b[0] <= b[2])
        s.tebal = 0;
    else if (b[1] <= b[0] && b[1] <= b[2])
        s.tebal = 1;
    else
        s.tebal = 2;
    // The two axes left over, in index order: with tebal 1, a is 0 and c is 2.
    const int a = s.tebal == 0 ? 1 : 0;
    const int c = s.tebal == 2 ? 1 : 2;
    // The more vertical of the two gives the height; the first one on a tie.
    s.tinggi = n[c] > n[a] ? c : a;
    s.lebar = s.tinggi == a ? c : a;
    return s;
}

float SkalaKanvas(float lebar, float skalaSet) { return (lebar / 800) / std::max(skalaSet, 0.0001f); }

Vector3 UkuranKlik(const Vector3& ukuranMesh, const Vector3& skalaLossy) {
    const float kecil = std::min({std::fabs(skalaLossy.x), std::fabs(skalaLossy.y), std::fabs(skalaLossy.z)});
    // Divided by the smallest scale because the box is sized in local units: at scale 0.1 the
    // floor is 0.3, or 3 cm in the world.
    const float m = 0.03f / std::max(kecil, 0.0001f);
    return Vector3{std::max(ukuranMesh.x, m), std::max(ukuranMesh.y, m), std::max(ukuranMesh.z, m)} * 1.08f;
}

int YNilai(float v, float min, float max) {
    float f = (v - min) / (max - min);
    // With min equal to max, v on that value gives 0/0 and lands in row 6; a larger v lands in row
    // 138.
    if (std::isnan(f)) f = 0;
    f = std::clamp(f, 0.0f, 1.0f);
    return static_cast<int>(std::nearbyint(f * 132)) + 6;
}

}  // namespace zup::game::DynoHitung
