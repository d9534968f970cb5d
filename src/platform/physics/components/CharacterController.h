#pragma once
// A walking character's capsule, moved by sweeps rather than simulated: it
// slides along walls, climbs steps up to stepOffset, walks slopes up to
// slopeLimit and falls otherwise. It has no body of its own, so bikes and
// ray casts never meet it; it stops at their colliders.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsTypes.h"

namespace zup {

/// What the last move touched.
enum CollisionFlags : int { CollidedNone = 0, CollidedSides = 1, CollidedAbove = 2, CollidedBelow = 4 };

class CharacterController final : public Component {
public:
    /// Capsule centre in the object's space, radius and full height (metres).
    Vector3 center{0, 0.9f, 0};
    float radius = 0.3f;
    float height = 1.8f;
    float stepOffset = 0.3f;
    /// Steepest walkable slope, degrees.
    float slopeLimit = 45;
    /// Gap kept from surfaces.
    float skinWidth = 0.02f;
    uint32_t layerMask = PhysicsLayers::kDefaultRaycastLayers;

    /// Moves by the motion (world space), sliding and stepping; returns what it touched.
    int move(const Vector3& motion);
    /// On walkable ground after the last move.
    bool isGrounded() const { return grounded_; }
    /// The last move's displacement over the frame's delta time.
    Vector3 velocity() const { return velocity_; }
    /// Places the capsule at once (no sweeps).
    void teleport(const Vector3& position);

private:
    Vector3 slide(const Vector3& from, const Vector3& motion, int& flags, bool vertical) const;
    bool sweep(const Vector3& at, const Vector3& dir, float dist, float& hitDist, Vector3& normal) const;
    bool grounded_ = false;
    Vector3 velocity_;
};

}  // namespace zup
