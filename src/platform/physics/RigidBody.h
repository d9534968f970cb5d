#pragma once
// A simulated body. Its colliders give it shape; forces queue until the next
// world step. The world must outlive it. Not copyable; its address is its identity.

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class btRigidBody;
class btCompoundShape;

namespace zup {

class Collider;
class PhysicsWorld;
namespace detail { struct WorldImpl; }

class RigidBody {
public:
    /// Receives the body's pose after each step that moved it.
    using PoseWriter = std::function<void(const PhysicsPose&)>;

    RigidBody(PhysicsWorld& world, const PhysicsPose& pose = {});
    /// Colliders still attached become static where they are.
    ~RigidBody();
    RigidBody(const RigidBody&) = delete;
    RigidBody& operator=(const RigidBody&) = delete;

    /// @name Mass and damping
    ///@{
    /// Mass in kilograms; a value not above 0 or not finite is logged and ignored.
    void setMass(float mass);
    float mass() const { return mass_; }
    /// Linear drag: each step scales velocity by 1 / (1 + dt * drag). Negative is taken as 0.
    void setDrag(float drag);
    float drag() const { return drag_; }
    void setAngularDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setUseGravity(bool use) { useGravity_ = use; }
    bool useGravity() const { return useGravity_; }
    /// Angular speed limit in radians per second (7 by default).
    void setMaxAngularVelocity(float limit);
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    ///@}

    /// @name Motion
    ///@{
    void setMotion(BodyMotion motion);
    BodyMotion motion() const { return motion_; }
    bool isKinematic() const { return motion_ == BodyMotion::Kinematic; }
    Vector3 velocity() const;
    /// Sets the velocity at once and wakes the body (no effect on kinematic bodies).
    void setVelocity(const Vector3& velocity);
    /// Radians per second, world axes.
    Vector3 angularVelocity() const;
    void setAngularVelocity(const Vector3& angularVelocity);
    /// Velocity of the body's material at a world point.
    Vector3 getPointVelocity(const Vector3& worldPoint) const;
    ///@}

    /// @name Forces (applied at the next step; ignored on kinematic bodies)
    ///@{
    void addForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Force along the body's local axes.
    void addRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Force at a world point: also turns the body about its centre of mass.
    void addForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    /// Torque about world axes.
    void addTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// Torque about the body's local axes.
    void addRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    ///@}

    /// @name Mass distribution
    ///@{
    /// Centre of mass in the body's local frame (derived from its colliders unless set).
    Vector3 centerOfMass() const { return centerOfMass_; }
    void setCenterOfMass(const Vector3& local);
    /// Goes back to the centre derived from the colliders.
    void resetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    /// Diagonal of the inertia tensor about the centre of mass.
    Vector3 inertiaTensor() const { return inertia_; }
    ///@}

    /// @name Settings
    ///@{
    void setConstraints(RigidbodyConstraints constraints);
    RigidbodyConstraints constraints() const { return constraints_; }
    void setInterpolation(RigidbodyInterpolation mode) { interpolation_ = mode; }
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void setCollisionDetectionMode(CollisionDetectionMode mode);
    CollisionDetectionMode collisionDetectionMode() const { return detection_; }
    ///@}

    /// @name Sleep
    ///@{
    bool isSleeping() const;
    void sleep();
    void wakeUp();
    ///@}

    /// @name Pose
    ///@{
    PhysicsPose pose() const;
    Vector3 position() const { return pose().position; }
    Quaternion rotation() const { return pose().rotation; }
    /// Teleports at once: queries see the new pose immediately, no velocity results.
    void setPose(const PhysicsPose& pose);
    /// Kinematic: moves there during the next step, pushing what is in the way.
    /// Dynamic: teleports at the next step.
    void movePosition(const Vector3& position);
    void moveRotation(const Quaternion& rotation);
    /// Pose between the previous step (alpha 0) and the last one (alpha 1); the last pose
    /// when interpolation is off.
    PhysicsPose interpolatedPose(float alpha) const;
    void setPoseWriter(PoseWriter writer) { poseWriter_ = std::move(writer); }
    ///@}

    /// @name Identity
    ///@{
    const std::vector<Collider*>& colliders() const { return colliders_; }
    void setUserData(void* data) { userData_ = data; }
    void* userData() const { return userData_; }
    PhysicsWorld& world() const { return world_; }
    ///@}

private:
    friend struct detail::WorldImpl;
    friend class Collider;
    friend class Joint;
    friend class RaycastWheel;

    void attachCollider(Collider* collider);
    void detachCollider(Collider* collider);
    /// Rebuilds the compound, centre of mass and inertia from the colliders.
    void rebuildShape();
    void rebuildShape(const PhysicsPose& origin);
    void applyMassProperties();
    void reAdd();
    void setBulletPose(const PhysicsPose& pose, bool resetInterpolation);
    /// Applies queued forces, gravity and drag for one step of dt.
    void integrate(float dt, const Vector3& gravity);
    void clearQueued();
    void limitFastMotion(float dt);
    /// World-space inverse inertia times v, honouring frozen rotation axes.
    Vector3 applyInverseInertia(const Vector3& v) const;
    Vector3 lockAngular(const Vector3& w) const;
    void syncTriggers();

    PhysicsWorld& world_;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.0f;
    bool useGravity_ = true;
    BodyMotion motion_ = BodyMotion::Dynamic;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
    Vector3 centerOfMass_;
    bool centerOfMassSet_ = false;
    Vector3 inertia_{1, 1, 1};

    Vector3 queuedAcceleration_;
    Vector3 queuedVelocityChange_;
    Vector3 queuedAngularAcceleration_;  // already through the inverse inertia
    Vector3 queuedAngularVelocityChange_;
    std::optional<Vector3> targetPosition_;
    std::optional<Quaternion> targetRotation_;
    PhysicsPose previousPose_;
    Vector3 velocityBeforeStep_;

    std::vector<Collider*> colliders_;  // every attached collider, triggers included
    PoseWriter poseWriter_;
    void* userData_ = nullptr;

    // Fast-motion sweep of continuous detection (kept here: Bullet's own would also act on a lone convex shape).
    float sweepRadius_ = 0;
    float sweepThreshold_ = 0;

    std::unique_ptr<btCompoundShape> compound_;  // the body's shape unless one part can stand for it
    std::unique_ptr<btRigidBody> body_;
};

}  // namespace zup
