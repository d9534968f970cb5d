// The tuning computer's state and rules: entering, the knobs, a pull and its
// record, the series, the failed-pull cooldown and its advert, saving the tune,
// borrowing the garage's engine recipe screen, the back key and the frame step.
#include "game/dyno/DynoSetelanUI.h"
#include "game/dyno/DynoTulisanRuang.h"
#include "game/dyno/ZupTesSpeed.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "game/catalogue/MotorIDDatabase.h"
#include "game/catalogue/ZupPanelBaru.h"
#include "game/dyno/DynoRuang.h"
#include "game/economy/AdsManager.h"
#include "game/engine/EngineRecipe.h"
#include "game/engine/EngineTuningManager.h"
#include "game/engine/EngineTuningUI.h"
#include "game/engine/MesinSuhu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Clock.h"
#include "platform/text/Culture.h"
#include "platform/text/NumberParse.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Canvas.h"

namespace zup::game {
namespace {

using S = DynoManager::Status;

EngineTuningManager* mesin() { return EngineTuningManager::Instance.get(); }
PreferenceStore& prefs() { return PreferenceStore::shared(); }
// Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4; the graph points, rpm steps and
// temperatures below all round this way.
int bulat(float v) { return static_cast<int>(Mathf::roundHalfEven(v)); }
constexpr int64_t kTicksDetik = 10'000'000;

// The cast to unsigned char is required: toupper has undefined behaviour on a negative char, which
// bytes above 127 can be.
std::string besar(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

bool DynoSetelanUI::ModeRuang() { return DynoTulisanRuang::FITUR_AKTIF; }

int64_t DynoSetelanUI::SekarangTicks() { return Clock::current()->utcNow().ticks(); }

// Turns a speed into wheel power: 80 gives 8.8. The clamp holds the result at 3 for speeds below
// about 27 and at 60 above about 545, so callers can divide by it.
float DynoSetelanUI::DkDari(float speed) const { return std::clamp(speed * 0.11f, 3.0f, 60.0f); }

// Both tests are needed, because the curve can be complete while the room is still revving the
// engine.
bool DynoSetelanUI::Sibuk() const { return _tarikJalan || _r.SedangGeber(); }

// ---- entering ----------------------------------------------------------------

void DynoSetelanUI::HitungSkala() {
    // Without a manager the base speed falls back to 80. With no recipe either, _racikMaks is 80
    // and _maks at least 81; if _maks stays at 84 or below, _dkStd is 8.8, _dkMaks is 8.8 * 1.05 =
    // 9.24 and _yMaks is 9.24 * 1.12 = 10.35, the same figures as the field defaults.
    EngineTuningManager* m = mesin();
    _base = m ? m->GetBaseSpeed(_motorID) : 80;
    const EngineRecipeData* resep = m ? m->GetRecipeForMotor(_motorID) : nullptr;
    _racikMaks = resep ? std::max(resep->maxTunedSpeed, _base + 1) : _base;
    // The top of the scale is the best recipe speed at a perfect score, kept at least one above
    // the base so that the range never collapses to nothing.
    _maks = std::max(DynoManager::SpeedDenganSkor(_racikMaks, _base, 100), _base + 1);
    _dkStd = DkDari(_base);
    _dkMaks = std::max(DkDari(_maks), _dkStd * 1.05f);
    _yMaks = _dkMaks * 1.12f;
    // Zero means the recipe gives no standard power figure; otherwise this is the ratio from the
    // computed standard power to the recipe's own.
    _faktorDk = resep && resep->dkStandar > 0 ? resep->dkStandar / _dkStd : 0;
}

void DynoSetelanUI::HitungInjeksi() {
    EngineTuningManager* m = mesin();
    // A fitted carburettor part overrides the model: even a motor listed as injected then gets
    // carburettor knob names and value formats.
    if (m && !m->GetEquippedPartID(_motorID, EngineSlotType::Karburator).empty()) {
        _injeksi = false;
        return;
    }
    const EngineRecipeData* resep = m ? m->GetRecipeForMotor(_motorID) : nullptr;
    _injeksi = DynoManager::MotorInjeksi(_motorID) || (resep && resep->injeksi);
}

void DynoSetelanUI::BacaStatus() {
    _status = DynoManager::StatusMotor(_motorID);
    _skor = DynoManager::Skor(_motorID);
}

// Chooses the knob positions in three steps: the saved tune, else the positions already on the
// knobs if the session has pulls, else the factory set. It reads _runs and _status, so callers
// must clear old pulls and call BacaStatus first.
void DynoSetelanUI::IsiKenopAwal() {
    int main = 0, pilot = 0, timing = 0, jarum = 0;
    if (DynoManager::BacaSetelan(_motorID, main, pilot, timing, jarum)) {
        // The orders differ: _nilai holds pilot, needle, main, timing, while the manager passes
        // main, pilot, timing, needle. A stored needle below 1 counts as clip 3, the factory
        // position.
        _nilai = {pilot, jarum < 1 ? 3 : jarum, main, timing};
        return;
    }
    if (!_runs.empty() && _status != S::Standar) return;
    _nilai = Pabrik;
}

// The order of the steps matters: the motor ID and cooldown key come first, the scale before the
// graph is drawn, and the status and the emptied pull list before IsiKenopAwal, which decides from
// both.
void DynoSetelanUI::Masuk(const std::string& motorID, const std::string& namaMotor, bool bukaPanel) {
    _racikDariRuang = false;
    TombolKeluarLabel(ModeRuang() ? "TUTUP" : "KELUAR");
    // Needs the built screen, both feature switches and a motor ID. If one is missing, the
    // computer stays inactive, its panel is hidden and the room's old buttons come back.
    _aktif = _l && FITUR_AKTIF && DynoManager::FITUR_AKTIF && !motorID.empty();
    if (!_aktif) {
        TampilPanel(false);
        _r.TombolLama(true);
        return;
    }
    _motorID = motorID;
    _kunciJeda = KUNCI_JEDA + _motorID;
    HitungSkala();
    HitungInjeksi();
    _bikeManual = MotorIDDatabase::IsManual(_motorID);
    _judulKepala = "<color=#FF6A1F>DYNO</color> · " + (namaMotor.empty() ? _motorID : besar(namaMotor));
    _runs.clear();
    _tarikJalan = false;
    _banding = -1;
    _pesan.clear();
    _digambar = 0;
    _versiRacikan = EngineTuningManager::VersiRacikan();
    BacaStatus();
    IsiKenopAwal();
    Sesuaikan();
    BikinLabelY();
    GambarLatar();
    Unggah();
    SegarkanSemua();
    TutupInfo();
    if (ModeRuang()) _ringkas = true;
    // Marks "no reading yet". It matches neither heat message in Tick, so entering with a hot or a
    // cool engine updates the button without announcing a change.
    _panasLalu = INT32_MIN;
    SetRingkas(_ringkas);
    // Outside room mode the panel opens on every successful entry; in room mode only when the
    // caller asks for it.
    TampilPanel(!ModeRuang() || bukaPanel);
}

void DynoSetelanUI::BukaDariRuang() {
    // When recipe version, status and score are all as last read, the panel is just shown again,
    // which keeps the knobs, pulls and message as the player left them.
    if (!_aktif || _racikDipinjam || PanelTampil()) return;
    if (_versiRacikan == EngineTuningManager::VersiRacikan() && _status == DynoManager::StatusMotor(_motorID) &&
        _skor == DynoManager::Skor(_motorID)) {
        TampilPanel(true);
        return;
    }
    // Only a changed recipe throws the pulls away, since they were computed with the old one. They
    // must go before IsiKenopAwal, or unsaved knob positions would be kept because pulls still
    // exist.
    if (_versiRacikan != EngineTuningManager::VersiRacikan()) {
        _versiRacikan = EngineTuningManager::VersiRacikan();
        _runs.clear();
        _banding = -1;
        GambarLatar();
        Unggah();
    }
    BacaStatus();
    HitungInjeksi();
    IsiKenopAwal();
    SegarkanSemua();
    TampilPanel(true);
}

// The room's old buttons are shown exactly when the panel is not. The guide appears on the first
// opening only; its key carries no motor ID, so one viewing counts for every motor.
void DynoSetelanUI::TampilPanel(bool tampil) {
    if (!_l) return;
    TampilkanPanel(tampil);
    _r.TombolLama(!tampil);
    if (tampil && _aktif && prefs().getInt(KUNCI_PANDUAN, 0) == 0) {
        // Reaches the disk with the store's next save.
        prefs().setInt(KUNCI_PANDUAN, 1);
        TampilPanduan();
    }
}

// ---- knobs -------------------------------------------------------------------

void DynoSetelanUI::Putar(int i, int arah) {
    // A standard engine has no knobs to turn. One step up takes the main jet from 112 to 114; at
    // 140 the clamp gives 140 again and the early return skips the refresh.
    if (i < 0 || i > 3 || _status == S::Standar) return;
    const int baru = std::clamp(_nilai[i] + arah * KLangkah[i], KMin[i], KMaks[i]);
    if (baru == _nilai[i]) return;
    _nilai[i] = baru;
    _pesan.clear();
    // A speed-test confirmation applies to the positions the player was warned about, so moving a
    // knob makes TesSpeed ask again.
    _tesDikonfirmasi = false;
    SegarkanKenop();
    SegarkanTombol();
    SegarkanMekanik();
}

void DynoSetelanUI::ResetSetelan() {
    if (!_aktif || Sibuk() || _status == S::Standar) return;
    _nilai = Pabrik;
    _pesan = ZupBahasa::T("Kenop balik ke setelan pabrik. Setelan yang tersimpan belum berubah sampai kamu SIMPAN. "
                          "Tekan TARIK buat lihat hasilnya.");
    SegarkanSemua();
}

// ---- a pull --------------------------------------------------------------------

void DynoSetelanUI::Tarik() {
    // The checks run in a fixed order: broken engine, cooldown, full series, heat. Each ends the
    // press with its own reaction, so a press during the cooldown leads to the advert and never to
    // a pull.
    if (!_aktif || _r.SedangGeber() || _racikDipinjam || _tarikJalan) return;
    if (_r.MesinJebol()) {
        Pesan(ZupBahasa::T("MESIN JEBOL! Tidak bisa ditarik. Perbaiki dulu di lobby (nonton iklan), terus balik ke dyno."));
        return;
    }
    if (JedaSisa() > 0) {
        NontonIklanJeda();
        return;
    }
    // With five pulls recorded, this press only empties the list; the player has to press again to
    // pull.
    if (static_cast<int>(_runs.size()) > SESI_TARIKAN - 1) {
        SesiBaru();
        return;
    }
    if (_r.KunciPanas()) {
        Pesan(ZupBahasa::F("Mesin panas {0}°C! Tunggu dingin di bawah 100°C dulu. Racikan berat atau setelan miskin / "
                           "ngelitik bikin cepat panas.",
                           bulat(MesinSuhu::KeCelsius(_r.SuhuDyno()))));
        return;
    }
    Tarikan t;
    t.pilot = _nilai[0];
    t.jarum = _nilai[1];
    t.main = _nilai[2];
    t.timing = _nilai[3];
    t.pabrik = _status == S::Standar;
    // A factory pull counts as 100. Otherwise the score comes from the knobs as they stand now,
    // not from the saved tune.
    t.skor = t.pabrik ? 100 : DynoManager::HitungSkor(_motorID, t.main, t.pilot, t.timing, t.jarum);
    t.tipe = DynoManager::TipeRacikan(_motorID);
    EngineTuningManager* m = mesin();
    const float tanpa = m ? m->HitungSpeedTanpaDyno(_motorID) : _base;
    // For a tuned engine the speed without any dyno effect is taken first and this pull's score
    // applied to it, so the saved tune does not leak into a trial. A factory pull takes the
    // manager's current top speed.
    t.speed = t.pabrik ? (m ? m->CalculateMaxSpeed(_motorID) : _base) : DynoManager::SpeedDenganSkor(tanpa, _base, t.skor);
    // Three tenths of the relative speed gain goes into acceleration: speed 100 on base 80 gives
    // 0.25 * 0.3 + 1 = 1.075, then multiplied by the score's factor unless it is a factory pull.
    t.aksel = ((t.speed / std::max(_base, 1.0f) - 1) * 0.3f + 1) * (t.pabrik ? 1.0f : DynoManager::AkselDenganSkor(t.skor));
    const float tenagaDk = DkDari(t.speed);
    t.dk.assign(_n, 0);
    t.nm.assign(_n, 0);
    t.afr.assign(_n, 13);
    if (t.pabrik) {
        DynoManager::HitungKurvaPabrik(_motorID, tenagaDk, &t.dk, &t.nm, &t.afr);
        t.afrB = t.afrT = t.afrA = 13;
    } else {
        DynoManager::Kurva k;
        DynoManager::HitungKurva(_motorID, t.main, t.pilot, t.timing, t.jarum, &t.dk, &t.nm, &t.afr, tenagaDk, k);
        t.afrB = k.zona.rendah;
        t.afrT = k.zona.tengah;
        t.afrA = k.zona.tinggi;
        t.statusTiming = k.statusTiming;
        t.dtTiming = DynoManager::SelisihTiming(_motorID, t.timing);
    }
    for (int i = 0; i < _n; ++i) {
        // Spreads the points over 3000 to 11000 rpm and rounds to steps of 50. With 100 points,
        // index 50 lies at about 7040 and is recorded as 7050.
        const int rpm = bulat((3000 + 8000.0f * i / (_n - 1)) / 50) * 50;
        // The strict comparison keeps the first of equal peaks, the one at the lower rpm. A curve
        // that never rises above zero leaves peak and rpm at 0.
        if (t.dk[i] > t.dkP) {
            t.dkP = t.dk[i];
            t.rpmDk = rpm;
        }
        if (t.nm[i] > t.nmP) {
            t.nmP = t.nm[i];
            t.rpmNm = rpm;
        }
    }
    // The room can still refuse the pull. Nothing has been recorded up to here, so a refusal
    // leaves the series and the graph untouched.
    if (!_r.Tarik(t.main, t.pilot, t.timing, t.jarum, t.pabrik, tenagaDk)) return;
    _runs.push_back(std::move(t));
    // The second pull makes the first one (index 2 - 2 = 0) the comparison curve. Later pulls
    // leave that choice alone until the player picks another row or the list is cleared.
    if (_runs.size() > 1 && _banding < 0) _banding = static_cast<int>(_runs.size()) - 2;
    _digambar = 0;
    _tarikJalan = true;
    _pesan.clear();
    // No real rpm is -1, so the first frame of the pull is certain to set the title.
    _rpmTampil = -1;
    GambarLatar();
    Unggah();
    SembunyiPetunjukGrafik();
    SegarkanTombol();
    SegarkanDaftar();
    SegarkanKepala();
    // The local pull was moved into the list, so its values have to be read from there.
    const Tarikan& b = _runs.back();
    Log::info(TextFormat::format(Culture::invariant(), "[DynoSetelan] tarik #{0} {1}: P{2} J{3} M{4} {5}° pabrik={6} speed {7:F1}",
                                 static_cast<int>(_runs.size()), _motorID, b.pilot, b.jarum, b.main, b.timing,
                                 b.pabrik ? "True" : "False", b.speed));
}

// Draws whatever is left of the curve in one go; the full data exists from the start, so a pull
// released early still ends with a complete graph and a score. _tarikJalan drops before the
// refresh because teksMekanik and SudahDitarik leave out a running pull, and CatatGagal comes
// before it so that its cooldown message gets shown.
void DynoSetelanUI::SelesaiTarik() {
    const Tarikan& t = _runs.back();
    GambarKurva(t, _digambar, _n - 1);
    _digambar = _n - 1;
    TandaPuncak(t);
    Unggah();
    _tarikJalan = false;
    CatatGagal(t);
    SegarkanSemua();
    UmumkanHasil(t);
}

// ---- the frame step -------------------------------------------------------------

void DynoSetelanUI::Tick() {
    if (!_aktif) return;
    // 1. The borrowed recipe screen.
    if (_racikDipinjam) {
        EngineTuningUI* ui = EngineTuningUI::Instance.get();
        GameObject* panel = _racikPanel.get();
        // While the recipe screen is open, the rest of the frame step, heat and cooldown included,
        // is skipped.
        if (ui && panel && (ui->IsOpen() || panel->activeSelf())) return;
        KembalikanRacik();
        // The panel returns only if the recipe screen was opened from it; opened from the room,
        // the player goes back to the room with the panel hidden.
        if (!_racikDariRuang) TampilPanel(true);
        _racikDariRuang = false;
        if (_versiRacikan != EngineTuningManager::VersiRacikan()) {
            _versiRacikan = EngineTuningManager::VersiRacikan();
            // Must come before the list is cleared, because the message is only wanted when there
            // were pulls to lose.
            if (!_runs.empty()) _pesan = ZupBahasa::T("Racikan berubah, tarikan lama dihapus. Tarik lagi.");
            _runs.clear();
            _banding = -1;
            GambarLatar();
            Unggah();
        }
        BacaStatus();
        HitungInjeksi();
        IsiKenopAwal();
        SegarkanSemua();
        return;
    }
    // 2. The heat lock.
    const int panas = _r.KunciPanas() ? bulat(MesinSuhu::KeCelsius(_r.SuhuDyno())) : -1;
    if (panas != _panasLalu) {
        bool adaPesan = false;
        if (_panasLalu >= 0 && panas == -1) {
            _pesan = ZupBahasa::T("Mesin sudah dingin, boleh TARIK lagi.");
            adaPesan = true;
        } else if (_panasLalu == -1 && panas >= 0) {
            _pesan = ZupBahasa::T(_r.SedangGeber() ? "AWAS! Lepas TARIK sekarang, kalau terus digeber mesin JEBOL."
                                                   : "Mesin panas! TARIK dikunci sampai suhu di bawah 100°C. Cek racikan & "
                                                     "campuran (AFR kanan = miskin = panas).");
            adaPesan = true;
        }
        _panasLalu = panas;
        if (!_tarikJalan) SegarkanTombol();
        if (adaPesan) {
            SegarkanMekanik();
            SegarkanRingkas();
        }
    }
    // 3-4. The pull being drawn.
    if (_tarikJalan && !_runs.empty()) {
        // Progress becomes a point index: halfway through 100 points is 0.5 * 99 = 49.5, rounded
        // to 50. Only the stretch from the last drawn point is added, and the texture is uploaded
        // only when the index advances.
        const int titik = std::clamp(bulat(_r.Kemajuan() * (_n - 1)), 0, _n - 1);
        if (titik > _digambar) {
            GambarKurva(_runs.back(), _digambar, titik);
            _digambar = titik;
            Unggah();
        }
        // Rounding to hundreds, 7049 to 7000 for example, keeps the title from being rebuilt on
        // every frame.
        const int rpm = bulat(_r.RpmSekarang() / 100) * 100;
        if (rpm != _rpmTampil) {
            _rpmTampil = rpm;
            JudulMenarik(rpm);
        }
        // Letting go of the throttle ends the pull as surely as reaching the last point does.
        if (titik >= _n - 1 || !_r.SedangGeber()) SelesaiTarik();
    }
    // 5. The buttons after a pull.
    if (!_tarikJalan && !_r.SedangGeber() && !TarikBisaDitekan()) SegarkanTombol();
    // 6. The cooldown's seconds.
    if (!_tarikJalan) {
        const int sisa = JedaSisa();
        if (sisa != _jedaLalu) {
            const int lalu = _jedaLalu;
            _jedaLalu = sisa;
            SegarkanTombol();
            // Announces only a real countdown that ran out. The initial -1 and a previous 0 do not
            // qualify, so entering without a cooldown stays silent.
            if (lalu >= 1 && sisa < 1) {
                _pesan = ZupBahasa::T("Istirahat selesai, boleh TARIK lagi.");
                SegarkanMekanik();
                SegarkanRingkas();
            }
        }
    }
}

// ---- failed pulls and the cooldown -------------------------------------------------

void DynoSetelanUI::CatatGagal(const Tarikan& t) {
    // Counts failures in a row for each motor, in the store, so leaving the room does not reset
    // them. A score of 96 fails, while 97 sets the count back to 0; factory pulls neither add nor
    // reset.
    if (!JEDA_GAGAL_AKTIF || t.pabrik || _motorID.empty()) return;
    const std::string kunci = KUNCI_GAGAL + _motorID;
    int gagal = 0;
    if (t.skor <= 96) {
        gagal = prefs().getInt(kunci, 0) + 1;
        // With 4 already stored, the next failure makes 5: the end is set to now plus 120 *
        // 10,000,000 ticks and the count restarts at 0, so five new failures are needed after the
        // rest.
        if (gagal > GAGAL_MAKS - 1) {
            const int64_t akhir = SekarangTicks() + JEDA_DTK * kTicksDetik;
            prefs().setString(KUNCI_JEDA + _motorID, std::to_string(akhir));
            _pesan = ZupBahasa::F("{0}x tarikan belum PAS. Mesin & roller istirahat {1} menit dulu, atau nonton iklan biar "
                                  "langsung bisa TARIK lagi.",
                                  GAGAL_MAKS, JEDA_DTK / 60);
            Log::info(TextFormat::format(Culture::invariant(), "[DynoSetelan] ⏳ {0} {1}x gagal → jeda {2} dtk", _motorID,
                                         GAGAL_MAKS, JEDA_DTK));
            gagal = 0;
        }
    }
    prefs().setInt(kunci, gagal);
    prefs().save();
}

namespace {

// Seconds left until the stored end; an end more than 125 s away (the clock set back) reads the full rest.
int sisaSampai(std::optional<int64_t> akhir, int64_t sekarang) {
    if (!akhir) return 0;
    // Subtract in a wide type: a hostile value near the limits must not overflow.
    const long double sisa = (static_cast<long double>(*akhir) - static_cast<long double>(sekarang)) / kTicksDetik;
    if (sisa > 125) return DynoSetelanUI::JEDA_DTK;
    if (sisa <= 0) return 0;
    // Rounding up shows 1 while even 0.2 seconds remain, so 0 appears only once the end has been
    // reached.
    return static_cast<int>(std::ceil(static_cast<double>(sisa)));
}

}  // namespace

int DynoSetelanUI::SisaDariTeks(const std::string& teks, int64_t sekarang) {
    return sisaSampai(NumberParse::parseInt64(teks, Culture::invariant()), sekarang);
}

int DynoSetelanUI::JedaSisa() const {
    if (!JEDA_GAGAL_AKTIF || _motorID.empty()) return 0;
    // Asked every frame: the stored end is read again only after the store changed.
    const PreferenceStore& p = prefs();
    // The key is compared as well, since changing motor alters it without touching the store. Only
    // the stored end is cached; the clock is read on each call, so the countdown keeps moving.
    if (&p != _jedaToko || p.changeCount() != _jedaVersi || _jedaKunci != _kunciJeda) {
        _jedaToko = &p;
        _jedaVersi = p.changeCount();
        _jedaKunci = _kunciJeda;
        _jedaAkhir = NumberParse::parseInt64(p.getString(_kunciJeda), Culture::invariant());
    }
    return sisaSampai(_jedaAkhir, SekarangTicks());
}

// Clears the failure count along with the end, so the player starts again with a full set of
// attempts.
void DynoSetelanUI::HapusJeda() {
    prefs().deleteKey(KUNCI_JEDA + _motorID);
    prefs().setInt(KUNCI_GAGAL + _motorID, 0);
    prefs().save();
}

void DynoSetelanUI::NontonIklanJeda() {
    if (_lagiIklan) return;
    AdsManager* ads = AdsManager::instance.get();
    if (ads && ads->IsRewardedAdAvailable()) {
        // Set before the advert is requested, so that a callback arriving immediately is not
        // overwritten and the flag does not stay stuck.
        _lagiIklan = true;
        ads->ShowRewardedAdCallback(SLOT_IKLAN_JEDA, [this, hidup = std::weak_ptr<bool>(_hidup)](bool ditonton) {
            if (hidup.expired()) return;  // the room went with its computer
            // Cleared before the activity check; otherwise leaving during an advert would block
            // every later one.
            _lagiIklan = false;
            if (!_aktif) return;
            if (ditonton) {
                HapusJeda();
                _jedaLalu = 0;  // the advert ended the rest: no "rest over" message on the next frame
                _pesan = ZupBahasa::T("Iklan selesai, boleh TARIK lagi.");
            } else {
                _pesan = ZupBahasa::T("Iklan belum selesai ditonton.");
            }
            SegarkanTombol();
            SegarkanMekanik();
            SegarkanRingkas();
        });
        return;
    }
    _pesan = ZupBahasa::F("Iklan belum siap. Tunggu {0} lagi, atau coba iklan sebentar lagi.", Jam(JedaSisa()));
    SegarkanMekanik();
    SegarkanRingkas();
}

// ---- the congratulation --------------------------------------------------------------

void DynoSetelanUI::UmumkanHasil(const Tarikan& t) {
    // Requires a tuned pull on recipe type 3 with a score of at least 97. The stored mark limits
    // the message to once for each motor and is saved before anything is shown.
    if (t.pabrik || t.tipe != 3 || t.skor <= 96) return;
    const std::string kunci = KUNCI_SELAMAT + _motorID;
    if (prefs().getInt(kunci, 0) == 1) return;
    prefs().setInt(kunci, 1);
    prefs().save();
    if (AudioManager* am = AudioManager::Instance.get()) am->PlaySFX(AudioID::Buy_Success);
    // Compares the knobs with the stored tune to decide whether the text confirms the save or asks
    // for it.
    const bool tersimpan = _status == S::Disetel && SamaDenganTersimpan();
    TampilInfo(ZupBahasa::T("SELAMAT! MOTORMU SUDAH MONSTER"),
               ZupBahasa::F("Racikan sudah mentok (semua part BEST) dan setelan dyno PAS (nilai {0}%).\nTop speed "
                            "balapan: <color=#3EE07A><b>{1} km/j</b></color>.",
                            t.skor, Kmj(t.speed)) +
                   "\n" +
                   ZupBahasa::T(tersimpan ? "Setelan ini sudah tersimpan dan dipakai di semua balapan."
                                          : "Tekan <b>SIMPAN SETELAN</b> biar kepakai di semua balapan."),
               false);
    Log::info(TextFormat::format(Culture::invariant(), "[DynoSetelan] 🏆 {0} MONSTER: nilai {1}, speed {2:F1}", _motorID,
                                 t.skor, t.speed));
}

// ---- the series -----------------------------------------------------------------------

void DynoSetelanUI::SesiBaru() {
    // Empties pulls and comparison but leaves the knobs and the saved tune alone. Tarik also comes
    // here when the series is full.
    if (Sibuk()) return;
    _runs.clear();
    _banding = -1;
    _pesan = ZupBahasa::T("Sesi baru dimulai.");
    GambarLatar();
    Unggah();
    SegarkanSemua();
}

void DynoSetelanUI::HapusTarikan() {
    if (!_aktif || Sibuk() || _runs.empty()) return;
    SesiBaru();
    // Replaces the message SesiBaru has just set and shown, which is why the two text areas are
    // refreshed again.
    _pesan = ZupBahasa::T("Daftar tarikan dikosongkan. Setelan di kenop tetap. Tekan TARIK buat mulai lagi.");
    SegarkanMekanik();
    SegarkanRingkas();
}

// The last row is only described. Any other row becomes the grey comparison curve on the first tap
// and puts its tune on the knobs on the second: with four pulls and row 0 grey, tapping row 1
// makes it grey, and tapping it again loads it.
void DynoSetelanUI::PilihBaris(int i) {
    if (i < 0 || i >= static_cast<int>(_runs.size()) || _tarikJalan) return;
    const Tarikan& t = _runs[i];
    std::string ket;
    if (t.pabrik) {
        ket = ZupBahasa::T("setelan pabrik");
    } else {
        for (int k = 0; k < 4; ++k)
            ket += (k ? ", " : "") + ZupBahasa::T(Pendek(k, _injeksi)) + " " + NilaiKenop(k, t.nilai(k), _injeksi);
    }
    if (i == static_cast<int>(_runs.size()) - 1) {
        _pesan = ZupBahasa::F("Tarikan #{0} (yang terakhir): {1}.", i + 1, ket);
    } else if (i == _banding) {
        // A factory pull has no knob settings to load, and a standard engine has no knobs to
        // receive them, so the message stays as it was.
        if (!t.pabrik && _status != S::Standar) {
            _nilai = {t.pilot, t.jarum, t.main, t.timing};
            _pesan = ZupBahasa::F("Setelan tarikan #{0} dipasang ke kenop. Tekan SIMPAN kalau mau dipakai balapan.", i + 1);
            SegarkanKenop();
            SegarkanTombol();
        }
    } else {
        _banding = i;
        GambarUlang();
        _pesan = ZupBahasa::F("Tarikan #{0} jadi garis abu-abu di grafik. Setelannya: {1}. Ketuk lagi buat pakai setelan ini.",
                              i + 1, ket);
    }
    SegarkanDaftar();
    SegarkanMekanik();
    SegarkanRingkas();
}

bool DynoSetelanUI::SudahDitarik() const {
    // The pull in progress is already the last entry, so it is left out until its curve is
    // finished.
    const int n = static_cast<int>(_runs.size()) - (_tarikJalan ? 1 : 0);
    for (int i = 0; i < n; ++i) {
        const Tarikan& t = _runs[i];
        if (!t.pabrik && t.pilot == _nilai[0] && t.jarum == _nilai[1] && t.main == _nilai[2] && t.timing == _nilai[3])
            return true;
    }
    return false;
}

bool DynoSetelanUI::SamaDenganTersimpan() const {
    int main = 0, pilot = 0, timing = 0, jarum = 0;
    if (!DynoManager::BacaSetelan(_motorID, main, pilot, timing, jarum)) return false;
    // The same substitution as in IsiKenopAwal; without it a tune stored without a needle position
    // would look unsaved right after being loaded.
    if (jarum < 1) jarum = 3;
    return pilot == _nilai[0] && jarum == _nilai[1] && main == _nilai[2] && timing == _nilai[3];
}

// ---- saving and the speed test ----------------------------------------------------------

void DynoSetelanUI::Simpan() {
    // Only a combination that has a finished pull in this session can be saved. Note the argument
    // order of SimpanSetelan: main, pilot, timing, needle.
    if (!_aktif || Sibuk() || _status == S::Standar) return;
    if (!SudahDitarik()) {
        Pesan(ZupBahasa::T("Tarik dulu dengan setelan ini sebelum disimpan."));
        return;
    }
    const int skor = DynoManager::SimpanSetelan(_motorID, _nilai[2], _nilai[0], _nilai[3], _nilai[1]);
    EngineTuningManager* m = mesin();
    // Read after saving, so the speed in the message already includes the new tune.
    const float speed = m ? m->CalculateMaxSpeed(_motorID) : _base;
    _pesan = ZupBahasa::F("Setelan disimpan: nilai {0}%, top speed balapan {1} km/j (tenaga racikan keluar {2}%).", skor,
                          Kmj(speed), bulat(DynoManager::PengaliBonus(skor) * 100));
    if (skor > 96 && DynoManager::TipeRacikan(_motorID) == 3) _pesan += " " + ZupBahasa::T("MOTORMU SUDAH MONSTER!");
    Log::info(TextFormat::format(Culture::invariant(), "[DynoSetelan] simpan {0}: P{1} J{2} M{3} {4}° → nilai {5}", _motorID,
                                 _nilai[0], _nilai[1], _nilai[2], _nilai[3], skor));
    // The save can change status and score, and the refresh that follows draws from these fields.
    BacaStatus();
    SegarkanSemua();
}

void DynoSetelanUI::TesSpeed() {
    if (!_aktif || Sibuk()) return;
    // Unsaved knobs need two presses: the first warns and sets the flag, the second starts the
    // test and clears it. Matching knobs or a standard engine start at once.
    if (_status == S::Standar || SamaDenganTersimpan() || _tesDikonfirmasi) {
        _tesDikonfirmasi = false;
        ZupTesSpeed::Mulai();
        return;
    }
    _tesDikonfirmasi = true;
    Pesan(ZupBahasa::T("Setelan di kenop BELUM DISIMPAN. Tes speed pakai setelan yang tersimpan. Tekan SIMPAN dulu, atau "
                       "tekan TES SPEED lagi untuk tetap jalan."));
}

// ---- borrowing the engine recipe screen ----------------------------------------------------

bool DynoSetelanUI::PinjamRacik() {
    // Moves the garage's panel beside the computer instead of creating a second one. Returns
    // false, with nothing changed, when that panel does not exist.
    EngineTuningUI* ui = EngineTuningUI::Instance.get();
    GameObject* panel = ui ? ui->mesinPanel.get() : nullptr;
    if (!panel) {
        Log::warning("[DynoSetelan] EngineTuningUI tidak ada di scene");
        return false;
    }
    if (ZupPanelBaru* pb = findObjectOfType<ZupPanelBaru>(true))
        if (GameObject* baru = pb->BaruUntuk(panel)) panel = baru;
    // Parent and sibling position are noted before the move; KembalikanRacik has nothing else to
    // restore them from.
    _racikPanel = panel;
    _racikInduk = panel->transform().parent();
    _racikUrut = panel->transform().getSiblingIndex();
    Transform& komputer = PanelTransform();
    panel->transform().setParent(komputer.parent(), false);
    panel->transform().setSiblingIndex(komputer.getSiblingIndex() + 1);
    _racikKanvas.clear();
    // Switches on only canvases that are off and that the room reports as turned off by itself,
    // and remembers them so that exactly these are switched off again.
    for (Canvas* c : panel->getComponentsInChildren<Canvas>(true))
        if (!c->enabled() && _r.KanvasDimatikan(c)) {
            c->setEnabled(true);
            _racikKanvas.emplace_back(c);
        }
    _racikDipinjam = true;
    // Uses TampilkanPanel, because TampilPanel(false) would bring the old buttons back behind the
    // recipe screen.
    TampilkanPanel(false);
    SembunyiKomputer();
    _r.TombolLama(false);
    ui->Open(_motorID);
    return true;
}

void DynoSetelanUI::BukaRacik() {
    if (!_aktif || Sibuk() || _racikDipinjam) return;
    PinjamRacik();
}

void DynoSetelanUI::BukaRacikDariRuang() {
    if (!_aktif || _racikDipinjam) return;
    // Stays false if borrowing failed, so the flag cannot affect a later visit from the panel.
    _racikDariRuang = PinjamRacik();
}

void DynoSetelanUI::KembalikanRacik() {
    // Lets Keluar call this without knowing whether anything is borrowed.
    if (!_racikDipinjam) return;
    _racikDipinjam = false;
    for (auto& c : _racikKanvas)
        if (Canvas* k = c.get()) k->setEnabled(false);
    _racikKanvas.clear();
    GameObject* panel = _racikPanel.get();
    Transform* induk = _racikInduk.get();
    if (panel && induk) {
        panel->transform().setParent(induk, false);
        // The old parent may have fewer children by now. The panel is already among them, so the
        // last valid index is the count minus one: saved position 5 with 4 children becomes 3.
        panel->transform().setSiblingIndex(std::min(_racikUrut, static_cast<int>(induk->childCount()) - 1));
    }
    _racikPanel = nullptr;
    _racikInduk = nullptr;
}

// ---- back key, exit, leaving -------------------------------------------------------------

bool DynoSetelanUI::TanganiKembali() {
    // Undoes one layer for each press, topmost first: recipe screen, info box, compact mode,
    // panel. True means the key was used; false leaves it to the caller.
    if (!_aktif) return false;
    if (_racikDipinjam) {
        // Only closes the screen; the next Tick notices this, hands the panel back and reloads the
        // state.
        if (EngineTuningUI* ui = EngineTuningUI::Instance.get()) ui->Close();
        return true;
    }
    if (InfoTampil()) {
        TutupInfo();
        return true;
    }
    if (!PanelTampil()) {
        if (ModeRuang()) return false;
        TampilPanel(true);
        return true;
    }
    if (_ringkas) {
        SetRingkas(false);
        return true;
    }
    if (!ModeRuang()) return false;
    // During a pull the key is still used up, but the panel stays.
    if (!_tarikJalan) TampilPanel(false);
    return true;
}

void DynoSetelanUI::TombolKeluarKepala() {
    if (!ModeRuang() || !_aktif) {
        DynoRuang::Keluar();
        return;
    }
    if (!_tarikJalan) TampilPanel(false);
}

// Returns the borrowed panel first, while its old place is still known. The pulls are kept until
// the next Masuk clears them.
void DynoSetelanUI::Keluar() {
    KembalikanRacik();
    _aktif = false;
    _tarikJalan = false;
    _racikDariRuang = false;
    TampilkanPanel(false);
    SembunyiKomputer();
}

void DynoSetelanUI::Pesan(const std::string& isi) {
    if (!_aktif) return;
    _pesan = isi;
    SegarkanMekanik();
    SegarkanRingkas();
}

bool DynoSetelanUI::RacikanDiBawahStandar() const {
    EngineTuningManager* m = mesin();
    // A speed equal to the base also counts as weak, since the recipe then gains nothing. Without
    // a manager the answer is false.
    return m && m->HitungSpeedTanpaDyno(_motorID) <= _base;
}

std::string DynoSetelanUI::teksMekanik() const {
    // The running pull is withheld, so the advice does not reveal the result before the curve has
    // been drawn.
    const Tarikan* akhir = !_runs.empty() && !_tarikJalan ? &_runs.back() : nullptr;
    return Mekanik(_pesan, _status, RacikanDiBawahStandar(), akhir, _injeksi);
}

}  // namespace zup::game
