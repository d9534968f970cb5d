/*
 * Ties the underbone rules to the part manager's fitting events and to the data exchanged about
 * other players' bikes. Installing registers steps that hand a fitted part on to line-up, settings
 * and bracket pairing, and adds the saved settings to the spawn data as a "UBSET:" entry. On the
 * receiving end the list is split again, and its entries go either to the settings or to the part
 * manager, which fits by id.
 */
#include "game/fitment/UnderBoneInstall.h"

#include <string_view>

#include "game/catalogue/CatalogueServices.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/MotorModHooks.h"
#include "game/catalogue/MotorModManager.h"
#include "game/fitment/PaddockSetelan.h"
#include "game/fitment/UnderBoneBreket.h"
#include "game/fitment/UnderBoneLintas.h"
#include "game/fitment/UnderBoneSetelan.h"
#include "game/fitment/ZupAturUnderBone.h"
#include "game/ride/BikeNetworkSetup.h"
#include "game/shell/GameplayManager.h"
#include "platform/core/GameObject.h"

namespace zup::game {

// Null and AI bikes are refused first because the later tests dereference mm. The remote-copy hook
// is optional: when it is not set, the decision falls to the local-bike test alone.
bool UnderBoneMilikPemain(const MotorModManager* mm) {
    if (!mm || mm->modeAI) return false;
    if (CatalogueServices::salinanJarak && CatalogueServices::salinanJarak(*mm)) return false;
    return PaddockSetelan::MotorLokal(&mm->gameObject());
}

void TerimaDataUnderBone(GameObject& motor, const std::string& daftar) {
    size_t awal = 0;
    // With "a:1||b:2", awal goes 0, 5, 10 and the loop ends past size 8. An empty list or a
    // trailing "||" yields an empty entry, which has no colon and is skipped.
    while (awal <= daftar.size()) {
        size_t akhir = daftar.find("||", awal);
        if (akhir == std::string::npos) akhir = daftar.size();
        const std::string_view entri = std::string_view(daftar).substr(awal, akhir - awal);
        awal = akhir + 2;
        const size_t titik = entri.find(':');
        if (titik == std::string_view::npos) continue;
        const std::string_view nama = entri.substr(0, titik), nilai = entri.substr(titik + 1);
        if (nama == "UBSET") {
            UnderBoneSetelan::TerimaJaringan(&motor, nilai);
            continue;
        }
        const auto tipe = TipeDariNama(nama);
        if (!tipe || !UnderBoneSetelan::Tipe(*tipe)) continue;
        if (auto* mm = motor.getComponent<MotorModManager>()) mm->EquipPartByIDFromNetwork(*tipe, nilai);
    }
}

void installUnderBone() {
    MotorModHooks::Ratakan().Pasang("UnderBoneLintas.Ratakan", [](const KaitPasang& k) {
        UnderBoneLintas::Ratakan(k.motor, k.slot, k.part, k.objek);
    });
    MotorModHooks::SetelahKembar().Pasang("UnderBoneSetelan.Terapkan",
                                          [](const KaitPasang& k) { UnderBoneSetelan::Terapkan(k.motor, k.slot); });
    // The first load fits without saving; an own bike saved without a bracket still gets its pair kept.
    MotorModHooks::SetelahPasang().Pasang("UnderBoneBreket.SetelahPasangPart", [](const KaitPasang& k) {
        // An own bike on its first load arrives with simpan false and muatAwal true, so true is
        // passed on; an AI bike in the same state passes false.
        const bool simpan = k.simpan || (k.muatAwal && UnderBoneMilikPemain(k.motor));
        UnderBoneBreket::SetelahPasangPart(k.motor, k.tipe, k.part, simpan, k.muatAwal);
    });
    MotorModHooks::SetelahTerima().Pasang("UnderBoneBreket.SetelahTerimaJaringan", [](const KaitPasang& k) {
        UnderBoneBreket::SetelahTerimaJaringan(k.motor, k.tipe, k.part);
    });
    GameDatabaseManager::DaftarkanPendaftar("UnderBoneBreket.DaftarkanKe", UnderBoneBreket::DaftarkanKe);
    MotorModManager::tipeIkutBody = UnderBoneSetelan::Tipe;

    // The registrations below append to lists, so a second call must stop here or the entries
    // would be sent and read twice.
    static bool sekali = false;
    if (sekali) return;
    sekali = true;
    // After the bushing (500) and paddock (510) settings.
    GameplayManager::DaftarDataModif(520, "UnderBoneSetelan", [](const MotorSpawnInfo& info, std::vector<std::string>& e) {
        if (auto d = UnderBoneSetelan::DataJaringan(info.motorId)) e.push_back("UBSET:" + *d);
    });
    // Until the state sync reads whole lists, the family's entries reach the copy here.
    BikeNetworkSetup::kait().bacaDataModif.push_back(TerimaDataUnderBone);
    // The garage's menu of the first scene already carries the adjuster bar.
    StartupHooks::addBeforeFirstScene([] { ZupAturUnderBone::PasangOtomatis(); });
}

}  // namespace zup::game
