/*
 * Turns a held finger or mouse button into a smoothed rotation and keeps the shown model
 * physically still. update() undoes outside turns and detects the start and end of a drag;
 * lateUpdate() renews the freeze, applies the motion and records the resulting yaw for the next
 * update() to compare with. Motion passes through three stages: a drag or the leftover speed moves
 * a target angle, an output angle chases the target, and the output's step per frame goes to the
 * camera or the model. The work is done only in the allowed scene, which is checked again on
 * enable and on each scene load.
 */
#include "game/garage/controller/SimpleRotator.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "game/catalogue/MotorModManager.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/ride/RideBody.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

namespace zup::game {
namespace {

// Signed shortest way from b to a, in degrees. fmod keeps the sign and leaves a value between -360
// and 360, so one correction is enough: 350 against 10 gives 340, then -20.
float bedaYaw(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

std::string titik(const Vector2& v) {
    return TextFormat::format(Culture::invariant(), "({0:F1}, {1:F1})", v.x, v.y);
}

// Matched by type name, so no header of the sync components is needed. The first two names must be
// equal; the last two may appear anywhere in the name, which also catches longer variants.
bool sinkronJaringan(const Behaviour& b) {
    const std::string n = b.typeName();
    return n == "RotatorNetworkSync" || n == "AnimationNetworkSync" || n.find("TransformView") != std::string::npos ||
           n.find("RigidbodyView") != std::string::npos;
}

}  // namespace

// A setting added to the class must be added to this list too, or copies get its default. The
// detached focus points stay out of it: onDestroy() destroys those it lists, so a copy must not
// hold the original's.
SimpleRotator::SimpleRotator(const SimpleRotator& o)
    : Behaviour(o),
      allowedSceneName(o.allowedSceneName),
      modelToRotate(o.modelToRotate),
      rotationSpeedMobile(o.rotationSpeedMobile),
      rotationSpeedPC(o.rotationSpeedPC),
      invertDirection(o.invertDirection),
      damping(o.damping),
      halusPutar(o.halusPutar),
      batasLempar(o.batasLempar),
      redamNaikTurunKali(o.redamNaikTurunKali),
      antiMagnetProtection(o.antiMagnetProtection),
      detachKeywords(o.detachKeywords),
      diagnosticMode(o.diagnosticMode),
      motorID(o.motorID) {}

void SimpleRotator::HentikanSemua() {
    for (SimpleRotator* r : findObjectsOfType<SimpleRotator>(false)) r->HentikanPutar(true);
}

void SimpleRotator::HentikanPutar(bool seketika) {
    // Clearing the speeds alone lets the output finish its way to the target. With a target of 30
    // and an output of 22, the remaining 8 degrees still play out unless seketika drops them.
    _velX = _velY = 0;
    if (seketika) {
        _tujuanX = _keluarX;
        _tujuanY = _keluarY;
    }
}

// A repeated call restarts the second; it does not add another one.
void SimpleRotator::GraceStart() { _graceUntil = Time::unscaledTime() + 1.0f; }

void SimpleRotator::awake() {
    if (!modelToRotate) modelToRotate = &transform();
    _isInAllowedScene = SceneManager::activeScene().name() == allowedSceneName;
    // A model counts as a bike when it or an ancestor has a MotorModManager. This is decided once
    // here, so a model assigned later does not change it.
    _kirimKeKamera = model() && model()->gameObject().getComponentInParent<MotorModManager>(true) != nullptr;
    if (diagnosticMode)
        Log::info("[Rotator-LIFECYCLE] " + gameObject().name() + " scene=" + SceneManager::activeScene().name() +
                  " inScene=" + (_isInAllowedScene ? "True" : "False"));
}

void SimpleRotator::onEnable() {
    _isInAllowedScene = SceneManager::activeScene().name() == allowedSceneName;
    // The handler captures this, so onDisable() has to release it before the object can go away.
    sceneHandler_ = ScopedHandler<Scene, LoadSceneMode>(SceneManager::sceneLoaded(),
                                                        [this](Scene s, LoadSceneMode) { onSceneLoaded(s); });
    if (_isInAllowedScene) {
        _bodiesCached = false;
        startRoutine(freezePhysics());
    }
}

void SimpleRotator::onDisable() { sceneHandler_.release(); }

void SimpleRotator::onSceneLoaded(Scene scene) {
    // A scene that arrives without a name is judged by the active scene's name.
    const std::string nama = !scene.name().empty() ? scene.name() : SceneManager::activeScene().name();
    _isInAllowedScene = nama == allowedSceneName;
    if (!_isInAllowedScene) return;
    _bodiesCached = false;
    startRoutine(freezePhysics());
}

void SimpleRotator::start() {
    if (_isInAllowedScene && !_bodiesCached) startRoutine(freezePhysics());
}

void SimpleRotator::onDestroy() {
    // Detached focus points are no longer children of the model and would outlive it, so they are
    // destroyed here. Those already gone read as null and are skipped.
    for (auto& t : _detachedFocus)
        if (Transform* x = t.get()) destroy(&x->gameObject());
    _detachedFocus.clear();
}

// onEnable(), onSceneLoaded() and start() can each start this routine, so its steps must bear
// repetition: the cache is rebuilt from empty, and bodies already kinematic, components already
// disabled and points already detached are skipped.
Routine SimpleRotator::freezePhysics() {
    // lateUpdate() may cache and freeze before these two frames are over. This later pass collects
    // again, so parts added meanwhile are included, and it is the only one that detaches focus
    // points.
    co_await nextFrame();
    co_await nextFrame();
    if (!model()) {
        Log::error("[Rotator-LIFECYCLE] ❌ FreezePhysics: modelToRotate NULL!");
        co_return;
    }
    cacheBodies();
    freezeNow();
    disableBikeControllers();
    detachCameraFocusChildren();
    if (diagnosticMode)
        Log::info(TextFormat::format(Culture::invariant(), "[Rotator] FREEZE done: {0} rb + {1} controllers disabled + {2} cam focus detached",
                                     static_cast<int>(_cachedRbs.size() + _cachedRideBodies.size()),
                                     static_cast<int>(_bikeControllers.size()), static_cast<int>(_detachedFocus.size())));
}

void SimpleRotator::cacheBodies() {
    _cachedRbs.clear();
    _cachedRideBodies.clear();
    GameObject& m = model()->gameObject();
    for (Rigidbody* rb : m.getComponentsInChildren<Rigidbody>(true)) _cachedRbs.push_back(rb);
    for (RideBody* rb : m.getComponentsInChildren<RideBody>(true)) _cachedRideBodies.push_back(rb);
    // Set even when no body was found; enforceFreezeState() tests for empty lists separately.
    _bodiesCached = true;
}

void SimpleRotator::freezeNow() {
    for (auto& r : _cachedRideBodies) {
        RideBody* rb = r.get();
        // Kinematic bodies are left alone, which makes the call cheap enough to repeat each frame.
        // A body that other code made dynamic again is stopped and frozen anew.
        if (!rb || rb->isKinematic()) continue;
        rb->setVelocity(Vector3::zero());
        rb->setAngularVelocity(Vector3::zero());
        rb->setKinematic(true);
        rb->setUseGravity(false);
    }
    for (auto& r : _cachedRbs) {
        Rigidbody* rb = r.get();
        if (!rb) continue;
        RigidBody& b = rb->body();
        if (b.isKinematic()) continue;
        b.setVelocity(Vector3::zero());
        b.setAngularVelocity(Vector3::zero());
        b.setMotion(BodyMotion::Kinematic);
        b.setUseGravity(false);
    }
}

void SimpleRotator::disableBikeControllers() {
    for (Behaviour* b : model()->gameObject().getComponentsInChildren<Behaviour>(true)) {
        // Only components switched off here are remembered, so _bikeControllers gets no duplicates
        // from a second pass over disabled ones.
        if (!b->enabled() || !sinkronJaringan(*b)) continue;
        b->setEnabled(false);
        _bikeControllers.push_back(b);
    }
}

void SimpleRotator::detachCameraFocusChildren() {
    Transform* m = model();
    if (!m || detachKeywords.empty()) return;
    std::vector<std::string> kata;
    std::stringstream ss(detachKeywords);
    for (std::string k; std::getline(ss, k, ',');) {
        // Trims both ends. For a piece of blanks only, the first erase removes everything, and in
        // the second npos + 1 wraps to 0, which is valid on an empty string; the piece is then
        // dropped.
        k.erase(0, k.find_first_not_of(" \t"));
        k.erase(k.find_last_not_of(" \t") + 1);
        if (!k.empty()) kata.push_back(k);
    }
    // The candidates are gathered before any parent changes. The model itself is left out, since a
    // matching name would otherwise cut it from its own parent.
    std::vector<Transform*> semua;
    for (Transform* t : m->gameObject().getComponentsInChildren<Transform>(true))
        if (t != m) semua.push_back(t);
    for (Transform* t : semua) {
        const std::string& nama = t->gameObject().name();
        // With this flag set the CamAngle_ points stay on the bike, although the default keywords
        // include that prefix.
        if (GarageCamera::TitikPartNempelMotor && nama.starts_with("CamAngle_")) continue;
        if (std::any_of(_detachedFocus.begin(), _detachedFocus.end(), [t](const Ref<Transform>& r) { return r.get() == t; }))
            continue;
        // A keyword may stand anywhere in the name and case matters: "RearFocusPoint2" matches
        // "FocusPoint", "focuspoint" does not.
        if (std::none_of(kata.begin(), kata.end(), [&](const std::string& k) { return nama.find(k) != std::string::npos; }))
            continue;
        t->setParent(nullptr, true);
        _detachedFocus.push_back(t);
    }
}

void SimpleRotator::enforceFreezeState() {
    // The first entry stands for the whole list: once it is destroyed, the model's parts are taken
    // to have been replaced. Ride bodies are tested first, plain ones only when there are none.
    // Two empty lists also count as missing, so a body added later is found in the next frame.
    const bool hilang = !_bodiesCached || (_cachedRbs.empty() && _cachedRideBodies.empty()) ||
                        (!_cachedRideBodies.empty() && !_cachedRideBodies.front()) ||
                        (_cachedRideBodies.empty() && !_cachedRbs.empty() && !_cachedRbs.front());
    if (hilang && model()) {
        cacheBodies();
        disableBikeControllers();
        if (diagnosticMode)
            Log::info(TextFormat::format(Culture::invariant(), "[Rotator] Auto-recached {0} rb",
                                         static_cast<int>(_cachedRbs.size() + _cachedRideBodies.size())));
    }
    freezeNow();
    // Components that were switched on again since the last frame are switched off once more.
    for (auto& r : _bikeControllers)
        if (Behaviour* b = r.get(); b && b->enabled()) b->setEnabled(false);
}

void SimpleRotator::lateUpdate() {
    if (!_isInAllowedScene || !model()) return;
    enforceFreezeState();
    applyRotation();
    // Must come after applyRotation(). Recorded earlier, the turn made in this frame would look
    // like an outside one to the next update() and be reverted.
    _expectedRotationY = model()->eulerAngles().y;
}

void SimpleRotator::update() {
    if (!_isInAllowedScene) return;
    Transform* m = model();
    // The expected yaw is NaN until the first lateUpdate(), so nothing is reverted before there is
    // a value to hold. With 90 expected and 97 found, the yaw returns to 90 while the other two
    // angles are kept. A change of up to 0.5 degrees passes and becomes the new expectation.
    if (antiMagnetProtection && !std::isnan(_expectedRotationY) && !_dragging && m) {
        const Vector3 e = m->eulerAngles();
        const float d = bedaYaw(e.y, _expectedRotationY);
        if (std::fabs(d) > 0.5f) {
            m->setRotation(Quaternion::euler(e.x, _expectedRotationY, e.z));
            if (diagnosticMode)
                Log::warning("[Rotator-MAGNET] External rotation detected. " +
                             TextFormat::format(Culture::invariant(), "Expected {0:F1}°, found {1:F1}° (delta {2:F2}°). Reverting.",
                                                _expectedRotationY, e.y, d));
        }
    }
    handleInput();
}

// Follows one finger from press to release and ignores the others meanwhile. Without a usable
// touch the left mouse button decides.
bool SimpleRotator::getInputState(Vector2& posisi) {
    Input& in = Input::shared();
    if (in.touchCount() > 0 || _activeFingerID >= 0) {
        if (_activeFingerID >= 0) {
            for (int i = 0; i < in.touchCount(); ++i) {
                const Touch t = in.getTouch(i);
                if (t.fingerId != _activeFingerID) continue;
                // posisi is not written here; on release handleInput() works with _lastPos
                // instead. A second finger still down is picked up by the next call as a new
                // press.
                if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
                    _activeFingerID = -1;
                    return false;
                }
                posisi = t.position;
                return true;
            }
            // The followed finger vanished without an end phase, which counts as a release so that
            // the drag cannot hang.
            _activeFingerID = -1;
            posisi = Vector2{};
            return false;
        }
        for (int i = 0; i < in.touchCount(); ++i) {
            const Touch t = in.getTouch(i);
            if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary) {
                _activeFingerID = t.fingerId;
                posisi = t.position;
                return true;
            }
        }
    }
    posisi = in.mousePosition();
    return in.getMouseButton(0);
}

bool SimpleRotator::isOverUI(const Vector2& posisi) const {
    if (Time::unscaledTime() < _graceUntil) return false;
    EventSystem* es = EventSystem::current();
    if (!es) return false;
    // Looks through all hits, not just the topmost. A Button counts on the hit object itself, a
    // Selectable or ScrollRect also on an ancestor; a plain image without these does not block.
    for (const RaycastResult& r : es->raycastAll(posisi)) {
        GameObject* go = r.gameObject.get();
        if (!go) continue;
        if (go->getComponent<Button>()) return true;
        if (go->getComponentInParent<Selectable>() || go->getComponentInParent<ScrollRect>()) return true;
    }
    return false;
}

void SimpleRotator::handleInput() {
    Vector2 p;
    const bool held = getInputState(p);
    // Only the moment of pressing is judged. A press that began on the UI stays without effect
    // until released, even if it slides off, because _prevHeld is already set.
    if (held && !_prevHeld) {
        if (!KunciSwipe && !isOverUI(p)) {
            _dragging = true;
            _jarakCubit = 0;
            _geserTotal = 0;
            _lastPos = p;
            _tekanSejak = Time::unscaledTime();
            if (diagnosticMode)
                Log::info("[Rotator] ✅ DRAG START at " + titik(p) + " | touchCount=" +
                          std::to_string(Input::shared().touchCount()));
        } else if (diagnosticMode) {
            Log::warning("[Rotator] ❌ BLOCKED by UI at " + titik(p));
        }
    } else if (!held && _dragging) {
        _dragging = false;
        SaveRotation();
        const float now = Time::unscaledTime();
        // A tap is under 25 units of summed movement and under 0.3 s. A second one within 0.4 s
        // and 120 units (14400 is 120 squared) resets the camera: taps at (100, 100) and (150,
        // 180) give 2500 + 6400 = 8900 and pair up.
        if (_kirimKeKamera && _geserTotal < 25 && now - _tekanSejak < 0.3f) {
            if (now - _ketukTerakhir < 0.4f && (_lastPos - _ketukPos).sqrMagnitude() < 14400) {
                HentikanPutar(true);
                GarageCamera::ResetBebas();
                // Puts the last tap far in the past, so a third quick tap starts a new pair.
                _ketukTerakhir = -10;
            } else {
                _ketukTerakhir = now;
                _ketukPos = _lastPos;
            }
        }
        if (diagnosticMode) Log::info("[Rotator] DRAG END, saved");
    }
    _prevHeld = held;
}

void SimpleRotator::applyRotation() {
    // Capped so that a long frame causes no leap; the zero check below protects the divisions by
    // dt.
    const float dt = std::min(Time::unscaledDeltaTime(), 0.05f);
    if (dt <= 0) return;
    Input& in = Input::shared();
    if (_dragging) {
        // If the followed finger is no longer listed, p stays at the last position and the
        // movement is zero.
        Vector2 p = _lastPos;
        if (_activeFingerID >= 0) {
            for (int i = 0; i < in.touchCount(); ++i)
                if (in.getTouch(i).fingerId == _activeFingerID) p = in.getTouch(i).position;
        } else {
            p = in.mousePosition();
        }
        const Vector2 last = _lastPos;
        _geserTotal += std::fabs(p.x - last.x) + std::fabs(p.y - last.y);
        _lastPos = p;
        const float speed = in.touchCount() > 0 ? rotationSpeedMobile : rotationSpeedPC * 0.3f;
        if (_kirimKeKamera && in.touchCount() >= 2) {
            const float d = (in.getTouch(0).position - in.getTouch(1).position).magnitude();
            // The first pinch frame only stores the distance. After that the old distance over the
            // new is the zoom factor: 200 to 250 gives 0.8. The 100 added below rules out a tap,
            // and the cleared speeds prevent a fling when the fingers lift.
            if (d > 1 && _jarakCubit > 1) GarageCamera::ZoomBebas(_jarakCubit / d);
            _jarakCubit = d;
            _geserTotal += 100;
            _velX = _velY = 0;
        } else {
            float putar = (p.x - last.x) * speed;
            if (!invertDirection) putar = -putar;
            _tujuanX += putar;
            _jarakCubit = 0;
            // The fling speed is a running average in degrees per second with a 0.06 s time
            // constant, so one jerky frame does not decide the coast. At 60 frames per second each
            // frame weighs about 0.24.
            const float k = std::clamp(1.0f - std::exp(-dt / 0.06f), 0.0f, 1.0f);
            _velX += k * (putar / dt - _velX);
            if (_kirimKeKamera) {
                const float angkat = -(p.y - last.y) * speed;
                _tujuanY += angkat;
                _velY += k * (angkat / dt - _velY);
            }
        }
    } else {
        const float roda = in.mouseScrollDelta().y;
        // The wheel is limited to three steps per frame, which keeps the factor between 0.76 and
        // 1.24.
        if (roda != 0 && _kirimKeKamera && !KunciSwipe && !isOverUI(in.mousePosition()))
            GarageCamera::ZoomBebas(1.0f - 0.08f * std::clamp(roda, -3.0f, 3.0f));
        if (_velX != 0) {
            _tujuanX += dt * _velX;
            // Exponential decay does not depend on the frame rate: with damping 1.5, a speed of 90
            // falls to about 20 within a second. It never reaches zero by itself, hence the cut
            // below 1.
            _velX *= std::exp(-damping * dt);
            if (std::fabs(_velX) < 1) _velX = 0;
        }
        if (_velY != 0) {
            _tujuanY += dt * _velY;
            _velY *= std::exp(-damping * redamNaikTurunKali * dt);
            if (std::fabs(_velY) < 1) _velY = 0;
        }
    }
    _velX = std::clamp(_velX, -batasLempar, batasLempar);
    _velY = std::clamp(_velY, -batasLempar, batasLempar);
    // The share of the gap closed in this frame; at 60 frames per second and 0.09 it is about 17
    // percent. The lower limit of 0.01 prevents a division by zero.
    const float a = std::exp(-dt / std::max(halusPutar, 0.01f));
    const float stepX = (_tujuanX - _keluarX) * (1 - a);
    _keluarX += stepX;
    const float stepY = (_tujuanY - _keluarY) * (1 - a);
    _keluarY += stepY;
    // Only the steps matter, not the absolute angles, so at rest both pairs return to 0 and the
    // sums do not grow over a long session.
    if (_velX == 0 && _velY == 0 && !_dragging && std::fabs(_tujuanX - _keluarX) < 0.001f &&
        std::fabs(_tujuanY - _keluarY) < 0.001f) {
        _tujuanX = _keluarX = _tujuanY = _keluarY = 0;
    }
    if (_kirimKeKamera && stepY != 0) GarageCamera::NaikTurunBebas(stepY);
    _vel = stepX;
    if (std::fabs(stepX) > 0.0001f) {
        // The camera is offered the opposite angle, since orbiting one way looks like the bike
        // turning the other. If it declines, the model turns itself.
        const bool diambil = _kirimKeKamera && GarageCamera::PutarKeliling(-stepX);
        if (!diambil) model()->rotate(Vector3::up(), stepX, Space::World);
    } else if (stepX != 0) {
        _vel = 0;
    }
}

void SimpleRotator::SaveRotation() {
    Transform* m = model();
    // Nothing is stored without an ID to key it by, nor for a bike while the camera does the
    // turning.
    if (!m || motorID.empty() || (_kirimKeKamera && GarageCamera::PutarKameraAktif)) return;
    const float yaw = m->eulerAngles().y;
    PreferenceStore::shared().setFloat("MotorRotation_" + motorID, yaw);
    ZupSimpanPrefs::Minta();
    if (diagnosticMode)
        Log::info(TextFormat::format(Culture::invariant(), "[Rotator] Saved rotation Y={0} for {1}", yaw, motorID));
}

// --- MotorRotateButton -------------------------------------------------------------

SimpleRotator* MotorRotateButton::rotator() {
    // A destroyed turntable reads as null here, so the next press searches again; a failed search
    // is repeated in the same way.
    if (SimpleRotator* r = _cachedRotator.get()) return r;
    SimpleRotator* r = findObjectOfType<SimpleRotator>(false);
    if (!r && debugLog) Log::warning("[MotorRotateButton] no SimpleRotator found in the scene");
    _cachedRotator = r;
    return r;
}

void MotorRotateButton::onPointerDown(PointerEventData&) {
    SimpleRotator* r = rotator();
    if (!r) return;
    // Negative means left; 0 and above mean right.
    if (direction < 0) {
        r->OnRotateLeftButtonDown();
        if (debugLog) Log::info("[MotorRotateButton] LEFT pressed");
    } else {
        r->OnRotateRightButtonDown();
        if (debugLog) Log::info("[MotorRotateButton] RIGHT pressed");
    }
}

void MotorRotateButton::onPointerUp(PointerEventData&) {
    SimpleRotator* r = rotator();
    if (!r) return;
    r->OnRotateButtonUp();
    if (debugLog) Log::info("[MotorRotateButton] Released");
}

// Leaving the button counts as a release, so the release hook may run twice for one press and must
// tolerate that.
void MotorRotateButton::onPointerExit(PointerEventData&) {
    SimpleRotator* r = rotator();
    if (!r) return;
    r->OnRotateButtonUp();
    if (debugLog) Log::info("[MotorRotateButton] Pointer exit, stopped");
}

}  // namespace zup::game
