#pragma once
// The race's track path: a centre line with its arc length from the start, used for
// standings, wrong-way and off-track watch. This is the plain polyline kept until the
// smoothed, road-centred build arrives; the director makes none yet, tests hand one in.

#include <memory>
#include <vector>

#include "platform/math/Vector3.h"

namespace zup::game {

class BalapLintasan {
public:
    /// Sample points, their horizontal unit headings and arc lengths (same counts).
    std::vector<Vector3> titik;
    std::vector<Vector3> arah;
    std::vector<float> jarak;

    /// Search window of the projection on each side of the hint.
    static constexpr int JENDELA = 30;

    /// A path through the points in order; not valid with fewer than two.
    static std::shared_ptr<BalapLintasan> DariTitik(const std::vector<Vector3>& p);

    bool Sah() const { return titik.size() > 1; }
    float Panjang() const { return jarak.empty() ? 0.0f : jarak.back(); }
    /// Unit heading at arc length s (clamped to the path).
    Vector3 Arah(float s) const;
    /// Point at arc length s, `lateral` metres to the right.
    Vector3 Posisi(float s, float lateral = 0) const;
    /// Arc length of the nearest point; `petunjuk` (segment hint, -1 for none) in and out,
    /// `lateral` out (positive to the right of the direction of travel).
    float Proyeksi(const Vector3& pos, int& petunjuk, float& lateral) const;

private:
    int segmen(float s) const;
};

}  // namespace zup::game
