/*
 * Adjusts the stand under the bike on show, keyed by bike and paddock name. While the bar is
 * closed, update keeps its opening button in step with BolehAtur; while it is open, update closes
 * it once MasihSah fails. Mulai loads saved or default values into _isi, and Pratinjau registers
 * them and has the bike place its stand again. The flag _bawaan goes along with _isi and decides
 * whether SimpanIsi stores the values or removes the entry.
 */
#include "game/fitment/ZupAturPaddock.h"

#include <algorithm>
#include <cmath>

#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/ModPartData.h"
#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/fitment/PaddockPas.h"
#include "game/garage/controller/GarageManager.h"
#include "game/mount/BikeInteraction.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/text/Culture.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/MeshEffect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

// True from Mulai until Lupakan clears the reference, or until the bike itself is gone.
bool ZupAturPaddock::AdaTarget() const { return static_cast<bool>(_bi); }


namespace {

// Turns 0..255 channels into 0..1 with full opacity: 51 becomes 0.2.
constexpr Color rgb(int r, int g, int b) {
    return Color{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1};
}

// Both tables are indexed by tab number up to J_RAPAT, so a change in the order of the tabs has to
// be made here as well.
constexpr std::array<float, 6> kMin = {-0.8f, -0.2f, -0.1f, -20, 0.5f, 0.5f};
constexpr std::array<float, 6> kMaks = {0.8f, 0.2f, 0.25f, 20, 1.6f, 1.5f};

}  // namespace

// Entry 0 is the "original colour" choice. Its colour only paints the button and is not copied
// into the settings; real colours start at 1.
const std::array<Color, 13> ZupAturPaddock::PALET = {
    rgb(51, 59, 71),   rgb(229, 57, 53),  rgb(251, 140, 0),  rgb(253, 216, 53), rgb(67, 160, 71),
    rgb(0, 172, 193),  rgb(30, 136, 229), rgb(40, 53, 147),  rgb(142, 36, 170), rgb(236, 64, 122),
    rgb(245, 245, 245), rgb(176, 190, 197), rgb(33, 33, 33)};

GameObject* ZupAturPaddock::Pil() const { return _pil.pil.get(); }

void ZupAturPaddock::PasangOtomatis() { K::PasangOtomatis<ZupAturPaddock>(FITUR_AKTIF); }

void ZupAturPaddock::PasangDi() { K::PasangDi<ZupAturPaddock>(FITUR_AKTIF); }

const PanelPenyetel::Bentuk& ZupAturPaddock::bentuk() const {
    static const Bentuk b{"ZUP_AturPaddock", LEBAR_TAB_PADDOCK, 32, false, J_WARNA};
    return b;
}

// One step of an 8-bit channel is about 0.0039, so a difference of two steps (0.0078) still
// matches and three (0.0118) does not. Alpha is not compared.
bool ZupAturPaddock::SamaWarna(const Color& a, const Color& b) {
    return std::fabs(a.r - b.r) < 0.01f && std::fabs(a.g - b.g) < 0.01f && std::fabs(a.b - b.b) < 0.01f;
}

// Answers false only for a part that the catalogue lists and reports as not owned. With no
// database, no name, an empty category or an unlisted paddock it answers true, so no purchase
// notice appears for something the catalogue doesn't know.
bool ZupAturPaddock::SudahDibeli(MotorPartType tipe, const std::string& paddock, const std::string& motorId) {
    GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    if (!db || paddock.empty()) return true;
    const auto daftar = db->GetPartsByCategory(tipe);
    if (daftar.empty()) return true;
    for (const ModPartData* p : daftar)
        if (p && p->id == paddock) return GameDatabaseManager::IsItemOwned(p, motorId);
    return true;
}

// ------------------------------------------------------------------ the chip

BikeInteraction* ZupAturPaddock::BikeGarasi() {
    MotorModManager* mm = MotorGarasi();
    // The component is looked up again when the bike changes or when the cached one is empty. A
    // bike without a BikeInteraction is therefore searched on each call.
    if (mm != _mmCache.get() || (mm && !_biCache)) {
        _mmCache = mm;
        _biCache = mm ? mm->getComponent<BikeInteraction>() : nullptr;
    }
    return _biCache.get();
}

bool ZupAturPaddock::BolehAtur() {
    ZupModifUI* ui = _ui.get();
    if (!FITUR_AKTIF || !PaddockPas::Aktif || !ui || !ui->IsOpen()) return false;
    // The menu's main view has to be showing here, the reverse of what MasihSah asks once the bar
    // is open.
    GameObject* main = ui->main.get();
    if (!main || !main->activeSelf()) return false;
    MotorPartType tipe{};
    if (!ui->ChipBarangAktif(tipe) || (tipe != MotorPartType::Stand && tipe != MotorPartType::PaddockSport)) return false;
    BikeInteraction* bi = BikeGarasi();
    GameObject* stand = bi ? bi->standModel.get() : nullptr;
    // activeInHierarchy also rules out a stand that is hidden through one of its parents.
    return bi && bi->isPaddockActive && stand && stand->activeInHierarchy();
}

void ZupAturPaddock::update() {
    ZupModifUI* ui = _ui.get();
    if (!ui) return;
    if (_buka) {
        if (!MasihSah()) Tutup();
        // The opening button is not checked during a session, as BolehAtur describes the closed
        // state.
        return;
    }
    K::CekChip(*ui, _pil, URUTAN_PIL, [this] { return BolehAtur(); }, [this] { return BuatPil(); });
}

GameObject* ZupAturPaddock::BuatPil() { return BuatPilAtur("ZUP_AturPaddock_Tombol", false); }

// ------------------------------------------------------------------ tabs

float ZupAturPaddock::LangkahTab(int j) const { return LANGKAH[static_cast<size_t>(std::clamp(j, 0, 7))]; }

void ZupAturPaddock::Rentang(int j, float& min, float& maks) const {
    // The lower bound matters because a negative tab cast to size_t would index far outside the
    // tables.
    if (j >= 0 && j <= J_RAPAT) {
        min = kMin[static_cast<size_t>(j)];
        maks = kMaks[static_cast<size_t>(j)];
    } else {
        // Meant for the turn about the vertical axis; the colour tab falls in here too.
        min = -180, maks = 180;
    }
}

float ZupAturPaddock::Nilai(int j) const {
    switch (j) {
        case J_MAJU:
            return _isi.geserZ;
        case J_KIRI:
            return _isi.geserX;
        case J_TINGGI:
            return _isi.naik;
        case J_MIRING:
            return _isi.miring;
        case J_UKURAN:
            return _isi.skala;
        case J_RAPAT:
            // A value near zero reads as the neutral factor 1: 0 gives 1, while 0.5 is returned
            // unchanged.
            return _isi.rapat <= 0.01f ? 1 : _isi.rapat;
        default:
            // Covers J_PUTAR and also tabs without a number of their own, such as the colour tab.
            return _isi.putarY;
    }
}

// Unlike Nilai, this names J_PUTAR explicitly and ignores unknown tabs, so the colour tab can't
// overwrite the turn.
void ZupAturPaddock::SetNilai(int j, float v) {
    switch (j) {
        case J_MAJU:
            _isi.geserZ = v;
            break;
        case J_KIRI:
            _isi.geserX = v;
            break;
        case J_TINGGI:
            _isi.naik = v;
            break;
        case J_MIRING:
            _isi.miring = v;
            break;
        case J_UKURAN:
            _isi.skala = v;
            break;
        case J_RAPAT:
            _isi.rapat = v;
            break;
        case J_PUTAR:
            _isi.putarY = v;
            break;
        default:
            break;
    }
}

std::string ZupAturPaddock::TeksNilai(int j, float v) const {
    // The factor of 100 takes the stored shift to centimetres: 0.25 becomes 25.
    if (j >= J_MAJU && j <= J_TINGGI) return TeksPanjang(v, 100, " cm");
    if (j == J_MIRING) {
        // A smaller angle would print as 0.0 with a direction beside it, so it is called level
        // instead.
        if (std::fabs(v) < 0.05f) return ZupBahasa::T("Rata");
        // The word carries the sign and the number is printed without it: -3.5 gives the word for
        // "Belakang" and 3.5°. The invariant culture keeps the decimal point the same in each
        // language.
        return ZupBahasa::T(v > 0 ? "Depan" : "Belakang") + " " +
               NumberFormat::format(std::fabs(v), "0.0", Culture::invariant()) + "°";
    }
    if (j == J_UKURAN || j == J_RAPAT) return TeksPersen(v);
    return TeksDerajat(v);
}

// ------------------------------------------------------------------ session

bool ZupAturPaddock::Mulai() {
    BikeInteraction* bi = BikeGarasi();
    MotorModManager* mm = MotorGarasi();
    GameObject* stand = bi ? bi->standModel.get() : nullptr;
    // SiapkanPanel stands last, so the panel is prepared only when bike, stand and manager are all
    // there, and a refusal leaves the session fields unchanged.
    if (!bi || !stand || !mm || !SiapkanPanel()) return false;
    K::Bunyi();
    _bi = bi;
    _stand = stand;
    _motorID = mm->motorIDString;
    _paddock = PaddockPas::NamaPaddock(stand);
    // Cleared first, so that nothing from the previous stand remains if the read finds no entry.
    _isi = PaddockSetelan::Isi{};
    const bool tersimpan = PaddockSetelan::BacaTersimpan(_motorID, _paddock, _isi);
    _bawaan = !tersimpan;
    // The defaults depend on this bike's front lift angle, so they are worked out per bike and not
    // held as constants.
    if (!tersimpan) _isi = PaddockSetelan::Bawaan(_motorID, _paddock, bi->paddockFrontLiftAngle);
    MotorPartType tipe{};
    ZupModifUI* ui = _ui.get();
    // Falls back to Stand when no chip is active, so the ownership check has a category to search.
    _tipeChip = ui && ui->ChipBarangAktif(tipe) ? tipe : MotorPartType::Stand;
    // Needs _tipeChip, _paddock and _motorID set above. A paddock not yet bought can still be
    // tried out; the notice is shown and SimpanIsi later returns false.
    _belumDibeli = !SudahDibeli(_tipeChip, _paddock, _motorID);
    Nyala(_labelBelum.get(), _belumDibeli);
    K::SembunyikanPil(_pil);
    return true;
}

// The stand already shows what the preview gives: it is not placed again at opening.
void ZupAturPaddock::SetelahMulai() {
    if (BikeInteraction* bi = _bi.get()) PaddockSetelan::SetPratinjau(&bi->transform(), _paddock, _isi, _bawaan);
}

void ZupAturPaddock::Pratinjau() {
    BikeInteraction* bi = _bi.get();
    if (!bi) return;
    // Registered before the stand is placed again, so that the placement runs with the new values
    // in force.
    PaddockSetelan::SetPratinjau(&bi->transform(), _paddock, _isi, _bawaan);
    bi->TerapkanUlangPaddock();
    // The garage is asked to snap after the stand has been placed again; with no GarageManager
    // this step is skipped.
    if (GarageManager* g = GarageManager::Instance.get()) g->MintaSnapPaddock();
}

// Places the stand again as Pratinjau does, but registers no values of its own.
void ZupAturPaddock::TerapkanTersimpan() {
    BikeInteraction* bi = _bi.get();
    if (!bi || !bi->standModel) return;
    bi->TerapkanUlangPaddock();
    if (GarageManager* g = GarageManager::Instance.get()) g->MintaSnapPaddock();
}

void ZupAturPaddock::IsiBawaan() {
    BikeInteraction* bi = _bi.get();
    // If the bike has gone in the meantime, the defaults are worked out with a lift angle of 0.
    _isi = PaddockSetelan::Bawaan(_motorID, _paddock, bi ? bi->paddockFrontLiftAngle : 0.0f);
    // Makes SimpanIsi remove the entry instead of storing a copy of the defaults, so the next
    // session computes them afresh.
    _bawaan = true;
}

bool ZupAturPaddock::SimpanIsi() {
    if (_bawaan)
        PaddockSetelan::Hapus(_motorID, _paddock);
    else
        PaddockSetelan::Simpan(_motorID, _paddock, _isi);
    // Reports ownership, not whether the write succeeded; the entry above is written or removed in
    // both cases.
    return !_belumDibeli;
}

std::string ZupAturPaddock::Tersimpan() const {
    return IsiKunci(PaddockSetelan::Kunci(_motorID, _paddock)) + (_belumDibeli ? " (belum dibeli)" : "");
}

bool ZupAturPaddock::MasihSah() {
    ZupModifUI* ui = _ui.get();
    BikeInteraction* bi = _bi.get();
    GameObject* stand = _stand.get();
    // _isi and _paddock belong to the stand remembered by Mulai, so a swapped stand ends the
    // session, as does lowering the bike or closing the menu.
    if (!ui || !ui->IsOpen() || !bi || !stand || bi->standModel.get() != stand || !bi->isPaddockActive) return false;
    if (bi != BikeGarasi()) return false;
    GameObject* main = ui->main.get();
    // The main view is expected to be hidden while the bar is open; its return means the player is
    // back in the menu.
    return !main || !main->activeSelf();
}

void ZupAturPaddock::Lupakan() {
    _bi = nullptr;
    _stand = nullptr;
    _pil.cekBerikut = 0;
}

// ------------------------------------------------------------------ swatches and the notice

void ZupAturPaddock::GayakanTeks(Text& t, float ukuran) {
    // The size is not applied directly: it selects a theme role, and that role sets the style.
    ZupTemaUI::GayaTeks(&t, ZupTemaUI::PeranDariUkuran(ukuran));
}

void ZupAturPaddock::BangunKontrol(Transform& kontrol) {
    RectTransform* baris = K::Baris("Warna", kontrol, TINGGI_KONTROL, TextAnchor::MiddleLeft);
    K::LE(baris->gameObject(), TINGGI_KONTROL)->setFlexibleWidth(1);
    // K::Baris has to leave a HorizontalLayoutGroup on the row, since the pointer is used
    // directly.
    baris->gameObject().getComponent<HorizontalLayoutGroup>()->setSpacing(JARAK_WARNA);
    Ref<ZupAturPaddock> self = this;
    for (size_t i = 0; i < PALET.size(); ++i) {
        // Copied per pass so that each button's callback keeps its own palette index.
        const int idx = static_cast<int>(i);
        RectTransform* r = K::Obj(i == 0 ? std::string("Asli") : "Warna" + std::to_string(i), &baris->transform());
        K::LE(r->gameObject(), SISI_WARNA, SISI_WARNA);
        Image* k = K::Kotak(_gaya, r->gameObject(), PALET[i], true);
        auto* b = r->gameObject().addComponent<Button>();
        b->setTargetGraphic(k);
        b->onClick().addListener([self, idx] {
            if (ZupAturPaddock* p = self.get()) p->PilihWarna(idx);
        });
        auto* garis = r->gameObject().addComponent<Outline>();
        garis->setEffectColor(K::EmasH());
        garis->setEffectDistance({4, -4});
        garis->setEnabled(false);
        // Pushed in palette order, so an outline's index is also its colour's index; TandaiWarna
        // and WarnaDitandai depend on that.
        _tandaWarna.push_back(garis);
        if (i == 0) {
            Text* t = Teks("Teks", r->transform(), ZupBahasa::T("ASLI"), 22, K::TeksH(), TextAnchor::MiddleCenter, true);
            K::Penuh(RectTransform::of(t->gameObject()));
        }
    }
    baris->gameObject().setActive(false);
    _grupWarna = &baris->gameObject();
}

void ZupAturPaddock::BangunLuar(RectTransform& panel) {
    RectTransform* r = K::Obj("LabelBelumDibeli", &panel.transform());
    // Left out of the layout so that it can float 8 units above the panel's upper left corner.
    K::LE(r->gameObject(), 52)->setIgnoreLayout(true);
    r->setAnchors({0, 1}, {0, 1});
    r->setPivot({0, 0});
    r->setAnchoredPosition({0, 8});
    r->setSizeDelta({860, 52});
    K::Kotak(_gaya, r->gameObject(), K::DockH(), false);
    Text* t = Teks("Teks", r->transform(), ZupBahasa::T(TEKS_BELUM), 28, K::EmasH(), TextAnchor::MiddleLeft, true);
    RectTransform& tr = RectTransform::of(t->gameObject());
    K::Penuh(tr);
    // The margins come after K::Penuh, which would otherwise overwrite them when it stretches the
    // text. Of the 860 units, 830 remain for the words.
    tr.setOffsetMin({18, 0});
    tr.setOffsetMax({-12, 0});
    // Stays hidden until Mulai finds that the paddock has not been bought.
    r->gameObject().setActive(false);
    _labelBelum = &r->gameObject();
}

void ZupAturPaddock::PilihWarna(int i) {
    K::Bunyi();
    if (!_buka || i < 0 || i >= static_cast<int>(PALET.size())) return;
    // Index 0 only switches the custom colour off; the colour last chosen stays in _isi.warna but
    // is not in use.
    _isi.adaWarna = i > 0;
    if (i > 0) _isi.warna = PALET[static_cast<size_t>(i)];
    // Any choice of colour, the original included, turns the defaults into the player's own
    // settings, which SimpanIsi then stores.
    _bawaan = false;
    TandaiWarna();
    Pratinjau();
}

void ZupAturPaddock::TandaiWarna() {
    // Ends as 0 for the original colour, as a palette index for a match, or as -1 when a custom
    // colour isn't in the palette and no swatch is to be marked.
    int tanda = 0;
    if (_isi.adaWarna) {
        tanda = -1;
        // Starts at 1, because a custom colour equal to entry 0 must not be shown as the original.
        for (size_t i = 1; i < PALET.size(); ++i)
            if (SamaWarna(PALET[i], _isi.warna)) {
                tanda = static_cast<int>(i);
                break;
            }
    }
    for (size_t i = 0; i < _tandaWarna.size(); ++i)
        if (Outline* o = _tandaWarna[i].get()) o->setEnabled(static_cast<int>(i) == tanda);
}

// Reads the mark from the outlines, not from _isi, so it tells what is on screen; -1 when none is
// lit or the row isn't built yet.
int ZupAturPaddock::WarnaDitandai() const {
    for (size_t i = 0; i < _tandaWarna.size(); ++i)
        if (const Outline* o = _tandaWarna[i].get(); o && o->enabled()) return static_cast<int>(i);
    return -1;
}

}  // namespace zup::game
