#include "platform/physics/components/ColliderComponent.h"

#include "platform/core/GameObject.h"
#include "platform/core/StructureVersion.h"
#include "platform/core/Transform.h"
#include "platform/physics/components/Physics.h"
#include "platform/physics/components/PhysicsListener.h"
#include "platform/physics/components/Rigidbody.h"

#include <cmath>

namespace zup {

namespace {

bool near(const PhysicsPose& a, const PhysicsPose& b) {
    constexpr float kTolerance = 1e-5f;
    return (a.position - b.position).sqrMagnitude() < kTolerance * kTolerance &&
           std::fabs(std::fabs(Quaternion::dot(a.rotation, b.rotation)) - 1.0f) < kTolerance;
}

/// The scale read back from a turning parent's matrix wavers in its last bits; only a real
/// change is worth rebuilding the shape for.
bool scaleChanged(const Vector3& from, const Vector3& to) {
    constexpr float kRelative = 1e-5f;
    const auto differs = [](float a, float b) {
        return !(std::fabs(a - b) <= kRelative * std::fmax(std::fabs(a), std::fabs(b)));  // NaN is a change
    };
    return differs(from.x, to.x) || differs(from.y, to.y) || differs(from.z, to.z);
}

}  // namespace

ColliderComponent::ColliderComponent(const ColliderComponent& other)
    : Behaviour(other), trigger_(other.trigger_), material_(other.material_) {}

ColliderComponent::~ColliderComponent() {
    if (collider_) Physics::untrack(this);
    collider_.reset();
}

ColliderComponent* ColliderComponent::of(const Collider* collider) {
    // Colliders carry the component that owns them; not every owner is a ColliderComponent.
    return collider ? dynamic_cast<ColliderComponent*>(static_cast<Component*>(collider->userData())) : nullptr;
}

Collider* ColliderComponent::collider() {
    if (!collider_) create();
    return collider_.get();
}

Rigidbody* ColliderComponent::attachedRigidbody() {
    if (!collider_) create();
    return body_.get();
}

const std::vector<PhysicsListener*>& ColliderComponent::listeners() {
    // Trigger contacts stay for every step they last; a cross-cast over each component of
    // both objects per contact was most of what a parked car cost.
    Rigidbody* body = attachedRigidbody();
    const uint64_t structure = structureVersion();
    if (structure == listenersAt_ && body == listenersBody_) return listeners_;
    listeners_.clear();
    GameObject* objects[2] = {&gameObject(), nullptr};
    if (body && &body->gameObject() != objects[0]) objects[1] = &body->gameObject();
    for (GameObject* object : objects) {
        if (!object) continue;
        for (size_t i = 0; i < object->componentCount(); ++i)
            if (auto* l = dynamic_cast<PhysicsListener*>(object->componentAt(i))) listeners_.push_back(l);
    }
    listenersAt_ = structure;
    listenersBody_ = body;
    return listeners_;
}

Rigidbody* ColliderComponent::findBody() const { return getComponentInParent<Rigidbody>(true); }

Rigidbody* ColliderComponent::cachedBody() {
    const uint64_t structure = structureVersion();
    if (structure != bodyFoundAt_) {
        bodyFound_ = findBody();
        bodyFoundAt_ = structure;
    }
    return bodyFound_.get();
}

PhysicsPose ColliderComponent::localPoseOnBody(const Rigidbody& body) const {
    const Transform& b = body.transform();
    const Quaternion inv = Quaternion::inverse(b.rotation());
    return {inv * (transform().position() - b.position()), inv * transform().rotation()};
}

void ColliderComponent::create() {
    if (collider_ || !hasShapeData()) return;
    Rigidbody* body = findBody();
    body_ = body;
    const PhysicsPose pose{transform().position(), transform().rotation()};
    collider_ = std::make_unique<Collider>(Physics::world(), makeShape(), pose, body ? &body->body() : nullptr);
    collider_->setUserData(static_cast<Component*>(this));
    collider_->setEnabled(isActiveAndEnabled());
    collider_->setScale(transform().lossyScale());
    collider_->setTrigger(trigger_);
    collider_->setMaterial(material_);
    collider_->setLayer(gameObject().layer());
    if (body) collider_->setLocalPose(localPoseOnBody(*body));
    syncedVersion_ = transform().worldVersion();
    Physics::track(this);
}

void ColliderComponent::reattach() {
    if (!collider_) return;
    Rigidbody* body = findBody();
    body_ = body;
    collider_->attachTo(body ? &body->body() : nullptr);
    if (body) collider_->setLocalPose(localPoseOnBody(*body));
    else collider_->setPose({transform().position(), transform().rotation()});
}

void ColliderComponent::sync() {
    if (!collider_) return;
    if (collider_->layer() != gameObject().layer()) collider_->setLayer(gameObject().layer());
    Rigidbody* body = body_.get();
    // A part below a moving body changes world pose every step but rarely moves on the body;
    // only then is its pose worth working out.
    const bool below = body && &body->transform() != &transform() && collider_->attachedBody() == &body->body() &&
                       body == cachedBody();
    if (below && !onBody_.changed(transform(), body->transform())) return;
    if (!below) onBody_.forget();
    const uint64_t version = transform().worldVersion();
    if (version == syncedVersion_) return;
    syncedVersion_ = version;
    // On the body's own object the collider sits at the body's origin; only scale can change.
    if (body && &body->transform() == &transform() && collider_->attachedBody() == &body->body()) {
        const Vector3 scale = transform().lossyScale();
        if (scaleChanged(collider_->scale(), scale)) collider_->setScale(scale);
        return;
    }
    if (body != cachedBody() || (body && collider_->attachedBody() != &body->body())) {
        reattach();
        body = body_.get();
    }
    const Vector3 scale = transform().lossyScale();
    if (scaleChanged(collider_->scale(), scale)) collider_->setScale(scale);
    if (body) {
        // Children of a moving body change world pose every step; only a change relative to
        // the body needs the body's shape rebuilt.
        const PhysicsPose local = localPoseOnBody(*body);
        if (!near(local, collider_->localPose())) collider_->setLocalPose(local);
    } else {
        collider_->setPose({transform().position(), transform().rotation()});
    }
}

void ColliderComponent::setTrigger(bool trigger) {
    trigger_ = trigger;
    if (collider_) collider_->setTrigger(trigger);
}

void ColliderComponent::setMaterial(const PhysicsMaterial& material) {
    material_ = material;
    if (collider_) collider_->setMaterial(material);
}

Bounds ColliderComponent::bounds() {
    if (Collider* c = collider()) return c->bounds();
    Bounds b;
    b.center = transform().position();
    return b;
}

void ColliderComponent::awake() { create(); }

void ColliderComponent::onEnable() {
    if (Collider* c = collider()) c->setEnabled(true);
}

void ColliderComponent::onDisable() {
    if (collider_) collider_->setEnabled(false);
}

void ColliderComponent::shapeChanged() {
    if (collider_) collider_->setShape(makeShape());
    else create();
}

}  // namespace zup
