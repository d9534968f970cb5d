/*
 * Turns the mouse wheel and a two-finger pinch into zoom steps for the kit's follow camera, and
 * shares a walker's view direction with the other players in a room. For zoom, each touch is first
 * sorted into button or free finger, and the change in distance between two free fingers goes to
 * the kit's Zoom hook. For head look, the local copy stores the camera's direction relative to its
 * body, the net view streams it as three floats, and a remote copy checks, smooths and turns it
 * back into a world point for its head tracker.
 */
#include "game/camera/WalkingCameraHelpers.h"

#include <cmath>

#include "game/camera/CameraServices.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"

namespace zup::game {

// Only the front hit decides, so a panel lying over a button hides it. The search goes up through
// the parents, so a press on a button's label or icon counts as the button.
bool MobilePCZoom::KenaTombol(const Vector2& screen) {
    EventSystem* es = EventSystem::current();
    if (!es) return false;
    const auto hits = es->raycastAll(screen);
    if (hits.empty() || !hits.front().gameObject) return false;
    return hits.front().gameObject->getComponentInParent<Selectable>() != nullptr;
}

// A finger is judged where it lands and keeps that verdict until it lifts, so one that slides off
// a button still doesn't pinch.
void MobilePCZoom::CatatJariTombol() {
    const auto& touches = Input::shared().touches();
    for (const Touch& t : touches) {
        if (t.phase == TouchPhase::Began) {
            if (KenaTombol(t.position))
                jariTombol_.insert(t.fingerId);
            else
                jariTombol_.erase(t.fingerId);
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            jariTombol_.erase(t.fingerId);
        }
    }
    // Drops ids whose end phase was not seen; a reused id would otherwise stay barred from
    // zooming.
    if (touches.empty()) jariTombol_.clear();
}

void MobilePCZoom::update() {
    // Runs before the early returns below, so a button press is recorded even while a single
    // finger is down.
    if (abaikanJariDiTombol) CatatJariTombol();
    if (!KitKameraJalan::Zoom) return;
    const Input& in = Input::shared();
    if (const float wheel = in.mouseScrollDelta().y; wheel != 0) KitKameraJalan::Zoom(wheel * pcZoomSpeed);
    const auto& touches = in.touches();
    if (touches.size() < 2) return;
    // At 0.35 on a screen 1000 wide, touches left of x = 350 are left to the joystick.
    const float batas = joystickZoneWidth * static_cast<float>(in.screenWidth());
    const Touch* pasangan[2] = {nullptr, nullptr};
    int n = 0;
    for (const Touch& t : touches) {
        if (t.position.x < batas) continue;
        if (abaikanJariDiTombol && jariTombol_.count(t.fingerId)) continue;
        pasangan[n++] = &t;
        if (n == 2) break;
    }
    if (n < 2) return;
    const Touch& a = *pasangan[0];
    const Touch& b = *pasangan[1];
    // Rebuilds last frame's gap from the deltas, so no state is kept between frames. A gap growing
    // from 200 to 230 gives 30 * 0.01 = 0.3, which zooms nearer.
    const float sebelum = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).magnitude();
    const float sekarang = (a.position - b.position).magnitude();
    KitKameraJalan::Zoom((sekarang - sebelum) * mobileZoomSpeed);
}

Camera* WalkingHeadLookSync::GetCam() {
    if (!cam_ || !cam_->isActiveAndEnabled()) cam_ = Camera::main();
    return cam_.get();
}

bool WalkingHeadLookSync::Terima(float x, float y, float z) {
    // A peer's stream is outside input: a non-finite direction would spread NaN into the head.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return false;
    // Nor is a zero one a direction: it would leave the head nothing to turn towards.
    const double panjang2 = double(x) * x + double(y) * y + double(z) * z;
    // The limit is on the squared length, so it refuses directions shorter than 0.01. The sum is
    // taken in double because squaring a large finite float could overflow.
    if (panjang2 < 0.0001) return false;
    netDir_ = Vector3{x, y, z};
    return true;
}

void WalkingHeadLookSync::awake() {
    head_ = getComponentInChildren<KepalaPelacak>(true);
    if (!head_) {
        setEnabled(false);
        return;
    }
    if (BikeNetView* v = BikeNetView::of(gameObject())) {
        Ref<WalkingHeadLookSync> self = this;
        token_ = v->addObserved(
            [self](NetStreamWriter& w) {
                const Vector3 d = self ? self->sendDir_ : Vector3{0, 0, 1};
                w.sendNext(d.x);
                w.sendNext(d.y);
                w.sendNext(d.z);
            },
            [self](NetStreamReader& r, const NetMessageInfo&) {
                // A value that is not a float becomes NaN, which Terima refuses. All three are
                // read before that check, in the order the writer sends them.
                const float x = r.receiveNext().asFloat().value_or(NAN);
                const float y = r.receiveNext().asFloat().value_or(NAN);
                const float z = r.receiveNext().asFloat().value_or(NAN);
                if (WalkingHeadLookSync* s = self.get()) s->Terima(x, y, z);
            });
    }
}

void WalkingHeadLookSync::onDestroy() {
    if (token_)
        if (BikeNetView* v = BikeNetView::of(gameObject())) v->removeObserved(token_);
}

void WalkingHeadLookSync::start() {
    const BikeNetView* v = BikeNetView::of(gameObject());
    isRemote_ = CameraServices::diRoom() && v && v->viewId() != 0 && !v->isMine();
    if (isRemote_)
        if (KepalaPelacak* h = head_.get()) h->ikutKamera = false;
}

void WalkingHeadLookSync::lateUpdate() {
    KepalaPelacak* h = head_.get();
    if (!h) return;
    if (!KEPALA_IKUT_KAMERA) {
        if (h->ikutKamera) h->ikutKamera = false;
        // Peers get straight ahead again instead of the last direction looked at.
        sendDir_ = Vector3{0, 0, 1};
        return;
    }
    Transform* bone = h->headBone.get();
    if (!bone) return;
    if (isRemote_) {
        h->dilepas = true;
        // At 60 frames a second the factor is 12 / 60 = 0.2, a fifth of the remaining turn per
        // frame.
        smDir_ = Vector3::slerp(smDir_, netDir_, Time::deltaTime() * smooth);
        const Vector3 dunia = transform().rotation() * smDir_;
        if (dunia.sqrMagnitude() >= 0.0001f)
            h->SetLookAt(bone->position() + dunia.normalized() * lookDistance, h->freeHeadWeight, h->freeBodyWeight);
        return;
    }
    if (Camera* c = GetCam()) {
        // Sent relative to the body, since the receiver applies its own copy's rotation.
        const Vector3 lokal = transform().inverseTransformDirection(c->transform().forward());
        if (lokal.sqrMagnitude() > 0.0001f) sendDir_ = lokal.normalized();
    }
}

}  // namespace zup::game
