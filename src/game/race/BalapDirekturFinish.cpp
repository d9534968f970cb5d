// The end of a race as the director sees it: whether a finish counts, the finish times, the
// grace after an AI win, the player's stop, the prize with its breakdown, and the hand-off of
// the result (held back for the finish photo and the highlight once those exist).
#include <cmath>
#include <exception>
#include <optional>
#include <limits>

#include "game/garage/menus/GarageUIManager.h"
#include "game/race/BalapDirektur.h"
#include "game/race/BalapFinishLive.h"
#include "game/race/BalapTatap.h"
#include "platform/anim/Animator.h"
#include "game/race/BalapHighlight.h"
#include "game/race/BalapRekaman.h"
#include "game/race/BalapReplay.h"
#include "game/race/BalapLayarHasil.h"
#include "game/race/BalapLintasan.h"
#include "game/race/ZupBalapSeru.h"
#include "game/race/BalapRekor.h"
#include "game/race/BalapUI.h"
#include "game/ride/BikeInputProvider.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/Core.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"

namespace zup::game {
namespace {

constexpr const char* TAG = "[BalapDirektur] ";
constexpr const char* PISAH = "   ·   ";

std::string namaScene() { return SceneManager::activeScene().name(); }

// The result waits while the finish show holds the camera or runs its crossing.
bool finishSedangTampil() {
    return ZupBalapSeru::KameraFinishJalan() || BalapFinishLive::Aktif || BalapFinishLive::Jalan;
}

}  // namespace

int BalapDirektur::BulatGenap(double v) { return int(std::nearbyint(v)); }

// ---- finishing ----

bool BalapDirektur::BolehFinish(Transform* t) {
    // With no usable path, or no transform given, progress can't be judged, so the finish counts
    // rather than leaving a race that can't end.
    if (!Lintasan || !Lintasan->Sah() || !t) return true;
    for (const Pembalap& p : pembalap) {
        Transform* pt = p.T();
        // The transform passed in may sit deep in a rider's hierarchy, so ownership is settled by
        // ancestry. One that belongs to no listed rider falls through to the final true.
        if (!pt || !t->isChildOf(*pt)) continue;
        // Near the start or by a short cut, the line does not count yet.
        return p.progres >= JarakFinish * 0.97f - 15;
    }
    return true;
}

void BalapDirektur::LawanFinishDuluan(const std::string& nama) {
    // A countdown at zero or above is already running, so a second AI finisher neither restarts it
    // nor replaces the winner's name. Past the Balap stage the call does nothing.
    if (SisaTenggang >= 0 || _tahap > TahapBalap::Balap) return;
    NamaJuaraLawan = nama.empty() ? ZupBahasa::T("Lawan") : nama;
    startRoutine(Tenggang());
}

// Runs once per frame until the grace is used up or the stage reaches Finish. PemainSelesai ends
// it just by changing the stage, and the banner is cleared either way.
Routine BalapDirektur::Tenggang() {
    SisaTenggang = MASA_TENGGANG;
    while (true) {
        if (SisaTenggang <= 0 || _tahap >= TahapBalap::Finish) {
            if (_ui) _ui->Banner("");
            // Time-out is reported only while the race is still on. If the player finished during
            // the grace, the loop also ends here, but TenggangHabisV2 must not be called.
            if (_tahap <= TahapBalap::Balap && RM) RM->TenggangHabisV2();
            co_return;
        }
        // Rounding up shows 5 for 4.2 s left, and the exit test above comes first, so a 0 is never
        // displayed.
        if (_ui) _ui->Banner(ZupBahasa::F("{0} sudah finish!  {1}", NamaJuaraLawan, int(std::ceil(SisaTenggang))));
        SisaTenggang -= Time::deltaTime();  // game time: a pause holds it
        co_await nextFrame();
    }
}

void BalapDirektur::PemainSelesai() {
    // The stage moves on at the end of this method, which makes a repeated call a no-op.
    if (_tahap > TahapBalap::Balap) return;
    if (_ui) {
        _ui->Banner("");
        _ui->SalahArah(false);
    }
    // The provider is switched off before the bike gets its one fixed input below.
    if (BikeInputProvider* in = input()) in->setEnabled(false);
    if (Pembalap* p = Pemain(); p && p->bike) p->bike->provideInput(0, 1, 1, 0, 0, 0);
    if (RM) RM->TampilGasRemV2(false);
    GantiTahap(TahapBalap::Finish);
    GantiTahap(TahapBalap::Hasil);
}

// ---- prize ----

int BalapDirektur::Hadiah(int dasar, int tempat) {
    const int k = RaceSessionData::Kesulitan;
    const float kali = BalapRekor::Kali(k);
    // A place of 99 or more stands for no finishing place, so the line names taking part instead
    // of a position.
    std::string rincian = (tempat < 99 ? ZupBahasa::F("Posisi {0}", tempat) : ZupBahasa::T("Ikut balap")) + ": " +
                          BalapRekor::Ribu(dasar) + PISAH + BalapRekor::NamaKesulitan(k) + " ×" +
                          BalapRekor::Desimal(kali, "0.#");
    float jumlah = float(dasar) * kali;
    if (StartSempurnaDidapat) {
        rincian += PISAH + ZupBahasa::T("Start sempurna +10%");
        jumlah += jumlah * 0.1f;
    }
    const std::string scene = namaScene();
    if (BalapRekor::LewatBatas(scene)) {
        rincian += PISAH + ZupBahasa::F("Batas harian ×{0}", BalapRekor::Desimal(0.5, "0.#"));
        // Applied last, so the start bonus is halved along with the rest.
        jumlah *= 0.5f;
    }
    // Counted after the check: the first five wins of a day pay in full.
    if (tempat == 1 && !TesLompat) BalapRekor::TambahMenang(scene);
    _rincianHadiah = rincian;
    return BulatGenap(jumlah);
}

// ---- result ----

void BalapDirektur::TampilHasil(int tempat, int jumlah) {
    bool rekor = false;
    const Pembalap* p = Pemain();
    // Needs a real place and a positive time, so a race without a finish or one ended by a test
    // jump can't set a record.
    if (tempat <= 98 && p && p->waktu > 0 && !TesLompat) rekor = BalapRekor::Catat(namaScene(), p->waktu);
    TesLompat = false;
    if (!_ui) return;
    // Taken before any waiting, so the later photo check still measures from the finish and not
    // from the moment the screen opens.
    const float sejak = Time::unscaledTime();
    if (tempat < 99 && finishSedangTampil()) {
        startRoutine(TungguFoto(tempat, jumlah, rekor, sejak));
        return;
    }
    // The one second of slack accepts a photo taken just before this call. Without a place the
    // bound is infinity, which no finite photo time reaches, so no photo is shown.
    TampilHasilSekarang(tempat, jumlah, rekor, tempat < 99 ? sejak - 1 : std::numeric_limits<float>::infinity());
}

Routine BalapDirektur::TungguFoto(int tempat, int hadiah, bool rekor, float sejak) {
    // Unscaled time keeps the 4 s limit real even if the game is slowed or paused; after it the
    // result appears although the show still runs.
    const float batas = Time::unscaledTime() + 4;
    while (finishSedangTampil() && Time::unscaledTime() < batas) co_await nextFrame();
    TampilHasilSekarang(tempat, hadiah, rekor, sejak - 1);
}

// True means the result is parked in _hasilTertunda and the caller must not show it. It comes back
// through HighlightRoutine if no reel starts, or through ReplaySelesai once the reel has ended.
bool BalapDirektur::MulaiHighlight(int tempat, int hadiah, bool rekor, float fotoSejak) {
    if (_hasilTertunda.sudahHighlight || !Rekaman || !Rekaman->Ada() || BalapReplay::SedangMain()) return false;
    _hasilTertunda = {true, false, rekor, tempat, hadiah, fotoSejak};
    startRoutine(HighlightRoutine());
    return true;
}

Routine BalapDirektur::HighlightRoutine() {
    // Up to 2.5 s for 1.8 s of race after the player's finish, so the reel sees the line.
    const float batas = Time::unscaledTime() + 2.5f;
    const int p = Rekaman ? Rekaman->IndeksPemain() : -1;
    while (Rekaman && Time::unscaledTime() < batas && Rekaman->Merekam()) {
        const float f = p >= 0 ? Rekaman->WaktuFinish(p) : -1;
        // A finish at 62.0 s ends the wait when the recording reaches 63.8 s. Without a player
        // index or finish time, only the time limit or the end of recording stops it.
        if (p >= 0 && f >= 0 && Rekaman->Durasi() >= f + 1.8f) break;
        co_await nextFrame();
    }
    std::optional<std::vector<BalapReplay::Klip>> klip;
    // A failure while building the reel is logged and treated like an empty one, so the player
    // still gets the result.
    try {
        klip = BalapHighlight::Susun(Rekaman.get());
    } catch (const std::exception& e) {
        Log::error(std::string(TAG) + "highlight gagal: " + e.what());
        klip.reset();
    }
    // Once the reel plays, the parked result stays where it is for ReplaySelesai to pick up.
    if (klip && !klip->empty() && BalapReplay::MulaiHighlight(this, Rekaman.get(), *klip)) co_return;
    // Copied out before the reset, since the fields are needed below. sudahHighlight is then set
    // so that TampilHasilSekarang shows the screen instead of starting another reel.
    HasilTertunda h = _hasilTertunda;
    _hasilTertunda = {};
    _hasilTertunda.sudahHighlight = true;
    TampilHasilSekarang(h.rank, h.hadiah, h.rekor, h.fotoSejak);
}

void BalapDirektur::TampilHasilSekarang(int tempat, int hadiah, bool rekor, float fotoSejak) {
    // Offers the result to the highlight first. With one already pending or already shown, or
    // without a place, it goes straight to the screen.
    if (tempat < 99 && pakaiHighlight && !_hasilTertunda.ada && !_hasilTertunda.sudahHighlight &&
        MulaiHighlight(tempat, hadiah, rekor, fotoSejak))
        return;
    Log::info(std::string(TAG) + "hasil: posisi " + std::to_string(tempat) + ", hadiah " + std::to_string(hadiah) +
              (rekor ? ", rekor baru" : "") + " · " + _rincianHadiah);
    if (!_ui) return;
    // Created on first use and kept, so later calls refill the same screen.
    if (!_hasil) _hasil = BalapLayarHasil::Bikin(*_ui, *this);
    _hasil->Tampil(tempat, hadiah, _rincianHadiah, rekor);
    // A photo from before the finish belongs to an earlier race.
    const bool fotoIni = ZupBalapSeru::WaktuFoto >= 0 && fotoSejak <= ZupBalapSeru::WaktuFoto;
    _hasil->PasangFoto(fotoIni ? ZupBalapSeru::FotoTerakhirUi() : nullptr);
}

BalapLayarHasil* BalapDirektur::LayarHasil() const { return _hasil.get(); }

// Serves two endings: with a pending result the highlight has just finished and the screen opens
// for the first time; otherwise a replay begun from the result screen is over and that screen
// returns.
void BalapDirektur::ReplaySelesai() {
    if (!_hasilTertunda.ada) {
        if (_hasil) _hasil->TampilLagi();
        return;
    }
    HasilTertunda h = _hasilTertunda;
    _hasilTertunda = {};
    _hasilTertunda.sudahHighlight = true;
    TampilHasilSekarang(h.rank, h.hadiah, h.rekor, h.fotoSejak);
}

void BalapDirektur::PutarReplay() {
    if (BalapReplay::SedangMain() || !Rekaman || !Rekaman->Ada()) return;
    // The screen is hidden only once the replay has really started, so a refused start leaves it
    // in place.
    if (BalapReplay::Mulai(this, Rekaman.get()) && _hasil) _hasil->Sembunyi();
}

void BalapDirektur::HadiahDigandakan(int total) {
    Log::info(std::string(TAG) + "hadiah digandakan: " + std::to_string(total));
    if (_hasil) _hasil->HadiahDigandakan(total);
}

void BalapDirektur::KartuNama(const Pembalap* p) {
    if (_ui) _ui->KartuNama(p);
}

namespace {

// Takes the first humanoid animator that has a head bone and falls back to the root, so a non-null
// root always yields something to look at.
Transform* kepalaDi(Transform* akar) {
    if (!akar) return nullptr;
    for (Animator* a : akar->gameObject().getComponentsInChildren<Animator>())
        if (a->isHuman())
            if (Transform* k = a->boneTransform(HumanBone::Head)) return k;
    return akar;
}

}  // namespace

void BalapDirektur::MulaiTatap() {
    const Pembalap* pm = Pemain();
    // A filled _tatap means the gazes are already attached; LepasTatap must empty it before they
    // can be set up again.
    if (!_tatap.empty() || !pm || !pm->T()) return;
    _tatapPemain = BalapTatap::Pasang(pm->T(), 0);
    Transform* sasaran = pm->T();
    if (BalapTatap* t = _tatapPemain.get()) {
        t->halus = 0.9f;
        // The rivals look at the player's head when it is known, else at the player's root.
        if (t->Kepala()) sasaran = t->Kepala();
        _tatap.push_back(t);
    }
    int a = 0;
    for (const Pembalap* p : Lawan()) {
        if (!p->T()) continue;
        // The second argument is staggered per rival: 0.6, 0.95, 1.3 and so on. The counter
        // advances even when attaching fails.
        BalapTatap* t = BalapTatap::Pasang(p->T(), 0.6f + 0.35f * float(a++));
        if (!t) continue;
        t->target = sasaran;
        t->halus = 0.55f;
        _tatap.push_back(t);
    }
}

void BalapDirektur::PemainLirik(int sisi) {
    BalapTatap* t = _tatapPemain.get();
    const Pembalap* pm = Pemain();
    if (!t || !pm || !pm->T()) return;
    // Cleared before the search, so side 0, or a side with nobody on it, leaves no old target
    // behind.
    t->target = nullptr;
    if (sisi == 0) return;
    const Vector3 asal = pm->T()->position(), kanan = pm->T()->right();
    const Pembalap* terdekat = nullptr;
    float terbaik = 1e30f;
    for (const Pembalap* p : Lawan()) {
        Transform* pt = p->T();
        if (!pt) continue;
        const Vector3 beda = pt->position() - asal;
        // The sign of sisi picks the side: with -1, a rival 1.5 m to the left gives +1.5 and
        // passes. Anyone within 0.2 m of straight ahead or behind is on neither side.
        if (Vector3::dot(beda, kanan) * float(sisi) <= 0.2f) continue;
        if (beda.sqrMagnitude() < terbaik) {
            terbaik = beda.sqrMagnitude();
            terdekat = p;
        }
    }
    if (terdekat) t->target = kepalaDi(terdekat->T());
}

BalapTatap* BalapDirektur::tatapPemain() const { return _tatapPemain.get(); }

void BalapDirektur::LepasTatap() {
    for (const Ref<BalapTatap>& t : _tatap)
        if (t) t->Lepas();
    _tatap.clear();
    _tatapPemain = nullptr;
}

}  // namespace zup::game
