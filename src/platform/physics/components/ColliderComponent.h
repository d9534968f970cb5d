#pragma once
// Base of the collider components: owns a Collider shaped by the subclass and
// posed from the object's Transform, attached to the nearest Rigidbody above.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/components/RelativePoseStamp.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zup {

class PhysicsListener;
class Rigidbody;

class ColliderComponent : public Behaviour {
public:
    ~ColliderComponent() override;

    /// The collider, created on first use; null while the shape is incomplete (a mesh
    /// collider without a mesh).
    Collider* collider();
    /// The body it is part of, or null for a static collider.
    Rigidbody* attachedRigidbody();
    /// The physics listeners on the collider's object and, when elsewhere, on its body's
    /// object; looked for again only once some object gained or lost a component.
    const std::vector<PhysicsListener*>& listeners();

    /// @name Settings kept across copies
    ///@{
    void setTrigger(bool trigger);
    bool isTrigger() const { return trigger_; }
    void setMaterial(const PhysicsMaterial& material);
    const PhysicsMaterial& material() const { return material_; }
    ///@}

    /// World box around the shape; empty at the object when there is no shape.
    Bounds bounds();

    /// The component behind a collider from a hit or contact, or null.
    static ColliderComponent* of(const Collider* collider);

    void awake() override;
    void onEnable() override;
    void onDisable() override;

protected:
    ColliderComponent() = default;
    ColliderComponent(const ColliderComponent& other);

    virtual ColliderShape makeShape() const = 0;
    /// False while the shape cannot be built yet.
    virtual bool hasShapeData() const { return true; }
    /// Subclasses call this after a shape setting changed.
    void shapeChanged();

private:
    friend class Physics;
    friend class Rigidbody;

    void create();
    /// Follows Transform, scale, layer and parent-body changes.
    void sync();
    void reattach();

    bool trigger_ = false;
    PhysicsMaterial material_;
    std::unique_ptr<Collider> collider_;
    Rigidbody* findBody() const;
    /// findBody, asked again only once some object gained or lost a component or a parent.
    Rigidbody* cachedBody();
    PhysicsPose localPoseOnBody(const Rigidbody& body) const;

    Ref<Rigidbody> body_;
    uint64_t syncedVersion_ = 0;
    RelativePoseStamp onBody_;
    Ref<Rigidbody> bodyFound_;
    uint64_t bodyFoundAt_ = ~uint64_t{0};
    std::vector<PhysicsListener*> listeners_;
    const Rigidbody* listenersBody_ = nullptr;
    uint64_t listenersAt_ = ~uint64_t{0};
};

}  // namespace zup
