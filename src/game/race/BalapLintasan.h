#pragma once
// The race's track path: a smooth centre line sampled every 2 m, built once per race from
// the scene's waypoint route re-centred on the real road, with a straight lead-in from the
// grid and a straight run-off past the last waypoint. Standings, finish check, respawn and
// the AI ask it how far along and how far sideways a racer is. Immutable once the director
// has written `lajurTerjauh`, so every reader shares it.

#include <functional>
#include <memory>
#include <vector>

#include "platform/math/Vector3.h"

namespace zup {
class WaypointCircuit;
}

namespace zup::game {

class BalapLintasan {
public:
    /// Samples, their horizontal unit headings, arc lengths from sample 0, curvature radii
    /// (9999 on straights) and road half widths: always the same count.
    std::vector<Vector3> titik;
    std::vector<Vector3> arah;
    std::vector<float> jarak;
    std::vector<float> jariJari;
    std::vector<float> setengah;
    /// Largest |lateral| of the start grid, written by the director once the grid stands.
    float lajurTerjauh = 0;
    /// Where the waypoint route ends and the straight run-off begins.
    float UjungWaypoint = 0;

    static constexpr float JARAK_CUPLIK = 2;
    static constexpr int JENDELA = 30;
    static constexpr float LEAD_IN = 25;
    static constexpr float GESER_PUSAT_MAKS = 8;
    static constexpr float JARAK_TEPI = 0.8f;
    static constexpr float SETENGAH_BAWAAN = 6;
    static constexpr float RAPAT = 12;
    static constexpr int JENDELA_R = 8;
    static constexpr float LARI_LEPAS = 150;
    static constexpr float LURUS = 9999;

    /// Road centre across a point: (point, horizontal unit heading, out centre, out half
    /// width) → found.
    using PusatJalan = std::function<bool(const Vector3&, const Vector3&, Vector3&, float&)>;

    /// Builds the path from the circuit's nodes in list order (never wrapping), starting at
    /// the grid; `pusat` may be empty. Never null; not `Sah` when it cannot be built.
    static std::shared_ptr<BalapLintasan> Dari(const WaypointCircuit* circuit, const Vector3& mulai,
                                               const Vector3& arahMulai, float setengahMulai,
                                               const PusatJalan& pusat = {});
    /// A plain polyline through the points (no smoothing, half width 6); for fixtures.
    static std::shared_ptr<BalapLintasan> DariTitik(const std::vector<Vector3>& p);

    bool Sah() const { return titik.size() > 1; }
    float Panjang() const { return jarak.empty() ? 0.0f : jarak.back(); }

    int Indeks(float s) const;
    /// Point at s, `lateral` grid-lane metres to the right.
    Vector3 Posisi(float s, float lateral = 0) const;
    Vector3 Arah(float s) const;
    float SetengahLebar(float s) const;
    /// How far the grid's lanes are pulled in where the road is narrower than the grid.
    float SkalaLajur(float s) const;
    /// Arc length of the nearest point; `petunjuk` (segment hint, -1 searches everything) in
    /// and out, `lateral` out in grid-lane metres (positive to the right).
    float Proyeksi(const Vector3& pos, int& petunjuk, float& lateral) const;
    /// Smallest radius over [s, s + panjang]; `depan` out: its distance ahead of s.
    float JariJariMin(float s, float panjang, float& depan) const;
    static Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t);

private:
    /// Headings and radii from the samples, then the run-off mark.
    void Lengkapi(float lariLepas);
    float jepit(float s) const;
};

}  // namespace zup::game
