#pragma once
// Surface friction and bounce of a collider, and how two surfaces combine.

namespace zup {

/// The mode of the two surfaces that ranks higher wins: Maximum > Multiply > Minimum > Average.
enum class MaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

struct PhysicsMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    MaterialCombine frictionCombine = MaterialCombine::Average;
    MaterialCombine bounceCombine = MaterialCombine::Average;

    /// The combined value of a with mode ma and b with mode mb.
    static float combine(float a, MaterialCombine ma, float b, MaterialCombine mb);
};

}  // namespace zup
