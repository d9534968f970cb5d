/*
 * Moves a family of follow cameras and turns touches, joystick and pinches into camera and player
 * motion. Input changes the angles and targetDistance, and the camera's placing step then eases
 * distance towards that target and sets the transform. The touch controls write into the same
 * angles, so both sides must keep currentY inside its limits. The networked variants first ask
 * whether the followed player or bike belongs to this player, and the bike's vlog view is passed
 * on to the other players by a remote call.
 */
#include "game/camera/kelotok/KelotokCameras.h"

#include <algorithm>
#include <cctype>

#include "game/camera/CameraServices.h"
#include "game/ride/BikeNetView.h"
#include "platform/audio/AudioListenerFollow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventData.h"

namespace zup::game::Kelotok {
namespace {

// Trims white space at both ends and lowers the letters, so " HeadCamTarget " and "headcamtarget"
// compare equal. Text made only of spaces comes back empty. The casts to unsigned char are needed
// because the cctype functions are undefined for negative values.
std::string rapi(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    std::string r = s.substr(a, b - a);
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// Camera and listener are switched together, so a view that is off doesn't go on steering the
// sound. A component the object lacks is skipped.
void nyalakanKamera(GameObject& go, bool on) {
    if (auto* c = go.getComponent<Camera>()) c->setEnabled(on);
    if (auto* l = go.getComponent<AudioListenerFollow>()) l->setEnabled(on);
}

// The view of an object is this player's: outside a room every object is.
bool milikSaya(const GameObject& go) {
    // The difference lies in objects without a network view: outside a room they count as this
    // player's, in a room they don't. With a view, id 0 or ownership is enough in either case.
    const BikeNetView* v = BikeNetView::of(go);
    if (!CameraServices::diRoom()) return !v || v->viewId() == 0 || v->isMine();
    return v && (v->viewId() == 0 || v->isMine());
}

}  // namespace

// Gives the first tagged object that passes the ownership test, or null when there is none. In a
// room several players share a tag, so a plain lookup by tag could return someone else.
GameObject* PemainLokal(const std::string& tag) {
    for (GameObject* go : GameObject::findGameObjectsWithTag(tag))
        if (milikSaya(*go)) return go;
    return nullptr;
}

// A positive dy lowers the pitch: from 45, a dy of 10 gives 35. The yaw is left to grow without
// wrapping, while the pitch stops at its limits.
void OrbitKamera::RotateCamera(float dx, float dy) {
    currentX += dx;
    currentY = std::clamp(currentY - dy, minYAngle, maxYAngle);
    if (tandaiManual_) isManualMove = true;
}

// Moves only the target; distance follows over the next frames in the placing step, so the zoom
// glides instead of jumping.
void OrbitKamera::SetZoom(float metres) { targetDistance = std::clamp(metres, zoomMin(), zoomMax()); }

void OrbitKamera::tempatRelatif() {
    Transform* t = lookAt.get();
    if (!t) return;
    // The scroll wheel obeys bolehGerak, but the placing below runs regardless, so a view that
    // takes no input still follows its target.
    if (bolehGerak())
        if (const float w = Input::shared().mouseScrollDelta().y; w != 0)
            targetDistance = std::clamp(targetDistance - w * zoomSpeed, zoomMin(), zoomMax());
    // Covers a share of the remaining gap each frame: from 5 towards 10 with smoothSpeed 5 and a
    // 0.02 s frame the share is 0.1, giving 5.5. Clamping the share to 1 keeps a long frame from
    // shooting past the target.
    distance += (targetDistance - distance) * Mathf::clamp01(Time::deltaTime() * smoothSpeed);
    // The target's own yaw is added, so the camera swings round with it and currentX is an angle
    // relative to its back. ThirdPersonCameraWalk leaves that yaw out and keeps its angle in the
    // world.
    const Quaternion rot = Quaternion::euler(currentY, t->eulerAngles().y + currentX, 0);
    transform().setPosition(t->position() + rot * Vector3{0, heightOffset, -distance});
    transform().lookAt(t->position() + Vector3::up() * heightOffset);
}

// These settings are written at start and so replace any given to the component earlier; the cars'
// and network cameras set theirs in the constructor, where a later assignment still counts.
void ThirdPersonCamera::start() {
    minYAngle = -8;
    rotationSmoothSpeed = 5;
    smoothSpeed = 0.4f;
    if (GameObject* m = GameObject::findWithTag(tagTarget))
        lookAt = &m->transform();
    else
        Log::warning("[Kelotok] tidak ada objek bertag '" + tagTarget + "' untuk kamera");
    // Begins with target and distance equal, so no zoom glide runs in the first frames.
    targetDistance = distance;
}

ThirdPersonCameraMobil::ThirdPersonCameraMobil() {
    minYAngle = -20;
    heightOffset = 2;
    minDistance = 2;
    maxDistance = 10;
    zoomSpeed = 2;
    smoothSpeed = 5;
    rotationSmoothSpeed = 10;
}

void ThirdPersonCameraMobil::start() {
    if (GameObject* m = GameObject::findWithTag("PlayerMobil")) lookAt = &m->transform();
    targetDistance = distance;
}

ThirdPersonCameraNet::ThirdPersonCameraNet() {
    minYAngle = -20;
    heightOffset = 2;
    minDistance = 2;
    maxDistance = 10;
    zoomSpeed = 2;
    smoothSpeed = 5;
}

// True only with a target that belongs to this player. RotateCamera and SetZoom below both pass
// through it, so input can't turn a view that follows someone else.
bool ThirdPersonCameraNet::bolehGerak() const {
    const Transform* t = lookAt.get();
    return t && milikSaya(t->gameObject());
}

void ThirdPersonCameraNet::RotateCamera(float dx, float dy) {
    if (bolehGerak()) OrbitKamera::RotateCamera(dx, dy);
}

void ThirdPersonCameraNet::SetZoom(float metres) {
    if (bolehGerak()) OrbitKamera::SetZoom(metres);
}

void ThirdPersonCameraNet::start() {
    GameObject* p = PemainLokal("PlayerWalk");
    if (p) lookAt = &p->transform();
    else Log::warning("No local player with tag 'PlayerWalk' found.");
    // Without a local player both the view and its listener go off, so this object doesn't draw or
    // steer the sound for nobody.
    nyalakanKamera(gameObject(), p != nullptr);
    targetDistance = distance;
}

void ThirdPersonCameraNet::lateUpdate() { tempatRelatif(); }

ThirdPersonCameraWalk::ThirdPersonCameraWalk() {
    minDistance = 2;
    maxDistance = 10;
    zoomSpeed = 0.6f;
    smoothSpeed = 0.6f;
    currentY = 45;
    // Keeps RotateCamera from raising isManualMove on this camera; CameraTouchControl::Putar makes
    // the same exception.
    tandaiManual_ = false;
}

// Searches depth first and tests the root itself before its children, so the first match in that
// order wins when a name occurs twice. Names are compared through rapi, which ignores case and
// outer spaces.
Transform* ThirdPersonCameraWalk::FindDeepChild(Transform& root, const std::string& name) {
    if (rapi(root.gameObject().name()) == rapi(name)) return &root;
    for (size_t i = 0; i < root.childCount(); ++i)
        if (Transform* t = FindDeepChild(*root.getChild(i), name)) return t;
    return nullptr;
}

// The test for playerHead comes first so that a missing head and a missing target, both null,
// don't pass for the head view.
bool ThirdPersonCameraWalk::lihatKepala() const { return playerHead && lookAt.get() == playerHead.get(); }
bool ThirdPersonCameraWalk::lihatMotor() const { return playerMotor && lookAt.get() == &playerMotor->transform(); }

// Looks up the walker, the motor and the head, and starts on the walker. The head is searched for
// inside the walker, so it needs the walker first, and aturKanvas comes last because it picks the
// canvas from lookAt.
void ThirdPersonCameraWalk::start() {
    playerWalk = GameObject::findWithTag("PlayerWalk");
    playerMotor = GameObject::findWithTag("PlayerMotor");
    if (!playerMotor) Log::warning("[Kelotok] tidak ada objek bertag 'PlayerMotor'");
    targetDistance = distance;
    if (GameObject* w = playerWalk.get()) {
        lookAt = &w->transform();
        playerHead = FindDeepChild(w->transform(), "HeadCamTarget");
        if (!playerHead) Log::error("[Kelotok] HeadCamTarget tidak ditemukan di pemain");
    } else {
        Log::error("Player with tag 'PlayerWalk' not found. Camera cannot initialize.");
    }
    aturKanvas();
}

// Hides all three canvases and then shows the one that fits the present target, so two can't stay
// on together. With no known target all remain hidden. It has to run after each change of lookAt.
void ThirdPersonCameraWalk::aturKanvas() {
    for (auto* c : {&canvasTombolSine, &canvasTurunMotor, &canvasHeadCameraMode})
        if (GameObject* g = c->get()) g->setActive(false);
    GameObject* on = nullptr;
    if (playerWalk && lookAt.get() == &playerWalk->transform()) on = canvasTombolSine.get();
    else if (lihatMotor()) on = canvasTurunMotor.get();
    else if (lihatKepala()) on = canvasHeadCameraMode.get();
    if (on) on->setActive(true);
}

// Goes round from walker to motor to head and back to the walker. A missing part is skipped:
// without a motor the walker leads to the head, and without a head the motor leads back to the
// walker. Any other target also returns to the walker.
void ThirdPersonCameraWalk::KameraMotor() {
    GameObject* walk = playerWalk.get();
    if (!walk) return;
    Transform* now = lookAt.get();
    if (now == &walk->transform()) {
        if (playerMotor) lookAt = &playerMotor->transform();
        else if (playerHead) lookAt = playerHead;
    } else if (lihatMotor()) {
        lookAt = playerHead ? playerHead.get() : &walk->transform();
    } else {
        lookAt = &walk->transform();
    }
    // The pan was made for the motor view, so it is dropped here and the next target starts
    // centred.
    cameraOffset = Vector3::zero();
    aturKanvas();
}

void ThirdPersonCameraWalk::ModeEdit() {
    for (auto* c : {&canvasTombolSine, &canvasTurunMotor, &canvasHeadCameraMode})
        if (GameObject* g = c->get()) g->setActive(false);
    if (GameObject* g = canvasModeEdit.get()) g->setActive(true);
    if (playerMotor) lookAt = &playerMotor->transform();
    // Only the Camera component is switched off; the object stays active, which lets
    // ModeEditNonaktif fetch the component again and turn it back on.
    if (auto* c = getComponent<Camera>()) c->setEnabled(false);
}

void ThirdPersonCameraWalk::ModeEditNonaktif() {
    if (GameObject* g = canvasTombolSine.get()) g->setActive(true);
    for (auto* c : {&canvasTurunMotor, &canvasHeadCameraMode, &canvasModeEdit})
        if (GameObject* g = c->get()) g->setActive(false);
    if (playerWalk) lookAt = &playerWalk->transform();
    if (auto* c = getComponent<Camera>()) c->setEnabled(true);
    // Has the last word over the canvases set above. When no walker exists and the target is still
    // the motor, it hides canvasTombolSine again and shows canvasTurunMotor.
    aturKanvas();
}

void ThirdPersonCameraWalk::update() {
    const float dt = Time::deltaTime();
    // Degrees for this frame, so a held button turns at the same rate at any frame rate. Opposite
    // buttons held together cancel out.
    const float step = rotationStep * dt;
    if (isRotatingLeft) currentX -= step;
    if (isRotatingRight) currentX += step;
    if (isRotatingUp) currentY += step;
    if (isRotatingDown) currentY -= step;
    currentY = std::clamp(currentY, minYAngle, maxYAngle);
    // Panning works in the motor view alone. In the other views the offset fades back to zero
    // instead, so a leftover shift disappears smoothly.
    if (lihatMotor() && !lihatKepala()) {
        Vector3 arah;
        if (isPanningLeft) arah -= transform().right();
        if (isPanningRight) arah += transform().right();
        if (isPanningUp) arah += transform().up();
        if (isPanningDown) arah -= transform().up();
        // Normalising keeps a diagonal pan as fast as a straight one, and the length test skips
        // the case of no button or opposite ones, where there is no direction to normalise.
        if (arah.sqrMagnitude() > 0) cameraOffset += arah.normalized() * panStep * dt;
    } else {
        cameraOffset = Vector3::lerp(cameraOffset, Vector3::zero(), Mathf::clamp01(dt * smoothSpeed));
    }
    if (Input::shared().getKeyDown(KeyCode::C)) KameraMotor();
}

// Places the camera after the frame's updates, using the angles and offset that update has just
// set. The yaw is a world angle here, so the walker can turn without dragging the view round.
void ThirdPersonCameraWalk::lateUpdate() {
    Transform* t = lookAt.get();
    if (!t) return;
    const Quaternion rot = Quaternion::euler(currentY, currentX, 0);
    // The head view sits exactly on the head point and takes just the rotation; zoom, height and
    // pan play no part, so it leaves before them.
    if (lihatKepala()) {
        transform().setPositionAndRotation(t->position(), rot);
        return;
    }
    if (const float w = Input::shared().mouseScrollDelta().y; w != 0)
        targetDistance = std::clamp(targetDistance - w * zoomSpeed, 2.0f, 10.0f);
    distance += (targetDistance - distance) * Mathf::clamp01(Time::deltaTime() * smoothSpeed);
    // The offset goes into both the position and the point looked at, so a pan slides the picture
    // sideways or up without tilting it.
    transform().setPosition(t->position() + rot * Vector3{0, heightOffset, -distance} + cameraOffset);
    transform().lookAt(t->position() + Vector3::up() * heightOffset + cameraOffset);
}

ThirdPersonCameraWalkMode::ThirdPersonCameraWalkMode() {
    minDistance = 2;
    maxDistance = 10;
    zoomSpeed = 1;
    smoothSpeed = 10;
    currentY = 0;
}

// Works in local space: the camera is put straight behind its parent at once, so no glide is seen
// on the first frame.
void ThirdPersonCameraWalkMode::start() {
    transform().setLocalPosition({0, heightOffset, -distance});
    targetDistance = distance;
}

void ThirdPersonCameraWalkMode::update() {
    const Input& in = Input::shared();
    // The mouse turns the view only while its button 1 is held; the scroll wheel below works at
    // any time.
    if (in.getMouseButton(1)) {
        currentX += in.getAxis("Mouse X") * rotationSensitivity;
        currentY = std::clamp(currentY - in.getAxis("Mouse Y") * rotationSensitivity, minYAngle, maxYAngle);
    }
    if (const float w = in.mouseScrollDelta().y; w != 0) targetDistance = std::clamp(targetDistance - w * zoomSpeed, 2.0f, 10.0f);
}

void ThirdPersonCameraWalkMode::lateUpdate() {
    const float k = Mathf::clamp01(Time::deltaTime() * smoothSpeed);
    distance += (targetDistance - distance) * k;
    transform().setLocalRotation(
        Quaternion::slerp(transform().localRotation(), Quaternion::euler(currentY, currentX, 0), Time::deltaTime() * smoothSpeed));
    // The resting place depends on height and distance alone, not on the angles, so the mouse
    // turns this camera where it stands and does not carry it round the parent.
    const Vector3 mau{0, heightOffset, -distance};
    transform().setLocalPosition(transform().localPosition() + (mau - transform().localPosition()) * k);
}

ThirdPersonCameraWalkNet::ThirdPersonCameraWalkNet() {
    minYAngle = -20;
    currentY = 45;
}

void ThirdPersonCameraWalkNet::start() {
    if (GameObject* p = PemainLokal("PlayerWalk")) {
        lookAt = &p->transform();
        return;
    }
    Log::warning("No local player found. Disabling camera components.");
    nyalakanKamera(gameObject(), false);
}

// Sets the place directly from distance, with no easing, zoom or height offset, and looks at the
// target's own origin. With currentY at 45 and a distance of 10 it stands about 7.07 above the
// target and as far behind.
void ThirdPersonCameraWalkNet::lateUpdate() {
    if (!lookAt)
        if (GameObject* p = PemainLokal("PlayerWalk")) lookAt = &p->transform();
    Transform* t = lookAt.get();
    if (!t) return;
    transform().setPosition(t->position() + Quaternion::euler(currentY, currentX, 0) * Vector3{0, 0, -distance});
    transform().lookAt(t->position());
}

// Touch surfaces.

void CameraTouchControl::onPointerDown(PointerEventData&) {
    if (bolehSentuh()) isTouching = true;
}

// Released without asking bolehSentuh, so a touch that began while allowed can't stay stuck when
// permission ends midway.
void CameraTouchControl::onPointerUp(PointerEventData&) { isTouching = false; }

void CameraTouchControl::onDrag(PointerEventData& e) {
    // Permission is asked again during the drag, so turning stops at once if it is lost while the
    // finger is still down.
    if (!isTouching || !bolehSentuh()) return;
    Putar(e.delta.x, e.delta.y);
}

// Turns a drag into angles: at a touchSensitivity of 0.2 a dx of 50 adds 10 degrees. The network
// camera goes through its own RotateCamera because that holds the ownership test; the others have
// their angles written straight in, with the same pitch limits.
void CameraTouchControl::Putar(float dx, float dy) {
    OrbitKamera* c = cameraControl.get();
    if (!c) return;
    if (auto* net = dynamic_cast<ThirdPersonCameraNet*>(c)) {
        net->RotateCamera(touchSensitivity * dx, touchSensitivity * dy);
        return;
    }
    c->currentX += touchSensitivity * dx;
    c->currentY = std::clamp(c->currentY - touchSensitivity * dy, c->minYAngle, c->maxYAngle);
    if (!dynamic_cast<ThirdPersonCameraWalk*>(c) && !dynamic_cast<ThirdPersonCameraWalkMode*>(c)) c->isManualMove = true;
}

void CameraTouchControl::start() {
    // Without joystick walking nothing here is looked up, and a mainCamera that was already
    // assigned is kept.
    if (!jalanJoystick) return;
    if (GameObject* p = GameObject::findWithTag(tagPemain)) player = &p->transform();
    if (GameObject* j = GameObject::find("Joystick")) joystick = j->getComponent<Joystick>();
    if (!mainCamera) mainCamera = Camera::main();
}

// Walks the player in the direction the camera sees. The stick is turned into world space by the
// camera and the height part is dropped, so a view that looks down doesn't push the player into
// the ground. A missing part or a centred stick leaves the player as is.
void CameraTouchControl::jalan() {
    Joystick* j = joystick.get();
    Transform* p = player.get();
    OrbitKamera* c = cameraControl.get();
    if (!j || !p || !c) return;
    const float h = j->Horizontal, v = j->Vertical;
    if (h == 0 && v == 0) return;
    const Vector3 d = c->transform().transformDirection(Vector3{h, 0, v});
    const Vector3 datar{d.x, 0, d.z};
    const float dt = Time::deltaTime();
    p->setPosition(p->position() + datar * moveSpeed * dt);
    // A direction close to zero has no heading to look along, so the rotation is left alone then.
    if (datar.sqrMagnitude() > 1e-8f)
        p->setRotation(Quaternion::slerp(p->rotation(), Quaternion::lookRotation(datar, Vector3::up()), dt * 10));
}

void CameraTouchControl::update() {
    if (jalanJoystick) jalan();
}

void CameraTouchControlMode::Pinch() {
    const auto& touches = Input::shared().touches();
    Camera* cam = mainCamera.get();
    if (touches.size() != 2 || !cam) return;
    const Touch& a = touches[0];
    const Touch& b = touches[1];
    // Rebuilds where both fingers were a frame ago by taking off their deltas. A gap that grows
    // from 100 to 150 gives -50, which at a zoomSpeed of 0.1 narrows the field of view by 5
    // degrees, so spreading the fingers zooms in.
    const float sebelum = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).magnitude();
    const float sekarang = (a.position - b.position).magnitude();
    cam->fieldOfView = std::clamp(cam->fieldOfView + (sebelum - sekarang) * zoomSpeed, minZoom, maxZoom);
}

void CameraTouchControlMode::update() {
    jalan();
    Pinch();
}

// Finds the vlog camera, hides it and ties the switch button to PanggilKameraVlog. False means
// there is no active vlog camera; a missing button still gives true, since the camera itself is
// ready and can be switched from code.
bool CameraTouchControlMotor::pasangVlog() {
    GameObject* vlog = GameObject::find("CameraVlog");
    if (!vlog || !vlog->activeInHierarchy()) {
        Log::error("Camera Vlog tidak ditemukan sebagai child dari Camera Controller!");
        return false;
    }
    cameraVlog = vlog;
    vlog->setActive(false);
    if (auto* c = vlog->getComponent<Camera>()) c->setEnabled(false);
    GameObject* tombol = GameObject::find("Switch_Camera");
    Button* b = tombol ? tombol->getComponent<Button>() : nullptr;
    if (!b) {
        Log::error("[Kelotok] tombol 'Switch_Camera' tidak ditemukan");
        return true;
    }
    // The button may outlive this component, so the listener holds a Ref and does nothing once it
    // is gone.
    Ref<CameraTouchControlMotor> self = this;
    b->onClick().addListener([self] {
        if (CameraTouchControlMotor* s = self.get()) s->PanggilKameraVlog();
    });
    return true;
}

void CameraTouchControlMotor::start() { pasangVlog(); }

// Switches the two views in opposite directions, so the orbit camera's object is off while the
// vlog one is on. The flag is set last and records the view that was asked for; the next toggle
// starts from it.
void CameraTouchControlMotor::terapkanVlog(bool on) {
    GameObject* vlog = cameraVlog.get();
    OrbitKamera* orbit = cameraControl.get();
    if (orbit) orbit->gameObject().setActive(!on);
    if (vlog) {
        vlog->setActive(on);
        if (auto* c = vlog->getComponent<Camera>()) c->setEnabled(on);
    }
    isVlogCameraActive = on;
}

void CameraTouchControlMotor::PanggilKameraVlog() {
    if (!cameraVlog) {
        Log::error("Camera Vlog tidak ditemukan di scene!");
        return;
    }
    terapkanVlog(!isVlogCameraActive);
}

BikeNetView* CameraTouchControlMotorNet::view() const {
    GameObject* b = bikeObject.get();
    return b ? BikeNetView::of(*b) : nullptr;
}

// Touches count for the owner of the bike, and only in the orbit view; while the vlog camera is
// on, a drag turns nothing.
bool CameraTouchControlMotorNet::bolehSentuh() const {
    const BikeNetView* v = view();
    return v && v->isMine() && !isVlogCameraActive;
}

void CameraTouchControlMotorNet::start() {
    // Only this player's bike: in a room the first tagged bike may be anyone's.
    bikeObject = PemainLokal("PlayerMotor");
    BikeNetView* v = view();
    if (v) {
        Ref<CameraTouchControlMotorNet> self = this;
        // Registered ahead of the ownership test below. The Ref guards against a call that arrives
        // after this component is gone; a call without arguments is ignored, and an argument that
        // isn't a bool reads as false.
        token_ = v->addCallHandler(RPC, [self](const NetArray& args, const NetMessageInfo& info) {
            CameraTouchControlMotorNet* s = self.get();
            if (s && !args.empty()) s->TerimaSync(args[0].asBool().value_or(false), info.senderActor);
        });
    }
    if (!v || !v->isMine()) {
        Log::warning("[Kelotok] motor ini bukan milik pemain lokal, kamera vlog tidak dipasang");
        return;
    }
    pasangVlog();
}

// A token exists only if start registered the handler, so a component without a view has nothing
// to take back.
void CameraTouchControlMotorNet::onDestroy() {
    if (token_)
        if (BikeNetView* v = view()) v->removeCallHandler(token_);
}

void CameraTouchControlMotorNet::PanggilKameraVlog() {
    BikeNetView* v = view();
    if (!v || !v->isMine()) return;
    if (!cameraVlog) {
        Log::error("Camera Vlog tidak ditemukan di scene!");
        return;
    }
    // Worked out before the switch, since SyncCameraState changes the flag. The others get the
    // wanted state itself and not a toggle, so receiving it twice does no harm. The call doesn't
    // come back to the sender, which is why the change is applied here as well.
    const bool mau = !isVlogCameraActive;
    v->sendToOthersBuffered(RPC, NetArray{NetValue(mau)});  // joiners see the present view too
    SyncCameraState(mau);
}

// An owner number of 0 or below means nobody owns the bike, and then even a sender with the same
// number is turned away.
void CameraTouchControlMotorNet::TerimaSync(bool on, int senderActor) {
    const BikeNetView* v = view();
    // Only the bike's owner switches its vlog camera; anyone else's call is refused.
    if (!v || v->ownerActor() <= 0 || senderActor != v->ownerActor()) {
        Log::warning("[Kelotok] SyncCameraState dari bukan pemilik ditolak");
        return;
    }
    SyncCameraState(on);
}

void CameraTouchControlMotorNet::SyncCameraState(bool on) { terapkanVlog(on); }

bool CameraTouchControlNet::bolehSentuh() const {
    const Transform* p = player.get();
    const bool ok = p && milikSaya(p->gameObject());
    if (!ok) Log::warning("[Kelotok] sentuhan bukan untuk pemain lokal");
    return ok;
}

// Sets the player first and then the parts found by name. Any of those may remain empty, and
// update checks for them before it walks.
void CameraTouchControlNet::AssignLocalPlayer() {
    GameObject* p = PemainLokal("PlayerWalk");
    if (!p) {
        Log::warning("[Kelotok] pemain lokal bertag 'PlayerWalk' belum ada");
        return;
    }
    player = &p->transform();
    if (GameObject* c = GameObject::find("Camera Controller")) cameraControl = c->getComponent<ThirdPersonCameraWalkNet>();
    else Log::warning("[Kelotok] 'Camera Controller' tidak ditemukan");
    if (GameObject* j = GameObject::find("Joystick")) joystick = j->getComponent<Joystick>();
    else Log::warning("[Kelotok] 'Joystick' tidak ditemukan");
    if (!mainCamera) mainCamera = Camera::main();
}

void CameraTouchControlNet::start() { AssignLocalPlayer(); }

void CameraTouchControlNet::update() {
    // Tries again each frame until the local player exists, so one that spawns after start is
    // still picked up.
    if (!player) AssignLocalPlayer();
    if (!joystick || !cameraControl) {
        std::string hilang = "Missing component(s): ";
        if (!joystick) hilang += "joystick, ";
        if (!cameraControl) hilang += "cameraControl";
        Log::warning(hilang);
        return;
    }
    const Transform* p = player.get();
    // Ownership is tested again every frame, so the joystick stops moving the player as soon as it
    // no longer belongs here.
    if (!p || !milikSaya(p->gameObject())) return;
    jalan();
}

void CameraTouchControlNet::Pinch() {
    const Transform* p = player.get();
    const auto& touches = Input::shared().touches();
    Camera* cam = mainCamera.get();
    // The zoom needs a player owned here, exactly two fingers and a camera; a third finger pauses
    // it.
    if (!p || !milikSaya(p->gameObject()) || touches.size() != 2 || !cam) return;
    const Touch& a = touches[0];
    const Touch& b = touches[1];
    const float sebelum = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).magnitude();
    const float sekarang = (a.position - b.position).magnitude();
    cam->fieldOfView = std::clamp(cam->fieldOfView + (sebelum - sekarang) * zoomSpeed, minZoom, maxZoom);
}

}  // namespace zup::game::Kelotok
