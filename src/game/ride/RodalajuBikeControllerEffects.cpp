// The bike controller's effects: wheel spin, slips, skidmarks, tyre smoke and sounds.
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

// ---------------------------------------------------------------- wheel spin, slips, effects

void RodalajuBikeController::spinWheel(Transform* wheel, Transform* mount, float degrees) {
    if (!wheel || !mount) return;
    // Turns about the mount's right axis, not the wheel's own, so the spin follows the mount as it
    // steers or leans.
    if (degrees != 0) wheel->rotateAround(wheel->position(), mount->right(), degrees);
    const Vector3 e = wheel->localEulerAngles();
    // Discards yaw and roll relative to the parent, even at zero degrees, so a locked wheel is
    // realigned too.
    wheel->setLocalRotation(Quaternion::euler(e.x, 0, 0));
}

void RodalajuBikeController::tireAnimation(float dt) {
    const BikeReferences& r = bikeReferences;
    const float vz = localBikeVelocity.z;
    const float rf = RadiusVisualDepan();
    const float rr = RadiusVisualBelakang();
    const float front = isApplyingBrake ? 0.0f : safeDiv(vz, rf) * dt * Mathf::Rad2Deg;
    // The hand brake locks just the rear wheel; the main brake locks both.
    float rear = isApplyingHandBrake || isApplyingBrake ? 0.0f : safeDiv(vz, rr) * dt * Mathf::Rad2Deg;
    // Comes after the brake test on purpose: a burnout spins the rear wheel at top-speed rate even
    // with a brake held. From a forward speed of 1 upwards the normal value stands.
    if (isDoingBurnout && std::fabs(vz) < 1) rear = safeDiv(bikeSettings.maxSpeed, rr) * dt * Mathf::Rad2Deg;
    spinWheel(r.FrontWheel.get(), r.FrontWheelParent.get(), front);
    spinWheel(r.RearWheel.get(), r.RearWheelParent.get(), rear);
}

void RodalajuBikeController::updateEngineSound() {
    if (bikeAudio.engineSound) bikeAudio.engineSound->setVolume(0);
}

// Skidmarks, smoke and skid sound read the totals set here, so this has to run before them to give
// them current values.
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
        // Velocity is taken at the mount, so a yawing bike gives different side slips front and
        // rear. The sign is kept; 5 sideways with a maxSpeed of 50 gives 0.1.
        const float s = Vector3::dot(rb->body().getPointVelocity(mount->position()), normalise(mount->right()));
        return std::fabs(s) < 0.01f ? 0.0f : safeDiv(s, bikeSettings.maxSpeed);
    };
    sideSlip_frontWheel = side(r.FrontWheelParent.get());
    sideSlip_rearWheel = side(r.RearWheelParent.get());
    // Near standstill the brakes' full forward slip is ignored, so a parked bike with brakes held
    // shows no slip; a burnout still counts at the rear.
    if (localBikeVelocity.magnitude() < 1) {
        TotalSlip_frontWheel = 0;
        TotalSlip_rearWheel = isDoingBurnout ? std::fabs((forwardSlip_rearWheel + sideSlip_rearWheel) / 2) : 0.0f;
    } else {
        TotalSlip_frontWheel = std::fabs((forwardSlip_frontWheel + sideSlip_frontWheel) / 2);
        TotalSlip_rearWheel = std::fabs((forwardSlip_rearWheel + sideSlip_rearWheel) / 2);
    }
    // Has to stay last, since it overrides both branches above, burnout included.
    if (!bikeIsGrounded) {
        TotalSlip_frontWheel = 0;
        TotalSlip_rearWheel = 0;
    }
}

void RodalajuBikeController::updateSkidmarks() {
    SkidmarkController* sk = s().skidmarks.get();
    if (!sk) return;
    // The returned index is handed back on the next call to continue the mark; -1 drops it once
    // the wheel leaves the ground.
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
    // A locked rear wheel without side slip totals (1 + 0) / 2 = 0.5, which is not above the
    // limit, so no smoke starts.
    if (TotalSlip_rearWheel > 0.5f) {
        if (!ps->isEmitting()) ps->play();
    } else if (ps->isEmitting()) {
        ps->stop();
    }
}

void RodalajuBikeController::updateSkidSound() {
    AudioSource* src = bikeAudio.SkidSound.get();
    if (!src) return;
    // The wheel that slips more sets the volume; below 0.1 the source is muted.
    const float slip = std::max(TotalSlip_frontWheel, TotalSlip_rearWheel);
    src->setMute(slip < 0.1f);
    src->setVolume(slip);
}

}  // namespace zup
