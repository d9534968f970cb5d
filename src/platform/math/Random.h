#pragma once
// Seeded pseudo-random numbers, the same sequence on every machine:
// xorshift128 whose four state words come from the seed by
// s[i+1] = s[i] * 1812433253 + 1 (s[0] = seed).

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <concepts>
#include <cstdint>
#include <type_traits>

namespace zup {

class Random {
public:
    struct State {
        uint32_t s0, s1, s2, s3;
        bool operator==(const State&) const = default;
    };

    explicit Random(uint32_t seed = 0) { initState(seed); }
    /// Restarts the sequence from seed.
    void initState(uint32_t seed);
    State state() const { return state_; }
    void setState(const State& s);

    /// Next raw 32-bit word.
    uint32_t nextUInt();
    /// Uniform in 0..1, both ends included.
    float value();
    /// Uniform integer in min..maxExclusive-1; min when the range is empty; swapped bounds count down from min.
    int range(int min, int maxExclusive);
    /// Uniform in min..maxInclusive.
    float range(float min, float maxInclusive);
    /// Mixed argument types (range(0, 1.5f)) pick the float range instead of being ambiguous.
    template <typename A, typename B>
        requires(std::is_arithmetic_v<A> && std::is_arithmetic_v<B> && !(std::same_as<A, int> && std::same_as<B, int>))
    float range(A min, B maxInclusive) {
        return range(static_cast<float>(min), static_cast<float>(maxInclusive));
    }
    /// Uniform point inside the unit sphere.
    Vector3 insideUnitSphere();
    /// Uniform point inside the unit circle.
    Vector2 insideUnitCircle();
    /// Uniform unit vector.
    Vector3 onUnitSphere();
    /// Uniformly distributed rotation.
    Quaternion rotation();

    /// The game's shared generator (seeded with 0 until someone calls initState).
    static Random& shared();

private:
    State state_{};
};

} // namespace zup
