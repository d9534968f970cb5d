// A pull on the roller: the sweep from idle to the limiter, the hold, the
// release; the engine's heat on the dyno, its lock and the blown engine; the
// rear wheel, the roller and the fan turning with the rpm.
#include <algorithm>
#include <cmath>

#include "game/dyno/DynoRuang.h"
#include "game/dyno/DynoKarakter.h"
#include "game/dyno/DynoSetelanUI.h"
#include "game/engine/DynoManager.h"
#include "game/engine/EngineRecipe.h"
#include "game/engine/EngineTuningManager.h"
#include "game/engine/MesinSuhu.h"
#include "game/engine/ZupPerbaikiMesin.h"
#include "game/engine/ZupPeringatanMesin.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/Core.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/text/Culture.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Button.h"
#include "platform/render/scene/EffectRenderers.h"
#include "platform/ui/RectTransform.h"

namespace zup::game {
namespace {

// Names for the log; any level without its own case reads as Sehat.
const char* namaLevel(EngineConditionLevel l) {
    switch (l) {
        case EngineConditionLevel::NgedenRingan: return "NgedenRingan";
        case EngineConditionLevel::NgedenParah: return "NgedenParah";
        default: return "Sehat";
    }
}

EngineTuningManager* mesin() { return EngineTuningManager::Instance.get(); }

}  // namespace

bool DynoRuang::SuhuDynoAktif() { return SUHU_DYNO && DynoManager::FITUR_AKTIF; }

// Without a motor id the engine counts as whole, and the repair record is not asked.
bool DynoRuang::MesinJebol() const { return !_motorID.empty() && ZupPerbaikiMesin::Jebol(_motorID); }

// The refusals run in a fixed order: heat first, with a message, then an active settings panel
// takes over the request, then a blown engine is reported. A press during a running pull, while
// busy or with the room inactive is dropped silently.
void DynoRuang::Geber() {
    DynoRuang* r = Instance.get();
    if (!r) return;
    if (r->KunciPanas()) {
        Log::info("[Dyno] GEBER ditolak: mesin panas, tunggu < 100°C");
        const int c = static_cast<int>(Mathf::roundHalfEven(MesinSuhu::KeCelsius(r->_suhuDyno)));
        r->Petunjuk(ZupBahasa::F("Mesin panas {0}°C! Tunggu dingin di bawah 100°C dulu.", c));
        return;
    }
    if (DynoSetelanUI* s = r->_setelan.get(); s && s->Aktif()) {
        s->Tarik();
        return;
    }
    if (r->MesinJebol()) {
        r->Petunjuk("Mesin jebol. Perbaiki dulu di lobby (nonton iklan).");
        return;
    }
    if (!r->_aktif || r->_geber || r->_sibuk) return;
    r->_rutinGeber = r->startRoutine(r->GeberRutin());
}

// Starts a pull with the given settings instead of the saved ones. They are stored for one use,
// and GeberRutin clears _uAda when it takes them. False means that nothing was stored or started.
bool DynoRuang::Tarik(int main, int pilot, int timing, int jarum, bool pabrik, float tenagaDk) {
    if (!_aktif || _geber || _sibuk || KunciPanas() || MesinJebol()) return false;
    _uMain = main;
    _uPilot = pilot;
    _uTiming = timing;
    _uJarum = jarum;
    _uPabrik = pabrik;
    _uTenaga = tenagaDk;
    _uAda = true;
    _rutinGeber = startRoutine(GeberRutin());
    return true;
}

void DynoRuang::SetGasOtomatis(bool nyala) {
    const bool v = nyala && TAHAN_GAS_AKTIF;
    // Without a change nothing is touched, so switching off what is already off does not break a
    // hold made by hand.
    if (v == GasOtomatis) return;
    GasOtomatis = v;
    // The hold follows the automatic throttle, so switching it off also ends the limiter loop in
    // GeberRutin.
    _tahanGas = v;
    if (DynoRuang* r = Instance.get()) {
        const char* hint = v ? "GAS POL OTOMATIS! Motor digeber terus sampai mesin JEBOL. Ketuk TARIK sekali buat berhenti."
                             : "Gas otomatis berhenti.";
        r->Petunjuk(hint);
        if (DynoSetelanUI* s = r->_setelan.get(); s && s->Aktif()) s->Pesan(ZupBahasa::T(hint));
    }
}

// Turns the motor's base speed into standard power at 0.11 per unit, limited to 3 to 60, then
// finds the factor to the recipe's figure. A base speed of 100 gives 11, and a recipe figure of
// 12.1 gives a factor of 1.1. A factor of 0 means that the recipe has no figure.
void DynoRuang::HitungStandar() {
    EngineTuningManager* m = mesin();
    const bool ada = m && !_motorID.empty();
    const float dasar = ada ? m->GetBaseSpeed(_motorID) : 8.8f / 0.11f;
    _dkStd = ada ? std::clamp(0.11f * dasar, 3.0f, 60.0f) : 8.8f;
    _faktorDk = 0;
    if (ada)
        if (const EngineRecipeData* resep = m->GetRecipeForMotor(_motorID); resep && resep->dkStandar > 0)
            _faktorDk = resep->dkStandar / _dkStd;
}

// Uses the same 0.11 scale and limits as HitungStandar, but on the speed worked out without the
// dyno's part. 9.9 stands in when there is no manager or motor.
float DynoRuang::TenagaPuncak() const {
    EngineTuningManager* m = mesin();
    if (!m || _motorID.empty()) return 9.9f;
    return std::clamp(0.11f * m->HitungSpeedTanpaDyno(_motorID), 3.0f, 60.0f);
}

// Runs a whole pull across frames: mount, choose settings, compute the curve, sweep, hold,
// release. Every wait also watches _aktif, so closing the room lets the routine run through to its
// end and restore the button and flags.
Routine DynoRuang::GeberRutin() {
    _geber = true;
    if (Button* b = _btnGeber.get()) b->setInteractable(false);
    if (DynoKarakter* k = _kar.get(); k && !k->DiMotor()) {
        k->KeMotor();
        float tunggu = 0;
        // Mounting gets at most 10 seconds; after that the pull goes on regardless, so a stuck
        // character cannot block it.
        while (_aktif && _kar && !_kar->DiMotor() && tunggu < 10) {
            tunggu += Time::deltaTime();
            co_await nextFrame();
        }
    }
    // The previous curve must be copied before the calculation below overwrites the arrays; it is
    // kept for comparison.
    if (_adaKurva) {
        _dkLama = _dk;
        _nmLama = _nm;
        _adaLama = true;
    }
    float tenaga = TenagaPuncak();
    int main = MainBawaan, pilot = PilotBawaan, timing = TimingBawaan, jarum = 0;
    bool pabrik = false;
    // Settings handed over by Tarik come first, then the saved ones, then the defaults. Clearing
    // the flag sends the next plain pull back to the saved ones.
    if (_uAda) {
        _uAda = false;
        main = _uMain;
        pilot = _uPilot;
        timing = _uTiming;
        jarum = _uJarum;
        pabrik = _uPabrik;
        tenaga = _uTenaga;
    } else if (DynoManager::FITUR_AKTIF) {
        int m = 0, p = 0, t = 0, n = 0;
        if (DynoManager::BacaSetelan(_motorID, m, p, t, n)) {
            main = m;
            pilot = p;
            timing = t;
            jarum = n;
        }
    }
    _setelanTerakhir = {main, pilot, timing, jarum};
    float miskin = 0;
    bool ngelitik = false;
    if (pabrik) {
        DynoManager::HitungKurvaPabrik(_motorID, tenaga, &_dk, &_nm, &_afr);
    } else {
        DynoManager::Kurva k;
        DynoManager::HitungKurva(_motorID, main, pilot, timing, jarum, &_dk, &_nm, &_afr, tenaga, k);
        // The highest of the three zones counts: 12.8, 13.9 and 13.4 give 0.7. The value is
        // negative when all three lie below 13.2, and the factory curve leaves it at 0.
        miskin = std::max({k.zona.rendah, k.zona.tengah, k.zona.tinggi}) - 13.2f;
        ngelitik = k.knock;
    }
    EngineTuningManager* m = mesin();
    const EngineConditionLevel level =
        m && !_motorID.empty() ? m->GetConditionLevel(_motorID) : EngineConditionLevel::Sehat;
    _panasTarikan = MesinSuhu::PanasTarikanDyno(level, miskin, ngelitik);
    _batasDyno = MesinSuhu::BatasDyno(level, miskin, ngelitik);
    if (SuhuDynoAktif())
        Log::info(TextFormat::format(
            Culture::invariant(), "[Dyno] tarikan: mesin {0}, miskin {1:F2}, ngelitik {2} → panas +{3:F0}°C (batas {4:F0}°C), sekarang {5:F0}°C",
            namaLevel(level), miskin, ngelitik ? "True" : "False", MesinSuhu::KeCelsius(_panasTarikan) - 70,
            MesinSuhu::KeCelsius(_batasDyno), MesinSuhu::KeCelsius(_suhuDyno)));
    _dkPuncak = std::max(0.0f, *std::max_element(_dk.begin(), _dk.end()));
    _nmPuncak = std::max(0.0f, *std::max_element(_nm.begin(), _nm.end()));
    // Leaves 18 percent of room above the higher peak, so a peak of 10 gives a scale of 11.8, and
    // never goes below 4 so that a flat curve still has an axis. The previous curve is included
    // next, so both fit the same graph.
    _skalaY = std::max(4.0f, 1.18f * std::max(_dkPuncak, _nmPuncak));
    if (_adaLama)
        for (int i = 0; i < TitikKurva; ++i) _skalaY = std::max(_skalaY, 1.18f * std::max(_dkLama[i], _nmLama[i]));
    _kemajuan = 0;
    _adaKurva = true;
    _tergambar = 0;
    GambarLatar();
    Unggah();

    // The sweep.
    float lewat = 0;
    while (_aktif && lewat < LamaGas) {
        const float dt = Time::deltaTime();
        lewat += dt;
        _gas = 1;
        const float t = Mathf::clamp01(lewat / LamaGas);
        // The pull's heat is shared out by frame time, so a full sweep is fed about _panasTarikan
        // in total whatever the frame rate.
        if (SuhuDynoAktif()) _suhuDyno = MesinSuhu::LangkahDyno(_suhuDyno, dt, _panasTarikan * dt / LamaGas, true, _batasDyno);
        // Mixes a straight ramp with a smooth one, for gentler ends. A quarter of the time gives
        // 0.217 of the progress, half gives 0.5, and both ends are met exactly.
        const float p = 0.65f * t + 0.35f * t * t * (3 - 2 * t);
        _kemajuan = p;
        _rpm = _rpmIdle + p * (_rpmMaks - _rpmIdle);
        co_await nextFrame();
    }
    // The limiter, while held.
    _kemajuan = 1;
    float tahan = 0;
    // Holding heats at the sweep's average rate, but never slower than the minimum, so even an
    // engine that makes little heat gets hotter at the limiter.
    const float laju = std::max(_panasTarikan / LamaGas, LIMITER_PANAS_MIN);
    // Remembered now because switching the automatic throttle off is one way the hold ends, and
    // the log afterwards still has to mention it.
    const bool otomatis = GasOtomatis;
    if (_tahanGas && _aktif && !GasOtomatis) {
        const char* hint = "Capek nahan? Ketuk 2x tombol TARIK = gas pol otomatis sampai mesin JEBOL.";
        Petunjuk(hint);
        if (DynoSetelanUI* s = _setelan.get(); s && s->Aktif()) s->Pesan(ZupBahasa::T(hint));
    }
    // With heat active the hold lasts until the throttle is let go, the room closes or the engine
    // blows. Without heat nothing would stop it, so a time limit applies.
    while (_tahanGas && _aktif && (SuhuDynoAktif() || tahan < LIMITER_MAKS_DTK)) {
        const float dt = Time::deltaTime();
        tahan += dt;
        _gas = 1;
        // A triangle wave from 0 to 1 and back, eight times a second. With a maximum of 10000 the
        // rpm bounces between 9650 and 10000.
        const float b = 1 - std::fabs(std::fmod(16 * Time::time(), 2.0f) - 1);
        _rpm = _rpmMaks * (0.965f + 0.035f * b);
        if (SuhuDynoAktif()) {
            // The sweep's limit _batasDyno is not applied here, so a long enough hold does reach 1
            // and blows the engine.
            _suhuDyno = std::min(1.0f, _suhuDyno + laju * dt);
            if (_suhuDyno >= 0.9999f) {
                JebolDiDyno();
                break;
            }
        }
        co_await nextFrame();
    }
    if (tahan > 0)
        Log::info(TextFormat::format(Culture::invariant(), "[Dyno] gas ditahan di limiter {0:F1} dtk · suhu {1:F0}°C{2}", tahan,
                                     MesinSuhu::KeCelsius(_suhuDyno), (otomatis || GasOtomatis) ? " (otomatis)" : ""));
    // Both are cleared so that the next pull does not begin with the throttle held.
    _tahanGas = false;
    GasOtomatis = false;
    const float rpmLepas = _rpm;
    SemburApi();
    // The release: fast at first, then settling.
    lewat = 0;
    while (_aktif && lewat < LamaLepas) {
        lewat += Time::deltaTime();
        _gas = 0;
        // The squared remainder makes the rpm drop quickly and then level off: falling from 10000
        // to 2000, it is already at 4000 at half time.
        const float u = 1 - Mathf::clamp01(lewat / LamaLepas);
        _rpm = rpmLepas + (_rpmIdle - rpmLepas) * (1 - u * u);
        co_await nextFrame();
    }
    _gas = 0;
    _geber = false;
    _rpm = _rpmIdle;
    _rutinGeber = {};
    if (Button* b = _btnGeber.get()) b->setInteractable(true);
}

// Marks the engine as overheated in the tuning manager, not just in this room, and pins the heat
// at its maximum with the lock set.
void DynoRuang::JebolDiDyno() {
    _suhuDyno = 1;
    _kunciPanas = true;
    if (EngineTuningManager* m = mesin(); m && !_motorID.empty()) m->SetOverheated(_motorID, true);
    if (ParticleSystem* asap = _psAsap.get()) asap->emit(80);
    ZupPeringatanMesin::BaruOverheat();
    Petunjuk("MESIN JEBOL! Kamu terus geber padahal sudah diperingatkan. Perbaiki di lobby.");
    Log::info("[Dyno] 🔥 " + _motorID + " JEBOL di dyno (gas ditahan di limiter sampai 130°C)");
}

void DynoRuang::LangkahSuhu(float dt) {
    if (!SuhuDynoAktif()) return;
    const bool jebol = MesinJebol();
    // GeberRutin handles the heat while the throttle is open, so this step stays out then;
    // otherwise the same frame would be counted twice. A blown engine does not cool.
    if (!(_geber && _gas > 0.5f) && !jebol) _suhuDyno = MesinSuhu::LangkahDyno(_suhuDyno, dt, 0, false, _batasDyno);
    Button* geber = _btnGeber.get();
    RectTransform* tarik = _setelan && _setelan->Aktif() ? _setelan->RectTarik() : nullptr;
    // The warning bar is anchored to the panel's pull button if the panel is active, else to the
    // main button if that is visible, else to nothing.
    ZupPeringatanMesin::AturPatokanBar(tarik                                                   ? tarik
                                       : geber && geber->gameObject().activeInHierarchy() ? RectTransform::find(geber->gameObject())
                                                                                            : nullptr);
    ZupPeringatanMesin::LaporSuhu(jebol ? 1.0f : _suhuDyno, true);
    if (jebol) ZupPeringatanMesin::LaporOverheat();
    // Locking at 0.85 and unlocking below 0.5 leaves a wide gap, so the lock does not flicker
    // around one temperature. A blown engine stays locked however cool the reading is.
    if (_kunciPanas && _suhuDyno < 0.5f && !jebol) {
        _kunciPanas = false;
        Log::info("[Dyno] mesin sudah dingin → TARIK dibuka lagi");
    } else if (!_kunciPanas && _suhuDyno >= 0.85f) {
        _kunciPanas = true;
        Log::info(TextFormat::format(Culture::invariant(), "[Dyno] mesin PANAS {0:F0}°C → TARIK dikunci sampai < 100°C",
                                     MesinSuhu::KeCelsius(_suhuDyno)));
    }
}

// Wheel and roller share one surface speed, 0 at idle and KecepatanVisualMaks at the limiter. The
// lower bound of 1 on the rpm range avoids a division by zero when idle and maximum are equal.
void DynoRuang::PutarRoda(float dt) {
    const float v = Mathf::clamp01((_rpm - _rpmIdle) / std::max(_rpmMaks - _rpmIdle, 1.0f)) * KecepatanVisualMaks;
    Transform* roda = _rodaB.get();
    Transform* induk = _rodaBInduk.get();
    if (v > 0.01f) {
        if (roda && induk) {
            // Distance over radius gives the angle: speed 10 for 0.02 seconds on a radius of 0.3
            // is 0.667 radians, or about 38 degrees.
            roda->rotateAround(roda->position(), induk->right(), dt * v / std::max(_radiusRoda, 0.1f) * Mathf::Rad2Deg);
            // Keep the turn about the wheel's own axle only; dropping the other parts leaves a
            // rotation that is no longer unit length, so it is normalised (a turn with no x or w
            // left, such as half a turn about another axis, is kept as the turn gave it).
            Quaternion q = roda->localRotation();
            const float n = std::sqrt(q.x * q.x + q.w * q.w);
            if (n > 1e-6f) roda->setLocalRotation(Quaternion{q.x / n, 0, 0, q.w / n});
        }
        if (Transform* drum = _drum.get()) {
            const Vector3 sumbu = induk ? induk->right() : Vector3::cross(Vector3::up(), _maju);
            // The negative radius turns the roller against the wheel, as two touching surfaces
            // roll, and the shared speed keeps them from appearing to slip.
            drum->rotate(sumbu, dt * v / -RadiusDrum * Mathf::Rad2Deg, Space::World);
        }
    }
    // The fan does not depend on the rpm: it makes two turns a second even at idle.
    if (Transform* baling = _baling.get()) baling->rotate(_maju, 720 * dt, Space::World);
}

}  // namespace zup::game
