/*
 * Runs the bike through the engine's callbacks. Each physics step in fixedUpdate reads the
 * velocity in the bike's own frame, applies the forces and then updates the gearbox; update places
 * the wheels, turns the nodes and refreshes sounds and effects. frameSlice links the two by
 * recording in Impl how much frame time the steps have already used. The switches are static and
 * shared by all bikes, so they must be loaded before the first awake locks them. Without its
 * RideBody a bike does nothing in update or fixedUpdate.
 */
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

using namespace bikemath;

RodalajuBikeController::ImplBox::ImplBox() : p(std::make_unique<Impl>()) {}
// Copying a controller gives the copy a fresh Impl rather than the source's state, so two bikes
// never share skidmarks, smoothing values or the cached answer of misiPemain.
RodalajuBikeController::ImplBox::ImplBox(const ImplBox&) : p(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
RodalajuBikeController::ImplBox::~ImplBox() = default;

RodalajuBikeController::RodalajuBikeController() = default;
RodalajuBikeController::~RodalajuBikeController() = default;

SkidmarkController* RodalajuBikeController::skidmarkController() const { return s().skidmarks.get(); }

// Made on first use, so a bike that never asks for the automatic gearbox carries no status for it.
// The reference stays valid as long as this controller's Impl.
ZupGigiOtomatisStatus& RodalajuBikeController::gigiOtomatis() {
    if (!s().gigi) s().gigi = std::make_unique<ZupGigiOtomatisStatus>();
    return *s().gigi;
}

// ---------------------------------------------------------------- lifecycle

namespace {
bool kelasTerpasang = false;  // a bike has woken: the switches are fixed

// Each entry sets exactly one of the two pointers; a non-null flag marks a boolean switch,
// otherwise angka is the target. Code that reads an entry tests flag first.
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

// Works in two passes: collect and check all entries, then write them. With one good entry and one
// unknown key it returns false and the good one is not applied either. An empty object passes and
// changes nothing.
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
        // The value must read as the kind its entry holds, and a number must be finite, so no
        // infinity or NaN reaches the physics. An unknown key leaves found null and fails before
        // it is dereferenced.
        const bool ok = found && (found->flag ? value.asBool().has_value()
                                              : value.asFloat().has_value() && std::isfinite(*value.asFloat()));
        if (!ok) {
            Log::warning("[Ride] switch settings: bad entry '" + key + "'");
            return false;
        }
        // Both pointers outlive the second pass: the table is static and doc lives to the end of
        // the method.
        isi.emplace_back(found, &value);
    }
    for (const auto& [sk, value] : isi) {
        if (sk->flag) *sk->flag = *value->asBool();
        else *sk->angka = *value->asFloat();
    }
    return true;
}

// Returns false without a log line of its own when the asset is missing; the switches then keep
// their current values. It falls under the same lock as MuatSaklar, so call it before a bike
// wakes.
bool RodalajuBikeController::MuatSaklarPengaturan() {
    auto asset = Resources::load<TextAsset>(kSaklarPengaturan);
    return asset && MuatSaklar(asset->text());
}

// Covers all switches in daftarSaklar and also lifts the lock, so MuatSaklar accepts settings
// again. A switch added to the table needs its default here too, or a loaded value would survive
// the reset.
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
    // The radii are recorded once; the flag keeps a later change to bikeGeometry from being taken
    // for the original.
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
            // The object is kept even when it has no SkidmarkController, so onDestroy can still
            // remove it.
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
        // The warning below also covers a template that did not load and a bike with no RearWheel,
        // since made stays null in both cases.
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
    // fixedUpdate adds bikeSettings.gravity itself; with the body's own gravity left on, the bike
    // would be pulled down twice.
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
    // Measured from the placed wheels, so it follows the model. If either wheel is missing, the
    // earlier value stays.
    if (r.FrontWheel && r.RearWheel) wheelbase = Vector3::distance(r.FrontWheel->position(), r.RearWheel->position());
    if (r.Rotator) {
        projectedBikeForward = r.Rotator->forward();
        projectedBikeUp = r.Rotator->up();
        if (r.FrontWheelParent && r.RearWheelParent) {
            // The angle between the bike's forward axis and the line through the wheel mounts.
            // Mounts at equal height, as on the test bike, give 0; a front mount set higher or
            // lower gives a lasting offset.
            projectedForwardOffsetAngle = angleBetween(
                r.Rotator->forward(), normalise(r.FrontWheelParent->position() - r.RearWheelParent->position()));
        }
    }
    if (st.skidmarks) st.skidmarks->skidmarkWidth = bikeGeometry.RearWheelWidth;
}

void RodalajuBikeController::onDestroy() {
    // The skidmark object was instantiated without a parent, so it would outlive the bike if it
    // were not destroyed here.
    if (GameObject* go = s().skidmarkObject.get()) destroy(go);
}

// ---------------------------------------------------------------- whose bike

bool RodalajuBikeController::misiPemain() {
    Impl& st = s();
    // A negative value means not asked yet; 0 and 1 hold the answer. The hook, or the default when
    // none is set, is asked once per bike, so a hook installed after that has no effect on this
    // bike.
    if (st.misiPemain < 0) {
        const auto& hook = RideHooks::shared().motorPemain;
        st.misiPemain = (hook ? hook(*this) : defaultMotorPemain(*this)) ? 1 : 0;
    }
    return st.misiPemain == 1;
}

// Both the bike's own flag and the global switch must be on; either one alone restores the order
// that places the wheels first.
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
        // With 9.8 m stored, 30 m/s over 0.02 s brings the tracker to 10.4: the hook gets 10 and
        // 0.4 stays. The whole metres are taken off for other bikes too, though they are not
        // reported.
        if (st.distanceTracker >= 10) {
            // Whole metres go in; the fraction stays, so a long ride is not shortened every 10 m.
            const float whole = std::floor(st.distanceTracker);
            if (mine && RideHooks::shared().trackDistance) RideHooks::shared().trackDistance(whole);
            st.distanceTracker -= whole;
        }
    }
    if (!rb) return;
    // Steps of this frame past its first have already moved the bike by their share.
    const float rest = std::max(0.0f, dt - st.sliceTime);
    // Both counters restart for the next frame, whose first step must again be the one that does
    // no slice. The floor of 0 above covers a frame whose slices add up to more than its own
    // length.
    st.sliceTime = 0;
    st.stepsThisFrame = 0;
    groundAndAlign(rest);
    // Wheel spin takes the full dt, not rest, because the slices do not animate the tyres.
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
    // A frozen bike casts no wheel rays and is not aligned to the ground; it still gets its
    // burnout, wheelie and stoppie poses.
    if (rb->isKinematic()) {
        applyBurnoutRotation(dt);
        wheelieAnimation(dt);
        stoppieAnimation(dt);
        return;
    }
    // Rotating first means the wheels are placed from the heading and pitch of this call. In the
    // other order they are placed from the previous pose, and the turn follows. Each of the three
    // rotation calls must run in just one of the two branches, or it would advance twice per call.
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

void RodalajuBikeController::frameSlice(float dt) {
    // A long frame runs many physics steps before the frame's own work: each step past the
    // first takes its share of that work first, so contacts, heading and steering follow the
    // bike as they do when every frame holds one step.
    Impl& st = s();
    // Take a 0.06 s frame with 0.02 s steps: the first step returns here, the next two add 0.04 s
    // of slices, and update is left with 0.02 s. A frame with one step or none leaves update its
    // whole dt.
    if (st.stepsThisFrame++ == 0) return;
    st.sliceTime += dt;
    groundAndAlign(dt);
    steer(dt);
}

// Runs after update has set this frame's wheelie angle. An amount of 0.5 at a 40 degree wheelie
// turns the target 20 degrees about its right axis. At 0.01 degrees or less the target is not
// written.
void RodalajuBikeController::lateUpdate() {
    const BikeSettings& bs = bikeSettings;
    if (Transform* t = bs.riderCounterRotateTarget.get(); t && bs.riderCounterRotateAmount > 0 && wheelieAngle_ > 0.01f)
        t->setLocalRotation(Quaternion::angleAxis(bs.riderCounterRotateAmount * wheelieAngle_, Vector3::right()));
}

void RodalajuBikeController::fixedUpdate() {
    RideBody* rb = bikeReferences.BikeRb.get();
    if (!rb) return;
    rb->pushTransform();
    // Velocity in the Rotator's frame, where z is the speed along the bike; the gear methods rely
    // on it. It is taken before this step's forces, and also while the body is kinematic.
    if (Transform* rot = bikeReferences.Rotator.get()) localBikeVelocity = rot->inverseTransformDirection(rb->velocity());
    const float fdt = Time::fixedDeltaTime();
    frameSlice(fdt);
    // From here on the work is for a dynamic body: a frozen bike gets no forces, and its gearbox
    // does not tick.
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

// ---------------------------------------------------------------- gearbox

int RodalajuBikeController::GetGearCount() const { return static_cast<int>(gearSpeeds.size()); }

// Gears count from 1 and 0 is neutral, but this reports neutral for a manual gearbox alone.
// Lookups into the gear tables therefore use currentGear - 1.
bool RodalajuBikeController::IsNeutral() const { return manualTransmission && currentGear < 1; }

// Stops at the top gear and does nothing when there are no gears. ShiftDown may go one below first
// gear, into neutral.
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

// Needs at least one gear, which both callers check first; with none, the clamp range and the
// last-gear lookup would be invalid. Without a matching ratio table the cap scales with
// gearSpeeds: for a maxSpeed of 60 and speeds 10, 20, 30, 40, index 1 gives 60 * 20 / 40 = 30.
float RodalajuBikeController::capForIndex(int index) const {
    const int n = GetGearCount();
    const float ms = bikeSettings.maxSpeed;
    const int i = std::clamp(index, 0, n - 1);
    // The ratio table counts only when it has one entry per gear, and its values never lift the
    // cap above maxSpeed.
    if (gearRatioTopSpeeds && static_cast<int>(gearRatioTopSpeeds->size()) == n)
        return std::min((*gearRatioTopSpeeds)[static_cast<size_t>(i)], ms);
    const float last = static_cast<float>(gearSpeeds[static_cast<size_t>(n - 1)]);
    if (last <= 0) return ms;
    return ms * static_cast<float>(gearSpeeds[static_cast<size_t>(i)]) / last;
}

float RodalajuBikeController::GearSpeedCap() const {
    if (!manualTransmission || GetGearCount() == 0) return bikeSettings.maxSpeed;
    // Neutral has a cap of 0, while an automatic bike or one without gears gets the full top
    // speed.
    if (currentGear < 1) return 0;
    return capForIndex(currentGear - 1);
}

// The cap of the gear below, which is the speed at which this gear should be taken up. Neutral and
// first gear have none and give 0.
float RodalajuBikeController::GearEntrySpeed() const {
    if (!manualTransmission || GetGearCount() == 0 || currentGear - 2 < 0) return 0;
    // With no ratio table and a last gear speed of 0, capForIndex would answer maxSpeed, and the
    // bike would count as too slow for its gear at any lower speed.
    if (!(gearRatioTopSpeeds && static_cast<int>(gearRatioTopSpeeds->size()) == GetGearCount()) &&
        gearSpeeds.back() <= 0)
        return 0;
    return capForIndex(currentGear - 2);
}

float RodalajuBikeController::GearAccelMul() const {
    if (!manualTransmission || !gearRatioAccelMul || gearRatioAccelMul->empty()) return 1;
    const int last = static_cast<int>(gearRatioAccelMul->size()) - 1;
    // A table shorter than the gearbox repeats its last entry for the higher gears, and neutral
    // reads the first.
    return (*gearRatioAccelMul)[static_cast<size_t>(std::clamp(currentGear - 1, 0, last))];
}

// Weakens the pull when a gear is taken too early. With an entry speed of 20, a speed of 10, a
// curve of 1 and a minimum of 0.3 it gives 0.3 + 0.7 * 0.5 = 0.65; from the entry speed up it is
// 1.
float RodalajuBikeController::GearLugFactor() const {
    if (!gearLugEnabled || !manualTransmission) return 1;
    const float e = GearEntrySpeed();
    if (e <= 0.01f) return 1;
    const float v = std::fabs(localBikeVelocity.z);
    if (v >= e) return 1;
    const float b = std::pow(Mathf::clamp01(v / e), std::max(gearLugCurve, 0.1f));
    return gearLugMinAccel + (1 - gearLugMinAccel) * Mathf::clamp01(b);
}

// Fades the pull as the speed nears the gear's cap. With a cap of 30, start 0.8, power 2 and
// minimum 0.2, a speed of 27 gives r = 0.9, t = 0.5, p = 0.25 and a factor of 1 - 0.8 * 0.25 =
// 0.8.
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
    // Walks up the thresholds and stops at the first one not exceeded, so gearSpeeds must be
    // ascending. With 10, 20, 30 a speed of 25 gives gear 2. At or below the first threshold the
    // gear stays as it was.
    for (int i = 0; i < n && speed > static_cast<float>(gearSpeeds[static_cast<size_t>(i)]); ++i) currentGear = i + 1;
    if (currentGearTemp != currentGear) setCurrntGearProperty(currentGear);
}

void RodalajuBikeController::setCurrntGearProperty(int gear) {
    // Recorded before any return, so UpdateGearShift does not announce the same gear again on the
    // next step, even when no sound plays.
    currentGearTemp = gear;
    AudioSource* shift = bikeAudio.gearShiftSound.get();
    if (!shift) return;
    // The event, the sound and the throttle pause go together: without a shift sound, or when
    // coasting, reversing, airborne or still playing the last shift, the gear changes silently.
    if (bikeInput.Accelerate > 0 && localBikeVelocity.z > 0 && !shift->isPlaying() && bikeIsGrounded) {
        bikeEvents.OnGearChange();
        shift->play();
        startRoutine(shiftingGear());
    }
}

// Holds the throttle off for 0.3 s to mimic the gap of a shift; the wait suspends this routine
// alone, and the ride goes on meanwhile.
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

// Takes away throttle, steering and engine sound but leaves the velocity alone, so a moving bike
// rolls on. SetPhysicsFrozen is what halts it.
void RodalajuBikeController::StopBike() {
    canAccelerate = false;
    s().turningAllowed = false;
    if (bikeAudio.engineSound) bikeAudio.engineSound->setMute(true);
}

void RodalajuBikeController::SetEngineAudioOn(bool on) {
    if (bikeAudio.engineSound) bikeAudio.engineSound->setMute(!on);
    // The hook receives the muted state, the inverse of on, and is called even when the bike has
    // no engineSound of its own.
    if (const auto& mute = RideHooks::shared().setEngineMuted) mute(gameObject(), !on);
}

void RodalajuBikeController::SetPhysicsFrozen(bool frozen) {
    RideBody* rb = bikeReferences.BikeRb.get();
    if (!rb) return;
    if (frozen) {
        // The velocities are cleared while the body is still dynamic; a body that is already
        // kinematic skips this. Unfreezing clears them again after the switch, so the bike starts
        // from rest.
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

// Leaves the bike frozen: the caller must call SetPhysicsFrozen(false) before it can ride. All
// carried-over motion is cleared, so no old lean, pitch or steering shows at the new place.
void RodalajuBikeController::TeleportTo(const Vector3& position, const Quaternion& rotation) {
    Impl& st = s();
    const BikeReferences& r = bikeReferences;
    SetPhysicsFrozen(true);
    transform().root().setPositionAndRotation(position, rotation);
    // The body gets the pose as well as the transform, so physics and scene agree at once.
    if (RideBody* rb = r.BikeRb.get()) rb->setPose(position, rotation);
    if (r.Rotator) r.Rotator->setRotation(rotation);
    if (r.LeanTransform) r.LeanTransform->setLocalRotation(Quaternion::identity());
    if (r.WheelieTransform) {
        r.WheelieTransform->setLocalRotation(Quaternion::identity());
        // A pitch about another pivot may have shifted the node, so its cached base position must
        // come back along with the rotation.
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
    // The heading is set from the new rotation, so alignment does not start from the direction
    // faced before the move.
    projectedBikeForward = rotation * Vector3::forward();
    projectedBikeUp = rotation * Vector3::up();
}

// Updates the look of a bike without adding forces. When suspension rays are skipped, a locked
// pose puts the wheels at their parked places; otherwise they are placed on the ground, with false
// passed where groundAndAlign passes true.
void RodalajuBikeController::UpdateVisualsOnly() {
    tireAnimation(Time::deltaTime());
    if (!bikeReferences.BikeRb) return;
    if (skipSuspensionRaycast) {
        if (KunciAktif()) {
            for (bool front : {true, false}) {
                Transform* w = front ? bikeReferences.FrontWheel.get() : bikeReferences.RearWheel.get();
                const Vector3 parked = rodaParkir(front);
                // The squared limit of 1e-10 is a distance of 0.01 mm, so a wheel already in place
                // is not written again each frame.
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

// Shows a stoppie at an angle supplied by the caller. The pivot is cached before the pitch is
// applied, a negative angle becomes 0, and isDoingStoppie needs more than 0.5, so a slight tilt is
// drawn without being flagged.
void RodalajuBikeController::ApplyStoppieVisualNetwork(float angle) {
    if (!bikeReferences.WheelieTransform) return;
    ensurePitchPivotCached();
    applyPitchWithFrontPivot(std::max(angle, 0.0f));
    isDoingStoppie = angle > 0.5f;
}

// ---------------------------------------------------------------- lobby pose and tyre radius

float RodalajuBikeController::distanceTracker() const { return s().distanceTracker; }

namespace {
// The presets fill this by position, so the field order must match their lists; two swapped floats
// would still compile.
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

// From this preset to the extreme one, the angle limit, torque, drop multiplier and balance assist
// rise while gravity torque and damping fall, so the front comes up more easily and is held up
// longer. Settings outside these six stay as they were.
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
