/*
 * Drives one pooled vehicle along the directed waypoint graph. Activate puts it on a start point
 * and picks a target; each fixedUpdate then checks for obstacles, steers, follows the ground and
 * eases the speed, and sampai moves the target on at arrival. The run ends in Deactivate at a
 * point that removes vehicles or has no onward connection. Vehicles influence each other's routes
 * through the waypoints' isOccupied flags. With HematFisika on, ground and obstacle results are
 * reused between physics steps.
 */
#include "game/world/LiteTrafficNPC.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/world/LiteTrafficManager.h"
#include "game/world/LiteTrafficWaypoint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/physics/components/Physics.h"
#include "platform/physics/components/Rigidbody.h"

namespace zup::game {
namespace {

Vector3 datar(Vector3 v) {
    v.y = 0;
    return v;
}

// Makes an Euler angle signed so it can be clamped around zero: 350 becomes -10, where a clamp to
// 30 would otherwise turn a slight tilt into a full one.
float sudutTengah(float a) {  // 0..360 -> -180..180
    a = std::fmod(a, 360.0f);
    if (a > 180) a -= 360;
    if (a < -180) a += 360;
    return a;
}

}  // namespace

void LiteTrafficNPC::awake() { siapkanBadan(); }

void LiteTrafficNPC::siapkanBadan() {
    _rb = getComponent<Rigidbody>();
    if (!_rb) _rb = gameObject().addComponent<Rigidbody>();
    RigidBody& b = _rb->body();
    // The code sets the pose itself and takes the height from rays, so the body must not be moved
    // by forces or gravity.
    b.setMotion(BodyMotion::Kinematic);
    b.setUseGravity(false);
    b.setInterpolation(RigidbodyInterpolation::Interpolate);
    auto* box = getComponent<BoxCollider>();
    if (!box) {
        box = gameObject().addComponent<BoxCollider>();
        box->setSize({0.8f, 1.2f, 2.2f});
        box->setCenter({0, 0.6f, 0});
    }
    // As a trigger, the box is ignored by the vehicle's own ground ray but still found by
    // tesDepan, which asks for triggers.
    box->setTrigger(true);
}

// Overwrites the remembered point, so an earlier mark must be released first or its flag would
// stay set.
void LiteTrafficNPC::tandai(LiteTrafficWaypoint* w) {
    if (!w) return;
    w->isOccupied = true;
    _ditandai = w;
}

void LiteTrafficNPC::lepasTanda() {
    // Only the flag this vehicle set: another vehicle may stand on its target.
    if (LiteTrafficWaypoint* w = _ditandai.get()) w->isOccupied = false;
    _ditandai = nullptr;
}

float LiteTrafficNPC::undiKecepatan(const LiteTrafficWaypoint& w) {
    // A limit of 40 with variation 10 gives 30 to 50 km/h; a limit of 20 could give 10, which is
    // raised to 15.
    return std::max(w.speedLimit + Random::shared().range(-speedVariation, speedVariation), 15.0f);
}

void LiteTrafficNPC::cariPemain() {
    LiteTrafficManager* m = LiteTrafficManager::Instance.get();
    if (m && m->PlayerTransform()) {
        playerTransform = m->PlayerTransform();
        return;
    }
    playerTransform = GameObject::findWithTag(playerTag);
}

// The start needs a live connection: without a target the vehicle would be shown but fixedUpdate
// would leave it standing. The target is chosen first because the starting rotation points towards
// it.
void LiteTrafficNPC::Activate(LiteTrafficWaypoint* start) {
    if (!start) return;
    if (!_rb) siapkanBadan();
    currentWaypoint = start;
    targetWaypoint = pilihBerikut(*start);
    // Drops the ground plane of the previous run, which would give a wrong height at the new
    // place.
    _adaTanah = false;
    _tanahBerikut = _hindarBerikut = 0;
    Vector3 p = start->transform().position(), n;
    cariTanah(p, n);
    lastGroundNormal = hasGroundContact ? n : Vector3::up();
    Quaternion rot = transform().rotation();
    if (LiteTrafficWaypoint* t = targetWaypoint.get()) {
        const Vector3 ke = datar(t->transform().position() - p);
        if (ke.sqrMagnitude() > 0.01f) rot = Quaternion::lookRotation(ke.normalized());
    }
    transform().setPositionAndRotation(p, rot);
    currentSpeedKmh = undiKecepatan(*start);
    // 40 km/h is about 11.1 m/s, and the vehicle enters at 30 percent of that, about 3.3 m/s.
    targetSpeed = currentSpeedKmh / 3.6f;
    currentSpeed = 0.3f * targetSpeed;
    isWaitingForPlayer = isBlockedByNPC = false;
    tandai(start);
    isActive = true;
    gameObject().setActive(true);
    // fixedUpdate reads position and rotation from the body, so it must get the same pose as the
    // transform.
    _rb->body().setPose({p, rot});
    cariPemain();
}

void LiteTrafficNPC::Deactivate() {
    isActive = false;
    // Frees the point for others. The manager's activeNPCs still holds the vehicle until its next
    // cycle.
    lepasTanda();
    currentWaypoint = nullptr;
    targetWaypoint = nullptr;
    currentSpeed = 0;
    isWaitingForPlayer = isBlockedByNPC = false;
    hasGroundContact = false;
    gameObject().setActive(false);
}

// Scores each connection by the cosine between its flat direction and the vehicle's facing. A free
// point ahead wins, then the best free point in any direction, then the best occupied one. A free
// point at 0.2 therefore beats an occupied one at 0.9.
LiteTrafficWaypoint* LiteTrafficNPC::pilihBerikut(const LiteTrafficWaypoint& w) const {
    if (w.connectedWaypoints.empty()) return nullptr;
    const Vector3 maju = transform().forward();
    const Vector3 asal = w.transform().position();
    LiteTrafficWaypoint *depanBebas = nullptr, *bebas = nullptr, *terisi = nullptr;
    // Ahead means a score above 0; -2 lies below any cosine, so the first point found in the other
    // two classes is accepted.
    float dDepan = 0, dBebas = -2, dTerisi = -2;
    for (const auto& ref : w.connectedWaypoints) {
        LiteTrafficWaypoint* c = ref.get();
        if (!c) continue;
        const Vector3 ke = datar(c->transform().position() - asal);
        const float d = ke.sqrMagnitude() <= 0.001f ? 0.0f : Vector3::dot(ke.normalized(), maju);
        if (c->isOccupied) {
            if (d > dTerisi) dTerisi = d, terisi = c;
            continue;
        }
        if (d > dDepan) dDepan = d, depanBebas = c;
        if (d > dBebas) dBebas = d, bebas = c;
    }
    if (depanBebas) return depanBebas;
    if (bebas) return bebas;
    if (terisi) return terisi;
    return w.GetRandomNextWaypoint();
}

bool LiteTrafficNPC::cariTanah(Vector3& p, Vector3& normal) {
    const float kini = Time::time();
    if (HematFisika && _adaTanah && kini < _tanahBerikut) {
        const Vector3 n = _tanahNormal;
        // Extends the last hit as a plane to the new x and z. With normal (0.6, 0.8, 0), moving 1
        // m along x lowers the height by 0.75 m. Near-vertical surfaces use the hit height, as
        // dividing by a small n.y would throw the vehicle far up or down.
        const float tinggi = n.y > 0.2f ? _tanahTitik.y - (n.x * (p.x - _tanahTitik.x) + n.z * (p.z - _tanahTitik.z)) / n.y
                                        : _tanahTitik.y;
        p.y = tinggi + groundOffset;
        normal = n;
        return true;
    }
    // At most about 30 rays a second; the second call within one physics step normally uses the
    // plane.
    if (HematFisika) _tanahBerikut = kini + 1.0f / 30.0f;
    const Ray ray(p + Vector3::up() * raycastHeight, Vector3::down());
    // The ray starts raycastHeight above p, so the sum lets it reach raycastDistance below p: 3 +
    // 10 is 13 m.
    auto hit = Physics::raycast(ray, raycastHeight + raycastDistance, groundLayer, QueryTriggerInteraction::Ignore);
    if (!hit) {
        normal = Vector3::up();
        hasGroundContact = false;
        return false;
    }
    p.y = hit->point.y + groundOffset;
    normal = hit->normal;
    hasGroundContact = true;
    _adaTanah = true;
    _tanahTitik = hit->point;
    _tanahNormal = hit->normal;
    return true;
}

bool LiteTrafficNPC::tesPemain() {
    GameObject* p = playerTransform.get();
    if (!p) {
        if (HematFisika && Time::time() < _cariPemainBerikut) return false;
        _cariPemainBerikut = Time::time() + 0.5f;
        cariPemain();
        return false;
    }
    const Vector3 ke = p->transform().position() - transform().position();
    const float jarak = ke.magnitude();
    // Two radii prevent stop-and-go at the edge. At 10 m a moving vehicle keeps going, while a
    // waiting one stays until the player is 12 m away, in whatever direction.
    if (isWaitingForPlayer) return jarak < playerResumeRadius;
    if (jarak >= playerStopRadius) return false;
    const Vector3 arah = jarak > 0.00001f ? ke / jarak : Vector3::zero();
    // 0.2 accepts a player up to about 78 degrees to either side of the nose.
    return Vector3::dot(arah, transform().forward()) > 0.2f;
}

bool LiteTrafficNPC::tesDepan() const {
    if (trafficLayer == 0) return false;
    const Ray ray(transform().position() + Vector3::up() * 0.6f, transform().forward());
    RaycastHit hits[16];
    const int n = Physics::sphereCastAll(ray, npcDetectRadius, hits, npcDetectDistance, trafficLayer,
                                         QueryTriggerInteraction::Collide);
    // The nearest hit must come first, because the loop decides on the first one that is not the
    // vehicle itself.
    std::sort(hits, hits + n, [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    for (int i = 0; i < n; ++i) {
        ColliderComponent* c = ColliderComponent::of(hits[i].collider);
        if (!c) continue;
        // The vehicle's own box and children never count; the first other hit decides.
        if (&c->transform() == &transform() || c->transform().isChildOf(transform())) continue;
        const LiteTrafficNPC* lain = c->getComponentInParent<LiteTrafficNPC>(true);
        if (!lain || lain == this || !lain->isActive) return false;
        // Brakes only for a vehicle heading within about 66 degrees of the same way; oncoming and
        // crossing ones do not stop it.
        return Vector3::dot(lain->transform().forward(), transform().forward()) > 0.4f;
    }
    return false;
}

void LiteTrafficNPC::fixedUpdate() {
    if (!isActive || !targetWaypoint || !_rb) return;
    const float dt = Time::fixedDeltaTime();
    const float kini = Time::time();
    if (!HematFisika || kini >= _hindarBerikut) {
        if (HematFisika) {
            GameObject* p = playerTransform.get();
            // Beyond 80 m (6400 squared) from the player the checks run ten times a second instead
            // of twenty.
            const bool jauh = p && (p->transform().position() - transform().position()).sqrMagnitude() > 6400;
            _hindarBerikut = kini + (jauh ? 0.1f : 0.05f);
        }
        isWaitingForPlayer = tesPemain();
        // Waiting for the player already stops the vehicle, so the sphere cast is spared.
        isBlockedByNPC = isWaitingForPlayer ? false : tesDepan();
    }
    RigidBody& b = _rb->body();
    const Vector3 pos = b.position();
    const Vector3 tujuan = targetWaypoint->transform().position();
    const float l = datar(tujuan - pos).magnitude();
    // Flat distance decides, with 2 m of slack for height. The step ends here because sampai may
    // have changed the target or ended the run.
    if (l < waypointReachDistance && Vector3::distance(tujuan, pos) < waypointReachDistance + 2) {
        sampai();
        return;
    }
    Vector3 arah = datar(tujuan - pos);
    arah = arah.sqrMagnitude() > 0 ? arah.normalized() : transform().forward();

    Vector3 p0 = pos, n;
    const bool tanah = cariTanah(p0, n);
    lastGroundNormal = Vector3::lerp(lastGroundNormal, tanah ? n : Vector3::up(), Mathf::clamp01(dt * slopeAlignSpeed));
    Quaternion mau = Quaternion::lookRotation(arah);
    if (tanah && (lastGroundNormal - Vector3::up()).sqrMagnitude() >= 1e-10f) {
        // Tilts the heading into the slope so the nose follows the ground, with pitch then limited
        // to maxSlopePitch.
        Vector3 h = Vector3::projectOnPlane(arah, lastGroundNormal.normalized());
        if (h.sqrMagnitude() > 0.001f) {
            const Vector3 e = Quaternion::lookRotation(h.normalized(), lastGroundNormal.normalized()).eulerAngles();
            const float pitch = std::clamp(sudutTengah(e.x), -maxSlopePitch, maxSlopePitch);
            mau = Quaternion::euler(pitch, e.y, e.z);
        }
    }
    Quaternion rot = b.rotation();
    // Both signs of a quaternion mean the same rotation, hence the absolute value. Nearly equal
    // rotations snap; others turn by at most rotationSpeed degrees a second.
    rot = std::fabs(Quaternion::dot(rot, mau)) > 0.999999f ? mau : Quaternion::rotateTowards(rot, mau, rotationSpeed * dt);

    const bool berhenti = isWaitingForPlayer || isBlockedByNPC;
    float mauLaju = 0, laju = brakeSmooth;
    if (!berhenti) {
        mauLaju = currentSpeedKmh / 3.6f;
        // Slows over the last 6 m: at 4.5 m to 75 percent. The floor of 30 percent keeps it from
        // creeping to a halt before the point.
        if (l < 6) mauLaju *= std::max(std::min(l / 6, 1.0f), 0.3f);
        laju = accelerationSmooth;
    }
    targetSpeed = mauLaju;
    // Closes a share of the gap each step; the clamp prevents overshoot on a long step. The
    // default rates make braking twice as quick as accelerating.
    currentSpeed += (targetSpeed - currentSpeed) * Mathf::clamp01(laju * dt);
    b.moveRotation(rot);
    if (currentSpeed > 0.01f) {
        // Moves along the nose and not straight at the target, so bends are driven as arcs.
        Vector3 maju = rot * Vector3::forward();
        Vector3 next = pos + maju * currentSpeed * dt;
        Vector3 g = next, gn;
        if (cariTanah(g, gn)) next.y = pos.y + (g.y - pos.y) * Mathf::clamp01(dt * groundSnapSpeed);
        b.movePosition(next);
    }
    // Uses the distance from before the move, and without the height condition, so a point well
    // above or below is reached too.
    if (l < waypointReachDistance) sampai();
}

void LiteTrafficNPC::sampai() {
    // The old mark is held until the next point is reached and must go before tandai replaces it.
    lepasTanda();
    currentWaypoint = targetWaypoint;
    LiteTrafficWaypoint* w = currentWaypoint.get();
    if (w && !w->destroyOnArrive) {
        tandai(w);
        currentSpeedKmh = undiKecepatan(*w);
        targetWaypoint = pilihBerikut(*w);
        if (targetWaypoint) return;
    }
    Deactivate();
}

void LiteTrafficNPC::kenaPemain(GameObject& lain) {
    if (!isActive || !lain.compareTag(playerTag)) return;
    Log::info("[LiteTrafficNPC] Player menabrak " + gameObject().name() + "!");
}

void LiteTrafficNPC::onTriggerEnter(ColliderComponent& other) {
    GameObject* go = &other.gameObject();
    // The collider may sit on an untagged part of the bike, so the object carrying its rigidbody
    // is tested instead.
    if (!go->compareTag(playerTag) && other.attachedRigidbody()) go = &other.attachedRigidbody()->gameObject();
    kenaPemain(*go);
}

void LiteTrafficNPC::onTriggerEnterBody(Component& owner) { kenaPemain(owner.gameObject()); }

}  // namespace zup::game
