/*
 * Rides one racer's bike along the track. After Siapkan has linked the bike and the racer's
 * record, update holds the handbrake until jalan is set, then lets Putuskan choose lane, steering
 * and speed about twenty times a second and passes the eased inputs to the bike. A rider far
 * behind the player and out of view becomes a ghost that is moved along the track without physics,
 * until Wujudkan gives it back its body and speed. Decisions and ghost share the record's progres,
 * which the ghost advances itself.
 */
#include "game/race/BalapAI.h"

#include <algorithm>
#include <cmath>

#include "game/catalogue/ColliderPartAman.h"
#include "game/race/BalapLintasan.h"
#include "game/race/ZupBalapSeru.h"
#include "game/race/BalapReplay.h"
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/Core.h"
#include "platform/render/scene/Camera.h"

namespace zup::game {
namespace {

Vector3 datar(Vector3 v) {
    v.y = 0;
    return v;
}

RideBody* badanDari(const BalapDirektur::Pembalap& p) {
    if (p.bike && p.bike->bikeReferences.BikeRb) return p.bike->bikeReferences.BikeRb.get();
    return p.info ? p.info->rb.get() : nullptr;
}

bool selesai(const BalapDirektur::Pembalap* p) { return p && p->info && p->info->isFinished; }

}  // namespace

// ---- pure pieces ----

float BalapAI::Pandang(float v) { return std::clamp(0.4f * v + 6, 6.0f, 28.0f); }

// The riding style from 2 up outranks sulit, and sulit outranks style 1; the factors do not
// multiply.
float BalapAI::FaktorBelok(int gaya, bool sulit) {
    if (gaya >= 2) return 1.12f;
    if (sulit) return 1.09f;
    return gaya == 1 ? 1.06f : 1.0f;
}

// The grip limit v = sqrt(mu * g * r): four times the radius allows twice the speed. Negative
// radii count as 0.
float BalapAI::KecepatanBelok(float r, int gaya, bool sulit) {
    return FaktorBelok(gaya, sulit) * std::sqrt(MU_G * std::max(r, 0.0f));
}

// ---- set-up ----

RideBody* BalapAI::badan() const { return _rb.get(); }
RodalajuBikeController* BalapAI::bike() const { return _bike.get(); }

// Signed speed along the bike's forward direction, so rolling backwards is negative.
float BalapAI::Kecepatan() const {
    const RideBody* rb = badan();
    if (!rb) return 0;
    const Transform* a = _arah ? _arah.get() : &transform();
    return Vector3::dot(rb->velocity(), a->forward());
}

// Keeps the address of p, so the record must stay in place while this rider is in use.
void BalapAI::Siapkan(BalapDirektur& direktur, BalapDirektur::Pembalap& p, float lateral) {
    d = &direktur;
    saya = &p;
    _bike = p.bike ? p.bike.get() : gameObject().getComponentInChildren<RodalajuBikeController>(true);
    _rb = _bike && _bike->bikeReferences.BikeRb ? _bike->bikeReferences.BikeRb.get() : getComponent<RideBody>();
    _arah = _bike && _bike->bikeReferences.Rotator ? _bike->bikeReferences.Rotator.get() : &transform();
    _lajurDasar = _lajur = std::clamp(lateral, -LAJUR_MAKS, LAJUR_MAKS);
    if (_bike) _bike->steerAnalogInput = true;
}

void BalapAI::beri(float gas, float rem, float remTangan, float kiri, float kanan) {
    if (_bike) _bike->provideInput(gas, rem, remTangan, kiri, kanan, 0);
}

// ---- every frame ----

void BalapAI::update() {
    BalapDirektur* dir = d.get();
    if (!_bike || !dir || !saya || !dir->Lintasan || !dir->Lintasan->Sah()) return;
    if (!jalan) {
        beri(0, 0, 1, 0, 0);
        return;
    }
    if (dir->Dijeda) return;
    if (_hantu) {
        GerakHantu();
        return;
    }
    const float dt = Time::deltaTime();
    _putusan -= dt;
    if (_putusan <= 0) {
        _putusan = 0.05f;
        Putuskan();
    }
    // At 4 per second the steering needs half a second from full left (-1) to full right (1),
    // which smooths the steps between decisions.
    const float langkah = 4 * dt;
    _setir += std::clamp(_setirTuju - _setir, -langkah, langkah);
    beri(_gas, _rem, 0, std::max(-_setir, 0.0f), std::max(_setir, 0.0f));
}

// ---- one decision ----

void BalapAI::Putuskan() {
    BalapDirektur* dir = d.get();
    if (!dir || !saya || !dir->Lintasan) return;
    const BalapLintasan& L = *dir->Lintasan;
    const float s = saya->progres, v = std::max(Kecepatan(), 0.0f), t = Time::time();

    // Once the overtaking time is over the lane drifts back 0.05 per decision; an offset of 1.9
    // takes 38 decisions, nearly two seconds.
    if (t > _lajurSampai) {
        const float beda = _lajurDasar - _lajur;
        _lajur = std::fabs(beda) < 0.05f ? _lajurDasar : _lajur + std::copysign(0.05f, beda);
    }
    if (t < kunciLajurSampai) {
        _lajur = _lajurDasar;
    } else {
        for (const BalapDirektur::Pembalap& o : dir->pembalap) {
            if (&o == saya || !o.T() || selesai(&o)) continue;
            const float depan = o.progres - s;
            // Relevant are riders 1 to 12 ahead and within 1.3 of the wanted lane; the first one
            // in list order decides.
            if (depan < 1 || depan > 12 || std::fabs(o.lateral - _lajur) > 1.3f) continue;
            if (gaya == 0) {
                const RideBody* ob = badanDari(o);
                const float vo = ob ? ob->velocity().magnitude() : 0.0f;
                // Style 0 pulls out only when it is at least 0.5 faster than the rider ahead; the
                // other styles pull out regardless.
                if (vo > v - 0.5f) continue;
            }
            const float batas = std::max(std::fabs(_lajurDasar), LAJUR_SALIP);
            // Passes on the side towards the middle of the track: a rival at 2 gives lane 0.1, one
            // at -0.5 gives 1.4.
            _lajur = std::clamp(o.lateral >= 0 ? o.lateral - 1.9f : o.lateral + 1.9f, -batas, batas);
            _lajurSampai = t + (gaya == 0 ? 2.0f : 3.5f);
            break;
        }
    }

    const Vector3 tuju = L.Posisi(s + Pandang(v), _lajur);
    const Transform* a = _arah ? _arah.get() : &transform();
    // Heights are dropped so that slopes do not count as a steering angle.
    const Vector3 maju = datar(a->forward()), ke = datar(tuju - transform().position());
    const float sudut = (maju.sqrMagnitude() > 1e-6f && ke.sqrMagnitude() > 1e-6f)
                            ? Vector3::signedAngle(maju, ke, Vector3::up())
                            : 0.0f;
    // The lane error adds at most 0.35; the angle does the rest, with 7 degrees giving half and 14
    // full steering.
    _setirTuju =
        std::clamp(std::clamp((_lajur - saya->lateral) * KOREKSI_LAJUR, -0.35f, 0.35f) + sudut / 14, -1.0f, 1.0f);

    float jarak = 0;
    // Looks ahead over the braking distance at the current speed plus 12, so a curve comes into
    // view while there is still room to slow down.
    const float r = L.JariJariMin(s + 2, v * v / (2 * REM) + 12, jarak);
    const float vb = KecepatanBelok(r, gaya, sulit);
    // The highest speed from which braking at REM still reaches the curve at vb, from v² = vb² + 2
    // * a * s, with 4 of the distance kept as margin.
    const float boleh = std::sqrt(vb * vb + 2 * REM * std::max(jarak - 4, 0.0f));
    float target = std::min(kecepatanPuncak, boleh);
    if (std::fabs(sudut) > 35) target = std::min(target, 9.0f);
    // A rider more than 120 ahead of the player eases off by 4 percent unless sulit is set.
    if (const BalapDirektur::Pembalap* pm = dir->Pemain(); pm && s - pm->progres > 120 && !sulit) target *= 0.96f;

    dbgTarget = target;
    dbgSudut = sudut;
    dbgR = r;
    dbgV = v;
    dbgBoleh = boleh;

    // Between -1.5 and 0.5 the rider holds light gas, so it does not flip between full gas and
    // full brake around the target.
    const float delta = target - v;
    if (delta > 0.5f) {
        _gas = 1;
        _rem = 0;
    } else if (delta < -1.5f) {
        _gas = 0;
        _rem = 1;
    } else {
        _gas = 0.35f;
        _rem = 0;
    }
    CekBangkit(v);
    CekHantu();
}

// ---- respawn watch ----

void BalapAI::CekBangkit(float v) {
    BalapDirektur* dir = d.get();
    // Also after the player's finish: a rider stuck then would never reach the line.
    if (!dir || !saya || dir->Tahap() < TahapBalap::Balap || BalapReplay::SedangMain() || selesai(saya)) return;
    const float t = Time::time();
    // Stores when a condition began and clears it to -1 as soon as it stops, so an interrupted
    // spell starts counting afresh.
    auto jam = [t](float& sejak, bool kondisi) {
        if (!kondisi) sejak = -1;
        else if (sejak < 0) sejak = t;
    };
    // Putuskan passes a speed cut off at 0, so rolling backwards also counts as standing still.
    jam(_diamSejak, v < 1);
    jam(_keluarSejak, std::fabs(saya->lateral) > 15);
    // An up value below 0.3 means a tilt of more than about 72 degrees.
    jam(_terbalikSejak, transform().up().y < 0.3f);
    const bool bangkit = (_diamSejak >= 0 && t - _diamSejak > 4) || (_keluarSejak >= 0 && t - _keluarSejak > 2) ||
                         (_terbalikSejak >= 0 && t - _terbalikSejak > 2);
    if (!bangkit) return;
    // All three clocks restart, giving the rider the full waiting time again after the respawn.
    _diamSejak = _keluarSejak = _terbalikSejak = -1;
    dir->Bangkitkan(*saya, _lajurDasar);
}

// ---- visibility and ghosts ----

bool BalapAI::TerlihatKamera() const {
    Camera* cam = Camera::main();
    // Without a camera the rider counts as visible, so it does not become a ghost.
    if (!cam) return true;
    // The camera's drawing pose follows its transform only when it renders.
    cam->syncFromScene();
    const Vector3 vp = cam->worldToViewportPoint(transform().position() + Vector3::up());
    // The margin of 0.2 around the picture keeps riders just outside its edge solid.
    return vp.x >= -0.2f && vp.x <= 1.2f && vp.y >= -0.2f && vp.y <= 1.2f && vp.z >= 0 && vp.z <= 200;
}

void BalapAI::CekHantu() {
    BalapDirektur* dir = d.get();
    if (_hantu || !dir || !saya) return;
    const float t = Time::time();
    if (t < _hantuCek) return;
    _hantuCek = t + 1;
    const BalapDirektur::Pembalap* pm = dir->Pemain();
    // A ghost starts at a gap of 150 and ends below 120; the difference stops it from switching
    // back and forth.
    if (!pm || pm->progres - saya->progres < 150 || TerlihatKamera()) return;
    _hantu = true;
    _hantuS = saya->progres;
    if (_bike) _bike->SetPhysicsFrozen(true);
}

void BalapAI::GerakHantu() {
    BalapDirektur* dir = d.get();
    if (!dir || !saya || !dir->Lintasan) return;
    const BalapLintasan& L = *dir->Lintasan;
    _hantuS += 0.9f * kecepatanPuncak * Time::deltaTime();
    // Progress moves on every call, while the bike itself is placed only four times a second.
    saya->progres = _hantuS;
    const float t = Time::time();
    if (t < _hantuCek) return;
    _hantuCek = t + 0.25f;
    if (_bike)
        _bike->TeleportTo(L.Posisi(_hantuS, _lajurDasar) + Vector3::up() * 0.3f,
                          Quaternion::lookRotation(L.Arah(_hantuS)));
    const BalapDirektur::Pembalap* pm = dir->Pemain();
    // Checked after the teleport, so visibility is judged at the new place. The ghost also ends 30
    // before the finish, leaving the last stretch to the real bike.
    const bool tetap = pm && pm->progres - _hantuS >= 120 && !TerlihatKamera() && _hantuS < dir->JarakFinish - 30 &&
                       dir->Tahap() == TahapBalap::Balap;
    if (!tetap) Wujudkan(t);
}

void BalapAI::Wujudkan(float t) {
    _hantu = false;
    BalapDirektur::LepasBeku(_bike.get(), badan());
    // Set after the body is released, and equal to the ghost's pace, so the bike rides on without
    // a standing start. The next ghost check waits three seconds.
    if (RideBody* rb = badan(); rb && d && d->Lintasan)
        rb->setVelocity(d->Lintasan->Arah(_hantuS) * (0.9f * kecepatanPuncak));
    _hantuCek = t + 3;
}

// ---- end and restart ----

void BalapAI::Selesai() {
    jalan = false;
    if (_hantu) {
        _hantu = false;
        BalapDirektur::LepasBeku(_bike.get(), badan());
    }
    beri(0, 1, 0, 0, 0);
}

// Leaves the rider waiting on the handbrake: jalan must be set again before it drives. The base
// lane from Siapkan is kept.
void BalapAI::ResetUlang() {
    jalan = false;
    _hantu = false;
    _hantuCek = 0;
    _lajurSampai = 0;
    _setir = _setirTuju = _gas = _rem = 0;
    _diamSejak = _keluarSejak = _terbalikSejak = -1;
    _lajur = _lajurDasar;
    beri(0, 0, 1, 0, 0);
}

}  // namespace zup::game
