#include "game/ride/RodalajuBikeController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "game/ride/BikeNetworkSetup.h"
#include "game/ride/RideBody.h"
#include "game/ride/RideHooks.h"
#include "game/ride/RodalajuBikeControllerImpl.h"
#include "game/ride/SkidmarkController.h"
#include "game/ride/SteerAnalogRDL.h"
#include "game/ride/ZupGigiOtomatis.h"
#include "platform/anim/MultiAimConstraint.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/json/JsonValue.h"
#include "platform/math/Mathf.h"
#include "platform/math/Matrix4x4.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/scene/EffectRenderers.h"

namespace zup {

namespace {

Vector3 normalise(const Vector3& v) {
    const float m = v.magnitude();
    return m > 0.00001f ? v / m : Vector3::zero();
}

Vector3 projectOnPlane(const Vector3& v, const Vector3& n) {
    const float n2 = n.sqrMagnitude();
    if (n2 < Mathf::Epsilon) return v;
    return v - n * (Vector3::dot(v, n) / n2);
}

Vector3 project(const Vector3& v, const Vector3& n) {
    const float n2 = n.sqrMagnitude();
    if (n2 < Mathf::Epsilon) return Vector3::zero();
    return n * (Vector3::dot(v, n) / n2);
}

float angleBetween(const Vector3& a, const Vector3& b) {
    const float m = a.magnitude() * b.magnitude();
    if (m < 1e-15f) return 0;
    return std::acos(Mathf::clamp(Vector3::dot(a, b) / m, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

Vector3 clampMagnitude(const Vector3& v, float m) {
    if (v.sqrMagnitude() <= m * m) return v;
    return normalise(v) * m;
}

Vector3 rotateVector(const Vector3& v, const Vector3& axis, float degrees) {
    return Quaternion::angleAxis(degrees, axis) * v;
}

float safeDiv(float a, float b) { return std::fabs(b) > 0.0001f ? a / b : 0.0f; }

// Local roll of a node in -180..180 degrees.
float signedRoll(const Transform& t) {
    float z = t.localEulerAngles().z;
    if (z > 180) z -= 360;
    return z;
}

// The shared result buffer of the sinking check; used only inside one call.
std::array<RaycastHit, 8> hitAmblas;

}  // namespace

RodalajuBikeController::ImplBox::ImplBox() : p(std::make_unique<Impl>()) {}
RodalajuBikeController::ImplBox::ImplBox(const ImplBox&) : p(std::make_unique<Impl>()) {}
RodalajuBikeController::ImplBox::~ImplBox() = default;

RodalajuBikeController::RodalajuBikeController() = default;
RodalajuBikeController::~RodalajuBikeController() = default;

void RodalajuBikeController::provideInput(float accelerate, float reverse, float handBrake, float steerLeft,
                                          float steerRight, float wheelie) {
    bikeInput.Accelerate = accelerate;
    bikeInput.Reverse = reverse;
    bikeInput.HandBrake = handBrake;
    bikeInput.SteeringLeft = steerLeft;
    bikeInput.SteeringRight = steerRight;
    bikeInput.Wheelie = wheelie;
}

SkidmarkController* RodalajuBikeController::skidmarkController() const { return s().skidmarks.get(); }

ZupGigiOtomatisStatus& RodalajuBikeController::gigiOtomatis() {
    if (!s().gigi) s().gigi = std::make_unique<ZupGigiOtomatisStatus>();
    return *s().gigi;
}

// ---------------------------------------------------------------- lifecycle

namespace {
bool kelasTerpasang = false;  // a bike has woken: the switches are fixed

struct Saklar {
    const char* nama;
    bool* flag;
    float* angka;
};

const std::vector<Saklar>& daftarSaklar() {
    using C = RodalajuBikeController;
    static const std::vector<Saklar> d = {
        {"WHEELIE_TURUN_CEPAT", &C::WHEELIE_TURUN_CEPAT, nullptr},
        {"WheelieTurunPercepatan", nullptr, &C::WheelieTurunPercepatan},
        {"WheelieMantul", nullptr, &C::WheelieMantul},
        {"StoppieFeatureEnabled", &C::StoppieFeatureEnabled, nullptr},
        {"KunciPoseLobiGlobal", &C::KunciPoseLobiGlobal, nullptr},
        {"SuspensiBekerjaGlobal", &C::SuspensiBekerjaGlobal, nullptr},
        {"AimIkutBodyGlobal", &C::AimIkutBodyGlobal, nullptr},
        {"TanpaCeperOtomatisGlobal", &C::TanpaCeperOtomatisGlobal, nullptr},
        {"RadiusIkutBanGlobal", &C::RadiusIkutBanGlobal, nullptr},
        {"AntiTembusMendaratGlobal", &C::AntiTembusMendaratGlobal, nullptr},
        {"BELOK_ACUAN_STANDAR", &C::BELOK_ACUAN_STANDAR, nullptr},
        {"BelokCampurRacik", nullptr, &C::BelokCampurRacik},
        {"BELOK_FPS_STABIL", &C::BELOK_FPS_STABIL, nullptr},
        {"AcuanFpsBelok", nullptr, &C::AcuanFpsBelok},
        {"MIRING_LUWES", &C::MIRING_LUWES, nullptr},
    };
    return d;
}
}  // namespace

bool RodalajuBikeController::MuatSaklar(std::string_view json) {
    if (kelasTerpasang) {
        Log::warning("[Ride] switches are fixed once a bike exists; settings ignored");
        return false;
    }
    auto doc = JsonValue::parse(json);
    if (!doc || !doc->isObject()) {
        Log::warning("[Ride] switch settings are not a JSON object");
        return false;
    }
    // Checked whole first, so a bad entry changes nothing.
    std::vector<std::pair<const Saklar*, const JsonValue*>> isi;
    for (size_t i = 0; i < doc->size(); ++i) {
        const std::string key(doc->keyAt(i));
        const JsonValue& value = doc->at(i);
        const Saklar* found = nullptr;
        for (const Saklar& sk : daftarSaklar())
            if (key == sk.nama) found = &sk;
        const bool ok = found && (found->flag ? value.asBool().has_value()
                                              : value.asFloat().has_value() && std::isfinite(*value.asFloat()));
        if (!ok) {
            Log::warning("[Ride] switch settings: bad entry '" + key + "'");
            return false;
        }
        isi.emplace_back(found, &value);
    }
    for (const auto& [sk, value] : isi) {
        if (sk->flag) *sk->flag = *value->asBool();
        else *sk->angka = *value->asFloat();
    }
    return true;
}

bool RodalajuBikeController::MuatSaklarPengaturan() {
    auto asset = Resources::load<TextAsset>(kSaklarPengaturan);
    return asset && MuatSaklar(asset->text());
}

void RodalajuBikeController::ResetSaklar() {
    WHEELIE_TURUN_CEPAT = true;
    WheelieTurunPercepatan = 520;
    WheelieMantul = 0.3f;
    StoppieFeatureEnabled = false;
    KunciPoseLobiGlobal = true;
    SuspensiBekerjaGlobal = true;
    AimIkutBodyGlobal = true;
    TanpaCeperOtomatisGlobal = true;
    RadiusIkutBanGlobal = true;
    AntiTembusMendaratGlobal = true;
    BELOK_ACUAN_STANDAR = true;
    BelokCampurRacik = 0.15f;
    BELOK_FPS_STABIL = true;
    AcuanFpsBelok = 60;
    MIRING_LUWES = true;
    kelasTerpasang = false;
}

void RodalajuBikeController::awake() {
    kelasTerpasang = true;
    Impl& st = s();
    siapkanPoseLobi();
    if (!st.radiusAsliAda) {
        st.radiusAsliF = bikeGeometry.FrontWheelRadius;
        st.radiusAsliR = bikeGeometry.RearWheelRadius;
        st.radiusAsliAda = true;
    }
    if (AimIkutBodyGlobal) AimIkutBody();
    if (!bikeReferences.skidmarksPrefab.empty()) {
        GameObject* made = nullptr;
        if (GameObject* tpl = Resources::loadTemplate(bikeReferences.skidmarksPrefab)) made = instantiate(*tpl);
        if (made) {
            st.skidmarkObject = made;
            st.skidmarks = made->getComponent<SkidmarkController>();
        }
        if (!st.skidmarks) Log::warning("[Ride] No Skidmarks Controller found in the prefab");
    } else {
        Log::warning("[Ride] No Skidmarks Prefab has been assigned");
    }
    if (!bikeReferences.tireSmokePrefab.empty()) {
        GameObject* tpl = Resources::loadTemplate(bikeReferences.tireSmokePrefab);
        GameObject* made = nullptr;
        if (tpl && bikeReferences.RearWheel) {
            made = instantiate(*tpl, bikeReferences.RearWheel.get());
            made->transform().setLocalPosition({0, bikeGeometry.RearWheelRadius, 0});
        }
        if (made) st.tireSmoke = made->getComponent<ParticleSystem>();
        if (st.tireSmoke) {
            st.tireSmoke->stop();
        } else {
            Log::warning("[Ride] No ParticleSystem found in the Tire Smoke prefab");
        }
    } else {
        Log::warning("[Ride] No Tire Smoke Prefab has been assigned");
    }
}

void RodalajuBikeController::start() {
    Impl& st = s();
    if (RideBody* rb = bikeReferences.BikeRb.get()) rb->setUseGravity(false);
    wasGrounded = bikeIsGrounded;
    HitungJarakRaycast();
    st.startSelesai = true;
    if (MuatPoseLobi()) {
        char line[160];
        std::snprintf(line, sizeof line, "[Ride] pose lobi %s dimuat: depan %.4f, belakang %.4f", bikeId.c_str(),
                      double(_diamF), double(_diamR));
        Log::info(line);
    }
    const BikeReferences& r = bikeReferences;
    if (r.FrontWheel && r.RearWheel) wheelbase = Vector3::distance(r.FrontWheel->position(), r.RearWheel->position());
    if (r.Rotator) {
        projectedBikeForward = r.Rotator->forward();
        projectedBikeUp = r.Rotator->up();
        if (r.FrontWheelParent && r.RearWheelParent) {
            projectedForwardOffsetAngle = angleBetween(
                r.Rotator->forward(), normalise(r.FrontWheelParent->position() - r.RearWheelParent->position()));
        }
    }
    if (st.skidmarks) st.skidmarks->skidmarkWidth = bikeGeometry.RearWheelWidth;
}

void RodalajuBikeController::onDestroy() {
    if (GameObject* go = s().skidmarkObject.get()) destroy(go);
}

// ---------------------------------------------------------------- whose bike

bool RodalajuBikeController::misiPemain() {
    Impl& st = s();
    if (st.misiPemain < 0) {
        const auto& hook = RideHooks::shared().motorPemain;
        st.misiPemain = (hook ? hook(*this) : defaultMotorPemain(*this)) ? 1 : 0;
    }
    return st.misiPemain == 1;
}

bool RodalajuBikeController::urutanPutarDulu() const { return antiTembusMendarat && AntiTembusMendaratGlobal; }

// ---------------------------------------------------------------- frame

void RodalajuBikeController::update() {
    Impl& st = s();
    RideBody* rb = bikeReferences.BikeRb.get();
    const float dt = Time::deltaTime();
    if (rb) keepUnderTopSpeed(*rb);
    if (rb) {
        const float speed = rb->velocity().magnitude();
        st.distanceTracker += speed * dt;
        const bool mine = misiPemain();
        if (mine && RideHooks::shared().kecepatan) RideHooks::shared().kecepatan(speed);
        if (st.distanceTracker >= 10) {
            if (mine && RideHooks::shared().trackDistance)
                RideHooks::shared().trackDistance(Mathf::roundHalfEven(st.distanceTracker));
            st.distanceTracker = 0;
        }
    }
    if (!rb) return;
    // Steps of this frame past its first have already moved the bike by their share.
    const float rest = std::max(0.0f, dt - st.sliceTime);
    st.sliceTime = 0;
    st.stepsThisFrame = 0;
    groundAndAlign(rest);
    tireAnimation(dt);
    updateEngineSound();
    calculateWheelSlips();
    updateSkidmarks();
    updateTireSmoke();
    updateSkidSound();
    steer(rest);
}

void RodalajuBikeController::groundAndAlign(float dt) {
    RideBody* rb = bikeReferences.BikeRb.get();
    if (!rb) return;
    if (rb->isKinematic()) {
        applyBurnoutRotation(dt);
        wheelieAnimation(dt);
        stoppieAnimation(dt);
        return;
    }
    const bool rotateFirst = urutanPutarDulu();
    if (rotateFirst) {
        alignRotator(dt);
        wheelieAnimation(dt);
        stoppieAnimation(dt);
    }
    placeWheelOnGround(true, true, dt);
    placeWheelOnGround(false, true, dt);
    calculateSurfaceParams();
    if (!rotateFirst) alignRotator(dt);
    TerapkanPoseModel();
    applyBurnoutRotation(dt);
    if (!rotateFirst) {
        wheelieAnimation(dt);
        stoppieAnimation(dt);
    }
}

void RodalajuBikeController::steer(float dt) {
    const RideBody* rb = bikeReferences.BikeRb.get();
    if (!rb || rb->isKinematic()) return;
    CurrentSteerInput = 0;
    if (bikeInput.SteeringLeft > 0) CurrentSteerInput = -1;
    if (bikeInput.SteeringRight > 0) CurrentSteerInput += 1;
    const float direction = steerAnalogInput
                                ? Mathf::clamp(bikeInput.SteeringRight - bikeInput.SteeringLeft, -1.0f, 1.0f)
                                : static_cast<float>(CurrentSteerInput);
    float rate = bikeSettings.steerInputResponse;
    if (SteerAnalogRDL::BELOK_HP_RESPONSIF && steerAnalogInput && rate > 0.01f && rate <= 9) rate = 9;
    steerAnalog_ = rate > 0.01f ? Mathf::moveTowards(steerAnalog_, direction, rate * dt) : direction;

    steeringAnimation(steerAnalog_, dt);
    addTurning(steerAnalog_, dt);
    if (CurrentSteerInput == 0) {
        leaningAnimation(0, dt);
    } else if (bikeIsGrounded || bikeSettings.canLeanInAir) {
        leaningAnimation(direction, dt);
    }
}

void RodalajuBikeController::frameSlice(float dt) {
    // A long frame runs many physics steps before the frame's own work: each step past the
    // first takes its share of that work first, so contacts, heading and steering follow the
    // bike as they do when every frame holds one step.
    Impl& st = s();
    if (st.stepsThisFrame++ == 0) return;
    st.sliceTime += dt;
    groundAndAlign(dt);
    steer(dt);
}

void RodalajuBikeController::keepUnderTopSpeed(RideBody& rb, float headroom) const {
    // No surface, slope or fall takes a bike past its own top speed.
    const float top = std::max(bikeSettings.maxSpeed - std::max(headroom, 0.0f), 0.1f);
    if (rb.isKinematic() || !(bikeSettings.maxSpeed > 0)) return;
    const Vector3 v = rb.velocity();
    const float speed = v.magnitude();
    if (!std::isfinite(speed)) rb.setVelocity(Vector3::zero());
    else if (speed > top) rb.setVelocity(v * (top / speed));
}

void RodalajuBikeController::lateUpdate() {
    const BikeSettings& bs = bikeSettings;
    if (Transform* t = bs.riderCounterRotateTarget.get(); t && bs.riderCounterRotateAmount > 0 && wheelieAngle_ > 0.01f)
        t->setLocalRotation(Quaternion::angleAxis(bs.riderCounterRotateAmount * wheelieAngle_, Vector3::right()));
}

void RodalajuBikeController::fixedUpdate() {
    RideBody* rb = bikeReferences.BikeRb.get();
    if (!rb) return;
    rb->pushTransform();
    if (Transform* rot = bikeReferences.Rotator.get()) localBikeVelocity = rot->inverseTransformDirection(rb->velocity());
    const float fdt = Time::fixedDeltaTime();
    frameSlice(fdt);
    if (rb->isKinematic()) return;
    // Room for this step's pull of gravity, so the step ends at the top speed at most.
    keepUnderTopSpeed(*rb, bikeSettings.gravity * fdt);
    rb->addAcceleration(Vector3::down() * bikeSettings.gravity);
    calculateSuspensionParams();
    addSuspension(fdt);
    addFriction(fdt);
    handleAccelerationAndReverse(fdt);
    handleBurnoutAndRotation(fdt);
    UpdateGearShift();
}

// ---------------------------------------------------------------- ground contact

void RodalajuBikeController::HitungJarakRaycast() {
    const BikeGeometry& g = bikeGeometry;
    const float cf = std::cos(g.FrontWheelAngle * Mathf::Deg2Rad);
    const float cr = std::cos(g.RearWheelAngle * Mathf::Deg2Rad);
    // A wheel angle near 90 degrees would make the ray endless.
    maxFrontRaycastDistance = g.FrontWheelRadius + (std::fabs(cf) > 0.01f ? g.FrontWheelRadius / cf : 0.0f);
    maxRearRaycastDistance = g.RearWheelRadius + (std::fabs(cr) > 0.01f ? g.RearWheelRadius / cr : 0.0f);
    hitungOffDiam();
}

void RodalajuBikeController::hitungOffDiam() {
    const BikeSuspension& su = bikeSuspension;
    const float k = su.SpringForce * (1 - su.groundStickFactor);
    if (k <= 0.0001f || maxFrontRaycastDistance <= 0 || maxRearRaycastDistance <= 0) {
        offDiam_ = 0;
        return;
    }
    const float g = std::fabs(RidePhysics::world().gravity().y) + bikeSettings.gravity;
    const float c = Mathf::clamp(g / k, 0.0f, std::min(su.MaxCompression, 1.0f));
    offDiam_ = 2 * c / (1 / maxFrontRaycastDistance + 1 / maxRearRaycastDistance);
}

bool RodalajuBikeController::cekAmblas(const Vector3& start, const Vector3& dir, RaycastHit& out) const {
    if (!(antiTembusMendarat && AntiTembusMendaratGlobal && antiTembusCekAtas > 0.01f)) return false;
    const QueryFilter filter{bikeSettings.drivableLayerMask, QueryTriggerInteraction::Ignore};
    const int n = RidePhysics::world().raycastAll(Ray{start - dir * antiTembusCekAtas, dir}, antiTembusCekAtas,
                                                  hitAmblas, filter);
    const RaycastHit* best = nullptr;
    const Transform& root = transform().root();
    for (int i = 0; i < n; ++i) {
        const RaycastHit& h = hitAmblas[static_cast<size_t>(i)];
        if (!h.collider || h.body || h.collider->attachedBody()) continue;
        if (const auto* owner = static_cast<const Component*>(h.collider->userData());
            owner && (&owner->transform() == &root || owner->transform().isChildOf(root)))
            continue;
        if (h.distance <= 0 || h.normal.y < 0.3f || Vector3::dot(h.normal, -dir) < 0.3f) continue;
        if (!best || h.distance < best->distance) best = &h;
    }
    if (!best) return false;
    out = *best;
    out.distance -= antiTembusCekAtas;
    return true;
}

void RodalajuBikeController::placeWheelOnGround(bool front, bool physicsPath, float dt) {
    Impl& st = s();
    const BikeReferences& r = bikeReferences;
    Transform* mount = front ? r.FrontWheelParent.get() : r.RearWheelParent.get();
    Transform* wheel = front ? r.FrontWheel.get() : r.RearWheel.get();
    if (!mount || !wheel) return;
    const float radius = front ? bikeGeometry.FrontWheelRadius : bikeGeometry.RearWheelRadius;
    const float angle = front ? bikeGeometry.FrontWheelAngle : bikeGeometry.RearWheelAngle;
    const float rayLength = front ? maxFrontRaycastDistance : maxRearRaycastDistance;
    RaycastHit& hit = front ? frontWheelHit : rearWheelHit;
    bool& grounded = front ? frontWheelIsGrounded : rearWheelIsGrounded;
    Vector3& normal = front ? groundNormal_front : groundNormal_rear;
    float& off = front ? st.offF : st.offR;

    const bool lock = physicsPath && KunciAktif();
    if (!lock) st.virtAda = false;
    Vector3 p = mount->position();
    Vector3 u = mount->up();
    Matrix4x4 toBase;
    if (lock) {
        // Rays start where the mount would be with the model node at its base pose.
        toBase = ModelDasarKeWorld() * st.modelPose->worldToLocalMatrix();
        p = toBase.multiplyPoint3x4(p);
        u = normalise(toBase.multiplyVector(u));
    }
    const Vector3 start = p + u * radius;
    bool found = false;
    if (rayLength > 0) {
        const QueryFilter filter{bikeSettings.drivableLayerMask, QueryTriggerInteraction::Ignore};
        if (auto h = RidePhysics::world().raycast(Ray{start, -u}, rayLength, filter); h && !isOwnCollider(*h)) {
            hit = *h;
            found = true;
        }
        if (!found && physicsPath) found = cekAmblas(start, -u, hit);
    }
    const float share = Mathf::clamp01(20 * dt);
    float d;
    if (found) {
        grounded = true;
        normal = hit.normal;
        const float c = std::cos(angle * Mathf::Deg2Rad);
        d = radius + (std::fabs(c) > 0.01f ? radius / c : 0.0f) - hit.distance;
    } else {
        grounded = false;
        normal = Vector3::up();
        d = Mathf::moveTowards(lock ? off : wheel->localPosition().y, 0, std::fabs(lock ? off : wheel->localPosition().y) * share);
    }
    if (!lock) {
        if (found) {
            wheel->setLocalPosition({0, d, 0});
        } else {
            wheel->setLocalPosition(Vector3::lerp(wheel->localPosition(), Vector3::zero(), share));
        }
        return;
    }
    const float travel = GerakSuspensi(front, d, grounded, dt);
    wheel->setLocalPosition(rodaTampil(front) + Vector3(0, travel, 0));
    const Vector3 contactLocal = st.modelPose->inverseTransformPoint(mount->transformPoint({0, d, 0}));
    (front ? st.virtF : st.virtR) = ModelDasarKeWorld().multiplyPoint3x4(contactLocal);
    off = d;
    st.virtAda = true;
}

bool RodalajuBikeController::isOwnCollider(const RaycastHit& h) const {
    if (!h.collider) return false;
    const auto* owner = static_cast<const Component*>(h.collider->userData());
    if (!owner) return false;
    const Transform& root = transform().root();
    return &owner->transform() == &root || owner->transform().isChildOf(root);
}

void RodalajuBikeController::calculateSurfaceParams() {
    const BikeReferences& r = bikeReferences;
    if (frontWheelIsGrounded && rearWheelIsGrounded) {
        groundNormal = normalise(groundNormal_front + groundNormal_rear);
    } else if (frontWheelIsGrounded) {
        groundNormal = groundNormal_front;
    } else if (rearWheelIsGrounded) {
        groundNormal = groundNormal_rear;
    } else {
        groundNormal = Vector3::up();
    }
    bikeIsGrounded = frontWheelIsGrounded || rearWheelIsGrounded;
    Transform* rot = r.Rotator.get();
    if (rot && bikeIsGrounded && r.FrontWheel && r.RearWheel) {
        Vector3 f = KunciAktif() && s().virtAda ? s().virtF - s().virtR
                                                : r.FrontWheel->position() - r.RearWheel->position();
        if (const auto& bias = RideHooks::shared().ceperBiasY) f.y -= bias(*this);
        f = normalise(f);
        projectedBikeForward = normalise(projectOnPlane(f, rot->right()));
        const Vector3 rr = normalise(projectOnPlane(rot->right(), Vector3::up()));
        Vector3 n = normalise(projectOnPlane(groundNormal, rr));
        projectedBikeUp = normalise(projectOnPlane(n, projectedBikeForward));
    }
    if (rot) {
        if (rearWheelIsGrounded && isDoingWheelie) {
            projectedBikeForward = normalise(projectOnPlane(rot->forward(), Vector3::up()));
            projectedBikeUp = Vector3::up();
        }
        if (!bikeIsGrounded) {
            projectedBikeForward = normalise(projectOnPlane(rot->forward(), groundNormal));
            projectedBikeUp = groundNormal;
        }
    }
    if (bikeIsGrounded != wasGrounded) {
        if (bikeIsGrounded) {
            bikeEvents.OnGrounded();
        } else {
            bikeEvents.OnTakeOff();
        }
    }
    wasGrounded = bikeIsGrounded;
}

void RodalajuBikeController::alignRotator(float dt) {
    Transform* rot = bikeReferences.Rotator.get();
    if (!rot) return;
    const Vector3 f = rotateVector(projectedBikeForward, -rot->right(), projectedForwardOffsetAngle);
    if (f.sqrMagnitude() < 1e-10f || projectedBikeUp.sqrMagnitude() < 1e-10f) return;
    const Quaternion target = Quaternion::lookRotation(f, projectedBikeUp);
    const float rate = compression_Total > bikeSuspension.MaxCompression
                           ? 50.0f
                           : (bikeIsGrounded ? bikeSettings.alignRotatorSpeed_Ground : bikeSettings.alignRotatorSpeed_Air);
    rot->setRotation(Quaternion::slerp(rot->rotation(), target, rate * dt));
}

// ---------------------------------------------------------------- forces

void RodalajuBikeController::calculateSuspensionParams() {
    Impl& st = s();
    const float lf = maxFrontRaycastDistance, lr = maxRearRaycastDistance;
    compression_f = frontWheelIsGrounded && lf > 0 ? Mathf::clamp01((lf - frontWheelHit.distance) / lf) : 0.0f;
    compression_r = rearWheelIsGrounded && lr > 0 ? Mathf::clamp01((lr - rearWheelHit.distance) / lr) : 0.0f;
    compression_Total = Mathf::clamp01((compression_f + compression_r) / 2);
    const float cf = std::cos(bikeGeometry.FrontWheelAngle * Mathf::Deg2Rad);
    const float cr = std::cos(bikeGeometry.RearWheelAngle * Mathf::Deg2Rad);
    st.compressionForSnap = (compression_f * cf + compression_r * cr) / 2;
    st.snapDistance = (cf * lf + cr * lr) / 2 * (st.compressionForSnap - bikeSuspension.MaxCompression);
}

void RodalajuBikeController::addSuspension(float fdt) {
    Impl& st = s();
    const BikeReferences& r = bikeReferences;
    RideBody* rb = r.BikeRb.get();
    Vector3 n = Vector3::up();
    if (frontWheelIsGrounded && rearWheelIsGrounded) {
        n = groundNormal;
    } else if (rearWheelIsGrounded) {
        n = rearWheelHit.normal;
    }
    if (r.FrontWheelParent && r.RearWheelParent && r.Rotator) {
        const Vector3 f = normalise(r.FrontWheelParent->position() - r.RearWheelParent->position());
        const Vector3 sUp = normalise(Vector3::up() * Vector3::dot(r.Rotator->up(), transform().root().up()));
        const Vector3 side = normalise(Vector3::cross(f, sUp));
        n = normalise(projectOnPlane(n, side));
    }
    const Vector3 v = rb->velocity();
    const float m = Vector3::dot(n, v);
    const float spring = bikeSuspension.SpringForce * compression_Total * (1 - bikeSuspension.groundStickFactor);
    float damping = 0;
    if (compression_Total >= 0.05f) {
        const float limit = std::fabs(m) / fdt;
        damping = Mathf::clamp(m * bikeSuspension.DamperForce, -limit, limit);
    }
    const Vector3 force = n * (spring - damping);
    suspensionForceMagnitude = force.magnitude();
    if (!bikeIsGrounded) return;
    if (st.compressionForSnap > bikeSuspension.MaxCompression && !st.bikeSnappedToGround) {
        rb->body().movePosition(rb->position() + projectedBikeUp * st.snapDistance);
        rb->setVelocity(v - project(v, projectedBikeUp) * 0.8f);
        st.bikeSnappedToGround = true;
    } else if (st.compressionForSnap <= bikeSuspension.MaxCompression) {
        st.bikeSnappedToGround = false;
    }
    const float roll = r.LeanTransform ? std::fabs(signedRoll(*r.LeanTransform)) : 0.0f;
    rb->addAcceleration(force * std::cos(roll * Mathf::Deg2Rad));
}

void RodalajuBikeController::addFriction(float fdt) {
    if (!bikeIsGrounded || isBournoutRotating) {
        frictionForceMagnitude = 0;
        return;
    }
    Transform* rot = bikeReferences.Rotator.get();
    if (!rot) return;
    const BikeSettings& bs = bikeSettings;
    const float factor = bikeInput.HandBrake > 0 ? bs.driftFrictionFactor : 1.0f;
    float g = bikeCurves.FrictionCurve.evaluate(std::fabs(safeDiv(localBikeVelocity.x, bs.maxSpeed)));
    if (bikeInput.HandBrake <= 0 && bs.highSpeedGrip > 0) g = std::max(g, bs.highSpeedGrip);
    const float a = g * bs.frictionCoefficient * (-localBikeVelocity.x) / fdt;
    frictionForceMagnitude = a;
    bikeReferences.BikeRb->addAcceleration(rot->right() * a * factor);
}

void RodalajuBikeController::handleAccelerationAndReverse(float fdt) {
    if (!bikeIsGrounded || !canAccelerate || isDoingBurnout) return;
    const BikeSettings& bs = bikeSettings;
    const BikeInput& in = bikeInput;
    const float vz = localBikeVelocity.z;
    const float v = localBikeVelocity.magnitude();
    const Vector3 F = projectOnPlane(projectedBikeForward, groundNormal);
    float a = 0;
    if (in.HandBrake > 0) {
        a = vz >= 0 ? -bs.handBrakeDeceleration : bs.handBrakeDeceleration;
        isApplyingHandBrake = true;
    } else {
        isApplyingHandBrake = false;
        if (manualTransmission && currentGear < 1) {
            if (vz > 0.01f && in.Reverse > 0) {
                a = -bs.deceleration;
                isApplyingBrake = true;
            } else {
                isApplyingBrake = false;
            }
        } else if (in.Accelerate > 0 && vz >= 0) {
            const float limit = std::max((GearSpeedCap() - vz) / fdt, -bs.deceleration);
            const float drive = bs.acceleration * GearAccelMul() * GearLugFactor() * GearDragFactor() * in.Accelerate *
                                bikeCurves.AccelerationCurve.evaluate(safeDiv(v, bs.maxSpeed));
            a = std::min(drive, limit);
            isApplyingBrake = false;
        } else if (in.Accelerate > 0) {
            a = bs.deceleration;
            isApplyingBrake = true;
        } else if (in.Reverse > 0 && vz >= 0) {
            a = -bs.deceleration;
            isApplyingBrake = true;
        } else if (in.Reverse > 0) {
            a = std::max(in.Reverse * -bs.reverseAcceleration *
                             bikeCurves.ReverseAccelerationCurve.evaluate(safeDiv(v, bs.reverseMaxSpeed)),
                         -(vz + bs.reverseMaxSpeed) / fdt);
            isApplyingBrake = false;
        } else {
            addRollingResistance(F, vz);
            isApplyingBrake = false;
        }
    }
    if (isApplyingHandBrake) {
        const float lim = std::fabs(vz / fdt);
        a = Mathf::clamp(a, -lim, lim);
    }
    bikeReferences.BikeRb->addAcceleration(F * a);
}

void RodalajuBikeController::addRollingResistance(const Vector3& F, float vz) {
    const float R = bikeSettings.rollingResistance;
    bikeReferences.BikeRb->addAcceleration(clampMagnitude(F * (vz >= 0 ? -R : R), R * std::fabs(vz)));
}

void RodalajuBikeController::handleBurnoutAndRotation(float fdt) {
    Impl& st = s();
    const BikeInput& in = bikeInput;
    const bool both = in.Accelerate > 0 && in.Reverse > 0;
    const float v = localBikeVelocity.magnitude();
    isDoingBurnout = both && frontWheelIsGrounded && rearWheelIsGrounded;
    isBournoutRotating = both && (in.SteeringLeft > 0 || in.SteeringRight > 0) && v < 1;
    if (!isDoingBurnout) {
        st.burnoutTimer = 0;
        return;
    }
    st.burnoutTimer += fdt;
    if (st.burnoutTimer >= 1) {
        if (misiPemain() && RideHooks::shared().trackBurnout) RideHooks::shared().trackBurnout(1);
        st.burnoutTimer = 0;
    }
    const float vz = localBikeVelocity.z;
    const float dec = bikeSettings.deceleration;
    const Vector3 F = projectOnPlane(projectedBikeForward, groundNormal);
    RideBody* rb = bikeReferences.BikeRb.get();
    rb->addAcceleration(clampMagnitude(F * (vz >= 0 ? -dec : dec), dec * std::fabs(vz)));
    isApplyingBrake = true;
    Transform* rot = bikeReferences.Rotator.get();
    if (isBournoutRotating && rot) {
        st.rotationDirection = in.SteeringLeft > 0 ? -1.0f : 1.0f;
        st.burnoutLerp = Mathf::moveTowards(st.burnoutLerp, 1, fdt * bikeSettings.burnoutSmoothness);
        st.rotationAmount = bikeSettings.burnoutRotationSpeed * fdt;
        const float reach = bikeReferences.FrontWheel
                                ? Vector3::distance(rot->position(), bikeReferences.FrontWheel->position())
                                : 0.0f;
        rb->setVelocity(rot->right() * (-st.rotationDirection) * (reach * st.rotationAmount) * st.burnoutLerp);
    } else {
        st.burnoutLerp = 0;
        st.rotationAmount = 0;
    }
}

// ---------------------------------------------------------------- steering, lean, stunts

float RodalajuBikeController::acuanBelok() const {
    const float ms = bikeSettings.maxSpeed;
    if (BELOK_ACUAN_STANDAR && maxSpeedAcuanBelok > 0.01f) {
        if (ms <= maxSpeedAcuanBelok) return maxSpeedAcuanBelok;
        return maxSpeedAcuanBelok + (ms - maxSpeedAcuanBelok) * Mathf::clamp01(BelokCampurRacik);
    }
    return std::max(ms, 0.01f);
}

float RodalajuBikeController::faktorBelokFps() const {
    if (BELOK_FPS_STABIL && urutanPutarDulu())
        return Mathf::clamp01(1 - bikeSettings.alignRotatorSpeed_Ground / std::max(AcuanFpsBelok, 1.0f));
    return 1;
}

void RodalajuBikeController::ikutPutarArahTersimpan(const Vector3& axis, float degrees) {
    if (BELOK_FPS_STABIL && urutanPutarDulu() && degrees != 0)
        projectedBikeForward = rotateVector(projectedBikeForward, axis, degrees);
}

void RodalajuBikeController::steeringAnimation(float value, float dt) {
    const BikeSettings& bs = bikeSettings;
    currentSteerAngle = bs.maxTurnAngle * bikeCurves.SteeringCurve.evaluate(std::fabs(localBikeVelocity.z) / acuanBelok());
    const float shown = bikeInput.HandBrake > 0 ? -bs.maxTurnAngle : currentSteerAngle;
    if (Transform* steer = bikeReferences.BikeSteering.get()) {
        steer->setLocalRotation(Quaternion::slerp(steer->localRotation(),
                                                  Quaternion::angleAxis(shown * value, Vector3::up()),
                                                  dt * bs.steeringAnimationSpeed));
    }
}

void RodalajuBikeController::addTurning(float value, float dt) {
    Impl& st = s();
    const BikeSettings& bs = bikeSettings;
    Transform* rot = bikeReferences.Rotator.get();
    if (bs.useLerpTurning) {
        const float rate = SteerAnalogRDL::BELOK_HP_RESPONSIF && steerAnalogInput ? std::max(bs.turnLerpSpeed, 8.0f)
                                                                                    : bs.turnLerpSpeed;
        st.steerSmoother = Mathf::moveTowards(st.steerSmoother, value, dt * rate);
    } else {
        st.steerSmoother = value;
    }
    if (!rot) return;
    if (bikeIsGrounded) {
        const float factor = bikeInput.HandBrake > 0 ? bs.driftTurnFactor : 1.0f;
        const float delta = st.steerSmoother * currentSteerAngle * Mathf::Deg2Rad;
        if (std::fabs(delta) < 0.01f || wheelbase <= 0.0001f) return;  // no wheelbase, no turn radius
        float v = localBikeVelocity.z;
        if (bs.turnStabilizeMaxSpeed > 0.01f) v = Mathf::clamp(v, -bs.turnStabilizeMaxSpeed, bs.turnStabilizeMaxSpeed);
        float omega = v / (wheelbase / std::tan(delta));
        if (bikeInput.HandBrake <= 0)
            omega *= bikeCurves.HighSpeedTurnDamper.evaluate(Mathf::clamp01(std::fabs(localBikeVelocity.z) / acuanBelok()));
        const float angle = faktorBelokFps() * factor * omega * dt * Mathf::Rad2Deg;
        rot->rotate(projectedBikeUp, angle, Space::World);
        ikutPutarArahTersimpan(projectedBikeUp, angle);
    } else if (bs.canSteerInAir) {
        const float angle = dt * bs.turnSpeedInAir * st.steerSmoother;
        rot->rotate(Vector3::up(), angle, Space::World);
        ikutPutarArahTersimpan(Vector3::up(), angle);
    }
}

void RodalajuBikeController::leaningAnimation(float direction, float dt) {
    Impl& st = s();
    const BikeSettings& bs = bikeSettings;
    if (MIRING_LUWES) {
        const float smoothTime = Mathf::clamp(1.25f / std::max(bs.leanResponseSpeed, 0.5f), 0.08f, 0.6f);
        st.leanSmoother = Mathf::smoothDamp(st.leanSmoother, direction, st.leanVel, smoothTime,
                                            Mathf::Infinity, dt);
        st.leanSmoother = Mathf::clamp(st.leanSmoother, -1.0f, 1.0f);
    } else {
        st.leanSmoother = Mathf::moveTowards(st.leanSmoother, direction, dt * bs.leanResponseSpeed);
    }
    const float L = bikeCurves.LeanCurve.evaluate(safeDiv(localBikeVelocity.magnitude(), bs.maxSpeed)) * bs.maxLeanAngle;
    currentLeanAngle = -st.leanSmoother * L;
    if (Transform* lean = bikeReferences.LeanTransform.get()) {
        lean->setLocalRotation(Quaternion::slerp(lean->localRotation(),
                                                 Quaternion::angleAxis(currentLeanAngle, Vector3::forward()),
                                                 dt * bs.leaningAnimationSpeed));
    }
}

void RodalajuBikeController::wheelieAnimation(float dt) {
    Impl& st = s();
    Transform* node = bikeReferences.WheelieTransform.get();
    if (!node) return;
    const BikeSettings& bs = bikeSettings;
    float A = wheelieAngle_;
    float w = st.wheelieAngVel;
    const float M = bs.maxWheelieAngle;
    const float W = bikeInput.Wheelie;
    const bool steep = angleBetween(Vector3::up(), groundNormal_rear) > 20 ||
                       angleBetween(Vector3::up(), groundNormal_front) > 20 ||
                       angleBetween(Vector3::up(), groundNormal) > 20;
    const bool held = W > 0 && !steep && rearWheelIsGrounded;
    float T = 0;
    if (held) {
        const float lift = 1 - 0.6f * std::pow(Mathf::clamp01(A / std::max(M, 0.01f)), 1.5f);
        const float speedShare = Mathf::clamp01(std::fabs(localBikeVelocity.z) / std::max(0.1f * bs.maxSpeed, 0.01f));
        T = lift * W * speedShare * bs.wheelieTorque;
    }
    float G = std::sin(A * Mathf::Deg2Rad) * bs.wheelieGravityTorque;
    if (held && A > 0.8f * M && A <= 1.1f * M) G *= 1 - bs.wheelieBalanceAssist;
    if (A > 1.1f * M) G += (A - 1.1f * M) * bs.wheelieGravityTorque * 0.6f;
    bool landed = false;
    if (!held) {
        if (A > 0) {
            G *= bs.wheelieDropMultiplier;
            if (WHEELIE_TURUN_CEPAT) {
                G = std::max(G, WheelieTurunPercepatan);
                if (w > 0) w = Mathf::moveTowards(w, 0, WheelieTurunPercepatan * 2.5f * dt);
            }
        }
        if (A <= 0.1f) {
            A = 0;
            w = 0;
            isDoingWheelie = false;
            landed = true;
        }
    }
    if (!landed) {
        w += (T - G) * dt;
        w *= std::max(0.0f, 1 - dt * (held ? bs.wheelieDamping : bs.wheelieDamping / 2));
        if (held && A > 0.6f * M) {
            const float t = Time::time();
            w += 1.2f * std::sin(4.5f * t + 1.3f) + 0.8f * std::sin(2.3f * t + 0.7f);
        }
        A = std::max(A + w * dt, 0.0f);
        isDoingWheelie = A > 0.5f && rearWheelIsGrounded;
        if (A > 0 && steep) w -= 3 * bs.wheelieGravityTorque * dt;
        if (A > 8 || held) st.wheelieSudahMantul = false;
    }
    if (A < 3 && w < -20 && !held) {
        if (WHEELIE_TURUN_CEPAT && !st.wheelieSudahMantul && WheelieMantul > 0 && w < -110) {
            st.wheelieSudahMantul = true;
            w = WheelieMantul * -w;
            A = 0.2f;
        } else {
            A = 0;
            w = 0;
        }
    }
    wheelieAngle_ = A;
    st.wheelieAngVel = w;
    node->setLocalRotation(Quaternion::angleAxis(-A, Vector3::right()));
    if (Transform* t = bs.riderCounterRotateTarget.get(); t && bs.riderCounterRotateAmount > 0)
        t->setLocalRotation(Quaternion::angleAxis(bs.riderCounterRotateAmount * A, Vector3::right()));
    if (isDoingWheelie) {
        st.misiWheelie += dt;
        while (st.misiWheelie >= 1) {
            st.misiWheelie -= 1;
            if (misiPemain() && RideHooks::shared().trackWheelie) RideHooks::shared().trackWheelie(1);
        }
    }
}

void RodalajuBikeController::ensurePitchPivotCached() {
    Impl& st = s();
    Transform* node = bikeReferences.WheelieTransform.get();
    if (st.pitchPivotCached || !node) return;
    st.wheelieBaseLocalPos = node->localPosition();
    st.frontPivotLocal = bikeReferences.FrontWheel ? node->inverseTransformPoint(bikeReferences.FrontWheel->position())
                                                   : Vector3::zero();
    st.pitchPivotCached = true;
}

void RodalajuBikeController::applyPitchWithFrontPivot(float angle) {
    Impl& st = s();
    Transform* node = bikeReferences.WheelieTransform.get();
    if (!node) return;
    const Quaternion q = Quaternion::angleAxis(angle, Vector3::right());
    node->setLocalRotation(q);
    node->setLocalPosition(st.wheelieBaseLocalPos + (st.frontPivotLocal - q * st.frontPivotLocal));
}

void RodalajuBikeController::stoppieAnimation(float dt) {
    Impl& st = s();
    Transform* node = bikeReferences.WheelieTransform.get();
    if (!node) return;
    ensurePitchPivotCached();
    const BikeSettings& bs = bikeSettings;
    float S = stoppieAngle_;
    float sv = st.stoppieAngVel;
    const float K = bs.maxStoppieAngle;
    bool held = false;
    float T = 0;
    if (StoppieFeatureEnabled && wheelieAngle_ <= 0.5f && bs.enableStoppie) {
        if (bikeInput.Reverse > 0 && bikeInput.HandBrake <= 0 && frontWheelIsGrounded &&
            angleBetween(groundNormal, Vector3::up()) <= 20) {
            const float r = localBikeVelocity.z / std::max(bs.maxSpeed, 0.01f);
            if (r > bs.stoppieMinSpeedRatio) {
                held = true;
                T = Mathf::clamp01(r) * bs.stoppieTorque;
            }
        }
    }
    float G = std::sin(S * Mathf::Deg2Rad) * bs.stoppieGravityTorque;
    if (S > K) G += bs.stoppieGravityTorque * (S - K) * 0.8f;
    bool rest = false;
    if (!held) {
        if (S <= 0.1f) {
            S = 0;
            sv = 0;
            rest = true;
        } else {
            G *= 3;
        }
    }
    if (!rest) {
        sv += (T - G) * dt;
        sv *= std::max(0.0f, 1 - bs.stoppieDamping * dt);
        S = Mathf::clamp(S + sv * dt, 0.0f, 1.2f * K);
    }
    stoppieAngle_ = S;
    st.stoppieAngVel = sv;
    isDoingStoppie = S > 0.5f;
    if (wheelieAngle_ > 0.5f) {
        node->setLocalPosition(st.wheelieBaseLocalPos);
    } else if (S > 0 || isDoingStoppie) {
        applyPitchWithFrontPivot(S);
    }
}

void RodalajuBikeController::applyBurnoutRotation(float dt) {
    Impl& st = s();
    Transform* rot = bikeReferences.Rotator.get();
    if (!isBournoutRotating || !rot) return;
    const float fdt = Time::fixedDeltaTime();
    const float angle = faktorBelokFps() * (fdt > 0 ? dt / fdt : 0.0f) * st.rotationAmount * st.rotationDirection *
                        st.burnoutLerp;
    rot->rotate(Vector3::up(), angle, Space::World);
    ikutPutarArahTersimpan(Vector3::up(), angle);
}

// ---------------------------------------------------------------- wheel spin, slips, effects

void RodalajuBikeController::spinWheel(Transform* wheel, Transform* mount, float degrees) {
    if (!wheel || !mount) return;
    if (degrees != 0) wheel->rotateAround(wheel->position(), mount->right(), degrees);
    const Vector3 e = wheel->localEulerAngles();
    wheel->setLocalRotation(Quaternion::euler(e.x, 0, 0));
}

void RodalajuBikeController::tireAnimation(float dt) {
    const BikeReferences& r = bikeReferences;
    const float vz = localBikeVelocity.z;
    const float rf = RadiusVisualDepan();
    const float rr = RadiusVisualBelakang();
    const float front = isApplyingBrake ? 0.0f : safeDiv(vz, rf) * dt * Mathf::Rad2Deg;
    float rear = isApplyingHandBrake || isApplyingBrake ? 0.0f : safeDiv(vz, rr) * dt * Mathf::Rad2Deg;
    if (isDoingBurnout && std::fabs(vz) < 1) rear = safeDiv(bikeSettings.maxSpeed, rr) * dt * Mathf::Rad2Deg;
    spinWheel(r.FrontWheel.get(), r.FrontWheelParent.get(), front);
    spinWheel(r.RearWheel.get(), r.RearWheelParent.get(), rear);
}

void RodalajuBikeController::updateEngineSound() {
    if (bikeAudio.engineSound) bikeAudio.engineSound->setVolume(0);
}

void RodalajuBikeController::calculateWheelSlips() {
    const BikeReferences& r = bikeReferences;
    RideBody* rb = r.BikeRb.get();
    if (isApplyingBrake) {
        forwardSlip_frontWheel = 1;
        forwardSlip_rearWheel = 1;
    } else if (isApplyingHandBrake) {
        forwardSlip_frontWheel = 0;
        forwardSlip_rearWheel = 1;
    } else {
        forwardSlip_frontWheel = 0;
        forwardSlip_rearWheel = isDoingBurnout ? 1.0f : 0.0f;
    }
    auto side = [&](Transform* mount) {
        if (!mount || !rb) return 0.0f;
        const float s = Vector3::dot(rb->body().getPointVelocity(mount->position()), normalise(mount->right()));
        return std::fabs(s) < 0.01f ? 0.0f : safeDiv(s, bikeSettings.maxSpeed);
    };
    sideSlip_frontWheel = side(r.FrontWheelParent.get());
    sideSlip_rearWheel = side(r.RearWheelParent.get());
    if (localBikeVelocity.magnitude() < 1) {
        TotalSlip_frontWheel = 0;
        TotalSlip_rearWheel = isDoingBurnout ? std::fabs((forwardSlip_rearWheel + sideSlip_rearWheel) / 2) : 0.0f;
    } else {
        TotalSlip_frontWheel = std::fabs((forwardSlip_frontWheel + sideSlip_frontWheel) / 2);
        TotalSlip_rearWheel = std::fabs((forwardSlip_rearWheel + sideSlip_rearWheel) / 2);
    }
    if (!bikeIsGrounded) {
        TotalSlip_frontWheel = 0;
        TotalSlip_rearWheel = 0;
    }
}

void RodalajuBikeController::updateSkidmarks() {
    SkidmarkController* sk = s().skidmarks.get();
    if (!sk) return;
    skidmarkIndexFront = frontWheelIsGrounded ? sk->AddSkidMark(frontWheelHit.point, groundNormal_front,
                                                                TotalSlip_frontWheel, skidmarkIndexFront)
                                              : -1;
    skidmarkIndexRear = rearWheelIsGrounded ? sk->AddSkidMark(rearWheelHit.point, groundNormal_rear,
                                                              TotalSlip_rearWheel, skidmarkIndexRear)
                                            : -1;
}

void RodalajuBikeController::updateTireSmoke() {
    ParticleSystem* ps = s().tireSmoke.get();
    if (!ps) return;
    if (TotalSlip_rearWheel > 0.5f) {
        if (!ps->isEmitting()) ps->play();
    } else if (ps->isEmitting()) {
        ps->stop();
    }
}

void RodalajuBikeController::updateSkidSound() {
    AudioSource* src = bikeAudio.SkidSound.get();
    if (!src) return;
    const float slip = std::max(TotalSlip_frontWheel, TotalSlip_rearWheel);
    src->setMute(slip < 0.1f);
    src->setVolume(slip);
}

// ---------------------------------------------------------------- gearbox

int RodalajuBikeController::GetGearCount() const { return static_cast<int>(gearSpeeds.size()); }

bool RodalajuBikeController::IsNeutral() const { return manualTransmission && currentGear < 1; }

void RodalajuBikeController::ShiftUp() {
    const int n = GetGearCount();
    if (n == 0 || currentGear >= n) return;
    ++currentGear;
    setCurrntGearProperty(currentGear);
}

void RodalajuBikeController::ShiftDown() {
    if (currentGear <= 0) return;
    --currentGear;
    setCurrntGearProperty(currentGear);
}

float RodalajuBikeController::capForIndex(int index) const {
    const int n = GetGearCount();
    const float ms = bikeSettings.maxSpeed;
    const int i = std::clamp(index, 0, n - 1);
    if (gearRatioTopSpeeds && static_cast<int>(gearRatioTopSpeeds->size()) == n)
        return std::min((*gearRatioTopSpeeds)[static_cast<size_t>(i)], ms);
    const float last = static_cast<float>(gearSpeeds[static_cast<size_t>(n - 1)]);
    if (last <= 0) return ms;
    return ms * static_cast<float>(gearSpeeds[static_cast<size_t>(i)]) / last;
}

float RodalajuBikeController::GearSpeedCap() const {
    if (!manualTransmission || GetGearCount() == 0) return bikeSettings.maxSpeed;
    if (currentGear < 1) return 0;
    return capForIndex(currentGear - 1);
}

float RodalajuBikeController::GearEntrySpeed() const {
    if (!manualTransmission || GetGearCount() == 0 || currentGear - 2 < 0) return 0;
    if (!(gearRatioTopSpeeds && static_cast<int>(gearRatioTopSpeeds->size()) == GetGearCount()) &&
        gearSpeeds.back() <= 0)
        return 0;
    return capForIndex(currentGear - 2);
}

float RodalajuBikeController::GearAccelMul() const {
    if (!manualTransmission || !gearRatioAccelMul || gearRatioAccelMul->empty()) return 1;
    const int last = static_cast<int>(gearRatioAccelMul->size()) - 1;
    return (*gearRatioAccelMul)[static_cast<size_t>(std::clamp(currentGear - 1, 0, last))];
}

float RodalajuBikeController::GearLugFactor() const {
    if (!gearLugEnabled || !manualTransmission) return 1;
    const float e = GearEntrySpeed();
    if (e <= 0.01f) return 1;
    const float v = std::fabs(localBikeVelocity.z);
    if (v >= e) return 1;
    const float b = std::pow(Mathf::clamp01(v / e), std::max(gearLugCurve, 0.1f));
    return gearLugMinAccel + (1 - gearLugMinAccel) * Mathf::clamp01(b);
}

float RodalajuBikeController::GearDragFactor() const {
    if (!gearDragEnabled || !manualTransmission) return 1;
    const float c = GearSpeedCap();
    if (c <= 0.01f) return 1;
    const float r = Mathf::clamp01(std::fabs(localBikeVelocity.z) / c);
    if (r <= gearDragStart) return 1;
    const float t = Mathf::clamp01((r - gearDragStart) / std::max(1 - gearDragStart, 0.001f));
    const float p = std::pow(t, std::max(gearDragPower, 0.1f));
    return 1 + (gearDragMinAccel - 1) * Mathf::clamp01(p);
}

void RodalajuBikeController::UpdateGearShift() {
    if (manualTransmission) {
        ZupGigiOtomatis::Tick(*this, gigiOtomatis());
        return;
    }
    const float speed = localBikeVelocity.magnitude();
    const int n = GetGearCount();
    for (int i = 0; i < n && speed > static_cast<float>(gearSpeeds[static_cast<size_t>(i)]); ++i) currentGear = i + 1;
    if (currentGearTemp != currentGear) setCurrntGearProperty(currentGear);
}

void RodalajuBikeController::setCurrntGearProperty(int gear) {
    currentGearTemp = gear;
    AudioSource* shift = bikeAudio.gearShiftSound.get();
    if (!shift) return;
    if (bikeInput.Accelerate > 0 && localBikeVelocity.z > 0 && !shift->isPlaying() && bikeIsGrounded) {
        bikeEvents.OnGearChange();
        shift->play();
        startRoutine(shiftingGear());
    }
}

Routine RodalajuBikeController::shiftingGear() {
    canAccelerate = false;
    co_await waitSeconds(0.3f);
    canAccelerate = true;
}

// ---------------------------------------------------------------- outside operations

void RodalajuBikeController::StartBike() {
    canAccelerate = true;
    s().turningAllowed = true;
    if (bikeAudio.engineSound) bikeAudio.engineSound->setMute(false);
}

void RodalajuBikeController::StopBike() {
    canAccelerate = false;
    s().turningAllowed = false;
    if (bikeAudio.engineSound) bikeAudio.engineSound->setMute(true);
}

void RodalajuBikeController::SetEngineAudioOn(bool on) {
    if (bikeAudio.engineSound) bikeAudio.engineSound->setMute(!on);
    if (const auto& mute = RideHooks::shared().setEngineMuted) mute(gameObject(), !on);
}

void RodalajuBikeController::SetPhysicsFrozen(bool frozen) {
    RideBody* rb = bikeReferences.BikeRb.get();
    if (!rb) return;
    if (frozen) {
        if (!rb->isKinematic()) {
            rb->setVelocity(Vector3::zero());
            rb->setAngularVelocity(Vector3::zero());
        }
        rb->setKinematic(true);
    } else {
        rb->setKinematic(false);
        rb->setVelocity(Vector3::zero());
        rb->setAngularVelocity(Vector3::zero());
    }
}

void RodalajuBikeController::TeleportTo(const Vector3& position, const Quaternion& rotation) {
    Impl& st = s();
    const BikeReferences& r = bikeReferences;
    SetPhysicsFrozen(true);
    transform().root().setPositionAndRotation(position, rotation);
    if (RideBody* rb = r.BikeRb.get()) rb->setPose(position, rotation);
    if (r.Rotator) r.Rotator->setRotation(rotation);
    if (r.LeanTransform) r.LeanTransform->setLocalRotation(Quaternion::identity());
    if (r.WheelieTransform) {
        r.WheelieTransform->setLocalRotation(Quaternion::identity());
        if (st.pitchPivotCached) r.WheelieTransform->setLocalPosition(st.wheelieBaseLocalPos);
    }
    wheelieAngle_ = 0;
    st.wheelieAngVel = 0;
    st.leanSmoother = 0;
    st.steerSmoother = 0;
    currentLeanAngle = 0;
    stoppieAngle_ = 0;
    st.stoppieAngVel = 0;
    isDoingStoppie = false;
    bikeInput = BikeInput{};
    ResetPoseLobi();
    projectedBikeForward = rotation * Vector3::forward();
    projectedBikeUp = rotation * Vector3::up();
}

void RodalajuBikeController::UpdateVisualsOnly() {
    tireAnimation(Time::deltaTime());
    if (!bikeReferences.BikeRb) return;
    if (skipSuspensionRaycast) {
        if (KunciAktif()) {
            for (bool front : {true, false}) {
                Transform* w = front ? bikeReferences.FrontWheel.get() : bikeReferences.RearWheel.get();
                const Vector3 parked = rodaParkir(front);
                if (w && (w->localPosition() - parked).sqrMagnitude() >= 1e-10f) w->setLocalPosition(parked);
            }
            if (TanpaCeperAktif() || AdaAngkatBan()) KembalikanModelDasar(true);
        }
    } else {
        placeWheelOnGround(true, false, Time::deltaTime());
        placeWheelOnGround(false, false, Time::deltaTime());
        calculateSurfaceParams();
        alignRotator(Time::deltaTime());
        KembalikanModelDasar(false);
    }
    calculateWheelSlips();
    updateSkidmarks();
    updateTireSmoke();
}

void RodalajuBikeController::ApplyStoppieVisualNetwork(float angle) {
    if (!bikeReferences.WheelieTransform) return;
    ensurePitchPivotCached();
    applyPitchWithFrontPivot(std::max(angle, 0.0f));
    isDoingStoppie = angle > 0.5f;
}

// ---------------------------------------------------------------- lobby pose and tyre radius

float RodalajuBikeController::distanceTracker() const { return s().distanceTracker; }

namespace {
struct WheeliePreset {
    float maxAngle, torque, gravityTorque, damping, dropMultiplier, balanceAssist;
    const char* line;
};
void applyPreset(BikeSettings& b, const WheeliePreset& p) {
    b.maxWheelieAngle = p.maxAngle;
    b.wheelieTorque = p.torque;
    b.wheelieGravityTorque = p.gravityTorque;
    b.wheelieDamping = p.damping;
    b.wheelieDropMultiplier = p.dropMultiplier;
    b.wheelieBalanceAssist = p.balanceAssist;
    Log::info(p.line);
}
}  // namespace

void RodalajuBikeController::PresetWheelieRealistic() {
    applyPreset(bikeSettings, {40, 170, 85, 3, 3.2f, 0.45f,
                               "[Wheelie] 🚲 Realistic preset applied — natural cinematic wheelie 40°."});
}
void RodalajuBikeController::PresetWheelieSport() {
    applyPreset(bikeSettings, {60, 230, 75, 2.7f, 3.3f, 0.55f, "[Wheelie] 🏁 Sport preset applied — aggressive 60° wheelie."});
}
void RodalajuBikeController::PresetWheelieFreestyle() {
    applyPreset(bikeSettings, {75, 280, 60, 2.5f, 3.5f, 0.7f,
                               "[Wheelie] 🎢 FREESTYLE preset applied — high stunt wheelie 75° kayak motor freestyle."});
}
void RodalajuBikeController::PresetWheelieExtreme() {
    applyPreset(bikeSettings, {85, 320, 50, 2.2f, 4, 0.8f,
                               "[Wheelie] ⚠️ EXTREME preset applied — nearly vertical 85° wheelie. Test bener-bener!"});
}

}  // namespace zup
