/*
 * Runs one pedestrian as a state machine: walking, standing, playing an action clip, lying knocked
 * down, getting up. Siapkan must supply the animator and spawn point first, since update does
 * nothing without them. In each frame bikes are checked before the current mode advances, and a
 * hit hands the body to the ragdoll until UpdateAmbruk decides it can rise. The modes share
 * _modeSampai as their deadline, so a clip or walk that never finishes still ends. Head look and
 * shoe height are corrections laid over the modes: update eases their values in, while AturIK and
 * lateUpdate apply or measure them.
 */
#include "game/world/ZupNpcHidup.h"

#include <algorithm>
#include <cmath>

#include "game/ride/BikeNetView.h"
#include "game/ride/RideBody.h"
#include "game/ride/RideHooks.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/GameplayManager.h"
#include "game/world/ZupTitikNpc.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {
namespace {

Random& acak() { return Random::shared(); }

Vector3 datar(Vector3 v) {
    v.y = 0;
    return v;
}

const char* namaMode(ZupNpcHidup::Mode m) {
    switch (m) {
        case ZupNpcHidup::Mode::Jalan: return "Jalan";
        case ZupNpcHidup::Mode::Diam: return "Diam";
        case ZupNpcHidup::Mode::Aksi: return "Aksi";
        case ZupNpcHidup::Mode::Ambruk: return "Ambruk";
        default: return "Bangun";
    }
}

}  // namespace

void ZupNpcHidup::Siapkan(ZupTitikNpc* titik, Animator* anim, float kec, bool pakaiIK) {
    _titikRef = titik;
    _anim = anim;
    _kec = kec;
    _pakaiIK = pakaiIK;
    _lanjutTujuan = false;
    _mundurSisa = 0;
    _mode = Mode::Diam;
    _cuek = nullptr;
    _motorDeket = nullptr;
    _aksiKini.clear();
    _bobotLihat = 0;
    _pelanSejak = -1;
    _nengokSampai = 0;
    // Sideways offset inside the route, up to half its width either way: a lebar of 3 gives -1.5
    // to 1.5. Pedestrians sharing a route therefore spread out instead of walking in single file.
    _lajur = acak().range(-0.5f, 0.5f) * (titik ? titik->lebar : 2.0f);
    _tanahY = transform().position().y;
    // The helper goes on the animator's object only when that is a separate object, and a second
    // Siapkan call does not add another.
    if (anim && &anim->gameObject() != &gameObject() && !anim->getComponent<ZupNpcIK>())
        anim->gameObject().addComponent<ZupNpcIK>()->otak = this;
    _rag = getComponent<ZupNpcRagdoll>();
    if (!_rag) _rag = gameObject().addComponent<ZupNpcRagdoll>();
    _rag->Siapkan(anim);
    _rag->Reset();
    _sepatu.clear();
    std::vector<Transform*> semua{&transform()};
    // Walks the whole hierarchy by index, because push_back grows the vector during the loop and
    // would invalidate iterators.
    for (size_t i = 0; i < semua.size(); ++i)
        for (size_t k = 0; k < semua[i]->childCount(); ++k) semua.push_back(semua[i]->getChild(k));
    for (Transform* t : semua)
        if (t->gameObject().name() == "Wadah_Sepatu_L" || t->gameObject().name() == "Wadah_Sepatu_R")
            for (MeshRenderer* r : t->gameObject().getComponentsInChildren<MeshRenderer>(true)) _sepatu.emplace_back(r);
    _penabrak = nullptr;
}

// The first choice of mode is left to update, which makes it only once the animator is active.
// Clearing _stateKini makes the next Main start its clip directly rather than blend from a stale
// one.
void ZupNpcHidup::onEnable() {
    _perluMulai = true;
    _stateKini.clear();
    _tanahY = transform().position().y;
}

bool ZupNpcHidup::pakaiJalur() const { return _titikRef && _titikRef->PakaiJalur(); }

bool ZupNpcHidup::AdaState(const std::string& state) const {
    return _anim && _anim->hasState(0, Animator::stringToHash(state));
}

// Returns false when the animator lacks the state, so callers can fall back to something else. A
// repeated walk request leaves the running clip alone, while other states start again. With no
// known current state the clip is played without a blend, and walking then begins at a random
// phase so that pedestrians do not step in unison.
bool ZupNpcHidup::Main(const std::string& state, float fade, float mulai) {
    if (!AdaState(state)) return false;
    if (state == STATE_JALAN && _stateKini == STATE_JALAN) return true;
    if (!_stateKini.empty())
        _anim->crossFadeInFixedTime(state, fade, 0, mulai);
    else
        _anim->play(state, 0, state == STATE_JALAN ? acak().value() : mulai);
    _stateKini = state;
    return true;
}

void ZupNpcHidup::hadapDatar(const Vector3& arah) {
    const Vector3 d = datar(arah);
    // A direction shorter than 0.01 m has no usable heading, so the rotation is kept.
    if (d.sqrMagnitude() > 0.0001f) transform().setRotation(Quaternion::lookRotation(d.normalized()));
}

void ZupNpcHidup::update() {
    const float dt = Time::deltaTime();
    ZupTitikNpc* titik = _titikRef.get();
    if (!_anim || !titik || dt <= 0) return;
    // Tested before the animator's enabled check, so a fallen pedestrian keeps advancing towards
    // getting up even while the animator is off.
    if (_mode == Mode::Ambruk) {
        UpdateAmbruk();
        return;
    }
    if (!_anim->isActiveAndEnabled()) return;
    if (_perluMulai) {
        _perluMulai = false;
        if (acak().value() < 0.6f)
            MulaiJalan();
        else
            MulaiAksiAtauDiam(true);
    }
    // CekMotor comes first because it refreshes the bike list that CekTabrak walks through. After
    // a hit the rest of the frame is skipped, so the height easing below does not move the body.
    CekMotor();
    if (CekTabrak(dt)) return;
    const float kini = Time::time();
    switch (_mode) {
        case Mode::Jalan: UpdateJalan(dt); break;
        case Mode::Diam:
            if (kini >= _modeSampai) {
                // While a bike is still close the stop is extended one second at a time.
                if (_motorDeket)
                    _modeSampai += 1;
                else
                    LanjutAbisBerhenti();
            }
            break;
        case Mode::Aksi:
            if (_motorDeket)
                MulaiDiam(acak().range(1.5f, 3.0f));
            else if (AksiSelesai())
                LanjutAbisBerhenti();
            break;
        case Mode::Bangun:
            if (BangunSelesai()) AbisBangun();
            break;
        default: break;
    }
    Vector3 p = transform().position();
    // _mundurSisa is a distance in metres, used up at 1.4 m/s: 0.7 m takes half a second. It
    // applies in whichever mode is running, so a walker can sidestep too.
    if (_mundurSisa > 0) {
        const float langkah = std::min(_mundurSisa, 1.4f * dt);
        p += _mundurArah * langkah;
        _mundurSisa -= langkah;
    }
    // The ground is probed four times a second. When nothing is found the last height stays in
    // use, so a failed probe does not drop the body.
    if (kini >= _cekTanah) {
        _cekTanah = kini + 0.25f;
        Vector3 g;
        if (ZupTitikNpc::CariTanah(p, g)) _tanahY = g.y;
    }
    // Height moves at most 3 m/s, so a 0.15 m kerb is climbed in about 0.05 s instead of in one
    // jump.
    p.y = Mathf::moveTowards(p.y, _tanahY + _angkat, 3 * dt);
    transform().setPosition(p);
    UpdateKepala(dt);
}

// _lanjutTujuan marks a walk that was interrupted, and it then keeps its old target. Otherwise a
// route supplies the next target, or an open area a random point away from here; if no such point
// is found the pedestrian stands for 2 to 4 s and tries again later.
void ZupNpcHidup::MulaiJalan() {
    ZupTitikNpc* titik = _titikRef.get();
    const float kini = Time::time();
    if (pakaiJalur()) {
        const bool sama = _lanjutTujuan;
        if (!_lanjutTujuan) _tujuan = titik->TujuanJalur(_idx, _arah, _lajur);
        // A resumed walk keeps its pending stop time if that is still ahead, so interruptions do
        // not keep postponing the mid-route stop.
        if (!(sama && _berhentiTengah > kini)) _berhentiTengah = kini + acak().range(7.0f, 16.0f);
    } else if (!_lanjutTujuan) {
        Vector3 hindari = transform().position();
        if (!titik->TitikAcak(_tujuan, &hindari)) {
            MulaiDiam(acak().range(2.0f, 4.0f));
            return;
        }
    }
    _lanjutTujuan = false;
    _mode = Mode::Jalan;
    Main(STATE_JALAN, 0.3f, 0);
    // Playback is scaled to the walking speed so the feet do not slide: a _kec equal to
    // KEC_KLIP_JALAN plays the clip at 1.
    _anim->speed = _kec / KEC_KLIP_JALAN;
    _modeSampai = kini + 40;
    _nengokBerikut = kini + acak().range(2.0f, 5.0f);
}

void ZupNpcHidup::UpdateJalan(float dt) {
    const float kini = Time::time();
    if (_motorDeket) {
        _lanjutTujuan = true;
        MulaiDiam(acak().range(1.5f, 3.0f));
        return;
    }
    const Vector3 ke = datar(_tujuan - transform().position());
    // Running out of the 40 s allowance counts as arriving, which frees a pedestrian who cannot
    // reach the target.
    if (ke.magnitude() < 0.45f || kini >= _modeSampai) {
        Sampe();
        return;
    }
    // Mid-route stops happen only on routes and with more than 3 m left. The timer is rearmed
    // before the roll, so a failed roll waits another 7 to 16 s instead of rolling again next
    // frame.
    if (pakaiJalur() && ke.magnitude() > 3 && kini >= _berhentiTengah) {
        _berhentiTengah = kini + acak().range(7.0f, 16.0f);
        if (acak().value() < _titikRef->seringAksi) {
            _lanjutTujuan = true;
            MulaiAksiAtauDiam(false);
            return;
        }
    }
    const Quaternion mau = Quaternion::lookRotation(ke.normalized());
    const Quaternion rot = Quaternion::rotateTowards(transform().rotation(), mau, 160 * dt);
    transform().setRotation(rot);
    // Almost equal rotations count as zero degrees. The absolute value is needed because a
    // quaternion and its negative are the same rotation.
    const float sudut = std::fabs(Quaternion::dot(rot, mau)) > 1 - 0.000001f ? 0 : Quaternion::angle(rot, mau);
    // Full speed up to 30 degrees off course, half at 75, none from 120, so sharp turns are made
    // nearly on the spot.
    const float laju = _kec * std::clamp(1 - (sudut - 30) / 90, 0.0f, 1.0f);
    // The floor of 0.35 keeps the legs moving while the body turns without advancing.
    _anim->speed = std::max(laju / KEC_KLIP_JALAN, 0.35f);
    if (kini >= _cekDepan) {
        _cekDepan = kini + 0.3f;
        if (!DepanAman()) {
            // Reversing _arah before stopping lets the next route target be asked for in the other
            // direction, since _lanjutTujuan is not set here.
            _arah = -_arah;
            MulaiAksiAtauDiam(false);
            return;
        }
    }
    transform().setPosition(transform().position() + transform().forward() * (laju * dt));
    if (kini >= _nengokBerikut) {
        // Picks a point 3 m to one side and slightly ahead, at about head height, which
        // UpdateKepala uses until _nengokSampai.
        _lihatPos = transform().position() + transform().right() * (acak().value() < 0.5f ? -3.0f : 3.0f) +
                    transform().forward() * acak().range(1.0f, 3.0f) + Vector3::up() * acak().range(1.2f, 1.9f);
        _nengokSampai = kini + acak().range(0.9f, 1.8f);
        _nengokBerikut = kini + acak().range(3.0f, 7.0f);
    }
}

// The way is clear only if a 1.1 m ray at 0.9 m height meets no foreign solid collider, and ground
// exists 0.9 m ahead within 0.45 m of the current height. Missing ground counts as blocked, which
// keeps walkers off ledges.
bool ZupNpcHidup::DepanAman() {
    const Vector3 p = transform().position();
    const Ray ray(p + Vector3::up() * 0.9f, transform().forward());
    RaycastHit hits[8];
    const int n = Physics::raycastAll(ray, hits, 1.1f, PhysicsLayers::kAllLayers, QueryTriggerInteraction::Ignore);
    for (int i = 0; i < n; ++i) {
        ColliderComponent* c = ColliderComponent::of(hits[i].collider);
        // Its own parts (a ragdoll at rest collides with nothing, but stay safe) never block it.
        if (c && (&c->transform() == &transform() || c->transform().isChildOf(transform()))) continue;
        return false;
    }
    Vector3 g;
    if (!ZupTitikNpc::CariTanah(p + transform().forward() * 0.9f, g)) return false;
    return std::fabs(g.y - p.y) < 0.45f;
}

void ZupNpcHidup::Sampe() {
    if (acak().value() < _titikRef->seringAksi)
        MulaiAksiAtauDiam(false);
    else
        MulaiJalan();
}

void ZupNpcHidup::MulaiAksiAtauDiam(bool awal) {
    // Also falls through to standing when the chosen clip is missing.
    if (acak().value() < 0.7f && MulaiAksi(awal)) return;
    MulaiDiam(acak().range(1.5f, 4.5f));
}

bool ZupNpcHidup::MulaiAksi(bool awal) {
    constexpr int n = static_cast<int>(std::size(STATE_AKSI));
    int i = acak().range(0, n);
    // Avoids playing the same action twice running by taking the next entry, wrapping from the
    // last to the first.
    if (_aksiKini == STATE_AKSI[i]) i = (i + 1) % n;
    const std::string state = STATE_AKSI[i];
    if (!AdaState(state)) return false;
    _mode = Mode::Aksi;
    _aksiKini = state;
    _anim->speed = acak().range(0.9f, 1.1f);
    Main(state, 0.35f, awal ? acak().range(0.0f, 0.5f) : 0.0f);
    _aksiMulai = Time::time();
    _modeSampai = _aksiMulai + 10;
    return true;
}

void ZupNpcHidup::MulaiDiam(float lama) {
    _mode = Mode::Diam;
    _anim->speed = acak().range(0.9f, 1.1f);
    Main(STATE_DIAM, 0.35f, 0);
    _modeSampai = Time::time() + lama;
}

// The first 0.6 s and transitions are ignored because the animator may still report the previous
// clip. Looping clips end only at the deadline; others end at 92 percent, leaving a tail to blend
// from.
bool ZupNpcHidup::AksiSelesai() const {
    const float kini = Time::time();
    if (kini >= _modeSampai) return true;
    if (kini - _aksiMulai < 0.6f || _anim->isInTransition(0)) return false;
    const AnimatorStateInfo s = _anim->currentStateInfo(0);
    return !s.loop && s.normalizedTime >= 0.92f;
}

// A further stop is possible only after an action, one time in four; standing is followed by
// walking.
void ZupNpcHidup::LanjutAbisBerhenti() {
    if (_mode == Mode::Aksi && acak().value() < 0.25f)
        MulaiAksiAtauDiam(false);
    else
        MulaiJalan();
}

// Searching the scene for bikes is costly, so the list is rebuilt at most every 2 s unless paksa
// is set. Bikes may disappear in between, hence the null checks where the list is read.
void ZupNpcHidup::SegarkanMotor(bool paksa) {
    const float kini = Time::time();
    if (!paksa && kini - _motorDisegerin <= 2) return;
    _motor.clear();
    for (RodalajuBikeController* c : findObjectsOfType<RodalajuBikeController>())
        if (RideBody* rb = c->getComponentInParent<RideBody>(true)) _motor.emplace_back(rb);
    _motorDisegerin = kini;
}

void ZupNpcHidup::CekMotor() {
    const float kini = Time::time();
    if (kini < _cekMotor) return;
    // The random extra spreads the checks of many pedestrians over different frames.
    _cekMotor = kini + 0.25f + acak().range(0.0f, 0.05f);
    SegarkanMotor(false);
    _motorDeket = nullptr;
    const Vector3 p = transform().position();
    // Squared distances are compared, starting from a 4.5 m limit that shrinks to the nearest bike
    // so far.
    float terbaik = 4.5f * 4.5f;
    RideBody* dekat = nullptr;
    for (const auto& ref : _motor) {
        RideBody* rb = ref.get();
        if (!rb) continue;
        const Vector3 ke = datar(p - rb->position());
        const float d = ke.sqrMagnitude();
        if (d >= terbaik) continue;
        const Vector3 v = rb->velocity();
        // A bike being ignored stays ignored below about 0.7 m/s, and counts again once it moves
        // faster.
        if (_cuek == &rb->transform()) {
            if (v.sqrMagnitude() < 0.5f) continue;
            _cuek = nullptr;
        }
        terbaik = d;
        dekat = rb;
        _motorDeket = &rb->transform();
        if (d < 2.2f * 2.2f && v.magnitude() > 1.5f && _mundurSisa <= 0) {
            // Steps at right angles to the bike's travel, towards the side already stood on. For a
            // bike heading along +z the first result is +x; a pedestrian at x = -1 relative to it
            // gives a negative dot product, so the direction flips to -x.
            _mundurArah = Vector3::cross(Vector3::up(), v.normalized());
            if (Vector3::dot(ke, _mundurArah) < 0) _mundurArah = _mundurArah * -1.0f;
            _mundurSisa = acak().range(0.6f, 1.1f);
        }
    }
    // After the nearest bike has been slow for more than 3 s it is ignored, so a parked bike does
    // not hold the pedestrian in place for good.
    if (dekat && dekat->velocity().sqrMagnitude() < 0.5f) {
        if (_pelanSejak < 0) _pelanSejak = kini;
        if (kini - _pelanSejak > 3) {
            _cuek = &dekat->transform();
            _motorDeket = nullptr;
            _pelanSejak = -1;
        }
        return;
    }
    _pelanSejak = -1;
}

// Tests the stretch each bike covers in this frame rather than only its position, so a fast one
// cannot pass through between frames: at 20 m/s and 0.02 s the reach grows by 0.4 m.
bool ZupNpcHidup::CekTabrak(float dt) {
    if (!BISA_DITABRAK || !_rag) return false;
    const Vector3 p = transform().position();
    const float pusat = p.y + 0.6f;
    for (const auto& ref : _motor) {
        RideBody* rb = ref.get();
        if (!rb) continue;
        const Vector3 v = rb->velocity();
        const float s = v.magnitude();
        if (s < KEC_NPC_JATUH) continue;
        const Vector3 pos = rb->position();
        if (std::fabs(pos.y - pusat) > 1.4f) continue;
        const Vector3 r = datar(p - pos);
        // Cheap distance test that rejects most bikes before the path is worked out.
        if (r.magnitude() > s * dt + SETENGAH_MOTOR + JARAK_KENA) continue;
        const Vector3 h = datar(v);
        if (h.sqrMagnitude() < 0.01f) continue;
        const Vector3 d = h.normalized();
        // Splits the offset into a part along the travel and a part across it. With d along +z and
        // r = (0.3, 0, 1), a is 1 and the sideways miss is 0.3, which is compared with JARAK_KENA.
        // A pedestrian more than 0.9 m behind the bike's centre is not hit.
        const float a = Vector3::dot(r, d);
        if (a < -0.9f || a > s * dt + SETENGAH_MOTOR) continue;
        if ((r - d * a).sqrMagnitude() <= JARAK_KENA * JARAK_KENA) {
            Kena(*rb, v);
            return true;
        }
    }
    return false;
}

void ZupNpcHidup::Kena(RideBody& rb, const Vector3& kec) {
    std::vector<ZupNpcRagdoll::Asing> cols;
    for (const auto& c : rb.colliders())
        if (c && c->enabled()) cols.push_back({&rb, c.get()});
    // If the ragdoll refuses the hit, the mode and all other state stay as they were.
    if (!_rag->Tabrak(kec, cols)) return;
    _mode = Mode::Ambruk;
    _ambrukMulai = Time::time();
    _bobotLihat = 0;
    _mundurSisa = 0;
    _diamSejak = -1;
    _lanjutTujuan = false;
    _penabrak = &rb.transform();
    Log::info("[NpcJalan] " + gameObject().name() + " ditabrak " + rb.gameObject().name() + " " +
              std::to_string(kec.magnitude()) + " m/s → Ambruk");
    // The controller may sit below or above the body in the hierarchy, so both directions are
    // searched.
    RodalajuBikeController* c = rb.getComponentInChildren<RodalajuBikeController>(true);
    if (!c) c = rb.getComponentInParent<RodalajuBikeController>(true);
    if (!c) return;
    const bool milikKita = MotorPemain ? MotorPemain(*c) : MotorPemainBawaan(*c);
    if (!milikKita) return;
    // A milder hit costs the player's bike a fifth of its speed, 10 m/s becoming 8, and the rider
    // stays on.
    if (!PEMAIN_IKUT_JATUH || kec.magnitude() < KEC_PEMAIN_JATUH) {
        rb.setVelocity(rb.velocity() * 0.8f);
        return;
    }
    if (LemparPemain) _rag->Abaikan(LemparPemain(c->gameObject()));
}

bool ZupNpcHidup::MotorPemainBawaan(const Component& c) {
    // Another player's bike is never ours, whatever it is tagged.
    if (!BikeNetView::isLocal(c.gameObject())) return false;
    // The tag on the root settles the question at once; otherwise the installed hook decides, or
    // the default when none is set.
    if (c.transform().root().gameObject().compareTag(GameplayManager::TAG_MOTOR)) return true;
    return RideHooks::shared().motorPemain ? RideHooks::shared().motorPemain(c) : defaultMotorPemain(c);
}

void ZupNpcHidup::UpdateAmbruk() {
    const float kini = Time::time();
    const float t = kini - _ambrukMulai;
    // Hips more than 20 m below the root mean the body has fallen out of the world, so it is put
    // back at its spawn point and sent walking.
    if (_rag->PosPinggul().y < transform().position().y - 20) {
        _rag->Reset();
        if (ZupTitikNpc* titik = _titikRef.get()) transform().setPosition(titik->transform().position());
        MulaiJalan();
        return;
    }
    // Getting up needs 1.2 s of continuous rest and more than 1.8 s since the hit, or 7 s
    // regardless. A body still from 0.3 s has rested enough at 1.5 s but waits until 1.8 s; any
    // faster hip movement restarts the rest timer.
    bool bangun = t >= 7;
    if (_rag->LajuPinggul() < 0.35f) {
        if (_diamSejak < 0) _diamSejak = kini;
        bangun = bangun || (kini - _diamSejak > 1.2f && t > 1.8f);
    } else {
        _diamSejak = -1;
    }
    if (!bangun) return;
    // The lying side is read before SiapBangun, which needs it, and it also picks the matching
    // clip below.
    const bool telentang = _rag->Telentang();
    _rag->SiapBangun(telentang);
    // Forgetting the old state makes Main start the clip outright instead of blending from
    // whatever played before the fall.
    _stateKini.clear();
    _tanahY = transform().position().y;
    _mode = Mode::Bangun;
    _anim->speed = 1;
    std::string state = telentang ? STATE_BANGUN_PUNGGUNG : STATE_BANGUN_PERUT;
    if (!AdaState(state)) state = STATE_DIAM;
    Main(state, 0, 0);
    _modeSampai = kini + 6;
    _aksiMulai = kini;
    Log::info("[NpcJalan] " + gameObject().name() + " → " + namaMode(_mode) + " (" + state + ")");
}

// Unlike AksiSelesai this has no loop test, so the standing clip used as a fallback can also
// finish it.
bool ZupNpcHidup::BangunSelesai() const {
    const float kini = Time::time();
    if (kini >= _modeSampai) return true;
    if (kini - _aksiMulai < 0.5f || _anim->isInTransition(0)) return false;
    return _anim->currentStateInfo(0).normalizedTime >= 0.95f;
}

void ZupNpcHidup::AbisBangun() {
    Transform* p = _penabrak.get();
    // About two times in three the pedestrian turns to a bike between 0.1 and 40 m away and plays
    // an angry clip. If that clip is missing, it simply walks on.
    if (p && acak().value() < 0.65f) {
        const Vector3 ke = datar(p->position() - transform().position());
        if (ke.sqrMagnitude() > 0.01f && ke.sqrMagnitude() < 1600) hadapDatar(ke);
        const std::string state = STATE_MARAH[acak().range(0, 2)];
        if (AdaState(state)) {
            _aksiKini = state;
            _mode = Mode::Aksi;
            _anim->speed = 1;
            Main(state, 0.25f, 0);
            _aksiMulai = Time::time();
            _modeSampai = _aksiMulai + 6;
            _lihatPos = p->position() + Vector3::up();
            return;
        }
    }
    _penabrak = nullptr;
    MulaiJalan();
}

// A nearby bike takes priority over a casual glance, which counts only while walking. The weight
// moves at 2.2 per second, so a full turn of attention takes about 0.45 s; _lihatPos is kept
// during the fade out, so the head eases back from the last point.
void ZupNpcHidup::UpdateKepala(float dt) {
    _lihatTarget = 0;
    if (Transform* m = _motorDeket.get()) {
        _lihatTarget = 1;
        _lihatPos = m->position() + Vector3::up() * 0.8f;
    } else if (_mode == Mode::Jalan && Time::time() < _nengokSampai) {
        _lihatTarget = 0.8f;
    }
    if (!_pakaiIK) _lihatTarget = 0;
    _bobotLihat = Mathf::moveTowards(_bobotLihat, _lihatTarget, 2.2f * dt);
}

void ZupNpcHidup::AturIK() {
    if (!_anim) return;
    // Zero is sent explicitly so that an earlier weight does not linger on the animator.
    if (_bobotLihat <= 0.01f) {
        _anim->setLookAtWeight(0);
        return;
    }
    _anim->setLookAtWeight(_bobotLihat * 0.85f, 0.12f, 0.75f, 1, 0.6f);
    _anim->setLookAtPosition(_lihatPos);
}

void ZupNpcHidup::lateUpdate() { angkatKaki(); }

// Measures how far the lowest visible shoe lies below the root, and update adds that to the ground
// height. With the root at 0 and a sole at -0.08 the target is 0.08; once the body is raised both
// have moved together, so the measurement stays 0.08 and does not feed on itself. Falling and
// rising are skipped because the shoes do not carry the body then.
void ZupNpcHidup::angkatKaki() {
    if (_sepatu.empty() || _mode == Mode::Ambruk || _mode == Mode::Bangun || !_anim || !_anim->isActiveAndEnabled()) return;
    float bawah = 1e9f;
    bool ada = false;
    for (const auto& ref : _sepatu) {
        MeshRenderer* r = ref.get();
        if (!r || !r->enabled || !r->gameObject().activeInHierarchy()) continue;
        bawah = std::min(bawah, r->bounds().min().y);
        ada = true;
    }
    // With no visible shoe the last offset is kept.
    if (!ada) return;
    const float mau = std::clamp(transform().position().y - bawah, -0.1f, 0.25f);
    _angkat = Mathf::moveTowards(_angkat, mau, 0.35f * Time::deltaTime());
}

}  // namespace zup::game
