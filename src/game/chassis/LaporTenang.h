#pragma once
// One log line per settled state of a follower: a value is reported once it
// has held still for 0.3 s and differs from the one last reported, so a
// moving chassis logs its end pose, not every frame.
#include <cmath>
#include <limits>

namespace zup::game {

struct LaporTenang {
    float nilai = std::numeric_limits<float>::quiet_NaN();
    float dicatat = std::numeric_limits<float>::quiet_NaN();
    float sejak = 0;

    /// True once per settled value (never allocates).
    bool Cek(float v, float kini, float toleransi = 1e-4f) {
        if (!(std::fabs(v - nilai) <= toleransi)) {
            nilai = v;
            sejak = kini;
            return false;
        }
        if (kini - sejak < 0.3f || std::fabs(v - dicatat) <= toleransi) return false;
        dicatat = v;
        return true;
    }
};

}  // namespace zup::game
