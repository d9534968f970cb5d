/*
 * Lets the player orbit and zoom around the own bike with a camera taken over from the ride, and
 * puts the scene back afterwards. Entering saves the camera's pose and parent, measures a pivot on
 * the bike, switches off the other camera scripts and swaps panels and buttons; exitFreeCam undoes
 * this. While the mode is on, lateUpdate turns touch and mouse input into yaw, pitch and distance,
 * then eases the camera to the point these give. isFreeCamMode_ guards it all, and whoever leaves
 * the mode clears it before calling exitFreeCam. A separate free-flying camera, moved by keys and
 * mouse, closes the code.
 */
#include "game/camera/FreeCamMode.h"

#include <algorithm>
#include <cmath>

#include "game/camera/CameraServices.h"
#include "game/camera/CameraSpeedEffect.h"
#include "game/camera/FreeOrbitCamera.h"
#include "game/camera/cinematic/CinematicCam.h"
#include "game/catalogue/MotorModManager.h"
#include "game/shell/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Bounds.h"
#include "platform/math/Mathf.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"

namespace zup::game {

bool FreeCamMode::KameraNyetir() {
    FreeCamMode* f = Instance.get();
    return TOMBOL_NYETIR && f && f->isFreeCamMode_;
}

void FreeCamMode::awake() {
    // A second instance removes itself and leaves Instance with the first; onDestroy therefore
    // clears Instance only when it points to the object being destroyed.
    if (FreeCamMode* other = Instance.get(); other && other != this) {
        destroy(this);
        return;
    }
    Instance = this;
}

void FreeCamMode::start() {
    if (GameObject* b = backButtonObject.get()) b->setActive(false);
    targetFOV_ = normalFOV;
}

void FreeCamMode::onDisable() {
    if (!isFreeCamMode_) return;
    // Leaving restores the scene; the flag goes off with it, or the mode would read as on
    // with nothing of it left.
    isFreeCamMode_ = false;
    exitFreeCam();
}

void FreeCamMode::onDestroy() {
    // If onDisable has already left the mode, the flag is off and the scene is not restored a
    // second time.
    if (isFreeCamMode_) {
        isFreeCamMode_ = false;
        exitFreeCam();
    }
    if (Instance.get() == this) Instance.reset();
}

// Tries the spawned bike first, then a bike with a MotorModManager that no other player owns, then
// a tagged local bike. Returns null when there is none.
Transform* FreeCamMode::ResolveLocalMotor() const {
    if (GameplayManager* gm = GameplayManager::Instance.get())
        if (GameObject* m = gm->playerMotorObject.get()) return &m->transform();
    for (MotorModManager* mm : findObjectsOfType<MotorModManager>())
        if (!CameraServices::viewOrangLain(mm->gameObject())) return &mm->transform();
    // Only a local bike counts: in a room another player's bike carries the same tag.
    for (GameObject* go : GameObject::findGameObjectsWithTag(GameplayManager::TAG_MOTOR))
        if (CameraServices::motorLokal(*go)) return &go->transform();
    return nullptr;
}

void FreeCamMode::ToggleFreeCam() {
    if (isFreeCamMode_) {
        SetFreeCamMode(false);
        return;
    }
    // These checks turn away a press that comes before the spawn with a plain warning, so
    // enterFreeCam need not fail with an error.
    if (!cam && !FreeOrbitCamera::Instance) {
        Log::warning("[FreeCam] kamera lokal belum spawn");
        return;
    }
    if (!ResolveLocalMotor()) {
        Log::warning("[FreeCam] motor lokal belum spawn");
        return;
    }
    SetFreeCamMode(true);
}

void FreeCamMode::SetFreeCamMode(bool on) {
    if (on == isFreeCamMode_) return;
    isFreeCamMode_ = on;
    if (on) {
        // Entering fails only before the camera, the scripts or the panels are touched, so taking
        // the flag back is enough.
        if (!enterFreeCam()) isFreeCamMode_ = false;
    } else {
        exitFreeCam();
    }
}

void FreeCamMode::ForceExit() {
    if (!isFreeCamMode_) return;
    isFreeCamMode_ = false;
    exitFreeCam();
}

void FreeCamMode::ApplyOrbit(float dx, float dy) {
    orbitYaw_ += dx * orbitSpeed;
    // Yaw may grow without limit, as it simply wraps as an angle; pitch is held between its limits
    // so the camera cannot tip over the bike. Dragging up lowers the pitch and with it the camera.
    orbitPitch_ = std::clamp(orbitPitch_ - dy * orbitSpeed, minPitch, maxPitch);
}

// Positive metres move the camera away from the bike, negative ones bring it closer.
void FreeCamMode::ApplyZoom(float metres) { orbitDistance_ = std::clamp(orbitDistance_ + metres, minZoomDist, maxZoomDist); }

bool FreeCamMode::IsPointerOverUI(int fingerId) {
    EventSystem* es = EventSystem::current();
    return es && es->isPointerOverGameObject(fingerId);
}

bool FreeCamMode::enterFreeCam() {
    if (!cam) {
        if (FreeOrbitCamera* f = FreeOrbitCamera::Instance.get()) cam = f->getComponent<Camera>();
        if (!cam) cam = Camera::main();
    }
    Camera* c = cam.get();
    if (!c) {
        Log::error("[FreeCam] ❌ Camera ga ketemu — abort enter. Solusi: assign cam di Inspector, atau pastikan "
                   "FreeOrbitCamera.Instance ada di scene.");
        return false;
    }
    motorTarget_ = ResolveLocalMotor();
    if (!motorTarget_) {
        Log::error("[FreeCam] ❌ Motor lokal ga ketemu — abort enter. Cek: GameplayManager.playerMotorObject ada? Motor "
                   "punya tag 'PlayerMotor'?");
        return false;
    }
    // The pivot must be known before the orbit is worked out from the camera's present place.
    cacheMotorPivot();
    Transform& ct = c->transform();
    // Saved before the camera is detached and turned, since exitFreeCam returns it to exactly this
    // pose and parent.
    camOriginPos_ = ct.position();
    camOriginRot_ = ct.rotation();
    camOriginParent_ = ct.parent();
    camOriginFOV_ = c->fieldOfView;
    camTargetPos_ = camOriginPos_;
    // Detached with its world pose kept, so that a moving parent no longer carries the camera
    // along.
    ct.setParent(nullptr, true);
    // Starts the orbit from where the camera already stands, which avoids a jump on entering
    // unless a limit cuts in.
    initOrbitFromCurrentCamera();
    lookAtPivot();
    freeze();
    // Covers a follow camera that freeze did not find. It must come after freeze, which empties
    // the list first; an entry added earlier would be lost and the script would stay off after
    // leaving.
    if (FreeOrbitCamera* f = FreeOrbitCamera::Instance.get(); f && f->enabled()) {
        f->setEnabled(false);
        disabledCameraScripts_.push_back(f);
    }
    c->gameObject().setTag("MainCamera");
    targetFOV_ = freeCamFOV;
    setPanelsActive(false);
    terapkanNyetir(true);
    // Finger state from an earlier session is dropped, so an old finger cannot block the orbit and
    // the first pinch frame only measures.
    jariUI_.clear();
    jumlahBebasTadi_ = 0;
    if (GameObject* b = freeCamButtonObject.get()) b->setActive(false);
    if (GameObject* b = backButtonObject.get()) b->setActive(true);
    Log::info("[FreeCam] masuk");
    return true;
}

void FreeCamMode::exitFreeCam() {
    // Even if the camera is gone, the steps below still run, so scripts, panels and buttons come
    // back.
    if (Camera* c = cam.get()) {
        Transform& ct = c->transform();
        ct.setParent(camOriginParent_.get(), true);
        ct.setPositionAndRotation(camOriginPos_, camOriginRot_);
        camTargetPos_ = camOriginPos_;
        targetFOV_ = normalFOV;
    }
    unfreeze();
    setPanelsActive(true);
    terapkanNyetir(false);
    if (GameObject* b = freeCamButtonObject.get()) b->setActive(true);
    if (GameObject* b = backButtonObject.get()) b->setActive(false);
    Log::info("[FreeCam] keluar");
}

// Sets the pivot to the middle of the box around the bike's visible meshes, or to the bike's own
// position when no mesh qualifies.
void FreeCamMode::cacheMotorPivot() {
    Transform* m = motorTarget_.get();
    if (!m) return;
    bool any = false;
    Bounds box;
    for (MeshRenderer* r : m->gameObject().getComponentsInChildren<MeshRenderer>(true)) {
        if (!r->isRendering()) continue;
        r->syncFromScene();
        const Bounds b = r->bounds();
        // Skips boxes with a diagonal under 0.01, as empty meshes would pull the pivot towards
        // their position.
        if (b.size().sqrMagnitude() < 0.0001f) continue;
        if (!any) {
            // The first box is taken as it is; growing the default box would draw its own starting
            // point into the result.
            box = b;
            any = true;
        } else {
            box.encapsulate(b);
        }
    }
    motorPivot_ = any ? box.center : m->position();
    pivotCached_ = true;
}

void FreeCamMode::initOrbitFromCurrentCamera() {
    Camera* c = cam.get();
    if (!pivotCached_ || !c) return;
    const Vector3 offset = c->transform().position() - motorPivot_;
    const float d = offset.magnitude();
    // With the camera practically on the pivot there is no direction to read, and dividing by d
    // would fail, so a fixed orbit is used.
    if (d < 0.001f) {
        orbitDistance_ = 4;
        orbitYaw_ = 0;
        orbitPitch_ = 15;
        return;
    }
    orbitDistance_ = std::clamp(d, minZoomDist, maxZoomDist);
    orbitPitch_ = std::clamp(std::asin(std::clamp(offset.y / d, -1.0f, 1.0f)) * Mathf::Rad2Deg, minPitch, maxPitch);
    // Yaw is the direction the camera looks, opposite to its offset, hence the 180. An offset of
    // (0, 3, -8) has length 8.54, pitch asin(3 / 8.54) = 20.6 and yaw 180 + 180 = 360, the same as
    // 0: behind the pivot, looking along +z.
    orbitYaw_ = std::atan2(offset.x, offset.z) * Mathf::Rad2Deg + 180;
}

Vector3 FreeCamMode::computeOrbitPosition() const {
    const Camera* c = cam.get();
    if (!pivotCached_) return c ? c->transform().position() : Vector3::zero();
    // The inverse of initOrbitFromCurrentCamera: go back from the pivot against the view direction
    // by the distance. Without a pivot the camera's own position is returned, so it stays put.
    return motorPivot_ - (Quaternion::euler(orbitPitch_, orbitYaw_, 0) * Vector3::forward()) * orbitDistance_;
}

void FreeCamMode::lookAtPivot() {
    if (Camera* c = cam.get(); c && pivotCached_) c->transform().lookAt(motorPivot_, Vector3::up());
}

// Switches off the scripts that would also move the camera or change its field of view. Only those
// enabled now are recorded, so unfreeze does not turn on one that was off before.
void FreeCamMode::freeze() {
    disabledCameraScripts_.clear();
    Camera* c = cam.get();
    if (!c) return;
    std::vector<Behaviour*> calon;
    for (auto* b : findObjectsOfType<FreeOrbitCamera>()) calon.push_back(b);
    for (auto* b : findObjectsOfType<FreeFlyCamera>()) calon.push_back(b);
    for (auto* b : findObjectsOfType<CinematicCam>()) calon.push_back(b);
    for (auto* b : findObjectsOfType<CameraSpeedEffect>()) calon.push_back(b);
    for (Behaviour* b : calon) {
        if (!b->enabled()) continue;
        b->setEnabled(false);
        disabledCameraScripts_.push_back(b);
    }
}

void FreeCamMode::unfreeze() {
    for (auto& r : disabledCameraScripts_)
        if (Behaviour* b = r.get()) b->setEnabled(true);
    disabledCameraScripts_.clear();
}

void FreeCamMode::setPanelsActive(bool show) {
    for (auto& r : panelsToHide) {
        GameObject* p = r.get();
        if (!p) continue;
        // With TOMBOL_NYETIR the riding panel stays on screen when entering, so the bike can still
        // be ridden; showing skips nothing.
        if (!show && TOMBOL_NYETIR && p->name() == PANEL_NYETIR) continue;
        p->setActive(show);
    }
}

// Fades the riding panel to the value from CinematicCam::Tembus() while the mode is on and back to
// 1 after it. The CanvasGroup is found or added once and then kept.
void FreeCamMode::terapkanNyetir(bool masuk) {
    if (!cgNyetir_) {
        for (auto& r : panelsToHide) {
            GameObject* p = r.get();
            if (!p || p->name() != PANEL_NYETIR) continue;
            CanvasGroup* g = p->getComponent<CanvasGroup>();
            if (!g) g = p->addComponent<CanvasGroup>();
            cgNyetir_ = g;
        }
    }
    CanvasGroup* g = cgNyetir_.get();
    if (!g) return;
    const float mau = masuk && TOMBOL_NYETIR ? CinematicCam::Tembus() : 1.0f;
    if (std::fabs(g->alpha() - mau) > 1e-6f * std::max(1.0f, std::fabs(mau))) g->setAlpha(mau);
    // A faded panel must still take touches, so both switches are set whatever the alpha.
    g->setBlocksRaycasts(true);
    g->setInteractable(true);
}

void FreeCamMode::keluar(const char* alasan) {
    Log::warning(std::string("[FreeCam] ") + alasan + " — keluar otomatis");
    isFreeCamMode_ = false;
    exitFreeCam();
}

void FreeCamMode::lateUpdate() {
    const float dt = Time::deltaTime();
    // Stands before the mode check so that the field of view also eases back to normalFOV after
    // leaving.
    if (Camera* c = cam.get(); c && std::fabs(c->fieldOfView - targetFOV_) > 0.01f)
        c->fieldOfView += (targetFOV_ - c->fieldOfView) * Mathf::clamp01(dt * fovSmoothSpeed);
    if (!isFreeCamMode_) return;
    if (!cam) {
        if (FreeOrbitCamera* f = FreeOrbitCamera::Instance.get()) cam = f->getComponent<Camera>();
        if (!cam) cam = Camera::main();
        if (!cam) {
            keluar("kamera hilang");
            return;
        }
    }
    // The bike can be replaced during the mode. A new one is looked up and measured, and the mode
    // ends by itself if there is none.
    if (!motorTarget_) {
        motorTarget_ = ResolveLocalMotor();
        if (!motorTarget_) {
            keluar("motor hilang");
            return;
        }
        cacheMotorPivot();
    }
    // The pivot does not follow the bike each frame; it is measured again once the bike is more
    // than 5 away from it. Walking through every mesh each frame is avoided that way.
    if (pivotCached_ && (motorTarget_->position() - motorPivot_).magnitude() > 5) cacheMotorPivot();
    Camera* c = cam.get();
    if (c->gameObject().tag() != "MainCamera") c->gameObject().setTag("MainCamera");
    touchInput();
    mouseInput();
    camTargetPos_ = computeOrbitPosition();
    Transform& ct = c->transform();
    ct.setPosition(ct.position() + (camTargetPos_ - ct.position()) * Mathf::clamp01(dt * cameraSmoothSpeed));
    // Aimed after the move, from the new position, so the bike stays centred while the camera is
    // still easing.
    lookAtPivot();
}

void FreeCamMode::touchInput() {
    const auto& touches = Input::shared().touches();
    std::vector<const Touch*> bebas;
    for (const Touch& t : touches) {
        // Only the first frame of a touch decides whether it belongs to the UI. Such a finger is
        // ignored until it lifts, even when it slides off the button, and a finger that began
        // outside goes on orbiting over one.
        if (t.phase == TouchPhase::Began &&
            (CinematicCam::UIdiPosisi(t.position.x, t.position.y) || IsPointerOverUI(t.fingerId)))
            jariUI_.insert(t.fingerId);
        if (jariUI_.count(t.fingerId)) {
            // The lifting frame is skipped as well, so the end of a button press is not read as
            // the end of an orbit.
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) jariUI_.erase(t.fingerId);
            continue;
        }
        bebas.push_back(&t);
    }
    // Catches fingers whose end was never reported.
    if (touches.empty()) jariUI_.clear();
    const int n = static_cast<int>(bebas.size());
    if (n == 1) {
        const Touch& t = *bebas[0];
        switch (t.phase) {
            case TouchPhase::Began:
                touchStartPos_ = t.position;
                touchStartTime_ = Time::time();
                touchIsDrag_ = false;
                activeTouchId_ = t.fingerId;
                break;
            case TouchPhase::Moved:
                // After a pinch activeTouchId_ is -1, so the finger that stays down does not swing
                // the camera; a new touch has to begin first.
                if (t.fingerId != activeTouchId_) break;
                if (!touchIsDrag_ && (t.position - touchStartPos_).magnitude() > tapPixelThreshold) touchIsDrag_ = true;
                if (touchIsDrag_) ApplyOrbit(t.deltaPosition.x, t.deltaPosition.y);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                touchIsDrag_ = false;
                activeTouchId_ = -1;
                break;
            default: break;
        }
    } else if (n == 2) {
        const Touch& a = *bebas[0];
        const Touch& b = *bebas[1];
        const float d = (a.position - b.position).magnitude();
        // Two fingers zoom only if two were there in the previous frame as well and neither has
        // just landed. Otherwise the distance is merely noted below, as comparing it with an old
        // one would make the zoom jump.
        if (jumlahBebasTadi_ == 2 && a.phase != TouchPhase::Began && b.phase != TouchPhase::Began) {
            const bool gerak = a.phase == TouchPhase::Moved || b.phase == TouchPhase::Moved;
            if (gerak) {
                // Spreading the fingers from 200 to 210 pixels brings the camera closer by 10 *
                // pinchZoomSpeed. Changes of up to half a pixel are dropped as jitter.
                if (std::fabs(d - lastPinchDist_) > 0.5f)
                    orbitDistance_ = std::clamp(orbitDistance_ - (d - lastPinchDist_) * pinchZoomSpeed, minZoomDist,
                                                maxZoomDist);
                lastPinchDist_ = d;
            }
        } else {
            lastPinchDist_ = d;
            touchIsDrag_ = false;
            activeTouchId_ = -1;
        }
    }
    // Stored for any count. Three or more fingers do nothing, and going back to two starts the
    // measurement afresh.
    jumlahBebasTadi_ = n;
}

void FreeCamMode::mouseInput() {
    const Input& in = Input::shared();
    // Touches already drove the orbit this frame; the mouse they simulate must not add to it.
    if (in.touchCount() > 0) return;
    const float wheel = in.mouseScrollDelta().y;
    if (std::fabs(wheel) > 0.001f) orbitDistance_ = std::clamp(orbitDistance_ - wheel * scrollZoomSpeed, minZoomDist, maxZoomDist);
    if (in.getMouseButtonDown(0)) {
        if (IsPointerOverUI(-1)) {
            activeTouchId_ = -1;
            return;
        }
        touchStartPos_ = in.mousePosition();
        touchStartTime_ = Time::time();
        touchIsDrag_ = false;
        // -2 marks a drag by the mouse, -1 means none. A press that began on the UI leaves -1, so
        // holding and moving it does not orbit.
        activeTouchId_ = -2;
    } else if (in.getMouseButton(0) && activeTouchId_ == -2) {
        if (!touchIsDrag_ && (in.mousePosition() - touchStartPos_).magnitude() > tapPixelThreshold) touchIsDrag_ = true;
        if (touchIsDrag_) {
            orbitYaw_ += in.getAxis("Mouse X") * 30 * orbitSpeed;
            orbitPitch_ = std::clamp(orbitPitch_ - in.getAxis("Mouse Y") * 30 * orbitSpeed, minPitch, maxPitch);
        }
    }
    if (in.getMouseButtonUp(0)) {
        touchIsDrag_ = false;
        activeTouchId_ = -1;
    }
}

void FreeFlyCamera::start() {
    cam = getComponent<Camera>();
    const Vector3 e = transform().localEulerAngles();
    // The angles are kept as plain numbers from here on, and update writes them back whole with a
    // roll of 0.
    rotationX = e.x;
    rotationY = e.y;
}

void FreeFlyCamera::update() {
    const Input& in = Input::shared();
    const float dt = Time::deltaTime();
    float up = 0;
    if (in.getKey(KeyCode::E)) up = 1;
    // With E and Q both held, Q wins because it is read last.
    if (in.getKey(KeyCode::Q)) up = -1;
    const Vector3 dir = transform().right() * in.getAxis("Horizontal") + transform().forward() * in.getAxis("Vertical") +
                        transform().up() * up;
    const float speed = moveSpeed * (in.getKey(KeyCode::LeftShift) ? turboMultiplier : 1.0f);
    transform().setPosition(transform().position() + dir * speed * dt);
    if (!requireRightClick || in.getMouseButton(1)) {
        // The limit of 90 degrees either way stops the view from going over the top.
        rotationX = std::clamp(rotationX - in.getAxis("Mouse Y") * mouseSensitivity, -90.0f, 90.0f);
        rotationY += in.getAxis("Mouse X") * mouseSensitivity;
        transform().setLocalRotation(Quaternion::euler(rotationX, rotationY, 0));
    }
    if (Camera* c = cam.get(); c && in.mouseScrollDelta().y != 0)
        c->fieldOfView = std::clamp(c->fieldOfView + in.mouseScrollDelta().y * scrollSensitivity * -10, minFOV, maxFOV);
}

}  // namespace zup::game
