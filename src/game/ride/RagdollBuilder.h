#pragma once
// A ragdoll for a humanoid rig, made by bone role. Used by the earlier bike
// family's rider and meant for any rider that is thrown off.
#include <vector>

namespace zup {

class ColliderComponent;
class GameObject;
class Rigidbody;

/// Builds a ragdoll on a humanoid rig by bone role: hips, spine, head, upper and
/// lower arms and legs each get a body, a capsule or box collider and a character
/// joint to the nearest ragdoll bone above, with twist and swing limits. The
/// bodies start kinematic with trigger colliders, riding along as an animated rig.
class RagdollBuilder {
public:
    struct Bone {
        Rigidbody* body = nullptr;
        ColliderComponent* collider = nullptr;
    };
    /// The bones it made, parents first; empty when the rig has no hips.
    static std::vector<Bone> build(GameObject& figure, float totalMass = 70);
};

}  // namespace zup
