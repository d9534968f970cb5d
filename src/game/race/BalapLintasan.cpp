#include "game/race/BalapLintasan.h"

#include <algorithm>
#include <cmath>

namespace zup::game {
namespace {

Vector3 datar(Vector3 v) {
    v.y = 0;
    return v;
}

Vector3 kanan(const Vector3& d) { return {d.z, 0, -d.x}; }

}  // namespace

std::shared_ptr<BalapLintasan> BalapLintasan::DariTitik(const std::vector<Vector3>& p) {
    auto l = std::make_shared<BalapLintasan>();
    for (const Vector3& q : p) {
        if (!l->titik.empty() && (q - l->titik.back()).sqrMagnitude() < 1e-6f) continue;
        l->jarak.push_back(l->titik.empty() ? 0.0f : l->jarak.back() + Vector3::distance(q, l->titik.back()));
        l->titik.push_back(q);
    }
    const size_t n = l->titik.size();
    for (size_t i = 0; i < n; ++i) {
        Vector3 d = n < 2 ? Vector3::forward() : datar(i + 1 < n ? l->titik[i + 1] - l->titik[i] : l->titik[i] - l->titik[i - 1]);
        l->arah.push_back(d.sqrMagnitude() > 1e-8f ? d.normalized() : Vector3::forward());
    }
    return l;
}

int BalapLintasan::segmen(float s) const {
    if (titik.size() < 2) return 0;
    auto it = std::upper_bound(jarak.begin(), jarak.end(), s);
    int i = int(it - jarak.begin()) - 1;
    return std::clamp(i, 0, int(titik.size()) - 2);
}

Vector3 BalapLintasan::Arah(float s) const {
    if (arah.empty()) return Vector3::forward();
    return arah[size_t(segmen(std::clamp(s, 0.0f, Panjang())))];
}

Vector3 BalapLintasan::Posisi(float s, float lateral) const {
    if (titik.empty()) return Vector3::zero();
    if (titik.size() < 2) return titik[0];
    s = std::clamp(s, 0.0f, Panjang());
    const int i = segmen(s);
    const float L = jarak[size_t(i) + 1] - jarak[size_t(i)];
    const float t = L > 0 ? (s - jarak[size_t(i)]) / L : 0;
    return Vector3::lerp(titik[size_t(i)], titik[size_t(i) + 1], t) + kanan(arah[size_t(i)]) * lateral;
}

float BalapLintasan::Proyeksi(const Vector3& pos, int& petunjuk, float& lateral) const {
    lateral = 0;
    if (!Sah()) return 0;
    const int segs = int(titik.size()) - 1;
    int dari = 0, sampai = segs - 1;
    if (petunjuk >= 0) {
        dari = std::max(0, petunjuk - JENDELA);
        sampai = std::min(segs - 1, petunjuk + JENDELA);
    }
    float terbaik = 1e30f, s = 0;
    int pilih = dari;
    for (int i = dari; i <= sampai; ++i) {
        const Vector3 a = titik[size_t(i)], b = titik[size_t(i) + 1];
        const Vector3 ab = datar(b - a);
        const float L2 = ab.sqrMagnitude();
        const float t = L2 > 0 ? std::clamp(Vector3::dot(datar(pos - a), ab) / L2, 0.0f, 1.0f) : 0.0f;
        const Vector3 q = a + (b - a) * t;
        const float d2 = datar(pos - q).sqrMagnitude();
        if (d2 < terbaik) {
            terbaik = d2;
            pilih = i;
            s = jarak[size_t(i)] + (jarak[size_t(i) + 1] - jarak[size_t(i)]) * t;
            lateral = Vector3::dot(datar(pos - q), kanan(arah[size_t(i)]));
        }
    }
    petunjuk = pilih;
    return s;
}

}  // namespace zup::game
