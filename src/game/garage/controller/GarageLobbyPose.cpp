// The bike on show settled onto the garage floor in its riding rest pose,
// re-settled after turns, height and radius changes, and the paddock and
// photo-studio stand poses around it.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/catalogue/MotorModManager.h"
#include "game/garage/controller/GarageManager.h"
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/Core.h"
#include "platform/core/LayerMask.h"
#include "platform/log/Log.h"
#include "platform/math/Ray.h"
#include "platform/physics/components/MeshCollider.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/TextFormat.h"

namespace zup::game {
namespace {

// Two entry points drive the lobby pose: lobbyPerFrame picks between the riding rest pose and the
// paddock stand, and lobbyAfterFrame answers wheel radius changes. The riding path caches the
// untouched pose, moves the bike in small steps until its computed suspension compression matches
// rest, lifts sunken tyres, then freezes the result until a flag or a moved wheel carrier asks for
// another settle. Photo tilts go on top of the settled pose and come off before the next settle.
// NaN stands for "unknown" throughout, and the floor rays share one hit buffer, so a result must
// be read before the next ray is cast.
constexpr float kPi = 3.14159265358979f;

// Taking the absolute dot makes q and -q, which are the same rotation, compare as equal. The early
// cut-off means rotations less than roughly 0.16° apart come back as exactly 0.
float sudutAntara(const Quaternion& a, const Quaternion& b) {
    const float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    if (d > 0.999999f) return 0;
    return 2.0f * std::acos(std::min(d, 1.0f)) * 180.0f / kPi;
}

// Signed shortest turn from b to a in degrees, so crossing north is no jump: 359 against 1 gives
// 358, then -2.
float bedaYaw(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// A zero-length vector gives 0, which callers read as "no tilt". The clamp keeps rounding from
// pushing acos outside its domain into NaN.
float sudutVektor(const Vector3& a, const Vector3& b) {
    const float l = a.magnitude() * b.magnitude();
    if (l < 1e-15f) return 0;
    const float c = std::clamp(Vector3::dot(a, b) / l, -1.0f, 1.0f);
    return std::acos(c) * 180.0f / kPi;
}

std::string f(std::string_view pola, double v) { return TextFormat::format(Culture::invariant(), pola, v); }

std::string vec(const Vector3& v, std::string_view pola) {
    return "(" + NumberFormat::format(v.x, pola, Culture::invariant()) + ", " +
           NumberFormat::format(v.y, pola, Culture::invariant()) + ", " +
           NumberFormat::format(v.z, pola, Culture::invariant()) + ")";
}

// Scene transforms into the physics world, the bike's own body included.
void sinkron(GameObject* motor = nullptr) {
    // The body's transform has to be pushed before the general sync below, so that rays cast
    // afterwards meet the bike where it now stands.
    if (motor)
        if (RideBody* rb = motor->getComponent<RideBody>()) rb->pushTransform();
    Physics::syncTransforms();
}

Transform* roda(const RodalajuBikeController& c, bool depan) {
    return depan ? c.bikeReferences.FrontWheel.get() : c.bikeReferences.RearWheel.get();
}

Transform* pembawa(const RodalajuBikeController& c, bool depan) {
    return depan ? c.bikeReferences.FrontWheelParent.get() : c.bikeReferences.RearWheelParent.get();
}

// The settled wheel heights become the bike's lobby pose, kept for every later spawn.
void catatPose(RodalajuBikeController& c) {
    // The pose is taken first because the check below reads the values on the controller. Without
    // a bike id, or with a non-finite front height, neither the preference save nor the log line
    // follows.
    c.CatatPoseLobi();
    if (c.bikeId.empty() || !std::isfinite(c._diamF)) return;  // a wheel out of place is not recorded
    ZupSimpanPrefs::Minta();
    char baris[160];
    std::snprintf(baris, sizeof baris, "[Ride] pose lobi %s dicatat: depan %.4f, belakang %.4f", c.bikeId.c_str(),
                  double(c._diamF), double(c._diamR));
    Log::info(baris);
}

}  // namespace

// Run for a new bike. The old bike's cached pose is dropped, not put back, and the NaN yaw keeps
// the first frame from being taken for a turn. Settling waits 0.2 s from here.
void GarageManager::resetLobbyState() {
    _lobbyCached = false;
    _lobbyPrevYaw = kNaN;
    _lobbySelfCols.clear();
    _lobbyColsPerluScan = true;
    _lobbyColsNextRefresh = -1;
    _lobbyPaddockMode = false;
    _lobbyNeedSettle = true;
    _lobbyPaddockHasOrig = false;
    _lobbyPaddockNeedSnap = true;
    _lobbyStartAfter = sekarang() + 0.2f;
    _lobbyAborted = false;
    _lobbyRigWatchStopped = false;
    _lobbyRigRetrigger = 0;
    _lobbyLastSnap = kNaN;
}

// Two timers hold settling back: 0.2 s after a reset and 0.3 s after the latest yaw change. The
// second restarts on each turning frame, so a bike being spun settles once it has rested.
bool GarageManager::lobbyBusy() const { return sekarang() < _lobbyStartAfter || sekarang() < _lobbyRotatingUntil; }

// A hit belongs to the bike if its ride body owns the collider, or if the component in the
// collider's user data sits on the bike or below it. Floor searches use this to look past the
// bike's own shapes. Without a bike, nothing counts as its own.
bool GarageManager::milikMotor(const RaycastHit& hit) const {
    const GameObject* m = motor();
    if (!m || !hit.collider) return false;
    if (const RideBody* rb = m->getComponent<RideBody>(); rb && rb->owns(hit.collider)) return true;
    auto* owner = static_cast<Component*>(hit.collider->userData());
    if (!owner) return false;
    const Transform& t = owner->gameObject().transform();
    return &t == &m->transform() || t.isChildOf(m->transform());
}

// World height of the first hit that is not the bike, or NaN if there is none within maxDist.
// Without a controller there is no drivable mask, so even a drivableOnly search then covers all
// layers.
float GarageManager::floorBelow(const Vector3& from, float maxDist, bool drivableOnly) const {
    const RodalajuBikeController* c = arcade();
    const uint32_t mask = drivableOnly && c ? c->bikeSettings.drivableLayerMask : PhysicsLayers::kAllLayers;
    const int n = Physics::raycastAll(Ray{from, Vector3::down()}, _lobbyLantaiHits, maxDist, mask,
                                       QueryTriggerInteraction::Ignore);
    for (int i = 0; i < n; ++i)
        if (!milikMotor(_lobbyLantaiHits[i])) return _lobbyLantaiHits[i].point.y;
    return kNaN;
}

// --- The frame driver ------------------------------------------------------------

void GarageManager::lobbyPerFrame() {
    // Colliders held off by SettleUlangCeper come back here once their deadline passes, even if no
    // final settle arrives to release them.
    if (_lobbyColsTahan && sekarang() > _lobbyColsTahanSampai) LepasTahanCollider();
    // With the feature off, the bike goes back to its stored position on either path. The restore
    // clears its own cached flag, so later frames fall through without moving anything.
    if (matikanLobbyLook) {
        RestoreLobbyLook(true);
        if (_lobbyPaddockMode) {
            RestorePaddockPos();
            _lobbyPaddockMode = false;
        }
        return;
    }
    GameObject* m = motor();
    if (!arcade() || !m || !m->activeInHierarchy()) return;
    const float yaw = m->transform().eulerAngles().y;
    // A turn puts the wheels over different floor, so both the riding settle and the paddock snap
    // are requested again, and the 0.3 s wait restarts.
    if (!std::isnan(_lobbyPrevYaw) && std::fabs(bedaYaw(yaw, _lobbyPrevYaw)) > 0.001f) {
        _lobbyNeedSettle = true;
        _lobbyPaddockNeedSnap = true;
        _lobbyRotatingUntil = sekarang() + 0.3f;
    }
    _lobbyPrevYaw = yaw;
    const bool busy = lobbyBusy();
    GarageKait& k = kait();
    const bool paddockNaik = adaHub() && k.paddockNaik && k.paddockNaik(*m);
    if (paddockNaik) {
        if (!_lobbyPaddockMode) {
            // Restored without the position: rotator and wheels go back to their originals, while
            // the bike's height is left for SnapPaddockToFloor to work out.
            RestoreLobbyLook(false);
            _lobbyPaddockMode = true;
            _lobbyPaddockNeedSnap = true;
        }
        _lobbyLastSnap = kNaN;
        if (!busy) SnapPaddockToFloor();
    } else {
        // Off the stand again: the stored paddock position is forgotten rather than restored, and
        // a fresh settle finds the riding height from wherever the bike is.
        if (_lobbyPaddockMode) {
            _lobbyPaddockMode = false;
            _lobbyPaddockHasOrig = false;
            _lobbyNeedSettle = true;
        }
        // Runs even while busy, so the original pose is captured before the first settle has
        // changed anything.
        CacheLobbyLookOriginal();
        if (!busy) {
            // The photo tilt must come off first, since settling a leaning bike would measure the
            // wrong heights. Taking it off can also carry out a postponed stand change, which is
            // why the paddock state is asked for again on the next line.
            LepasPoseFoto();
            if (!(adaHub() && k.paddockNaik && k.paddockNaik(*m))) {
                TickLobbySettle();
                PasangPoseFoto();
            }
        }
    }
    if (lobbyLookDebugLog && sekarang() >= _lobbyLogNext) {
        _lobbyLogNext = sekarang() + 2.0f;
        Log::info(LogLobbyLookDiag());
    }
}

// Each new radius version gets an immediate provisional settle and pushes the final one 0.25 s
// ahead. Dragging a slider therefore gives many provisional settles and one final settle after the
// last change; -1 means no final settle is pending.
void GarageManager::lobbyAfterFrame() {
    RodalajuBikeController* c = arcade();
    if (!c) return;
    const int versi = c->VersiRadius();
    if (versi != _lobbyVersiRadius) {
        _lobbyVersiRadius = versi;
        SettleUlangCeper(false);
        _lobbyRadiusAkhirPada = sekarang() + 0.25f;
    } else if (_lobbyRadiusAkhirPada >= 0 && sekarang() >= _lobbyRadiusAkhirPada) {
        _lobbyRadiusAkhirPada = -1;
        SettleUlangCeper(true);
    }
}

// --- Cached pose -------------------------------------------------------------------

void GarageManager::CacheLobbyLookOriginal() {
    if (_lobbyCached) return;
    GameObject* m = motor();
    RodalajuBikeController* c = arcade();
    if (!m) return;
    _lobbyCached = true;
    _lobbyOrigPos = m->transform().position();
    Transform* rot = c ? c->bikeReferences.Rotator.get() : nullptr;
    _lobbyPunyaRotator = rot != nullptr;
    if (rot) _lobbyOrigRotator = rot->localRotation();
    Transform* fw = c ? roda(*c, true) : nullptr;
    Transform* rw = c ? roda(*c, false) : nullptr;
    _lobbyPunyaFW = fw != nullptr;
    _lobbyPunyaRW = rw != nullptr;
    if (fw) _lobbyOrigFrontWheel = fw->localPosition();
    if (rw) _lobbyOrigRearWheel = rw->localPosition();
}

// Gives up the cached pose and asks for a new settle. Parts that were absent at capture are
// skipped, because their stored values would belong to nothing.
void GarageManager::RestoreLobbyLook(bool denganPosisi) {
    if (!_lobbyCached) return;
    _lobbyCached = false;
    _lobbyNeedSettle = true;
    GameObject* m = motor();
    RodalajuBikeController* c = arcade();
    if (!m || !c) return;
    if (denganPosisi) m->transform().setPosition(_lobbyOrigPos);
    if (Transform* r = c->bikeReferences.Rotator.get(); r && _lobbyPunyaRotator) r->setLocalRotation(_lobbyOrigRotator);
    if (Transform* w = roda(*c, true); w && _lobbyPunyaFW) w->setLocalPosition(_lobbyOrigFrontWheel);
    if (Transform* w = roda(*c, false); w && _lobbyPunyaRW) w->setLocalPosition(_lobbyOrigRearWheel);
    if (denganPosisi) c->ModelKePoseDasar();
}

// Used when a settle is abandoned. Unlike RestoreLobbyLook it keeps the cache and requests no
// settle, so the bike rests in its original pose and a later restore still has its data.
void GarageManager::RevertLobbyPoseKeepState() {
    if (!_lobbyCached) return;
    GameObject* m = motor();
    RodalajuBikeController* c = arcade();
    if (!m || !c) return;
    m->transform().setPosition(_lobbyOrigPos);
    if (Transform* r = c->bikeReferences.Rotator.get(); r && _lobbyPunyaRotator) r->setLocalRotation(_lobbyOrigRotator);
    if (Transform* w = roda(*c, true); w && _lobbyPunyaFW) w->setLocalPosition(_lobbyOrigFrontWheel);
    if (Transform* w = roda(*c, false); w && _lobbyPunyaRW) w->setLocalPosition(_lobbyOrigRearWheel);
    c->ModelKePoseDasar();
}

// --- Settle ------------------------------------------------------------------------------

void GarageManager::TickLobbySettle() {
    // An explicit request clears the loop guard and the aborted mark, so a bike whose watch had
    // stopped gets a fresh chance after a turn or radius change.
    if (_lobbyNeedSettle) {
        _lobbyRigRetrigger = 0;
        _lobbyRigWatchStopped = false;
        _lobbyAborted = false;
        settle();
        return;
    }
    if (_lobbyRigWatchStopped || !LobbyRigChanged()) return;
    // A carrier that moves within a second of the last settle suggests the settle itself causes
    // the movement. Two such changes in a row are settled again and the third stops the watch; a
    // quieter gap sets the count back to 0.
    if (sekarang() - _lobbySettleEndTime < 1.0f) {
        if (++_lobbyRigRetrigger >= 3) {
            _lobbyRigWatchStopped = true;
            Log::warning("[LobbyLook] ⚠️ induk roda '" + motor()->name() +
                         "' gerak terus (loop?) — settle ulang otomatis DISTOP. Pose dibekuin.");
            return;
        }
    } else {
        _lobbyRigRetrigger = 0;
    }
    settle();
}

void GarageManager::settle() {
    _lobbyNeedSettle = false;
    RodalajuBikeController* c = arcade();
    GameObject* m = motor();
    if (!c || !m) return;
    // If a radius change already holds the colliders off, this settle must leave them alone.
    // Switching them off twice would empty the list of what to turn back on, and switching them on
    // here would end the hold early.
    const bool matikanSendiri = !_lobbyColsTahan;
    if (matikanSendiri) {
        RefreshLobbySelfColliders();
        SetLobbySelfColliders(false);
    }
    bool miring = false;
    float sudutMiring = 0;
    for (int i = 0; i < LOBBY_SETTLE_ITERS; ++i) {
        Transform* rot = c->bikeReferences.Rotator.get();
        const Quaternion sebelum = rot ? rot->rotation() : Quaternion::identity();
        // The order inside a pass matters: visuals are updated for the current height, the height
        // is corrected from the wheel rays, and physics is synced so the next pass measures the
        // moved bike.
        c->UpdateVisualsOnly();
        SnapToGameplayRestHeight();
        sinkron(motor());
        if (rot) {
            sudutMiring = sudutVektor(rot->up(), Vector3::up());
            // More than 30° from upright is treated as a flipped body. The loop is left by break,
            // not return, so the colliders are switched back on before the pose is reverted.
            if (sudutMiring > 30.0f) {
                miring = true;
                break;
            }
        }
        const bool diam = !rot || sudutAntara(rot->rotation(), sebelum) < 0.02f;
        // At least three passes run. After that the loop ends once the rotator holds still and the
        // last correction is under 0.5 mm, or when no floor was found and there is nothing to
        // converge on.
        if (i > 1 && diam && (std::isnan(_lobbyLastSnap) || std::fabs(_lobbyLastSnap) < 0.0005f)) break;
    }
    if (matikanSendiri) SetLobbySelfColliders(true);
    if (miring) {
        Log::warning(TextFormat::format(Culture::invariant(), "[LobbyLook] 🛡️ body '{0}' miring {1:F0}° ", m->name(),
                                        sudutMiring) +
                     "(kebalik?) — pose dibalikin ke asli, settle DIBATALIN.");
        RevertLobbyPoseKeepState();
        // Stopping the watch keeps the reverted pose from being settled again straight away, and
        // the aborted mark makes SettleUlangCeper skip this bike until another settle request
        // clears it.
        _lobbyRigWatchStopped = true;
        _lobbyAborted = true;
        return;
    }
    // Lifting comes after the loop, because the compression correction would otherwise pull the
    // bike down again. The carriers are then recorded as the reference for LobbyRigChanged.
    LiftLobbyTireClip();
    SnapshotLobbyRig();
    // Provisional settles during a radius change skip this, so half-way heights are not stored as
    // the bike's lobby pose.
    if (!_lobbyLewatiCatatPose) catatPose(*c);
    c->TerapkanTampilLobi();
    _lobbySettleEndTime = sekarang();
    if (!std::isnan(_lobbyLastSnap) && std::fabs(_lobbyLastSnap) > 0.002f)
        Log::warning("[LobbyLook] ⚠️ ga konvergen di '" + m->name() + "': koreksi terakhir " +
                     f("{0:F2}", _lobbyLastSnap * 100.0) + "cm — kemungkinan ada loop (constraint/ceper). Pose tetep dibekuin.");
}

// Full ray length for a wheel, r + r / cos(angle): a 0.3 m radius gives 0.6 m at 0° and 0.9 m at
// 60°. The controller must exist; the caller checks it.
float GarageManager::MaxRayDist(bool depan) const {
    const RodalajuBikeController* c = arcade();
    const float r = depan ? c->bikeGeometry.FrontWheelRadius : c->bikeGeometry.RearWheelRadius;
    const float sudut = (depan ? c->bikeGeometry.FrontWheelAngle : c->bikeGeometry.RearWheelAngle) * kPi / 180.0f;
    return r + r / std::cos(sudut);
}

// The ray starts one radius above the carrier and runs along the carrier's own down axis, so the
// distance includes that radius and follows a tilted carrier. NaN means no drivable floor within
// 10 m.
float GarageManager::WheelRayDist(bool depan, float radius) const {
    const RodalajuBikeController* c = arcade();
    Transform* p = pembawa(*c, depan);
    if (!p) return kNaN;
    const Vector3 up = p->up();
    const int n = Physics::raycastAll(Ray{p->position() + up * radius, -up}, _lobbyLantaiHits, 10.0f,
                                       c->bikeSettings.drivableLayerMask, QueryTriggerInteraction::Ignore);
    for (int i = 0; i < n; ++i)
        if (!milikMotor(_lobbyLantaiHits[i])) return _lobbyLantaiHits[i].distance;
    return kNaN;
}

void GarageManager::SnapToGameplayRestHeight() {
    RodalajuBikeController* c = arcade();
    GameObject* m = motor();
    if (!c || !m || !pembawa(*c, true) || !pembawa(*c, false)) return;
    // The stick factor softens the spring used for the rest calculation. With almost no stiffness
    // left the division below would blow up, so the height is left as it is.
    const float kaku = c->bikeSuspension.SpringForce * (1.0f - c->bikeSuspension.groundStickFactor);
    if (kaku <= 1e-4f) return;
    // Rest compression is load over stiffness, as a share of the ray length, limited to the range
    // from 0 to the suspension's maximum and at most 1.
    const float rc = std::clamp((std::fabs(Physics::gravity().y) + c->bikeSettings.gravity) / kaku, 0.0f,
                                std::min(c->bikeSuspension.MaxCompression, 1.0f));
    _lobbyRestC = rc;
    const float lf = MaxRayDist(true);
    const float lr = MaxRayDist(false);
    const float df = WheelRayDist(true, c->bikeGeometry.FrontWheelRadius);
    const float dr = WheelRayDist(false, c->bikeGeometry.RearWheelRadius);
    const bool kenaF = !std::isnan(df), kenaR = !std::isnan(dr);
    // Compression is the unused share of the ray length, after taking off the tyre lift. With a
    // length of 0.6 and a corrected distance of 0.54 it is 0.1.
    const float cf = kenaF ? (lf - (df - c->AngkatBanDepan())) / lf : 0;
    const float cr = kenaR ? (lr - (dr - c->AngkatBanBelakang())) / lr : 0;
    float delta;
    if (kenaF && kenaR) {
        // Lowering the bike by delta adds delta/lf and delta/lr to the two compressions, and this
        // solves for their average reaching rc. With both lengths 0.6, both compressions 0.1 and
        // rc 0.2, delta is 0.2 / 3.33 = 0.06 m, positive meaning down.
        delta = (2 * rc - cf - cr) / (1 / lf + 1 / lr);
    } else if (kenaF) {
        delta = lf * (rc - cf);
    } else if (kenaR) {
        delta = lr * (rc - cr);
    } else {
        _lobbyLastSnap = kNaN;
        return;
    }
    _lobbyLastSnap = delta;
    if (std::fabs(delta) > 0.0005f) {
        // Half the correction is applied per pass, at most 5 cm, because the visuals react to each
        // move and a full step could overshoot. A delta of 0.06 moves 0.03; a delta of 0.2 moves
        // 0.05.
        const float langkah = std::clamp(delta / 2, -0.05f, 0.05f);
        m->transform().setPosition(m->transform().position() + Vector3::down() * langkah);
    }
}

// Lowest world height of a wheel. The mod manager's own tyre figure wins; otherwise it is the
// lowest bounds among the rendered meshes under the wheel. False means no usable height.
bool GarageManager::tyreBottom(bool depan, float& tinggi) const {
    const RodalajuBikeController* c = arcade();
    Transform* w = c ? roda(*c, depan) : nullptr;
    if (!w || !w->gameObject().activeInHierarchy()) return false;
    if (const MotorModManager* mm = currentActiveMotor.get(); mm && mm->BawahBanDunia(depan, tinggi)) return true;
    bool ada = false;
    float bawah = 0;
    for (MeshRenderer* r : w->gameObject().getComponentsInChildren<MeshRenderer>(false)) {
        if (!r->isRendering()) continue;
        r->syncFromScene();
        const Bounds b = r->bounds();
        // Bounds over 2 m tall cannot be a wheel, and one such mesh would drag the minimum far
        // below the floor.
        if (b.size().y > 2.0f) continue;
        if (!ada || b.min().y < bawah) bawah = b.min().y;
        ada = true;
    }
    for (SkinnedMeshRenderer* r : w->gameObject().getComponentsInChildren<SkinnedMeshRenderer>(false)) {
        if (!r->isRendering()) continue;
        r->syncFromScene();
        const Bounds b = r->bounds();
        if (b.size().y > 2.0f) continue;
        if (!ada || b.min().y < bawah) bawah = b.min().y;
        ada = true;
    }
    if (ada) tinggi = bawah;
    return ada;
}

// How far the tyre is below the floor, in metres. An unknown tyre or floor also gives 0, so
// missing data does not raise the bike.
float GarageManager::TireClipDepth(bool depan) const {
    const RodalajuBikeController* c = arcade();
    Transform* w = c ? roda(*c, depan) : nullptr;
    float bawah = 0;
    if (!w || !tyreBottom(depan, bawah)) return 0;
    const float lantai = floorBelow(w->position() + Vector3::up(), 5.0f, true);
    if (std::isnan(lantai)) return 0;
    return std::max(0.0f, lantai - bawah);
}

void GarageManager::LiftLobbyTireClip() {
    _lobbyTireLift = 0;
    GameObject* m = motor();
    if (!lobbyAntiBanTembus || !arcade() || !m) return;
    // The deeper wheel decides, so both clear the floor. Depths up to 2 mm are ignored and the
    // lift stops at 0.3 m: 0.5 m of clipping raises the bike by 0.3.
    const float dalam = std::max(TireClipDepth(true), TireClipDepth(false));
    if (dalam <= 0.002f) return;
    const float angkat = std::min(dalam, 0.3f);
    m->transform().setPosition(m->transform().position() + Vector3::up() * angkat);
    sinkron(motor());
    _lobbyTireLift = angkat;
    if (lobbyLookDebugLog)
        Log::info(TextFormat::format(Culture::invariant(), "[LobbyLook] 🛞 '{0}' ban/velg tembus {1:F2}cm → motor diangkat.",
                                     m->name(), angkat * 100.0f));
}

void GarageManager::SnapshotLobbyRig() {
    const RodalajuBikeController* c = arcade();
    if (!c) return;
    if (Transform* p = pembawa(*c, true)) {
        _lobbySnapFP = p->localPosition();
        _lobbySnapFR = p->localRotation();
    }
    if (Transform* p = pembawa(*c, false)) {
        _lobbySnapRP = p->localPosition();
        _lobbySnapRR = p->localRotation();
    }
}

// Compares the carriers in local space, so moving or turning the whole bike does not count as a
// rig change. The limits are 1 mm (1e-6 squared) and 0.1°; a missing carrier counts as unchanged.
bool GarageManager::LobbyRigChanged() const {
    const RodalajuBikeController* c = arcade();
    if (!c) return false;
    auto gerak = [](const Transform* p, const Vector3& pos, const Quaternion& rot) {
        if (!p) return false;
        return (p->localPosition() - pos).sqrMagnitude() > 1e-6f || sudutAntara(p->localRotation(), rot) > 0.1f;
    };
    return gerak(pembawa(*c, true), _lobbySnapFP, _lobbySnapFR) || gerak(pembawa(*c, false), _lobbySnapRP, _lobbySnapRR);
}

void GarageManager::RefreshLobbySelfColliders() {
    GameObject* m = motor();
    if (!m) return;
    // Searching the hierarchy is limited to once a second unless a reset asks for it. Inactive
    // children are included; convex and trigger colliders are left out and stay on during a
    // settle.
    if (!_lobbyColsPerluScan && sekarang() < _lobbyColsNextRefresh) return;
    _lobbyColsPerluScan = false;
    _lobbyColsNextRefresh = sekarang() + 1.0f;
    _lobbySelfCols.clear();
    for (MeshCollider* mc : m->getComponentsInChildren<MeshCollider>(true))
        if (!mc->convex() && !mc->isTrigger()) _lobbySelfCols.push_back(mc);
}

void GarageManager::SetLobbySelfColliders(bool on) {
    if (!on) {
        // Just the colliders that were enabled are remembered, so turning back on does not wake
        // ones that were already off. Each call with false needs its call with true before the
        // next, or this clear loses the list.
        _lobbyColsOff.clear();
        for (auto& r : _lobbySelfCols) {
            MeshCollider* mc = r.get();
            if (mc && mc->enabled()) {
                mc->setEnabled(false);
                _lobbyColsOff.push_back(r);
            }
        }
        return;
    }
    for (auto& r : _lobbyColsOff)
        if (MeshCollider* mc = r.get()) mc->setEnabled(true);
    _lobbyColsOff.clear();
}

void GarageManager::LepasTahanCollider() {
    if (!_lobbyColsTahan) return;
    _lobbyColsTahan = false;
    SetLobbySelfColliders(true);
}

void GarageManager::SettleUlangCeper(bool final) {
    GameObject* m = motor();
    const bool paddockNaik = m && adaHub() && kait().paddockNaik && kait().paddockNaik(*m);
    if (matikanLobbyLook || !arcade() || !m || !m->activeInHierarchy() || _lobbyAborted || _lobbyPaddockMode ||
        paddockNaik) {
        // No settle will follow in this state, so a hold from an earlier radius change is ended
        // now.
        LepasTahanCollider();
        return;
    }
    // Set before the busy check, so a change made during a turn or load is still settled later by
    // lobbyPerFrame.
    _lobbyNeedSettle = true;
    if (lobbyBusy()) return;
    CacheLobbyLookOriginal();
    if (!final) {
        // The first provisional settle switches the colliders off and the later ones just extend
        // the 0.5 s deadline, which spares toggling them at every radius step.
        if (!_lobbyColsTahan) {
            RefreshLobbySelfColliders();
            SetLobbySelfColliders(false);
            _lobbyColsTahan = true;
        }
        _lobbyColsTahanSampai = sekarang() + 0.5f;
    } else if (_lobbyColsTahan) {
        _lobbyColsTahanSampai = sekarang() + 0.5f;
    }
    // Raised for this one call, so a settle started by the frame driver still records its pose.
    _lobbyLewatiCatatPose = !final;
    TickLobbySettle();
    _lobbyLewatiCatatPose = false;
    if (final) LepasTahanCollider();
}

std::string GarageManager::DescribeFloor(bool depan) const {
    const RodalajuBikeController* c = arcade();
    Transform* w = c ? roda(*c, depan) : nullptr;
    if (!w) return "-";
    // Casts against all layers, so the report can name a floor that the bike's drivable-only rays
    // pass through. The ray starts 0.5 m above the wheel, and that is taken off the printed
    // distance.
    const int n = Physics::raycastAll(Ray{w->position() + Vector3::up() * 0.5f, Vector3::down()}, _lobbyLantaiHits, 5.0f,
                                       PhysicsLayers::kAllLayers, QueryTriggerInteraction::Ignore);
    for (int i = 0; i < n; ++i) {
        const RaycastHit& h = _lobbyLantaiHits[i];
        if (milikMotor(h)) continue;
        auto* owner = static_cast<Component*>(h.collider->userData());
        const std::string nama = owner ? owner->gameObject().name() : std::string("?");
        const int layer = h.collider->layer();
        std::string s = TextFormat::format(Culture::invariant(), "'{0}' layer={1}({2}) jarak={3:F3} ", nama,
                                           LayerMask::layerToName(layer), layer, h.distance - 0.5f);
        const bool drivable = (c->bikeSettings.drivableLayerMask & (1u << layer)) != 0;
        return s + (drivable ? "✅ drivable" : "❌ BUKAN drivable (raycast motor ga liat)");
    }
    return "GA ADA collider (selain motor) dalam 5m";
}

std::string GarageManager::LogLobbyLookDiag() const {
    const RodalajuBikeController* c = arcade();
    std::string status;
    GameObject* m = motor();
    const bool paddockNaik = m && adaHub() && kait().paddockNaik && kait().paddockNaik(*m);
    // The first matching state is reported, with the waiting timers ahead of the rest because the
    // figures from the last settle may be out of date during them.
    if (sekarang() < _lobbyRotatingUntil) {
        status = "DIKUNCI (motor lagi diputer)";
    } else if (sekarang() < _lobbyStartAfter) {
        status = "NUNGGU (motor baru di-load)";
    } else if (paddockNaik) {
        status = "PADDOCK (" + _lobbyPaddockInfo + ")";
    } else if (_lobbyAborted) {
        status = "BATAL (body sempet kebalik — pose asli)";
    } else if (std::isnan(_lobbyLastSnap)) {
        status = "SKIP (lantai ga kebaca raycast motor)";
    } else {
        status = TextFormat::format(Culture::invariant(),
                                    "BEKU kompresi diam={0:F3} koreksi terakhir={1:F2}cm angkat-ban={2:F2}cm", _lobbyRestC,
                                    _lobbyLastSnap * 100.0f, _lobbyTireLift * 100.0f);
    }
    const Transform* rot = c ? c->bikeReferences.Rotator.get() : nullptr;
    const Transform* fw = c ? roda(*c, true) : nullptr;
    const Transform* rw = c ? roda(*c, false) : nullptr;
    std::string s = "[LobbyLook] snap tinggi: " + status + " | grounded depan=" +
                    (c && c->frontWheelIsGrounded ? "True" : "False") + " belakang=" +
                    (c && c->rearWheelIsGrounded ? "True" : "False") + " | ";
    s += "Rotator localEuler=" + (rot ? vec(rot->localEulerAngles(), "F2") : std::string("null"));
    s += " | FrontWheel localPos=" + (fw ? vec(fw->localPosition(), "F3") : std::string("null"));
    s += " RearWheel localPos=" + (rw ? vec(rw->localPosition(), "F3") : std::string("null"));
    s += " | lantai depan: " + DescribeFloor(true) + " | lantai belakang: " + DescribeFloor(false);
    return s;
}

// --- Paddock and photo poses ----------------------------------------------------------------

bool GarageManager::adaHub() const {
    GameObject* m = motor();
    return m && kait().ada && kait().ada(*m);
}

// Returns the stand foot's height and fills lantai with the floor under the bike's centre,
// searched from 1.5 m above the foot. A NaN result means no active stand or no foot data; a NaN
// lantai alone means no floor was hit.
float GarageManager::kakiPaddock(float& lantai) const {
    lantai = kNaN;
    GameObject* m = motor();
    GameObject* stand = m && kait().standModel ? kait().standModel(*m) : nullptr;
    if (!stand || !stand->activeInHierarchy()) return kNaN;
    const float kaki = kait().kakiPaddockY ? kait().kakiPaddockY(*stand) : kNaN;
    if (std::isnan(kaki)) return kNaN;
    const Vector3 p = m->transform().position();
    lantai = floorBelow(Vector3{p.x, kaki + 1.5f, p.z}, 5.0f, true);
    return kaki;
}

void GarageManager::SnapPaddockToFloor() {
    GameObject* m = motor();
    if (!m) return;
    const Vector3 p = m->transform().position();
    const Quaternion q = m->transform().rotation();
    // If the bike is over 0.1 mm from where this method last left it, or has turned, something
    // else moved it. Its present position then becomes the one RestorePaddockPos returns to.
    const bool gerak = !_lobbyPaddockHasOrig || (p - _lobbyPaddockLastSet).sqrMagnitude() > 1e-8f ||
                       sudutAntara(q, _lobbyPaddockLastRot) > 0.01f;
    _lobbyPaddockLastRot = q;
    if (gerak) {
        _lobbyPaddockOrig = p;
        _lobbyPaddockHasOrig = true;
        _lobbyPaddockNeedSnap = false;
    } else {
        if (!_lobbyPaddockNeedSnap) return;
        _lobbyPaddockNeedSnap = false;
    }
    // Stored ahead of the early exits, so a failed snap is not mistaken for movement and retried
    // each frame. The next try waits for a move or a new snap request.
    _lobbyPaddockLastSet = p;
    GameObject* stand = kait().standModel ? kait().standModel(*m) : nullptr;
    if (!stand || !stand->activeInHierarchy()) {
        _lobbyPaddockInfo = "standModel ga ada/nonaktif";
        return;
    }
    float lantai = kNaN;
    const float kaki = kakiPaddock(lantai);
    if (std::isnan(kaki)) {
        _lobbyPaddockInfo = "standModel ga punya renderer";
        return;
    }
    if (std::isnan(lantai)) {
        _lobbyPaddockInfo = "lantai ga kebaca raycast";
        return;
    }
    // Positive when the foot floats: foot at 0.12 and floor at 0.10 lowers the bike by 0.02, while
    // a sunken foot raises it.
    const float celah = kaki - lantai;
    const std::string infoLama = _lobbyPaddockInfo;
    _lobbyPaddockInfo = f("kaki paddock {0:F2}cm dari lantai", celah * 100.0);
    if (std::fabs(celah) > 0.001f) m->transform().setPosition(m->transform().position() + Vector3::down() * celah);
    if (lobbyAntiBanTembus) {
        sinkron(motor());
        // Standing the foot on the floor may still leave a tyre under it, so the bike is raised by
        // the deeper clip, up to 0.5 m, even though the foot then floats.
        const float dalam = std::max(TireClipDepth(true), TireClipDepth(false));
        if (dalam > 0.002f) {
            const float angkat = std::min(dalam, 0.5f);
            m->transform().setPosition(m->transform().position() + Vector3::up() * angkat);
            sinkron(motor());
            _lobbyPaddockInfo += f(" · ban tembus {0:F2}cm → motor diangkat", angkat * 100.0);
            if (lobbyLookDebugLog)
                Log::info(TextFormat::format(Culture::invariant(),
                                             "[LobbyLook] 🅿️ '{0}' paddock: ban tembus {1:F2}cm → motor diangkat.", m->name(),
                                             angkat * 100.0f));
        }
    }
    // Records the final position, so the next frame does not take this method's own move for an
    // outside one.
    _lobbyPaddockLastSet = m->transform().position();
    // Once per new stand height: where the foot ended up (the photo pose's report).
    if (_lobbyPaddockInfo != infoLama) Log::info("[LobbyLook] 🅿️ '" + m->name() + "' di paddock: " + InfoPoseFoto());
}

void GarageManager::RestorePaddockPos() {
    GameObject* m = motor();
    if (m && _lobbyPaddockHasOrig) m->transform().setPosition(_lobbyPaddockOrig);
    _lobbyPaddockHasOrig = false;
}

// Pose 0 is the side stand, 1 the centre stand, 2 the paddock, and a negative value ends the photo
// poses. False means there is no stand hub, or that the bike has no garage paddock for pose 2.
bool GarageManager::AturPoseFoto(int pose) {
    GameObject* m = motor();
    if (!adaHub() || !m) return false;
    if (pose == PoseFoto) return true;
    GarageKait& k = kait();
    if (pose == 2 && !(k.punyaPaddockGarasi && k.punyaPaddockGarasi(*m))) return false;
    // Entering from no pose is the one moment when the bike's own state can be read. Moving
    // between photo poses must not overwrite it, as it decides what ending the poses goes back to.
    if (PoseFoto < 0) {
        _poseAsalPaddock = k.paddockNaik && k.paddockNaik(*m);
        if (_poseAsalPaddock) SimpanRigAsal();
    }
    _poseGantiS = pose == 0;
    _poseGantiT = pose == 1;
    _poseGantiP = pose < 0 ? _poseAsalPaddock : pose == 2;
    PoseFoto = pose;
    // A tilt is still applied, so the stand change waits for LepasPoseFoto to remove it and then
    // runs on the upright bike.
    if (_poseAda) {
        _poseGantiTunda = true;
    } else {
        GantiPoseBike();
    }
    _lobbyNeedSettle = true;
    _lobbyPaddockNeedSnap = true;
    return true;
}

void GarageManager::GantiPoseBike() {
    GameObject* m = motor();
    if (m && kait().poseFotoGarasi) kait().poseFotoGarasi(*m, _poseGantiS, _poseGantiT, _poseGantiP);
    // Later steps apply when the photo poses end. A bike that began on the paddock gets its saved
    // local transforms back after the hook has run, so they have the last word.
    if (PoseFoto >= 0) return;
    if (_poseAsalPaddock) {
        for (const RigAsal& r : _poseRigAsal) {
            if (Transform* t = r.t.get()) {
                t->setLocalPosition(r.pos);
                t->setLocalRotation(r.rot);
            }
        }
        sinkron(motor());
    }
    _poseRigAsal.clear();
}

void GarageManager::SimpanRigAsal() {
    _poseRigAsal.clear();
    GameObject* m = motor();
    if (!m) return;
    auto simpan = [this](Transform* t) { _poseRigAsal.push_back({t, t->localPosition(), t->localRotation()}); };
    auto turun = [&](auto&& self, Transform& t, int level) -> void {
        // Goes four generations below the bike. Wheels and carriers are added separately further
        // down in case they sit deeper; one saved twice holds the same values both times, so
        // restoring it twice does no harm.
        if (level > 4) return;
        for (size_t i = 0; i < t.childCount(); ++i) {
            Transform* anak = t.getChild(i);
            simpan(anak);
            self(self, *anak, level + 1);
        }
    };
    turun(turun, m->transform(), 1);
    if (const RodalajuBikeController* c = arcade()) {
        for (Transform* t : {c->bikeReferences.FrontWheel.get(), c->bikeReferences.RearWheel.get(),
                             c->bikeReferences.FrontWheelParent.get(), c->bikeReferences.RearWheelParent.get()})
            if (t) simpan(t);
    }
}

void GarageManager::PasangPoseFoto() {
    GameObject* m = motor();
    // Pose 2 needs no tilt here, because a raised paddock is handled by SnapPaddockToFloor.
    if ((PoseFoto != 0 && PoseFoto != 1) || !m || !arcade() || !adaHub()) return;
    GarageKait& k = kait();
    Transform& t = m->transform();
    const Quaternion miring =
        PoseFoto == 1
            ? Quaternion::angleAxis(-(k.centerStandRearLiftAngle ? k.centerStandRearLiftAngle(*m) : 0.0f), Vector3::right())
            : Quaternion::angleAxis(k.bodyLeanAngle ? k.bodyLeanAngle(*m) : 0.0f, Vector3::forward());
    // Tilt and shift are kept exactly as applied, since LepasPoseFoto undoes them from these
    // fields.
    _poseMiring = miring;
    t.setRotation(t.rotation() * miring);
    sinkron(motor());
    const float cf = CelahBan(true);
    const float cr = CelahBan(false);
    float celah;
    // The centre-stand pose is lowered by the front tyre's gap alone. The side-stand pose takes
    // the smaller gap, so the nearer tyre touches and neither sinks: gaps of 0.03 and 0.05 lower
    // the bike by 0.03. Unknown gaps mean no shift.
    if (PoseFoto == 1) {
        celah = cf;
    } else if (!std::isnan(cf) && !std::isnan(cr)) {
        celah = std::min(cf, cr);
    } else {
        celah = std::isnan(cf) ? cr : cf;
    }
    if (std::isnan(celah)) celah = 0;
    celah = std::clamp(celah, -0.3f, 0.3f);
    _poseGeser = Vector3::down() * celah;
    t.setPosition(t.position() + _poseGeser);
    sinkron(motor());
    _poseAda = true;
}

void GarageManager::LepasPoseFoto() {
    GameObject* m = motor();
    if (_poseAda && m) {
        Transform& t = m->transform();
        // Removes the relative shift and tilt instead of restoring an absolute pose, so a turn or
        // move made in the meantime is kept. The inverse goes on the right because the tilt was
        // applied there.
        t.setPosition(t.position() - _poseGeser);
        t.setRotation(t.rotation() * Quaternion::inverse(_poseMiring));
    }
    _poseAda = false;
    if (_poseGantiTunda && adaHub()) {
        _poseGantiTunda = false;
        GantiPoseBike();
    }
}

// Signed gap between tyre and floor: positive when floating, negative when sunk. Unlike
// TireClipDepth it returns NaN for unknown, so a pose can tell missing data from contact.
float GarageManager::CelahBan(bool depan) const {
    const RodalajuBikeController* c = arcade();
    Transform* w = c ? roda(*c, depan) : nullptr;
    float bawah = 0;
    if (!w || !tyreBottom(depan, bawah)) return kNaN;
    const float lantai = floorBelow(w->position() + Vector3::up(), 5.0f, true);
    if (std::isnan(lantai)) return kNaN;
    return bawah - lantai;
}

std::string GarageManager::InfoPoseFoto() const {
    if (!arcade()) return "-";
    auto cm = [](float v) { return NumberFormat::format(v * 100.0f, "0.0", Culture::invariant()); };
    std::string s = "banDepan=" + cm(CelahBan(true)) + "cm banBelakang=" + cm(CelahBan(false)) + "cm";
    GameObject* m = motor();
    GameObject* stand = m && kait().standModel ? kait().standModel(*m) : nullptr;
    if (stand && stand->activeInHierarchy()) {
        float lantai = kNaN;
        // The floor height arrives through the out parameter, so this call has to come before the
        // subtraction. The stand's position is given in the bike's own space, which keeps it
        // comparable however the bike is turned.
        const float kaki = kakiPaddock(lantai);
        s += " kakiPaddock=" + cm(kaki - lantai) + "cm standLok=" +
             vec(m->transform().inverseTransformPoint(stand->transform().position()), "F3");
    }
    return s;
}

}  // namespace zup::game
