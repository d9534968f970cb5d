/*
 * Drives a passenger figure through three states: seated, standing beside the player and walking
 * after him. Setup takes over the record's values, finds the animator and starts the first state;
 * until it or one of the TestForce calls has run, update does nothing. Each frame update first
 * cycles the idle variants, then, unless seated, measures the distance to a point beside the
 * player, picks the state, smooths the velocity and finally sets the height in tapakTanah. State
 * changes during play go through SetState, which plays the matching animation once.
 */
#include "game/pillion/BoncenganController.h"

#include <cmath>

#include "game/pillion/BoncenganDatabase.h"
#include "game/pillion/BoncenganLoader.h"
#include "game/ride/BikeNetView.h"
#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/components/Physics.h"

namespace zup::game {
namespace {

constexpr const char* kTag = "[BoncenganController] ";
// Seconds between searches for a missing player, so that the tag lookup does not run every frame.
constexpr float kCariPemain = 0.25f;

// Tells whether a hit belongs to the given hierarchy. The collider's user data is read as a
// Component pointer, so whatever sets it must store exactly that; a collider without it belongs to
// nobody and can count as ground.
bool milik(const Transform& akar, const RaycastHit& h) {
    auto* c = h.collider ? static_cast<Component*>(h.collider->userData()) : nullptr;
    if (!c) return false;
    const Transform& t = c->transform();
    return &t == &akar || t.isChildOf(akar);
}

}  // namespace

const char* BoncenganController::NamaState(State s) {
    switch (s) {
        case State::Sitting: return "Sitting";
        case State::Standing: return "Standing";
        case State::Following: return "Following";
    }
    return "Sitting";
}

// The animator's numbers differ from the enum: Sitting is 0 in State but 1 here, and Standing is 1
// there but 0 here. A plain cast would swap the two.
int BoncenganController::NilaiAnim(State s) {
    switch (s) {
        case State::Sitting: return ANIM_SITTING;
        case State::Following: return ANIM_FOLLOWING;
        case State::Standing: break;
    }
    return ANIM_STANDING;
}

bool BoncenganController::HasParameter(const Animator* anim, const std::string& nama) {
    return anim && !nama.empty() && anim->hasParameter(nama);
}

// Following has no variants and gives null, which callers must test.
const std::vector<std::string>* BoncenganController::DaftarIdle(State s) const {
    if (s == State::Sitting) return idleSitting_.get();
    if (s == State::Standing) return idleStanding_.get();
    return nullptr;
}

float BoncenganController::jedaAcak() const { return Random::shared().range(swapMin_, swapMax_); }

void BoncenganController::Setup(const BoncenganData* data, GameObject* pemain, State awal, int aktor, bool jaringan) {
    ownerActor_ = aktor;
    networked_ = jaringan;
    // Without a record the current settings stay in force.
    if (data) {
        sittingStateName = data->sittingStateName;
        standingStateName = data->standingStateName;
        walkingStateName = data->walkingStateName;
        // Overrides of zero or less count as not set and keep the present value; an offset shorter
        // than about 0.00001 is treated likewise.
        if (data->overrideFollowDistance > 0) followDistance = data->overrideFollowDistance;
        if (data->overrideKeepDistance > 0) keepDistance = data->overrideKeepDistance;
        if (data->overrideMoveSpeed > 0) moveSpeed = data->overrideMoveSpeed;
        if (data->sideOffset.sqrMagnitude() >= 1e-10f) sideOffset = data->sideOffset;
        // The list is shared with the record, so later changes to the record's variants show up
        // here too.
        if (data->idleVariantStatesStanding) idleStanding_ = data->idleVariantStatesStanding;
        if (data->idleVariantStatesSitting) idleSitting_ = data->idleVariantStatesSitting;
        swapMin_ = data->idleSwapMinInterval;
        swapMax_ = data->idleSwapMaxInterval;
        avoidRepeat_ = data->avoidSameVariantConsecutive;
    }
    player_ = pemain;
    Animator* a = getComponent<Animator>();
    if (!a) a = gameObject().getComponentInChildren<Animator>(true);
    anim_ = a;
    velocity_ = velocityMemory_ = {};
    // Height smoothing starts from where the figure stands now, so the first ground snap eases
    // from there instead of from zero.
    groundHeight_ = transform().position().y;
    groundMemory_ = 0;
    if (a && a->applyRootMotion) a->applyRootMotion = false;
    // Assigned directly because SetState returns early for an unchanged state: starting in
    // Standing, the default, would otherwise play nothing.
    state_ = awal;
    initialised_ = true;
    currentIdleVariant_.clear();
    mainkanState();
    // Must follow mainkanState, as the variant picked here replaces the base state just started.
    idleAwal();
    if (verboseLog) Log::info(std::string(kTag) + gameObject().name() + " siap: " + NamaState(awal));
}

// Also starts update for a figure that was never set up. Sitting then holds, while the other two
// may be changed by the next distance check.
void BoncenganController::paksa(State s) {
    initialised_ = true;
    SetState(s);
    const Animator* a = anim_.get();
    Log::info(std::string(kTag) + "paksa " + NamaState(s) + " (controller " +
              (a && a->runtimeController() ? "ada" : "tidak ada") + ")");
}

void BoncenganController::SetState(State s) {
    // update asks for a state on many frames in a row; without this test the animation would
    // restart each time.
    if (s == state_) return;
    state_ = s;
    mainkanState();
    currentIdleVariant_.clear();
    nextSwap_ = Time::time() + jedaAcak();
    if (verboseLog) Log::info(std::string(kTag) + gameObject().name() + " → " + NamaState(s));
}

void BoncenganController::mainkanState() {
    Animator* a = anim_.get();
    if (!a || !a->runtimeController()) {
        Log::error(std::string(kTag) + gameObject().name() + ": animator atau controller tidak ada");
        return;
    }
    const std::string& nama = state_ == State::Following ? walkingStateName
                              : state_ == State::Standing ? standingStateName
                                                          : sittingStateName;
    if (nama.empty()) {
        Log::warning(std::string(kTag) + gameObject().name() + ": nama state " + NamaState(state_) + " kosong");
        return;
    }
    // The first layer that knows the state is used, and nothing is played if none does.
    const int hash = Animator::stringToHash(nama);
    int lapis = -1;
    for (int i = 0; i < a->layerCount() && lapis < 0; ++i)
        if (a->hasState(i, hash)) lapis = i;
    if (lapis < 0) {
        Log::error(std::string(kTag) + "state '" + nama + "' tidak ada di " + std::to_string(a->layerCount()) + " layer");
        return;
    }
    // Set before play, so that transitions in the controller that depend on this parameter agree
    // with the state being started.
    if (HasParameter(a, animStateParamName)) a->setInteger(animStateParamName, NilaiAnim(state_));
    // Idle states begin at a random point so that several figures do not move in step; walking
    // begins at its start.
    a->play(hash, lapis, state_ == State::Following ? 0.0f : Random::shared().value());
    // A step of zero time applies the play request at once, which lets the next check see whether
    // a transition has already replaced the state.
    a->evaluate(0);
    if (a->currentStateInfo(lapis).shortNameHash != hash)
        Log::warning(std::string(kTag) + "state '" + nama + "' tertimpa transisi dari Any State? (parameter " +
                     animStateParamName + ")");
}

// Variants leave the state parameter alone, since they are alternatives within the same state.
void BoncenganController::mainkan(const std::string& nama, float titik) {
    Animator* a = anim_.get();
    if (!a) return;
    const int hash = Animator::stringToHash(nama);
    for (int i = 0; i < a->layerCount(); ++i)
        if (a->hasState(i, hash)) {
            a->play(hash, i, titik);
            a->evaluate(0);
            return;
        }
    Log::warning(std::string(kTag) + "varian idle '" + nama + "' tidak ada");
}

void BoncenganController::idleAwal() {
    if (state_ == State::Following) return;
    const std::vector<std::string>* daftar = DaftarIdle(state_);
    if (daftar && !daftar->empty()) {
        const std::string& v = (*daftar)[size_t(Random::shared().range(0, int(daftar->size())))];
        if (!v.empty()) {
            currentIdleVariant_ = v;
            mainkan(v, Random::shared().value());
        }
    }
    // The first swap comes after 0.5 to 2.5 seconds, whatever interval the record gives; later
    // ones use jedaAcak.
    nextSwap_ = Time::time() + Random::shared().range(0.5f, 2.5f);
}

void BoncenganController::siklusIdle() {
    const std::vector<std::string>* daftar = DaftarIdle(state_);
    if (!daftar || daftar->empty() || Time::time() < nextSwap_) return;
    const int n = int(daftar->size());
    std::string pilih;
    if (n == 1) {
        pilih = (*daftar)[0];
    } else if (avoidRepeat_) {
        // Redraws up to five times to avoid the variant now playing, then accepts a repeat. The
        // bound keeps a list of identical names from looping forever; with two different names and
        // even odds a repeat remains in 1 of 32 swaps.
        for (int coba = 0; coba < 5; ++coba) {
            pilih = (*daftar)[size_t(Random::shared().range(0, n))];
            if (pilih != currentIdleVariant_) break;
        }
    } else {
        pilih = (*daftar)[size_t(Random::shared().range(0, n))];
    }
    // An empty name leaves nextSwap_ in the past, so a new draw follows on the next frame.
    if (pilih.empty()) return;
    mainkan(pilih, Random::shared().value());
    currentIdleVariant_ = pilih;
    nextSwap_ = Time::time() + jedaAcak();
    if (verboseLog) Log::info(std::string(kTag) + gameObject().name() + " idle " + pilih);
}

GameObject* BoncenganController::cariPemain() const {
    // In a networked game only the bike owned by this actor will do. If it is not found the answer
    // is null, not some other player's object, and update searches again later.
    if (networked_ && ownerActor_ > 0) {
        for (GameObject* g : GameObject::findGameObjectsWithTag("Player")) {
            const BikeNetView* v = BoncenganLoader::ResolveNetworkView(g);
            if (v && v->connectedInRoom() && v->ownerActor() == ownerActor_) return g;
        }
        return nullptr;
    }
    return GameObject::findWithTag("Player");
}

void BoncenganController::update() {
    if (!initialised_) return;
    if (state_ != State::Following) siklusIdle();
    // A seated figure is not moved or turned here, but its idle variants have already been cycled
    // above.
    if (state_ == State::Sitting) return;
    const float dt = Time::deltaTime();
    if (!player_) {
        retryTimer_ += dt;
        if (retryTimer_ < kCariPemain) return;
        retryTimer_ = 0;
        player_ = cariPemain();
        if (!player_) {
            if (verboseLog) Log::warning(std::string(kTag) + "pemain tidak ketemu");
            return;
        }
    }
    const Transform& p = player_->transform();
    Transform& diri = transform();
    // The offset turns with the player, so the point stays on the same side of him. Height plays
    // no part in the distance, which uses x and z alone.
    const Vector3 titik = p.position() + p.rotation() * sideOffset;
    const Vector3 pos = diri.position();
    const float dx = titik.x - pos.x, dz = titik.z - pos.z;
    const float d2 = dx * dx + dz * dz;
    const float d = std::sqrt(d2);
    if (verboseLog && (logTimer_ += dt) >= 1.0f) {
        logTimer_ = 0;
        Log::info(std::string(kTag) + "jarak " + std::to_string(d) + " (ikut " + std::to_string(followDistance) +
                  ", jaga " + std::to_string(keepDistance) + ") " + NamaState(state_));
    }
    Vector3 target{};
    std::optional<Vector3> arah;
    // Full speed towards the point, with a guard against dividing by zero: dx 3 and dz 4 give d 5,
    // and at speed 2 the velocity is (1.2, 0, 1.6).
    const Vector3 menuju = d > 0.00001f ? Vector3{dx, 0, dz} / d * moveSpeed : Vector3{};
    // The two distances form a dead band that prevents flicker between walking and standing. With
    // 2.5 and 1.5, a standing figure at 2.0 stays put, a walking one at 2.0 keeps on until it is
    // below 1.5, and one at 3.0 sets off. This needs keepDistance below followDistance.
    if (d > followDistance) {
        SetState(State::Following);
        target = menuju;
        if (d2 > 0.001f) arah = Vector3{dx, 0, dz};
    } else if (d < keepDistance) {
        SetState(State::Standing);
        const Vector3 f = p.forward();
        // Flattened to the ground plane, so a tilted player does not tilt the figure; a nearly
        // vertical forward gives no usable direction and leaves the rotation alone.
        if (f.x * f.x + f.z * f.z > 0.001f) arah = Vector3{f.x, 0, f.z};
    } else if (state_ == State::Following) {
        target = menuju;
    }
    if (arah)
        diri.setRotation(Quaternion::slerp(diri.rotation(), Quaternion::lookRotation(*arah, Vector3::up()), dt * rotationSpeed));
    // Velocity is smoothed, not position, so the figure gathers speed and glides to a stop. It
    // runs in the standing state too, where the target is zero.
    velocity_ = Vector3::smoothDamp(velocity_, target, velocityMemory_, accelerationTime, Mathf::Infinity, dt);
    diri.setPosition(diri.position() + Vector3{velocity_.x, 0, velocity_.z} * dt);
    // Comes last because the ray must start from the new horizontal position.
    tapakTanah();
}

void BoncenganController::tapakTanah() {
    if (!useGroundSnap) return;
    Transform& diri = transform();
    // Starting one unit up finds ground that rises above the feet. The ray is one unit longer to
    // match: a setting of 5 casts 6 and still reaches 5 below the feet.
    const Vector3 asal = diri.position() + Vector3{0, 1, 0};
    const int n = Physics::raycastAll(Ray{asal, Vector3::down()}, hits_, groundRaycastDistance + 1, groundLayer,
                                      QueryTriggerInteraction::UseGlobal);
    const Transform* pemain = player_ ? &player_->transform() : nullptr;
    for (int i = 0; i < n; ++i) {
        const RaycastHit& h = hits_[size_t(i)];
        // The figure's own colliders and the player's are passed over, or it would climb onto
        // itself or onto him.
        if (!h.collider || milik(diri, h) || (pemain && milik(*pemain, h))) continue;
        // Height follows the hit smoothly, so steps do not jolt the figure. If no hit qualifies,
        // the height stays unchanged.
        groundHeight_ = Mathf::smoothDamp(groundHeight_, h.point.y + groundOffset, groundMemory_, groundSmoothTime,
                                          Mathf::Infinity, Time::deltaTime());
        Vector3 pos = diri.position();
        pos.y = groundHeight_;
        diri.setPosition(pos);
        return;
    }
}

}  // namespace zup::game
