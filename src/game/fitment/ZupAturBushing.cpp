/*
 * Edits one bushing at a time in a working copy, _isi, which Mulai fills from the saved values of
 * the side whose chip is selected. The table of members given to the base panel ties each tab to
 * its field, while the lock row and the arm button write to _isi directly. Both of those end in
 * Pratinjau, which registers the copy as the bike's preview and then has Boshing or BushingDepan
 * set the part again.
 */
#include "game/fitment/ZupAturBushing.h"

#include <algorithm>

#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/fitment/Boshing.h"
#include "game/fitment/BushingDepan.h"
#include "game/fitment/BushingHub.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {
using M = PanelPenyetelMotor<BushingSetelan>::Medan;
using I = BushingSetelan::Isi;
// The lock tab has no slider; its entry only fills the row.
constexpr std::array<M, 8> kMedan{&I::keluar, &I::naik, &I::maju, &I::putar, &I::miring, &I::belok, &I::skala, &I::skala};
}  // namespace

// Labels, steps and fields share the tab index, so reordering one means reordering all three:
// index 3 is "Putar", with step 5 and the field putar.
ZupAturBushing::ZupAturBushing()
    : PanelPenyetelMotor(MotorPartType::Boshing, BushingSetelan::BELAKANG, LABEL_TAB, LANGKAH, kMedan) {}

GameObject* ZupAturBushing::TombolArm() const { return _tombolArm.get(); }
Text* ZupAturBushing::TeksArm() const { return _teksArm.get(); }
Image* ZupAturBushing::LatarArm() const { return _bgArm.get(); }
GameObject* ZupAturBushing::GrupKunci() const { return _grupKunci.get(); }

void ZupAturBushing::PasangOtomatis() { K::PasangOtomatis<ZupAturBushing>(FITUR_AKTIF); }

void ZupAturBushing::PasangDi() { K::PasangDi<ZupAturBushing>(FITUR_AKTIF); }

void ZupAturBushing::awake() {
    PanelPenyetel::awake();
    // One bar serves both part types; Mulai tells them apart later by the active chip.
    DaftarAlat({MotorPartType::Boshing, MotorPartType::BushingDepan}, FITUR_AKTIF);
}

const PanelPenyetel::Bentuk& ZupAturBushing::bentuk() const {
    // Static because a reference to it is returned and must outlive the call.
    static const Bentuk b{"ZUP_AturBushing", LEBAR_TAB, 30, true, J_KUNCI};
    return b;
}

// ------------------------------------------------------------------ tabs

void ZupAturBushing::Rentang(int j, float& min, float& maks) const {
    // The tests rely on the order of the tab constants: shifts first, then the three angles, then
    // size. J_PUTAR is tested before the other angles because it alone gets a full turn.
    if (j <= J_MAJU) {
        min = -0.05f, maks = 0.05f;
    } else if (j == J_PUTAR) {
        min = -180, maks = 180;
    } else if (j <= J_BELOK) {
        min = -45, maks = 45;
    } else {
        // The lock tab ends up here as well, harmlessly, since it has no slider.
        min = 0.5f, maks = 2;
    }
}

std::string ZupAturBushing::TeksNilai(int j, float v) const {
    if (j <= J_MAJU) return TeksMm(v);
    if (j <= J_BELOK) return TeksDerajat(v);
    return TeksPersen(v);
}

// ------------------------------------------------------------------ session

bool ZupAturBushing::Mulai() {
    MotorModManager* mm = MotorGarasi();
    ZupModifUI* ui = _ui.get();
    MotorPartType tipe{};
    if (!mm || !ui || !ui->ChipBarangAktif(tipe)) return false;
    if (tipe != MotorPartType::Boshing && tipe != MotorPartType::BushingDepan) return false;
    const bool depan = tipe == MotorPartType::BushingDepan;
    const ModSlot* slot = BushingHub::Slot(mm, tipe);
    // Each side has its own part id for "nothing fitted", so a filled-in id does not yet prove
    // that there is a bushing to adjust.
    const char* kosong = depan ? BushingDepan::TIDAK_PAKAI : Boshing::TIDAK_PAKAI;
    if (!slot || !slot->currentObject || slot->currentPartID.empty() || slot->currentPartID == kosong) {
        Pesan(PESAN_KOSONG);
        return false;
    }
    // Comes before the session fields are assigned, so a failed start leaves _mm, _tipe and _isi
    // as they were.
    if (!SiapkanPanel()) return false;
    _mm = mm;
    _tipe = tipe;
    _sisi = BushingSetelan::SisiDari(tipe);
    // Reset before reading, so that values from the previous session or the other side can't
    // linger where nothing is saved.
    _isi = BushingSetelan::Kosong();
    BushingSetelan::BacaTersimpan(mm->motorIDString, _sisi, _isi);
    if (Text* j = _judul.get()) j->setText(ZupBahasa::T(depan ? BushingDepan::LABEL : Boshing::LABEL));
    // Only the rear bushing has the arm button. TandaiArm then gives it the look that matches the
    // value just loaded.
    Nyala(_tombolArm.get(), !depan);
    TandaiArm();
    return true;
}

void ZupAturBushing::Terapkan() {
    MotorModManager* mm = _mm.get();
    if (!mm) return;
    // Goes by the type fixed when the session began, not by the chip selected now.
    if (_tipe == MotorPartType::BushingDepan)
        BushingDepan::Atur(mm);
    else
        Boshing::Atur(mm);
}

void ZupAturBushing::Pratinjau() {
    MotorModManager* mm = _mm.get();
    if (!mm) return;
    // The preview is registered before Terapkan, so the bushing is set with the new values already
    // in place.
    BushingSetelan::SetPratinjau(&mm->transform(), _sisi, _isi);
    Terapkan();
}

// ------------------------------------------------------------------ lock row and arm button

void ZupAturBushing::BangunKontrol(Transform& kontrol) {
    RectTransform* baris = K::Baris("Pengunci", kontrol, TINGGI_KONTROL, TextAnchor::MiddleLeft);
    K::LE(baris->gameObject(), TINGGI_KONTROL)->setFlexibleWidth(1);
    // The callbacks hold a Ref and resolve it at the click, so a click after the panel is gone
    // does nothing.
    Ref<ZupAturBushing> self = this;
    // Buttons follow display order, not value order: the fourth one carries value 4, "As saja",
    // and the last one value 3, "Tanpa".
    for (int i : URUT_KUNCI) {
        PilihPanel p = K::TombolPilih(_gaya, baris->transform(), "Kunci_" + std::to_string(i),
                                      ZupBahasa::T(LABEL_KUNCI[static_cast<size_t>(i)]), LEBAR_KUNCI, [self, i] {
                                          if (ZupAturBushing* b = self.get()) b->PilihKunci(i);
                                      });
        if (Text* t = p.teks.get()) Rapikan(*t, 30);
        // Pushed in display order, which is why TandaiKunci has to go through URUT_KUNCI to find
        // the value of a button.
        _tombolKunci.push_back(p.kotak);
        _teksKunci.push_back(p.teks);
    }
    // Hidden until SaatPilihTab finds the lock tab active.
    baris->gameObject().setActive(false);
    _grupKunci = &baris->gameObject();
}

void ZupAturBushing::BangunLuar(RectTransform& panel) {
    RectTransform* r = K::Obj("BtnLepasArm", &panel.transform());
    // Taken out of the panel's layout so that the anchors below hold: the button's lower right
    // corner sits 12 units above the panel's upper right corner.
    K::LE(r->gameObject(), TINGGI_TOMBOL)->setIgnoreLayout(true);
    r->setAnchors({1, 1}, {1, 1});
    r->setPivot({1, 0});
    r->setAnchoredPosition({0, 12});
    r->setSizeDelta({LEBAR_ARM, TINGGI_TOMBOL});
    Image* k = K::Kotak(_gaya, r->gameObject(), K::TombolKecilH(), true);
    auto* b = r->gameObject().addComponent<Button>();
    b->setTargetGraphic(k);
    Ref<ZupAturBushing> self = this;
    b->onClick().addListener([self] {
        if (ZupAturBushing* p = self.get()) p->KlikArm();
    });
    Text* t = Teks("Teks", r->transform(), ZupBahasa::T("LEPAS ARM"), 30, K::TeksH(), TextAnchor::MiddleCenter, true);
    K::Penuh(RectTransform::of(t->gameObject()));
    r->gameObject().setActive(false);
    _tombolArm = &r->gameObject();
    _bgArm = k;
    _teksArm = t;
}

void ZupAturBushing::SaatPilihTab() { Nyala(_grupKunci.get(), _tabAktif == J_KUNCI); }

void ZupAturBushing::TandaiPilihan() {
    TandaiKunci();
    TandaiArm();
}

void ZupAturBushing::TandaiKunci() {
    // Before the row is built the list is empty and nothing is marked.
    for (size_t k = 0; k < _tombolKunci.size() && k < URUT_KUNCI.size(); ++k) {
        const bool pilih = URUT_KUNCI[k] == _isi.pengunci;
        if (Image* i = _tombolKunci[k].get()) i->setColor(pilih ? K::EmasH() : K::TombolKecilH());
        if (Text* t = _teksKunci[k].get()) t->setColor(pilih ? K::GelapH() : K::TeksH());
    }
}

void ZupAturBushing::TandaiArm() {
    // The text names what the next click will do, while the gold background shows the present
    // state: with the arm off it reads "PASANG ARM" on gold.
    const bool lepas = _isi.lepasArm;
    if (Text* t = _teksArm.get()) {
        t->setText(ZupBahasa::T(lepas ? "PASANG ARM" : "LEPAS ARM"));
        t->setColor(lepas ? K::GelapH() : K::TeksH());
    }
    if (Image* i = _bgArm.get()) i->setColor(lepas ? K::EmasH() : K::TombolKecilH());
}

void ZupAturBushing::PilihKunci(int i) {
    K::Bunyi();
    // The click sound plays even when the bar is closed, but the value stays untouched.
    if (!_buka) return;
    _isi.pengunci = i;
    TandaiKunci();
    Pratinjau();
}

void ZupAturBushing::KlikArm() {
    K::Bunyi();
    // The button is hidden for the front bushing, but this method is public, so the type is
    // checked here too.
    if (!_buka || _tipe != MotorPartType::Boshing) return;
    _isi.lepasArm = !_isi.lepasArm;
    TandaiArm();
    TandaiKunci();
    Pratinjau();
}

}  // namespace zup::game
