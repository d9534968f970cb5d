/*
 * Moves a bike's wheels, front guard and swing arm away from their resting poses according to four
 * ratios: front, rear, mounting and side. The resting poses are captured on awake, and offsets are
 * added to them afresh, so nothing accumulates. Ratios come from saved preferences or from the
 * network, are clamped when stored, and reach the transforms in the late update. Nothing moves
 * until InitAndLoad has set _isReady; network ratios that come sooner wait in the pending fields.
 * Within a frame the rear goes before the plate, because the plate aims at a point on the arm just
 * placed.
 */
#include "game/chassis/MotorHeightAdjuster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/catalogue/MotorModManager.h"
#include "game/chassis/MotorHeightNet.h"
#include "game/chassis/MountingPasData.h"
#include "game/mount/BikeInteraction.h"
#include "game/mount/TuntunMotor.h"
#include "game/ride/BikeNetView.h"
#include "game/ride/RideBody.h"
#include "platform/anim/MultiAimConstraint.h"
#include "platform/anim/MultiParentConstraint.h"
#include "platform/anim/MultiRotationConstraint.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game {
namespace {

// Compared with squared lengths, so a change below about 0.00001 units counts as no change.
constexpr float kAmbang = 1e-10f;

// A non-finite value takes the default 0 before it is clamped.
float jepit(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f; }

Vector3 kaliKomponen(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

Vector3 keDunia(const Transform* induk, const Vector3& lokal) { return induk ? induk->transformPoint(lokal) : lokal; }

// The angle is that of full travel, scaled by the ratio, rather than the arcsine of the scaled
// travel. With a travel of 0.1, an arm of 0.5 and a ratio of 0.5, asin(0.2) is 11.54 degrees and
// the result 5.77. The clamp keeps asin defined when the travel exceeds the arm length.
float sudutCeper(float jarak, float panjang, float ratio) {
    return std::asin(std::clamp(jarak / panjang, -1.0f, 1.0f)) * Mathf::Rad2Deg * ratio;
}

std::string tiga(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

}  // namespace

// ---------------------------------------------------------------- creation

void MotorHeightAdjuster::awake() {
    CacheStartPositions();
    CacheConstraintDrivers();
    SiapkanMountingPas();
}

// Must run while the parts are still at rest: called after an offset was applied, it would take
// the moved pose as the base and the offset would count twice.
void MotorHeightAdjuster::CacheStartPositions() {
    if (Transform* t = frontWheelObject.get()) _startFrontWheel = t->localPosition();
    if (Transform* t = frontDirtGuard.get()) _startFrontGuard = t->localPosition();
    if (Transform* t = rearWheelObject.get()) _startRearWheel = t->localPosition();
    if (Transform* t = swingArmObject.get()) {
        _startRearArm = t->localPosition();
        _startRearArmRot = t->localRotation();
        if (Transform* p = t->parent()) {
            // The bike's right axis is kept in the parent's space, so it turns with the parent
            // when the bike leans or steers.
            _axisArmLocal = p->inverseTransformDirection(transform().right());
            _axisArmHas = true;
        }
    }
    if (Transform* t = rearWheelObject.get()) {
        if (Transform* p = t->parent()) {
            _axisRodaLocal = p->inverseTransformDirection(transform().right());
            _axisRodaHas = true;
        }
    }
    _lenganSiap = false;
    // No real offset comes near -999, so the next pass sees a change and writes the transforms.
    _lastFrontOffset = _lastRearOffset = {-999, -999, -999};
    _lastRearRatio = -999;
}

// Collects the constraints that may write the guard or the arm themselves, so that the per-frame
// code can leave those parts to them while nothing has changed.
void MotorHeightAdjuster::CacheConstraintDrivers() {
    _guardPosDrivers.clear();
    _armRotDrivers.clear();
    if (Transform* g = frontDirtGuard.get())
        if (auto* c = g->gameObject().getComponent<MultiParentConstraint>()) _guardPosDrivers.push_back(c);
    if (Transform* a = swingArmObject.get()) {
        GameObject& go = a->gameObject();
        if (auto* c = go.getComponent<MultiAimConstraint>()) _armRotDrivers.push_back(c);
        if (auto* c = go.getComponent<MultiRotationConstraint>()) _armRotDrivers.push_back(c);
        if (auto* c = go.getComponent<MultiParentConstraint>()) _armRotDrivers.push_back(c);
    }
}

// Disabled constraints and those with zero weight do not count. An empty list gives false, which
// lets the height code write the part itself.
bool MotorHeightAdjuster::AnyActive(const std::vector<Ref<RigConstraint>>& drivers) {
    for (const auto& d : drivers) {
        const RigConstraint* c = d.get();
        if (c && c->isActiveAndEnabled() && c->weight > 0) return true;
    }
    return false;
}

// The first mounting slot decides. If its plate is unusable the search ends there, later slots are
// not tried and no plate is recorded.
void MotorHeightAdjuster::SiapkanMountingPas() {
    const auto* mm = getComponent<MotorModManager>();
    Transform* arm = swingArmObject.get();
    if (!mm || !arm) return;
    for (size_t i = 0; i < mm->modSlots.size(); ++i) {
        const ModSlot& s = mm->modSlots[i];
        if (s.partType != MotorPartType::Mounting) continue;
        Transform* plat = s.mountPoint.get();
        // A plate carried by the arm would chase its own aim.
        if (!plat || plat == arm || plat->isChildOf(*arm)) return;
        _slotMounting = static_cast<int>(i);
        _mountPlat = plat;
        _mountPos0 = plat->localPosition();
        _mountRot0 = plat->localRotation();
        if (auto* aim = plat->gameObject().getComponent<MultiAimConstraint>()) {
            _aimMount = aim;
            // Remembered because PerbaruiPlatPas switches this constraint off during a fit and
            // must later restore the state it had.
            _aimMountAsli = aim->enabled();
        }
        return;
    }
}

void MotorHeightAdjuster::start() {
    startRoutine(InitAndLoad());
    dengarView();
}

void MotorHeightAdjuster::dengarView() {
    BikeNetView* v = BikeNetView::of(gameObject());
    // A non-zero token means the handler is already registered, so a repeated call adds no second
    // one.
    if (!v || _tokenFly) return;
    Ref<MotorHeightAdjuster> self = this;
    _tokenFly = v->addCallHandler("RPC_SyncFly", [self](const NetArray& args, const NetMessageInfo& info) {
        if (MotorHeightAdjuster* a = self.get()) MotorHeightNet::TerimaFly(*a, args, info);
    });
}

void MotorHeightAdjuster::onDestroy() {
    if (!_tokenFly) return;
    if (BikeNetView* v = BikeNetView::of(gameObject())) v->removeCallHandler(_tokenFly);
    _tokenFly = 0;
}

Routine MotorHeightAdjuster::InitAndLoad() {
    co_await nextFrame();
    _modManager = getComponent<MotorModManager>();
    _motorRb = getComponentInParent<RideBody>();
    _isReady = true;

    const BikeNetView* v = BikeNetView::of(gameObject());
    // A bike with no view, with view id 0 or outside a room counts as local and loads its saved
    // heights.
    _isRemoteMotor = v && v->viewId() != 0 && v->connectedInRoom() && !v->isMine();
    // ApplyFromNetwork can run during the one-frame wait above. Its fit mode is kept then;
    // otherwise the fit starts switched off.
    if (_isRemoteMotor && !_pasJaringanDiterima) {
        _pasJaringan = false;
        _pasPlatDicek = false;
    }

    if (!_isRemoteMotor) {
        const MotorModManager* mm = _modManager.get();
        if (!mm || mm->motorIDString.empty()) {
            Log::warning("[HEIGHT] " + gameObject().name() + ": tanpa ID motor, muat tinggi dilewati");
        } else {
            const PreferenceStore& p = PreferenceStore::shared();
            const std::string& id = mm->motorIDString;
            // A missing key gives 0, the resting pose. A stored 3 becomes 1, and a NaN becomes 0.
            _currentFrontRatio = jepit(p.getFloat("HEIGHT_F_" + id, 0), -1, 1);
            _currentRearRatio = jepit(p.getFloat("HEIGHT_R_" + id, 0), -1, 1);
            _currentMountRatio = jepit(p.getFloat(MountingPasData::KunciSlider(id), 0), -0.5f, 1);
            _currentSideRatio = jepit(p.getFloat("MOUNTING_SIDE_" + id, 0), -2, 2);
        }
    }
    // Runs after the load so that waiting network values win over saved ones. They were stored
    // raw, hence the clamp here.
    if (_hasPendingNetworkData) {
        _currentFrontRatio = jepit(_pendingFront, -1, 1);
        _currentRearRatio = jepit(_pendingRear, -1, 1);
        _currentMountRatio = jepit(_pendingMount, -0.5f, 1);
        _currentSideRatio = jepit(_pendingSide, -2, 2);
        _hasPendingNetworkData = false;
    }
    // The body bounce's hook point: it adds its own component to a bike with a swing arm.
    if (swingArmObject && MotorHeightNet::kait().tambahPargoy) MotorHeightNet::kait().tambahPargoy(gameObject());
}

// ---------------------------------------------------------------- setters

void MotorHeightAdjuster::SetFrontHeight(float r) { _currentFrontRatio = jepit(r, -1, 1); }
void MotorHeightAdjuster::SetRearHeight(float r) { _currentRearRatio = jepit(r, -1, 1); }
// The range is lopsided and must match the one used in InitAndLoad: -0.8 is stored as -0.5, while
// 0.8 stays as it is.
void MotorHeightAdjuster::SetMounting(float r) { _currentMountRatio = jepit(r, -0.5f, 1); }
void MotorHeightAdjuster::SetSide(float r) { _currentSideRatio = jepit(r, -2, 2); }

// The fit mode takes effect at once, ready or not, while the ratios may wait. Clearing
// _pasPlatDicek makes PerbaruiPlatPas decide again even though the fitted part is the same.
void MotorHeightAdjuster::ApplyFromNetwork(float front, float rear, float mount, float side, bool pasMode) {
    _pasJaringanDiterima = true;
    if (pasMode != _pasJaringan) {
        _pasJaringan = pasMode;
        _pasPlatDicek = false;
    }
    const std::string nama = gameObject().name();
    if (_isReady) {
        SetFrontHeight(front);
        SetRearHeight(rear);
        SetMounting(mount);
        SetSide(side);
        Log::info("[HEIGHT-NET] " + nama + " langsung diterapkan F=" + tiga(_currentFrontRatio) +
                  " R=" + tiga(_currentRearRatio) + " M=" + tiga(_currentMountRatio) + " S=" + tiga(_currentSideRatio));
        return;
    }
    // A further call before the bike is ready overwrites these, so the last one counts.
    _pendingFront = front;
    _pendingRear = rear;
    _pendingMount = mount;
    _pendingSide = side;
    _hasPendingNetworkData = true;
    Log::info("[HEIGHT-NET] " + nama + " ditunda sampai siap F=" + tiga(front) + " R=" + tiga(rear) +
              " M=" + tiga(mount) + " S=" + tiga(side));
}

// Moves nothing itself; the cleared history makes the next frame write the resting pose.
void MotorHeightAdjuster::ResetToInitialPosition() {
    _currentFrontRatio = _currentRearRatio = _currentMountRatio = _currentSideRatio = 0;
    _lastFrontOffset = _lastRearOffset = {-999, -999, -999};
    _lastRearRatio = -999;
}

// Front offset minus rear offset along y, without the mounting slide or the arm's turn. With both
// axes at y = 1, a travel of 0.1 and ratios 0.5 and -0.5, it is 0.05 + 0.05 = 0.1.
float MotorHeightAdjuster::GetCeperBiasY() const {
    return axisCeperDepan.y * (_currentFrontRatio * jarakCeper) - axisCeperBelakang.y * (jarakCeper * _currentRearRatio);
}

// Compares the wheel's present world height with where its resting point would lie under the same
// parent now, so mounting slide and arm rotation are included. Without a wheel it falls back to
// the ratio times the travel.
float MotorHeightAdjuster::GetCeperLiftY(bool front) const {
    const Transform* roda = (front ? frontWheelObject : rearWheelObject).get();
    const float ratio = front ? _currentFrontRatio : _currentRearRatio;
    if (!roda) return ratio * jarakCeper * (front ? axisCeperDepan.y : axisCeperBelakang.y);
    const Vector3& diam = front ? _startFrontWheel : _startRearWheel;
    return roda->position().y - keDunia(roda->parent(), diam).y;
}

// ---------------------------------------------------------------- per frame

void MotorHeightAdjuster::lateUpdate() { langkahFrame(); }

void MotorHeightAdjuster::langkahFrame() {
    if (!_isReady) return;
    terapkanDepan();
    terapkanBelakang();
    if (_pasAda) ArahkanPlatMounting();

    BikeInteraction* bi = bikeInteraction();
    // Getting on or off and pushing place the bike themselves.
    if (!bi || bi->Sibuk() || TuntunMotor::Aktif) return;
    // A local bike is held to the ground unless it is in fly mode; the fly motion runs here just
    // while nobody rides it.
    if (!_isRemoteMotor) {
        if (!_flyMode) {
            bi->EnforceGroundClipOwnerParked();
        } else if (!bi->isPlayerRiding) {
            ApplyBodyFly(Time::deltaTime());
        }
    } else if (!_flyMode) {
        _tanahDitahan = false;
        bi->EnforceGroundClipRemote();
    } else if (!_tanahDitahan) {
        // The flag limits the message to one per flight; it is cleared once fly mode ends.
        _tanahDitahan = true;
        Log::info("[HEIGHT-NET] " + gameObject().name() + " terbang: tidak ditarik ke tanah");
    }
}

BikeInteraction* MotorHeightAdjuster::bikeInteraction() {
    // The search happens once and a null result is remembered too, so a component added afterwards
    // is not picked up.
    if (!_bikeInteractionDicari) {
        _bikeInteractionDicari = true;
        _bikeInteraction = getComponent<BikeInteraction>();
    }
    return _bikeInteraction.get();
}

void MotorHeightAdjuster::terapkanDepan() {
    const Vector3 offset = axisCeperDepan * (_currentFrontRatio * jarakCeper);
    const bool berubah = (offset - _lastFrontOffset).sqrMagnitude() >= kAmbang;
    // A remote bike is rewritten each frame even with an unchanged offset; a local one just on a
    // change.
    if (!_isRemoteMotor && !berubah) return;
    if (Transform* w = frontWheelObject.get()) w->setLocalPosition(_startFrontWheel + offset);
    // A change is written even against an active constraint. Without a change, which gets this far
    // on remote bikes alone, an active constraint keeps the guard.
    if (Transform* g = frontDirtGuard.get())
        if (berubah || !AnyActive(_guardPosDrivers)) g->setLocalPosition(_startFrontGuard + offset);
    _lastFrontOffset = offset;
}

Vector3 MotorHeightAdjuster::sumbuLengan() const {
    Vector3 axis;
    const Transform* arm = swingArmObject.get();
    if (_axisArmHas) {
        axis = _axisArmLocal;
    } else {
        const Transform* p = arm ? arm->parent() : nullptr;
        axis = p ? p->inverseTransformDirection(transform().right()) : transform().right();
    }
    const float len = axis.magnitude();
    // A degenerate axis becomes zero instead of being divided by a length near nothing.
    return len > 1e-5f ? axis / len : Vector3::zero();
}

Quaternion MotorHeightAdjuster::rotasiLengan() const {
    const float theta = sudutCeper(jarakCeper, _panjangLengan, _currentRearRatio);
    // The turn stands on the left of the resting rotation because its axis is given in the
    // parent's space.
    return Quaternion::angleAxis(theta, sumbuLengan()) * _startRearArmRot;
}

void MotorHeightAdjuster::terapkanBelakang() {
    const bool rotasi = ceperBelakangRotasi && SiapkanLengan();
    // Must come before AmbilPasSkalar: it decides whether a fit exists and drops the cached scalar
    // when the part changes.
    PerbaruiPlatPas();
    const Vector3 m = axisMounting * (_currentMountRatio * jarakMounting + AmbilPasSkalar(rotasi)) +
                      axisSide * (_currentSideRatio * jarakSide);
    Transform* arm = swingArmObject.get();
    Transform* roda = rearWheelObject.get();
    if (rotasi) {
        // The ratio needs its own comparison, since in rotation mode it turns the arm and need not
        // alter m.
        const bool berubah = (m - _lastRearOffset).sqrMagnitude() >= kAmbang || _currentRearRatio != _lastRearRatio;
        if (!_isRemoteMotor && !berubah) return;
        const float theta = sudutCeper(jarakCeper, _panjangLengan, _currentRearRatio);
        if (arm) {
            arm->setLocalPosition(_startRearArm + m);
            if (berubah || !AnyActive(_armRotDrivers)) arm->setLocalRotation(rotasiLengan());
        }
        // The wheel circles the pivot by the same angle as the arm, keeping its distance from it.
        // The arm must already be moved by m, because its position is read here as the centre.
        if (roda && arm) {
            const Vector3 p = arm->position();
            Transform* induk = roda->parent();
            const Vector3 t = keDunia(induk, _startRearWheel + m);
            const Vector3 axis = (_axisRodaHas && induk) ? induk->transformDirection(_axisRodaLocal) : transform().right();
            roda->setPosition(p + Quaternion::angleAxis(theta, axis) * (t - p));
        }
        _lastRearOffset = m;
        _lastRearRatio = _currentRearRatio;
        return;
    }
    // In straight mode the lowering is part of the offset, and wheel and arm slide by the same
    // amount.
    const Vector3 r = m + axisCeperBelakang * (_currentRearRatio * jarakCeper);
    if (!_isRemoteMotor && (r - _lastRearOffset).sqrMagnitude() < kAmbang) return;
    if (roda) roda->setLocalPosition(_startRearWheel + r);
    if (arm) arm->setLocalPosition(_startRearArm + r);
    _lastRearOffset = r;
}

// Measures the arm once, from the resting positions, so the present lowering cannot distort the
// length. An arm of 0.01 or less makes the caller use the straight slide.
bool MotorHeightAdjuster::SiapkanLengan() {
    if (_lenganSiap) return _panjangLengan > 0.01f;
    _lenganSiap = true;
    Transform* arm = swingArmObject.get();
    Transform* roda = rearWheelObject.get();
    if (!arm || !roda) return false;
    const Vector3 pivot = keDunia(arm->parent(), _startRearArm);
    const Vector3 as = keDunia(roda->parent(), _startRearWheel);
    _panjangLengan = Vector3::distance(pivot, as);
    if (_panjangLengan <= 0.01f) {
        Log::warning("[HEIGHT] " + gameObject().name() + ": lengan ayun cuma " + tiga(_panjangLengan) +
                     " m, ceper putar dilewati, pakai geser lurus");
        return false;
    }
    if (_panjangLengan < jarakCeper)
        Log::warning("[HEIGHT] " + gameObject().name() + ": lengan ayun lebih pendek dari jarakCeper, sudut mentok 90 derajat; kecilkan jarakCeper");
    return true;
}

// ---------------------------------------------------------------- mounting plate fit

void MotorHeightAdjuster::PerbaruiPlatPas() {
    const auto* mm = getComponent<MotorModManager>();
    if (_slotMounting < 0 || !mm || _slotMounting >= static_cast<int>(mm->modSlots.size())) return;
    const std::string& id = mm->modSlots[_slotMounting].currentPartID;
    // Called each frame, but goes on just when the part id has changed or a new check was
    // requested.
    if (_pasPlatDicek && id == _pasPlatID) return;
    _pasPlatDicek = true;
    _pasPlatID = id;
    if (!_pasMotorDicari) {
        _pasMotorDicari = true;
        if (const MountingPasData::Motor* row = MountingPasData::Cari(mm->motorIDString)) {
            _adaBaris = true;
            _titikMesin = row->titikMesin;
            _pasUjung = Vector3::zero();
        }
    }
    bool ada = false;
    // A fit needs the mode switched on, a data row for the bike and a tip for this part longer
    // than 0.001; failing one of these, the plate returns to its resting behaviour.
    if (_pasJaringan && _adaBaris) {
        if (const MountingPasData::Motor* row = MountingPasData::Cari(mm->motorIDString)) {
            Vector3 ujung;
            if (row->CariUjung(id, ujung) && ujung.sqrMagnitude() > 1e-6f) {
                _pasUjung = ujung;
                ada = true;
            }
        }
    }
    _pasAda = ada;
    _pasSkalarSiap = false;
    _pasArahTerakhir = Vector3::zero();
    _lastRearOffset = {-999, -999, -999};
    // While a fit is active the plate's own aim constraint is off, or both would set its rotation.
    if (RigConstraint* aim = _aimMount.get()) aim->setEnabled(!_pasAda && _aimMountAsli);
    if (!_pasAda)
        if (Transform* plat = _mountPlat.get()) plat->setLocalRotation(_mountRot0);
}

// Finds how far the arm must slide along axisMounting for its engine point to lie one plate length
// from the plate's pivot. It solves |d + s·a| = l. With a = (0,0,1), d = (0,0.3,-0.2) and l = 0.5,
// b is -0.2 and disc 0.16, so s = 0.4 + 0.2 = 0.6, and (0,0.3,0.4) has length 0.5.
float MotorHeightAdjuster::AmbilPasSkalar(bool rotasi) {
    if (!_pasAda) return 0;
    if (_pasSkalarSiap && _pasCeperTerakhir == _currentRearRatio && _pasRotasiTerakhir == rotasi) return _pasSkalar;
    _pasSkalarSiap = true;
    _pasCeperTerakhir = _currentRearRatio;
    _pasRotasiTerakhir = rotasi;
    // Set before the early exits below, so a failed attempt is cached as 0 as well.
    _pasSkalar = 0;
    Transform* arm = swingArmObject.get();
    Transform* armInduk = arm ? arm->parent() : nullptr;
    Transform* plat = _mountPlat.get();
    if (!armInduk || !plat) return 0;
    // The arm has not been turned yet this frame, so its coming rotation is calculated instead of
    // read from the transform.
    const Quaternion q = rotasi ? rotasiLengan() : _startRearArmRot;
    const Vector3 e = _startRearArm + q * kaliKomponen(arm->localScale(), _titikMesin);
    // Everything is brought into the space of the arm's parent, where the resulting slide is added
    // to the local position.
    const Vector3 c = armInduk->inverseTransformPoint(keDunia(plat->parent(), _mountPos0));
    const float l = armInduk->inverseTransformVector(plat->transformVector(_pasUjung)).magnitude();
    if (l < 0.0001f) return 0;
    const Vector3 a = axisMounting;
    const float cc = Vector3::dot(a, a);
    if (cc < 1e-8f) return 0;
    const Vector3 d = e - c;
    const float b = Vector3::dot(d, a);
    const float disc = b * b - cc * (Vector3::dot(d, d) - l * l);
    // Of two crossings the larger s is taken. If the plate cannot reach the line, -b / cc gives
    // the point of closest approach.
    float s = disc > 0 ? (std::sqrt(disc) - b) / cc : -b / cc;
    if (!std::isfinite(s)) s = 0;
    _pasSkalar = s;
    return s;
}

// Turns the plate about its pivot so that its tip points at the engine point on the arm. The turn
// starts from the resting rotation each time, so it does not build up.
void MotorHeightAdjuster::ArahkanPlatMounting() {
    Transform* plat = _mountPlat.get();
    Transform* arm = swingArmObject.get();
    if (!plat || !arm) return;
    Vector3 t = arm->transformPoint(_titikMesin);
    if (Transform* p = plat->parent()) t = p->inverseTransformPoint(t);
    t = t - _mountPos0;
    // An unmoved target leaves the rotation alone; PerbaruiPlatPas zeroes the stored direction to
    // force a new aim.
    if ((t - _pasArahTerakhir).sqrMagnitude() < kAmbang) return;
    _pasArahTerakhir = t;
    const Vector3 f = _mountRot0 * kaliKomponen(plat->localScale(), _pasUjung);
    if (f.sqrMagnitude() < 1e-8f || t.sqrMagnitude() < 1e-8f) return;
    Quaternion q = Quaternion::fromToRotation(f, t);
    // The dot product with identity is the cosine of half the angle. The cap at 1 keeps acos
    // defined, and the test below skips tiny turns, avoiding a division by an angle near zero.
    const float k = std::min(std::fabs(Quaternion::dot(q, Quaternion::identity())), 1.0f);
    if (k <= 0.999999f) {
        const float sudut = 2 * std::acos(k) * Mathf::Rad2Deg;
        // Too large a turn is cut to the limit but keeps its axis: with a limit of 20 degrees, a
        // turn of 40 is blended at 0.5.
        if (sudut > SUDUT_MAKS_PLAT) q = Quaternion::slerp(Quaternion::identity(), q, SUDUT_MAKS_PLAT / sudut);
    }
    plat->setLocalRotation(q * _mountRot0);
}

}  // namespace zup::game
