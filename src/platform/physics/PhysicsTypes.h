#pragma once
// Small value types shared by the physics layer: modes, flags, layer masks, poses.

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <cstdint>

namespace zup {

/// How addForce and addTorque read their vector.
enum class ForceMode {
    Force,           ///< continuous, mass-dependent (newtons, over the step)
    Acceleration,    ///< continuous, mass-independent
    Impulse,         ///< instant, mass-dependent
    VelocityChange,  ///< instant, mass-independent
};

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

/// Interpolation is applied by the caller through RigidBody::interpolatedPose.
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };

/// Dynamic bodies are moved by forces; kinematic ones only by movePosition/moveRotation or a pose set.
enum class BodyMotion { Dynamic, Kinematic };

/// Frozen axes: positions along world axes, rotations about the body's local axes.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool hasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

/// Axis a capsule's length runs along, in the collider's local frame.
enum class CapsuleAxis { X = 0, Y = 1, Z = 2 };

enum class ContactPhase { Enter, Stay, Exit };

/// Layer masks: bit n set means layer n (0..31) is included.
namespace PhysicsLayers {
constexpr int kLayerCount = 32;
/// Layer 2 is the ignore-raycast layer, left out of the default query mask.
constexpr int kIgnoreRaycastLayer = 2;
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
/// The mask of one layer; 0 for a layer outside 0..31.
constexpr uint32_t bit(int layer) { return (layer >= 0 && layer < kLayerCount) ? (1u << layer) : 0u; }
}  // namespace PhysicsLayers

/// A position and rotation in world space.
struct PhysicsPose {
    Vector3 position;
    Quaternion rotation;
};

}  // namespace zup
