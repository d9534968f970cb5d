/*
 * Rocks a bike's swing arm in a sine wave, driven by the throttle or by the measured speed, and
 * carries the mounting plate along. Each frame Langkah works out a wanted strength, eases _env
 * toward it, and starts, poses or stops the swing depending on that value. MulaiGoyang stores the
 * rest pose that the frames are built from and switches the arm's aim constraint off;
 * BerhentiGoyang undoes both, so the two must stay paired through _wasActive. The garage test
 * feeds the same path with a made-up throttle.
 */
#include "game/chassis/MotorPargoy.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "game/catalogue/MotorModManager.h"
#include "game/chassis/MotorHeightAdjuster.h"
#include "game/economy/ZupPremiumSewa.h"
#include "game/engine/AdvancedEngineAudio.h"
#include "game/online/MabarKait.h"
#include "game/ride/BikeNetView.h"
#include "game/ride/BikeNetworkSetup.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/anim/MultiAimConstraint.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/MeshFilter.h"

namespace zup::game {
namespace {

// Vectors too short to have a direction become zero instead of being divided by almost nothing.
Vector3 normal(const Vector3& v) {
    const float len = v.magnitude();
    return len > 1e-5f ? v / len : Vector3::zero();
}

// The finite check is needed because NaN would pass through clamp unchanged; infinities get the
// default as well.
float jepit(float v, float lo, float hi, float bawaan) { return std::isfinite(v) ? std::clamp(v, lo, hi) : bawaan; }

// Removes the part of v along a, which need not be a unit vector: (1, 2, 3) with axis (0, 2, 0)
// gives (1, 0, 3). An axis of almost no length leaves v as it is.
Vector3 tanpaSumbu(const Vector3& v, const Vector3& a) {
    return a.sqrMagnitude() >= std::numeric_limits<float>::min() ? v - a * (Vector3::dot(v, a) / a.sqrMagnitude()) : v;
}

// The plate's meshes, collected into one list reused for every bike.
std::vector<MeshFilter*>& daftarMf() {
    // One shared list, so a caller must clear it before filling and must not hold it across
    // another bike's use.
    static std::vector<MeshFilter*> s_mf = [] {
        std::vector<MeshFilter*> v;
        v.reserve(16);
        return v;
    }();
    return s_mf;
}

void kumpulkanMf(Transform& t, std::vector<MeshFilter*>& out) {
    // An inactive object ends its whole branch, so hidden parts do not count toward the plate's
    // size.
    if (!t.gameObject().activeInHierarchy()) return;
    if (auto* f = t.gameObject().getComponent<MeshFilter>()) out.push_back(f);
    for (size_t i = 0; i < t.childCount(); ++i) kumpulkanMf(*t.getChild(i), out);
}

// Depth first, with a parent tested before its children, and the first match wins. The name is
// lowered first, so "Wheel_R" matches too.
Transform* cariNamaRoda(Transform& t) {
    std::string nama = t.gameObject().name();
    std::transform(nama.begin(), nama.end(), nama.begin(), [](unsigned char c) { return std::tolower(c); });
    if (nama.find("wheel_r") != std::string::npos || nama.find("velg_r") != std::string::npos ||
        nama.find("ban_belakang") != std::string::npos)
        return &t;
    for (size_t i = 0; i < t.childCount(); ++i)
        if (Transform* f = cariNamaRoda(*t.getChild(i))) return f;
    return nullptr;
}

std::string satu(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

}  // namespace

// ---------------------------------------------------------------- class services

bool MotorPargoy::Premium3Owned() {
    return CreatorManager::IsLocalCreatorStatic() || PreferenceStore::shared().getInt("OWNED_premium3", 0) == 1 ||
           ZupPremiumSewa::SewaAktif("premium3");
}

// Stored values are clamped on reading, so an out-of-range entry cannot reach the swing. The style
// is stored as a number, and above 0.5 means continuous.
MotorPargoy::Setelan MotorPargoy::BacaSetelan(const std::string& id) {
    const PreferenceStore& p = PreferenceStore::shared();
    Setelan s;
    s.amp = jepit(p.getFloat(KEY_AMP + id, AMP_BAWAAN), AMP_MIN, AMP_MAX, AMP_BAWAAN);
    s.freq = jepit(p.getFloat(KEY_FREQ + id, FREQ_BAWAAN), FREQ_MIN, FREQ_MAX, FREQ_BAWAAN);
    s.lama = jepit(p.getFloat(KEY_LAMA + id, LAMA_BAWAAN), LAMA_MIN, LAMA_MAX, LAMA_BAWAAN);
    const float gaya = p.getFloat(KEY_GAYA + id, 0);
    s.terus = std::isfinite(gaya) && gaya > 0.5f;
    return s;
}

bool MotorPargoy::MotorMatic(const GameObject* bike) {
    // Pedal bikes are ruled out first. After that the engine audio's flag decides, and the
    // controller's gearbox setting counts only when there is no engine audio.
    if (!bike || bike->getComponentInChildren<BmxPedalDrive>(true)) return false;
    if (const auto* a = bike->getComponentInChildren<AdvancedEngineAudio>(true)) return a->isMatic;
    const auto* c = bike->getComponentInChildren<RodalajuBikeController>(true);
    return c && !c->manualTransmission;
}

void MotorPargoy::PutarRoda(Transform* roda, Transform* induk, float jari, float kecepatan, float dt) {
    if (!roda || !induk || jari < 0.01f) return;
    // Rolling without slip: speed over radius is radians per second. At 10 units per second,
    // radius 0.3 and 0.02 s this is about 38 degrees. The radius check above keeps the division
    // from blowing up.
    roda->rotateAround(roda->position(), induk->right(), kecepatan / jari * dt * Mathf::Rad2Deg);
    // Only the turn about the axle is kept; the rest is dropped and the result made a unit
    // rotation again, or the wheel would shrink with every frame.
    const Quaternion q = roda->localRotation();
    const float len = std::sqrt(q.x * q.x + q.w * q.w);
    // A rotation with neither x nor w left, such as a half turn about y, cannot be made a unit
    // turn about x, so it falls back to identity.
    roda->setLocalRotation(len > 1e-6f ? Quaternion{q.x / len, 0, 0, q.w / len} : Quaternion::identity());
}

// ---------------------------------------------------------------- creation

void MotorPargoy::awake() {
    _berlaku = BolehDi(&gameObject());
    if (!_berlaku) {
        setEnabled(false);
        return;
    }
    _abc = getComponent<RodalajuBikeController>();
    AdvancedEngineAudio* audio = getComponent<AdvancedEngineAudio>();
    if (!audio) audio = gameObject().getComponentInChildren<AdvancedEngineAudio>(true);
    _audio = audio;
    _mha = getComponent<MotorHeightAdjuster>();
    Transform* arm = _mha ? _mha->swingArmObject.get() : nullptr;
    _swingArm = arm;
    MultiAimConstraint* aim = arm ? arm->gameObject().getComponent<MultiAimConstraint>() : nullptr;
    _aimSwingArm = aim;
    // The pivot is looked for in order: the aim constraint's first source, the adjuster's rear
    // wheel, then a search by object name.
    Transform* anchor = nullptr;
    if (aim && !aim->sourceObjects.empty()) anchor = aim->sourceObjects.front().transform.get();
    if (!anchor && _mha) anchor = _mha->rearWheelObject.get();
    if (!anchor) anchor = cariNamaRoda(transform());
    _rearAnchor = anchor;
}

// Forgetting the last position keeps a move made while disabled from being read as a burst of
// speed.
void MotorPargoy::onEnable() { _hasLastPos = false; }

// Gives back the sound and the arm's rest pose, since no further frame would do it while disabled.
void MotorPargoy::onDisable() {
    if (LagiTes()) AkhiriTes();
    if (_wasActive) BerhentiGoyang();
}

bool MotorPargoy::Remote() const {
    const BikeNetView* v = BikeNetView::of(gameObject());
    return v && v->viewId() > 0 && !v->isMine() && v->connectedInRoom();
}

// Another player's bike follows the flag received for it, not this device's purchase or setting.
// For the own bike the answer is kept for a quarter second of unscaled time, and a negative timer
// forces a fresh read.
bool MotorPargoy::PargoyMode() {
    if (Remote()) return _networkPargoy;
    const float kini = Time::unscaledTime();
    if (_cachePargoyTimer < 0 || kini - _cachePargoyTimer >= 0.25f) {
        _cachePargoyTimer = kini;
        _cachePargoy = Premium3Owned() && PreferenceStore::shared().getInt(PREF_KEY, 0) == 1;
    }
    return _cachePargoy;
}

void MotorPargoy::SetSetelan(float amp, float freq, float lama, bool terus) {
    amplitudeDeg = jepit(amp, AMP_MIN, AMP_MAX, AMP_BAWAAN);
    frekuensiGas = jepit(freq, FREQ_MIN, FREQ_MAX, FREQ_BAWAAN);
    lamaGoyang = jepit(lama, LAMA_MIN, LAMA_MAX, LAMA_BAWAAN);
    gayaTerus = terus;
    // Marks the settings as ready, so siapkanSetelan does not replace them with stored ones.
    _setelanSiap = true;
}

void MotorPargoy::siapkanSetelan() {
    if (_setelanSiap) return;
    // A remote bike keeps the values it already has, because this device's store describes the
    // local player's choices.
    if (Remote()) {
        _setelanSiap = true;
        return;
    }
    const auto* mm = getComponent<MotorModManager>();
    // Returns without marking the settings ready, so the read is tried again next frame until the
    // bike has an id.
    if (!mm || mm->motorIDString.empty()) return;
    const Setelan s = BacaSetelan(mm->motorIDString);
    SetSetelan(s.amp, s.freq, s.lama, s.terus);
}

// ---------------------------------------------------------------- garage test

void MotorPargoy::TesLobi(float detikGas) {
    if (!_berlaku || !_swingArm) return;
    // Must be read before _tesSampai changes. Restarting a running test would otherwise save the
    // test's own unmuted state as the one to restore.
    const bool sudahTes = LagiTes();
    // Makes the next frame count as a fresh throttle opening, so a restarted test begins a new
    // swing.
    _gasBukaLalu = false;
    // The end covers the throttle time plus the release: 2 s of throttle and a 1 s release end the
    // test after 3 s.
    _tesSampai = Time::unscaledTime() + std::max(detikGas, 0.5f) + std::max(tesLepasGasDetik, 0.0f);
    _cachePargoyTimer = -1;
    AdvancedEngineAudio* a = _audio.get();
    if (!sudahTes && suaraSaatTes && a && a->isActiveAndEnabled()) {
        _suaraTesMuteLama = a->IsMuted();
        a->SetMuted(false);
        _suaraTesAktif = true;
    }
}

void MotorPargoy::AkhiriTes() {
    _tesSampai = -1;
    _putarTes = 0;
    // The audio is handed back only if the test took it over.
    if (!_suaraTesAktif) return;
    _suaraTesAktif = false;
    if (AdvancedEngineAudio* a = _audio.get()) {
        a->LepasNetworkOverride();
        a->SetMuted(_suaraTesMuteLama);
    }
}

// ---------------------------------------------------------------- per frame

void MotorPargoy::lateUpdate() { Langkah(Time::deltaTime()); }

void MotorPargoy::Langkah(float dt) {
    Transform* arm = _swingArm.get();
    if (!arm) return;
    bool tes = LagiTes();
    const bool mode = PargoyMode();
    // A swing still in progress keeps the step running after the mode goes off, so the arm eases
    // back to rest instead of freezing in a bent pose.
    if (!mode && !tes && !_wasActive) {
        _hasLastPos = _gasBukaLalu = false;
        _sisaGoyang = 0;
        return;
    }
    siapkanSetelan();
    // The speed below divides by dt, so a frame without time must stop here.
    if (dt <= 0) return;

    const Vector3 pos = transform().position();
    const float terukur = _hasLastPos ? Vector3::distance(pos, _lastPos) / dt : 0.0f;
    _lastPos = pos;
    _hasLastPos = true;
    // Exponential smoothing keeps the response much the same at any frame rate: smoothing 5 with
    // 0.02 s takes in about 9.5 percent of the difference.
    _spd += (terukur - _spd) * std::clamp(1 - std::exp(-std::max(speedSmoothing, 0.01f) * dt), 0.0f, 1.0f);

    AdvancedEngineAudio* audio = _audio.get();
    float c = 0;
    if (tes) {
        const float sisa = _tesSampai - Time::unscaledTime();
        // The throttle is fully open until only the release time is left, then shut. The wheel
        // factor follows more slowly, rising over 0.7 s and falling over the release time, at
        // least 0.2 s.
        c = sisa > tesLepasGasDetik ? 1.0f : 0.0f;
        const float laju = c >= 1 ? dt / 0.7f : dt / std::max(tesLepasGasDetik, 0.2f);
        _putarTes += std::clamp(c - _putarTes, -laju, laju);
        if (RodalajuBikeController* abc = _abc.get()) {
            const BikeReferences& r = abc->bikeReferences;
            PutarRoda(r.RearWheel.get(), r.RearWheelParent.get(), abc->RadiusVisualBelakang(),
                      kecepatanRodaTes * _putarTes, dt);
            if (rodaDepanIkutTes)
                PutarRoda(r.FrontWheel.get(), r.FrontWheelParent.get(), abc->RadiusVisualDepan(),
                          kecepatanRodaTes * _putarTes, dt);
        }
        if (_suaraTesAktif && audio) {
            // The factor runs from idle to three quarters of the redline: idle 1500 and redline
            // 10000 give 4500 at one half and 7500 at full.
            const float rpm = audio->IdleRPM + (0.75f * audio->RedlineRPM - audio->IdleRPM) * std::clamp(_putarTes, 0.0f, 1.0f);
            audio->SetNetworkOverride(rpm, c, 1);
        }
        if (sisa <= 0) {
            AkhiriTes();
            tes = false;
        }
    } else if (audio && audio->isActiveAndEnabled()) {
        c = audio->debug_Throttle;
    }
    _gas = c;

    float d = 0, f = frekuensiGas;
    // Throttle mode gives a timed swing per opening; without it, or with no audio outside a test,
    // the swing depends on road speed.
    if (PemicuGas && (tes || audio)) {
        const float e = std::max(lamaGoyang, 0.2f);
        bool buka;
        if (_gasBukaLalu) {
            // An open throttle counts as shut only below half the opening threshold, so a value
            // hovering at the threshold does not start swing after swing.
            buka = c > 0.5f * ambangGas;
            // In continuous style a held throttle keeps at least 60 percent of the time left,
            // which holds the strength at about full.
            if (buka && gayaTerus && _sisaGoyang > 0) _sisaGoyang = std::max(_sisaGoyang, 0.6f * e);
        } else {
            buka = c >= ambangGas;
            if (buka && (tes || gayaTerus || _spd <= kecepatanMaksPicu)) _sisaGoyang = e;
        }
        _gasBukaLalu = buka;
        if (_sisaGoyang > 0) _sisaGoyang -= dt;
        // Full strength until 60 percent of the time is left, then a straight fade: a 2 s swing is
        // full for 0.8 s and fades over 1.2 s. With the mode off a test still turns wheels and
        // plays sound, but the arm gets no strength.
        d = (_sisaGoyang > 0 && mode) ? std::clamp(_sisaGoyang / (0.6f * e), 0.0f, 1.0f) : 0.0f;
    } else {
        // Between half of minSpeed and minSpeed the earlier state stands, which prevents flicker
        // at the limit.
        if (_spd >= minSpeed) _moving = true;
        else if (_spd < 0.5f * minSpeed) _moving = false;
        d = mode && _moving ? 1.0f : 0.0f;
        // Equal speed limits would divide by zero, so the lowest frequency is used then.
        const float t = speedForMaxFreq == minSpeed
                            ? 0.0f
                            : std::clamp((_spd - minSpeed) / (speedForMaxFreq - minSpeed), 0.0f, 1.0f);
        f = minFreq + (maxFreq - minFreq) * t;
    }

    const float ease = dt * std::max(onOffEase, 0.1f);
    // The strength changes by at most onOffEase per second, so a rate of 4 needs 0.25 s from rest
    // to full.
    _env += std::clamp(d - _env, -ease, ease);

    if (_env > 0.0005f) {
        if (!_wasActive) MulaiGoyang();
        // The phase is summed in cycles, so a change of frequency bends the wave without making
        // the arm jump.
        _phase += dt * f;
        _sudut = amplitudeDeg * _env * std::sin(2 * std::numbers::pi_v<float> * _phase);
        Quaternion r = Quaternion::angleAxis(_sudut, _axis);
        Vector3 p = _pivotLocal;
        Transform* induk = _induk.get();
        if (PorosIkutRoda && _rearAnchor && induk) {
            // The pivot follows the wheel as it is now. The arm's angle is measured from the rest
            // line to the wheel's present line turned by the swing, both flattened across the
            // axis: a wheel moved by 5 degrees plus a swing of 10 gives 15. If either line is too
            // short, the plain swing stays.
            p = induk->inverseTransformPoint(_rearAnchor->position());
            const Vector3 u = tanpaSumbu(_pivotLocal - _basePos, _axis);
            const Vector3 v = tanpaSumbu(r * (p - _basePos), _axis);
            if (u.sqrMagnitude() > 1e-8f && v.sqrMagnitude() > 1e-8f) {
                float sudut = Vector3::angle(u, v);
                // Vector3::angle has no sign, so the cross product against the axis tells which
                // way the turn goes.
                if (Vector3::dot(Vector3::cross(u, v), _axis) < 0) sudut = -sudut;
                r = Quaternion::angleAxis(sudut, _axis);
            }
        }
        // Turns the stored rest pose about the pivot. Starting from the current pose instead would
        // add each frame's swing to the last.
        arm->setLocalPosition(p + r * (_basePos - p));
        arm->setLocalRotation(r * _baseRot);
        Transform* plat = _mount.get();
        if (plat && induk) {
            Vector3 b = induk->transformPoint(arm->localPosition());
            if (Transform* pp = plat->parent()) b = pp->inverseTransformPoint(b);
            // The turn that takes the plate's rest line, from its frame point to the arm's origin,
            // onto the line to the arm's present origin.
            Quaternion q = Quaternion::fromToRotation(_mountB0 - _mountA, b - _mountA);
            // The dot with identity is the cosine of half the angle. It is capped at 1 because
            // rounding above that would make acos return NaN.
            const float k = std::min(std::fabs(Quaternion::dot(q, Quaternion::identity())), 1.0f);
            if (k <= 0.999999f) {
                const float sudut = 2 * std::acos(k) * Mathf::Rad2Deg;
                // Turns past the limit are cut by a fraction: with a limit of 10 degrees, a turn
                // of 25 is taken to 0.4 of the way.
                if (sudut > sudutMaksMounting && sudut > 0.001f)
                    q = Quaternion::slerp(Quaternion::identity(), q, sudutMaksMounting / sudut);
            }
            plat->setLocalRotation(q * _mountRot0);
            // Turning the position about _mountA keeps the frame end of the plate in place while
            // the arm end follows.
            plat->setLocalPosition(_mountA + q * (_mountPos0 - _mountA));
        } else if (MountingIkut && _mha && _mha->_pasAda) {
            // With the fit in force SiapkanMounting leaves _mount empty, and the adjuster aims the
            // plate after the arm has moved.
            _mha->ArahkanPlatMounting();
        }
    } else if (_wasActive) {
        BerhentiGoyang();
    }
}

// ---------------------------------------------------------------- swings

Vector3 MotorPargoy::AmbilSumbu() const {
    Vector3 a;
    if (arah == 2) a = Vector3::forward();
    else if (arah == 1) a = Vector3::up();
    else a = (PorosIkutRoda && _mha) ? _mha->SumbuKananArmLokal() : Vector3::right();
    // An axis without usable length falls back to right, so the result is a unit vector; balikArah
    // then flips the swing's direction.
    if (a.sqrMagnitude() < 1e-6f) a = Vector3::right();
    a = normal(a);
    return balikArah ? a * -1.0f : a;
}

void MotorPargoy::MulaiGoyang() {
    Transform* arm = _swingArm.get();
    if (!arm) return;
    Transform* induk = arm->parent() ? arm->parent() : &transform().root();
    _induk = induk;
    // The rest pose is taken before the constraint goes off and is what BerhentiGoyang later
    // writes back.
    _basePos = arm->localPosition();
    _baseRot = arm->localRotation();
    const Vector3 anchor = _rearAnchor ? _rearAnchor->position() : arm->position();
    _pivotLocal = induk->inverseTransformPoint(anchor);
    _axis = AmbilSumbu();
    if (MultiAimConstraint* aim = _aimSwingArm.get()) aim->setEnabled(false);
    // Needs _induk, _basePos and _pivotLocal, so it has to come after they are set.
    SiapkanMounting();
    _wasActive = true;
    if (verboseLog)
        Log::info("[Pargoy] mulai goyang " + gameObject().name() + " lengan=" +
                  satu(Vector3::distance(_pivotLocal, _basePos)) + " mounting=" + (_mount ? "ikut" : "tidak") +
                  " panjangPlat=" + satu(infoLenganMounting));
}

void MotorPargoy::BerhentiGoyang() {
    if (Transform* arm = _swingArm.get()) {
        arm->setLocalPosition(_basePos);
        arm->setLocalRotation(_baseRot);
    }
    if (MultiAimConstraint* aim = _aimSwingArm.get()) aim->setEnabled(true);
    if (Transform* plat = _mount.get()) {
        plat->setLocalPosition(_mountPos0);
        plat->setLocalRotation(_mountRot0);
    }
    // Dropping the plate makes the next start check it afresh, since it may have been changed or
    // hidden by then.
    _mount = nullptr;
    _wasActive = false;
    _phase = 0;
    _env = 0;
    _sudut = 0;
}

Transform* MotorPargoy::slotMounting() {
    // The search runs once and an empty result is kept as well. The first mounting slot decides,
    // even if it has no mount point.
    if (_mountDicari) return _mountSlot.get();
    _mountDicari = true;
    const auto* mm = getComponent<MotorModManager>();
    if (!mm) return nullptr;
    for (const ModSlot& s : mm->modSlots) {
        if (s.partType != MotorPartType::Mounting) continue;
        _mountSlot = s.mountPoint.get();
        break;
    }
    return _mountSlot.get();
}

void MotorPargoy::SiapkanMounting() {
    _mount = nullptr;
    infoLenganMounting = 0;
    if (!MountingIkut || (_mha && _mha->_pasAda)) return;
    Transform* plat = slotMounting();
    Transform* arm = _swingArm.get();
    Transform* induk = _induk.get();
    if (!plat || !plat->parent() || !induk || !plat->gameObject().activeInHierarchy()) return;
    // A plate that is the arm or hangs below it already moves with it and would otherwise be
    // turned twice.
    if (arm && (plat == arm || plat->isChildOf(*arm))) return;
    Transform* pp = plat->parent();
    const Vector3 b = pp->inverseTransformPoint(induk->transformPoint(_basePos));
    const Vector3 c = pp->inverseTransformPoint(induk->transformPoint(_pivotLocal));
    // Points from the wheel pivot through the arm's origin, toward the side where the plate's
    // frame end is expected. All points are in the space of the plate's parent.
    Vector3 n = b - c;
    if (n.sqrMagnitude() < 1e-6f) return;
    n = normal(n);
    // The frame end comes from a specially named child if there is one; otherwise it is estimated
    // from the meshes below.
    Vector3 a;
    bool adaA = false;
    for (size_t i = 0; i < plat->childCount(); ++i) {
        Transform* ch = plat->getChild(i);
        if (ch->gameObject().name() != NAMA_TITIK_RANGKA) continue;
        a = pp->inverseTransformPoint(ch->position());
        adaA = true;
        break;
    }
    if (!adaA) {
        std::vector<MeshFilter*>& mf = daftarMf();
        mf.clear();
        kumpulkanMf(*plat, mf);
        Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
        float jauh = -1e30f;
        bool ada = false;
        for (MeshFilter* f : mf) {
            if (!f->sharedMesh) continue;
            const Bounds& bd = f->sharedMesh->bounds();
            const Vector3 mn = bd.min(), mx = bd.max();
            for (int k = 0; k < 8; ++k) {
                // The bits of k pick a corner: 5 means largest x, smallest y, largest z. All eight
                // are transformed because a turned mesh can have any of them farthest out.
                const Vector3 sudut{(k & 1) ? mx.x : mn.x, (k & 2) ? mx.y : mn.y, (k & 4) ? mx.z : mn.z};
                const Vector3 p = pp->inverseTransformPoint(f->transform().transformPoint(sudut));
                lo = Vector3::min(lo, p);
                hi = Vector3::max(hi, p);
                // Keeps the farthest reach past the arm's origin along n; under 0.04 the plate is
                // left still.
                jauh = std::max(jauh, Vector3::dot(p - b, n));
                ada = true;
            }
        }
        mf.clear();
        if (!ada || jauh < 0.04f) return;
        const Vector3 pusat = (lo + hi) * 0.5f;
        // Slides the box centre along n out to that reach: a centre at 0.05 with a reach of 0.12
        // moves by 0.07.
        a = pusat + n * (jauh - Vector3::dot(pusat - b, n));
    }
    // So short a line would turn tiny arm movements into large plate angles.
    if (Vector3::distance(b, a) < 0.04f) return;
    _mountA = a;
    _mountB0 = b;
    _mountPos0 = plat->localPosition();
    _mountRot0 = plat->localRotation();
    // Set after all checks have passed, so a non-null _mount means the stored points and rest pose
    // belong to this swing.
    _mount = plat;
    infoLenganMounting = Vector3::distance(b, a);
}

}  // namespace zup::game
