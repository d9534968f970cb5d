#pragma once
// Where a bike put back after a crash can ride away: the wreck often lies nose against what it
// hit, and a bike set there upright faces a wall that GAS only pushes it into.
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
    /// Room kept behind the bike's centre (about half its length and a little).
    static constexpr float JarakBelakang = 1.2f;

    struct Hasil {
        Vector3 pos;
        Quaternion rot;
    };

    /// From where the bike would stand (`pos`, ground level of the wreck) and its upright heading
    /// `rot`: the same when the way ahead is free; otherwise turned to the first heading that is
    /// (half a turn first, then a quarter either way, then the diagonals), or the freest one, and
    /// moved forward off what lies close behind it. Only fixed colliders count; anything under
    /// `abaikan` (the bike itself) is left out.
    static Hasil Cari(const Vector3& pos, const Quaternion& rot, const Transform* abaikan);

    /// Free distance from `pos` along the horizontal direction `arah`, up to `jauh`, at the
    /// heights of a bike's body.
    static float Bebas(const Vector3& pos, const Vector3& arah, float jauh, const Transform* abaikan);
};

}  // namespace zup::game
