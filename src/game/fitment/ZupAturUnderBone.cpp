/*
 * Runs one adjustment bar for three part types: the under bone, its bracket and the gear lever.
 * Mulai checks that the chosen part can be adjusted, then records bike, type and side and loads
 * the stored values into _isi; SetelahMulai previews those values and brings the body button up to
 * date. Pratinjau and SegarkanBody rely on the _mm, _tipe and _sisi that Mulai sets. The body
 * button works outside that flow, through the hooks in the static body member.
 */
#include "game/fitment/ZupAturUnderBone.h"

#include <algorithm>

#include "game/catalogue/MirrorPartLink.h"
#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {
using M = PanelPenyetelMotor<UnderBoneSetelan>::Medan;
using I = UnderBoneSetelan::Isi;
// The position here is the tab number, so the order must match LABEL_TAB and LANGKAH. Tab 6, for
// example, is labelled Ukuran, edits skala and steps by 0.02; moving one entry alone would make a
// tab edit another tab's field.
constexpr std::array<M, 8> kMedan{&I::samping, &I::naik,  &I::maju,  &I::putar,
                                  &I::miring,  &I::belok, &I::skala, &I::tengah};
}  // namespace

ZupAturUnderBone::ZupAturUnderBone() : PanelPenyetelMotor(MotorPartType::Under_Bone, "U", LABEL_TAB, LANGKAH, kMedan) {}

GameObject* ZupAturUnderBone::TombolBody() const { return _tombolBody.get(); }
Text* ZupAturUnderBone::TeksBody() const { return _teksBody.get(); }

void ZupAturUnderBone::PasangOtomatis() { K::PasangOtomatis<ZupAturUnderBone>(FITUR_AKTIF); }

void ZupAturUnderBone::PasangDi() { K::PasangDi<ZupAturUnderBone>(FITUR_AKTIF); }

void ZupAturUnderBone::awake() {
    PanelPenyetel::awake();
    DaftarAlat({MotorPartType::Under_Bone, MotorPartType::Breket_UnderBone, MotorPartType::Persneling}, FITUR_AKTIF);
}

const PanelPenyetel::Bentuk& ZupAturUnderBone::bentuk() const {
    static const Bentuk b{"ZUP_AturUnderBone", LEBAR_TAB, 30, true, -1};
    return b;
}

bool ZupAturUnderBone::Terpasang(const ModSlot* slot) {
    GameObject* part = slot ? slot->currentObject.get() : nullptr;
    if (!part || !part->activeInHierarchy()) return false;
    // An active part can still have every renderer switched off, so being active is not enough.
    // Plain and skinned meshes are asked in turn, and one enabled renderer of either kind settles
    // it.
    for (const MeshRenderer* r : part->getComponentsInChildren<MeshRenderer>(false))
        if (r->enabled) return true;
    for (const SkinnedMeshRenderer* r : part->getComponentsInChildren<SkinnedMeshRenderer>(false))
        if (r->enabled) return true;
    return false;
}

bool ZupAturUnderBone::Cermin(const ModSlot* slot) {
    const MirrorPartLink* link = slot ? slot->mirrorLink.get() : nullptr;
    // The slot flag alone is not enough: the link must exist and its MirrorPart must be set too. A
    // null slot gives false.
    return slot && slot->mirrorKiriKanan && link && link->MirrorPart;
}

// ------------------------------------------------------------------ tabs

void ZupAturUnderBone::Rentang(int j, float& min, float& maks) const {
    if (j == J_PUTAR) {
        min = -60, maks = 60;
    } else if (j == J_MIRING || j == J_BELOK) {
        min = -45, maks = 45;
    } else if (j == J_UKURAN) {
        min = 0.5f, maks = 1.5f;
    } else {
        // The remaining tabs are the offsets, Tengah included. At a step of 0.002 this allows 75
        // steps either way from zero.
        min = -0.15f, maks = 0.15f;
    }
}

std::string ZupAturUnderBone::TeksNilai(int j, float v) const {
    // This range test needs the tab numbers of Putar, Miring and Belok to stay adjacent.
    if (j >= J_PUTAR && j <= J_BELOK) return TeksDerajat(v);
    if (j == J_UKURAN) return TeksPersen(v);
    return TeksMm(v);
}

// ------------------------------------------------------------------ session

bool ZupAturUnderBone::Mulai() {
    MotorModManager* mm = MotorGarasi();
    ZupModifUI* ui = _ui.get();
    MotorPartType tipe{};
    // ChipBarangAktif fills tipe, so it has to come before the Tipe test in this chain; tipe means
    // nothing until it has returned true.
    if (!mm || !ui || !ui->ChipBarangAktif(tipe) || !UnderBoneSetelan::Tipe(tipe)) return false;
    const ModSlot* slot = mm->SlotDari(tipe);
    if (!Terpasang(slot)) {
        Pesan(tipe == MotorPartType::Breket_UnderBone ? "Pasang breket dulu, baru bisa diatur."
              : tipe == MotorPartType::Persneling     ? "Pasang persneling dulu, baru bisa diatur."
                                                      : "Pasang under bone dulu, baru bisa diatur.");
        return false;
    }
    if (!SiapkanPanel()) return false;
    // The centre tab sits second, beside the spread it belongs with.
    if (_tab.size() > static_cast<size_t>(J_TENGAH))
        if (GameObject* tengah = _tab[J_TENGAH].go.get(), *nol = _tab[J_KELUAR].go.get(); tengah && nol)
            tengah->transform().setSiblingIndex(nol->transform().getSiblingIndex() + 1);
    // Session fields change only after every refusal above has passed, so a failed start leaves
    // them as they were. _sisi must be set before BacaTersimpan, which reads the values for that
    // side.
    _mm = mm;
    _tipe = tipe;
    _sisi = UnderBoneSetelan::SisiDari(tipe);
    UnderBoneSetelan::BacaTersimpan(mm->motorIDString, _sisi, _isi);
    if (Text* j = _judul.get())
        j->setText(ZupBahasa::T(tipe == MotorPartType::Breket_UnderBone ? "Breket"
                                : tipe == MotorPartType::Persneling     ? "Persneling"
                                                                        : "Under Bone"));
    const bool cermin = Cermin(slot);
    // The panel may have served another part before, so the first tab's caption and the visibility
    // of Tengah are set again on every start.
    if (!_tab.empty())
        if (Text* t = _tab[J_KELUAR].teks.get()) t->setText(ZupBahasa::T(cermin ? "Lebar" : "Samping"));
    if (_tab.size() > static_cast<size_t>(J_TENGAH)) Nyala(_tab[J_TENGAH].go.get(), cermin);
    // Tengah is hidden for an unmirrored part, so a selection left there by an earlier session
    // moves to the first tab.
    if (!cermin && _tabAktif == J_TENGAH) _tabAktif = J_KELUAR;
    return true;
}

void ZupAturUnderBone::SetelahMulai() {
    Pratinjau();
    SegarkanBody();
}

void ZupAturUnderBone::Pratinjau() {
    MotorModManager* mm = _mm.get();
    if (!mm) return;
    // The working values are handed over before the bike is applied again, so that TerapkanMotor
    // runs with the preview already in place.
    UnderBoneSetelan::SetPratinjau(&mm->transform(), _sisi, _isi);
    UnderBoneSetelan::TerapkanMotor(mm);
}

void ZupAturUnderBone::TerapkanTersimpan() { UnderBoneSetelan::TerapkanMotor(_mm.get()); }

// ------------------------------------------------------------------ body button

void ZupAturUnderBone::BangunKontrol(Transform& kontrol) {
    Ref<ZupAturUnderBone> self = this;
    PilihPanel p = K::TombolAksi(
        _gaya, kontrol, "BtnBody", "", [self] {
            if (ZupAturUnderBone* u = self.get()) u->KlikBody();
        },
        LEBAR_BODY, K::TombolKecilH(), K::TeksH());
    if (Text* t = p.teks.get()) Rapikan(*t, 30);
    if (Image* k = p.kotak.get()) {
        _tombolBody = &k->gameObject();
        // Hidden and without a caption until SegarkanBody finds pieces to act on.
        k->gameObject().setActive(false);
    }
    _bgBody = p.kotak;
    _teksBody = p.teks;
}

void ZupAturUnderBone::SegarkanBody() {
    GameObject* tombol = _tombolBody.get();
    if (!tombol) return;
    MotorModManager* mm = _mm.get();
    _idsBody.clear();
    // The list is asked for again on each refresh. It stays empty for the gear lever, without a
    // bike or with the hook unset, and an empty list hides the button. Past the return below, mm
    // is therefore known to be non-null.
    if (mm && _tipe != MotorPartType::Persneling && body.penghalang) _idsBody = body.penghalang(*mm);
    Nyala(tombol, !_idsBody.empty());
    if (_idsBody.empty()) return;
    const bool semua = body.semuaTersembunyi && body.semuaTersembunyi(*mm, _idsBody);
    if (Text* t = _teksBody.get()) {
        t->setText(ZupBahasa::T(semua ? "BODY: SEMBUNYI" : "BODY: TAMPIL"));
        t->setColor(semua ? K::GelapH() : K::TeksH());
    }
    if (Image* i = _bgBody.get()) i->setColor(semua ? K::OranyeH() : K::TombolKecilH());
}

// The body pieces are stored by the stripped-body style at once, whatever SIMPAN or BATAL do.
void ZupAturUnderBone::KlikBody() {
    K::Bunyi();
    MotorModManager* mm = _mm.get();
    if (!mm || _idsBody.empty()) return;
    // A copy, because SegarkanBody clears _idsBody; if the hook leads back there, the list it was
    // given stays whole.
    const std::vector<std::string> ids = _idsBody;
    const bool semua = body.semuaTersembunyi && body.semuaTersembunyi(*mm, ids);
    // With two of three pieces hidden, semua is false, so this press hides the rest and the next
    // one shows all three.
    if (body.aturBody) body.aturBody(*mm, ids, !semua);
    SegarkanBody();
}

}  // namespace zup::game
