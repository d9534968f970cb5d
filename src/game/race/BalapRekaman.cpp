/*
 * Samples the racers' poses and engine values into arrays sized up front, finds race events by
 * comparing one step with the step before, and reads poses back interpolated. MulaiRekam builds
 * the tracks and MulaiRekamJejak resets the clock and the event lists. From then on lateUpdate
 * drives Langkah, which fills one sample per live track through Isi and then runs CatatKejadian
 * and CekPasangan. Sample and event times are seconds since the start of recording.
 */
#include "game/race/BalapRekaman.h"

#include <algorithm>
#include <cmath>

#include "game/engine/AdvancedEngineAudio.h"
#include "game/pose/BikerAnimationController.h"
#include "game/race/BalapAI.h"
#include "game/race/BalapPenonton.h"
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/text/Culture.h"
#include "platform/text/TextFormat.h"

namespace zup::game {
namespace {

constexpr const char* TAG = "[BalapRekaman] ";

int tanda(float v) { return v >= 0 ? 1 : -1; }

// Rotations left zero (no such pivot) stay zero rather than turning into nonsense.
Quaternion sl(const Quaternion& a, const Quaternion& b, float u) {
    // A zero quaternion has no direction to blend from, so the nearer side is taken whole. The
    // exact comparison works because Sampel starts its rotations at exactly 0.
    const bool nolA = a.x == 0 && a.y == 0 && a.z == 0 && a.w == 0;
    const bool nolB = b.x == 0 && b.y == 0 && b.z == 0 && b.w == 0;
    if (nolA || nolB) return u < 0.5f ? a : b;
    return Quaternion::slerp(a, b, u);
}

// A missing pivot gives identity here, not zero, so setir, wheelie and lean blend normally in
// Ambil.
Quaternion lokal(const Ref<Transform>& t) { return t ? t->localRotation() : Quaternion::identity(); }

bool hantu(const BalapDirektur::Pembalap* p) {
    auto* ai = dynamic_cast<BalapAI*>(p->ai.get());
    return ai && ai->Hantu();
}

}  // namespace

BalapRekaman* BalapRekaman::Pasang(BalapDirektur& d) {
    GameObject* go = GameObject::create("BalapRekaman");
    go->transform().setParent(&d.transform(), false);
    auto* r = go->addComponent<BalapRekaman>();
    r->_d = &d;
    return r;
}

// Tier 0 gives 20 * 150 + 4 = 3004 samples, other tiers 30 * 150 + 4 = 4504; the 4 spare slots
// absorb rounding at the time limit.
int BalapRekaman::Kapasitas(int tier) { return int(std::ceil(Rate(tier) * DURASI_MAKS)) + 4; }

void BalapRekaman::MulaiRekam() {
    std::vector<Jejak> daftar;
    if (BalapDirektur* d = _d.get()) {
        for (const BalapDirektur::Pembalap& p : d->pembalap)
            if (auto j = JejakDari(p)) daftar.push_back(std::move(*j));
    }
    MulaiRekamJejak(std::move(daftar), BalapPenonton::TierBalap());
}

std::optional<BalapRekaman::Jejak> BalapRekaman::JejakDari(const BalapDirektur::Pembalap& p) {
    Transform* akar = p.T();
    RodalajuBikeController* bike = p.bike.get();
    if (!akar || !bike) return std::nullopt;
    Jejak j;
    // A raw pointer into the director's list: the entry must stay at its address for as long as
    // the track is used.
    j.p = &p;
    j.akar = akar;
    j.bike = bike;
    j.adaMotor = true;
    const BikeReferences& r = bike->bikeReferences;
    j.rotator = r.Rotator;
    j.setir = r.BikeSteering;
    j.wheelie = r.WheelieTransform;
    j.lean = r.LeanTransform;
    // The body gets its own pose only when it sits on another transform than the root; otherwise
    // the same transform would be recorded twice.
    if (RideBody* rb = r.BikeRb.get(); rb && &rb->transform() != akar) j.rbT = &rb->transform();
    j.anim = RiderAktif(akar);
    j.mesin = akar->gameObject().getComponentInChildren<AdvancedEngineAudio>(true);
    return j;
}

void BalapRekaman::MulaiRekamJejak(std::vector<Jejak> daftar, int tier) {
    const int rate = Rate(tier);
    const int kap = Kapasitas(tier);
    _interval = 1.0f / float(rate);
    jejak = std::move(daftar);
    for (Jejak& j : jejak) {
        // The full capacity is allocated now, so sampling never grows the array. n counts the
        // filled samples, while s.size() is only the limit.
        j.s.assign(size_t(kap), Sampel{});
        j.n = 0;
        j.kursor = 0;
        j.wheelieSejak = -1;
        j.finishLalu = false;
        // Starting from the current progress keeps the first step from seeing a change of order
        // that never happened.
        j.progresLalu = j.p ? j.p->progres : 0;
    }
    _mulai = Time::time();
    _durasi = 0;
    // Zero makes the first Langkah sample at once instead of waiting one interval.
    _berikut = 0;
    _waktuGO = -1;
    kejadian.clear();
    _salipTerakhir.clear();
    _ketatSejak.clear();
    _merekam = !jejak.empty();
    Log::info(TextFormat::format(Culture::invariant(),
                                 std::string(TAG) + "🎥 rekam {0} pembalap · {1} Hz · maks {2:0} dtk ({3} sampel/pembalap)",
                                 int(jejak.size()), rate, DURASI_MAKS, kap));
}

void BalapRekaman::TandaiGO() {
    if (_merekam) _waktuGO = Time::time() - _mulai;
}

void BalapRekaman::Berhenti() {
    if (!_merekam) return;
    _merekam = false;
    Log::info(TextFormat::format(Culture::invariant(), std::string(TAG) + "⏹ berhenti · {0:0.0} dtk", _durasi));
}

int BalapRekaman::IndeksPemain() const {
    for (size_t i = 0; i < jejak.size(); ++i)
        if (jejak[i].p && jejak[i].p->pemain) return int(i);
    return -1;
}

float BalapRekaman::WaktuFinish(int i) const {
    for (const Kejadian& k : kejadian)
        if (k.jenis == Jenis::Finish && k.pelaku == i) return k.t;
    return -1;
}

BikerAnimationController* BalapRekaman::RiderAktif(Transform* akar) {
    if (!akar) return nullptr;
    // The first active, enabled controller wins. If none is active, the first one found still
    // serves, and null means the racer has none.
    auto semua = akar->gameObject().getComponentsInChildren<BikerAnimationController>(true);
    for (BikerAnimationController* a : semua)
        if (a->isActiveAndEnabled()) return a;
    return semua.empty() ? nullptr : semua.front();
}

void BalapRekaman::lateUpdate() {
    if (_merekam) Langkah(Time::time());
}

void BalapRekaman::Langkah(float sekarang) {
    if (!_merekam || sekarang < _berikut) return;
    // The next step counts from now, not from the missed due time, so a hitch causes no burst of
    // samples. The real rate can be lower than asked: with 20 ms frames and a 33.3 ms interval,
    // samples fall 40 ms apart.
    _berikut = sekarang + _interval;
    const float t = sekarang - _mulai;
    if (t > DURASI_MAKS) {
        Berhenti();
        return;
    }
    for (Jejak& j : jejak) {
        // A track that lost its root or bike, or is full, simply stops growing while the others go
        // on; Ambil then holds its last sample.
        if (!j.akar || (j.adaMotor && !j.bike) || j.n >= int(j.s.size())) continue;
        Isi(j, j.s[size_t(j.n)], t);
        ++j.n;
        _durasi = std::max(_durasi, t);
    }
    // This must follow the sampling, because the wheelie check reads the flags of the newest
    // sample.
    CatatKejadian(t);
}

void BalapRekaman::Isi(Jejak& j, Sampel& s, float t) const {
    // Clearing first leaves the rotations of an absent body or rotator at zero, which sl relies
    // on.
    s = Sampel{};
    s.t = t;
    s.posAkar = j.akar->position();
    s.rotAkar = j.akar->rotation();
    if (j.rbT) {
        s.posRb = j.rbT->position();
        s.rotRb = j.rbT->rotation();
    }
    if (j.rotator) {
        s.posRotator = j.rotator->position();
        s.rotRotator = j.rotator->rotation();
    }
    s.setir = lokal(j.setir);
    s.wheelie = lokal(j.wheelie);
    s.lean = lokal(j.lean);
    if (RodalajuBikeController* b = j.bike.get()) {
        s.laju = b->localBikeVelocity.z;
        s.miring = b->currentLeanAngle;
        s.gas = b->bikeInput.Accelerate;
        s.stoppie = b->StoppieAngle();
        // The clamp comes before the narrowing to a byte, where 300 would wrap to 44 and -1 to
        // 255.
        s.gigi = uint8_t(std::clamp(b->currentGear, 0, 255));
        s.bendera = uint8_t((b->bikeIsGrounded ? DI_TANAH : 0) | (b->isDoingWheelie ? WHEELIE : 0) |
                            (b->isDoingBurnout ? BURNOUT : 0));
    }
    if (AdvancedEngineAudio* m = j.mesin.get()) s.rpm = m->currentRPM;
}

void BalapRekaman::CatatKejadian(float t) {
    // Until TandaiGO has set the time and 1.5 s more have passed, only finishes are recorded; the
    // jostling at the start makes no events.
    const bool aktif = _waktuGO >= 0 && t > _waktuGO + 1.5f;
    for (size_t i = 0; i < jejak.size(); ++i) {
        Jejak& j = jejak[i];
        if (!j.p || !j.p->info) continue;
        const bool selesai = j.p->info->isFinished;
        // Only the step where isFinished turns true counts, so a racer gets one finish event for
        // it and not one per step.
        if (selesai && !j.finishLalu)
            kejadian.push_back({t, Jenis::Finish, int(i), -1, j.p->info->currentRank});
        j.finishLalu = selesai;
        // While the flag is set only the start time is kept. The event is written when the wheelie
        // ends, so one still running when recording stops leaves none.
        if (j.n > 0 && (j.s[size_t(j.n - 1)].bendera & WHEELIE)) {
            if (j.wheelieSejak < 0) j.wheelieSejak = t;
            continue;
        }
        // The event is stamped at the middle of the wheelie: from 10 s to 12 s it gets t = 11.
        if (aktif && j.wheelieSejak >= 0 && t - j.wheelieSejak >= WHEELIE_LAMA)
            kejadian.push_back({j.wheelieSejak + (t - j.wheelieSejak) / 2, Jenis::Wheelie, int(i), -1, 0});
        j.wheelieSejak = -1;
    }
    if (aktif && !jejak.empty()) CekPasangan(t);
    // Progress is saved only after the pair check, and for the racers together, so both sides of a
    // gap come from the same earlier step.
    for (Jejak& j : jejak)
        if (j.p) j.progresLalu = j.p->progres;
}

void BalapRekaman::CekPasangan(float t) {
    auto ikut = [](const Jejak& j) {
        return j.p && j.p->info && !j.p->info->isFinished && !hantu(j.p);
    };
    for (size_t i = 0; i < jejak.size(); ++i) {
        if (!ikut(jejak[i])) continue;
        for (size_t k = i + 1; k < jejak.size(); ++k) {
            if (!ikut(jejak[k])) continue;
            const float c = jejak[i].p->progres - jejak[k].p->progres;
            const float d = jejak[i].progresLalu - jejak[k].progresLalu;
            // One map key per pair, for example i = 2 and k = 5 give 37. Keys stay unique while k
            // - i is at most 17; a larger field needs a larger factor.
            const int kunci = int(i) * 17 + int(k - i);
            // An overtake is a change of sign in the gap. From d = -0.5 to c = 0.3, racer i has
            // passed k. A previous gap of 0.01 or less is too close to a tie to have a clear
            // leader.
            if (std::fabs(c) < SALIP_JARAK && std::fabs(d) > 0.01f && tanda(d) != tanda(c)) {
                auto it = _salipTerakhir.find(kunci);
                // Two racers swapping places again and again give at most one event per SALIP_JEDA
                // seconds.
                if (it == _salipTerakhir.end() || t - it->second > SALIP_JEDA) {
                    _salipTerakhir[kunci] = t;
                    const int depan = c > 0 ? int(i) : int(k);
                    kejadian.push_back({t, Jenis::Salip, depan, depan == int(i) ? int(k) : int(i), 0});
                }
            }
            auto e = _ketatSejak.find(kunci);
            // Drifting apart forgets a running battle, but a negative entry stays so that the
            // pause after an event is still observed.
            if (std::fabs(c) >= KETAT_JARAK) {
                if (e != _ketatSejak.end() && e->second > 0) _ketatSejak.erase(e);
                continue;
            }
            // The sign carries the state: a positive value is when the battle began, a negative
            // one the end of the pause. Close from 20 s, the pair gets an event at 22 s stamped
            // 21, and the entry becomes -28. Once t passes 28 a new battle can begin.
            if (e != _ketatSejak.end()) {
                const float v = e->second;
                if (v > 0 && t - v >= KETAT_LAMA) {
                    kejadian.push_back({t - 1, Jenis::AduKetat, int(i), int(k), 0});
                    e->second = -(t + KETAT_JEDA);
                    continue;
                }
                if (v > 0) continue;
                if (v < 0 && t <= -v) continue;
            }
            _ketatSejak[kunci] = t;
        }
    }
}

bool BalapRekaman::Ambil(Jejak* j, float t, Sampel& out) {
    out = Sampel{};
    if (!j || j->n <= 0) return false;
    const std::vector<Sampel>& s = j->s;
    const int n = j->n;
    // Times outside the track hold its first or last sample. With a single sample these two checks
    // answer the call, so n - 2 below is not negative.
    if (t <= s[0].t) {
        out = s[0];
        return true;
    }
    if (t >= s[size_t(n - 1)].t) {
        out = s[size_t(n - 1)];
        return true;
    }
    // Playback mostly moves on within the same interval, so the last one is tried first. Otherwise
    // the search halves the range, keeping s[a].t <= t < s[b].t.
    int lo = std::clamp(j->kursor, 0, n - 2);
    if (!(s[size_t(lo)].t <= t && t < s[size_t(lo + 1)].t)) {
        int a = 0, b = n - 1;
        while (b - a > 1) {
            const int m = (a + b) / 2;
            if (s[size_t(m)].t <= t) a = m;
            else b = m;
        }
        lo = a;
    }
    j->kursor = lo;
    const Sampel& A = s[size_t(lo)];
    const Sampel& B = s[size_t(lo + 1)];
    // For samples at 10.00 and 10.04, t = 10.01 gives u = 0.25. The lower bound on the divisor
    // guards against two equal times.
    const float u = (t - A.t) / std::max(B.t - A.t, 0.0001f);
    const float uc = std::clamp(u, 0.0f, 1.0f);
    auto f = [uc](float a, float b) { return a + (b - a) * uc; };
    out.t = t;
    out.posAkar = Vector3::lerp(A.posAkar, B.posAkar, uc);
    out.posRb = Vector3::lerp(A.posRb, B.posRb, uc);
    out.posRotator = Vector3::lerp(A.posRotator, B.posRotator, uc);
    out.rotAkar = sl(A.rotAkar, B.rotAkar, u);
    out.rotRb = sl(A.rotRb, B.rotRb, u);
    out.rotRotator = sl(A.rotRotator, B.rotRotator, u);
    out.setir = sl(A.setir, B.setir, u);
    out.wheelie = sl(A.wheelie, B.wheelie, u);
    out.lean = sl(A.lean, B.lean, u);
    out.laju = f(A.laju, B.laju);
    out.miring = f(A.miring, B.miring);
    out.gas = f(A.gas, B.gas);
    out.stoppie = f(A.stoppie, B.stoppie);
    out.rpm = f(A.rpm, B.rpm);
    // Gear and flag bits have no values in between, so they come whole from the nearer sample.
    const Sampel& G = u < 0.5f ? A : B;
    out.gigi = G.gigi;
    out.bendera = G.bendera;
    return true;
}

}  // namespace zup::game
