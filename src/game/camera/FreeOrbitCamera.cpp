/*
 * Follows the local player's bike each frame in lateUpdate: touches change the wanted angles and
 * distance, bike speed adds its effects, shake sets an offset, and place() turns all of it into a
 * pose. Most values come in pairs, a wanted one and a current one that eases towards it, so jumps
 * in input stay smooth on screen. InitCamera() reads the orbit back from the transform, so it has
 * to run after anything else has moved the camera. Instance and the MainCamera tag are handed over
 * in awake, start, enable, disable and destroy.
 */
#include "game/camera/FreeOrbitCamera.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/camera/CameraServices.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/GameplayManager.h"
#include "game/world/LiteTrafficContent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/VolumeComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace zup::game {
namespace {

// Share of the remaining gap to close this frame. The clamp matters on long frames: at rate 3, a
// 0.5 s frame would give 1.5 and overshoot, but becomes 1 and lands on the goal.
float ease(float dt, float rate) { return Mathf::clamp01(dt * rate); }

// The first "PlayerMotor" that is this player's: only a local bike counts in a room.
GameObject* motorPemainLokal() {
    for (GameObject* go : GameObject::findGameObjectsWithTag(GameplayManager::TAG_MOTOR))
        if (CameraServices::motorLokal(*go)) return go;
    return nullptr;
}

}  // namespace

// place() passes the pitch through here each frame. With the default limits -10 and 80, a pitch of
// 370 wraps to 10, and 100 is cut to 80.
float FreeOrbitCamera::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

float FreeOrbitCamera::PitchBertanda(float euler) {
    // fmod keeps the sign of its input, hence the added turn for negatives. An input of -365 gives
    // -5, then 355, and comes back as -5; the result lies above -180 and up to 180.
    float a = std::fmod(euler, 360.0f);
    if (a < 0) a += 360;
    return a > 180 ? a - 360 : a;
}

bool FreeOrbitCamera::IsRemoteCamera() const { return CameraServices::viewOrangLain(gameObject()); }

void FreeOrbitCamera::awake() {
    // Another player's copy may not know its owner yet at awake: it never takes over a local
    // camera, and start() hands the place back once it knows.
    if (transform().parent() || IsRemoteCamera()) return;
    // An earlier claim stands unless its holder is a remote copy, in which case this camera
    // replaces it.
    if (FreeOrbitCamera* ada = Instance.get(); ada && ada != this && !ada->IsRemoteCamera()) return;
    Instance = this;
}

void FreeOrbitCamera::start() {
    if (transform().parent()) return;
    if (!touchZone) {
        // An inactive zone is left unset here, and handleInput() keeps looking for it later.
        if (GameObject* z = GameObject::find(NAMA_ZONA); z && z->activeInHierarchy()) touchZone = RectTransform::find(*z);
    }
    if (IsRemoteCamera()) {
        if (Instance.get() == this) {
            Instance.reset();
            // Remote copies and parented cameras are passed over. The loop has no break, so with
            // several candidates the last one found is kept; with none, Instance stays empty.
            for (FreeOrbitCamera* f : findObjectsOfType<FreeOrbitCamera>())
                if (f != this && !f->transform().parent() && !f->IsRemoteCamera()) Instance = f;
        }
        gameObject().setActive(false);
        // Returning here keeps a remote copy from taking the MainCamera tag below.
        return;
    }
    gameObject().setTag("MainCamera");
    InitCamera();
}

void FreeOrbitCamera::onEnable() {
    // Gives back the tag that onDisable() took away, but only to the camera that holds Instance.
    if (!transform().parent() && Instance.get() == this) gameObject().setTag("MainCamera");
}

void FreeOrbitCamera::onDisable() {
    if (!transform().parent() && gameObject().tag() == "MainCamera") gameObject().setTag("Untagged");
}

void FreeOrbitCamera::onDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void FreeOrbitCamera::SetTarget(Transform* newTarget) {
    if (CameraServices::diRoom() && IsRemoteCamera()) return;
    // A null target is allowed: InitCamera() then looks for a bike by tag, and lateUpdate()
    // searches for a new target.
    target = newTarget;
    Log::info(std::string("[FreeOrbitCamera] target ") + (newTarget ? newTarget->gameObject().name() : "-"));
    InitCamera();
}

void FreeOrbitCamera::InitCamera() {
    // Only yaw and pitch are taken over; the rotation rebuilt below has zero roll. The distance is
    // not measured from the scene but goes back to the setting, which also drops the player's
    // pinch zoom.
    const Vector3 e = transform().eulerAngles();
    xDeg = e.y;
    // Read signed: an upward look (Euler 270..360) must not wrap to the top limit.
    yDeg = PitchBertanda(e.x);
    currentDistance = desiredDistance = baseDistance = userBaseDistance = distance;
    rotation = Quaternion::euler(yDeg, xDeg, 0);
    transform().setRotation(rotation);
    if (!cam) cam = getComponent<Camera>();
    if (cam) currentFOV = baseFOV;
    resolveBikeController();
    initSpeedFx();
}

void FreeOrbitCamera::DiamDiBelakang(const Vector3& pivot, const Vector3& depan) {
    Vector3 f{depan.x, 0, depan.z};
    // Height is dropped so that a bike on a slope still gets a level view direction. A bike facing
    // almost straight up or down leaves nearly no horizontal part to normalize, so world forward
    // stands in.
    f = f.sqrMagnitude() < 1e-4f ? Vector3::forward() : f.normalized();
    const Vector3 kanan = Vector3::cross(Vector3::up(), f);
    const Vector3 lihat = Quaternion::angleAxis(12, kanan) * f;
    transform().setPositionAndRotation(pivot - f * distance + Vector3::up() * 1.6f, Quaternion::lookRotation(lihat, Vector3::up()));
    // Has to follow the new pose, since it reads the angles from the transform. The reset below is
    // still needed because InitCamera() leaves those smoothing values alone.
    InitCamera();
    // What the last ride left in the smoothing would otherwise swing the first frames about.
    zoomVelocity = speedRatio = currentLookAhead = currentTilt = 0;
    shakeDuration = shakeMagnitude = 0;
    shakeOffset = Vector3::zero();
}

void FreeOrbitCamera::resolveBikeController() {
    if (Transform* t = target.get()) {
        if (auto* c = t->gameObject().getComponentInChildren<RodalajuBikeController>()) {
            bikeController = c;
            return;
        }
    }
    // The target's own controller wins; this fallback serves a missing target or one without a
    // controller. If nothing is found here either, the previous reference is kept.
    if (GameObject* m = motorPemainLokal())
        if (auto* c = m->getComponentInChildren<RodalajuBikeController>()) bikeController = c;
}

void FreeOrbitCamera::initSpeedFx() {
    // Cleared first, so that both early returns leave the effect updates switched off.
    fxReady = false;
    if (!postProcessVolume) postProcessVolume = VolumeComponent::first();
    VolumeComponent* v = postProcessVolume.get();
    if (!v) {
        Log::warning("[FreeOrbitCamera] Tidak ada Global Volume di scene — Speed FX dimatikan.");
        return;
    }
    if (!v->volume.profile) {
        Log::warning("[FreeOrbitCamera] Volume profile null — Speed FX dimatikan.");
        return;
    }
    Vignette* vg = vignette();
    ChromaticAberration* ca = chromatic();
    MotionBlur* mb = motionBlur();
    Log::info(std::string("[FreeOrbitCamera] Speed FX: vignette ") + (vg ? "ada" : "-") + ", chromatic " +
              (ca ? "ada" : "-") + ", motion blur " + (mb ? "ada" : "-"));
    if (vg) {
        vg->active = true;
        // 0.2 is the vignette's resting strength. updateSpeedFx() and resetSpeedFx() repeat the
        // number, so change all three together or the vignette will drift after the start.
        vg->intensity.override(0.2f);
    }
    if (ca) {
        ca->active = true;
        ca->intensity.override(0);
    }
    if (mb) {
        // Uses the same threshold as updateSpeedFx(), so a blur that is switched off is not driven
        // either.
        mb->active = maxMotionBlurIntensity > 0.001f;
        mb->intensity.override(0);
    }
    fxReady = vg || ca || mb;
}

// Looked up on each call instead of being stored, so swapping the volume or its profile leaves no
// stale pointer behind. Callers must handle null.
Vignette* FreeOrbitCamera::vignette() const {
    VolumeComponent* v = postProcessVolume.get();
    return v && v->volume.profile && v->volume.profile->vignette ? &*v->volume.profile->vignette : nullptr;
}

ChromaticAberration* FreeOrbitCamera::chromatic() const {
    VolumeComponent* v = postProcessVolume.get();
    return v && v->volume.profile && v->volume.profile->chromaticAberration ? &*v->volume.profile->chromaticAberration
                                                                            : nullptr;
}

MotionBlur* FreeOrbitCamera::motionBlur() const {
    VolumeComponent* v = postProcessVolume.get();
    return v && v->volume.profile && v->volume.profile->motionBlur ? &*v->volume.profile->motionBlur : nullptr;
}

// A new shake replaces a running one; strengths do not add up. Strength fades while the time runs:
// with 0.4 and a damping of 5, a 0.02 s frame takes off a tenth and leaves 0.36.
void FreeOrbitCamera::Shake(float intensity, float duration, float dampSpeed) {
    shakeMagnitude = intensity;
    shakeDuration = duration;
    shakeDampSpeed = dampSpeed;
}

bool FreeOrbitCamera::IsTouchInZone(const Vector2& screen) const {
    RectTransform* zone = touchZone.get();
    if (!zone) return false;
    if (EventSystem* es = EventSystem::current()) {
        // The hits are taken in the order returned: a button met before the zone claims the touch,
        // while other graphics are passed over. If neither turns up, the plain rectangle test
        // decides.
        for (const RaycastResult& hit : es->raycastAll(screen)) {
            GameObject* go = hit.gameObject.get();
            if (!go) continue;
            if (go == &zone->gameObject()) return true;
            if (go->getComponentInParent<Button>()) return false;
        }
    }
    return zone->containsScreenPoint(screen, nullptr);
}

void FreeOrbitCamera::lateUpdate() {
    if (CameraServices::diRoom() && IsRemoteCamera()) return;
    if (!target) {
        // With HematCari on, the search by tag runs at most twice a second. Unscaled time keeps
        // the retries going while the game's time scale is zero.
        if (HematCari && Time::unscaledTime() < cariTargetBerikut_) return;
        cariTargetBerikut_ = Time::unscaledTime() + 0.5f;
        GameObject* found = motorPemainLokal();
        if (!found) return;
        target = &found->transform();
        InitCamera();
    }
    // The order counts. Input comes first because speedFeel() checks the held fingers and the last
    // input time before swinging back. updateShake() follows because a running shake overwrites
    // the tremble speedFeel() added, and place() uses the results of all three.
    handleInput();
    speedFeel();
    updateShake();
    place();
}

void FreeOrbitCamera::handleInput() {
    if (!touchZone) {
        if (HematCari && Time::unscaledTime() < cariTouchBerikut_) return;
        cariTouchBerikut_ = Time::unscaledTime() + 1.0f;
        GameObject* z = GameObject::find(NAMA_ZONA);
        if (!z || !z->activeInHierarchy()) return;
        touchZone = RectTransform::find(*z);
        if (!touchZone) return;
    }
    const Input& in = Input::shared();
    const auto& touches = in.touches();
    for (const Touch& t : touches) {
        // A finger is judged where it goes down. It keeps steering after sliding out of the zone,
        // and one that slides in from outside is ignored.
        if (t.phase == TouchPhase::Began && IsTouchInZone(t.position)) {
            if (std::find(validTouchIDs.begin(), validTouchIDs.end(), t.fingerId) == validTouchIDs.end())
                validTouchIDs.push_back(t.fingerId);
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            std::erase(validTouchIDs, t.fingerId);
        }
    }
    std::vector<const Touch*> zone;
    for (const Touch& t : touches)
        if (std::find(validTouchIDs.begin(), validTouchIDs.end(), t.fingerId) != validTouchIDs.end()) zone.push_back(&t);
    if (zone.size() == 1 && zone[0]->phase == TouchPhase::Moved) {
        const Vector2 d = zone[0]->deltaPosition;
        // At the default speed of 120, this is 0.24 degrees per unit of finger travel, so a drag
        // of 100 turns the view by 24 degrees.
        xDeg += d.x * xSpeed * 0.002f;
        yDeg -= d.y * ySpeed * 0.002f;
        // Movement of one unit or less still turns the view but does not restart the idle wait, so
        // a trembling finger does not count as input.
        if (d.sqrMagnitude() > 1) lastUserInputTime = Time::time();
    } else if (zone.size() >= 2) {
        const Touch& a = *zone[0];
        const Touch& b = *zone[1];
        // Subtracting the deltas gives last frame's finger gap. Spreading the fingers makes d0 -
        // d1 negative and brings the camera closer. The gain grows with distance: at 5 within
        // 2..10, t is 0.375 and the gain 1.0625, so a spread of 100 moves the wish from 5 to 4.15.
        const float d0 = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).magnitude();
        const float d1 = (a.position - b.position).magnitude();
        const float span = maxDistance - minDistance;
        const float t = span != 0 ? Mathf::clamp01((userBaseDistance - minDistance) / span) : 0.0f;
        userBaseDistance = std::clamp(userBaseDistance + (d0 - d1) * pinchSensitivity * (0.5f + 1.5f * t), minDistance,
                                      maxDistance);
        lastUserInputTime = Time::time();
    }
    // Drops ids whose end was not seen; one left behind would block the automatic swing back.
    if (touches.empty()) validTouchIDs.clear();
}

void FreeOrbitCamera::speedFeel() {
    RodalajuBikeController* bike = bikeController.get();
    if (!bike || !bike->enabled()) {
        resolveBikeController();
        bike = bikeController.get();
        if (!bike || !bike->enabled()) {
            resetSpeedFx();
            return;
        }
    }
    Camera* c = cam.get();
    if (!c) return;
    const float dt = Time::deltaTime();
    const float speed = bike->localBikeVelocity.magnitude();
    const float top = bike->bikeSettings.maxSpeed;
    // A bike without a positive top speed or full lean gives no speed feel or roll (never NaN).
    const float k = top > 0 ? Mathf::clamp01(speed / top) : 0.0f;
    // Speed is felt from 30% of top speed and in full from 80%. With a top of 100, a speed of 55
    // gives 0.5, squared to s = 0.25: the default FOV aims at 63.75, the pull-back at 0.625 and
    // the look-ahead at 0.45.
    speedRatio = top > 0 ? Mathf::clamp01((speed - 0.3f * top) / (0.5f * top)) : 0.0f;
    const float s = speedRatio * speedRatio;
    currentFOV += (baseFOV + s * (maxFOV - baseFOV) - currentFOV) * ease(dt, fovSmoothSpeed);
    c->fieldOfView = currentFOV;
    desiredDistance += (userBaseDistance + s * maxDistancePullback - desiredDistance) * ease(dt, pullbackSmoothSpeed);
    currentLookAhead += (s * maxLookAhead - currentLookAhead) * ease(dt, lookAheadSmoothSpeed);
    const float fullLean = bike->bikeSettings.maxLeanAngle;
    const float tiltAim = fullLean > 0 ? -bike->currentLeanAngle * (maxTiltAngle / fullLean) : 0.0f;
    currentTilt += (tiltAim - currentTilt) * ease(dt, tiltSmoothSpeed);
    updateSpeedFx(s);
    // The tremble starts from zero at s = 0.1, so it sets in without a jump; at s = 0.55, r is 0.5
    // and a is 0.15. Taking 0.5 off the noise centres it. It is added to the camera's FOV and not
    // to currentFOV, so it does not build up between frames.
    if (s > 0.1f && engineMicroShake > 0.001f) {
        microShakeTimer += dt * (8 + 14 * s);
        const float na = Mathf::perlinNoise(microShakeTimer * 0.7f, 0);
        const float nb = Mathf::perlinNoise(0, microShakeTimer * 0.7f);
        const float r = Mathf::clamp01((s - 0.1f) / 0.9f);
        const float a = r * r * engineMicroShake;
        c->fieldOfView += (na - 0.5f) * a;
        shakeOffset.x += (na - 0.5f) * a * 0.005f;
        shakeOffset.y += (nb - 0.5f) * a * 0.6f * 0.005f;
    }
    if (autoAlignBehindBike && validTouchIDs.empty() && k > autoAlignMinSpeedRatio &&
        Time::time() - lastUserInputTime > autoAlignIdleDelay) {
        const Transform* heading = bike->bikeReferences.Rotator.get();
        if (!heading) heading = target.get();
        const Vector3 f = heading->forward();
        const float yaw = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
        const float rate = Mathf::clamp01(dt * autoAlignSmoothSpeed * (0.3f + 0.7f * k));
        float diff = yaw - xDeg;
        // Brings the difference into 0..360 and then into -180..180, so the swing takes the short
        // way. From xDeg 170 to yaw -170, the raw -340 becomes 20.
        diff -= 360 * std::floor(diff / 360);
        if (diff > 180) diff -= 360;
        xDeg += diff * rate;
    }
}

void FreeOrbitCamera::updateSpeedFx(float s) {
    if (!fxReady) return;
    const float rate = ease(Time::deltaTime(), fxSmoothSpeed);
    const float c = Mathf::clamp01(s);
    if (Vignette* v = vignette()) v->intensity.value += rate * ((0.2f + c * (maxVignetteIntensity - 0.2f)) - v->intensity.value);
    if (ChromaticAberration* ca = chromatic())
        ca->intensity.value += rate * (std::min(s * s, 1.0f) * maxChromaticIntensity - ca->intensity.value);
    if (maxMotionBlurIntensity > 0.001f)
        if (MotionBlur* mb = motionBlur()) mb->intensity.value += rate * (c * maxMotionBlurIntensity - mb->intensity.value);
}

void FreeOrbitCamera::resetSpeedFx() {
    if (!fxReady) return;
    const float step = Time::deltaTime() * fxSmoothSpeed;
    if (Vignette* v = vignette()) v->intensity.value += (0.2f - v->intensity.value) * Mathf::clamp01(step);
    if (ChromaticAberration* ca = chromatic()) ca->intensity.value += (0 - ca->intensity.value) * Mathf::clamp01(step);
    // Blur falls in a straight line and reaches exactly zero, where the easing used above would
    // only approach it.
    if (MotionBlur* mb = motionBlur()) mb->intensity.value = Mathf::moveTowards(mb->intensity.value, 0, step);
}

void FreeOrbitCamera::updateShake() {
    const float dt = Time::deltaTime();
    if (shakeDuration > 0) {
        shakeOffset = Random::shared().insideUnitSphere() * shakeMagnitude;
        shakeDuration -= dt;
        shakeMagnitude += (0 - shakeMagnitude) * ease(dt, shakeDampSpeed);
    } else {
        shakeDuration = 0;
        shakeOffset = Vector3::lerp(shakeOffset, Vector3::zero(), ease(dt, 10));
    }
}

void FreeOrbitCamera::place() {
    Transform* t = target.get();
    if (!t) return;
    const float dt = Time::deltaTime();
    desiredDistance = std::clamp(desiredDistance, minDistance, maxDistance);
    yDeg = ClampAngle(yDeg, yMinLimit, yMaxLimit);
    const Quaternion desired = Quaternion::euler(yDeg, xDeg, currentTilt);
    // The position below is built from this eased rotation, not from the wanted one, so the camera
    // swings around the bike instead of sliding ahead of its own view.
    rotation = Quaternion::lerp(transform().rotation(), desired, Mathf::clamp01(dt * dampening));
    transform().setRotation(rotation);
    currentDistance = Mathf::smoothDamp(currentDistance, desiredDistance, zoomVelocity, 1.0f / zoomDampening,
                                        Mathf::Infinity, dt);
    const Vector3 pivot = t->position() + targetOffset;
    position = clearOfWalls(pivot, pivot + t->forward() * currentLookAhead - (rotation * Vector3::forward()) * currentDistance,
                            t->root());
    // Shake is added after the wall test and kept out of the position field.
    transform().setPosition(position + shakeOffset);
}

// A wall, a workshop or any other standing collider between the bike and where the camera
// would be pulls the camera in front of it, so the picture never shows a wall's inside. So does
// a traffic car, though its box is a trigger (a rider who hits one is told, not stopped): one
// waits right behind a stopped bike, where the camera would sit inside it.
Vector3 FreeOrbitCamera::clearOfWalls(const Vector3& pivot, const Vector3& want, const Transform& bike) {
    const Vector3 way = want - pivot;
    const float d = way.magnitude();
    if (d < 0.01f) return want;
    const Vector3 dir = way / d;
    std::array<RaycastHit, 32> hits;
    constexpr float radius = 0.25f;
    // Triggers must be collected here, or the traffic cars would be missing from the hits; the
    // loop then drops the other triggers. The sphere keeps some width clear around the camera,
    // which a thin ray would not.
    const int n = Physics::sphereCastAll(Ray{pivot, dir}, radius, hits, d, ~(1u << 2), QueryTriggerInteraction::Collide);
    float nearest = d;
    for (int i = 0; i < n; ++i) {
        const RaycastHit& h = hits[static_cast<size_t>(i)];
        // A zero distance means the sphere already touched the collider at the pivot, which gives
        // no usable point in front of it.
        if (!h.collider || h.distance <= 0) continue;
        if (h.body && !h.body->isKinematic()) continue;  // riders, balls and wrecks move out of the way
        const auto* owner = static_cast<Component*>(h.collider->userData());
        if (h.collider->isTrigger() && !(owner && owner->gameObject().layer() == LAPISAN_LALULINTAS)) continue;
        // The bike's own colliders lie around the pivot and would pull the camera in at once.
        // place() passes the root, so the whole hierarchy is skipped. A solid collider without an
        // owner still counts as a wall.
        if (owner && (&owner->transform() == &bike || owner->transform().isChildOf(bike))) continue;
        nearest = std::min(nearest, h.distance);
    }
    if (nearest >= d) return want;
    // Stops 0.1 before the contact, so a hit at 3 puts the camera at 2.9, with 0.5 from the pivot
    // as the least distance.
    return pivot + dir * std::max(nearest - 0.1f, 0.5f);
}

}  // namespace zup::game
