/*
 * Runs the garage panel that adjusts how the cargo sits on the bike, with one set of values for
 * the wedged mode and one for the pillion mode. While closed, update offers a button whenever
 * BolehAtur agrees; Mulai then loads both sets and remembers the cargo's mode. Edits reach the
 * cargo as a preview through Pratinjau. SimpanIsi stores both sets, whereas HapusPratinjau without
 * a save puts the starting mode back. An open session closes itself once MasihSah fails.
 */
#include "game/pillion/ZupAturBonceng.h"

#include <algorithm>
#include <cmath>

#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/pillion/BarangBonceng.h"
#include "game/pillion/GanjelJok.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/GameObject.h"
#include "platform/text/Culture.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

// Limits of the tabs from 0 to J_CONDONG, with the same index in both arrays. RentangTab indexes
// them with no further check, so a new tab in that range needs an entry in each.
constexpr std::array<float, 7> kMin = {-0.25f, -0.1f, -0.2f, 0.5f, -180, -45, -30};
constexpr std::array<float, 7> kMaks = {0.25f, 0.25f, 0.2f, 1.6f, 180, 45, 30};

// Rounds to whole degrees and always shows a sign: 12.4 becomes "+12°" and -7.6 becomes "-8°". The
// invariant culture keeps the text the same in every language.
std::string derajat(float v) { return NumberFormat::format(v, "+0;-0", Culture::invariant()) + "°"; }

}  // namespace

void ZupAturBonceng::PasangOtomatis() { K::PasangOtomatis<ZupAturBonceng>(FITUR_AKTIF); }

void ZupAturBonceng::PasangDi() { K::PasangDi<ZupAturBonceng>(FITUR_AKTIF); }

const PanelPenyetel::Bentuk& ZupAturBonceng::bentuk() const {
    static const Bentuk b{"ZUP_AturBonceng", LEBAR_TAB_BONCENG, 28, false, -1};
    return b;
}

// ------------------------------------------------------------------ tabs

float ZupAturBonceng::LangkahTab(int j) const { return LANGKAH[static_cast<size_t>(std::clamp(j, 0, 7))]; }

// Tabs outside the table, the seat tab among them, run from -20 to 30.
void ZupAturBonceng::RentangTab(int j, float& min, float& maks) {
    if (j >= 0 && j <= J_CONDONG) {
        min = kMin[static_cast<size_t>(j)];
        maks = kMaks[static_cast<size_t>(j)];
    } else {
        min = -20, maks = 30;
    }
}

// Returns a reference into the set IsiKini gives, so writing through it changes the session's
// values directly. An index without a case of its own lands on the seat value.
float& ZupAturBonceng::Medan(int j) {
    BoncengSetelan::Isi& i = IsiKini();
    switch (j) {
        case J_MAJU:
            return i.maju;
        case J_TINGGI:
            return i.naik;
        case J_SAMPING:
            return i.samping;
        case J_UKURAN:
            return i.skala;
        case J_PUTAR:
            return i.putar;
        case J_MIRING:
            return i.miring;
        case J_CONDONG:
            return i.condong;
        default:
            return i.jok;
    }
}

// The cast is needed because Medan hands out a writable reference; here it is only read.
float ZupAturBonceng::Nilai(int j) const { return const_cast<ZupAturBonceng*>(this)->Medan(j); }

std::string ZupAturBonceng::Teks(int j, float v) {
    if (j >= J_MAJU && j <= J_SAMPING) return TeksPanjang(v, 100, " cm");
    if (j == J_UKURAN) return TeksPersen(v);
    // Below half a degree the text is a plain "0°", since derajat would put a sign before the
    // zero.
    if (j >= J_PUTAR && j <= J_CONDONG) return std::fabs(v) < 0.5f ? std::string("0°") : derajat(v);
    return std::fabs(v) < 0.05f ? ZupBahasa::T("Pas") : derajat(v);
}

// ------------------------------------------------------------------ offering

GanjelJok* ZupAturBonceng::CargoGarasi() {
    MotorModManager* mm = MotorGarasi();
    // The component is looked up again only when the bike on show changes, because update asks for
    // it repeatedly. A bike without cargo is remembered as null.
    if (mm != _mmCache.get()) {
        _mmCache = mm;
        _gjCache = mm ? mm->getComponent<GanjelJok>() : nullptr;
    }
    return _gjCache.get();
}

// The button is offered only while the menu's main part is showing and the active chip's type is
// the very one the cargo displays. keluar is written on success alone.
bool ZupAturBonceng::BolehAtur(MotorPartType* keluar) {
    ZupModifUI* ui = _ui.get();
    if (!FITUR_AKTIF || !BarangBonceng::Aktif || !ui || !ui->IsOpen()) return false;
    GameObject* main = ui->main.get();
    if (!main || !main->activeSelf()) return false;
    MotorPartType tipe{}, tampil{};
    if (!ui->ChipBarangAktif(tipe) || !BarangBonceng::TipeBarang(tipe)) return false;
    GanjelJok* gj = CargoGarasi();
    if (!gj || !gj->TipeTampil(tampil) || tampil != tipe) return false;
    if (keluar) *keluar = tipe;
    return true;
}

void ZupAturBonceng::update() {
    ZupModifUI* ui = _ui.get();
    if (!ui) return;
    // While the panel is open only its validity is checked; the button is not considered again
    // until it has closed.
    if (_buka) {
        if (!MasihSah()) Tutup();
        return;
    }
    K::CekChip(*ui, _pil, URUTAN_PIL, [this] { return BolehAtur(); },
               [this] { return BuatPilAtur("ZUP_AturBonceng_Tombol", true); });
}

// ------------------------------------------------------------------ session

bool ZupAturBonceng::Mulai() {
    MotorPartType tipe{};
    if (!BolehAtur(&tipe)) return false;
    MotorModManager* mm = MotorGarasi();
    GanjelJok* gj = CargoGarasi();
    // SiapkanPanel comes last, so no panel is prepared when the bike or the cargo is missing.
    if (!mm || !gj || !SiapkanPanel()) return false;
    K::Bunyi();
    _gj = gj;
    _mm = mm;
    _tipe = tipe;
    _tersimpan = false;
    // _editGanjel follows the mode buttons during the session, while _modeAwal keeps the starting
    // mode for HapusPratinjau.
    _modeAwal = _editGanjel = gj->ModeGanjel();
    // Both sets are loaded at once, so switching modes back and forth keeps the edits made in
    // either.
    _isiG = BoncengSetelan::Baca(mm->motorIDString, tipe, true);
    _isiB = BoncengSetelan::Baca(mm->motorIDString, tipe, false);
    // The seat tab is shown for the wedged mode only, so a remembered choice of it is moved to
    // another tab.
    if (!_editGanjel && _tabAktif == J_JOK) _tabAktif = J_MAJU;
    TampilMode();
    K::SembunyikanPil(_pil);
    return true;
}

void ZupAturBonceng::BangunAwalTab(Transform& baris) {
    // The buttons hold a Ref and check it on the click, so a click that comes after the panel is
    // gone does nothing.
    Ref<ZupAturBonceng> self = this;
    const std::array<std::pair<const char*, const char*>, 2> nama = {{{"ModeGanjel", "GANJEL"}, {"ModeBonceng", "BONCENG"}}};
    for (size_t i = 0; i < nama.size(); ++i) {
        const bool ganjel = i == 0;
        _mode[i] = K::TombolPilih(_gaya, baris, nama[i].first, ZupBahasa::T(nama[i].second), LEBAR_MODE, [self, ganjel] {
            if (ZupAturBonceng* p = self.get()) p->PilihMode(ganjel, true);
        }, 26);
        if (Text* t = _mode[i].teks.get()) Rapikan(*t, 26);
    }
}

void ZupAturBonceng::TampilMode() {
    for (size_t i = 0; i < _mode.size(); ++i) {
        // Button 0 stands for wedged: with _editGanjel false, button 1 compares false with false
        // and is the one lit.
        const bool pilih = (i == 0) == _editGanjel;
        if (Image* k = _mode[i].kotak.get()) k->setColor(pilih ? K::EmasH() : K::TombolKecilH());
        if (Text* t = _mode[i].teks.get()) t->setColor(pilih ? K::GelapH() : K::TeksH());
    }
    // The size check allows for a tab row that does not reach the seat tab yet.
    if (_tab.size() > size_t(J_JOK)) Nyala(_tab[size_t(J_JOK)].go.get(), _editGanjel);
}

void ZupAturBonceng::PilihMode(bool ganjel, bool bunyi) {
    if (bunyi) K::Bunyi();
    GanjelJok* gj = _gj.get();
    if (!_buka || !gj) return;
    _editGanjel = ganjel;
    // The cargo itself changes mode at once, saved or not, so the preview shows the real
    // arrangement. Closing without saving undoes it.
    if (gj->ModeGanjel() != ganjel) gj->SetMode(ganjel);
    // The tab must change before PilihTab below, or the tab that TampilMode has just hidden would
    // be selected.
    if (!ganjel && _tabAktif == J_JOK) _tabAktif = J_MAJU;
    TampilMode();
    PilihTab(_tabAktif, false);
    Pratinjau();
}

void ZupAturBonceng::Pratinjau() {
    if (GanjelJok* gj = _gj.get()) gj->SetPratinjau(_tipe, _editGanjel, IsiKini());
}

void ZupAturBonceng::HapusPratinjau() {
    GanjelJok* gj = _gj.get();
    if (!gj) return;
    // A saved session keeps its mode, and a panel being destroyed leaves the cargo alone. Opened
    // wedged, switched to pillion and closed unsaved, the cargo goes back to wedged.
    if (!_tersimpan && !_hancur && gj->ModeGanjel() != _modeAwal) gj->SetMode(_modeAwal);
    gj->HapusPratinjau();
}

bool ZupAturBonceng::SimpanIsi() {
    const std::string id = IdMotor();
    // Both sets are written even if only one was edited, since the user may have changed each in
    // turn.
    BoncengSetelan::Simpan(id, _tipe, true, _isiG);
    BoncengSetelan::Simpan(id, _tipe, false, _isiB);
    // Set so that a later HapusPratinjau does not put the old mode back over the saved one.
    _tersimpan = true;
    if (GanjelJok* gj = _gj.get()) {
        // The preview is dropped before KirimSetelan is called, so it is no longer in force at
        // that point.
        gj->HapusPratinjau();
        gj->KirimSetelan(0);
    }
    return true;
}

bool ZupAturBonceng::AdaTarget() const { return _gj && _mm; }

std::string ZupAturBonceng::IdMotor() const {
    const MotorModManager* mm = _mm.get();
    return mm ? mm->motorIDString : std::string();
}

std::string ZupAturBonceng::Tersimpan() const {
    const std::string id = IdMotor();
    return IsiKunci(BoncengSetelan::Kunci(id, _tipe, true)) + ", " + IsiKunci(BoncengSetelan::Kunci(id, _tipe, false));
}

bool ZupAturBonceng::MasihSah() {
    GanjelJok* gj = _gj.get();
    MotorPartType t{};
    // Another bike on show makes CargoGarasi return a different component, and a swapped cargo
    // shows a different type; either one ends the session.
    if (!gj || gj != CargoGarasi() || !gj->TipeTampil(t) || t != _tipe) return false;
    ZupModifUI* ui = _ui.get();
    if (!ui || !ui->IsOpen()) return false;
    GameObject* m = ui->main.get();
    // The reverse of the test in BolehAtur: during a session the menu's main part has to be
    // hidden, and its return means the user has left the panel. A main part that no longer exists
    // does not end the session.
    return !(m && m->activeSelf());
}

// Lets go of the bike and cargo, after which AdaTarget is false and IdMotor is empty.
void ZupAturBonceng::Lupakan() {
    _gj.reset();
    _mm.reset();
    _tersimpan = false;
    _pil.cekBerikut = 0;
}

}  // namespace zup::game
