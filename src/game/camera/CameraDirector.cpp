/*
 * Runs the view switch as a small state machine: SetMode leaves the old view, enters the new one
 * and refreshes the label, and a view that can't be entered falls back to third person. While the
 * handlebar view is on, lateUpdate checks the anchor and camera, turns touch or mouse drags into
 * yaw and pitch, and then places the camera on the bike. The bike's own button controller hands
 * its presses to the director and swaps two cameras itself when there is none.
 */
#include "game/camera/CameraDirector.h"

#include <algorithm>
#include <cmath>

#include "game/camera/CameraServices.h"
#include "game/camera/FreeCamMode.h"
#include "game/camera/FreeOrbitCamera.h"
#include "game/catalogue/MotorModManager.h"
#include "game/shell/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace zup::game {

void CameraDirector::awake() {
    // The first director stays registered; a later one removes just its own component, not its
    // game object.
    if (CameraDirector* other = Instance.get(); other && other != this) {
        destroy(this);
        return;
    }
    Instance = this;
}

void CameraDirector::onDestroy() {
    // A duplicate destroyed by awake also comes through here and must not clear the first
    // director's registration.
    if (Instance.get() == this) Instance.reset();
}

const char* CameraDirector::LabelFor(CamMode mode) {
    switch (mode) {
        case CamMode::FPV: return "Kamera: POV Stang";
        case CamMode::FreeCam: return "Kamera: Bebas";
        default: return "Kamera: Normal";
    }
}

void CameraDirector::updateLabel() {
    if (Text* t = modeLabel.get()) t->setText(LabelFor(mode_));
}

void CameraDirector::SetMode(CamMode mode) {
    leave(mode_);
    // Set before enter, because a failing enter overwrites it through fallBack. Set afterwards, it
    // would name a view that never came up. The label is drawn from mode_ for the same reason.
    mode_ = mode;
    enter(mode);
    updateLabel();
}

void CameraDirector::CycleMode() {
    switch (mode_) {
        case CamMode::ThirdPerson: SetMode(CamMode::FPV); break;
        case CamMode::FPV: SetMode(CamMode::FreeCam); break;
        default: SetMode(CamMode::ThirdPerson); break;
    }
}

void CameraDirector::ToggleFPV() { SetMode(mode_ == CamMode::FPV ? CamMode::ThirdPerson : CamMode::FPV); }

Camera* CameraDirector::MainCam() {
    // The follow camera is the one that draws; a camera kept from before it existed (or another
    // player's switched-off copy) would take the handlebar view where no one sees it.
    if (FreeOrbitCamera* f = FreeOrbitCamera::Instance.get(); f && !f->IsRemoteCamera())
        if (Camera* c = f->getComponent<Camera>(); c && c->gameObject().activeInHierarchy()) cam_ = c;
    // Catches both a missing camera and a cached one that has been switched off. The result can
    // still be null, so callers check it.
    if (Camera* c = cam_.get(); !c || !c->gameObject().activeInHierarchy()) cam_ = Camera::main();
    return cam_.get();
}

void CameraDirector::leave(CamMode old) {
    if (old == CamMode::FPV) {
        // Uses the remembered rider, not the bike, so the rider can be shown again even when the
        // bike or its anchor has gone.
        hideRider(false);
        anchor_.reset();
        motor_.reset();
    }
    if (FreeCamMode* f = FreeCamMode::Instance.get(); f && f->IsActive()) f->SetFreeCamMode(false);
}

void CameraDirector::enter(CamMode mode) {
    switch (mode) {
        case CamMode::ThirdPerson:
            if (FreeOrbitCamera* f = FreeOrbitCamera::Instance.get()) f->setEnabled(true);
            if (Camera* c = MainCam()) c->gameObject().setTag("MainCamera");
            Log::info("[CamDirector] mode ThirdPerson");
            break;
        case CamMode::FPV: {
            Camera* c = MainCam();
            // Both lookups come before the follow camera is disabled and the rider hidden, so a
            // cancelled entry has neither of these to undo.
            if (!c) {
                Log::warning("[CamDirector] Kamera utama ga ketemu — FPV batal.");
                fallBack();
                return;
            }
            if (!resolveAnchor()) {
                Log::warning("[CamDirector] Anchor '" + fpvAnchorName + "' ga ketemu di motor lokal — FPV batal.");
                fallBack();
                return;
            }
            if (FreeOrbitCamera* f = FreeOrbitCamera::Instance.get()) f->setEnabled(false);
            c->gameObject().setTag("MainCamera");
            // Drag state and angles start from zero, so the view opens straight along the anchor
            // and a finger followed in an earlier session is forgotten.
            lookDragging_ = false;
            lookYaw_ = lookPitch_ = 0;
            lookFinger_ = -1;
            lookIsDrag_ = false;
            placeFpv();
            hideRider(true);
            // Which camera took the view, and whether it draws at all.
            Log::info("[CamDirector] mode FPV (kamera " + c->gameObject().name() +
                      (c->isActiveAndEnabled() ? "" : " yang mati") + ", motor " + motor_->gameObject().name() + ")");
            break;
        }
        case CamMode::FreeCam:
            if (FreeCamMode* f = FreeCamMode::Instance.get()) {
                f->SetFreeCamMode(true);
                Log::info("[CamDirector] mode FreeCam");
            } else {
                Log::warning("[CamDirector] FreeCamMode ga ada di scene — balik ThirdPerson.");
                fallBack();
            }
            break;
    }
}

// Enters third person directly instead of through SetMode, since leave has already run for the
// previous view. This can't recurse further: the third person branch has no failure path.
void CameraDirector::fallBack() {
    mode_ = CamMode::ThirdPerson;
    enter(mode_);
    updateLabel();
}

// Depth-first and in child order, with the root itself tested first, so the first of several equal
// names wins.
Transform* CameraDirector::FindDeepChild(Transform& root, const std::string& name) {
    if (root.gameObject().name() == name) return &root;
    for (size_t i = 0; i < root.childCount(); ++i)
        if (Transform* t = FindDeepChild(*root.getChild(i), name)) return t;
    return nullptr;
}

bool CameraDirector::resolveAnchor() {
    // With both references held, the per-frame call costs no search. If the bike is found but
    // lacks the anchor, motor_ stays set and anchor_ empty, so the next call searches again.
    if (anchor_ && motor_) return true;
    Transform* motor = ResolveLocalMotor();
    if (!motor) {
        anchor_.reset();
        motor_.reset();
        return false;
    }
    motor_ = motor;
    anchor_ = FindDeepChild(*motor, fpvAnchorName);
    return static_cast<bool>(anchor_);
}

Transform* CameraDirector::ResolveLocalMotor() const {
    GameplayManager* gm = GameplayManager::Instance.get();
    GameObject* spawned = gm ? gm->playerMotorObject.get() : nullptr;
    // In a room, a bike with a local view that isn't another player's comes before the spawned
    // one. Without such a bike the spawned one is used or null is returned; the tag search below
    // is never reached, as a tag says nothing about the owner.
    if (CameraServices::diRoom()) {
        for (MotorModManager* mm : findObjectsOfType<MotorModManager>())
            if (CameraServices::viewLokalAda(mm->gameObject()) && !CameraServices::viewOrangLain(mm->gameObject()))
                return &mm->transform();
        return spawned ? &spawned->transform() : nullptr;
    }
    // Outside a room the order is reversed: the spawned bike first, then a bike not marked as
    // another player's, then the tag.
    if (spawned) return &spawned->transform();
    for (MotorModManager* mm : findObjectsOfType<MotorModManager>())
        if (!CameraServices::viewOrangLain(mm->gameObject())) return &mm->transform();
    if (GameObject* go = GameObject::findWithTag(GameplayManager::TAG_MOTOR)) return &go->transform();
    return nullptr;
}

GameObject* CameraDirector::ResolveRiderAvatar() const {
    Transform* motor = ResolveLocalMotor();
    if (!motor) return nullptr;
    // Both hooks are optional. A null answer from the first moves on to the second.
    if (CameraServices::DummyRider)
        if (GameObject* d = CameraServices::DummyRider(motor->gameObject())) return d;
    if (CameraServices::CariAvatarUtama) return CameraServices::CariAvatarUtama(motor->gameObject());
    return nullptr;
}

void CameraDirector::hideRider(bool hide) {
    if (!fpvHideRiderBody) return;
    auto fungsi = CameraServices::SetHideForFpv ? CameraServices::SetHideForFpv : SembunyikanKepalaFpv;
    if (hide) {
        // Remembered so that showing acts on the same object that was hidden, even if another
        // rider would be found by then.
        if (!rider_) rider_ = ResolveRiderAvatar();
        if (GameObject* r = rider_.get()) fungsi(*r, true);
    } else {
        if (GameObject* r = rider_.get()) fungsi(*r, false);
        rider_.reset();
    }
}

bool CameraDirector::IsOverInteractiveUI(const Vector2& screen) {
    EventSystem* es = EventSystem::current();
    // Without an event system no point counts as UI, so a press there may start a look drag.
    if (!es) return false;
    for (const RaycastResult& hit : es->raycastAll(screen)) {
        GameObject* go = hit.gameObject.get();
        if (go && (go->getComponentInParent<Selectable>() || go->getComponentInParent<ScrollRect>())) return true;
    }
    return false;
}

void CameraDirector::AddLook(float dx, float dy) {
    // With the default sensitivity of 0.15, a drag of 100 to the right adds 15 to the yaw, and one
    // of 800 would add 120 but stops at 110. Pitch subtracts dy, so a positive dy lowers it.
    lookYaw_ = std::clamp(lookYaw_ + dx * fpvLookSensitivity, -fpvYawClamp, fpvYawClamp);
    lookPitch_ = std::clamp(lookPitch_ - dy * fpvLookSensitivity, -fpvPitchClamp, fpvPitchClamp);
}

void CameraDirector::RecenterLook() {
    if (fpvRecenterSpeed <= 0) return;
    // At the default 150 per second, a yaw of 110 takes about 0.73 s to return and a pitch of 55
    // about 0.37 s; each axis stops at zero by itself. A speed of zero or less leaves the view
    // where it was let go.
    const float step = fpvRecenterSpeed * Time::deltaTime();
    lookYaw_ = Mathf::moveTowards(lookYaw_, 0, step);
    lookPitch_ = Mathf::moveTowards(lookPitch_, 0, step);
}

void CameraDirector::placeFpv() {
    Transform* a = anchor_.get();
    Camera* c = MainCam();
    if (!a || !c) return;
    // The offset is in the anchor's own space, so it leans and turns with the bike. The look
    // rotation comes last in the product and therefore turns within the mounted view's axes, not
    // the world's.
    c->transform().setPositionAndRotation(a->transformPoint(fpvPositionOffset),
                                          a->rotation() * Quaternion::euler(fpvEulerOffset) *
                                              Quaternion::euler(lookPitch_, lookYaw_, 0));
}

void CameraDirector::lateUpdate() {
    if (mode_ != CamMode::FPV) return;
    // The bike or the camera can vanish during the ride. Going through SetMode shows the rider
    // again and turns the follow camera back on.
    if (!resolveAnchor() || !MainCam()) {
        SetMode(CamMode::ThirdPerson);
        return;
    }
    // Input comes before placement, so this frame's drag is visible in this frame.
    handleLook();
    placeFpv();
    if (Camera* c = MainCam(); c && c->gameObject().tag() != "MainCamera") c->gameObject().setTag("MainCamera");
}

void CameraDirector::handleLook() {
    if (!fpvLookEnabled) {
        RecenterLook();
        return;
    }
    const Input& in = Input::shared();
    const auto& touches = in.touches();
    // Every path in this block returns, so the mouse code below doesn't run while there are
    // touches.
    if (!touches.empty()) {
        const Touch* look = nullptr;
        if (lookFinger_ >= 0) {
            for (const Touch& t : touches)
                if (t.fingerId == lookFinger_) look = &t;
            // The followed finger can be missing without an Ended phase having been seen. Clearing
            // it here lets a new finger take over in the same frame.
            if (!look) {
                lookFinger_ = -1;
                lookIsDrag_ = false;
            }
        }
        if (lookFinger_ < 0) {
            for (const Touch& t : touches) {
                // A finger is taken up only as it lands and away from interactive UI, so one that
                // began on a button and slid off can't turn the view.
                if (t.phase == TouchPhase::Began && !IsOverInteractiveUI(t.position)) {
                    look = &t;
                    break;
                }
            }
            if (!look) {
                RecenterLook();
                return;
            }
            lookFinger_ = look->fingerId;
            lookStartPos_ = lookLastPos_ = look->position;
            lookIsDrag_ = false;
        }
        if (look->phase == TouchPhase::Ended || look->phase == TouchPhase::Canceled) {
            lookFinger_ = -1;
            lookIsDrag_ = false;
            RecenterLook();
            return;
        }
        const Vector2 d = look->position - lookLastPos_;
        // Updated even before the drag threshold is passed, so the view doesn't jump when it is.
        // With three moves of 5 in one direction, the third reaches 15, over 12, and just its own
        // 5 is applied.
        lookLastPos_ = look->position;
        if (!lookIsDrag_ && (look->position - lookStartPos_).magnitude() > 12) lookIsDrag_ = true;
        // A finger that has not yet moved more than 12 from its start doesn't hold the view, which
        // keeps springing back. Once it is a drag, a still finger holds the view.
        if (!lookIsDrag_) {
            RecenterLook();
            return;
        }
        AddLook(d.x, d.y);
        return;
    }
    // Mouse on the desktop.
    if (in.getMouseButtonDown(0) && !IsOverInteractiveUI(in.mousePosition())) {
        lookDragging_ = true;
        // The press just records the position, so the first drag step is measured from here.
        // Unlike touch, the mouse has no threshold.
        lookLastPos_ = in.mousePosition();
        RecenterLook();
        return;
    }
    if (lookDragging_ && in.getMouseButton(0)) {
        const Vector2 d = in.mousePosition() - lookLastPos_;
        lookLastPos_ = in.mousePosition();
        AddLook(d.x, d.y);
        return;
    }
    lookDragging_ = false;
    RecenterLook();
}

void DriverCameraController::start() {
    // Another player's bike must not hook itself to the local player's button.
    if (CameraServices::diRoom() && CameraServices::viewOrangLain(gameObject())) return;
    if (!driverCamera) {
        Transform* child = transform().find("DriverCamera_Stang");
        if (child) driverCamera = child->gameObject().getComponent<Camera>();
        if (!child) Log::warning("[DriverCamera] Child 'DriverCamera_Stang' tidak ditemukan di " + gameObject().name());
    }
    mainCamera = Camera::main();
    if (Camera* d = driverCamera.get()) d->gameObject().setActive(false);
    GameObject* tombol = GameObject::find("kamerasupir");
    // An inactive button counts as missing, and since the lookup happens once, activating it later
    // doesn't connect it.
    Button* b = tombol && tombol->activeInHierarchy() ? tombol->getComponent<Button>() : nullptr;
    if (!b) {
        Log::warning("[DriverCamera] Button 'kamerasupir' tidak ditemukan di scene.");
        return;
    }
    // The listener holds a reference it checks on each press rather than a bare pointer, because
    // the scene's button may outlast this bike.
    Ref<DriverCameraController> self = this;
    b->onClick().addListener([self] {
        if (DriverCameraController* d = self.get()) d->ToggleDriverCamera();
    });
}

void DriverCameraController::ToggleDriverCamera() {
    if (CameraDirector* d = CameraDirector::Instance.get()) {
        // With a director, isDriverCamActive and the two cameras are left alone; the flag tracks
        // just the swap below.
        d->ToggleFPV();
        return;
    }
    isDriverCamActive = !isDriverCamActive;
    if (Camera* m = mainCamera.get()) m->gameObject().setActive(!isDriverCamActive);
    if (Camera* d = driverCamera.get()) d->gameObject().setActive(isDriverCamActive);
}

// Resets the local swap only and doesn't change the director's mode.
void DriverCameraController::ResetToDefaultCamera() {
    isDriverCamActive = false;
    if (Camera* m = mainCamera.get()) m->gameObject().setActive(true);
    if (Camera* d = driverCamera.get()) d->gameObject().setActive(false);
}

}  // namespace zup::game
