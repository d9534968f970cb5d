#pragma once
// The gacha's pseudo-random source: uniform doubles in [0, 1). One per service
// and one per coin wheel, seeded from the clock, or from the setting
// "gacha.benih" when a run gives one (repeatable draws in tests).
#include <cstdint>
#include <optional>
#include <random>

namespace zup::game::Gacha {

class GachaAcak {
public:
    explicit GachaAcak(uint64_t benih) : mesin_(benih) {}
    /// Seeded from "gacha.benih" when set, else from the clock.
    static GachaAcak Baru();
    /// A uniform double in [0, 1).
    double NextDouble() { return double(mesin_() >> 11) * (1.0 / 9007199254740992.0); }
    /// A uniform float in [0, max], both ends included.
    float RangeInklusif(float max) { return float(double(mesin_() >> 40) / double((1ull << 24) - 1)) * max; }

    static inline std::optional<uint64_t> BenihTetap;

private:
    std::mt19937_64 mesin_;
};

}  // namespace zup::game::Gacha
