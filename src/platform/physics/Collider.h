#pragma once
// A collision shape in a world: static on its own, or a part of a rigid body.
// The world must outlive it. Not copyable; its address is its identity.

#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsMaterial.h"

#include <cstdint>
#include <memory>

class btCollisionObject;
class btCollisionShape;
class btTriangleIndexVertexArray;

namespace zup {

class PhysicsWorld;
class RigidBody;
namespace detail { struct WorldImpl; }

class Collider {
public:
    /// A collider at pose, attached to body when given. An unusable shape is logged and
    /// leaves the collider inert (hasShape() false) until setShape succeeds.
    Collider(PhysicsWorld& world, const ColliderShape& shape, const PhysicsPose& pose = {},
             RigidBody* body = nullptr);
    ~Collider();
    Collider(const Collider&) = delete;
    Collider& operator=(const Collider&) = delete;

    /// @name Shape
    ///@{
    /// Replaces the shape; false (logged, old shape kept) when it is unusable.
    bool setShape(const ColliderShape& shape);
    const ColliderShape& shape() const { return shape_; }
    bool hasShape() const { return shapeBt_ != nullptr; }
    /// The object's lossy scale; negative components act as their magnitude.
    void setScale(const Vector3& scale);
    Vector3 scale() const { return scale_; }
    /// World-space box around the shape; empty at the pose when inert.
    Bounds bounds() const;
    ///@}

    /// @name Pose and body
    ///@{
    /// Moves the collider's origin at once (relative to its body when attached).
    void setPose(const PhysicsPose& pose);
    /// The collider's origin in world space.
    PhysicsPose pose() const;
    /// Pose relative to the attached body's origin (the world pose when static).
    void setLocalPose(const PhysicsPose& local);
    const PhysicsPose& localPose() const { return localPose_; }
    /// Attaches to body (null: becomes static) keeping the world pose.
    void attachTo(RigidBody* body);
    RigidBody* attachedBody() const { return body_; }
    ///@}

    /// @name Flags and filtering
    ///@{
    /// A disabled collider takes part in nothing.
    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    /// Triggers report overlaps and push nothing.
    void setTrigger(bool trigger);
    bool isTrigger() const { return trigger_; }
    /// Layer 0..31; others are logged and ignored.
    void setLayer(int layer);
    int layer() const { return layer_; }
    void setMaterial(const PhysicsMaterial& material) { material_ = material; }
    const PhysicsMaterial& material() const { return material_; }
    ///@}

    /// @name Identity
    ///@{
    /// Unique within the process, never reused.
    uint32_t id() const { return id_; }
    /// Opaque owner handle for the object binding.
    /// The owner; the object-model binding always stores a Component* here.
    void setUserData(void* data) { userData_ = data; }
    void* userData() const { return userData_; }
    PhysicsWorld& world() const { return world_; }
    ///@}

private:
    friend struct detail::WorldImpl;
    friend class PhysicsWorld;
    friend class RigidBody;

    bool buildShape(const ColliderShape& shape);
    void rebuild();
    void leaveWorld();
    void enterWorld();
    /// Whether the collider lives as a child of its body's compound shape.
    bool isBodyPart() const { return body_ != nullptr && !trigger_; }

    PhysicsWorld& world_;
    ColliderShape shape_;
    Vector3 scale_{1, 1, 1};
    /// Relative to the body when attached, world pose otherwise.
    PhysicsPose localPose_;
    RigidBody* body_ = nullptr;
    bool enabled_ = true;
    bool trigger_ = false;
    int layer_ = 0;
    PhysicsMaterial material_;
    uint32_t id_ = 0;
    void* userData_ = nullptr;
    bool inWorld_ = false;

    std::unique_ptr<btCollisionShape> shapeBt_;
    std::unique_ptr<btTriangleIndexVertexArray> meshBt_;
    /// Own object for static colliders and triggers; body parts live in the body's compound.
    std::unique_ptr<btCollisionObject> object_;
};

}  // namespace zup
