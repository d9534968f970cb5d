#pragma once
// Where a bike put back after a crash can ride away: the wreck often lies nose against what it
// hit, and a bike set there upright faces a wall that GAS only pushes it into. A wreck at an
// angle to a wall or in a corner may show nothing straight ahead and still hold the bike's
// front corner or side, so the bike's whole box is judged along the way it would ride.
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {
class Transform;
}

namespace zup::game {

class JalanKeluar {
public:
    /// Free road a bike needs ahead of it to ride away.
    static constexpr float JarakPerlu = 4.0f;
    /// Room kept behind (and ahead of) the bike's centre: about half its length and a little.
    static constexpr float JarakBelakang = 1.2f;
    /// Half the bike's width with the bar and the rider's knees, and a little.
    static constexpr float SetengahLebar = 0.45f;
    /// The heights above the ground the box spans: below it rolls under the wheels, above it
    /// passes over the rider.
    static constexpr float TinggiBawah = 0.3f;
    static constexpr float TinggiAtas = 1.3f;

    struct Hasil {
        Vector3 pos;
        Quaternion rot;
    };

    /// From where the bike would stand (`pos`, the wreck's point) and its upright heading `rot`:
    /// the same when the bike's box swept `JarakPerlu` ahead is free; otherwise the first heading
    /// whose sweep is (the same heading moved aside, half a turn, a quarter either way, the
    /// diagonals, then the 30-degree steps), each from the nearest spot off what the bike would
    /// stand in (up to 1.6 m forward and 0.6 m aside, reached without passing through anything),
    /// or the freest one. Height is kept; only fixed colliders count; anything under `abaikan`
    /// (the bike itself) is left out.
    static Hasil Cari(const Vector3& pos, const Quaternion& rot, const Transform* abaikan);

    /// Whether the bike's box standing on `tanah` (a ground point) facing the horizontal
    /// direction `arah` and swept `jauh` along it touches no fixed collider.
    static bool Lolos(const Vector3& tanah, const Vector3& arah, float jauh, const Transform* abaikan);
};

}  // namespace zup::game
