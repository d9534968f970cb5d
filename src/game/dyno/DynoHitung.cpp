#include "game/dyno/DynoHitung.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace zup::game::DynoHitung {

float KontakPalang(float r) {
    if (r <= ModelTinggiPalang) return r;
    const float h = r - ModelTinggiPalang;
    return std::sqrt(std::max(0.0f, r * r - h * h));
}

Penjepit HitungPenjepit(float radiusDepan, float lebarBan) {
    Penjepit p;
    const float r = Mathf::clamp(radiusDepan, 0.16f, 0.45f);
    p.skalaPelat = Mathf::clamp(r * 0.42f / ModelTinggiPelat, 0.45f, 1.0f);
    const float half = lebarBan * 0.5f;
    p.geserSisi = Mathf::clamp(half, 0.035f, 0.11f) + 0.006f - ModelSetengahBan;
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
    const float s = g * g * (3 - 2 * g);
    const float lebar = 2 * std::atan(std::tan(f * 0.5f * Mathf::Deg2Rad) * STRIP_TAMPAK / tinggi) * Mathf::Rad2Deg;
    const float F = std::min(lebar, f + STRIP_FOV_MAKS);
    Strip st;
    st.fov = f + s * (std::max(f, F) - f);
    st.geser = -s * pusat;
    return st;
}

}  // namespace zup::game::DynoHitung
