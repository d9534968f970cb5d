/*
 * Prepares networked bikes and holds the pedal, switching and reset behaviours. Setup first adds
 * missing components through callbacks that other subsystems register in one shared Kait, then at
 * start reduces a remote player's copy to a displayed body, while an own bike only has its physics
 * freed. Separately, the pedal drive turns distance moved into a crank angle and places pedals and
 * leg targets from the result. The switcher's current index decides which bike the reset acts on.
 */
#include "game/ride/BikeNetworkSetup.h"

#include <cmath>
#include "game/ride/BikeNetView.h"
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/render/scene/Camera.h"

namespace zup {

BikeNetworkSetup::Kait& BikeNetworkSetup::kait() {
    static Kait k;
    return k;
}

void BikeNetworkSetup::awake() {
    GameObject& go = gameObject();
    const Kait& k = kait();
    if (!k.isMotor || !k.isMotor(go)) {
        Log::info("[SKIP] " + go.name() + " bukan motor (ga punya MotorModManager), skip auto-add");
        return;
    }
    for (const Loader& loader : k.loaders) {
        // Both callbacks are required: without present there would be no way to tell whether add
        // makes a duplicate.
        if (!loader.present || !loader.add || loader.present(go)) continue;
        loader.add(go);
        Log::info("🔧 [AUTO-FIX] " + loader.name + " OTOMATIS ditambahkan ke " + go.name() + "!");
    }
}

void BikeNetworkSetup::start() {
    GameObject& go = gameObject();
    const Kait& k = kait();
    if (!k.inRoom || !k.inRoom()) return;
    const BikeNetView* view = BikeNetView::of(go);
    // A bike with no view or no id yet is left as it is, neither freed nor stripped.
    if (!view || view->viewId() == 0) return;
    if (view->isMine()) {
        if (bikeRigidbody) bikeRigidbody->setKinematic(false);
        Log::info("🛵 [NETWORK] Ini motor gue (" + go.name() + ")! Gaspollll!");
        return;
    }
    for (auto& script : scriptsToDisable)
        if (script) script->setEnabled(false);
    for (auto& object : objectsToDisable)
        if (object) object->setActive(false);
    if (bikeRigidbody) bikeRigidbody->setKinematic(true);
    if (k.tuneRemote) k.tuneRemote(go);
    // An unset syncMembacaDaftar counts as not taking the list, so the readers run here. They come
    // after tuneRemote and see the bike already tuned.
    if (!dataModif.empty() && !(k.syncMembacaDaftar && k.syncMembacaDaftar(go)))
        for (const auto& baca : k.bacaDataModif)
            if (baca) baca(go, dataModif);
    for (Camera* cam : go.getComponentsInChildren<Camera>(true)) cam->setEnabled(false);
    if (auto* c = go.getComponentInChildren<RodalajuBikeController>(true)) {
        c->skipSuspensionRaycast = true;
        Log::info("🔧 [ANTI-KUDA-LUMPING] Suspension raycast DIMATIKAN di motor remote " + go.name());
    }
    Log::info("🛡️ [NETWORK] Motor musuh (" + go.name() +
              ") berhasil diamankan. Kamera, Input, Audio & RigidbodyView dimatikan!");
}

// ---------------------------------------------------------------- BMX pedals

Transform* BmxPedalDrive::frame() const {
    if (orientReference) return orientReference.get();
    if (crank && crank->parent()) return crank->parent();
    return &const_cast<BmxPedalDrive*>(this)->transform();
}

void BmxPedalDrive::start() {
    if (!legTargetLeft && !legTargetRight)
        Log::warning("[BmxPedalDrive] [" + gameObject().name() +
                     "] BikerRigReferences ga ketemu — kaki ga bakal di-lock ke pedal.");
    if (crank) crankRest_ = crank->localRotation();
    // Rotations are stored relative to the frame and multiplied back onto it in update. A pedal
    // and frame both yawed 90 degrees store identity; when the frame later yaws to 30, the pedal
    // follows to 30 however far the crank has turned.
    const Quaternion inv = Quaternion::inverse(frame()->rotation());
    if (pedalLeft) pedalLevelL_ = inv * pedalLeft->rotation();
    if (pedalRight) pedalLevelR_ = inv * pedalRight->rotation();
    if (footAnchorLeft) left_.levelRot = inv * footAnchorLeft->rotation();
    if (footAnchorRight) right_.levelRot = inv * footAnchorRight->rotation();
    // Without this the first update would count the distance from the world origin as ridden.
    lastPos_ = transform().position();
    ready_ = true;
}

void BmxPedalDrive::update() {
    const float dt = Time::deltaTime();
    // Guards the division by dt below. Returning before lastPos_ changes means the movement of a
    // skipped frame is counted in the next one.
    if (!ready_ || dt < 0.00001f) return;
    const Vector3 pos = transform().position();
    const Vector3 moved = pos - lastPos_;
    lastPos_ = pos;
    bool reversing = false, idle = false;
    if (testMode) {
        // testAutoSpin is in degrees per second; near zero, testAngle sets the crank directly.
        crankAngle_ = std::fabs(testAutoSpin) > 0.01f ? crankAngle_ + dt * testAutoSpin : testAngle;
    } else {
        const float dist = moved.magnitude();
        // Reversing starts at about 107 degrees away from forward, so sliding straight sideways
        // (dot 0) still pedals ahead. The distance check avoids dividing by zero when standing
        // still.
        if (dist > 0.000001f) reversing = Vector3::dot(moved / dist, transform().forward()) < -0.3f;
        const float speed = dist / dt;
        // At 130 degrees per metre, 0.1 m ahead in 0.02 s is 5 m/s and adds 13 degrees; in reverse
        // it takes 13 away.
        if (speed > minPedalSpeed) crankAngle_ += (reversing ? -1.0f : 1.0f) * dist * degPerMeter;
        idle = speed < idleFreezeSpeed;
    }
    // Built from the rest rotation each frame, so rounding errors don't pile up. The crank goes
    // first: whatever hangs from it has then moved before pedals and feet are placed.
    if (crank) crank->setLocalRotation(crankRest_ * Quaternion::angleAxis(crankAngle_, spinAxis));
    const Quaternion f = frame()->rotation();
    if (pedalLeft) pedalLeft->setRotation(f * pedalLevelL_);
    if (pedalRight) pedalRight->setRotation(f * pedalLevelR_);
    placeFoot(legTargetLeft.get(), footAnchorLeft.get(), restFootLeft.get(), footRotLeft, left_, reversing, idle, f);
    placeFoot(legTargetRight.get(), footAnchorRight.get(), restFootRight.get(), footRotRight, right_, reversing, idle,
              f);
}

// Reversing wins over idling and works without an anchor; with no rest pose the target simply
// stays where it was.
void BmxPedalDrive::placeFoot(Transform* target, Transform* anchor, Transform* rest, const Vector3& extra, Foot& foot,
                              bool reversing, bool idle, const Quaternion& f) {
    if (!target) return;
    if (reversing) {
        if (rest) target->setPositionAndRotation(rest->position(), rest->rotation());
        foot.idleTaken = false;
        return;
    }
    if (!anchor) return;
    if (idle) {
        // The pose is taken once, on the first idle frame, in this object's own space. The foot
        // then travels with the bike but no longer follows the anchor, until riding or reversing
        // clears the flag.
        if (!foot.idleTaken) {
            foot.idlePos = transform().inverseTransformPoint(anchor->position());
            foot.idleRot = Quaternion::inverse(transform().rotation()) * (f * foot.levelRot * Quaternion::euler(extra));
            foot.idleTaken = true;
        }
        target->setPositionAndRotation(transform().transformPoint(foot.idlePos), transform().rotation() * foot.idleRot);
        return;
    }
    foot.idleTaken = false;
    // The extra rotation is multiplied last, so it turns the foot about its own axes, not the
    // frame's.
    target->setPositionAndRotation(anchor->position(), f * foot.levelRot * Quaternion::euler(extra));
}

// ---------------------------------------------------------------- switcher and reset

RodalajuBikeController* BikeSwitcher::GetCurrentBike() const {
    if (currentBikeIndex < 0 || currentBikeIndex >= static_cast<int>(bikes.size())) return nullptr;
    return bikes[static_cast<size_t>(currentBikeIndex)].get();
}

void BikeSwitcher::EnableBike(int index) {
    if (index < 0 || index >= static_cast<int>(bikes.size()) || !bikes[static_cast<size_t>(index)]) return;
    bikes[static_cast<size_t>(index)]->gameObject().setActive(true);
}

void BikeSwitcher::DisableBike(int index) {
    if (index < 0 || index >= static_cast<int>(bikes.size()) || !bikes[static_cast<size_t>(index)]) return;
    bikes[static_cast<size_t>(index)]->gameObject().setActive(false);
}

void BikeSwitcher::SwitchToNextBike() {
    // An empty list would make the modulo below divide by zero.
    if (bikes.empty()) return;
    DisableBike(currentBikeIndex);
    currentBikeIndex = (currentBikeIndex + 1) % static_cast<int>(bikes.size());
    EnableBike(currentBikeIndex);
}

void BikeSwitcher::SwitchToPreviousBike() {
    if (bikes.empty()) return;
    DisableBike(currentBikeIndex);
    const int n = static_cast<int>(bikes.size());
    // Adding n keeps the value from going negative: with 3 bikes, index 0 gives (0 + 3 - 1) % 3 =
    // 2, whereas -1 % 3 is -1 in C++.
    currentBikeIndex = (currentBikeIndex + n - 1) % n;
    EnableBike(currentBikeIndex);
}

std::string BikeSwitcher::RemovePrefix(const std::string& name, const std::string& prefix) {
    return name.rfind(prefix, 0) == 0 ? name.substr(prefix.size()) : name;
}

void BikeSwitcher::awake() {
    // Only switches the current bike on; the others keep the active state they already have.
    if (!bikes.empty()) EnableBike(currentBikeIndex);
}

void ResetBike::ResetCurrentBike() {
    RodalajuBikeController* bike = bikeSwitcher ? bikeSwitcher->GetCurrentBike() : nullptr;
    if (!bike) return;
    if (RideBody* rb = bike->bikeReferences.BikeRb.get()) {
        rb->setVelocity(Vector3::zero());
        rb->setAngularVelocity(Vector3::zero());
    }
    if (bike->bikeReferences.Rotator) bike->bikeReferences.Rotator->setLocalRotation(Quaternion::identity());
    // The position is local, so a parented bike returns to its parent's origin, not the world's.
    bike->transform().setLocalPosition(Vector3::zero());
}

}  // namespace zup
