/*
 * Runs an offline race from the first frame to a restart or exit. A start-up routine lets the
 * bikes settle, freezes them, stores their grid poses and hands over to the phase flow, which goes
 * through intro, start screen and countdown to the race. The current phase is the shared state:
 * the per-frame update, the physics step, taps and pausing all test it, partly by order, so the
 * phases' sequence matters. While racing, each frame projects the racers onto the path, ranks them
 * and watches the player. A quick restart stops the running routines, resets the racers and enters
 * the flow again without the intro.
 */
#include "game/race/BalapDirektur.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <utility>

#include "game/camera/FreeOrbitCamera.h"
#include "game/fitment/FinishedTag.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/hud/core/ZupHudRapi.h"
#include "game/race/BalapAI.h"
#include "game/race/BalapFinishLive.h"
#include "game/race/BalapHudHidup.h"
#include "game/race/BalapIntroKamera.h"
#include "game/race/BalapPenonton.h"
#include "game/race/BalapLayarHasil.h"
#include "game/race/BalapLintasan.h"
#include "game/race/ZupBalapSeru.h"
#include "game/race/BalapRekaman.h"
#include "game/race/BalapReplay.h"
#include "game/race/BalapUI.h"
#include "game/race/RaceLightSignal.h"
#include "game/ride/BikeInputProvider.h"
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/Core.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Vibration.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Culture.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

constexpr const char* TAG = "[BalapDirektur] ";
// Counts how many times the start tip has been shown, across sessions; Alur stops showing it at
// TIP_MAKS.
constexpr const char* KUNCI_TIP = "BALAP_TIP_N";

PreferenceStore& prefs() { return PreferenceStore::shared(); }

void jedaAudio(bool jeda) { AudioEngine::shared().listener().setPaused(jeda); }

// A built-in sound "ZupBalap/..." as a file of the content folder, or none.
std::shared_ptr<AudioClip> klipBawaan(const std::string& nama) {
    // The first extension found wins, so a .wav hides an .ogg of the same name. The error_code
    // overload turns a failed file check into "not found" instead of an exception.
    for (const char* ext : {".wav", ".ogg", ".mp3"}) {
        const std::filesystem::path f = std::filesystem::path(Resources::contentRoot()) / (nama + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(f, ec)) return AudioClip::loadFile(f.string());
    }
    return nullptr;
}

// Standings order: finished before unfinished, finished by their place, the rest by progress.
bool lebihDepan(const BalapDirektur::Pembalap& a, const BalapDirektur::Pembalap& b) {
    // Both racers need a non-null info; Klasemen leaves out those without one before it compares.
    if (a.info->isFinished != b.info->isFinished) return a.info->isFinished;
    if (a.info->isFinished) return a.info->currentRank < b.info->currentRank;
    return a.progres > b.progres;
}

RideBody* badan(const BalapDirektur::Pembalap& p) {
    // The controller's own body is preferred; the racer info's body serves a racer without a bike.
    // The result may be null.
    if (p.bike && p.bike->bikeReferences.BikeRb) return p.bike->bikeReferences.BikeRb.get();
    return p.info ? p.info->rb.get() : nullptr;
}

}  // namespace

// ---- phase event ----

uint64_t AcaraTahap::tambah(Pendengar p) {
    // Entries are shared pointers so that the copy made in naikkan keeps a listener alive even if
    // it removes itself while being called.
    auto isi = std::make_shared<Isi>(Isi{_berikut++, std::move(p), true});
    _isi.push_back(isi);
    return isi->id;
}

void AcaraTahap::hapus(uint64_t id) {
    // Marked dead before it is erased, because a running naikkan walks its own copy of the list.
    // Erasing alone would still let the removed listener be called in that round.
    for (auto& i : _isi)
        if (i->id == id) i->hidup = false;
    std::erase_if(_isi, [](const auto& i) { return !i->hidup; });
}

void AcaraTahap::bersihkan() {
    for (auto& i : _isi) i->hidup = false;
    _isi.clear();
}

void AcaraTahap::naikkan(TahapBalap t) const {
    const auto salinan = _isi;  // listeners may come and go while we call them
    // The flag is read just before each call, so a listener removed by an earlier one is skipped.
    // One added during the round is not in the copy and first hears the next phase.
    for (const auto& i : salinan) {
        if (!i->hidup) continue;
        // Caught per listener, so one that throws does not keep the phase from the rest.
        try {
            i->p(t);
        } catch (const std::exception& e) {
            Log::error(std::string(TAG) + "pendengar tahap gagal: " + e.what());
        } catch (...) {
            Log::error(std::string(TAG) + "pendengar tahap gagal");
        }
    }
}

// ---- racer ----

Transform* BalapDirektur::Pembalap::T() const { return info ? info->transform.get() : nullptr; }

// ---- statics ----

AcaraTahap& BalapDirektur::OnTahapBerubah() {
    // A function-local static that outlives any single director, so listeners stay registered from
    // one race to the next until they are removed.
    static AcaraTahap a;
    return a;
}

BalapDirektur* BalapDirektur::Pasang(RaceManager& rm) {
    // A second call returns the existing director and leaves its RM as it was.
    if (auto* d = Instance()) return d;
    GameObject* go = GameObject::create("BalapDirektur (v2)");
    go->setActive(false);  // RM is set before it wakes
    auto* d = go->addComponent<BalapDirektur>();
    d->RM = &rm;
    go->setActive(true);
    return d;
}

void BalapDirektur::LepasBeku(RodalajuBikeController* c, RideBody* rb) {
    BalapKait::LepasBeku(c, rb);
}

std::string BalapDirektur::NamaMap() {
    const std::string s = SceneManager::activeScene().name();
    if (s.find("Bandung") != std::string::npos) return "BANDUNG";
    if (s.find("Sirkuit") != std::string::npos) return ZupBahasa::T("SIRKUIT");
    return ZupBahasa::T("KOTA");
}

std::shared_ptr<AudioClip> BalapDirektur::BikinNada(const std::string& nama, float hz, float dtk) {
    // The small guard keeps 0.4 s at 8,820 samples although 0.4f is a hair above 0.4.
    const int n = int(std::ceil(double(dtk) * RATE_NADA - 1e-3));
    if (n <= 0) return nullptr;
    std::vector<float> s(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / RATE_NADA;
        // Linear fades of 5 ms in and 30 ms out keep the tone from clicking at its ends. At 2.5 ms
        // the fade-in factor is 0.5; 15 ms before the end the fade-out factor is also 0.5.
        const double masuk = std::min(t / 0.005, 1.0), keluar = std::min((dtk - t) / 0.03, 1.0);
        s[size_t(i)] = float(0.6 * std::sin(2 * M_PI * hz * t) * masuk * keluar);
    }
    return AudioClip::create(nama, std::move(s), 1, RATE_NADA);
}

// ---- lifecycle ----

void BalapDirektur::awake() { _instance = this; }

void BalapDirektur::start() { startRoutine(MulaiRoutine()); }

void BalapDirektur::onDestroy() {
    // Cleared only when it still points here, so a director that has since taken over keeps its
    // place.
    if (_instance.get() == this) _instance.reset();
    // The listener's pause is global and would outlast this object, leaving the next scene silent
    // after an exit from the pause menu.
    jedaAudio(false);
    TampilkanHUD();
}

void BalapDirektur::onApplicationPause(bool paused) {
    if (paused && _tahap == TahapBalap::Balap && !Dijeda) Jeda();
}

BalapUI* BalapDirektur::UIBalap() const { return _ui.get(); }

BalapDirektur::Pembalap* BalapDirektur::Pemain() {
    // The player counts only at index 0; a player entry anywhere else would not be found.
    return !pembalap.empty() && pembalap[0].pemain ? &pembalap[0] : nullptr;
}
const BalapDirektur::Pembalap* BalapDirektur::Pemain() const {
    return !pembalap.empty() && pembalap[0].pemain ? &pembalap[0] : nullptr;
}

std::vector<const BalapDirektur::Pembalap*> BalapDirektur::Lawan() const {
    std::vector<const Pembalap*> out;
    for (const Pembalap& p : pembalap)
        if (!p.pemain) out.push_back(&p);
    return out;
}

// ---- start-up ----

Routine BalapDirektur::MulaiRoutine() {
    GantiTahap(TahapBalap::Persiapan);
    // Measured in real time, so the limit of five seconds holds whatever the time scale is.
    const float batas = Time::realtimeSinceStartup() + 5;
    while ((!RM || RM->racers.empty() || !RM->racers[0] || !RM->racers[0]->transform) &&
           Time::realtimeSinceStartup() < batas)
        co_await nextFrame();
    // After the wait only a missing manager or an empty list ends the race; a first racer still
    // without a transform does not.
    if (!RM || RM->racers.empty()) {
        Log::error(std::string(TAG) + "racer kosong → batal");
        destroy(&gameObject());
        co_return;
    }
    try {
        _layarSiap = BalapUI::LayarSiap(&transform());
    } catch (const std::exception& e) {
        Log::error(std::string(TAG) + "layar siap gagal: " + e.what());
    }
    co_await nextFrame();
    co_await nextFrame();
    // The row is planned before the AI riders are spawned into it, the path once the list exists.
    if (RM->AIBaruAktif()) {
        co_await SpawnAI();
    } else {
        try {
            // One opponent in a one-on-one race, otherwise four. If the planning throws, the
            // half-made slots are dropped and start-up goes on.
            RencanaBaris(RaceSessionData::CurrentMode == GameMode::Race1v1 ? 1 : 4);
        } catch (const std::exception& e) {
            Log::error(std::string(TAG) + "rencana baris gagal: " + e.what());
            _slotAI.clear();
        }
    }
    SusunPembalap();
    SiapkanLintasan();

    // Must be set before the bodies are released: with the flag down, the next fixedUpdate would
    // freeze each bike again before it could settle on its suspension.
    _mengendap = true;
    for (Pembalap& p : pembalap) LepasBeku(p.bike.get(), p.info ? p.info->rb.get() : nullptr);
    const float catat = Time::time();
    // At least 0.35 s of settling, as a bike just released has hardly begun to move and would pass
    // for resting. The loop's 2 s count from before this wait, so it adds at most about 1.65 s.
    co_await waitSeconds(0.35f);
    while (Time::time() - catat < 2 && !SemuaDiam()) co_await nextPhysicsStep();
    _mengendap = false;
    BekukanSemua();
    MatikanTraffic();
    SiapkanBip();
    try {
        BalapPenonton::Pasang(*this);
    } catch (const std::exception& e) {
        Log::error(std::string(TAG) + "penonton gagal: " + e.what());
    }
    // Runs before the race UI is built, so what gets hidden is the HUD that was already there.
    SembunyikanHUD();
    _ui = BalapUI::Bikin(*this);
    if (BalapFinishLive::FITUR_AKTIF) BalapFinishLive::Pasang(*this);
    if (!Rekaman) Rekaman = BalapRekaman::Pasang(*this);
    if (RM && RM->countdownText) RM->countdownText->setText("");
    co_await nextFrame();
    co_await nextFrame();

    // Stored only now, after settling, so that a restart puts the bikes back in their resting pose
    // and needs no second settling.
    SimpanGrid();
    TerapkanAnggaran();
    if (_layarSiap) startRoutine(BalapUI::TutupLayarSiap(_layarSiap, 0.35f));
    co_await Alur(false);
}

void BalapDirektur::SimpanGrid() {
    for (Pembalap& p : pembalap) {
        if (Transform* t = p.T()) {
            p.gridPos = t->position();
            p.gridRot = t->rotation();
        }
    }
}

void BalapDirektur::BekukanSemua() {
    for (Pembalap& p : pembalap) {
        if (p.bike) p.bike->SetPhysicsFrozen(true);
        else if (p.info && p.info->rb) p.info->rb->setKinematic(true);
    }
}

bool BalapDirektur::SemuaDiam() const {
    for (const Pembalap& p : pembalap) {
        const RideBody* rb = badan(p);
        // The limit is a squared speed, 0.2 squared: a bike at 0.15 gives 0.0225 and counts as
        // still, one at 0.3 gives 0.09 and does not. Kinematic bodies count as still.
        if (rb && !rb->isKinematic() && rb->velocity().sqrMagnitude() > 0.04f) return false;
    }
    return true;
}

// The light traffic stops for races once it exists.
void BalapDirektur::MatikanTraffic() {}

void BalapDirektur::SiapkanBip() {
    if (_bip) return;
    _bip = gameObject().addComponent<AudioSourceComponent>();
    _bip->playOnAwake = false;
    _bip->setSpatialBlend(0);
    _bip->setVolume(0.55f);
    _bipPendek = BikinNada("bip_pendek", 880, 0.13f);
    _bipPanjang = BikinNada("bip_panjang", 1320, 0.4f);
    // A sound file, when present, replaces both generated notes, so the short and the long signal
    // then sound alike.
    if (auto bip = klipBawaan("ZupBalap/bip")) _bipPendek = _bipPanjang = bip;
    _sorak = klipBawaan("ZupBalap/sorak");
}

void BalapDirektur::Bunyi(bool panjang) {
    if (!_bip) return;
    // The trace is written even when no clip can be played. A counted start adds "pppP", a flag
    // start "pP".
    _jejakBip += panjang ? 'P' : 'p';
    if (auto k = panjang ? _bipPanjang : _bipPendek) _bip->playOneShot(k);
    if (panjang && _sorak) _bip->playOneShot(_sorak, 1.5f);
}

// ---- phase flow ----

void BalapDirektur::GantiTahap(TahapBalap t) {
    // Set before anyone is told, so a listener that reads the phase already sees the new one. The
    // registered listeners come before the race's own UI and the recorder.
    _tahap = t;
    Log::info(std::string(TAG) + "🏁 Tahap → " + NamaTahap(t));
    OnTahapBerubah().naikkan(t);
    if (_ui) _ui->TahapBerubah(t);
    if (t >= TahapBalap::HitungMundur) LepasTatap();
    if (Rekaman && t == TahapBalap::HitungMundur) Rekaman->MulaiRekam();
    if (Rekaman && t == TahapBalap::Balap) Rekaman->TandaiGO();
}

Routine BalapDirektur::Alur(bool ulang) {
    const bool intro = !ulang && pakaiIntro && !LewatiIntroBerikut;
    // Used up after one reading, so it skips a single intro and later starts play theirs again.
    LewatiIntroBerikut = false;
    if (intro) {
        // The key holds the scene name, so each map plays its full intro once and the other
        // version after that.
        const std::string kunci = "BALAP_INTRO_" + SceneManager::activeScene().name();
        const bool penuh = prefs().getInt(kunci, 0) == 0;
        GantiTahap(TahapBalap::IntroSinema);
        _intro = buatIntro ? buatIntro(*this, penuh) : BalapIntroKamera::Mainkan(*this, penuh);
        _bisaKetukSejak = Time::unscaledTime() + 0.3f;
        while (_intro && !_intro->Selesai) co_await nextFrame();
        // Noted only once the intro has ended; leaving the race midway keeps the full one for next
        // time.
        if (penuh) {
            prefs().setInt(kunci, 1);
            ZupSimpanPrefs::Minta();
        }
    }
    if (pakaiLayarStart) {
        const int n = prefs().getInt(KUNCI_TIP, 0);
        bool tip = false;
        // On a restart the HUD is already back from the previous run and has to be hidden again
        // for the start screen. The tip is left out and its count stays unchanged.
        if (ulang) {
            SembunyikanHUD();
        } else if (pakaiStartSempurna && n < TIP_MAKS) {
            tip = true;
            prefs().setInt(KUNCI_TIP, n + 1);
            ZupSimpanPrefs::Minta();
        }
        GantiTahap(TahapBalap::LayarStart);
        if (_ui) _ui->TampilLayarStart(tip);
        _diketuk = false;
        // A skip's longer block still holds when the start screen follows it at once.
        _bisaKetukSejak = std::max(_bisaKetukSejak, Time::unscaledTime() + 0.3f);
        // Waits a frame before the first look at the tap, so the camera pose is noted exactly once
        // and not before the start screen has had a frame.
        for (bool dicatat = false; !_diketuk;) {
            co_await nextFrame();
            if (!std::exchange(dicatat, true)) CatatKameraStart();
        }
    }

    TampilkanHUD();
    if (RM) RM->TampilGasRemV2(true);
    GantiTahap(TahapBalap::HitungMundur);
    Jarum = 0;
    RaceLightSignal::Reset(RaceLightSource::Race);
    if (pakaiAbaAba) {
        // With the flag start the lights carry no count, so the three steps come at once and the
        // flag alone gives the moment away.
        for (int i = 0; i < 3; ++i) RaceLightSignal::Step(i, RaceLightSource::Race);
        if (_ui) _ui->AbaAba(true);
        Bunyi(false);
        // A positive AbaTetap fixes the wait; otherwise it is drawn between ABA_MIN and ABA_MAKS
        // and cannot be learned by heart.
        float jeda = AbaTetap;
        if (jeda > 0)
            Log::info(TextFormat::format(Culture::invariant(), std::string(TAG) + "aba-aba tetap {0} dtk (setting)", jeda));
        else
            jeda = Random::shared().range(ABA_MIN, ABA_MAKS);
        Log::info(TextFormat::format(Culture::invariant(), std::string(TAG) + "🏁 aba-aba: bendera turun {0:0.0} dtk lagi",
                                     jeda));
        co_await TungguJarum(jeda);
        if (_ui) _ui->AbaAba(false);
    } else {
        for (int i = 0; i < 3; ++i) {
            RaceLightSignal::Step(i, RaceLightSource::Race);
            // Shows 3, 2, 1 for i = 0, 1, 2, each with a short beep.
            if (_ui) _ui->Angka(std::to_string(3 - i), false);
            Bunyi(false);
            co_await TungguJarum(1);
        }
    }

    RaceLightSignal::Step(3, RaceLightSource::Race);
    if (_ui) _ui->Angka(ZupBahasa::T("GO!"), true);
    Bunyi(true);
    // A failing vibration must not stop the start, so whatever it throws is dropped.
    try {
        Vibration::vibrate();
    } catch (...) {
    }
    MatikanTraffic();
    // No co_await may come between here and the change to Balap. A physics step in the countdown
    // phase would make fixedUpdate freeze any bike already released.
    if (RM) RM->MulaiBalapV2();
    JalankanAI();
    MulaiStartAman();
    // Zero point for the finish times in CatatFinish.
    _waktuGO = Time::time();
    KecepatanPuncak = 0;
    _puncakLintasan = 0;
    if (pakaiStartSempurna) NilaiStartSempurna();
    GantiTahap(TahapBalap::Balap);
    co_await waitSeconds(1.2f);
    RaceLightSignal::Reset(RaceLightSource::Race);
}

void BalapDirektur::Ketuk() {
    const float t = Time::unscaledTime();
    if (t < _bisaKetukSejak) return;
    if (_tahap == TahapBalap::IntroSinema && _intro) {
        _intro->Lewati();
        // Blocks taps for 0.4 s, so a double tap that skips the intro does not also confirm the
        // start screen behind it.
        _bisaKetukSejak = t + 0.4f;
    } else if (_tahap == TahapBalap::LayarStart) {
        // Only raises a flag; the waiting loop in Alur picks it up on its next frame.
        _diketuk = true;
    }
}

// ---- every frame ----

void BalapDirektur::update() {
    if ((_tahap == TahapBalap::IntroSinema || _tahap == TahapBalap::LayarStart) && Time::time() >= _anggaranBerikut) {
        _anggaranBerikut = Time::time() + 0.2f;
        TerapkanAnggaran();
    }
    if (!Lintasan || !Lintasan->Sah() || _tahap < TahapBalap::HitungMundur) return;
    CekStartAman();
    // Progress is refreshed for the whole field before Klasemen sorts by it; ranking first would
    // use the last frame's positions.
    for (Pembalap& p : pembalap)
        if (Transform* t = p.T()) p.progres = Lintasan->Proyeksi(t->position(), p.petunjuk, p.lateral);
    Klasemen();
    Pembalap* pm = Pemain();
    if (pm && pm->info && RM && RM->positionText) {
        // Rebuilt only when the place or the field changes: no text is made per frame.
        const int rank = pm->info->currentRank, jumlah = int(pembalap.size());
        // The text object is compared too, so a replaced label is filled even when the place has
        // not changed.
        if (rank != _posisiRank || jumlah != _posisiJumlah || RM->positionText.get() != _posisiTeks.get()) {
            _posisiRank = rank;
            _posisiJumlah = jumlah;
            _posisiTeks = RM->positionText;
            RM->positionText->setText(ZupBahasa::F("Posisi {0}/{1}", rank, jumlah));
        }
        // The driver view puts the speedometer where this line stands; the standings box tells the place.
        const ZupHudRapi* hud = ZupHudRapi::Instance();
        const bool sopir = hud && hud->KameraSopirAktif();
        if (sopir != _posisiDiSopir) {
            _posisiDiSopir = sopir;
            RM->positionText->setEnabled(!sopir);
        }
    }
    if (_ui) _ui->Progres(*this);
    if (_tahap == TahapBalap::Balap && pm && pm->T() && pm->info && !pm->info->isFinished && !Dijeda) AwasiPemain(*pm);
}

void BalapDirektur::Klasemen() {
    _urut.clear();
    for (Pembalap& p : pembalap)
        if (p.info) _urut.push_back(&p);
    // A stable insertion sort: a handful of racers, and no scratch buffer as std::stable_sort takes.
    for (size_t i = 1; i < _urut.size(); ++i) {
        Pembalap* x = _urut[i];
        size_t j = i;
        for (; j > 0 && lebihDepan(*x, *_urut[j - 1]); --j) _urut[j] = _urut[j - 1];
        _urut[j] = x;
    }
    // A finished racer keeps the place it got at the line. Finished ones sort first, so the others
    // count on behind them: with one finished and two at progress 300 and 340, those two become
    // 3rd and 2nd.
    for (size_t i = 0; i < _urut.size(); ++i)
        if (!_urut[i]->info->isFinished) _urut[i]->info->currentRank = int(i) + 1;
}

void BalapDirektur::AwasiPemain(Pembalap& p) {
    const float now = Time::time();
    RideBody* rb = badan(p);
    const Vector3 vel = rb ? rb->velocity() : Vector3::zero();
    // The card's top speed is what was ridden: a bike flung through the air or falling into the sea
    // reads faster than its wheels ever went.
    const bool diTanah = !p.bike || p.bike->bikeIsGrounded;
    if (rb && diTanah) KecepatanPuncak = std::max(KecepatanPuncak, vel.magnitude());
    // The velocity is projected on the path's direction at the player's progress, so riding
    // backwards gives a negative v.
    const Vector3 d = Lintasan->Arah(p.progres);
    const float v = rb ? Vector3::dot(d, vel) : 0.0f;
    // Capped: a launch off a ramp or a push must not set the hard field's pace.
    if (v > _puncakLintasan) _puncakLintasan = std::min(v, 1.3f * PuncakTeoriPemain());
    if (now >= _kejarBerikut) {
        _kejarBerikut = now + 1;
        KejarPuncakPemain();
    }
    if (logAI && now >= _logAIBerikut) {
        _logAIBerikut = now + 1;
        LogAI();
    }

    const Transform* arahT = p.bike && p.bike->bikeReferences.Rotator ? p.bike->bikeReferences.Rotator.get() : p.T();
    const Vector3 hadap = arahT->forward();
    // Wrong way means moving back along the path faster than 1.5, or moving faster than 2
    // (squared, 4) while facing more than 120 degrees away from it. The second test needs movement
    // so that a bike standing turned around is not warned.
    const bool salah = v < -1.5f || (rb && vel.sqrMagnitude() > 4 && Vector3::dot(d, hadap) < -0.5f);
    if (!salah) _salahArahSejak = -1;
    else if (_salahArahSejak < 0) _salahArahSejak = now;
    // The state has to last over 1.5 s, and one good frame resets it to -1, so a short slide or
    // spin shows no warning.
    _salahArahTampil = _salahArahSejak > 0 && now - _salahArahSejak > 1.5f;
    if (_ui) _ui->SalahArah(_salahArahTampil);

    // More than 15 to either side of the path for over 3 s puts the player back. The timer is
    // cleared first, so another reset needs a fresh 3 s.
    if (std::fabs(p.lateral) > 15) {
        if (_keluarPemainSejak < 0) {
            _keluarPemainSejak = now;
        } else if (now - _keluarPemainSejak > 3) {
            _keluarPemainSejak = -1;
            Bangkitkan(p, 0);
        }
    } else {
        _keluarPemainSejak = -1;
    }
    if (now >= _anggaranBerikut) {
        _anggaranBerikut = now + 0.5f;
        TerapkanAnggaran();
    }
}

// ---- every physics step ----

void BalapDirektur::fixedUpdate() {
    // From the race phase on, bikes are left to their riders. Before it, this step holds them in
    // place.
    if (_tahap >= TahapBalap::Balap) {
        TerapkanDorong();
        return;
    }
    for (Pembalap& p : pembalap) {
        if (!p.bike) continue;
        if (_mengendap) {
            // While settling, the body stays free and gets the same fixed input each step, which
            // also overrides anything fed earlier.
            p.bike->provideInput(0, 0, 1, 0, 0, 0);
        } else if (RideBody* rb = p.bike->bikeReferences.BikeRb.get(); rb && !rb->isKinematic()) {
            p.bike->SetPhysicsFrozen(true);
        }
    }
}

// ---- HUD ----

void BalapDirektur::SembunyikanHUD() {
    _hudDisembunyikan.clear();
    const Scene aktif = SceneManager::activeScene();
    for (Canvas* c : Canvas::all()) {
        // Canvases that are already off are passed over and not listed, so TampilkanHUD will not
        // switch on something that was hidden for another reason.
        if (!c || !c->enabled() || !c->isRootCanvas() || c->renderMode() == RenderMode::WorldSpace) continue;
        // The director's own children are spared, as are canvases of other scenes.
        if (c->gameObject().scene() != aktif || c->transform().isChildOf(transform())) continue;
        c->setEnabled(false);
        _hudDisembunyikan.emplace_back(c);
    }
}

void BalapDirektur::TampilkanHUD() {
    for (Ref<Canvas>& c : _hudDisembunyikan)
        if (Canvas* k = c.get()) k->setEnabled(true);
    _hudDisembunyikan.clear();
}

// ---- pause, restart, exit ----

void BalapDirektur::Jeda() {
    // Refused outside the race phase, so the intro and countdown cannot be halted with the pause
    // menu.
    if (_tahap != TahapBalap::Balap || Dijeda) return;
    Dijeda = true;
    Time::setTimeScale(0);
    jedaAudio(true);
    if (_ui) _ui->TampilJeda(true);
}

void BalapDirektur::Lanjut() {
    if (!Dijeda) return;
    Dijeda = false;
    Time::setTimeScale(1);
    jedaAudio(false);
    if (_ui) _ui->TampilJeda(false);
}

void BalapDirektur::Ulang() { UlangCepat(); }

void BalapDirektur::UlangCepat() {
    if (BalapReplay::SedangMain()) return;
    _hasilTertunda = {};
    if (_hasil) _hasil->Sembunyi();
    if (_ui)
        if (auto* h = dynamic_cast<BalapHudHidup*>(_ui->HudHidup())) h->ResetUlang();
    // Contacts come back before anyone is teleported into a neighbour.
    PulihkanTabrakan();
    // Without a usable path the racers cannot be projected again, so the whole race is reloaded
    // through the manager, with the intro skipped.
    if (!Lintasan || !Lintasan->Sah()) {
        LewatiIntroBerikut = true;
        if (RM) RM->Button_Rematch();
        return;
    }
    // Ends a phase flow that may still be waiting; otherwise the old one and the new one started
    // below would both change phases.
    stopAllRoutines();
    Time::setTimeScale(1);
    jedaAudio(false);
    Dijeda = false;
    if (_intro) destroy(&_intro->gameObject());
    if (auto* f = gameObject().getComponent<BalapFinishLive>()) f->ResetUlang();
    if (BalapPenonton* c = BalapPenonton::Instance()) c->UlangCepat();
    if (RM) RM->ResetUlangV2();
    for (Pembalap& p : pembalap) {
        Transform* t = p.T();
        if (!t) continue;
        // Removed at once and not at the end of the frame, so nothing later in this restart still
        // finds the racer marked as finished.
        for (FinishedTag* f : t->gameObject().getComponentsInChildren<FinishedTag>(true)) destroyImmediate(f);
        // The old hint belongs to where the bike was before the jump to the grid; -1 discards it
        // for the projection below.
        p.petunjuk = -1;
        // A negative time means "not finished" and lets CatatFinish write again.
        p.waktu = -1;
        if (p.bike) p.bike->TeleportTo(p.gridPos, p.gridRot);
        else t->setPositionAndRotation(p.gridPos, p.gridRot);
        if (auto* ai = dynamic_cast<BalapAI*>(p.ai.get())) ai->ResetUlang();
        if (p.pemain)
            for (BikeInputProvider* b : t->gameObject().getComponentsInChildren<BikeInputProvider>(true)) b->setEnabled(true);
        p.progres = Lintasan->Proyeksi(t->position(), p.petunjuk, p.lateral);
        // The follow camera back behind the grid at rest, as the intro leaves it at a first start.
        if (FreeOrbitCamera* k = FreeOrbitCamera::Instance.get(); k && p.pemain) k->DiamDiBelakang(p.gridPos, p.gridRot * Vector3::forward());
    }
    _dorong.clear();
    NamaJuaraLawan.clear();
    StartSempurnaDidapat = false;
    _jarumMaks = Jarum = 0;
    KecepatanPuncak = _puncakLintasan = 0;
    // For these timers -1 means "not running"; a leftover start time would count the previous run
    // towards the warning or the reset.
    SisaTenggang = _salahArahSejak = _keluarPemainSejak = -1;
    _salahArahTampil = false;
    if (_ui) {
        _ui->Banner("");
        _ui->SalahArah(false);
        _ui->TampilJeda(false);
        _ui->BuangTeksStart();
    }
    RaceLightSignal::Reset(RaceLightSource::Race);
    Log::info(std::string(TAG) + "🔁 ulang cepat");
    _alur = startRoutine(Alur(true));
}

void BalapDirektur::KeGarasi() {
    Dijeda = false;
    jedaAudio(false);
    if (RM) RM->Button_BackToMenu();
}

// ---- finish times ----

void BalapDirektur::CatatFinish(RaceManager::RacerInfo& r) {
    for (Pembalap& p : pembalap)
        if (p.info.get() == &r && p.waktu < 0) p.waktu = Time::time() - _waktuGO;
}

BikeInputProvider* BalapDirektur::input() {
    // Looked up once and kept, and searched again if the provider is gone. Without a player the
    // result is null.
    if (!_input) {
        if (const Pembalap* p = Pemain(); p && p->T())
            _input = p->T()->gameObject().getComponentInChildren<BikeInputProvider>(true);
    }
    return _input.get();
}

}  // namespace zup::game
