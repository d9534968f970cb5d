/*
 * Keeps two flat blob shadows under moving objects. Each one remembers its parent in start and
 * then detaches, so the parent's tilt no longer reaches it, and lateUpdate copies over just the
 * parts of the pose it needs. The bike's shadow gets its height from a downward ray cast, its x
 * and z through a dead zone and its yaw from a heading transform, while the player's sits at a
 * fixed lift without a ray cast. Both hide by switching off the renderer, so lateUpdate keeps
 * running and can show them again, and both destroy themselves once the followed transform is
 * gone.
 */
#include "game/ride/BayanganAntiMiring.h"

#include <cmath>
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup {

namespace {
std::array<RaycastHit, 16> hitBuffer;  // shared by all shadows, used only inside one call

// Read from the layer names each probe: names can be given after the first shadow exists.
uint32_t neverGroundMask() {
    uint32_t m = 0;
    for (const char* name : {"Player", "HeadTrack", "BodyPart"}) {
        const int layer = LayerMask::nameToLayer(name);
        // An unknown layer name gives a negative index, and shifting by that would be undefined,
        // so it adds no bit.
        if (layer >= 0) m |= 1u << layer;
    }
    return m;
}

const Component* ownerOf(const Collider* c) { return c ? static_cast<const Component*>(c->userData()) : nullptr; }

void showRenderer(GameObject& go, bool show) {
    if (auto* r = go.getComponent<MeshRenderer>()) r->enabled = show;
}

bool blobAllowed(const Vector3& p) {
    return !BayanganAntiMiring::blobBolehTampil || BayanganAntiMiring::blobBolehTampil(p);
}
}  // namespace

bool BayanganAntiMiring::BukanTanah(const Collider* collider) {
    if (!collider) return true;
    if (neverGroundMask() & (1u << collider->layer())) return true;
    if (const Component* owner = ownerOf(collider); owner && owner->gameObject().compareTag("Player")) return true;
    const RigidBody* body = collider->attachedBody();
    // Static colliders and kinematic bodies count as ground; a simulated body does not, so the
    // shadow does not climb onto loose objects.
    return body && !body->isKinematic();
}

void BayanganAntiMiring::start() {
    // The parent must be read before detaching, because afterwards there is none left to find.
    targetMotor_ = transform().parent();
    transform().setParent(nullptr, true);
    if (auto* r = getComponent<MeshRenderer>()) {
        r->shadowCastingMode = ShadowCastingMode::Off;
        r->receiveShadows = false;
    }
    // A heading assigned beforehand wins. Otherwise a controller is searched below the bike, then
    // above it, and the bike itself serves when no Rotator turns up.
    if (!headingTransform && targetMotor_) {
        GameObject& bike = targetMotor_->gameObject();
        auto* c = bike.getComponentInChildren<RodalajuBikeController>(true);
        if (!c) c = bike.getComponentInParent<RodalajuBikeController>(true);
        if (c && c->bikeReferences.Rotator) {
            headingTransform = c->bikeReferences.Rotator.get();
            Log::info("[Shadow] ✅ Heading bound ke Rotator: '" + headingTransform->gameObject().name() +
                      "' (anti goyang pas belok)");
        } else {
            headingTransform = targetMotor_.get();
        }
    }
    if (headingTransform) {
        const Vector3 f = headingTransform->forward();
        // Starting from the real heading spares the shadow a visible turn from 0 on its first
        // frames. Forward (1, 0, 0) gives 90 degrees, (0, 0, 1) gives 0.
        if (f.x * f.x + f.z * f.z > 0.001f) yaw_ = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    }
}

float BayanganAntiMiring::FindGroundY() const {
    const Transform* bike = targetMotor_.get();
    if (!bike) return 0;
    const Vector3 p = bike->position();
    const Transform& root = const_cast<Transform*>(bike)->root();
    // With the defaults the ray starts 5 above the bike and is 20 long, so it reaches 15 below the
    // bike's position.
    const int n = RidePhysics::world().raycastAll(Ray{p + Vector3::up() * raycastStartHeight, Vector3::down()},
                                                  raycastStartHeight + raycastDistance, hitBuffer,
                                                  QueryFilter{groundLayer, QueryTriggerInteraction::Ignore});
    bool found = false;
    float best = 0;
    for (int i = 0; i < n; ++i) {
        const RaycastHit& h = hitBuffer[static_cast<size_t>(i)];
        const Component* owner = ownerOf(h.collider);
        // The whole hierarchy under the bike's root is skipped, or the shadow would land on the
        // bike itself. Ground must therefore not share that root.
        if (owner && (&owner->transform() == bike || owner->transform().isChildOf(*bike) ||
                      &owner->transform() == &root || owner->transform().isChildOf(root)))
            continue;
        if (BukanTanah(h.collider)) continue;
        // The highest accepted hit wins, whatever order the hits come in.
        if (!found || h.point.y > best) best = h.point.y;
        found = true;
    }
    // With the defaults, ground at 1.2 gives 1.22; without ground, a bike at height 3 gives 3 -
    // 0.5 + 0.02 = 2.52.
    return found ? best + aboveGround : p.y + fallbackOffsetFromMotor + aboveGround;
}

void BayanganAntiMiring::lateUpdate() {
    Transform* bike = targetMotor_.get();
    if (!bike) {
        destroy(&gameObject());
        return;
    }
    const bool allowed = blobAllowed(bike->position());
    showRenderer(gameObject(), allowed);
    if (!allowed) return;
    const float y = FindGroundY();
    const Vector3 p = bike->position();
    // The bike is compared with the held point, not with last frame, so slow drift still adds up
    // and gets through. Held at x 10.00, the shadow stays for 10.03 and jumps for 10.05. Height is
    // not held back this way.
    if (!held_ || positionDeadzone <= 0 ||
        std::fabs(p.x - heldX_) > positionDeadzone || std::fabs(p.z - heldZ_) > positionDeadzone) {
        heldX_ = p.x;
        heldZ_ = p.z;
        held_ = true;
    }
    if (headingTransform) {
        const Vector3 f = headingTransform->forward();
        // A heading that points almost straight up or down has no usable yaw, so the last one is
        // kept.
        if (f.x * f.x + f.z * f.z >= 0.001f) {
            const float target = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
            // At 60 frames per second the default speed closes a third of the gap each frame; the
            // clamp stops a long frame from overshooting.
            yaw_ = Mathf::lerpAngle(yaw_, target, Mathf::clamp01(Time::deltaTime() * rotationSmoothSpeed));
        }
    }
    transform().setPositionAndRotation({heldX_, y, heldZ_}, Quaternion::euler(rotasiX_Tetap, yaw_ + rotasiY_Offset, 0));
}

void BayanganPlayer::start() {
    targetPlayer_ = transform().parent();
    transform().setParent(nullptr, true);
    if (auto* r = getComponent<MeshRenderer>()) {
        r->shadowCastingMode = ShadowCastingMode::Off;
        r->receiveShadows = false;
    }
}

void BayanganPlayer::lateUpdate() {
    Transform* player = targetPlayer_.get();
    if (!player) {
        destroy(&gameObject());
        return;
    }
    // The shadow is no longer a child of the player, so deactivating the player does not hide it;
    // that has to be checked here.
    const bool show = !globalLagiRiding && player->gameObject().activeInHierarchy() && blobAllowed(player->position());
    showRenderer(gameObject(), show);
    if (show) transform().setPositionAndRotation(player->position() + Vector3::up() * tinggiNgambang, Quaternion::identity());
}

}  // namespace zup
