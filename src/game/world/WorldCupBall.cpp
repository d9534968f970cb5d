/*
 * Drives a ball that only its owner's game simulates. awake secures the body and collider, and
 * start then decides ownership, on which the later steps depend: Kick and Dribble return at once
 * for another player's copy, while update does its work only there. Dribbling measures the
 * walker's speed from his change of position between physics steps and turns the part aimed at the
 * ball into ball velocity.
 */
#include "game/world/WorldCupBall.h"

#include <algorithm>
#include <cmath>

#include "game/ride/BikeNetView.h"
#include "game/world/WorldCupBallManager.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/net/NetClient.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/physics/components/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/text/TextFormat.h"

namespace zup::game {

void WorldCupBall::DaftarkanTemplat() {
    Resources::registerTemplate(TEMPLAT, [](GameObject& akar) {
        akar.addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::sphere(16, 12);
        auto mat = std::make_shared<Material>();
        mat->setColor("_Color", Color{0.95f, 0.95f, 0.92f, 1});
        akar.addComponent<MeshRenderer>()->setSharedMaterial(mat);
        akar.transform().setLocalScale(Vector3::one() * 0.44f);
        akar.addComponent<SphereCollider>()->setRadius(0.5f);
        akar.addComponent<WorldCupBall>();
    });
}

void WorldCupBall::awake() {
    _rb = getComponent<Rigidbody>();
    // The body is made on the copy: a template's body would stand in the world.
    if (!_rb) {
        Rigidbody* rb = gameObject().addComponent<Rigidbody>();
        rb->body().setMass(0.45f);
        rb->body().setDrag(0.3f);
        rb->body().setAngularDrag(0.6f);
        _rb = rb;
    }
    _col = getComponent<SphereCollider>();
}

void WorldCupBall::start() {
    const BikeNetView* v = BikeNetView::of(gameObject());
    const auto& klien = WorldCupBallManager::kait().klien;
    const NetClient* c = klien ? klien() : v ? v->netClient() : nullptr;
    // The ball counts as the player's own unless a ready client and a view with a nonzero id say
    // otherwise, so offline play always gets a ball that can be moved.
    _mine = !v || v->viewId() == 0 || !c || !c->isConnectedAndReady() || v->isMine();
    if (Rigidbody* rb = _rb.get()) rb->body().setMotion(_mine ? BodyMotion::Dynamic : BodyMotion::Kinematic);
    if (SphereCollider* col = _col.get()) col->setEnabled(_mine);
    Log::info(std::string("⚽ [WorldCup] bola dibuat, ") + (_mine ? "milik sendiri" : "milik pemain lain"));
    _awal = transform().position();
}

// Another player's copy reports once that his stream has moved it, so a watcher's log shows the kick.
void WorldCupBall::update() {
    if (_mine || _geserDilapor) return;
    const float jauh = (transform().position() - _awal).magnitude();
    if (jauh < 1) return;
    _geserDilapor = true;
    Log::info(TextFormat::format(Culture::invariant(), "⚽ [WorldCup] bola pemain lain bergerak {0:F1} m", jauh));
}

void WorldCupBall::Kick(Vector3 arah, float gaya, float gayaAtas) {
    Rigidbody* rb = _rb.get();
    if (!rb || !_mine || rb->body().isKinematic()) return;
    arah.y = 0;
    // The direction is flattened first, so one pointing straight up or down is dropped here
    // instead of being normalized from almost nothing. After normalizing, gaya alone sets the
    // strength along the ground.
    if (arah.sqrMagnitude() < 0.0001f) return;
    arah = arah.normalized();
    // An impulse changes velocity by its size over the mass: 7 along the ground on 0.45 kg adds
    // about 15.6 m/s.
    rb->body().addForce(arah * gaya + Vector3::up() * gayaAtas, ForceMode::Impulse);
}

void WorldCupBall::fixedUpdate() { Dribble(Time::fixedDeltaTime()); }

void WorldCupBall::Dribble(float dt) {
    Rigidbody* rb = _rb.get();
    if (!_mine || !rb || rb->body().isKinematic()) return;
    _refindTimer -= dt;
    if (_refindTimer <= 0 || !_player) {
        _refindTimer = 0.5f;
        if (!_player) {
            _player = WorldCupBallManager::FindLocalWalkingPlayer();
            // Starting from the found player's present position makes his first measured speed
            // zero rather than a jump from an old place.
            if (Transform* p = _player.get()) _lastPlayerPos = p->position();
        }
    }
    Transform* p = _player.get();
    if (!p) return;
    const Vector3 kini = p->position();
    // The floor on dt keeps a zero step from dividing by zero.
    Vector3 laju = (kini - _lastPlayerPos) / std::max(dt, 0.0001f);
    laju.y = 0;
    _lastPlayerPos = kini;
    Vector3 ke = transform().position() - kini;
    ke.y = 0;
    const float d = ke.magnitude();
    // Too close, the direction to the ball is undefined and the division below would blow up; at
    // the radius or beyond, the walker does not touch it.
    if (d <= 0.01f || d >= DRIBBLE_RADIUS) return;
    const Vector3 u = ke / d;
    // The part of the walker's speed that points at the ball: negative when he walks away, near
    // zero when he passes alongside, and both leave the ball as it is.
    const float dekat = Vector3::dot(laju, u);
    if (dekat <= MIN_APPROACH) return;
    const Vector3 v = rb->body().velocity();
    const Vector3 dorong = u * (dekat * DRIBBLE_STRENGTH);
    // Velocity is set, not added, so repeated steps do not build up speed. Walking straight at the
    // ball at 2 m/s gives it 2.5 m/s, a little faster than the walker, so it rolls ahead. The
    // vertical part is kept so that falling and bouncing go on.
    rb->body().setVelocity({dorong.x, v.y, dorong.z});
}

}  // namespace zup::game
