// The editor's orbit camera, its pivot on the bike and its touch and mouse input.
#include <cmath>

#include "game/chassis/TrondolGameplayLoader.h"
#include "game/chassis/TrondolManager.h"
#include "game/chassis/TrondolPart.h"
#include "game/fitment/TapJari.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/ui/EventSystem.h"

namespace zup::game {
namespace {

const std::string TAG = "[Trondol] ";
// Farthest a renderer's centre, and at the end the pivot itself, may lie from the bike's root.
constexpr float kJauhPivot = 5.0f;
// Largest diagonal accepted for a skinned renderer's box; bigger ones would swamp the rest of the
// bike.
constexpr float kBesarSkin = 20.0f;
constexpr float kNaikCadangan = 0.7f;

std::string v3(const Vector3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

}  // namespace

// Finds the point the camera circles: the centre of one box around all visible renderers of the
// bike. Without usable renderers it is the bike's root, and without a bike the flag stays false,
// which makes OrbitPosition leave the camera where it is.
void TrondolManager::CacheMotorPivot() {
    _pivotCached = false;
    TrondolGameplayLoader* l = _currentLoader ? _currentLoader.get() : GetLocalLoader();
    if (!l) {
        Log::warning(TAG + "pivot: motor lokal tidak ada");
        return;
    }
    const Vector3 akar = l->transform().position();
    Bounds gabungan;
    bool ada = false;
    int dilewati = 0;
    auto tambah = [&](const Bounds& b) {
        // The first box is copied, because growing a default Bounds would count that box as part
        // of the bike. Boxes spanning -1 to 0 and 0 to 2 along x join to -1 to 2, centre 0.5.
        if (!ada) gabungan = b, ada = true;
        else gabungan.encapsulate(b);
    };
    for (MeshRenderer* r : l->getComponentsInChildren<MeshRenderer>(true)) {
        // The search returns inactive objects too; stripped panels and parts not shown must not
        // shift the centre.
        if (!r->gameObject().activeInHierarchy()) continue;
        r->syncFromScene();
        const Bounds b = r->bounds();
        // Compares the squared diagonal, so boxes with a diagonal under 0.01 are ignored as empty.
        if (b.size().sqrMagnitude() < 0.0001f) continue;
        if (Vector3::distance(b.center, akar) > kJauhPivot) {
            Log::warning(TAG + "pivot: renderer " + r->gameObject().name() + " terlalu jauh, dilewati");
            ++dilewati;
            continue;
        }
        tambah(b);
    }
    for (SkinnedMeshRenderer* r : l->getComponentsInChildren<SkinnedMeshRenderer>(true)) {
        if (!r->gameObject().activeInHierarchy()) continue;
        r->syncFromScene();
        const Bounds b = r->bounds();
        // Oversized skins are passed over without a warning and do not enter the skipped count.
        if (b.size().sqrMagnitude() < 0.0001f || b.size().magnitude() > kBesarSkin) continue;
        if (Vector3::distance(b.center, akar) > kJauhPivot) {
            Log::warning(TAG + "pivot: renderer " + r->gameObject().name() + " terlalu jauh, dilewati");
            ++dilewati;
            continue;
        }
        tambah(b);
    }
    _motorPivot = ada ? gabungan.center : akar;
    // Each box centre is within 5, yet the joint centre need not be: a box long in x centred at
    // (4.5, 0, 0) and one tall in y centred at (0, 4.5, 0) can join to a centre of (4.5, 4.5, 0),
    // about 6.4 away.
    if (ada && Vector3::distance(_motorPivot, akar) > kJauhPivot) {
        Log::warning(TAG + "pivot masih jauh dari motor, pakai akar + 0.7 m");
        _motorPivot = akar + Vector3::up() * kNaikCadangan;
    }
    _pivotCached = true;
    Log::info(TAG + "pivot " + v3(_motorPivot) + ", " + std::to_string(dilewati) + " renderer dilewati");
}

// Turns yaw, pitch and distance into a point around the pivot. Yaw 0 puts the camera on the
// negative z side: with pitch 15 and distance 3 the offset is about (0, 0.78, -2.90).
Vector3 TrondolManager::OrbitPosition() const {
    if (!_pivotCached) return cam ? cam->transform().position() : Vector3{};
    const float p = _orbitPitch * Mathf::Deg2Rad, y = _orbitYaw * Mathf::Deg2Rad;
    return _motorPivot +
           Vector3{-std::cos(p) * std::sin(y), std::sin(p), -std::cos(p) * std::cos(y)} * _orbitDistance;
}

// The inverse of OrbitPosition, limited to the allowed distance and pitch, so a camera standing
// outside those limits is drawn in to them.
void TrondolManager::InitOrbitFromCurrentCamera() {
    Camera* c = cam.get();
    if (!_pivotCached || !c) return;
    const Vector3 d = c->transform().position() - _motorPivot;
    const float m = d.magnitude();
    // On the pivot itself there is no direction to read and the division below would be by zero,
    // so the default orbit is used.
    if (m < 0.001f) {
        _orbitDistance = 3;
        _orbitYaw = 0;
        _orbitPitch = 15;
        return;
    }
    _orbitDistance = Mathf::clamp(m, minZoomDist, maxZoomDist);
    // The inner clamp keeps rounding from pushing the ratio past 1, where asin gives no number.
    _orbitPitch = Mathf::clamp(std::asin(Mathf::clamp(d.y / m, -1.0f, 1.0f)) * Mathf::Rad2Deg, minPitch, maxPitch);
    // The half turn matches the minus signs in OrbitPosition: an offset of (2, 0, 0) gives 90 +
    // 180 = 270, and -sin(270) = 1 leads back to +x.
    _orbitYaw = std::atan2(d.x, d.z) * Mathf::Rad2Deg + 180.0f;
}

void TrondolManager::FocusOnPart(const std::string& id) {
    if (!isTrondolMode) return;
    auto it = allPartsMap.find(id);
    // Of the panels sharing an id the first one is framed; if it is gone, the view stays as it is.
    if (it == allPartsMap.end() || it->second.empty() || !it->second.front()) return;
    TrondolPart* p = it->second.front().get();
    if (auto* r = p->getComponent<MeshRenderer>()) {
        r->syncFromScene();
        _motorPivot = r->bounds().center;
    } else {
        _motorPivot = p->transform().position();
    }
    _pivotCached = true;
    // Only the orbit's numbers change here; lateUpdate then glides the camera to them.
    _orbitDistance = Mathf::clamp(1.5f, minZoomDist, maxZoomDist);
}

void TrondolManager::ResetCameraView() {
    if (!isTrondolMode) return;
    if (Camera* c = cam.get()) {
        // The pose is written first because InitOrbitFromCurrentCamera reads the orbit back from
        // it.
        c->transform().setPositionAndRotation(_camOriginPos, _camOriginRot);
        _camTargetPos = _camOriginPos;
        InitOrbitFromCurrentCamera();
    }
}

// With 0.25 degrees per unit a drag of 40 pixels turns the view by 10 degrees; a positive y lowers
// the camera. The pitch limits stop short of straight up and down, where looking at the pivot with
// a fixed up vector has no clear roll. Yaw may run past 360, since only its sine and cosine are
// used.
void TrondolManager::ApplyOrbit(Vector2 delta) {
    _orbitYaw += delta.x * orbitSpeed;
    _orbitPitch = Mathf::clamp(_orbitPitch - delta.y * orbitSpeed, minPitch, maxPitch);
}

// Positive values move the camera away from the pivot.
void TrondolManager::ApplyZoom(float delta) { _orbitDistance = Mathf::clamp(_orbitDistance + delta, minZoomDist, maxZoomDist); }

void TrondolManager::lateUpdate() {
    Camera* c = cam.get();
    if (!c) return;
    // Outside the mode it runs only while the field of view is still easing back.
    if (!isTrondolMode && std::abs(currentFOV - targetFOV) <= 0.1f) return;
    // Covers a share of the gap each frame: at 60 frames a second 8 / 60 is about 0.13, so from 60
    // towards 50 the first step gives about 58.7. The clamp keeps a long frame from overshooting.
    currentFOV = Mathf::lerp(currentFOV, targetFOV, Mathf::clamp01(zoomSpeed * Time::deltaTime()));
    c->fieldOfView = currentFOV;
    if (!isTrondolMode) return;
    TrondolGameplayLoader* l = GetLocalLoader();
    // A bike swapped during the mode is taken over before input is read, so a tap in this frame is
    // checked against the new bike's panels.
    if (l && l != _currentLoader.get()) ReinitializeForCurrentMotor(l);
    HandleInput();
    _camTargetPos = OrbitPosition();
    Transform& t = c->transform();
    // Input moves only the goal and the camera follows, by a fifth of the remaining way per frame
    // at 60 frames a second.
    t.setPosition(Vector3::lerp(t.position(), _camTargetPos, Mathf::clamp01(cameraSmoothSpeed * Time::deltaTime())));
    if (_pivotCached) t.lookAt(_motorPivot, Vector3::up());
}

bool TrondolManager::diAtasUi(int pointer) const {
    EventSystem* es = EventSystem::current();
    // Without an event system nothing counts as interface.
    return es && es->isPointerOverGameObject(pointer);
}

// Three or more fingers do nothing, and the mouse is read only when no finger is down.
void TrondolManager::HandleInput() {
    const int n = Input::shared().touchCount();
    if (n == 1) satuJari();
    else if (n == 2) duaJari();
    else if (n == 0) mouse();
}

// Tells a tap from a drag by one finger. _activeTouchId names the finger being followed and -1
// means none, so later phases of a touch that began on the interface are ignored.
void TrondolManager::satuJari() {
    const Touch t = Input::shared().getTouch(0);
    const float jarakTap = TapJari::AmbangPiksel(tapPixelThreshold);
    switch (t.phase) {
        case TouchPhase::Began:
            if (diAtasUi(t.fingerId)) {
                _activeTouchId = -1;
                return;
            }
            _touchStartPos = t.position;
            _touchStartTime = TapJari::Waktu();
            _touchIsDrag = false;
            _activeTouchId = t.fingerId;
            return;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (t.fingerId != _activeTouchId) return;
            // Once past the threshold the touch stays a drag, so moving back to the start cannot
            // turn it into a tap.
            if (!_touchIsDrag && (t.position - _touchStartPos).magnitude() > jarakTap) _touchIsDrag = true;
            if (_touchIsDrag) ApplyOrbit(t.deltaPosition);
            return;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (t.fingerId != _activeTouchId) return;
            if (!_touchIsDrag && TapJari::Waktu() - _touchStartTime < TapJari::AmbangWaktu(tapTimeThreshold) &&
                !diAtasUi(t.fingerId))
                PrecisionRaycast(t.position);
            _activeTouchId = -1;
            _touchIsDrag = false;
            return;
    }
}

void TrondolManager::duaJari() {
    const Touch a = Input::shared().getTouch(0), b = Input::shared().getTouch(1);
    const float jarak = (a.position - b.position).magnitude();
    if (a.phase == TouchPhase::Began || b.phase == TouchPhase::Began) {
        // The first frame only stores the distance, so the zoom does not jump. Dropping the
        // followed finger keeps the one left after a pinch from turning the view or taking a panel
        // off.
        _lastPinchDist = jarak;
        _touchIsDrag = false;
        _activeTouchId = -1;
        return;
    }
    const bool gerak = a.phase == TouchPhase::Moved || b.phase == TouchPhase::Moved;
    if (!gerak) return;
    const float beda = jarak - _lastPinchDist;
    // Spreading the fingers comes closer: from 100 to 160 pixels gives 60 * 0.01, so a distance of
    // 3 becomes 2.4. Changes of half a pixel or less are ignored as jitter.
    if (std::abs(beda) > 0.5f) ApplyZoom(-beda * pinchZoomSpeed);
    _lastPinchDist = jarak;
}

void TrondolManager::mouse() {
    const Input& in = Input::shared();
    const float roda = in.mouseScrollDelta().y;
    // Rolling by +1 comes closer by 1.5, within the distance limits.
    if (std::abs(roda) > 0.001f) ApplyZoom(-roda * scrollZoomSpeed);
    const Vector2 pos = in.mousePosition();
    if (in.getMouseButtonDown(0)) {
        if (diAtasUi(-1)) {
            _activeTouchId = -1;
            return;
        }
        _touchStartPos = pos;
        _touchStartTime = TapJari::Waktu();
        _touchIsDrag = false;
        // -2 marks a press held by the mouse, apart from -1 for none; holding and releasing count
        // only after a press that began off the interface.
        _activeTouchId = -2;
        return;
    }
    if (_activeTouchId != -2) return;
    if (in.getMouseButton(0)) {
        if (!_touchIsDrag && (pos - _touchStartPos).magnitude() > TapJari::AmbangPiksel(tapPixelThreshold))
            _touchIsDrag = true;
        // The axis values are scaled by 30 before ApplyOrbit: a reading of 0.1 becomes 3 and turns
        // the view by 0.75 degrees.
        if (_touchIsDrag) ApplyOrbit(Vector2{in.getAxis("Mouse X"), in.getAxis("Mouse Y")} * 30.0f);
        return;
    }
    if (in.getMouseButtonUp(0)) {
        if (!_touchIsDrag && TapJari::Waktu() - _touchStartTime < TapJari::AmbangWaktu(tapTimeThreshold) &&
            !diAtasUi(-1))
            PrecisionRaycast(pos);
        _activeTouchId = -1;
        _touchIsDrag = false;
    }
}

void TrondolManager::PrecisionRaycast(Vector2 layar) {
    Camera* c = cam.get();
    if (!c) return;
    // Camera and colliders are brought up to the scene's current state first, so the ray meets the
    // panels where they stand now.
    c->syncFromScene();
    Physics::syncTransforms();
    const Ray ray = c->screenPointToRay(Vector3{layar.x, layar.y, 0});
    // A sphere of radius 0.05 instead of a thin ray lets a tap slightly beside a narrow panel
    // still hit it; the mask leaves out everything not on the panel layer.
    auto hit = Physics::sphereCast(ray, 0.05f, 100.0f, partLayer);
    if (!hit) return;
    ColliderComponent* col = ColliderComponent::of(hit->collider);
    if (!col) return;
    TrondolPart* panel = col->getComponent<TrondolPart>();
    // The collider may sit on a child of the panel's node.
    if (!panel) panel = col->getComponentInParent<TrondolPart>(true);
    if (!panel) return;
    const std::string id = panel->PartID();
    auto it = allPartsMap.find(id);
    // Compares the panel itself and not just its id, because another bike in the scene can carry a
    // panel with the same id.
    const bool milik = it != allPartsMap.end() &&
                       std::any_of(it->second.begin(), it->second.end(),
                                   [&](const Ref<TrondolPart>& r) { return r.get() == panel; });
    if (!milik) {
        Log::warning(TAG + "panel " + id + " bukan milik motor lokal, tidak dilepas");
        return;
    }
    // Goes by id, so all panels that share it come off with the one tapped.
    HidePart(id);
}

}  // namespace zup::game
